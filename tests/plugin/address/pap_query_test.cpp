// AppleTalk printers: the address query over PAP against scripted
// printers, and the fallback to a host lookup of the printer's name.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "address-test-helpers.h"
#include "printer-connection.h"
#include "rip.h"

namespace {

using address_test::Data;
using address_test::End;
using address_test::FakeHosts;
using address_test::ReadError;
using address_test::ScopedAppleTalk;
using address_test::ScopedFakeHosts;
using address_test::ScriptedPrinter;
using address_test::Silence;

// A 300 ms answer wait keeps the time-out cases quick. The default wait, checked in the
// quiet-printer test, is ten seconds.
const PAPQueryLimits kShortWait = {std::chrono::milliseconds(300)};

// An NBP name holds a count and a text buffer. Only the first length bytes are the name, so the
// text is never read as a terminated C string.
std::string NameText(const NBPName& name) { return std::string(reinterpret_cast<const char*>(name.text), name.length); }

// One scripted printer answers a CR-ended address. The test then checks the exact PostScript query
// written, the entity looked up and the lookup parameters.
TEST(PAPQuery, SendsTheQueryToTheOneLaserWriterOfTheName) {
    ScopedAppleTalk network({ScriptedPrinter({Data("192.0.2.7\r")})});
    FindRIPsTCPadrViaPAPResult result = kPAPNotAsked;
    EXPECT_EQ(FindRIPsTCPadrViaPAP("Printer_01", "Sales", &result), "192.0.2.7");
    EXPECT_EQ(result, kPAPAddressRead);

    // The log keeps what the last query wrote and looked up, and it is read after the call
    // returns.
    const AppleTalkLog log = AppleTalkGetLog();
    EXPECT_EQ(log.written,
              "%!PS-Adobe-3.0 Query\r"
              "%%?BeginFeatureQuery: *IpAddr\r"
              "mark\r"
              "{/ZVIPAddress /ZVOptions /ProcSet findresource /getZVoptions get exec}\r"
              "stopped\r"
              "{cleartomark (Unknown) =}\r"
              "{= cleartomark }\r"
              "ifelse\r"
              "flush\r"
              "%%?EndFeatureQuery: Unknown\r");
    // Pins the entity's size, so a change to its layout shows up here before it reaches the
    // network calls.
    EXPECT_EQ(sizeof(NBPEntity), 99u);
    EXPECT_EQ(NameText(log.lastEntity.object), "Printer_01");
    EXPECT_EQ(NameText(log.lastEntity.type), "LaserWriter");
    EXPECT_EQ(NameText(log.lastEntity.zone), "Sales");
    // The 22 bytes after the 10-character object name must be zero, so the entity has to be
    // cleared before the name is copied in.
    const std::string unused(reinterpret_cast<const char*>(log.lastEntity.object.text) + 10, 22);
    EXPECT_EQ(unused, std::string(22, '\0')) << "the entity is zero-filled";
    // The lookup wants at most one match, with a retry interval of 1, 4 retries and backoff 1.
    EXPECT_EQ(log.lastMaximum, 1);
    EXPECT_EQ(log.lastRetry.interval, 1);
    EXPECT_EQ(log.lastRetry.retries, 4);
    EXPECT_EQ(log.lastRetry.backoff, 1);
    // The connection is closed before the call returns. Every case in the other tests checks the
    // same.
    EXPECT_EQ(log.openConnections, 0) << "the connection is closed";
}

// full fills exactly one answer buffer with '7's and has no line end.
TEST(PAPQuery, ScriptedAnswers) {
    // The answer is the first line, ended by CR, LF or the end of the data, and it may be
    // collected over several reads. A line starting with % or an empty line fails. "Unknown" is
    // passed on as it is. A read error or a time-out fails, even after part of a line.
    const std::string full(PAPAnswer::kCapacity, '7');
    const struct {
        const char* name;
        std::vector<AppleTalkReply> replies;
        FindRIPsTCPadrViaPAPResult result;
        std::string address;
    } cases[] = {
        {"address and CR", {Data("192.0.2.7\r")}, kPAPAddressRead, "192.0.2.7"},
        {"address and CR LF", {Data("192.0.2.7\r\n")}, kPAPAddressRead, "192.0.2.7"},
        {"address in pieces", {Data("192.0"), Data(".2."), Data("7\nrest")}, kPAPAddressRead, "192.0.2.7"},
        {"address, then the end", {Data("192.0.2.7"), End()}, kPAPAddressRead, "192.0.2.7"},
        {"first of two lines", {Data("192.0.2.7\rUnknown\r")}, kPAPAddressRead, "192.0.2.7"},
        {"Unknown", {Data("Unknown\r")}, kPAPAddressRead, "Unknown"},
        {"a % line", {Data("%%[ Error: undefined; OffendingCommand: findresource ]%%\r")}, kPAPQueryFailed, ""},
        {"nothing", {End()}, kPAPQueryFailed, ""},
        {"an empty line", {Data("\r\n")}, kPAPQueryFailed, ""},
        {"a read error", {ReadError()}, kPAPQueryFailed, ""},
        {"a read error after part of it", {Data("192.0"), ReadError()}, kPAPQueryFailed, ""},
        {"a time-out", {Silence()}, kPAPQueryFailed, ""},
        {"a time-out after part of it", {Data("192.0"), Silence()}, kPAPQueryFailed, ""},
        // A full buffer without a line end is the answer, and is never read
        // past; the rest stays unread.
        {"a full buffer", {Data(full)}, kPAPAddressRead, full},
        {"more than a buffer", {Data(full + "8888\r")}, kPAPAddressRead, full},
        {"a buffer filled read by read", {Data(full.substr(0, 10000)), Data(full.substr(10000) + "99")},
         kPAPAddressRead, full},
    };
    // Each case gets a fresh scripted network, so a reply left unread in one case never reaches
    // the next.
    for (const auto& c : cases) {
        ScopedAppleTalk network({ScriptedPrinter(c.replies)});
        FindRIPsTCPadrViaPAPResult result = kPAPNotAsked;
        EXPECT_EQ(FindRIPsTCPadrViaPAP("Printer_01", "Sales", &result, kShortWait), c.address) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(AppleTalkGetLog().openConnections, 0) << c.name;
    }
}

// Each printer is a copy of a scripted one with one field changed: refused opens, a refused write,
// another zone or another NBP type.
TEST(PAPQuery, PrintersThatCannotBeReached) {
    AppleTalkPrinter refusedTwice = ScriptedPrinter({Data("192.0.2.7\r")});
    refusedTwice.refusedOpens = 2;
    AppleTalkPrinter refusedOnce = refusedTwice;
    refusedOnce.refusedOpens = 1;
    AppleTalkPrinter refusesWrite = refusedOnce;
    refusesWrite.refusedOpens = 0;
    refusesWrite.refusesWrite = true;
    AppleTalkPrinter otherZone = ScriptedPrinter({Data("192.0.2.7\r")});
    otherZone.zone = "Accounts";
    AppleTalkPrinter otherType = ScriptedPrinter({Data("192.0.2.7\r")});
    otherType.type = "ImageWriter";
    const struct {
        const char* name;
        std::vector<AppleTalkPrinter> printers;
        std::string printer;
        std::string zone;
        FindRIPsTCPadrViaPAPResult result;
        int lookups;
        int opens;
    } cases[] = {
        {"open refused twice", {refusedTwice}, "Printer_01", "Sales", kPAPQueryFailed, 1, 2},
        {"open refused once", {refusedOnce}, "Printer_01", "Sales", kPAPAddressRead, 1, 2},
        {"write refused", {refusesWrite}, "Printer_01", "Sales", kPAPQueryFailed, 1, 1},
        {"no such printer", {}, "Printer_01", "Sales", kPAPPrinterNotFound, 1, 0},
        {"another zone", {otherZone}, "Printer_01", "Sales", kPAPPrinterNotFound, 1, 0},
        {"not a LaserWriter", {otherType}, "Printer_01", "Sales", kPAPPrinterNotFound, 1, 0},
        {"any zone", {otherZone}, "Printer_01", "*", kPAPAddressRead, 1, 1},
        {"name of 31", {refusedOnce}, std::string(31, 'n'), "Sales", kPAPPrinterNotFound, 1, 0},
        {"name of 32", {refusedOnce}, std::string(32, 'n'), "Sales", kPAPPrinterNotFound, 0, 0},
        {"zone of 32", {refusedOnce}, "Printer_01", std::string(32, 'z'), kPAPPrinterNotFound, 0, 0},
    };
    // The columns show the rules. One refused open is retried, which gives two opens and an
    // address. Two refusals fail after two opens, so an open is tried at most twice. A missing
    // printer means no open at all. Zone "*" finds a printer in any zone. A 31-character name is
    // still looked up, but a 32-character name or zone is rejected before any lookup.
    for (const auto& c : cases) {
        ScopedAppleTalk network(c.printers);
        FindRIPsTCPadrViaPAPResult result = kPAPNotAsked;
        FindRIPsTCPadrViaPAP(c.printer, c.zone, &result, kShortWait);
        EXPECT_EQ(result, c.result) << c.name;
        const AppleTalkLog log = AppleTalkGetLog();
        EXPECT_EQ(log.lookups, c.lookups) << c.name;
        EXPECT_EQ(log.openAttempts, c.opens) << c.name;
        EXPECT_EQ(log.openConnections, 0) << c.name;
    }
}

// The printer sends part of an address and then stays silent. The call must fail after at least
// the 300 ms wait and return within 3 seconds.
TEST(PAPQuery, AQuietPrinterHoldsTheCallerNoLongerThanTheWait) {
    ScopedAppleTalk network({ScriptedPrinter({Data("192."), Silence()})});
    const auto started = std::chrono::steady_clock::now();
    FindRIPsTCPadrViaPAPResult result = kPAPNotAsked;
    FindRIPsTCPadrViaPAP("Printer_01", "Sales", &result, kShortWait);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result, kPAPQueryFailed);
    EXPECT_GE(waited, kShortWait.answerTimeout);
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(PAPQueryLimits().answerTimeout, std::chrono::seconds(10));
}

