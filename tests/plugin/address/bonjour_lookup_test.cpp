// Bonjour printers: splitting the host name into the service's parts, and
// resolving the service to a numeric address within its time-out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <vector>

#include "CFNetServices.h"
#include "address-test-helpers.h"
#include "CFString.h"
#include "bonjour-name.h"
#include "printer-connection.h"
#include "rip.h"

namespace {

using address_test::IPv4;
using address_test::IPv6;

// The domain is the last label with its dot, and the type is the two labels before it. The name is
// everything before those, dots included.
TEST(BonjourName, SplitsIntoDomainTypeAndName) {
    const struct {
        const char* host;
        const char* domain;
        const char* type;
        const char* name;
    } cases[] = {
        {"svc._ipp._tcp.local.", "local.", "_ipp._tcp.", "svc"},
        {"My Printer._pdl-datastream._tcp.local.", "local.", "_pdl-datastream._tcp.", "My Printer"},
        {"floor.2.printer._printer._tcp.example.", "example.", "_printer._tcp.", "floor.2.printer"},
        // Without its closing dot the name loses its last character.
        {"svc._ipp._tcp.local", "loca.", "_ipp._tcp.", "svc"},
        {"s._ipp._tcp.l.", "l.", "_ipp._tcp.", "s"},
    };
    for (const auto& c : cases) {
        // ASSERT stops at the first case that fails to split, before its fields are read.
        const std::optional<BonjourService> service = SplitBonjourHostName(c.host);
        ASSERT_TRUE(service.has_value()) << c.host;
        EXPECT_EQ(service->domain, c.domain) << c.host;
        EXPECT_EQ(service->serviceType, c.type) << c.host;
        EXPECT_EQ(service->serviceName, c.name) << c.host;
    }
}

TEST(BonjourName, ShortOrOddNamesGiveNothing) {
    // Each of these lacks a non-empty name, type or domain. "svc._ipp._tcp.l" fails while the same
    // form ending in "local" splits, because losing the last character here leaves the domain
    // empty.
    const char* hosts[] = {
        "",  ".", "..", "local.", "_tcp.local.", "_ipp._tcp.local.", "._ipp._tcp.local.", "svc.._tcp.local.",
        "svc._ipp.._local.", "svc._ipp._tcp..", "svc._ipp._tcp.l", "nodots", "a.b.c",
    };
    for (const char* host : hosts) {
        EXPECT_FALSE(SplitBonjourHostName(host).has_value()) << '"' << host << '"';
    }
}

TEST(BonjourName, CutLastLabelStepsBackwards) {
    const std::string host = "svc._ipp._tcp.local.";
    size_t start = 99;
    size_t length = host.size();
    // For the 20-character host, the label runs back from before the trailing dot at 19 to the dot
    // at 13. start becomes 14, the start of "local", and length becomes 14, leaving
    // "svc._ipp._tcp." for the next call.
    EXPECT_EQ(CutLastLabel(host, '.', &start, &length), std::optional<std::string>("local"));
    EXPECT_EQ(start, 14u);
    EXPECT_EQ(length, 14u);
    EXPECT_EQ(CutLastLabel(host, '.', &start, &length), std::optional<std::string>("_tcp"));
    EXPECT_EQ(CutLastLabel(host, '.', &start, &length), std::optional<std::string>("_ipp"));
    EXPECT_EQ(start, 4u);
    // With length 4, the remaining text is "svc." and no dot precedes the label.
    EXPECT_FALSE(CutLastLabel(host, '.', &start, &length).has_value()) << "no dot before svc";

    // A length outside the text is refused, not read past.
    for (size_t outside : {size_t(0), size_t(1), host.size() + 1, size_t(-1)}) {
        length = outside;
        EXPECT_FALSE(CutLastLabel(host, '.', &start, &length).has_value()) << outside;
    }
    length = host.size();
    // A null start pointer is refused even with a valid length.
    EXPECT_FALSE(CutLastLabel(host, '.', nullptr, &length).has_value());
}

// Resolves every service with the given outcome and keeps what was asked.
class BonjourResolution : public ::testing::Test {
protected:
    // The resolver captures this, records each request as "domain|type|name" and reports seconds
    // as the time the resolution took. TearDown removes it before the fixture goes.
    void Answer(std::vector<std::string> addresses, double seconds = 0.5) {
        CFNetServiceSetResolverForTesting([this, addresses, seconds](const std::string& domain,
                                                                     const std::string& type,
                                                                     const std::string& name) {
            asked.push_back(domain + "|" + type + "|" + name);
            CFNetServiceResolution resolution;
            resolution.addresses = addresses;
            resolution.seconds = seconds;
            return resolution;
        });
    }
    void TearDown() override { CFNetServiceSetResolverForTesting(nullptr); }

