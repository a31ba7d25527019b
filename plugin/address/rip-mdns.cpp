/*
 * Resolves a Bonjour service synchronously, waiting at most kBonjourTimeout, and turns the first
 * socket address the service reports into numeric host text. GetMDNS_IP owns the service through a
 * CFHolder and cancels it on both outcomes. FirstAddress checks the type of the array entry, and
 * NumericHost copies the raw bytes into sockaddr_storage before getnameinfo reads them.
 */
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "CFArray.h"
#include "CFData.h"
#include "CFNetServices.h"
#include "cf-holder.h"
#include "rip.h"

namespace {

// The numeric host of a socket address held in size bytes; empty when the
// bytes are too few for the address family they name.
std::string NumericHost(const UInt8* bytes, size_t size) {
    sockaddr_storage address{};
    if (bytes == nullptr || size < sizeof(sa_family_t) || size > sizeof address) {
        return std::string();
    }
    std::memcpy(&address, bytes, size);
    // Any other family gets a length one past the storage, and size never exceeds the storage, so
    // the check below fails and the result is empty.
    const size_t needed = address.ss_family == AF_INET    ? sizeof(sockaddr_in)
                          : address.ss_family == AF_INET6 ? sizeof(sockaddr_in6)
                                                          : sizeof address + 1;
    if (size < needed) {
        return std::string();
    }
    char host[46] = {};  // the longest IPv6 text and its NUL
    // needed, not size, is passed, so trailing bytes beyond the family's own structure do not
    // change the length getnameinfo sees.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), static_cast<socklen_t>(needed), host, sizeof host,
                    nullptr, 0, NI_NUMERICHOST) != 0) {
        return std::string();
    }
    return host;
}

std::string FirstAddress(CFArrayRef addressing) {
    if (addressing == nullptr || CFArrayGetCount(addressing) < 1) {
        return std::string();
    }
    const CFTypeRef first = CFArrayGetValueAtIndex(addressing, 0);
    // Only the first address is tried; a non-data entry gives empty even if later entries hold
    // addresses.
    if (CFGetTypeID(first) != CFDataGetTypeID()) {
        return std::string();
    }
    const CFDataRef data = static_cast<CFDataRef>(first);
    return NumericHost(CFDataGetBytePtr(data), static_cast<size_t>(CFDataGetLength(data)));
}

}  // namespace

std::string RIP::GetMDNS_IP(CFStringRef domain, CFStringRef serviceType, CFStringRef serviceName) {
    if (domain == nullptr || serviceType == nullptr || serviceName == nullptr) {
        return std::string();
    }
    CFNetServiceRef service = CFNetServiceCreate(kCFAllocatorDefault, domain, serviceType, serviceName, 0);
    if (service == nullptr) {
        return std::string();
    }
    CFHolder holder(service);
    std::string address;
    CFStreamError error{};
    // When the resolve fails, address stays empty.
    if (CFNetServiceResolveWithTimeout(service, kBonjourTimeout, &error)) {
        address = FirstAddress(CFNetServiceGetAddressing(service));
    }
    CFNetServiceCancel(service);
    return address;
}
