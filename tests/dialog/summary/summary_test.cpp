// The settings summary of a record: its lines in order, the number lines
// against their defaults, the custom sizes in both units, other languages,
// and records that were never verified.
#include "summary.h"

#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "record-defaults.h"

namespace {

// Pinning the page size to A4 after the core defaults makes every expectation below hold whatever
// page size the defaults carry.
PDCoreData DefaultA4()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.PageSize.value = ePDLPageSize_A4;
    return record;
}

// English and metric unless a test asks otherwise; each call fills its own list.
PDSummaryLines Summary(const PDCoreData& record, ePDLLanguage language = ePDLLanguage_USEnglish,
                       ePDLMeasureUnit unit = ePDLMeasureUnit_Metric)
{
    PDSummaryLines lines;
    PDBuildSummary(record, lines, language, unit);
    return lines;
}

// The value of the first line with this caption; "<none>" when there is none.
std::string ValueOf(const PDSummaryLines& lines, const std::string& caption)
{
    // Captions repeat ("Mode", "Paper Tray" and others), so this finds only the first: "Paper
    // Tray" gives "Auto", never "Tray 1".
    for (const auto& line : lines)
        if (line.first == caption)
            return line.second;
    return "<none>";
}

void SetCustomPageSize(PDCoreData& record, const char* name, uint32_t width, uint32_t height)
{
    record.PageSize.value = ePDLPageSize_Custom;
    // Zeroing the whole field and copying at most its size minus one keeps the last byte NUL, so
    // this name is always terminated; UnterminatedCustomName overwrites the field afterwards to
    // test the opposite.
    std::memset(record.PageSizeName.data, 0, sizeof record.PageSizeName.data);
    std::strncpy(record.PageSizeName.data, name, sizeof record.PageSizeName.data - 1);
    record.CustomPageSizeWidth.Set(width);
    record.CustomPageSizeHeight.Set(height);
}

}  // namespace

