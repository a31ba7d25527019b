// The printer a print session addresses: its connection type from the
// device URI, the maker check of its PPD, and the network address worked
// out for the settings dialog.
#pragma once

#include <cstdint>
#include <string>

#include "CFBase.h"

enum ConnectionType : uint32_t {
    kConnectionAppleTalk = 0,
    kConnectionLPD = 1,
    kConnectionIPP = 2,
    kConnectionSocket = 3,
    kConnectionBonjour = 4,
    kConnectionOther = 5  // no address
};

// The connection type of a device URI scheme; kConnectionOther for null.
ConnectionType ConnectionTypeFromScheme(const char* scheme);

// The parts of the device URI the address comes from, as UTF-8 text.
struct PrinterURIParts {
    ConnectionType type = kConnectionOther;
    std::string netLocation;  // host with its port, if any
    std::string path;
    std::string hostName;
};

// The printer's network address, or empty when none was found. Looks the
// printer up on the network as its connection asks: AppleTalk printers
// are asked for their address, LPD, IPP and socket printers are looked up
// by host, Bonjour printers are resolved by service.
std::string FindPrinterAddress(const PrinterURIParts& parts);

// The AppleTalk name in the path of a "pap" URI: the path without its
// leading "/" and without everything from its last "/" on.
std::string AppleTalkNameFromPath(const std::string& path);

// Result of a PPD whose maker is another than ours.
constexpr OSStatus kPrinterOfAnotherMaker = -30888;

// The maker check of the printer's PPD: manufacturer is the counted string
// (length byte, then Mac Roman characters) of its "Manufacturer" keyword,
// or null when the PPD has none. 0 for our printers and for a PPD that
// names no maker; kPrinterOfAnotherMaker otherwise.
OSStatus CheckPrinterMaker(const unsigned char* manufacturer);
