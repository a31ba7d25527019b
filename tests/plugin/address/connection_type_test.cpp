// The connection type from the device URI's scheme, the maker check of the
// printer's PPD and the AppleTalk name in a "pap" URI's path.
#include <gtest/gtest.h>

#include <string>

#include "printer-connection.h"

namespace {

// The mapping is exact and case-sensitive: "PAP" and "Ipp" fall to other, as do the prefix "socke"
// and the longer "ipps". A null scheme must also give other rather than fail.
TEST(ConnectionType, FollowsTheSchemeExactly) {
    const struct {
        const char* scheme;
        ConnectionType type;
    } cases[] = {
        {"pap", kConnectionAppleTalk}, {"lpd", kConnectionLPD},      {"ipp", kConnectionIPP},
        {"socket", kConnectionSocket}, {"mdns", kConnectionBonjour}, {"PAP", kConnectionOther},
        {"Ipp", kConnectionOther},     {"ipps", kConnectionOther},   {"http", kConnectionOther},
        {"usb", kConnectionOther},     {"", kConnectionOther},       {"socke", kConnectionOther},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectionTypeFromScheme(c.scheme), c.type) << c.scheme;
    }
    EXPECT_EQ(ConnectionTypeFromScheme(nullptr), kConnectionOther);
}

// Builds a length-prefixed string: one byte holding the size, then the text. For example, "Acme"
// becomes byte 4 followed by "Acme". The cast to char keeps only the low byte of the size, and
// every case here is well under 256.
std::string Counted(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// Only an exact match with the maker's name gives 0: case, one letter, a trailing space or a
// shorter prefix each give another maker. A null pointer, standing for a PPD without Manufacturer,
// is accepted.
TEST(PrinterMaker, OnlyOurMakerExactlyOrNoneIsAccepted) {
    const struct {
        const char* name;
        std::string manufacturer;  // a counted string
        OSStatus result;
    } cases[] = {
        {"ours", Counted("OSTREL VANDRIX"), 0},
        {"other case", Counted("Ostrel Vandrix"), kPrinterOfAnotherMaker},
        {"one letter lower", Counted("OSTREL VANDRIx"), kPrinterOfAnotherMaker},
        {"trailing space", Counted("OSTREL VANDRIX "), kPrinterOfAnotherMaker},
        {"prefix", Counted("OSTREL"), kPrinterOfAnotherMaker},
        {"empty", Counted(""), kPrinterOfAnotherMaker},
        {"another maker", Counted("Acme"), kPrinterOfAnotherMaker},
        // The count decides, not a terminator: bytes after it are not the name.
        {"count covers the name only", Counted("OSTREL VANDRIX").append("XYZ"), 0},
    };
    // The data pointer is handed on without its std::string, so the check must rely on the first
    // byte's count.
    for (const auto& c : cases) {
        EXPECT_EQ(CheckPrinterMaker(reinterpret_cast<const unsigned char*>(c.manufacturer.data())), c.result)
            << c.name;
    }
    EXPECT_EQ(CheckPrinterMaker(nullptr), 0) << "a PPD without Manufacturer";
}

// The expected name runs from after an optional leading slash up to the last slash. "/a/b/c" gives
// "a/b", and a path with no later slash, like "/Printer_01", gives all the rest.
TEST(AppleTalkName, IsThePathsFirstPart) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/Printer_01/LaserWriter", "Printer_01"},
        {"/Printer_01", "Printer_01"},
        {"Printer_01/LaserWriter", "Printer_01"},
        {"/a/b/c", "a/b"},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppleTalkNameFromPath(c.path), c.name) << c.path;
    }
}

// A resolvable host name and path do not help a connection of type other: its address stays empty.
TEST(PrinterAddress, OtherConnectionsHaveNone) {
    PrinterURIParts parts;
    parts.type = kConnectionOther;
    parts.netLocation = "localhost";
    parts.hostName = "localhost";
    parts.path = "/queue";
    EXPECT_EQ(FindPrinterAddress(parts), "");
}

}  // namespace
