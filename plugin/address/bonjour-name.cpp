/*
 * Splits a Bonjour host name by cutting its last three dot-separated labels, working from the end,
 * into domain, protocol and type; whatever comes before them is the service name.
 */
#include "bonjour-name.h"

std::optional<std::string> CutLastLabel(const std::string& text, char separator, size_t* labelStart,
                                        size_t* length) {
    if (labelStart == nullptr || length == nullptr || *length < 2 || *length > text.size()) {
        return std::nullopt;
    }
    // The last counted character is skipped as the closing dot. For "a.b." with length 4, end is 3
    // and the dot at 1 is found, giving the label "b" and a new length of 2.
    const size_t end = *length - 1;
    const size_t found = text.rfind(separator, end - 1);
    if (found == std::string::npos) {
        return std::nullopt;
    }
    *labelStart = found + 1;
    *length = found + 1;
    return text.substr(found + 1, end - (found + 1));
}

std::optional<BonjourService> SplitBonjourHostName(const std::string& host) {
    size_t start = 0;
    size_t length = host.size();
    const std::optional<std::string> domain = CutLastLabel(host, '.', &start, &length);
    const std::optional<std::string> protocol = domain ? CutLastLabel(host, '.', &start, &length) : std::nullopt;
    const std::optional<std::string> type = protocol ? CutLastLabel(host, '.', &start, &length) : std::nullopt;
    // A start below 2 would leave an empty service name.
    if (!type || domain->empty() || protocol->empty() || type->empty() || start < 2) {
        return std::nullopt;
    }
    // The service name is everything before the dot in front of the type.
    BonjourService service;
    service.domain = *domain + ".";
    service.serviceType = *type + "." + *protocol + ".";
    // For "My Printer._ipp._tcp.local." start ends at 11, so the name is the first 10 characters,
    // "My Printer".
    service.serviceName = host.substr(0, start - 1);
    return service;
}
