// The extension's entry and lifecycle: the factory and its two interfaces
// with their reference counts, the result codes of the print dialog's
// calls, the panel's controls in the print dialog's pane, and the locale.
#include <clocale>
#include <cstdio>
#include <functional>

#include "CFPlugIn.h"
#include "CFString.h"
#include "pde-test-support.h"

using pde_test::Session;

namespace {

// The factory identifier of the bundle's property list.
CFUUIDRef FactoryID() {
    // The identifier is created on the first call and kept in a function-local static for the rest
    // of the process, so every caller shares one reference and none of them releases it.
    static CFUUIDRef id = CFUUIDCreateFromString(nullptr, CFSTR("58F9A402-70D3-4956-97D1-30FB7C97950"));
    return id;
}

// Turns UUID text into the raw bytes that QueryInterface takes. Both the temporary string and the
// UUID object are released before returning, so callers own nothing.
CFUUIDBytes BytesOf(const char* text) {
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingASCII);
    CFUUIDRef id = CFUUIDCreateFromString(nullptr, string);
    // The bytes are a plain struct returned by value, so they stay valid after the UUID object is
    // released on the next line.
    const CFUUIDBytes bytes = CFUUIDGetUUIDBytes(id);
    CFRelease(id);
    CFRelease(string);
    return bytes;
}

// A copy of the product's PPD with its maker line replaced (or removed).
std::string PPDWithMaker(const std::string& folder, const std::string& makerLine) {
    // Writes a copy of the product's PPD to folder/printer.ppd, line by line. Any earlier file at
    // that path is overwritten, and each line is written back followed by a newline.
    std::ifstream in(pde_test::ProductPPD());
    const std::string path = folder + "/printer.ppd";
    std::ofstream out(path);
    std::string line;
    while (std::getline(in, line))
        out << (line.compare(0, 14, "*Manufacturer:") == 0 ? makerLine : line) << "\n";
    // out is closed as the function returns, so the file is complete by the time the caller hands
    // the path to the host settings.
    return path;
}

}  // namespace

// Calls the bundle's exported factory directly and follows one instance's reference count through
// QueryInterface, AddRef and three Releases down to zero. At zero the factory's instance count
// must be back to its value from before the instance was created.
TEST(PluginFactory, InterfacesAndReferenceCounts) {
    Session session("recording");
    ASSERT_TRUE(session.Loaded());
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR("com.lumora.print.dialogext"));
    ASSERT_NE(bundle, nullptr);
    auto factory = reinterpret_cast<CFPlugInFactoryFunction>(
        CFBundleGetFunctionPointerForName(bundle, CFSTR("PDEPluginFactory")));
    ASSERT_NE(factory, nullptr);
    // Taking the count first keeps the test valid even when other instances of this factory
    // already exist in the process.
    const CFIndex before = CFPlugInGetInstanceCountForFactory(FactoryID());

    // The factory is called with no allocator and no type identifier, and must still return an
    // instance that counts once for the factory.
    void* unknown = factory(nullptr, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(CFPlugInGetInstanceCountForFactory(FactoryID()), before + 1);
    // The instance's first word points to its IUnknown function table, which is the layout
    // CFPlugIn interfaces use.
    const IUnknownVTbl* table = *static_cast<IUnknownVTbl**>(unknown);
    EXPECT_EQ(table->_reserved, nullptr);

    void* same = nullptr;
    // Asking for IUnknown must return the same pointer and counts as a reference, so the count is
    // 2 here before the AddRef below.
    EXPECT_EQ(table->QueryInterface(unknown, CFUUIDGetUUIDBytes(IUnknownUUID), &same), S_OK);
    EXPECT_EQ(same, unknown);
    EXPECT_EQ(table->AddRef(unknown), 3u);  // 1 + QueryInterface + AddRef

    // other starts out non-null, so the check after the call proves that a failing QueryInterface
    // clears the out pointer rather than leaving it untouched.
    void* other = &same;
    // An interface identifier the object does not know must fail with exactly this code.
    EXPECT_EQ(table->QueryInterface(unknown, BytesOf("00000000-0000-0000-0000-000000000001"), &other),
              static_cast<HRESULT>(0x80000004));
    EXPECT_EQ(other, nullptr);

    void* pde = nullptr;
    // The print dialog extension interface is a separate object from the IUnknown pointer. Its own
    // header reports API version 1.0 for both the build version and the base version.
    ASSERT_EQ(table->QueryInterface(unknown, BytesOf("A996FD7E-B738-11D3-8519-0050E4603277"), &pde), S_OK);
    ASSERT_NE(pde, nullptr);
    EXPECT_NE(pde, unknown);
    PlugInIntf* instance = static_cast<PlugInIntf*>(pde);
    PMPlugInAPIVersion version{};
    EXPECT_EQ(instance->vtable->plugInHeader.GetAPIVersion(instance, &version), 0);
    EXPECT_EQ(version.buildVersionMajor, 1u);
    EXPECT_EQ(version.buildVersionMinor, 0u);
    EXPECT_EQ(version.baseVersionMajor, 1u);
    EXPECT_EQ(version.baseVersionMinor, 0u);
    // This Release takes the address of the pointer, clears it and returns 0. The IUnknown count
    // is back at 3 afterwards, as the three Releases below step it from 3 down to 0.
    EXPECT_EQ(instance->vtable->plugInHeader.Release(&instance), 0);
    EXPECT_EQ(instance, nullptr);

    EXPECT_EQ(table->Release(unknown), 2u);
    EXPECT_EQ(table->Release(unknown), 1u);
    EXPECT_EQ(table->Release(unknown), 0u);
    // The last Release destroys the instance, so the factory's count falls back to where it
    // started.
    EXPECT_EQ(CFPlugInGetInstanceCountForFactory(FactoryID()), before);
}

