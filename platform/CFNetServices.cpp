/*
 * Resolves a named network service to socket addresses and keeps the last successful list on the
 * service object. CFNetServiceResolveWithTimeout records the time-out and reads the test resolver
 * under one process-wide lock. It then either asks that resolver or looks the host name up through
 * getaddrinfo on a detached thread. Each address's bytes become a CFData in a fresh array. A
 * failed resolution leaves the earlier addressing in place, and only a success replaces it.
 */
#include "CFNetServices.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>

#include "CFData.h"
#include "cf-object-private.h"

namespace {

// Outside the shared list of type ids, which belongs to the core objects.
constexpr CFTypeID kCFObjectTypeNetService = 64;

}  // namespace

// Holds the three names as UTF-8 and owns one reference to the last addressing array, which the
// destructor releases.
struct CFNetServiceObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeNetService;
    CFNetServiceObject() : CFObject(kType) {}
    ~CFNetServiceObject() override {
        if (addressing != nullptr) {
            CFRelease(addressing);
        }
    }
    std::string domain;
    std::string type;
    std::string name;
    CFArrayRef addressing = nullptr;
};

namespace {

// Shared by all services: a non-empty resolver replaces the C library, and lastTimeout records
// each resolution's time-out for tests; both are read and written only under lock.
struct Hooks {
    std::mutex lock;
    CFNetServiceResolver resolver;
    CFTimeInterval lastTimeout = 0;
};

Hooks& TheHooks() {
    // Allocated once and never destroyed, so the hooks stay valid for calls made during static
    // destruction.
    static Hooks* hooks = new Hooks;
    return *hooks;
}

std::string HostNameOf(const CFNetServiceObject& service) {
    std::string domain = service.domain;
    // Every trailing dot goes, so "local.." still gives "printer.local"; a domain of only dots
    // counts as empty and yields the bare instance name.
    while (!domain.empty() && domain.back() == '.') {
        domain.pop_back();
    }
    return domain.empty() ? service.name : service.name + "." + domain;
}

// One look-up through the C library. It runs on a thread of its own so
// that the caller can stop waiting at its time-out; a late answer is
// dropped with the state the thread shares.
struct Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::vector<std::string> addresses;
};

std::vector<std::string> AddressesOf(const std::string& host) {
    std::vector<std::string> addresses;
    // AF_UNSPEC asks for both IPv4 and IPv6 addresses; the stream socket type keeps getaddrinfo
    // from listing each address once per socket type.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A failed look-up gives an empty list, which the caller reports as not found rather than as a
    // time-out.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return addresses;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // Each entry's ai_addr is copied byte for byte, ai_addrlen long, so the string holds a
        // whole sockaddr_in or sockaddr_in6.
        addresses.emplace_back(reinterpret_cast<const char*>(entry->ai_addr), entry->ai_addrlen);
    }
    freeaddrinfo(found);
    return addresses;
}

bool ResolveThroughLibrary(const std::string& host, CFTimeInterval timeout, std::vector<std::string>& addresses) {
    // Shared ownership keeps the Lookup alive for the detached thread after this function has
    // returned on a time-out.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        std::vector<std::string> found = AddressesOf(host);
        std::lock_guard<std::mutex> hold(lookup->lock);
        lookup->addresses = std::move(found);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> hold(lookup->lock);
    if (timeout > 0) {
        const auto limit = std::chrono::duration<double>(timeout);
        // With the predicate, wait_for returns false only when the limit passed and finished is
        // still unset; a spurious wake-up just re-checks it.
        if (!lookup->done.wait_for(hold, limit, [&] { return lookup->finished; })) {
            return false;
        }
    } else {
        lookup->done.wait(hold, [&] { return lookup->finished; });
    }
    addresses = lookup->addresses;
    return true;
}

void SetError(CFStreamError* error, SInt32 code) {
    if (error != nullptr) {
        // Code 0 means success and clears the domain as well.
        error->domain = code == 0 ? CFIndex(0) : CFIndex(kCFStreamErrorDomainNetServices);
        error->error = code;
    }
}

}  // namespace

CFTypeID CFNetServiceGetTypeID() { return kCFObjectTypeNetService; }

// The allocator and the port are ignored; resolving needs neither.
CFNetServiceRef CFNetServiceCreate(CFAllocatorRef, CFStringRef domain, CFStringRef serviceType, CFStringRef name,
                                   SInt32) {
    if (domain == nullptr || serviceType == nullptr || name == nullptr) {
        return nullptr;
    }
    auto* service = new CFNetServiceObject;
    service->domain = CFStringToUTF8(domain);
    service->type = CFStringToUTF8(serviceType);
    service->name = CFStringToUTF8(name);
    return service;
}

Boolean CFNetServiceResolveWithTimeout(CFNetServiceRef ref, CFTimeInterval timeout, CFStreamError* error) {
    CFNetServiceObject* service = CFMutableObjectAs<CFNetServiceObject>(ref);
    if (service == nullptr) {
        SetError(error, kCFNetServicesErrorBadArgument);
        return false;
    }
    CFNetServiceResolver resolver;
    {
        Hooks& hooks = TheHooks();
        std::lock_guard<std::mutex> hold(hooks.lock);
        hooks.lastTimeout = timeout;
        resolver = hooks.resolver;
    }
    std::vector<std::string> addresses;
    if (resolver) {
        CFNetServiceResolution resolution = resolver(service->domain, service->type, service->name);
        // A test resolver is never waited on: its reported seconds are compared with the time-out,
        // so 5 seconds against a time-out of 2 ends as a time-out, while a time-out of 0 accepts
        // any duration.
        if (timeout > 0 && resolution.seconds > timeout) {
            SetError(error, kCFNetServicesErrorTimeout);
            return false;
        }
        addresses = std::move(resolution.addresses);
    } else if (!ResolveThroughLibrary(HostNameOf(*service), timeout, addresses)) {
        SetError(error, kCFNetServicesErrorTimeout);
        return false;
    }
    if (addresses.empty()) {
        SetError(error, kCFNetServicesErrorNotFound);
        return false;
    }
    // With kCFTypeArrayCallBacks the array holds its own reference to each CFData, so the creation
    // reference is released right after appending.
    CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const std::string& address : addresses) {
        CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(address.data()),
                                      static_cast<CFIndex>(address.size()));
        CFArrayAppendValue(list, data);
        CFRelease(data);
    }
    // The old array is released only once the new one is complete, so any failure above keeps the
    // previous addresses.
    if (service->addressing != nullptr) {
        CFRelease(service->addressing);
    }
    service->addressing = list;
    SetError(error, 0);
    return true;
}

CFArrayRef CFNetServiceGetAddressing(CFNetServiceRef ref) {
    const CFNetServiceObject* service = CFObjectAs<CFNetServiceObject>(ref);
    return service == nullptr ? nullptr : service->addressing;
}

void CFNetServiceCancel(CFNetServiceRef) {
    // Resolutions finish or time out before their call returns: nothing runs
    // that could be stopped.
}

// Moved in under the lock; an empty function brings back the getaddrinfo path.
void CFNetServiceSetResolverForTesting(CFNetServiceResolver resolver) {
    Hooks& hooks = TheHooks();
    std::lock_guard<std::mutex> hold(hooks.lock);
    hooks.resolver = std::move(resolver);
}

CFTimeInterval CFNetServiceLastTimeoutForTesting() {
    Hooks& hooks = TheHooks();
    std::lock_guard<std::mutex> hold(hooks.lock);
    return hooks.lastTimeout;
}
