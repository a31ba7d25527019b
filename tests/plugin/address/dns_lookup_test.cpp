// Host lookups of LPD, IPP and socket printers: names by name, dotted
// addresses in reverse, net locations with a port left as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address-test-helpers.h"
#include "printer-connection.h"
#include "rip.h"

namespace {

using address_test::FakeHosts;
using address_test::ScopedFakeHosts;

// The machine's own resolver on names every machine has in its hosts file.
TEST(DNSLookupThroughTheLibrary, LoopbackNames) {
    EXPECT_EQ(RIP::DNSLookup("localhost"), "localhost");
    EXPECT_EQ(RIP::DNSLookup("127.0.0.1"), "localhost");
    EXPECT_EQ(RIP::DNSLookup("127.0.0.1:9100"), "127.0.0.1:9100");
    EXPECT_EQ(RIP::DNSLookup("localhost:631"), "localhost:631");
    EXPECT_EQ(RIP::GetIPViaTCP("localhost_2"), "localhost");
}

TEST(DNSLookup, ChoosesTheLookupByTheText) {
    const struct {
        const char* text;
        const char* expected;
        std::vector<std::string> asked;
    } cases[] = {
        {"printer.example", "printer.example.com", {"name:printer.example"}},
        {"unknown", "unknown", {"name:unknown"}},
        {"192.0.2.10", "printer10.example", {"address:192.0.2.10/4/2"}},
        {"192.0.2.11", "192.0.2.11", {"address:192.0.2.11/4/2"}},
        // Digits and dots that spell no address, and net locations with a
        // port, are handed on unchanged without asking.
        {"999.0.2.10", "999.0.2.10", {}},
        {"1.2.3", "1.2.3", {}},
        {"", "", {}},
        {"192.0.2.10:9100", "192.0.2.10:9100", {}},
        {"printer.example:515", "printer.example:515", {}},
        {"[2001:db8::1]:631", "[2001:db8::1]:631", {}},
    };
    for (const auto& c : cases) {
        FakeHosts hosts;
        hosts.officialNames = {{"printer.example", "printer.example.com"}, {"192.0.2.10", "printer10.example"}};
        ScopedFakeHosts scope(hosts);
        EXPECT_EQ(RIP::DNSLookup(c.text), c.expected) << c.text;
        EXPECT_EQ(hosts.asked, c.asked) << c.text;
    }
}

TEST(DNSLookup, ViaTCPLooksUpTheNameBeforeTheLastUnderscore) {
    const struct {
        const char* name;
        std::vector<std::string> asked;
    } cases[] = {
        {"Printer_01", {"name:Printer"}},
        {"Floor_2_Printer_01", {"name:Floor_2_Printer"}},
        {"Printer", {"name:Printer"}},
        {"_01", {}},  // nothing before the "_" to look up
    };
    for (const auto& c : cases) {
        FakeHosts hosts;
        ScopedFakeHosts scope(hosts);
        RIP::GetIPViaTCP(c.name);
        EXPECT_EQ(hosts.asked, c.asked) << c.name;
    }
}

TEST(DNSLookup, NetworkPrintersAreLookedUpByTheirNetLocation) {
    FakeHosts hosts;
    hosts.officialNames = {{"printer.example", "printer.example.com"}, {"192.0.2.10", "printer10.example"}};
    ScopedFakeHosts scope(hosts);
    const struct {
        ConnectionType type;
        const char* netLocation;
        const char* expected;
    } cases[] = {
        {kConnectionSocket, "192.0.2.10:9100", "192.0.2.10:9100"},
        {kConnectionLPD, "192.0.2.10", "printer10.example"},
        {kConnectionLPD, "192.0.2.12", "192.0.2.12"},
        {kConnectionIPP, "printer.example", "printer.example.com"},
    };
    for (const auto& c : cases) {
        PrinterURIParts parts;
        parts.type = c.type;
        parts.netLocation = c.netLocation;
        parts.hostName = "other.example";
        parts.path = "/ipp/print";
        EXPECT_EQ(FindPrinterAddress(parts), c.expected) << c.netLocation;
    }
}

}  // namespace
