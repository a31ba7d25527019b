// The application's settings, paper texts, cached printer lists and
// installed options, inside the library's own toolkit session (a private
// Xvfb, a private keyring and a home folder of the test's own).
#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "coding.h"
#include "configuration.h"
#include "app-test-support.h"
#include "dialog-session.h"
#include "installed-options.h"
#include "library-exports.h"
#include "locale-defaults.h"
#include "locale-text.h"
#include "localization.h"
#include "platform-services.h"
#include "printer-driver-app.h"
#include "record-defaults.h"

namespace {

// The running application is dereferenced without a check, so every test here relies on the
// session having started it.
PrinterDriverApp& App() { return *GetRunningApp(); }

bool Has(const char* key) { return GetConfig()->HasEntry(key); }
// The -1 fallback tells a missing key apart from a stored 0.
long Number(const char* key) { return GetConfig()->ReadLong(key, -1); }

// A value equal to its default removes the key, while any other value is stored. Choosing 3 when
// the detected language is 2, and 2 otherwise, always gives a language that differs from the
// default.
TEST(ApplicationSettings, AValueEqualToItsDefaultRemovesItsKey)
{
    const unsigned detected = PDGetAutoDetectedLanguage();
    App().SetLanguage(detected == 2 ? 3 : 2);
    EXPECT_TRUE(Has("Language"));
    App().SetLanguage(detected);
    EXPECT_FALSE(Has("Language"));
    App().SetLanguage(9);
    // Language 9 lies outside the table and reads back as 0.
    EXPECT_EQ(App().GetLanguage(), 0u) << "a language outside the table is English";
    App().SetLanguage(detected);

    const unsigned metric = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings);
    // 1 - metric picks the other unit when the default is 0 or 1, so the Metric key must appear.
    App().SetMeasureUnit(static_cast<unsigned char>(1 - metric));
    EXPECT_EQ(Number("Metric"), static_cast<long>(1 - metric));
    App().SetMeasureUnit(static_cast<unsigned char>(metric));
    EXPECT_FALSE(Has("Metric"));

    // Weight 0 and KeyChain false are the defaults, so setting them back removes the keys.
    App().SetWeightUnit(5);
    EXPECT_EQ(Number("Weight"), 5);
    App().SetWeightUnit(0);
    EXPECT_FALSE(Has("Weight"));
    App().SetKeyChain(true);
    EXPECT_EQ(Number("KeyChain"), 1);
    EXPECT_TRUE(App().GetKeyChain());
    App().SetKeyChain(false);
    EXPECT_FALSE(Has("KeyChain"));
}

// SetTargetPaper stores the page size plus one in TargetPaperSize and clears both custom
// dimensions. The width is set to 123456 first so the clearing shows. The label takes the mode: 0
// gives the name, a line break and the size, 2 only the size, and 3 an empty text.
TEST(ApplicationPapers, TargetPaperAndPaperLabel)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    App().SetCoreData(&record, false);
    App().SetMeasureUnit(0);
    PDPageSizeData a3;
    std::memset(&a3, 0, sizeof a3);
    a3.pageSize = ePDLPageSize_A3;
    App().GetCoreData().CustomTargetPaperSizeWidth.Set(123456);
    App().SetTargetPaper(&a3);
    EXPECT_EQ(App().GetCoreData().TargetPaperSize.value, ePDLPageSize_A3 + 1);
    EXPECT_EQ(App().GetCoreData().CustomTargetPaperSizeWidth.Get(), 0u);
    EXPECT_EQ(App().GetCoreData().CustomTargetPaperSizeHeight.Get(), 0u);

    record.PageSize.value = ePDLPageSize_A4;
    EXPECT_EQ(App().GetPaperSizeLabel(&record, 0), wxString(LocalizePDLFeature(ePDLLanguage(0), sPDLPageSize.choices[ePDLPageSize_A4].textId)) + "\n21.0x29.7 cm");
    EXPECT_EQ(App().GetPaperSizeLabel(&record, 2), "21.0x29.7 cm");
    EXPECT_EQ(App().GetPaperSizeLabel(&record, 3), "");
}