// Each row sets up a session (host settings and what to do to it before
// the call) and names the call and the result it must give.
struct ResultCase {
    const char* name;
    // Optional; a null settings keeps Session::Settings() unchanged. It receives the row's
    // temporary folder so it can write files there, such as a changed PPD.
    std::function<void(PrintDialogHostSettings&, const std::string& folder)> settings;
    // Runs against the host of a loaded session; its status is what gets compared with expected.
    std::function<OSStatus(PrintDialogHost&)> call;
    OSStatus expected;
};

// Makes gtest print only the row's name when a check fails, since the std::function members have
// no printable form.
void PrintTo(const ResultCase& row, std::ostream* out) { *out << row.name; }

class PluginResults : public testing::TestWithParam<ResultCase> {};

// Each row gets its own temporary folder and session, so one row's edits to settings or tickets
// never reach another row.
TEST_P(PluginResults, GiveTheirCode) {
    const ResultCase& row = GetParam();
    lumora_test::TemporaryFolder folder;
    PrintDialogHostSettings settings = Session::Settings();
    // The row's edits are applied before the session is built from these settings.
    if (row.settings)
        row.settings(settings, folder.Path());
    Session session("recording", settings);
    ASSERT_TRUE(session.Loaded());
    EXPECT_EQ(row.call(session.Host()), row.expected);
}

