// Stand-ins the address tests share: a host resolver that answers from a
// small table and records what it was asked, a scripted AppleTalk printer
// and the socket addresses of a Bonjour resolution.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <map>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <vector>

#include "AppleTalk.h"
#include "rip.h"

namespace address_test {

// Names and reverse entries the fake resolver knows; what it was asked, as
// "name:<text>" or "address:<dotted>/<length>/<family>".
struct FakeHosts {
    std::map<std::string, std::string> officialNames;  // name or dotted address -> official name
    std::vector<std::string> asked;
    hostent entry{};
    std::string official;
};

inline FakeHosts*& CurrentHosts() {
    static FakeHosts* hosts = nullptr;
    return hosts;
}

inline hostent* Answer(const std::string& key) {
    FakeHosts& hosts = *CurrentHosts();
    auto found = hosts.officialNames.find(key);
    if (found == hosts.officialNames.end()) {
        return nullptr;
    }
    hosts.official = found->second;
    hosts.entry.h_name = &hosts.official[0];
    return &hosts.entry;
}

inline hostent* FakeByName(const char* name) {
    CurrentHosts()->asked.push_back(std::string("name:") + name);
    return Answer(name);
}

inline hostent* FakeByAddress(const void* address, socklen_t length, int family) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, address, text, sizeof text);
    CurrentHosts()->asked.push_back(std::string("address:") + text + "/" + std::to_string(length) + "/" +
                                    std::to_string(family));
    return Answer(text);
}

// Puts the fake resolver in place for the life of the object.
class ScopedFakeHosts {
public:
    explicit ScopedFakeHosts(FakeHosts& hosts) {
        CurrentHosts() = &hosts;
        static const HostResolver resolver = {FakeByName, FakeByAddress};
        SetHostResolverForTesting(&resolver);
    }
    ~ScopedFakeHosts() {
        SetHostResolverForTesting(nullptr);
        CurrentHosts() = nullptr;
    }
};

inline AppleTalkReply Data(const std::string& bytes) { return {AppleTalkReply::kData, bytes}; }
inline AppleTalkReply End() { return {AppleTalkReply::kEnd, ""}; }
inline AppleTalkReply ReadError() { return {AppleTalkReply::kError, ""}; }
inline AppleTalkReply Silence() { return {AppleTalkReply::kSilence, ""}; }

// One printer "Printer_01" in zone "Sales" answering with replies.
inline AppleTalkPrinter ScriptedPrinter(std::vector<AppleTalkReply> replies) {
    AppleTalkPrinter printer;
    printer.object = "Printer_01";
    printer.zone = "Sales";
    printer.replies = std::move(replies);
    return printer;
}

// Socket addresses as a Bonjour resolution hands them over.
inline std::string IPv4(const char* text, uint16_t port = 631) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, text, &address.sin_addr);
    return std::string(reinterpret_cast<const char*>(&address), sizeof address);
}

inline std::string IPv6(const char* text) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &address.sin6_addr);
    return std::string(reinterpret_cast<const char*>(&address), sizeof address);
}

// Takes the scripted printers away again at the end of a test.
struct ScopedAppleTalk {
    explicit ScopedAppleTalk(std::vector<AppleTalkPrinter> printers) { AppleTalkSetPrinters(std::move(printers)); }
    ~ScopedAppleTalk() { AppleTalkSetPrinters({}); }
};

}  // namespace address_test
