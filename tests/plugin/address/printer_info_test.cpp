// The panel finds its printer's address when the print dialog initialises
// it: the device URI of the session's printer decides the lookup.
#include <gtest/gtest.h>

#include <string>

#include "../../common/environment-helpers.h"
#include "AppleTalk.h"
#include "CFNetServices.h"
#include "address-test-helpers.h"
#include "pde-plugin.h"
#include "print-dialog-host.h"

namespace {

std::string ProductPPD() { return std::string(LUMORA_SOURCE_DIR) + "/resources/ppd/lumora_PRO_480.ppd"; }

class PanelAddress : public ::testing::Test {
protected:
    void SetUp() override {
        AppleTalkSetPrinters({address_test::ScriptedPrinter({address_test::Data("192.0.2.7\r")})});
        // The lambda captures this so the fixture's resolved field keeps the last request, joined
        // with "|".
        CFNetServiceSetResolverForTesting([this](const std::string& domain, const std::string& type,
                                                 const std::string& name) {
            resolved = domain + "|" + type + "|" + name;
            CFNetServiceResolution resolution;
            resolution.addresses = {address_test::IPv4("192.0.2.9")};
            return resolution;
        });
    }
    void TearDown() override {
        AppleTalkSetPrinters({});
        CFNetServiceSetResolverForTesting(nullptr);
    }

    // The result of Initialize for a printer with that PPD and device URI,
    // and the address the panel worked out.
    static OSStatus Initialize(const std::string& ppdPath, const std::string& deviceURI, std::string& address) {
        PrintDialogHostSettings settings;
        settings.ppdPath = ppdPath;
        settings.deviceURI = deviceURI;
        PrintDialogHost host(settings);
        std::string error;
        // Load, Prologue and Terminate are only expected to succeed. The caller gets Initialize's
        // own status, which is the status under test.
        EXPECT_TRUE(host.Load(LUMORA_PDE_BUNDLE, error)) << error;
        EXPECT_EQ(host.Prologue(), 0);
        const OSStatus status = host.Initialize();
        // The address is read from the panel context after Initialize and before Terminate, while
        // that context still exists.
        address = static_cast<PDEPanel*>(host.Context())->PrinterAddress();
        EXPECT_EQ(host.Terminate(), 0);
        return status;
    }

    static std::string AddressFor(const std::string& deviceURI) {
        std::string address;
        EXPECT_EQ(Initialize(ProductPPD(), deviceURI, address), 0) << deviceURI;
        return address;
    }

    std::string resolved;
};

TEST_F(PanelAddress, FollowsTheDeviceURI) {
    const struct {
        const char* uri;
        const char* address;
    } cases[] = {
        {"socket://127.0.0.1:9100", "127.0.0.1:9100"},
        {"lpd://127.0.0.1/queue", "localhost"},
        {"ipp://localhost/printers/lumora", "localhost"},
        {"ipp://localhost:631/printers/lumora", "localhost:631"},
        {"pap://Sales/Printer_01/LaserWriter", "192.0.2.7"},
        {"pap://*/Printer_01/LaserWriter", "192.0.2.7"},
        {"pap://*/=/LaserWriter", ""},
        {"mdns://Printer%20480._ipp._tcp.local./?bidi", "192.0.2.9"},
        {"mdns://_ipp._tcp.local./", ""},
        {"usb://Ostrel/PRO%20480", ""},
        {"IPP://localhost/printers/lumora", ""},
        {"not a device uri", ""},
        {"mailto:printer@localhost", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddressFor(c.uri), c.address) << c.uri;
    }
    // The host "Printer%20480._ipp._tcp.local." reaches the resolver split into domain, type and
    // name, with %20 decoded to a space.
    EXPECT_EQ(resolved, "local.|_ipp._tcp.|Printer 480");
}

TEST_F(PanelAddress, OnlyPrintersOfOurMakerOrOfNoneAreTaken) {
    const std::string product = lumora_test::ReadFile(ProductPPD());
    const std::string line = "*Manufacturer: \"OSTREL VANDRIX\"\n";
    // Stops the test if the PPD lacks the exact line, because find would then give npos and the
    // replace below would be undefined.
    ASSERT_NE(product.find(line), std::string::npos);
    const struct {
        const char* name;
        std::string manufacturerLine;
        OSStatus status;
    } cases[] = {
        {"ours", line, 0},
        {"none", "", 0},
        {"other case", "*Manufacturer: \"Ostrel Vandrix\"\n", -30888},
        {"another maker", "*Manufacturer: \"Acme\"\n", -30888},
    };
    lumora_test::TemporaryFolder folder;
    for (const auto& c : cases) {
        std::string ppd = product;
        // The empty replacement removes the Manufacturer entry entirely, which is the "none" case.
        ppd.replace(ppd.find(line), line.size(), c.manufacturerLine);
        const std::string path = folder.Path() + "/printer.ppd";
        ASSERT_TRUE(lumora_test::WriteFile(path, ppd));
        std::string address;
        EXPECT_EQ(Initialize(path, "lpd://127.0.0.1/queue", address), c.status) << c.name;
        // A refused printer stops Initialize before the dialog setup.
        EXPECT_EQ(address, c.status == 0 ? "localhost" : "") << c.name;
    }
}

}  // namespace