TEST(SummaryTest, DefaultEnglishA4RecordLineByLine)
{
    // Forty-seven lines in a fixed order; since a caption can occur more than once, the check goes
    // by position rather than by caption.
    const PDSummaryLines expected = {
        {"Original Size", "A4"},
        {"Original Orientation", "Portrait"},
        {"Paper Tray", "Auto"},
        {"Imposition", "Off"},
        {"Imposition Direction", "Forward"},
        {"Collate", "Sort"},
        {"Binding Position", "Left Bind"},
        {"Reversed Side for 2RR", "Left"},
        {"Combination", "1"},
        {"Staple", "Off"},
        {"Punch", "Off"},
        {"Fold", "Off"},
        {"Folding Direction", "Inside"},
        {"Paper Size", "Default"},
        {"Transparency Interleave", "Off"},
        {"Front Cover Tray", "Off"},
        {"Back Cover Tray", "Off"},
        {"Output Tray", "Default"},
        {"Resolution", "600dpi"},
        {"Screening Method", "Text/Photo"},
        {"Screen Frequency", "100 lpi"},
        {"Screen Angle", "45\xC2\xB0"},
        {"Dot Shape", "Round"},
        {"Print Quality", "Normal"},
        {"Density", "Normal"},
        {"Smoothing", "Off"},
        {"Print Position Settings", "Left"},
        {"Date/Time", "Off"},
        {"Autoprint", "Print"},
        {"Header Page Tray", "Off"},
        {"PI Front Cover Tray", "Off"},
        {"PI Back Cover Tray", "Off"},
        {"Image Shift Type", "Off"},
        {"Forms Print Mode", "Repeated"},
        {"Mode", "Off"},
        {"Mode", "Off"},
        {"Send Windows Message", "Off"},
        {"Send E-Mail", "Off"},
        {"Output Method", "Print"},
        {"Paper Tray", "Tray 1"},
        {"Paper Tray", "Tray 1"},
        {"Page Size", "A4 Tab"},
        {"Page Size", "A4 Tab"},
        {"Orientation", "Normal"},
        {"Orientation", "Normal"},
        {"Vertical Position", "Center"},
        {"Vertical Position", "Center"},
    };
    const PDSummaryLines lines = Summary(DefaultA4());
    // Asserting the count first keeps the loop from indexing past the end of lines when fewer come
    // back.
    ASSERT_EQ(lines.size(), 47u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(SummaryTest, EmptiesTheCallersListFirst)
{
    PDSummaryLines lines = {{"left", "over"}, {"from", "before"}};
    // Had the two leftover lines been kept, the count would be 49; 47 shows the list is emptied
    // before lines are added.
    PDBuildSummary(DefaultA4(), lines, ePDLLanguage_USEnglish, ePDLMeasureUnit_Metric);
    EXPECT_EQ(lines.size(), 47u);
    EXPECT_EQ(ValueOf(lines, "left"), "<none>");
}

// A number line appears when the stored value differs from the default,
// compared before the division; the quotient truncates toward zero.
TEST(SummaryTest, NumberLinesAgainstTheirDefaults)
{
    struct Case {
        const char* name;
        void (*set)(PDCoreData&);
        const char* caption;
        const char* value;
    } cases[] = {
        {"zoom at default", [](PDCoreData& r) { r.Zoom.Set(100); }, "Zoom", "<none>"},
        {"zoom 150", [](PDCoreData& r) { r.Zoom.Set(150); }, "Zoom", "150"},
        {"gutter one inch", [](PDCoreData& r) { r.Gutter.Set(25400); }, "Page Interval", "10"},
        {"gutter minus one inch", [](PDCoreData& r) { r.Gutter.Set(-25400); }, "Page Interval", "-10"},
        {"gutter below one step", [](PDCoreData& r) { r.Gutter.Set(1000); }, "Page Interval", "0"},
        {"space above one over", [](PDCoreData& r) { r.Tab1SpaceAbove.Set(86361); }, "Space Above", "34"},
        {"line spacing 15", [](PDCoreData& r) { r.Tab1LineSpacing.Set(15); }, "Line Spacing", "1"},
        {"tabs at default", [](PDCoreData& r) { r.Tab1NumOfTabs.Set(5); }, "Number of Tabs", "<none>"},
        {"right shift", [](PDCoreData& r) { r.HorizontalShift.Set(-5080); }, "Right", "-2"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh record, so one setting never carries into the next case.
        PDCoreData record = DefaultA4();
        c.set(record);
        EXPECT_EQ(ValueOf(Summary(record), c.caption), c.value) << c.name;
    }
}

TEST(SummaryTest, CustomSizesInBothUnits)
{
    PDCoreData record = DefaultA4();
    // Read as 10000 per centimetre, 210000 by 297000 is 21.0 by 29.7 cm with one decimal; in
    // inches 210000 / 25400 is 8.2677, shown rounded as 8.27 rather than cut to 8.26, and 297000 /
    // 25400 is 11.693, shown as 11.69.
    SetCustomPageSize(record, "Poster", 210000, 297000);
    EXPECT_EQ(ValueOf(Summary(record), "Original Size"), "Poster (21.0x29.7 cm)");
    EXPECT_EQ(ValueOf(Summary(record, ePDLLanguage_USEnglish, ePDLMeasureUnit_Imperial), "Original Size"),
              "Poster (8.27x11.69 Inch)");
    // A unit value past the two named ones drops the size and leaves the name alone.
    EXPECT_EQ(ValueOf(Summary(record, ePDLLanguage_USEnglish, static_cast<ePDLMeasureUnit>(2)), "Original Size"),
              "Poster");

    SetCustomPageSize(record, "", 210000, 297000);
    EXPECT_EQ(ValueOf(Summary(record), "Original Size"), " (21.0x29.7 cm)");
    EXPECT_EQ(ValueOf(Summary(record, ePDLLanguage_USEnglish, static_cast<ePDLMeasureUnit>(2)), "Original Size"),
              "");
}

TEST(SummaryTest, TargetPaperSizeCustomAndLastStandardChoice)
{
    PDCoreData record = DefaultA4();
    // A standard value is shown by its table text alone, with no size appended.
    record.TargetPaperSize.value = 35;
    EXPECT_EQ(ValueOf(Summary(record), "Paper Size"), "16K");

    record.TargetPaperSize.value = ePDLTargetPaperSize_Custom;
    std::strcpy(record.TargetPaperSizeName.data, "Banner");
    // A custom paper size is formatted like a custom original size: 330000 and 487000 read 33.0
    // and 48.7 cm.
    record.CustomTargetPaperSizeWidth.Set(330000);
    record.CustomTargetPaperSizeHeight.Set(487000);
    EXPECT_EQ(ValueOf(Summary(record), "Paper Size"), "Banner (33.0x48.7 cm)");
}

TEST(SummaryTest, GermanAndJapanese)
{
    PDCoreData record = DefaultA4();
    // Captions follow the language, while choice texts such as "A4" and "600dpi" stay the same,
    // and the count stays at 47.
    const PDSummaryLines german = Summary(record, ePDLLanguage_German);
    ASSERT_EQ(german.size(), 47u);
    EXPECT_EQ(german[0], PDSummaryLine("Originalformat", "A4"));
    EXPECT_EQ(german[1].first, "Originalausrichtung");
    EXPECT_EQ(german[2].first, "Papierfach");
    EXPECT_EQ(ValueOf(german, "Auflösung"), "600dpi");

    const PDSummaryLines japanese = Summary(record, ePDLLanguage_Japanese);
    ASSERT_EQ(japanese.size(), 47u);
    EXPECT_EQ(japanese[0], PDSummaryLine("原稿サイズ", "A4"));
    EXPECT_EQ(japanese[1].first, "原稿の向き");
    EXPECT_EQ(japanese[2].first, "給紙トレイ");

    SetCustomPageSize(record, "Poster", 210000, 297000);
    // The unit word follows the language, as "Zoll" or "インチ"; the decimal separator does not,
    // because it comes from the C numeric locale (see CustomSizeInTheNumericLocale).
    EXPECT_EQ(ValueOf(Summary(record, ePDLLanguage_German, ePDLMeasureUnit_Imperial), "Originalformat"),
              "Poster (8.27x11.69 Zoll)");
    EXPECT_EQ(ValueOf(Summary(record, ePDLLanguage_Japanese, ePDLMeasureUnit_Imperial), "原稿サイズ"),
              "Poster (8.27x11.69 インチ)");
    // A language value past the nine reads English.
    EXPECT_EQ(Summary(record, static_cast<ePDLLanguage>(9))[0].first, "Original Size");
}

// A record from a ticket may hold values that name no choice: such a field
// gives no line, and the summary reads nothing past the choice tables.
TEST(SummaryTest, UnverifiedChoiceValuesGiveNoLine)
{
    PDCoreData record = DefaultA4();
    // Four fields hold values that no table names; each loses its line, so 47 lines become 43, and
    // the rest are built as usual.
    record.Staple.value = 200;
    record.PageSize.value = 36;
    record.TargetPaperSize.value = 255;
    record.Orientation.value = ePDLOrientation_Count;
    const PDSummaryLines lines = Summary(record);
    EXPECT_EQ(ValueOf(lines, "Staple"), "<none>");
    EXPECT_EQ(ValueOf(lines, "Original Size"), "<none>");
    EXPECT_EQ(ValueOf(lines, "Paper Size"), "<none>");
    EXPECT_EQ(ValueOf(lines, "Original Orientation"), "<none>");
    EXPECT_EQ(lines.size(), 43u);

    // The option lookup gives an empty text for a value past its table and the table text for a
    // valid one.
    EXPECT_EQ(GetLocalizedOption<unsigned char>(ePDLLanguage_USEnglish, sPDLStaple, 200).first, "");
    EXPECT_EQ(GetLocalizedOption<unsigned char>(ePDLLanguage_USEnglish, sPDLStaple, 0).first, "Off");
}

// A custom name that fills its field without a NUL is read to the field's end.
TEST(SummaryTest, UnterminatedCustomName)
{
    PDCoreData record = DefaultA4();
    SetCustomPageSize(record, "", 210000, 297000);
    // Filling every byte with 'P' removes the NUL that SetCustomPageSize left; the expected 128
    // P's are the whole field and no more.
    std::memset(record.PageSizeName.data, 'P', sizeof record.PageSizeName.data);
    EXPECT_EQ(ValueOf(Summary(record), "Original Size"), std::string(128, 'P') + " (21.0x29.7 cm)");
}

// A name that is not UTF-8 (an unverified record) shows "?" for its bytes
// from 0x80 up, so every summary line stays UTF-8.
TEST(SummaryTest, NameThatIsNotUTF8)
{
    PDCoreData record = DefaultA4();
    // 0xFF is never valid UTF-8, and 0xC3 is a lead byte with nothing after it; each becomes one
    // "?", while the ASCII "A" stays.
    SetCustomPageSize(record, "A\xFF\xC3", 210000, 297000);
    EXPECT_EQ(ValueOf(Summary(record), "Original Size"), "A?? (21.0x29.7 cm)");
}

// The sizes follow the C library's numeric locale, which the dialog sets to
// its language.
TEST(SummaryTest, CustomSizeInTheNumericLocale)
{
    // The text is copied at once because the next setlocale call may overwrite what the returned
    // pointer points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // On a machine without the German locale, setlocale returns null and the test is skipped
    // rather than failed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    PDCoreData record = DefaultA4();
    SetCustomPageSize(record, "Poster", 210000, 297000);
    const std::string value =
        ValueOf(Summary(record, ePDLLanguage_German, ePDLMeasureUnit_Imperial), "Originalformat");
    // The numeric locale applies to the whole process, so it is set back before later tests run.
    std::setlocale(LC_NUMERIC, before.c_str());
    // Under de_DE the decimal comma replaces the point: 8.27 becomes 8,27, while the "x" and
    // "Zoll" stay.
    EXPECT_EQ(value, "Poster (8,27x11,69 Zoll)");
}
