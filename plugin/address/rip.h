// Finding a printer's IP address: by host name (DNS), by asking an
// AppleTalk printer over PAP, and by resolving a Bonjour service.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <netdb.h>
#include <string>
#include <vector>

#include "CFBase.h"

class RIP {
public:
    // The official name of a host: a text of digits and dots is looked up in
    // reverse as the IPv4 address it spells, any other text by name. A text
    // that is not found, and a net location with a port, come back
    // unchanged.
    static std::string DNSLookup(const std::string& host);
    // DNSLookup of the part of an AppleTalk name before its last "_" (the
    // whole name without one): "Printer_01" is looked up as "Printer".
    static std::string GetIPViaTCP(const std::string& name);
    // The address an AppleTalk printer reports; when it reports none,
    // GetIPViaTCP of its name. Empty for a wildcard name ("=...").
    static std::string GetIPViaPAP(const std::string& name, const std::string& zone);
    // The numeric address of a Bonjour service; empty when any part is null
    // or the service does not resolve within kBonjourTimeout.
    static std::string GetMDNS_IP(CFStringRef domain, CFStringRef serviceType, CFStringRef serviceName);

    static constexpr double kBonjourTimeout = 10.0;  // seconds
};

enum FindRIPsTCPadrViaPAPResult : int {
    kPAPAddressRead = 0,
    kPAPPrinterNotFound = 1,  // also a name or zone too long to look up
    kPAPQueryFailed = 3,      // open, write or read failed, or no usable answer
    kPAPNotAsked = 4          // the caller's preset
};

// How long the query waits for the printer's answer, over all its reads.
struct PAPQueryLimits {
    std::chrono::milliseconds answerTimeout{10000};
};

// Asks the AppleTalk printer name in zone for its IP address with
// psQueryIpString; the first line of its answer is the address. result
// (optional) tells how it went.
std::string FindRIPsTCPadrViaPAP(const std::string& name, const std::string& zone,
                                 FindRIPsTCPadrViaPAPResult* result, const PAPQueryLimits& limits = PAPQueryLimits());

// The query text sent to the printer, CR after each line.
extern const char psQueryIpString[];

// A printer's answer to the query, collected read by read into a buffer of
// kCapacity bytes. A read ends the answer when it brings a line end (CR or
// LF), when it is empty or fails, or when the buffer is full; the answer is
// its first line.
class PAPAnswer {
public:
    static constexpr size_t kCapacity = 16384;

    PAPAnswer() : m_buffer(kCapacity, 0) {}
    // Where the next read puts its bytes, and how many it may put there.
    uint8_t* Space() { return m_buffer.data() + m_used; }
    size_t Room() const { return kCapacity - m_used; }
    // Takes the outcome of one read into Space(): a count above 0 of bytes
    // read, 0 for the end, below 0 for a failed read. True once the answer
    // is complete.
    bool TakeRead(int count);
    bool Complete() const { return m_ended || m_failed || m_used == kCapacity; }
    // Gives up on an answer that is still coming (the wait ran out).
    void Abandon() { m_failed = true; }
    // kPAPAddressRead with the first line as address, or kPAPQueryFailed for
    // a failed read, an empty answer or one beginning with "%".
    FindRIPsTCPadrViaPAPResult Address(std::string& address) const;

private:
    std::vector<uint8_t> m_buffer;
    size_t m_used = 0;
    bool m_ended = false;
    bool m_failed = false;
};

// --- For tests ----------------------------------------------------------------

// The resolver calls DNSLookup makes; the C library's own unless a test
// puts others in place (null puts the C library back).
struct HostResolver {
    hostent* (*byName)(const char* name);
    hostent* (*byAddress)(const void* address, socklen_t length, int family);
};
void SetHostResolverForTesting(const HostResolver* resolver);