// The C library's locale follows the dialog language, also where the system
// has only the UTF-8 spelling of a locale's name ("de_DE.UTF-8").
TEST(ApplicationPapers, GermanNumbersTakeADecimalComma)
{
    const unsigned language = App().GetLanguage();
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.PageSize.value = ePDLPageSize_A4;
    App().SetMeasureUnit(0);
    App().SetLanguage(2);
    // The number text is taken while language 2 is active, because the C locale follows
    // SetLanguage.
    const std::string german = PDLocaleText::PDtoString(2.5, 2);
    const wxString germanLabel = App().GetPaperSizeLabel(&record, 2);
    App().SetLanguage(0);
    const std::string english = PDLocaleText::PDtoString(2.5, 2);
    const wxString englishLabel = App().GetPaperSizeLabel(&record, 2);
    App().SetLanguage(language);
    EXPECT_EQ(german, "2,50");
    EXPECT_EQ(germanLabel, "21,0x29,7 cm");
    EXPECT_EQ(english, "2.50");
    EXPECT_EQ(englishLabel, "21.0x29.7 cm");
}

// Each language brings its own number conventions, also after German and
// on a system without the language's locale (the Japanese dialog never
// shows a German decimal comma).
TEST(ApplicationPapers, EveryLanguageLeavesTheGermanDecimalCommaBehind)
{
    // Each row first switches to language 2 to bring in the comma. Then it checks that switching
    // to the row's language brings back "2.50".
    const unsigned language = App().GetLanguage();
    struct Case {
        unsigned language;
        const char* number;
    } cases[] = {{1, "2.50"}, {6, "2.50"}, {7, "2.50"}, {8, "2.50"}, {0, "2.50"}};
    for (const Case& c : cases) {
        App().SetLanguage(2);
        // ASSERT confirms the comma is active before each switch, so the next check measures only
        // the switch itself.
        ASSERT_EQ(PDLocaleText::PDtoString(2.5, 2), "2,50");
        App().SetLanguage(c.language);
        EXPECT_EQ(PDLocaleText::PDtoString(2.5, 2), c.number) << "language " << c.language;
    }
    App().SetLanguage(language);
}

TEST(ApplicationPapers, SetPaperChangesNoFieldOfTheRecord)
{
    // A copy is kept so the record after SetPaper can be compared byte for byte over
    // kPDCoreDataSize.
    const PDCoreData before = App().GetCoreData();
    PDPageSizeData custom;
    std::memset(&custom, 0, sizeof custom);
    custom.pageSize = ePDLPageSize_Custom;
    custom.width = 100000;
    custom.height = 150000;
    std::strcpy(custom.name, "Card");
    // SetPaper puts the custom paper's name and width into the platform data only.
    App().SetPaper(&custom);
    EXPECT_EQ(std::memcmp(PDBytes(before), PDBytes(App().GetCoreData()), kPDCoreDataSize), 0);
    EXPECT_STREQ(App().GetPlatformData().paperName, "Card");
    EXPECT_EQ(App().GetPlatformData().customWidth, 100000u);
}

// A session whose printer has a PPD with the two page sizes.
PMPrintSession SessionWithPapers(const std::string& ppdPath)
{
    std::FILE* ppd = std::fopen(ppdPath.c_str(), "w");
    std::fputs("*PPD-Adobe: \"4.3\"\n*LanguageVersion: English\n*OpenUI *PageSize: PickOne\n"
               "*DefaultPageSize: A4\n*PageSize A4: \"\"\n*PageSize Banner: \"\"\n*CloseUI: *PageSize\n"
               "*PaperDimension A4: \"595 842\"\n*PaperDimension Banner: \"288 864\"\n",
               ppd);
    std::fclose(ppd);
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    CFStringRef path = CFStringCreateWithCString(nullptr, ppdPath.c_str(), kCFStringEncodingUTF8);
    // The printer gets a null display name; only its PPD matters here.
    PMPrinter printer = PMPrinterCreate(CFSTR("lumora_test_papers"), nullptr, path);
    PMSessionSetCurrentPMPrinter(session, printer);
    PMRelease(printer);
    CFRelease(path);
    return session;
}

// A paper matches only when both its page size and its width are equal, so A4 from the PPD
// (209903) is told apart from the nominal A4 (210000).
bool HasPaper(const std::list<PDPageSizeData>& papers, unsigned pageSize, uint32_t width)
{
    for (const PDPageSizeData& paper : papers)
        if (paper.pageSize == pageSize && paper.width == width)
            return true;
    return false;
}

