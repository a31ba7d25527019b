// The sheet that leaves the printer: target sizes, two-up layouts, N-up
// turning, exact and near matches against the engine paper table, feed
// direction by binding side, and the custom names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "descriptors.h"
#include "final-page-size.h"
#include "record.h"

namespace {

// The page-size value that means "custom": as an input it makes the engine use the given width,
// height and name, and as an output it means no row of the paper table matched. A default
// PDFinalPageSize starts with it too (see StartValue).
constexpr unsigned kCustomPage = 35;
// The target value that makes the engine use the given target width, height and name; the cases
// show that any larger target value, such as 40, is handled the same way.
constexpr unsigned kCustomTarget = 36;
// Orientation value 2. It is used both as an input that says the orientation is unknown and as the
// expected sheet orientation when it cannot be decided.
constexpr unsigned kNotDetermined = 2;

// One row of inputs to PDGetFinalPageSize followed by the fields expected back. The rows of
// kSheetCases are positional initializers, so adding or reordering a field shifts the meaning of
// every row.
struct SheetCase {
    const char* name;
    // arguments
    unsigned page, customWidth, customHeight;
    // Taken into the result only for a custom page with no layout and no custom target; a standard
    // page's name, or a custom page's name under a layout or a standard target, is dropped.
    const char* pageName;
    unsigned target, targetWidth, targetHeight;
    const char* targetName;
    unsigned layout, nup, orientation, binding;
    // expected
    unsigned size, width, height;
    // Compared with EXPECT_STREQ: "" where the engine leaves the name empty, otherwise the custom
    // name it copied.
    const char* sheetName;
    // feed 0 means the feed is not determined. Going by the rows, a portrait sheet bound Left or
    // Right feeds 2 and one bound Top feeds 1; a landscape sheet swaps these, and an unknown
    // binding gives 0.
    unsigned feed, sheetOrientation;
};

// Each unsigned is cast straight to its enum parameter, so rows can pass values outside the enums
// (N-up 7, layout 6, target 40, binding 3) to test how out-of-range input is handled.
PDFinalPageSize Compute(const SheetCase& c)
{
    return PDGetFinalPageSize(static_cast<ePDLPageSize>(c.page), c.customWidth, c.customHeight,
                              c.pageName, static_cast<ePDLTargetPaperSize>(c.target),
                              c.targetWidth, c.targetHeight, c.targetName,
                              static_cast<ePDLLayout>(c.layout), static_cast<ePDLNUpCount>(c.nup),
                              static_cast<ePDLOrientation>(c.orientation),
                              static_cast<ePDLBinding>(c.binding));
}

// EXPECT rather than ASSERT, so every field of every row is checked in one run; the case name on
// each failure identifies the row inside the loop.
void ExpectSheet(const PDFinalPageSize& sheet, const SheetCase& c)
{
    EXPECT_EQ(sheet.pageSize, c.size) << c.name;
    EXPECT_EQ(sheet.width, c.width) << c.name;
    EXPECT_EQ(sheet.height, c.height) << c.name;
    EXPECT_STREQ(sheet.name, c.sheetName) << c.name;
    EXPECT_EQ(sheet.feedDirection, c.feed) << c.name;
    EXPECT_EQ(sheet.orientation, c.sheetOrientation) << c.name;
}

// Layouts: 0 None, 2 Booklet, 3 2in1. N-up: 0 one, 1 two, 2 four pages a
// sheet, 7 beyond the choices. Orientation 0 portrait, 1 landscape.
// Binding 0 Left, 1 Right, 2 Top.
const SheetCase kSheetCases[] = {
    // name, page, w, h, page name, target, w, h, target name, layout, nup, orientation, binding,
    //   size, width, height, name, feed, orientation
    {"A4 two-up is A3 exactly; the sheet turns", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 3, 0, 0, 0,
     0, 297000, 420000, "", 1, 1},
    {"ZVA4W booklet shares one wide margin: ZVA3W", 22, 0, 0, nullptr, 0, 0, 0, nullptr, 2, 0, 0, 0,
     21, 302080, 425080, "", 1, 1},
    {"A5 two-up is 210 x 296 mm: A4 within the tolerance", 2, 0, 0, nullptr, 0, 0, 0, nullptr, 3, 0, 0, 0,
     1, 210000, 297000, "", 1, 1},
    {"ZVA5W two-up is near ZVA4W among the wide papers", 23, 0, 0, nullptr, 0, 0, 0, nullptr, 3, 0, 0, 0,
     22, 215080, 302080, "", 1, 1},
    {"ZVStatementW two-up is ZVLetterW exactly", 30, 0, 0, nullptr, 0, 0, 0, nullptr, 3, 0, 0, 0,
     29, 220980, 284480, "", 1, 1},
    {"Letter four a sheet keeps the orientation", 18, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 2, 0, 0,
     18, 215900, 279400, "", 2, 0},
    {"Letter two a sheet turns, the sheet stays Letter", 18, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 1, 0, 0,
     18, 215900, 279400, "", 1, 1},
    {"custom 297 x 210 mm is A4 the other way round", kCustomPage, 297000, 210000, "Quer", 0, 0, 0, nullptr,
     0, 0, 0, 2, 1, 297000, 210000, "Quer", 1, 0},
    {"custom 215.0 x 280.0 mm is near Letter", kCustomPage, 215000, 280000, "Near", 0, 0, 0, nullptr,
     0, 0, 0, 0, 18, 215900, 279400, "Near", 2, 0},
    {"custom 216.96 x 279.4 mm is 1.06 mm off Letter: no match", kCustomPage, 216960, 279400, "Off", 0, 0, 0,
     nullptr, 0, 0, 0, 0, kCustomPage, 216960, 279400, "Off", 2, 0},
    {"9x11 and ZVLetterTab tie on area: the earlier row wins", kCustomPage, 228500, 279400, nullptr, 0, 0, 0,
     nullptr, 0, 0, 0, 0, 12, 228600, 279400, "", 2, 0},
    {"a normal page is never near a wide paper", kCustomPage, 215500, 302000, "Tall", 0, 0, 0, nullptr,
     0, 0, 0, 0, kCustomPage, 215500, 302000, "Tall", 2, 0},
    {"a custom page matching a wide paper exactly", kCustomPage, 215080, 302080, nullptr, 0, 0, 0, nullptr,
     0, 0, 0, 0, 22, 215080, 302080, "", 2, 0},
    {"custom target: its size and name, feed not determined", 1, 0, 0, "page", kCustomTarget, 100000, 200000,
     "Out", 0, 0, 0, 0, kCustomPage, 100000, 200000, "Out", 0, 0},
    {"custom target of A4's size is still not matched", 1, 0, 0, nullptr, kCustomTarget, 210000, 297000,
     nullptr, 3, 0, 1, 0, kCustomPage, 210000, 297000, "", 0, 0},
    {"target beyond the custom target counts as custom", 1, 0, 0, nullptr, 40, 150000, 160000, "T", 0, 0,
     0, 0, kCustomPage, 150000, 160000, "T", 0, 0},
    {"a standard target replaces page and layout", 1, 0, 0, nullptr, 1, 0, 0, nullptr, 3, 0, 0, 0,
     0, 297000, 420000, "", 1, 1},
    {"a wide target", 1, 0, 0, nullptr, 23, 0, 0, nullptr, 0, 0, 0, 0, 22, 215080, 302080, "", 2, 0},
    {"a standard target ignores the given target size", 1, 0, 0, nullptr, 2, 1, 1, "x", 0, 0, 0, 0,
     1, 210000, 297000, "", 2, 0},
    {"the name of a standard page is not taken", 1, 0, 0, "A4 page", 0, 0, 0, nullptr, 0, 0, 0, 0,
     1, 210000, 297000, "", 2, 0},
    {"the name of a custom page is not taken with a layout", kCustomPage, 148000, 210000, "Half", 0, 0, 0,
     nullptr, 3, 0, 0, 0, 1, 210000, 297000, "", 1, 1},
    {"the name of a custom page is not taken with a target", kCustomPage, 148000, 210000, "Half", 1, 0, 0,
     nullptr, 0, 0, 0, 0, 0, 297000, 420000, "", 2, 0},
    {"a layout beyond the choices counts as None", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 6, 0, 0, 0,
     1, 210000, 297000, "", 2, 0},
    {"a page without a table row keeps its given size", 40, 210000, 297000, "n", 0, 0, 0, nullptr, 0, 0, 0, 0,
     1, 210000, 297000, "", 2, 0},
    {"orientation not known: orientation and feed undetermined", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 3, 0,
     kNotDetermined, 0, 0, 297000, 420000, "", 0, kNotDetermined},
    {"N-up beyond 16 a sheet: orientation and feed undetermined", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 7,
     0, 0, 1, 210000, 297000, "", 0, kNotDetermined},
    {"portrait bound Right feeds 2", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 1, 1, 210000, 297000, "", 2, 0},
    {"portrait bound Top feeds 1", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 2, 1, 210000, 297000, "", 1, 0},
    {"landscape bound Right feeds 1", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 1, 1, 1, 210000, 297000, "", 1, 1},
    {"landscape bound Top feeds 2", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 1, 2, 1, 210000, 297000, "", 2, 1},
    {"unknown binding: feed undetermined", 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 1, 3, 1, 210000, 297000, "",
     0, 1},
    {"a huge custom two-up saturates", kCustomPage, 3000000000u, 1000, nullptr, 0, 0, 0, nullptr, 3, 0, 0, 0,
     kCustomPage, 1000, 4294967295u, "", 1, 1},
};

// Sizes are in thousandths of a millimetre. For example, A4 two-up puts two 210 mm widths side by
// side: the sheet is 297 x 420, which is A3 exactly, and it turns to landscape. A5 two-up gives 2
// x 148 = 296 mm, within the tolerance of A4's 297. In the last row, a custom two-up page of
// 3000000000 x 1000 becomes 1000 wide and 2 x 3000000000 high; that does not fit in 32 bits, so
// the height stays at 4294967295.
TEST(FinalPageSizeTest, SheetOfPageTargetLayoutAndNUp)
{
    for (const SheetCase& c : kSheetCases)
        ExpectSheet(Compute(c), c);
}

// A 200-character custom name, from either the page or the target, comes back as its first 127
// characters.
TEST(FinalPageSizeTest, CustomNamesAreCutToTheField)
{
    const std::string longName(200, 'n');
    // Only the name is checked here, so the expected fields of this row are left zero and null and
    // ExpectSheet is not called.
    const SheetCase page = {"long page name", kCustomPage, 100000, 100000, longName.c_str(), 0, 0, 0, nullptr,
                            0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0};
    const PDFinalPageSize fromPage = Compute(page);
    EXPECT_EQ(std::string(fromPage.name), std::string(127, 'n'));
    // A 1 x 1 custom target with the long name: the target's name takes the place of the page's
    // name.
    const SheetCase target = {"long target name", 1, 0, 0, nullptr, kCustomTarget, 1, 1, longName.c_str(),
                              0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0};
    const PDFinalPageSize fromTarget = Compute(target);
    EXPECT_EQ(std::string(fromTarget.name), std::string(127, 'n'));
}

// The values a caller sees before any computation. Feed 0 and orientation 2 are the same "not
// determined" values that the table rows expect.
TEST(FinalPageSizeTest, StartValue)
{
    const PDFinalPageSize sheet;
    EXPECT_EQ(sheet.pageSize, kCustomPage);
    EXPECT_EQ(sheet.width, 0u);
    EXPECT_EQ(sheet.height, 0u);
    EXPECT_STREQ(sheet.name, "");
    EXPECT_EQ(sheet.feedDirection, 0u);
    EXPECT_EQ(sheet.orientation, kNotDetermined);
}

// Going by the cases, two-, six- and eight-up turn the orientation, and so do the layouts other
// than None and the adhesive binding value 1. Turning an unknown orientation gives portrait, while
// not turning it leaves it unknown. Layout 6 turns the sheet here even though the size calculation
// treats it as None.
TEST(FinalOrientationTest, LayoutsAndTwoSixEightUpTurnTheSheet)
{
    const struct {
        const char* name;
        unsigned layout, nup, orientation, expected;
    } cases[] = {
        {"no layout, one up", 0, 0, 0, 0},
        {"no layout, one up, landscape", 0, 0, 1, 1},
        {"no layout keeps an unknown orientation", 0, 0, 2, 2},
        {"two up", 0, 1, 0, 1},
        {"two up, landscape", 0, 1, 1, 0},
        {"four up", 0, 2, 0, 0},
        {"six up", 0, 3, 0, 1},
        {"eight up", 0, 4, 1, 0},
        {"nine up", 0, 5, 0, 0},
        {"sixteen up", 0, 6, 1, 1},
        {"booklet", 2, 0, 0, 1},
        {"adhesive binding", 1, 2, 1, 0},
        {"2 repeat reverse", 5, 0, 0, 1},
        {"turning an unknown orientation gives portrait", 3, 0, 2, 0},
        {"a layout value beyond the choices is not None here", 6, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDGetFinalOrientation(static_cast<ePDLLayout>(c.layout), static_cast<ePDLNUpCount>(c.nup),
                                        static_cast<ePDLOrientation>(c.orientation)),
                  c.expected)
            << c.name;
}

// Builds the record that holds the same inputs as a SheetCase, so the record form can be checked
// against the same table. Each choice is stored in one byte; every case value fits. A null name
// leaves that field as PDCoreData constructed it.
PDCoreData RecordOf(const SheetCase& c)
{
    PDCoreData core;
    core.PageSize.value = static_cast<unsigned char>(c.page);
    core.CustomPageSizeWidth.Set(c.customWidth);
    core.CustomPageSizeHeight.Set(c.customHeight);
    if (c.pageName)
        std::strcpy(core.PageSizeName.text(), c.pageName);
    core.TargetPaperSize.value = static_cast<unsigned char>(c.target);
    core.CustomTargetPaperSizeWidth.Set(c.targetWidth);
    core.CustomTargetPaperSizeHeight.Set(c.targetHeight);
    if (c.targetName)
        std::strcpy(core.TargetPaperSizeName.text(), c.targetName);
    core.Layout.value = static_cast<unsigned char>(c.layout);
    core.NUpCount.value = static_cast<unsigned char>(c.nup);
    core.Orientation.value = static_cast<unsigned char>(c.orientation);
    core.Binding.value = static_cast<unsigned char>(c.binding);
    return core;
}

// The record form must give the same sheet as the argument form for every row, names and
// out-of-range values included.
TEST(FinalPageSizeTest, RecordFormReadsTheRecordsFields)
{
    for (const SheetCase& c : kSheetCases)
        ExpectSheet(PDGetFinalPageSize(RecordOf(c)), c);
}

// Shows that width and height are read most significant byte first: 0x04 * 65536 + 0x88 * 256 +
// 0x28 = 262144 + 34816 + 40 = 297000.
TEST(FinalPageSizeTest, RecordFormNumbersAreBigEndian)
{
    PDCoreData core;
    // Only the page size and the two custom dimensions are set; every other field keeps its
    // constructed value.
    core.PageSize.value = kCustomPage;
    // 297000 = 0x00048828, 210000 = 0x00033450
    const unsigned char width[] = {0x00, 0x04, 0x88, 0x28};
    const unsigned char height[] = {0x00, 0x03, 0x34, 0x50};
    std::memcpy(core.CustomPageSizeWidth.bytes, width, 4);
    std::memcpy(core.CustomPageSizeHeight.bytes, height, 4);
    const PDFinalPageSize sheet = PDGetFinalPageSize(core);
    // 297 x 210 is matched to A4 lying on its side, and the width and height come back as given,
    // not swapped.
    EXPECT_EQ(sheet.pageSize, static_cast<uint32_t>(ePDLPageSize_A4));
    EXPECT_EQ(sheet.width, 297000u);
    EXPECT_EQ(sheet.height, 210000u);
}

// A name field filled to its end with "é" (no terminator), followed by a
// byte that is not UTF-8: read within the field the name is UTF-8 and keeps
// its characters; a reader running on into the next field would take the
// whole text for Latin-1 and turn every "é" into "?".
void FillWithEAcute(char* field, size_t size)
{
    // Writes two bytes per step while a full pair still fits. An even size is filled to its last
    // byte; with an odd size the last byte is left as it was.
    for (size_t i = 0; i + 1 < size; i += 2) {
        field[i] = static_cast<char>(0xC3);
        field[i + 1] = static_cast<char>(0xA9);
    }
}

// count copies of the two-byte UTF-8 form of "é", so EAcutes(63) is 126 bytes.
std::string EAcutes(unsigned count)
{
    std::string text;
    for (unsigned i = 0; i < count; ++i)
        text += "\xC3\xA9";
    return text;
}

TEST(FinalPageSizeTest, RecordFormReadsAnUnterminatedNameOnlyWithinItsField)
{
    PDCoreData core;
    core.PageSize.value = kCustomPage;
    core.CustomPageSizeWidth.Set(100000);
    core.CustomPageSizeHeight.Set(100000);
    FillWithEAcute(core.PageSizeName.text(), tCDPageSizeName::kWidth);
    // Makes sure the Orientation byte sits directly after the name field, so the 0xFF written next
    // is the first byte past the name. If the record layout changes, the test stops here instead
    // of passing for the wrong reason.
    ASSERT_EQ(tCDOrientation::kOffset, tCDPageSizeName::kOffset + tCDPageSizeName::kWidth);
    // 0xFF never occurs in UTF-8, so a reader that ran past the field would see invalid UTF-8.
    core.Orientation.value = 0xFF;
    EXPECT_EQ(std::string(PDGetFinalPageSize(core).name), EAcutes(63));

    // With the custom target selected, the result's name now comes from the target's name field;
    // MediaTypeAuto is the byte right after that field and receives the same 0xFF.
    core.TargetPaperSize.value = kCustomTarget;
    core.CustomTargetPaperSizeWidth.Set(1);
    core.CustomTargetPaperSizeHeight.Set(1);
    FillWithEAcute(core.TargetPaperSizeName.text(), tCDTargetPaperSizeName::kWidth);
    ASSERT_EQ(tCDMediaTypeAuto::kOffset, tCDTargetPaperSizeName::kOffset + tCDTargetPaperSizeName::kWidth);
    core.MediaTypeAuto.value = 0xFF;
    EXPECT_EQ(std::string(PDGetFinalPageSize(core).name), EAcutes(63));
}

}  // namespace
