// The setup code and the line builders of the PostScript job code: the
// blocks byte for byte, each row of the setup section, the page geometry and
// the sheet sides of a two-up reverse layout.
#include "ps-setup.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "job-code-test-support.h"

namespace {

using namespace job_code_test;

// The creation line the builders put before the first line of a block that uses the dictionary,
// with CR LF before and after it.
const std::string kCreate = "\r\nuserdict /ZURIDevoveri known not { userdict /ZURIDevoveri 100 dict put } if\r\n";

// The value of the entry key in code ("" when there is none).
std::string EntryValue(const std::string& code, const std::string& key)
{
    // The trailing space keeps a key from matching a longer key that begins with it, so "Zoom"
    // never matches an entry for "ZoomX".
    const std::string head = "ZURIDevoveri /" + key + " ";
    const size_t at = code.find(head);
    if (at == std::string::npos)
        return "";
    const size_t start = at + head.size();
    // The value runs to the first " put\r\n" after the key, so a value over several lines, such as
    // TrayConfiguration, comes back whole; "ZURIDevoveri /Zoom 100 put\r\n" gives "100". With no
    // terminator, end is npos and substr takes the rest of the code.
    const size_t end = code.find(" put\r\n", start);
    return code.substr(start, end - start);
}

// The keys of the entry lines, in order.
std::vector<std::string> EntryKeys(const std::string& code)
{
    std::vector<std::string> keys;
    // The key must begin the code or follow a newline, so the creation line and the dictionary
    // name inside the braces of a call line are not counted; group 2 holds the key.
    const std::regex entry("(^|\n)ZURIDevoveri /([A-Za-z0-9_]+) ");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), entry); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[2]);
    return keys;
}

// ---------------------------------------------------------------- line builders

TEST(PSLineBuilders, CreationLineComesOnceAndFirst)
{
    // The flag tells whether the creation line is already written: the first call returns it and
    // sets the flag, a second call with the flag set returns nothing.
    bool created = false;
    EXPECT_EQ(PDPSUserdictCreate(created), kCreate);
    EXPECT_TRUE(created);
    EXPECT_EQ(PDPSUserdictCreate(created), "");
    EXPECT_TRUE(created);

    created = false;
    // A put writes the creation line only while the flag is false and then the entry; the second
    // put and the call that follows reuse the set flag and write the entry or call alone.
    EXPECT_EQ(PDPSUserdictPut(created, "Zoom", "100"), kCreate + "ZURIDevoveri /Zoom 100 put\r\n");
    EXPECT_EQ(PDPSUserdictPut(created, "Zoom", "100"), "ZURIDevoveri /Zoom 100 put\r\n");
    // The call tests the key with known before get exec, so a procedure missing from the
    // dictionary is skipped instead of raising a PostScript error.
    EXPECT_EQ(PDPSUserdictCall(created, "Tarvo_P4"),
              "ZURIDevoveri /Tarvo_P4 known { ZURIDevoveri /Tarvo_P4 get exec } if\r\n");

    created = false;
    // With the flag cleared again, a call that comes first in a block also writes the creation
    // line before itself.
    EXPECT_EQ(PDPSUserdictCall(created, "Tarvo_P6"),
              kCreate + "ZURIDevoveri /Tarvo_P6 known { ZURIDevoveri /Tarvo_P6 get exec } if\r\n");
}

TEST(PSLineBuilders, EmptyKeyValueOrNameWritesNothingAndLeavesTheFlag)
{
    bool created = false;
    // Each skipped line leaves the flag false; were it set, the following entry would come without
    // any creation line before it.
    EXPECT_EQ(PDPSUserdictPut(created, "Zoom", ""), "");
    EXPECT_FALSE(created);
    EXPECT_EQ(PDPSUserdictPut(created, "", "100"), "");
    EXPECT_FALSE(created);
    EXPECT_EQ(PDPSUserdictCall(created, ""), "");
    EXPECT_FALSE(created);
    // So the next line of the block still creates the dictionary.
    EXPECT_EQ(PDPSUserdictPut(created, "Orient", "(Port)"), kCreate + "ZURIDevoveri /Orient (Port) put\r\n");
}

