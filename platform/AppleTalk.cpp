/*
 * Serves the NBP lookup and PAP connection calls from a scripted list of printers, held in one
 * process-wide network guarded by a single mutex. AppleTalkSetPrinters installs the printers and
 * resets the connections and log. nbp_lookup answers with tuples whose node is the printer's index
 * plus one, and pap_open turns such a tuple back into a printer and opens a socket pair. The first
 * pap_write queues one token per scripted reply up to the first silence. Each pap_read then blocks
 * for a token, outside the lock, and serves the next reply or the rest of a partly taken one.
 * pap_close and AppleTalkSetPrinters free connections, and AppleTalkGetLog returns a copy of what
 * was recorded.
 */
#include "AppleTalk.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A connection: the caller's end of a packet socket pair and the printer's
// end. The printer sends one token packet for every reply step that is
// ready, so the caller's end is readable exactly while a read would not
// block; the step itself is served from the script.
struct Connection {
    size_t printer = 0;
    int printerEnd = -1;
    // This is set by the first pap_write, so later writes queue no further tokens.
    bool answered = false;
    // Index of the next step to serve from the printer's replies.
    size_t nextReply = 0;
    std::string pending;  // rest of a data step the reader did not take
};

struct Network {
    std::mutex lock;
    std::vector<AppleTalkPrinter> printers;
    // Keyed by the caller's socket descriptor, which is what pap_open returns.
    std::map<int, Connection> connections;
    AppleTalkLog log;
};

Network& TheNetwork() {
    static Network* network = new Network;
    return *network;
}

std::string NameText(const NBPName& name) {
    // The stored length is clamped to kNBPNameMaximum, so an oversized length byte never reads
    // past text.
    const size_t length = name.length < kNBPNameMaximum ? name.length : kNBPNameMaximum;
    return std::string(reinterpret_cast<const char*>(name.text), length);
}

void SetName(NBPName& name, const std::string& text) {
    std::memset(&name, 0, sizeof name);
    // Longer text is cut at kNBPNameMaximum; the memset leaves the unused tail zeroed.
    name.length = static_cast<uint8_t>(text.size() < kNBPNameMaximum ? text.size() : kNBPNameMaximum);
    std::memcpy(name.text, text.data(), name.length);
}

// Names compare without regard to case, as the name binding does.
bool SameName(const std::string& pattern, const std::string& name, const char* wildcard) {
    // A pattern equal to the wildcard matches any name. Matches uses "=" for object and type and
    // "*" for zone.
    return pattern == wildcard || strcasecmp(pattern.c_str(), name.c_str()) == 0;
}

bool Matches(const NBPEntity& entity, const AppleTalkPrinter& printer) {
    return SameName(NameText(entity.object), printer.object, "=") &&
           SameName(NameText(entity.type), printer.type, "=") && SameName(NameText(entity.zone), printer.zone, "*");
}

void SendToken(const Connection& connection) {
    const char token = 1;
    (void)send(connection.printerEnd, &token, 1, MSG_NOSIGNAL);
}

// Makes the caller's end readable once for every step up to the first
// silence.
void Answer(Network& network, Connection& connection) {
    connection.answered = true;
    // For example, the steps data, data, silence, data queue two tokens, so a third read waits at
    // its recv.
    for (const AppleTalkReply& reply : network.printers[connection.printer].replies) {
        if (reply.kind == AppleTalkReply::kSilence) {
            break;
        }
        SendToken(connection);
    }
}

void CloseConnection(Network& network, int fd) {
    auto found = network.connections.find(fd);
    if (found == network.connections.end()) {
        return;
    }
    close(found->second.printerEnd);
    close(fd);
    network.connections.erase(found);
    // Keeps the log's count of live connections in step with the map.
    --network.log.openConnections;
}

}  // namespace

int nbp_lookup(const NBPEntity* entity, NBPTuple* tuples, int maximum, const NBPRetry* retry) {
    if (entity == nullptr || tuples == nullptr) {
        errno = EINVAL;
        return -1;
    }
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    ++network.log.lookups;
    network.log.lastEntity = *entity;
    // A null retry is logged as a value-initialised NBPRetry.
    network.log.lastRetry = retry != nullptr ? *retry : NBPRetry{};
    network.log.lastMaximum = maximum;
    int found = 0;
    // The caller's tuples array must hold at least maximum entries; filling stops there.
    for (size_t i = 0; i < network.printers.size() && found < maximum; ++i) {
        const AppleTalkPrinter& printer = network.printers[i];
        if (!Matches(*entity, printer)) {
            continue;
        }
        NBPTuple& tuple = tuples[found++];
        std::memset(&tuple, 0, sizeof tuple);
        tuple.address.net = 1;
        // The printer at index 2 gets node 3, and pap_open recovers the index as node minus one;
        // node 0 is never handed out.
        tuple.address.node = static_cast<uint8_t>(i + 1);
        tuple.address.socket = 128;
        SetName(tuple.entity.object, printer.object);
        SetName(tuple.entity.type, printer.type);
        SetName(tuple.entity.zone, printer.zone);
    }
    return found;
}

