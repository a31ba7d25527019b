// Splitting a Bonjour printer's host name ("My Printer._ipp._tcp.local.")
// into the domain, service type and service name of its service.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The last label of the first length - 1 characters of text: the part after
// the last separator there, up to position length - 1. labelStart is set to
// the label's first position and length to it as well, so that the next
// call cuts the label before. Nothing when the separator does not occur
// there or length is out of the text's range.
std::optional<std::string> CutLastLabel(const std::string& text, char separator, size_t* labelStart,
                                        size_t* length);

struct BonjourService {
    std::string domain;       // "local."
    std::string serviceType;  // "_ipp._tcp."
    std::string serviceName;  // "My Printer"
};

// The service of a host name ending with its closing dot (the last
// character is taken for that dot whatever it is). Nothing for a name of
// fewer than four labels or with an empty label.
std::optional<BonjourService> SplitBonjourHostName(const std::string& host);
