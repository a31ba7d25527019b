// Bonjour service resolution: through the C library on the loopback host,
// and against a test's resolver on the test's clock.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <string>

#include "CFNetServices.h"
#include "CoreFoundation.h"

namespace {

CFStringRef Text(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

// Each string is released right after CFNetServiceCreate, so the returned service, owned by the
// caller, cannot rely on the caller's references to them.
CFNetServiceRef Service(const char* domain, const char* type, const char* name) {
    CFStringRef d = Text(domain), t = Text(type), n = Text(name);
    CFNetServiceRef service = CFNetServiceCreate(nullptr, d, t, n, 0);
    CFRelease(d);
    CFRelease(t);
    CFRelease(n);
    return service;
}

TEST(CFNetService, ResolvesTheLoopbackHostThroughTheLibrary) {
    CFNetServiceRef service = Service("", "_ipp._tcp.", "localhost");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(CFGetTypeID(service), CFNetServiceGetTypeID());
    // No addressing exists before a resolve.
    EXPECT_EQ(CFNetServiceGetAddressing(service), nullptr);
    // The error starts nonzero so that the later check shows the resolve wrote zero into it.
    CFStreamError error = {1, 1};
    ASSERT_TRUE(CFNetServiceResolveWithTimeout(service, 5.0, &error));
    EXPECT_EQ(error.error, 0);
    CFArrayRef addressing = CFNetServiceGetAddressing(service);
    ASSERT_NE(addressing, nullptr);
    ASSERT_GE(CFArrayGetCount(addressing), 1);
    CFDataRef first = static_cast<CFDataRef>(CFArrayGetValueAtIndex(addressing, 0));
    // The data must be at least the size of sockaddr_in, so reading sa_family from its bytes stays
    // within it.
    ASSERT_GE(CFDataGetLength(first), static_cast<CFIndex>(sizeof(sockaddr_in)));
    const sa_family_t family = reinterpret_cast<const sockaddr*>(CFDataGetBytePtr(first))->sa_family;
    EXPECT_TRUE(family == AF_INET || family == AF_INET6);
    CFNetServiceCancel(service);
    CFRelease(service);
}

TEST(CFNetService, ATestResolverRunsOnTheTestsClock) {
    std::string asked;
    double seconds = 0;
    // The lambda captures asked and seconds by reference. It records the query as domain|type|name
    // and reports whatever seconds holds at each call, with one zeroed address the size of
    // sockaddr_in.
    CFNetServiceSetResolverForTesting([&](const std::string& domain, const std::string& type, const std::string& name) {
        asked = domain + "|" + type + "|" + name;
        CFNetServiceResolution resolution;
        resolution.addresses = {std::string(sizeof(sockaddr_in), '\0')};
        resolution.seconds = seconds;
        return resolution;
    });
    CFNetServiceRef service = Service("local.", "_ipp._tcp.", "svc");
    CFStreamError error = {};
    // A resolution taking 3 seconds against a 3.0 second timeout succeeds, so the limit is
    // inclusive. With 3.5 seconds the same call fails with the net-services timeout error.
    seconds = 3;
    EXPECT_TRUE(CFNetServiceResolveWithTimeout(service, 3.0, &error));
    EXPECT_EQ(asked, "local.|_ipp._tcp.|svc");
    seconds = 3.5;
    EXPECT_FALSE(CFNetServiceResolveWithTimeout(service, 3.0, &error));
    EXPECT_EQ(error.domain, kCFStreamErrorDomainNetServices);
    EXPECT_EQ(error.error, kCFNetServicesErrorTimeout);
    EXPECT_EQ(CFNetServiceLastTimeoutForTesting(), 3.0);
    CFRelease(service);
    // Clearing the resolver sends later tests back through the C library.
    CFNetServiceSetResolverForTesting(nullptr);

    // A null domain gives no service.
    EXPECT_EQ(CFNetServiceCreate(nullptr, nullptr, CFSTR("_ipp._tcp."), CFSTR("svc"), 0), nullptr);
}

}  // namespace
