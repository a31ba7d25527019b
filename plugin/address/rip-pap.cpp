/*
 * Asks an AppleTalk printer for its IP address. An NBP lookup finds the printer by name, type
 * LaserWriter and zone, and a PAP connection sends psQueryIpString. ReadAnswer then polls the
 * descriptor and feeds each read into a PAPAnswer until the answer is complete or the deadline
 * passes. FindRIPsTCPadrViaPAP reports how this went as a result code, and GetIPViaPAP falls back
 * to GetIPViaTCP when no address was read.
 */
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "AppleTalk.h"
#include "rip.h"

const char psQueryIpString[] =
#include "ip-query.inc"
    ;

namespace {

constexpr NBPRetry kLookupRetry = {1, 4, 1};  // every second, four times
constexpr useconds_t kOpenPause = 100000;     // between the two open attempts

// The field is a counted name with no NUL; FindRIPsTCPadrViaPAP checks name and zone against
// kNBPNameMaximum before setting them.
void SetName(NBPName& field, const std::string& text) {
    field.length = static_cast<uint8_t>(text.size());
    std::memcpy(field.text, text.data(), text.size());
}

// The one PAP connection of a query, closed on every way out.
class PAPConnection {
public:
    explicit PAPConnection(const NBPTuple& printer) {
        // At most two attempts, with kOpenPause before the second; the loop ends as soon as
        // pap_open gives a descriptor of 0 or more.
        for (int attempt = 0; attempt < 2 && m_fd < 0; ++attempt) {
            if (attempt > 0) {
                usleep(kOpenPause);
            }
            m_fd = pap_open(&printer);
        }
    }
    PAPConnection(const PAPConnection&) = delete;
    PAPConnection& operator=(const PAPConnection&) = delete;
    ~PAPConnection() {
        if (m_fd >= 0) {
            pap_close(m_fd);
        }
    }
    int Descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

// Reads until the answer is complete, waiting no longer than timeout for
// all reads together: a printer that keeps quiet must not hold the print
// dialog.
void ReadAnswer(int fd, PAPAnswer& answer, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!answer.Complete()) {
        // Rounded up, so 0.3 ms left still polls for 1 ms instead of ending the answer early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            answer.Abandon();
            return;
        }
        pollfd wait = {fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        // An interrupted poll and a poll that timed out both loop again; the deadline check above
        // then decides.
        if (ready < 0 && errno != EINTR) {
            answer.Abandon();
            return;
        }
        if (ready > 0) {
            // Room() is never 0 here, because a full buffer counts as complete and ends the loop.
            answer.TakeRead(pap_read(fd, answer.Space(), static_cast<int>(answer.Room())));
        }
    }
}

}  // namespace

bool PAPAnswer::TakeRead(int count) {
    if (Complete()) {
        return true;
    }
    // A count of 0 marks the end and a negative count a failure; both complete the answer.
    if (count <= 0) {
        (count == 0 ? m_ended : m_failed) = true;
        return true;
    }
    // Example: a read that reports 20 bytes with 10 bytes of room left counts only 10.
    const size_t taken = static_cast<size_t>(count) < Room() ? static_cast<size_t>(count) : Room();
    for (size_t i = m_used; i < m_used + taken; ++i) {
        // Each CR or LF among the new bytes becomes a NUL, so the first line ends at the first NUL
        // that Address finds.
        if (m_buffer[i] == '\r' || m_buffer[i] == '\n') {
            m_buffer[i] = 0;
            m_ended = true;
        }
    }
    m_used += taken;
    return Complete();
}

FindRIPsTCPadrViaPAPResult PAPAnswer::Address(std::string& address) const {
    address.clear();
    // An answer whose first byte was a line end is empty after the NUL conversion, so it fails
    // here too.
    if (m_failed || m_used == 0 || m_buffer[0] == 0 || m_buffer[0] == '%') {
        return kPAPQueryFailed;
    }
    // The first line; a full buffer without a line end is taken whole and
    // never read past.
    const void* nul = std::memchr(m_buffer.data(), 0, m_used);
    const size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - m_buffer.data())
                                         : m_used;
    address.assign(reinterpret_cast<const char*>(m_buffer.data()), length);
    return kPAPAddressRead;
}

std::string FindRIPsTCPadrViaPAP(const std::string& name, const std::string& zone,
                                 FindRIPsTCPadrViaPAPResult* result, const PAPQueryLimits& limits) {
    FindRIPsTCPadrViaPAPResult outcome = kPAPPrinterNotFound;
    std::string address;
    // A longer name or zone keeps kPAPPrinterNotFound without any lookup.
    if (name.size() < kNBPNameMaximum && zone.size() < kNBPNameMaximum) {
        NBPEntity entity;
        std::memset(&entity, 0, sizeof entity);
        SetName(entity.object, name);
        SetName(entity.type, "LaserWriter");
        SetName(entity.zone, zone);
        NBPTuple printer;
        std::memset(&printer, 0, sizeof printer);
        // Exactly one match is needed; no match leaves kPAPPrinterNotFound.
        if (nbp_lookup(&entity, &printer, 1, &kLookupRetry) == 1) {
            // From here on, a failed open, write or read reports kPAPQueryFailed.
            outcome = kPAPQueryFailed;
            PAPConnection connection(printer);
            const int fd = connection.Descriptor();
            const int length = static_cast<int>(std::strlen(psQueryIpString));
            if (fd >= 0 && pap_write(fd, psQueryIpString, length, 1, 1) >= 0) {
                PAPAnswer answer;
                ReadAnswer(fd, answer, limits.answerTimeout);
                outcome = answer.Address(address);
            }
        }
    }
    if (result != nullptr) {
        *result = outcome;
    }
    return address;
}

std::string RIP::GetIPViaPAP(const std::string& name, const std::string& zone) {
    // A name starting with "=" gets neither a PAP query nor the DNS fallback.
    if (!name.empty() && name[0] == '=') {
        return std::string();
    }
    FindRIPsTCPadrViaPAPResult result = kPAPNotAsked;
    const std::string address = FindRIPsTCPadrViaPAP(name, zone, &result);
    if (result == kPAPAddressRead && !address.empty()) {
        return address;
    }
    // Also reached when the printer was not found or gave no usable answer.
    return GetIPViaTCP(name);
}
