// Network services found by name (Bonjour): a service is named by its
// domain, type and instance name, and resolving it yields the addresses of
// the host that offers it.
//
// Resolution looks the service's host name up through the C library, which
// reaches multicast DNS where the system has it set up. The host name is the
// instance name followed by the domain ("printer" in "local." is
// "printer.local"); an empty domain leaves the instance name alone. Tests
// can put a resolver of their own in its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CFArray.h"
#include "CFBase.h"

typedef struct CFNetServiceObject* CFNetServiceRef;
typedef double CFTimeInterval;

struct CFStreamError {
    CFIndex domain;
    SInt32 error;
};

// The error domain of service resolution and its errors.
enum : CFIndex { kCFStreamErrorDomainNetServices = 10 };
enum : SInt32 {
    kCFNetServicesErrorUnknown = -72000,
    kCFNetServicesErrorNotFound = -72008,
    kCFNetServicesErrorCancel = -72006,
    kCFNetServicesErrorTimeout = -72007,
    kCFNetServicesErrorBadArgument = -72004
};

CFTypeID CFNetServiceGetTypeID();

// A service to resolve (a port is given only when publishing; resolving
// takes 0). Null when domain, type or name is null.
CFNetServiceRef CFNetServiceCreate(CFAllocatorRef allocator, CFStringRef domain, CFStringRef serviceType,
                                   CFStringRef name, SInt32 port);
// Resolves the service, waiting at most timeout seconds (a timeout of 0 or
// less waits as long as it takes). True when at least one address was
// found; otherwise error, when given, says why.
Boolean CFNetServiceResolveWithTimeout(CFNetServiceRef service, CFTimeInterval timeout, CFStreamError* error);
// The addresses of the last resolution, each a CFData holding a socket
// address (sockaddr_in or sockaddr_in6); borrowed, null before a
// resolution found any.
CFArrayRef CFNetServiceGetAddressing(CFNetServiceRef service);
// Stops a resolution; the addresses found so far stay.
void CFNetServiceCancel(CFNetServiceRef service);

// --- For tests ----------------------------------------------------------------

// What a resolver found and how long it took on the test's clock: a
// resolution whose seconds exceed the caller's time-out ends with a
// time-out and no addresses, without waiting.
struct CFNetServiceResolution {
    std::vector<std::string> addresses;  // socket address bytes
    double seconds = 0;
};
using CFNetServiceResolver = std::function<CFNetServiceResolution(
    const std::string& domain, const std::string& type, const std::string& name)>;

// Puts resolver in place of the C library; an empty one puts the C library
// back.
void CFNetServiceSetResolverForTesting(CFNetServiceResolver resolver);
// The time-out of the last resolution asked for.
CFTimeInterval CFNetServiceLastTimeoutForTesting();