namespace {

// Runs Prologue, and Initialize only if Prologue returned 0, so a row sees the first failing
// status of the two. For example, a Prologue result of -9530 is returned without Initialize ever
// being called.
OSStatus Initialized(PrintDialogHost& host) {
    const OSStatus status = host.Prologue();
    return status != 0 ? status : host.Initialize();
}

// Its address serves as a context pointer the extension never handed out. The Foreign rows check
// that such a pointer is refused with the same code as null.
int gForeign = 0;

const ResultCase kResultCases[] = {
    {"NullContextInitialize", nullptr,
     [](PrintDialogHost& h) {
         // The null-context rows pass otherwise usual arguments, so the context is the only thing
         // that differs from a normal call.
         PMPDEFlags flags = 0;
         return h.Table()->Initialize(nullptr, &flags, nullptr, h.Pane(), h.Session());
     },
     -109},
    {"NullContextSync", nullptr, [](PrintDialogHost& h) { return h.Table()->Sync(nullptr, h.Session(), true); },
     -109},
    {"NullContextSummary", nullptr,
     [](PrintDialogHost& h) {
         CFArrayRef a = nullptr, b = nullptr;
         return h.Table()->GetSummaryText(nullptr, &a, &b);
     },
     -109},
    {"NullContextOpen", nullptr, [](PrintDialogHost& h) { return h.Table()->Open(nullptr); }, -109},
    {"NullContextClose", nullptr, [](PrintDialogHost& h) { return h.Table()->Close(nullptr); }, -109},
    {"NullContextTerminate", nullptr, [](PrintDialogHost& h) { return h.Table()->Terminate(nullptr, 0); }, -109},
    {"ForeignContextOpen", nullptr, [](PrintDialogHost& h) { return h.Table()->Open(&gForeign); }, -109},
    {"ForeignContextTerminate", nullptr, [](PrintDialogHost& h) { return h.Table()->Terminate(&gForeign, 0); },
     -109},
    {"SystemVersionLowest", [](PrintDialogHostSettings& s, const std::string&) { s.systemVersion = 0x1040; },
     Initialized, 0},
    {"SystemVersionHighest", [](PrintDialogHostSettings& s, const std::string&) { s.systemVersion = 0x1050; },
     Initialized, 0},
    {"SystemVersionTooOld", [](PrintDialogHostSettings& s, const std::string&) { s.systemVersion = 0x103F; },
     Initialized, -9530},
    {"SystemVersionTooNew", [](PrintDialogHostSettings& s, const std::string&) { s.systemVersion = 0x1051; },
     Initialized, -9530},
    {"PrinterOfAnotherMaker",
     [](PrintDialogHostSettings& s, const std::string& folder) {
         // Taken with the version rows above: 0x1040 and 0x1050 both initialize, while one below
         // or one above gives -9530. A PPD that names another maker gives -30888, but a PPD with
         // no maker line at all initializes.
         s.ppdPath = PPDWithMaker(folder, "*Manufacturer: \"Ostrel Vandrix\"");
     },
     Initialized, -30888},
    {"PrinterWithoutMaker",
     [](PrintDialogHostSettings& s, const std::string& folder) { s.ppdPath = PPDWithMaker(folder, ""); },
     Initialized, 0},
    {"InitializeWithoutSession", nullptr,
     [](PrintDialogHost& h) {
         // Prologue's status is ignored here, so Initialize is reached with a null session (and,
         // in the next row, a null pane), and it must return -9530.
         h.Prologue();
         PMPDEFlags flags = 0;
         return h.Table()->Initialize(h.Context(), &flags, nullptr, h.Pane(), nullptr);
     },
     -9530},
    {"InitializeWithoutPane", nullptr,
     [](PrintDialogHost& h) {
         h.Prologue();
         PMPDEFlags flags = 0;
         return h.Table()->Initialize(h.Context(), &flags, nullptr, nullptr, h.Session());
     },
     -9530},
    {"InitializeWithoutPrintSettingsTicket", nullptr,
     [](PrintDialogHost& h) {
         // Setting a ticket to 0 takes it out of the session before Initialize. Each ticket ends
         // differently: without print settings the result is -9530, without printer info it is
         // -30891, and without a page format Initialize still succeeds.
         PMSessionSetTicket(h.Session(), kPMPrintSettingsTicket, 0);
         return Initialized(h);
     },
     -9530},
    {"InitializeWithoutPrinterInfoTicket", nullptr,
     [](PrintDialogHost& h) {
         PMSessionSetTicket(h.Session(), kPMPrinterInfoTicket, 0);
         return Initialized(h);
     },
     -30891},
    {"InitializeWithoutPageFormatTicket", nullptr,
     [](PrintDialogHost& h) {
         PMSessionSetTicket(h.Session(), kPMPageFormatTicket, 0);
         return Initialized(h);
     },
     0},
    {"SyncWithoutSession", nullptr,
     [](PrintDialogHost& h) {
         // Initialize's status is ignored; Sync given a null session must return -30891.
         Initialized(h);
         return h.Table()->Sync(h.Context(), nullptr, false);
     },
     -30891},
    {"SyncWithoutPPDDictionary", nullptr,
     [](PrintDialogHost& h) {
         // A newly created print settings ticket carries no PPD dictionary, so Sync must fail with
         // kPMKeyNotFound.
         Initialized(h);
         PMTicketRef bare = 0;
         PMTicketCreate(kPMPrintSettingsTicket, &bare);
         PMSessionSetTicket(h.Session(), kPMPrintSettingsTicket, bare);
         const OSStatus status = h.Sync(false);
         // The host's own ticket is put back and the bare one released before returning, so the
         // session is left as it was for teardown.
         PMSessionSetTicket(h.Session(), kPMPrintSettingsTicket, h.PrintSettings());
         PMTicketRelease(bare);
         return status;
     },
     kPMKeyNotFound},
    {"SummaryOutOfMemory", nullptr,
     [](PrintDialogHost& h) {
         Initialized(h);
         // For the lifetime of this scope the recording library's summary export throws. The
         // extension must return -108 and leave both out arrays null.
         lumora_test::ScopedEnvironment environment(lumora_test::Variables{{"LUMORA_TEST_LIBRARY_THROW", "summary"}});
         CFArrayRef titles = nullptr, values = nullptr;
         const OSStatus status = h.Table()->GetSummaryText(h.Context(), &titles, &values);
         EXPECT_EQ(titles, nullptr);
         EXPECT_EQ(values, nullptr);
         return status;
     },
     -108},
    {"CloseAndTerminate", nullptr,
     [](PrintDialogHost& h) {
         Initialized(h);
         h.Open();
         // A zero from the first Close leads on to Terminate, whose status becomes the row's
         // result. A non-zero one leads to a second Close, whose status is returned instead.
         return h.Close() != 0 ? h.Close() : h.Terminate();
     },
     0},
};

}  // namespace

