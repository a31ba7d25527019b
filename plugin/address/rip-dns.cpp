/*
 * Turns a host text into a host's official name through the pair of functions in gResolver, which
 * starts as the C library's gethostbyname and gethostbyaddr and can be swapped by
 * SetHostResolverForTesting. DNSLookup chooses a reverse or a forward lookup by the characters of
 * the text, and GetIPViaTCP cuts an AppleTalk suffix off first.
 */
#include <arpa/inet.h>
#include <netinet/in.h>

#include "rip.h"

namespace {

hostent* LibraryByName(const char* name) { return gethostbyname(name); }
hostent* LibraryByAddress(const void* address, socklen_t length, int family) {
    return gethostbyaddr(address, length, family);
}

constexpr HostResolver kLibraryResolver = {LibraryByName, LibraryByAddress};
// Shared by every DNSLookup and never null, because a reset with null points it back at
// kLibraryResolver.
const HostResolver* gResolver = &kLibraryResolver;

bool IsDigitsAndDots(const std::string& text) {
    return text.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

void SetHostResolverForTesting(const HostResolver* resolver) {
    gResolver = resolver != nullptr ? resolver : &kLibraryResolver;
}

std::string RIP::DNSLookup(const std::string& host) {
    // A net location with a port names no host: it would only go out to the
    // name servers to come back not found.
    if (host.find(':') != std::string::npos) {
        return host;
    }
    const hostent* found = nullptr;
    // An empty text and a text like "1.2.3" also pass this test, then fail inet_pton and come back
    // unchanged.
    if (IsDigitsAndDots(host)) {
        in_addr address{};
        if (inet_pton(AF_INET, host.c_str(), &address) != 1) {
            return host;
        }
        found = gResolver->byAddress(&address, sizeof address, AF_INET);
    } else {
        found = gResolver->byName(host.c_str());
    }
    return found != nullptr && found->h_name != nullptr ? std::string(found->h_name) : host;
}

std::string RIP::GetIPViaTCP(const std::string& name) {
    // Example: "Laser_2_A" is looked up as "Laser_2".
    const size_t last = name.rfind('_');
    return DNSLookup(last == std::string::npos ? name : name.substr(0, last));
}