// The paper list was always the settings' page sizes: the printer's own
// papers were never read from the session.
TEST(ApplicationPapers, ThePaperListIsTheSessionPrintersElseThePageSizes)
{
    char folder[] = "/tmp/lumora-papers.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    PMPrintSession withPrinter = SessionWithPapers(std::string(folder) + "/papers.ppd");
    App().SetPrintSession(withPrinter);
    PMRelease(withPrinter);  // the application keeps its own reference
    // GetPaperList only reflects the new session after ReloadPaperList.
    App().ReloadPaperList();
    const std::list<PDPageSizeData> printers = App().GetPaperList();
    EXPECT_TRUE(HasPaper(printers, ePDLPageSize_A4, 209903));
    EXPECT_FALSE(HasPaper(printers, ePDLPageSize_Custom, 101600))
        << "the Banner size, which the settings have no name for, is not offered";
    EXPECT_FALSE(HasPaper(printers, ePDLPageSize_A3, 297000)) << "no page size the printer lacks";

    // A session with no current printer makes the list fall back to the settings' page sizes with
    // their nominal widths.
    PMPrintSession withoutPrinter = nullptr;
    PMCreateSession(&withoutPrinter);
    App().SetPrintSession(withoutPrinter);
    PMRelease(withoutPrinter);
    App().ReloadPaperList();
    const std::list<PDPageSizeData> settings = App().GetPaperList();
    EXPECT_TRUE(HasPaper(settings, ePDLPageSize_A3, 297000));
    EXPECT_TRUE(HasPaper(settings, ePDLPageSize_A4, 210000));
    // The session is cleared and the list reloaded, so later tests do not read a printer whose PPD
    // is deleted below.
    App().SetPrintSession(nullptr);
    App().ReloadPaperList();
    std::system((std::string("rm -rf '") + folder + "'").c_str());
}

TEST(PrinterLists, ACacheOfNoWholeRecordsStaysEmptyAndAsksNoPrinter)
{
    // The 612 bytes are cached as Base64, and GetToneCurves takes no curve from them. The key
    // stays as written, so no printer query replaced it.
    unsigned char bytes[512 + 100] = {};
    std::strcpy(reinterpret_cast<char*>(bytes), "Curve A");
    GetConfig()->Write("LastToneCurves", wxString::FromAscii(PDBase64Encode(bytes, sizeof bytes).c_str()));
    EXPECT_TRUE(App().GetToneCurves().empty());
    EXPECT_TRUE(GetConfig()->HasEntry("LastToneCurves")) << "not replaced by a query";
}

TEST(PrinterLists, TheCatalogKeepsWhichNamesTheUserHid)
{
    // There are two 147-byte records, each with its name at offset 2. Byte 146 marks a hidden
    // name: here the second record, "Glossy", is hidden.
    unsigned char bytes[2 * 147] = {};
    std::memset(bytes + 2, 'x', 140);  // a name without its end within the record
    std::strcpy(reinterpret_cast<char*>(bytes + 147 + 2), "Glossy");
    bytes[147 + 146] = 1;
    GetConfig()->Write("LastPaperNames", wxString::FromAscii(PDBase64Encode(bytes, sizeof bytes).c_str()));
    auto& catalog = App().GetPaperNames();
    ASSERT_EQ(catalog.size(), 2u);
    // The 140 'x' bytes come back as a name of 127 bytes, so loading ends a name after 127 bytes.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(catalog.front().bytes + 2)), 127u) << "the name ends in its record";
    EXPECT_EQ(catalog.back().bytes[146], 1);

    const wxString before = GetConfig()->Read("LastPaperNames", "");
    // Neither an unknown name nor hiding an already hidden one changes the catalog, so the stored
    // value must stay the same.
    App().ShowPaperName("Unknown", true);
    App().ShowPaperName("Glossy", false);
    EXPECT_EQ(GetConfig()->Read("LastPaperNames", ""), before) << "nothing to change";
    // Showing the hidden name clears its byte and rewrites the cached value.
    App().ShowPaperName("Glossy", true);
    EXPECT_EQ(catalog.back().bytes[146], 0);
    EXPECT_NE(GetConfig()->Read("LastPaperNames", ""), before);
}