// Test names come from the rows' name fields, so each name must be unique and a valid gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Table, PluginResults, testing::ValuesIn(kResultCases),
                         [](const testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// The panel's controls go into the print dialog's pane: the content
// control left-aligned from 10.5 on and centred before, the version and
// the Settings button aligned to it (10.5) or to the pane (10.4).
TEST(PluginPanel, PlacesTheNibControlsInThePane) {
    struct Row {
        SInt32 version;
        const char* expected;
    };
    // One line per control, giving its signature, id, kind, rectangle and text. Going from 0x1050
    // to 0x1040, the content control and the notice move 20 to the right, the Settings button
    // moves 20 and the version text moves 40.
    const Row rows[] = {
        {0x1050,
         "control zqs1 1000 upan (80, 20, 420, 520) enabled: \n"
         "control zqs1 1001 stxt (100, 20, 180, 520) enabled: NOTICE\n"
         "control zqs1 1003 stxt (200, 400, 220, 520) enabled: 2.0.254\n"
         "control zqs1 1004 push (260, 220, 280, 320) enabled: Settings\n"},
        {0x1040,
         "control zqs1 1000 upan (80, 40, 420, 540) enabled: \n"
         "control zqs1 1001 stxt (100, 40, 180, 540) enabled: NOTICE\n"
         "control zqs1 1003 stxt (200, 440, 220, 560) enabled: 2.0.254\n"
         "control zqs1 1004 push (260, 240, 280, 340) enabled: Settings\n"},
    };
    for (const Row& row : rows) {
        PrintDialogHostSettings settings = Session::Settings();
        settings.systemVersion = row.version;
        Session session("recording", settings);
        ASSERT_EQ(session.Host().Prologue(), 0);
        ASSERT_EQ(session.Host().Initialize(), 0);
        std::string state = session.Host().PanelState();
        const size_t notice = state.find("Copyright");
        ASSERT_NE(notice, std::string::npos);
        state.replace(notice, state.find('\n', notice) - notice, "NOTICE");
        // Printed in hex, so a failure names the version as 1050 or 1040.
        EXPECT_EQ(state, row.expected) << std::hex << row.version;
    }
}

// The test itself changes LC_NUMERIC while the panel is open. Close must still return the whole
// locale to what it was before the panel opened, undoing even a change the panel did not make.
TEST(PluginPanel, RestoresTheLocaleAtClose) {
    Session session("recording");
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    session.OpenPanel();
    // Requires the C.UTF-8 locale on the machine; the ASSERT stops the test if it is missing.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    // Confirms that the change took effect, so the final equality check is meaningful.
    EXPECT_NE(std::string(std::setlocale(LC_ALL, nullptr)), before);
    EXPECT_EQ(session.Host().Close(), 0);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}