    static std::string Lookup(const char* domain, const char* type, const char* name) {
        // Only non-null parts become CFStrings, so a test can pass a missing part; each created
        // string is released after the lookup.
        CFStringRef d = domain ? CFStringCreateWithCString(nullptr, domain, kCFStringEncodingUTF8) : nullptr;
        CFStringRef t = type ? CFStringCreateWithCString(nullptr, type, kCFStringEncodingUTF8) : nullptr;
        CFStringRef n = name ? CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8) : nullptr;
        std::string address = RIP::GetMDNS_IP(d, t, n);
        for (CFStringRef s : {d, t, n}) {
            if (s != nullptr) {
                CFRelease(s);
            }
        }
        return address;
    }

    // The host is put into both hostName and netLocation of a Bonjour connection.
    static std::string FromHost(const std::string& host) {
        PrinterURIParts parts;
        parts.type = kConnectionBonjour;
        parts.hostName = host;
        parts.netLocation = host;
        return FindPrinterAddress(parts);
    }

    std::vector<std::string> asked;
};

TEST_F(BonjourResolution, TakesTheFirstAddressAsNumericText) {
    const struct {
        std::vector<std::string> addresses;
        const char* expected;
    } cases[] = {
        {{IPv4("192.0.2.5"), IPv4("192.0.2.6")}, "192.0.2.5"},
        {{IPv6("2001:db8::1"), IPv4("192.0.2.6")}, "2001:db8::1"},
        {{}, ""},
        // Bytes too few for the family they name are not read past.
        {{IPv4("192.0.2.5").substr(0, 8)}, ""},
        {{IPv6("2001:db8::1").substr(0, sizeof(sockaddr_in))}, ""},
        {{std::string(2, '\0')}, ""},
    };
    for (const auto& c : cases) {
        Answer(c.addresses);
        EXPECT_EQ(Lookup("local.", "_ipp._tcp.", "svc"), c.expected);
    }
}

TEST_F(BonjourResolution, GivesUpAfterTenSeconds) {
    Answer({IPv4("192.0.2.5")}, 9.5);
    // 9.5 seconds is inside the 10-second limit, and 10.5 is past it, so the second lookup gives
    // nothing.
    EXPECT_EQ(Lookup("local.", "_ipp._tcp.", "svc"), "192.0.2.5");
    EXPECT_EQ(CFNetServiceLastTimeoutForTesting(), 10.0);
    Answer({IPv4("192.0.2.5")}, 10.5);
    EXPECT_EQ(Lookup("local.", "_ipp._tcp.", "svc"), "");
}

TEST_F(BonjourResolution, MissingPartsAskNothing) {
    Answer({IPv4("192.0.2.5")});
    EXPECT_EQ(Lookup(nullptr, "_ipp._tcp.", "svc"), "");
    EXPECT_EQ(Lookup("local.", nullptr, "svc"), "");
    EXPECT_EQ(Lookup("local.", "_ipp._tcp.", nullptr), "");
    // A missing part stops the lookup before the resolver is asked at all.
    EXPECT_TRUE(asked.empty());
}

TEST_F(BonjourResolution, APrinterHostNameIsResolvedAsItsService) {
    Answer({IPv4("192.0.2.9")});
    EXPECT_EQ(FromHost("Printer 480._ipp._tcp.local."), "192.0.2.9");
    EXPECT_EQ(FromHost(""), "");
    EXPECT_EQ(FromHost("_tcp.local."), "");
    // The empty host and "_tcp.local." fail to split, so only the first host reaches the resolver.
    EXPECT_EQ(asked, std::vector<std::string>{"local.|_ipp._tcp.|Printer 480"});
}

TEST(BonjourThroughTheLibrary, ResolvesTheLoopbackHost) {
    // The service's host is its name when the domain is empty: "localhost".
    CFStringRef domain = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    CFStringRef type = CFStringCreateWithCString(nullptr, "_ipp._tcp.", kCFStringEncodingUTF8);
    CFStringRef name = CFStringCreateWithCString(nullptr, "localhost", kCFStringEncodingUTF8);
    const std::string address = RIP::GetMDNS_IP(domain, type, name);
    // No fake resolver is installed here, and the library may give either loopback family first.
    EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;
    CFRelease(domain);
    CFRelease(type);
    CFRelease(name);
}

}  // namespace