// ---------------------------------------------------------------- page geometry

TEST(PSPageGeometry, PortraitSizeInMicrometresAndOrientation)
{
    // HiResPageSize is always written in portrait order, width before height, whatever the
    // orientation, which appears only in PageOrient. A custom height of 460000 or more (480000 and
    // 460000 here) gets " pop 460036" appended, 459999 does not; a size past the table gives [0
    // 0], and an orientation out of range falls back to (Port).
    const struct {
        const char* name;
        unsigned char pageSize;
        uint32_t width, height;  // custom size, micrometres
        unsigned char orientation;
        const char* size;
        const char* orient;
    } cases[] = {
        {"A4 portrait", ePDLPageSize_A4, 0, 0, ePDLOrientation_Port, "[210000 297000]", "(Port)"},
        {"letter landscape stays portrait", ePDLPageSize_Letter, 0, 0, ePDLOrientation_Land,
         "[215900 279400]", "(Land)"},
        {"A3", ePDLPageSize_A3, 0, 0, ePDLOrientation_Port, "[297000 420000]", "(Port)"},
        {"custom 320 x 480 mm: imageable height", ePDLPageSize_Custom, 320000, 480000,
         ePDLOrientation_Land, "[320000 480000 pop 460036]", "(Land)"},
        {"custom at the largest paper", ePDLPageSize_Custom, 314000, 460000, ePDLOrientation_Port,
         "[314000 460000 pop 460036]", "(Port)"},
        {"custom just below the largest height", ePDLPageSize_Custom, 314000, 459999,
         ePDLOrientation_Port, "[314000 459999]", "(Port)"},
        {"size past the table", 36, 0, 0, ePDLOrientation_Port, "[0 0]", "(Port)"},
        {"orientation out of range", ePDLPageSize_A4, 0, 0, 9, "[210000 297000]", "(Port)"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->PageSize.value = c.pageSize;
        record->CustomPageSizeWidth.Set(c.width);
        record->CustomPageSizeHeight.Set(c.height);
        record->Orientation.value = c.orientation;
        // The flag starts true, so no creation line is written and the expected text is just the
        // two entry lines.
        bool created = true;
        EXPECT_EQ(PDPSPageGeometry(created, *record),
                  std::string("ZURIDevoveri /HiResPageSize ") + c.size + " put\r\nZURIDevoveri /PageOrient " +
                      c.orient + " put\r\n")
            << c.name;
    }
}

// ---------------------------------------------------------------- setup code

TEST(PSSetupCode, DefaultRecordInAMetricLocale)
{
    // The code is built in a separate process whose LANG is a German locale, so the
    // locale-dependent defaults take their metric choices whatever the locale of the process
    // running the tests.
    const std::string code = lumora_test::RunInFreshProcess({{"LANG", "de_DE.UTF-8"}}, [] {
        return PDGetBeginSetupCode(*DefaultRecord());
    });
    EXPECT_TRUE(MatchesGolden("setup-default-metric.ps", code));
}

TEST(PSSetupCode, LetterInLandscape)
{
    auto record = DefaultRecord();
    record->PageSize.value = ePDLPageSize_Letter;
    record->Orientation.value = ePDLOrientation_Land;
    EXPECT_TRUE(MatchesGolden("setup-letter-landscape.ps", PDGetBeginSetupCode(*record)));
}

TEST(PSSetupCode, VersionCarriesTheSchemaChecksum)
{
    // Only the form of the checksum is checked, eight upper-case hex digits after the version and
    // a colon inside a PostScript string, so the test does not depend on the checksum's value.
    const std::string version = EntryValue(PDGetBeginSetupCode(*DefaultRecord()), "PDVersion");
    EXPECT_TRUE(std::regex_match(version, std::regex("\\(2\\.0\\.254:0x[0-9A-F]{8}\\)"))) << version;
}

TEST(PSSetupCode, GutterCreepAndZoom)
{
    // Gutter and creep are written as the record value divided by 2.54 and rounded: 635000 gives
    // 250000, 12700 gives 5000, 1270 gives 500 and -2 gives -0.79, written -1. Creep is then
    // negated, and a creep of 1 rounds to 0 and is written "0", not "-0". Zoom is written as
    // stored, from 1 to 1000.
    const struct {
        const char* name;
        int32_t gutter, creep;
        uint16_t zoom;
        const char *gutterText, *creepText, *zoomText;
    } cases[] = {
        {"zero", 0, 0, 100, "0", "0", "100"},
        {"largest creep is negated", 0, 12700, 100, "0", "-5000", "100"},
        {"smallest gutter", -635000, 0, 100, "-250000", "0", "100"},
        {"largest gutter", 635000, 1, 1000, "250000", "0", "1000"},
        {"creep rounds to micrometres", 0, 1270, 1, "0", "-500", "1"},
        {"gutter rounds to the nearest micrometre", -2, 0, 100, "-1", "0", "100"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Gutter.Set(c.gutter);
        record->Creep.Set(c.creep);
        record->Zoom.Set(c.zoom);
        const std::string code = PDGetBeginSetupCode(*record);
        EXPECT_EQ(EntryValue(code, "Gutter"), c.gutterText) << c.name;
        EXPECT_EQ(EntryValue(code, "Creep"), c.creepText) << c.name;
        EXPECT_EQ(EntryValue(code, "Zoom"), c.zoomText) << c.name;
    }
}

TEST(PSSetupCode, Screening)
{
    // The four defined screening choices are written as their names; 4 and 255, past the choices,
    // are written as /TextPhoto.
    const struct {
        unsigned char value;
        const char* name;
    } cases[] = {
        {ePDLScreening_Photo, "/Photo"}, {ePDLScreening_Text, "/Text"},
        {ePDLScreening_TextPhoto, "/TextPhoto"}, {ePDLScreening_Dot, "/Dot"},
        {4, "/TextPhoto"}, {255, "/TextPhoto"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Screening.value = c.value;
        EXPECT_EQ(EntryValue(PDGetBeginSetupCode(*record), "Screening"), c.name) << int(c.value);
    }
}

TEST(PSSetupCode, OptionalEntriesInTheirPlaces)
{
    auto record = DefaultRecord();
    // The default record writes ten entries in a fixed order, the dictionary entries of the page
    // geometry among them.
    EXPECT_EQ(EntryKeys(PDGetBeginSetupCode(*record)),
              (std::vector<std::string>{"PDVersion", "TARVOPDOS", "HiResPageSize", "PageOrient", "Gutter",
                                        "Creep", "Zoom", "Screening", "Orient", "TrayConfiguration"}));

    // Two-up reverse layout, a custom target paper size and driver image shift each add one entry
    // at a fixed place: PPSArray after Screening, TPCS after Orient and ImageShiftUPS after it,
    // with TrayConfiguration still last.
    record->Layout.value = ePDLLayout_2RepeatReverse;
    record->TargetPaperSize.value = ePDLTargetPaperSize_Custom;
    record->ImageShiftType.value = ePDLImageShiftType_DriverSettings;
    const std::string code = PDGetBeginSetupCode(*record);
    EXPECT_EQ(EntryKeys(code), (std::vector<std::string>{"PDVersion", "TARVOPDOS", "HiResPageSize", "PageOrient",
                                                         "Gutter", "Creep", "Zoom", "Screening", "PPSArray",
                                                         "Orient", "TPCS", "ImageShiftUPS", "TrayConfiguration"}));
    EXPECT_EQ(EntryValue(code, "ImageShiftUPS"), "/ByPlugin");
    // However many entries follow, the block starts with the creation line at offset 0 and holds
    // it once.
    EXPECT_EQ(code.find(kCreate), 0u);
    EXPECT_EQ(code.find(kCreate, 1), std::string::npos) << "one creation line per block";
}

TEST(PSSetupCode, OptionalEntriesOnlyForTheirValue)
{
    // Each case gives one selector a value other than the one that adds its entry, including the
    // out-of-range 37 and 3, and expects the entry to be missing, which EntryValue reports as "".
    const struct {
        const char* name;
        unsigned char layout, target, imageShift;
        const char* absent;
    } cases[] = {
        {"layout 2Repeat", ePDLLayout_2Repeat, 0, 0, "PPSArray"},
        {"layout Booklet", ePDLLayout_Booklet, 0, 0, "PPSArray"},
        {"standard target", 0, ePDLTargetPaperSize_A3, 0, "TPCS"},
        {"target past the custom size", 0, 37, 0, "TPCS"},
        {"image shift from the printer", 0, 0, ePDLImageShiftType_PrinterSettings, "ImageShiftUPS"},
        {"image shift out of range", 0, 0, 3, "ImageShiftUPS"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Layout.value = c.layout;
        record->TargetPaperSize.value = c.target;
        record->ImageShiftType.value = c.imageShift;
        EXPECT_EQ(EntryValue(PDGetBeginSetupCode(*record), c.absent), "") << c.name;
    }
}

TEST(PSSetupCode, CustomOutputSizeInTenthsOfAMillimetre)
{
    // TPCS is the custom target size in tenths of a millimetre, rounded half up from micrometres:
    // 297049 is 2970.49 and gives 2970, 420050 is 4200.5 and gives 4201; 0 stays 0.
    const struct {
        uint32_t width, height;
        const char* text;
    } cases[] = {
        {297000, 420000, "[2970 4200]"},
        {297049, 420050, "[2970 4201]"},  // halves up
        {0, 0, "[0 0]"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->TargetPaperSize.value = ePDLTargetPaperSize_Custom;
        record->CustomTargetPaperSizeWidth.Set(c.width);
        record->CustomTargetPaperSizeHeight.Set(c.height);
        EXPECT_EQ(EntryValue(PDGetBeginSetupCode(*record), "TPCS"), c.text) << c.text;
    }
}

TEST(PSSetupCode, TrayMediaByTheirPPDNames)
{
    auto record = DefaultRecord();
    record->MediaTypeTray1.value = ePDLMediaTypeTray1_Plain;
    record->MediaWeightTray1.value = ePDLMediaWeightTray1_Normal;
    record->MediaColorTray1.value = ePDLMediaColorTray1_White;
    record->MediaPrepunchedTray1.value = ePDLMediaPrepunchedTray1_False;
    record->MediaTypeMBT.value = ePDLMediaTypeMBT_User;
    record->MediaWeightMBT.value = ePDLMediaWeightMBT_Thick8;
    record->MediaColorMBT.value = ePDLMediaColorMBT_Green;
    record->MediaPrepunchedMBT.value = ePDLMediaPrepunchedMBT_True;
    // Values past the choices give the default choice.
    record->MediaTypeLCT.value = 6;
    record->MediaWeightLCT.value = 200;
    record->MediaColorLCT.value = 7;
    record->MediaPrepunchedLCT.value = 2;
    // The Auto tray's media are not part of the configuration.
    record->MediaTypeAuto.value = ePDLMediaTypeAuto_Bond;

    // Tray1 and MBT carry the names of their set choices; Tray2 and Tray3 are not set here and,
    // like the LCT values past the choices, come out as /NoSet for type, weight and colour and
    // /False for prepunched.
    const std::string code = PDGetBeginSetupCode(*record);
    const std::string tail =
        "ZURIDevoveri /TrayConfiguration \r\n<<\r\n"
        "/Tray1 << /NSHZVMediaType /Plain /NSHZVMediaWeight /Normal /NSHZVMediaColor /White "
        "/NSHZVMediaPrepunched /False >>\r\n"
        "/Tray2 << /NSHZVMediaType /NoSet /NSHZVMediaWeight /NoSet /NSHZVMediaColor /NoSet "
        "/NSHZVMediaPrepunched /False >>\r\n"
        "/Tray3 << /NSHZVMediaType /NoSet /NSHZVMediaWeight /NoSet /NSHZVMediaColor /NoSet "
        "/NSHZVMediaPrepunched /False >>\r\n"
        "/LCT << /NSHZVMediaType /NoSet /NSHZVMediaWeight /NoSet /NSHZVMediaColor /NoSet "
        "/NSHZVMediaPrepunched /False >>\r\n"
        "/MBT << /NSHZVMediaType /User /NSHZVMediaWeight /Thick8 /NSHZVMediaColor /Green "
        "/NSHZVMediaPrepunched /True >>\r\n"
        ">> put\r\n";
    // The size check keeps substr from throwing on a shorter code; SameBytes then compares the
    // tail including every CR LF.
    ASSERT_GE(code.size(), tail.size());
    EXPECT_TRUE(SameBytes(tail, code.substr(code.size() - tail.size())));
    // Searching the whole code, not only the tray list, shows the Auto tray's choice is written
    // nowhere.
    EXPECT_EQ(code.find("Bond"), std::string::npos);
}

TEST(PSSetupCode, NeverEmptyEvenForAZeroRecord)
{
    // A record built without PDGetCoreDefaults: the page size is choice 0 and zoom is 0.
    auto record = std::make_unique<PDCoreData>();
    const std::string code = PDGetBeginSetupCode(*record);
    EXPECT_EQ(code.find(kCreate), 0u);
    EXPECT_EQ(EntryValue(code, "HiResPageSize"), "[297000 420000]");  // choice 0 is A3
    // Zoom 0, which verification would reject, is written unchanged, so the setup code writes the
    // stored values without repairing them.
    EXPECT_EQ(EntryValue(code, "Zoom"), "0");
}

// ---------------------------------------------------------------- sheet sides

TEST(PSSheetSides, RunsOfTwoUpReverse)
{
    // Each array lists runs as [ first-page sides ], sides being 1 for two-sided and 0 for
    // one-sided; a run lasts until the next begins. Chapter pages start runs with the body's
    // sides, page 1 excepted. Page-specific sides that equal the body's from the Auto tray add
    // nothing, while a named tray cuts runs even with the body's sides.
    typedef PDRangeOf<PDTrayData> Entry;
    // A blank sheet after page 5 of a two-sided run starts a new run at 6; after page 6 runs start
    // at both 6 and 7. Blank sheets inside the body's own run, or inside a one-sided page-specific
    // run, add no run.
    const struct {
        const char* name;
        bool duplex;
        std::list<PDPageRange> chapters;  // empty: chapters off
        std::vector<Entry> entries;
        const char* array;
    } cases[] = {
        {"nothing else, one-sided", false, {}, {}, "[ [ 1 0 ] ]"},
        {"nothing else, two-sided", true, {}, {}, "[ [ 1 1 ] ]"},
        {"chapters 5 to 6 each start a run", true, Pages(5, 6), {}, "[ [ 1 1 ][ 5 1 ][ 6 1 ] ]"},
        {"chapter on page 1 cuts nothing", false, Pages(1, 1), {}, "[ [ 1 0 ] ]"},
        {"double-sided pages 3 to 4", false, {},
         {TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Auto, Pages(3, 4))},
         "[ [ 1 0 ][ 3 1 ][ 5 0 ] ]"},
        {"single-sided page 10 in a two-sided job", true, {},
         {TrayEntry(ePDLPPSPrintType_PrintSingleSided, ePDLPPSSource_Auto, Pages(10, 10))},
         "[ [ 1 1 ][ 10 0 ][ 11 1 ] ]"},
        {"same as body from the Auto tray changes nothing", false, {},
         {TrayEntry(ePDLPPSPrintType_SameAsBody, ePDLPPSSource_Auto, Pages(4, 6))}, "[ [ 1 0 ] ]"},
        {"same as body from a tray gets the body's sides", true, {},
         {TrayEntry(ePDLPPSPrintType_SameAsBody, ePDLPPSSource_Tray2, Pages(4, 6))},
         "[ [ 1 1 ][ 4 1 ][ 7 1 ] ]"},
        {"double-sided in a two-sided job from Auto changes nothing", true, {},
         {TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Auto, Pages(3, 4))}, "[ [ 1 1 ] ]"},
        {"blank sheet after page 5 of a double-sided run", false, {},
         {TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Auto, Pages(1, 20)),
          TrayEntry(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Auto, Pages(5, 5))},
         "[ [ 1 1 ][ 6 1 ][ 21 0 ] ]"},
        {"blank sheet after page 6 also cuts before it", false, {},
         {TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Auto, Pages(1, 20)),
          TrayEntry(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Auto, Pages(6, 6))},
         "[ [ 1 1 ][ 6 1 ][ 7 1 ][ 21 0 ] ]"},
        {"blank sheet in the body's own two-sided run", true, {},
         {TrayEntry(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Auto, Pages(5, 5))}, "[ [ 1 1 ] ]"},
        {"blank sheet in a one-sided page-specific run", true, {},
         {TrayEntry(ePDLPPSPrintType_PrintSingleSided, ePDLPPSSource_Auto, Pages(3, 8)),
          TrayEntry(ePDLPPSPrintType_InsertBlankSheet, ePDLPPSSource_Auto, Pages(5, 5))},
         "[ [ 1 1 ][ 3 0 ][ 9 1 ] ]"},
        {"chapters and page-specific sides together", false, Pages(10, 10),
         {TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Auto, Pages(3, 4))},
         "[ [ 1 0 ][ 3 1 ][ 5 0 ][ 10 0 ] ]"},
    };
    for (const auto& c : cases) {
        auto record = DefaultRecord();
        record->Layout.value = ePDLLayout_2RepeatReverse;
        // Every case uses two-up reverse layout, since only that layout writes PPSArray into the
        // setup code.
        record->Duplex.value = c.duplex ? ePDLDuplex_True : ePDLDuplex_False;
        // Chapters are set only when a case lists some; an empty list leaves the record's own
        // chapter pages as they are.
        if (!c.chapters.empty())
            SetChapters(*record, c.chapters);
        // Page-specific trays are always set, so a case with no entries clears them.
        SetPageSpecificTrays(*record, PDTrayList(c.entries.begin(), c.entries.end()));
        EXPECT_EQ(PDPSSheetSideArray(*record), c.array) << c.name;
        // The PPSArray entry of the setup code must equal the builder's array, so the setup block
        // writes exactly that result.
        EXPECT_EQ(EntryValue(PDGetBeginSetupCode(*record), "PPSArray"), c.array) << c.name;
    }
}