// An AppleTalk URI: pap://<zone>/<name>/LaserWriter.
PrinterURIParts AppleTalkURI(const std::string& zone, const std::string& path) {
    // In a pap URI the net location is the zone, so the zone also fills hostName.
    PrinterURIParts parts;
    parts.type = kConnectionAppleTalk;
    parts.netLocation = zone;
    parts.path = path;
    parts.hostName = zone;
    return parts;
}

// When the PAP answer is unusable, the fallback looks up the AppleTalk name cut at its last
// underscore: "Printer_01" asks for "Printer". A first reply byte of NUL counts as an empty first
// line.
TEST(PAPAddress, FallsBackToTheNameBeforeTheLastUnderscore) {
    FakeHosts hosts;
    hosts.officialNames = {{"Printer", "printer.example.com"}};
    ScopedFakeHosts scope(hosts);
    const struct {
        const char* name;
        std::vector<AppleTalkReply> replies;
        std::string expected;
        std::vector<std::string> asked;
    } cases[] = {
        {"answered", {Data("192.0.2.7\r")}, "192.0.2.7", {}},
        {"a % line", {Data("%%[ Error ]%%\r")}, "printer.example.com", {"name:Printer"}},
        {"an empty first line", {Data(std::string("\0rest", 5)), End()}, "printer.example.com", {"name:Printer"}},
    };
    for (const auto& c : cases) {
        // The fake hosts outlive the loop, so their record of questions is cleared for each case.
        hosts.asked.clear();
        ScopedAppleTalk network({ScriptedPrinter(c.replies)});
        EXPECT_EQ(FindPrinterAddress(AppleTalkURI("*", "/Printer_01/LaserWriter")), c.expected) << c.name;
        EXPECT_EQ(hosts.asked, c.asked) << c.name;
    }
}

// Names starting with "=" and empty paths are given up before any AppleTalk lookup or host
// question.
TEST(PAPAddress, WildcardsAndEmptyPathsAskNobody) {
    FakeHosts hosts;
    ScopedFakeHosts scope(hosts);
    ScopedAppleTalk network({ScriptedPrinter({Data("192.0.2.7\r")})});
    EXPECT_EQ(RIP::GetIPViaPAP("=", "*"), "");
    EXPECT_EQ(RIP::GetIPViaPAP("=Printer", "Sales"), "");
    EXPECT_EQ(FindPrinterAddress(AppleTalkURI("*", "")), "");
    EXPECT_EQ(AppleTalkGetLog().lookups, 0);
    EXPECT_TRUE(hosts.asked.empty());

    // A printer that is not there is looked up by its name.
    EXPECT_EQ(FindPrinterAddress(AppleTalkURI("Accounts", "/Printer_01/LaserWriter")), "Printer");
    // No printer is in the Accounts zone, and the fake hosts know no official name for "Printer",
    // so the bare name itself comes back as the address.
    EXPECT_EQ(hosts.asked, std::vector<std::string>{"name:Printer"});
}

}  // namespace