TEST(InstalledOptionsOfTheApplication, ASetOptionReappliesAndStoresTheOptions)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Staple.value = 2;
    App().GetInstallableOptions() = PDInstallableOptions{0, 1, 0, 0, 0, 0, 0, 0, 0};
    App().SetCoreData(&record, false);
    EXPECT_EQ(App().GetCoreData().Staple.value, 2);
    // Removing the finisher reapplies the options to the record, which clears stapling. It also
    // marks the options valid and stores them.
    App().SetInstallableOption<tCDFinisher>(0);
    EXPECT_EQ(App().GetCoreData().Staple.value, 0) << "stapling needs the finisher";
    EXPECT_EQ(App().GetInstallableOptions().valid, 1u);
    PDInstallableOptions stored{};
    // The options are stored as the Base64 of the raw struct bytes and are decoded straight back
    // into one.
    PDBase64Decode(std::string(GetConfig()->Read("InstallableOptions", "").utf8_str()),
                   reinterpret_cast<unsigned char*>(&stored), sizeof stored);
    EXPECT_EQ(stored.valid, 1u);
    EXPECT_EQ(stored.finisher, 0);
}

TEST(InstalledOptionsOfTheApplication, APrinterBringsItsStoredOptionsAsTheyAre)
{
    // Finisher 2 with z-fold 2 and punch 1 is no allowed combination: stored
    // options are taken without fitting; stapling stays, the LCT tray goes.
    PDInstallableOptions stored{1, 2, 0, 1, 2, 0, 0, 0, 0};
    GetConfig()->Write("InstallableOptions",
                       wxString::FromAscii(PDBase64Encode(reinterpret_cast<const unsigned char*>(&stored),
                                                          sizeof stored).c_str()));
    TestPrintSession session("lumora PRO 480 (Hall 3)");
    PDCoreData record = DefaultRecord();
    record.Staple.value = 2;
    record.InputSlot.value = ePDLInputSlot_LCT;
    PDPlatformData platform = A3LandscapeFromTray2();
    platform.paperFeed = ePDLInputSlot_LCT;
    // The caller's options differ from the stored ones. The checks below show the stored set is
    // the one applied.
    PDInstallableOptions callerOptions{1, 0, 0, 0, 0, 0, 1, 0, 0};
    PDCoreData seen;
    // The callback runs once the modal dialog appears. It captures the record the dialog received
    // and cancels, which lets ShowFromExtern return.
    WhenDialogShown([&](wxDialog& dialog) {
        seen = App().GetCoreData();
        dialog.EndModal(wxID_CANCEL);
    });
    ShowFromExtern(&record, &platform, &callerOptions, nullptr, "192.0.2.20", session.get());
    const PDInstallableOptions& options = App().GetInstallableOptions();
    EXPECT_EQ(options.finisher, 2);
    EXPECT_EQ(options.punchUnit, 1);
    EXPECT_EQ(options.zFoldUnit, 2);
    EXPECT_EQ(seen.Staple.value, 2);
    // The stored options install no large capacity tray, so the LCT slot is not kept.
    EXPECT_NE(seen.InputSlot.value, ePDLInputSlot_LCT) << "no large capacity tray is installed";
}

TEST(HelpTags, AreToolTipsAndMenuHelp)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "help tags");
    // A help tag becomes the window's tooltip. An empty tag removes it, and a null window is
    // ignored.
    SetControlHelpTag(frame, "Staples the sheets");
    ASSERT_NE(frame->GetToolTip(), nullptr);
    EXPECT_EQ(frame->GetToolTipText(), "Staples the sheets");
    SetControlHelpTag(frame, "");
    EXPECT_EQ(frame->GetToolTip(), nullptr);
    SetControlHelpTag(nullptr, "nothing");

    wxMenu menu;
    menu.Append(wxID_ANY, "First");
    menu.Append(wxID_ANY, "Second");
    // Menu help is set by zero-based position. Position 2 does not exist in this two-item menu and
    // is ignored.
    SetMenuItemHelpTag(&menu, 1, "The second item");
    SetMenuItemHelpTag(&menu, 2, "no such item");
    EXPECT_EQ(menu.FindItemByPosition(1)->GetHelp(), "The second item");
    EXPECT_EQ(menu.FindItemByPosition(0)->GetHelp(), "");
    // Destroy is used because wxWidgets top-level windows are freed through Destroy rather than
    // delete.
    frame->Destroy();
}

}  // namespace