TEST(PSSheetSides, ChaptersNeedChapterMode)
{
    auto record = DefaultRecord();
    SetChapters(*record, Pages(5, 6));
    // Chapter mode is cleared after the pages are set, so the pages stay in the record while the
    // array shows only the body's run.
    record->ChapterMode.value = ePDLChapterMode_False;
    EXPECT_EQ(PDPSSheetSideArray(*record), "[ [ 1 0 ] ]");
}

TEST(PSSheetSides, ManyChapterPagesStayOrdered)
{
    auto record = DefaultRecord();
    // Overlapping and repeated ranges cut each page once.
    SetChapters(*record, std::list<PDPageRange>{PDPageRange(7, 9), PDPageRange(2, 3), PDPageRange(8, 8)});
    // Ranges 7-9, 2-3 and 8-8 give runs starting at 2, 3, 7, 8 and 9 in ascending order, with 8
    // once although two ranges hold it.
    EXPECT_EQ(PDPSSheetSideArray(*record), "[ [ 1 0 ][ 2 0 ][ 3 0 ][ 7 0 ][ 8 0 ][ 9 0 ] ]");

    SetChapters(*record, Pages(1, 9999));
    // Each of the 9999 chapter pages gets a run of one page; page 1 shares the body's first run,
    // which is why there are 9999 runs and not 10000.
    const PDEngineTrayRuns runs = PDGetSheetSideRuns(*record);
    ASSERT_EQ(runs.size(), 9999u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i + 1);
        EXPECT_EQ(runs[i].last, i + 1);
    }
}

}  // namespace