int pap_open(const NBPTuple* tuple) {
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    ++network.log.openAttempts;
    const size_t index = tuple != nullptr ? tuple->address.node - 1u : network.printers.size();
    if (tuple == nullptr || tuple->address.node == 0 || index >= network.printers.size() ||
        !Matches(tuple->entity, network.printers[index])) {
        errno = ECONNREFUSED;
        return -1;
    }
    AppleTalkPrinter& printer = network.printers[index];
    // With refusedOpens at 2, the first two opens fail with ECONNREFUSED and the third succeeds.
    if (printer.refusedOpens > 0) {
        --printer.refusedOpens;
        errno = ECONNREFUSED;
        return -1;
    }
    int ends[2];
    // Sequenced packets keep each one-byte token separate, so one recv takes exactly one token.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        return -1;
    }
    Connection connection;
    connection.printer = index;
    connection.printerEnd = ends[1];
    network.connections[ends[0]] = connection;
    ++network.log.openConnections;
    return ends[0];
}

int pap_write(int fd, const char* data, int length, int, int) {
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    auto found = network.connections.find(fd);
    if (found == network.connections.end() || data == nullptr || length < 0) {
        errno = EBADF;
        return -1;
    }
    Connection& connection = found->second;
    // A printer that refuses writes fails every write before anything is logged or answered.
    if (network.printers[connection.printer].refusesWrite) {
        errno = EIO;
        return -1;
    }
    // Bytes written on every connection are appended to one shared log string.
    network.log.written.append(data, static_cast<size_t>(length));
    if (!connection.answered) {
        Answer(network, connection);
    }
    return length;
}

int pap_read(int fd, uint8_t* data, int length) {
    Network& network = TheNetwork();
    std::unique_lock<std::mutex> hold(network.lock);
    if (network.connections.find(fd) == network.connections.end() || data == nullptr || length < 0) {
        errno = EBADF;
        return -1;
    }
    // Wait for the printer like a real read does, without holding the
    // network.
    hold.unlock();
    char token;
    const ssize_t received = recv(fd, &token, 1, 0);
    hold.lock();
    auto found = network.connections.find(fd);
    if (received != 1 || found == network.connections.end()) {
        errno = EIO;
        return -1;
    }
    Connection& connection = found->second;
    const std::vector<AppleTalkReply>& replies = network.printers[connection.printer].replies;
    // Leftover bytes of a data step are served before the next step is taken.
    if (connection.pending.empty()) {
        if (connection.nextReply >= replies.size()) {
            errno = EIO;
            return -1;
        }
        const AppleTalkReply& reply = replies[connection.nextReply];
        // nextReply is not advanced here, and the token is sent back, so every later read also
        // returns 0 at once.
        if (reply.kind == AppleTalkReply::kEnd) {
            SendToken(connection);  // the end stays the end
            return 0;
        }
        ++connection.nextReply;
        // An error step is consumed, so the next read moves on to the following step.
        if (reply.kind == AppleTalkReply::kError) {
            errno = EIO;
            return -1;
        }
        connection.pending = reply.bytes;
    }
    // taken is the smaller of pending and length. For example, with 10 bytes pending and a length
    // of 4, the read returns 4 and keeps 6, and the token sent below lets the next read proceed
    // without blocking.
    const size_t taken = connection.pending.size() < static_cast<size_t>(length) ? connection.pending.size()
                                                                                  : static_cast<size_t>(length);
    std::memcpy(data, connection.pending.data(), taken);
    connection.pending.erase(0, taken);
    if (!connection.pending.empty()) {
        SendToken(connection);
    }
    return static_cast<int>(taken);
}

int pap_close(int fd) {
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    if (network.connections.find(fd) == network.connections.end()) {
        errno = EBADF;
        return -1;
    }
    CloseConnection(network, fd);
    return 0;
}

void AppleTalkSetPrinters(std::vector<AppleTalkPrinter> printers) {
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    // Connections hold indices into the old printer list, so they are all closed before it is
    // replaced.
    while (!network.connections.empty()) {
        CloseConnection(network, network.connections.begin()->first);
    }
    network.printers = std::move(printers);
    network.log = AppleTalkLog();
}

AppleTalkLog AppleTalkGetLog() {
    Network& network = TheNetwork();
    std::lock_guard<std::mutex> hold(network.lock);
    // A copy is taken under the lock, so the caller can read it without holding the network.
    return network.log;
}
