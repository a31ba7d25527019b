/*
 * Maps a printer URI's scheme to a connection type and resolves the printer's address in the way
 * that type needs. AppleTalk uses PAP, LPD, IPP and socket use DNS, and Bonjour uses an mDNS
 * lookup of the split host name. An empty string stands for an address that could not be found.
 * The file also checks a counted manufacturer name against the single maker the plugin accepts.
 */
#include "printer-connection.h"

#include <cstring>

#include "CFString.h"
#include "bonjour-name.h"
#include "cf-holder.h"
#include "rip.h"

namespace {

struct SchemeEntry {
    const char* scheme;
    ConnectionType type;
};

// The table is generated from connection-types.def, with one entry for each CONNECTION_TYPE line,
// in file order.
constexpr SchemeEntry kSchemes[] = {
#define CONNECTION_TYPE(scheme, type) {scheme, type},
#include "connection-types.def"
#undef CONNECTION_TYPE
};

// The maker our PPDs name, compared exactly.
constexpr char kOurMaker[] = "OSTREL VANDRIX";

CFStringRef CreateString(const std::string& text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

std::string BonjourAddress(const std::string& host) {
    const std::optional<BonjourService> service = SplitBonjourHostName(host);
    if (!service) {
        return std::string();
    }
    // The holders release the three strings once the lookup returns.
    CFHolder domain(CreateString(service->domain));
    CFHolder type(CreateString(service->serviceType));
    CFHolder name(CreateString(service->serviceName));
    return RIP::GetMDNS_IP(domain.As<CFStringRef>(), type.As<CFStringRef>(), name.As<CFStringRef>());
}

}  // namespace

ConnectionType ConnectionTypeFromScheme(const char* scheme) {
    if (scheme != nullptr) {
        // Matching is exact and case-sensitive, and the first entry with that scheme wins. Null or
        // an unlisted scheme gives kConnectionOther.
        for (const SchemeEntry& entry : kSchemes) {
            if (std::strcmp(entry.scheme, scheme) == 0) {
                return entry.type;
            }
        }
    }
    return kConnectionOther;
}

std::string AppleTalkNameFromPath(const std::string& path) {
    std::string name = path;
    // For "/LaserWriter/at" the leading slash is removed and the last segment is cut, leaving
    // "LaserWriter". A path with no further slash is kept whole once the first one is removed.
    if (!name.empty() && name[0] == '/') {
        name.erase(0, 1);
    }
    const size_t last = name.rfind('/');
    if (last != std::string::npos) {
        name.erase(last);
    }
    return name;
}

std::string FindPrinterAddress(const PrinterURIParts& parts) {
    switch (parts.type) {
        case kConnectionAppleTalk:
            // The zone is the URI's net location.
            return parts.path.empty() ? std::string()
                                      : RIP::GetIPViaPAP(AppleTalkNameFromPath(parts.path), parts.netLocation);
        case kConnectionLPD:
        case kConnectionIPP:
        case kConnectionSocket:
            return RIP::DNSLookup(parts.netLocation);
        case kConnectionBonjour:
            return parts.hostName.empty() ? std::string() : BonjourAddress(parts.hostName);
        case kConnectionOther:
            break;
    }
    return std::string();
}

OSStatus CheckPrinterMaker(const unsigned char* manufacturer) {
    // A missing manufacturer is accepted.
    if (manufacturer == nullptr) {
        return noErr;
    }
    const size_t length = manufacturer[0];
    // The first byte is the length. Both the length and the bytes must match exactly, so a
    // difference in case or a trailing space fails the check.
    const bool ours =
        length == std::strlen(kOurMaker) && std::memcmp(manufacturer + 1, kOurMaker, length) == 0;
    return ours ? noErr : kPrinterOfAnotherMaker;
}
