// The end-setup code and the tab-paper procedure set: the blocks byte for
// byte, the settings of each tab paper, the per-tab values, and tab texts
// that must reach PostScript only as hexadecimal strings.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "job-code-test-support.h"
#include "ps-setup.h"
#include "value.h"

namespace {

using namespace job_code_test;

// Both tab papers A4 tab with the settings the dialog starts from.
void SetA4TabPapers(PDCoreData& record)
{
// Sets every tab-paper field for paper n through token pasting. Units follow from the tests below:
// 25400 length units print as 28.3465 points, so 86360 gives 96.3780 and 102362 gives 114.2362. A
// font size of 120 is 12.0, and a line spacing of 12 is a factor of 1.2.
#define PD_SET_TAB_PAPER(n)                                                 \
    record.Tab##n##PageSize.value = ePDLTab##n##PageSize_ZVA4Tab;           \
    record.Tab##n##NumOfTabs.Set(5);                                        \
    record.Tab##n##SpaceAbove.Set(86360);                                   \
    record.Tab##n##SpaceBelow.Set(86360);                                   \
    record.Tab##n##Height.Set(102362);                                      \
    PDutf8cpy_s(record.Tab##n##FontName.text(), "ArialMT", tCDTab##n##FontName::kSize); \
    record.Tab##n##FontBold.value = 0;                                      \
    record.Tab##n##FontItalic.value = 0;                                    \
    record.Tab##n##FontSize.Set(120);                                       \
    record.Tab##n##LineSpacing.Set(12);                                     \
    record.Tab##n##Position.value = ePDLTab##n##Position_Center;            \
    record.Tab##n##Orientation.value = ePDLTab##n##Orientation_Normal;      \
    record.Tab##n##TextPosition.Set(0);
    // Both papers get the same values, so a test that changes one paper sees these defaults in the
    // other array slot.
    PD_SET_TAB_PAPER(1)
    PD_SET_TAB_PAPER(2)
#undef PD_SET_TAB_PAPER
    record.TabImageShift.value = ePDLTabImageShift_False;
}

// A record with A4 tab papers and the given page-specific trays.
std::unique_ptr<PDCoreData> TabRecord(const PDTrayList& trays)
{
    // The tab papers are set before the trays; the tab entries refer to papers 1 and 2.
    auto record = DefaultRecord();
    SetA4TabPapers(*record);
    SetPageSpecificTrays(*record, trays);
    return record;
}

// A tab of tab paper 1 on page 3, and one of tab paper 2 inserted before
// page 8 (an entry that is no tab sheet itself, with one tab sheet to
// insert).
PDTrayList TwoTabs()
{
    // The second entry is not a tab sheet itself but carries a "before" insertion. The tab-paper-2
    // sheet with tab number 2 is pushed into its insertions, and its text ends in a newline.
    PDRangeOf<PDTrayData> second = TabEntry(Tab(ePDLTPPSPageMode_NoTab, ePDLTPPSTabType_Tab2,
                                                ePDLTPPSInsert_Before, 0, ""),
                                            Pages(8, 8));
    second.value.insertions.push_back(
        Tab(ePDLTPPSPageMode_Tab, ePDLTPPSTabType_Tab2, ePDLTPPSInsert_Before, 2, "Second\n"));
    return PDTrayList{
        TabEntry(Tab(ePDLTPPSPageMode_Tab, ePDLTPPSTabType_Tab1, ePDLTPPSInsert_Off, 1, "A\r\nB\rC"), Pages(3, 3)),
        second};
}

// One tab of tab paper 1 on page 2 with the given text.
PDTrayList OneTab(const std::string& text, unsigned char tabType = ePDLTPPSTabType_Tab1)
{
    // tabType lets a test pick tab paper 2 or a type outside both papers, such as 7.
    return PDTrayList{TabEntry(Tab(ePDLTPPSPageMode_Tab, tabType, ePDLTPPSInsert_Off, 1, text), Pages(2, 2))};
}

// The array line of name in code ("" when there is none).
std::string ArrayLine(const std::string& code, const std::string& name)
{
    // Searching for "\r\n/" + name + " [" anchors the match at a line start and at the exact name,
    // so "TABsets" does not match "TABsets_pagex".
    const size_t at = code.find("\r\n/" + name + " [");
    if (at == std::string::npos)
        return "";
    // The search starts after the leading CR LF, and the returned line runs from the slash through
    // its own closing CR LF, as the expected strings do.
    const size_t end = code.find("\r\n", at + 2);
    return code.substr(at + 2, end + 2 - (at + 2));
}

// ---------------------------------------------------------------- end-setup code

TEST(PSEndSetupCode, MarkerAndNupCallWithoutTabs)
{
    auto record = DefaultRecord();
    // A default record has no tab entries, so the end-setup code matches the no-tabs golden file
    // and there is no procedure set.
    EXPECT_TRUE(MatchesGolden("endsetup-no-tabs.ps", PDGetEndSetupCode(*record)));
    EXPECT_EQ(PDGetTabProcSetCode(*record), "");
}

TEST(PSEndSetupCode, TabImageShiftLeavesOutTheProcedureSet)
{
    auto record = TabRecord(TwoTabs());
    // Image shift removes the procedure set even though two tab entries are present.
    record->TabImageShift.value = ePDLTabImageShift_True;
    EXPECT_TRUE(MatchesGolden("endsetup-no-tabs.ps", PDGetEndSetupCode(*record)));
    EXPECT_EQ(PDGetTabProcSetCode(*record), "");
}

TEST(PSEndSetupCode, A4TabPapersWithTwoTabs)
{
    auto record = TabRecord(TwoTabs());
    const std::string code = PDGetEndSetupCode(*record);
    EXPECT_TRUE(MatchesGolden("endsetup-a4-tabs.ps", code));
    const std::string procSet = PDGetTabProcSetCode(*record);
    ASSERT_FALSE(procSet.empty());
    // The procedure set is appended at the very end of the end-setup code.
    EXPECT_EQ(code.substr(code.size() - procSet.size()), procSet);
}

TEST(PSEndSetupCode, NoTabEntryNoProcedureSet)
{
    // Page-specific entries of other types, and a tab entry without pages,
    // which has nowhere to go.
    PDTrayList trays{TrayEntry(ePDLPPSPrintType_PrintDoubleSided, ePDLPPSSource_Tray1, Pages(2, 3)),
                     TabEntry(Tab(ePDLTPPSPageMode_Tab, ePDLTPPSTabType_Tab1, ePDLTPPSInsert_Off, 1, "x"), {})};
    auto record = TabRecord(trays);
    EXPECT_EQ(PDGetTabProcSetCode(*record), "");
    EXPECT_TRUE(MatchesGolden("endsetup-no-tabs.ps", PDGetEndSetupCode(*record)));
}

TEST(PSEndSetupCode, TabsNeedPerPageSettings)
{
    auto record = TabRecord(TwoTabs());
    record->Collate.value = ePDLCollate_Group;  // no per-page settings at all
    EXPECT_EQ(PDGetTabProcSetCode(*record), "");
    record->Collate.value = ePDLCollate_Sort;
    record->Punch.value = ePDLPunch_2holes;  // a tab sheet cannot be punched
    EXPECT_EQ(PDGetTabProcSetCode(*record), "");
}

// ---------------------------------------------------------------- tab papers

TEST(PSTabProcSet, PaperSizes)
{
    // Page sizes are in points: letter tab 647 × 792, A4 tab 631 × 842. Size values 2 and 255 are
    // outside the list and give zeros in every array.
    const struct {
        const char* name;
        unsigned char tab1, tab2;
        const char *pagex, *pagey, *width;
    } cases[] = {
        {"letter tab and A4 tab", ePDLTab1PageSize_ZVLetterTab, ePDLTab2PageSize_ZVA4Tab,
         "/TABsets_pagex [ 647 631 ] def\r\n", "/TABsets_pagey [ 792 842 ] def\r\n",
         "/TABsets_width [ 35.4331 35.4331 ] def\r\n"},
        {"size out of range", 2, 255, "/TABsets_pagex [ 0 0 ] def\r\n", "/TABsets_pagey [ 0 0 ] def\r\n",
         "/TABsets_width [ 0.0000 0.0000 ] def\r\n"},
    };
    // A fresh record for each case, so no setting carries over from the previous one.
    for (const auto& c : cases) {
        auto record = TabRecord(OneTab("T"));
        record->Tab1PageSize.value = c.tab1;
        record->Tab2PageSize.value = c.tab2;
        const std::string code = PDGetTabProcSetCode(*record);
        EXPECT_EQ(ArrayLine(code, "TABsets_pagex"), c.pagex) << c.name;
        EXPECT_EQ(ArrayLine(code, "TABsets_pagey"), c.pagey) << c.name;
        EXPECT_EQ(ArrayLine(code, "TABsets_width"), c.width) << c.name;
    }
}

TEST(PSTabProcSet, PaperSettings)
{
    // Each case changes fields of the A4 setup and checks one array line. The unchanged paper
    // keeps the SetA4TabPapers value in its slot; for example, Tab1SpaceBelow 86360 gives 96.3780.
    const struct {
        const char* name;
        void (*set)(PDCoreData&);
        const char* line;
        const char* expected;
    } cases[] = {
        {"tab counts", [](PDCoreData& r) { r.Tab1NumOfTabs.Set(15); r.Tab2NumOfTabs.Set(1); },
         "TABsets_tabs", "/TABsets_tabs [ 15 1 ] def\r\n"},
        {"space above", [](PDCoreData& r) { r.Tab1SpaceAbove.Set(0); r.Tab2SpaceAbove.Set(127000); },
         "TABsets_topspace", "/TABsets_topspace [ 0.0000 141.7323 ] def\r\n"},
        {"space below", [](PDCoreData& r) { r.Tab2SpaceBelow.Set(25400); },
         "TABsets_bottomspace", "/TABsets_bottomspace [ 96.3780 28.3465 ] def\r\n"},
        {"height", [](PDCoreData& r) { r.Tab1Height.Set(6350); },
         "TABsets_height", "/TABsets_height [ 7.0866 114.2362 ] def\r\n"},
        {"flipped and horizontal", [](PDCoreData& r) {
             // Flipped is written as 90 and horizontal as -90.
             r.Tab1Orientation.value = ePDLTab1Orientation_Flipped;
             r.Tab2Orientation.value = ePDLTab2Orientation_Horizontal; },
         "TABsets_orient", "/TABsets_orient [ 90 -90 ] def\r\n"},
        {"vertical and out of range", [](PDCoreData& r) {
             // Vertical and the out-of-range value 9 both give 0.
             r.Tab1Orientation.value = ePDLTab1Orientation_Vertical; r.Tab2Orientation.value = 9; },
         "TABsets_orient", "/TABsets_orient [ 0 0 ] def\r\n"},
        {"vertical text runs top to bottom", [](PDCoreData& r) {
             // Vertical text direction is written as (TB), horizontal as (LR).
             r.Tab1Orientation.value = ePDLTab1Orientation_Vertical;
             r.Tab2Orientation.value = ePDLTab2Orientation_Horizontal; },
         "TABsets_direct", "/TABsets_direct [ (TB) (LR) ] def\r\n"},
        {"top and bottom", [](PDCoreData& r) {
             r.Tab1Position.value = ePDLTab1Position_Top; r.Tab2Position.value = ePDLTab2Position_Bottom; },
         "TABsets_pos", "/TABsets_pos [ (Top) (Bottom) ] def\r\n"},
        {"position out of range", [](PDCoreData& r) { r.Tab1Position.value = 3; },
         "TABsets_pos", "/TABsets_pos [ (Center) (Center) ] def\r\n"},
        {"text positions either way", [](PDCoreData& r) {
             // Text positions keep their sign: -25400 gives -28.3465 points.
             r.Tab1TextPosition.Set(-25400); r.Tab2TextPosition.Set(25400); },
         "TABsets_textpos", "/TABsets_textpos [ -28.3465 28.3465 ] def\r\n"},
        {"font sizes", [](PDCoreData& r) { r.Tab1FontSize.Set(40); r.Tab2FontSize.Set(725); },
         "TABsets_fontsize", "/TABsets_fontsize [ 4.0000 72.5000 ] def\r\n"},
        {"line spacing is size times factor", [](PDCoreData& r) {
             // The line space is the font size times the factor. Paper 1: 40 → 4.0 × 1.2 = 4.8.
             // Paper 2: 120 → 12.0 × 3.0 = 36.0.
             r.Tab1FontSize.Set(40); r.Tab2LineSpacing.Set(30); },
         "TABsets_linespace", "/TABsets_linespace [ 4.8000 36.0000 ] def\r\n"},
    };
    for (const auto& c : cases) {
        auto record = TabRecord(OneTab("T"));
        c.set(*record);
        EXPECT_EQ(ArrayLine(PDGetTabProcSetCode(*record), c.line), c.expected) << c.name;
    }
}

TEST(PSTabProcSet, FontFaces)
{
    // When the font has a face for the bold or italic flag, that face's name is used and the flags
    // print false. Otherwise the base name is kept and the flag prints true, so the face is
    // emboldened or slanted. Unknown or empty names print "/" but still report the flags. Paper
    // 2's slot stays ArialMT, false, false.
    const struct {
        const char* name;
        const char* font;
        unsigned char bold, italic;
        const char *fontname, *fontbold, *fontitalic;
    } cases[] = {
        {"regular", "ArialMT", 0, 0, "/ArialMT", "false", "false"},
        {"bold italic face", "ArialMT", 1, 1, "/Arial-BoldItalicMT", "false", "false"},
        {"bold face", "ArialMT", 1, 0, "/Arial-BoldMT", "false", "false"},
        {"italic face", "ArialMT", 0, 1, "/Arial-ItalicMT", "false", "false"},
        {"no bold face: emboldened", "AlbertusMT", 1, 0, "/AlbertusMT", "true", "false"},
        {"italic face without bold italic", "AlbertusMT", 1, 1, "/AlbertusMT", "true", "true"},
        {"italic face of a font without bold", "AlbertusMT", 0, 1, "/AlbertusMT-Italic", "false", "false"},
        {"no italic face: slanted", "Ryumin-Light", 0, 1, "/Ryumin-Light", "false", "true"},
        {"any non-zero flag counts", "ArialMT", 7, 0, "/Arial-BoldMT", "false", "false"},
        {"unknown font", "NoSuchFont", 1, 0, "/", "true", "false"},
        {"name compared exactly", "arialmt", 0, 0, "/", "false", "false"},
        {"empty name", "", 0, 1, "/", "false", "true"},
    };
    for (const auto& c : cases) {
        auto record = TabRecord(OneTab("T"));
        // The copy is bounded by the field size.
        PDutf8cpy_s(record->Tab1FontName.text(), c.font, tCDTab1FontName::kSize);
        record->Tab1FontBold.value = c.bold;
        record->Tab1FontItalic.value = c.italic;
        const std::string code = PDGetTabProcSetCode(*record);
        EXPECT_EQ(ArrayLine(code, "TABsets_fontname"),
                  std::string("/TABsets_fontname [ ") + c.fontname + " /ArialMT ] def\r\n")
            << c.name;
        EXPECT_EQ(ArrayLine(code, "TABsets_fontbold"),
                  std::string("/TABsets_fontbold [ ") + c.fontbold + " false ] def\r\n")
            << c.name;
        EXPECT_EQ(ArrayLine(code, "TABsets_fontitalic"),
                  std::string("/TABsets_fontitalic [ ") + c.fontitalic + " false ] def\r\n")
            << c.name;
    }
}

TEST(PSTabProcSet, FontNameIsReadWithinItsField)
{
    auto record = TabRecord(OneTab("T"));
    // A regular name followed by more letters up to the field's end, without
    // a terminating NUL, and a valid name in the next field.
    std::memset(record->Tab1FontName.data, 'x', tCDTab1FontName::kSize);
    std::memcpy(record->Tab1FontName.data, "ArialMT", 7);
    const std::string code = PDGetTabProcSetCode(*record);
    // The unterminated name "ArialMTxxx…" is unknown, and reading stops at the field's end instead
    // of running into Tab2FontName. So paper 1's slot is "/" and paper 2's stays /ArialMT.
    EXPECT_EQ(ArrayLine(code, "TABsets_fontname"), "/TABsets_fontname [ / /ArialMT ] def\r\n");
}

// ---------------------------------------------------------------- tab entries

TEST(PSTabProcSet, PerTabValues)
{
    // Page numbers are 3 and 8, where 8 is the page the sheet goes before. The insert flag is 1
    // for "before". Position numbers are the tab numbers minus one (1 → 0, 2 → 1). TABsets holds
    // the paper index, 0 or 1.
    auto record = TabRecord(TwoTabs());
    const std::string code = PDGetTabProcSetCode(*record);
    EXPECT_EQ(ArrayLine(code, "TABpagenumbers"), "/TABpagenumbers [ 3 8 ] def\r\n");
    EXPECT_EQ(ArrayLine(code, "TABinsertflags"), "/TABinsertflags [ 0 1 ] def\r\n");
    EXPECT_EQ(ArrayLine(code, "TABposnumbers"), "/TABposnumbers [ 0 1 ] def\r\n");
    EXPECT_EQ(ArrayLine(code, "TABsets"), "/TABsets [ 0 1 ] def\r\n");
}

TEST(PSTabProcSet, TabOfAnUnknownTabPaperIsNotNumbered)
{
    // The corrected list numbers only tabs of tab paper 1 and 2; a tab number
    // of 0 is written as 255.
    auto record = TabRecord(OneTab("T", 7));
    // With tab number 1, a tab of the unknown type 7 still gets position number 0.
    const std::string code = PDGetTabProcSetCode(*record);
    EXPECT_EQ(ArrayLine(code, "TABposnumbers"), "/TABposnumbers [ 0 ] def\r\n");

    PDTrayList trays{TabEntry(Tab(ePDLTPPSPageMode_Tab, 7, ePDLTPPSInsert_Off, 0, "T"), Pages(4, 4))};
    record = TabRecord(trays);
    const std::string unnumbered = PDGetTabProcSetCode(*record);
    // Tab number 0 gives 255, and the unknown type 7 gets paper index 0.
    EXPECT_EQ(ArrayLine(unnumbered, "TABposnumbers"), "/TABposnumbers [ 255 ] def\r\n");
    EXPECT_EQ(ArrayLine(unnumbered, "TABsets"), "/TABsets [ 0 ] def\r\n");
}

TEST(PSTabProcSet, TabTexts)
{
    // Each line becomes one upper-case hex string; "A" gives 41. CR LF, CR and LF CR each end one
    // line. A line end at the end leaves an empty last string, and empty text gives one empty
    // string.
    const struct {
        const char* name;
        std::string text;
        const char* array;
    } cases[] = {
        {"CR LF and CR end lines", "A\r\nB\rC", "[<41> <42> <43>]"},
        {"LF CR ends a line", "A\n\rB", "[<41> <42>]"},
        {"line end at the end", "A\n", "[<41> <>]"},
        {"empty lines kept", "\n\nA", "[<> <> <41>]"},
        {"empty text", "", "[<>]"},
        {"PostScript delimiters are only hex digits", ") show (%%EOF\r\n<>] def",
         "[<292073686F7720282525454F46> <3C3E5D20646566>]"},
    };
    for (const auto& c : cases) {
        // Every byte is written as two hex digits, so a ")" becomes 29 and cannot end the string.
        // The CR LF in the delimiter case splits the text into two strings.
        auto record = TabRecord(OneTab(c.text));
        EXPECT_EQ(ArrayLine(PDGetTabProcSetCode(*record), "TABtexts"),
                  "/TABtexts [ " + std::string(c.array) + " ] def\r\n")
            << c.name;
    }
}

TEST(PSTabProcSet, TextsInLatin1WhereTheFontWantsIt)
{
    // The font of the tab's own paper decides. Under ArialMT, "é" (C3 A9) becomes E9 whichever
    // paper the tab uses. Under Ryumin-Light or an unknown font, the UTF-8 bytes pass through. A
    // character beyond Latin-1, such as the euro sign, keeps its three UTF-8 bytes.
    const struct {
        const char* name;
        const char* font1;
        const char* font2;
        unsigned char tabType;
        std::string text;
        const char* array;
    } cases[] = {
        {"Latin font of tab paper 1", "ArialMT", "Ryumin-Light", ePDLTPPSTabType_Tab1, "\xC3\xA9", "[<E9>]"},
        {"UTF-8 font of tab paper 1", "Ryumin-Light", "ArialMT", ePDLTPPSTabType_Tab1, "\xC3\xA9",
         "[<C3A9>]"},
        {"Latin font of tab paper 2", "Ryumin-Light", "ArialMT", ePDLTPPSTabType_Tab2, "\xC3\xA9", "[<E9>]"},
        {"beyond Latin-1 stays UTF-8", "ArialMT", "ArialMT", ePDLTPPSTabType_Tab1, "\xE2\x82\xAC",
         "[<E282AC>]"},
        {"unknown font: as it is", "NoSuchFont", "NoSuchFont", ePDLTPPSTabType_Tab1, "\xC3\xA9",
         "[<C3A9>]"},
    };
    for (const auto& c : cases) {
        auto record = TabRecord(OneTab(c.text, c.tabType));
        PDutf8cpy_s(record->Tab1FontName.text(), c.font1, tCDTab1FontName::kSize);
        PDutf8cpy_s(record->Tab2FontName.text(), c.font2, tCDTab2FontName::kSize);
        EXPECT_EQ(ArrayLine(PDGetTabProcSetCode(*record), "TABtexts"),
                  "/TABtexts [ " + std::string(c.array) + " ] def\r\n")
            << c.name;
    }
}

TEST(PSTabProcSet, NoRecordTextEndsAStringEarly)
{
    // Every byte value in a tab text, and PostScript delimiters in the font
    // names: the procedure set holds only its own tokens and hex strings.
    std::string text;
    // Builds a text holding every byte value from 1 to 255.
    for (int c = 1; c < 256; ++c)
        text += static_cast<char>(c);
    auto record = TabRecord(OneTab(text));
    // Names containing delimiters match no known font, so both slots print an empty "/".
    PDutf8cpy_s(record->Tab1FontName.text(), "Arial) /x (", tCDTab1FontName::kSize);
    PDutf8cpy_s(record->Tab2FontName.text(), "%%EOF", tCDTab2FontName::kSize);
    const std::string code = PDGetTabProcSetCode(*record);
    // The texts line must be one inner array made only of upper-case hex strings, however many
    // lines the text splits into.
    EXPECT_TRUE(std::regex_match(ArrayLine(code, "TABtexts"),
                                 std::regex("/TABtexts \\[ \\[(<[0-9A-F]*> ?)+\\] \\] def\r\n")));
    EXPECT_EQ(ArrayLine(code, "TABsets_fontname"), "/TABsets_fontname [ / / ] def\r\n");
    // Every byte of the procedure set must be printable ASCII, CR or LF, so no raw control byte or
    // high byte from the text reaches the output.
    for (char c : code)
        EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
}

}  // namespace
