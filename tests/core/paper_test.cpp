// The engine paper table and the paper and tray utilities: numberings, wide
// and tab papers, regions, feed directions, size limits, the full-bleed hint,
// binding sides, tray numberings, tray media and the page runs of per-tray
// printing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "descriptors.h"
#include "paper.h"
#include "record.h"
#include "tray.h"

namespace {

// Casts a plain number to a page size, so loops and tables can reach values past the named
// choices, such as 35, 36 and 255.
ePDLPageSize Page(unsigned value)
{
    return static_cast<ePDLPageSize>(value);
}

// The same cast for target paper sizes, whose numbering runs one above the page sizes.
ePDLTargetPaperSize Target(unsigned value)
{
    return static_cast<ePDLTargetPaperSize>(value);
}

const PDLPaperSize* Row(ePDLPageSize page)
{
    // Returns the first row of PDLPaperSizeTable with the given size, or null when no row has it;
    // since the table holds only the values 0 to 34, any value from 35 up gives null.
    for (const PDLPaperSize& row : PDLPaperSizeTable)
        if (row.size == page)
            return &row;
    return nullptr;
}

// ---------------------------------------------------------------- paper table

TEST(PaperTableTest, HoldsEveryStandardSizeOncePortrait)
{
    // A set catches any size that appears twice; with 35 distinct sizes whose largest is 34, the
    // table holds exactly the values 0 to 34.
    std::set<unsigned> sizes;
    for (const PDLPaperSize& row : PDLPaperSizeTable) {
        EXPECT_TRUE(sizes.insert(row.size).second) << "size " << unsigned(row.size) << " twice";
        // Width never exceeds height, so every row is stored portrait.
        EXPECT_LE(row.width, row.height) << sPDLPageSize.choices[row.size].name;
        // The feed direction takes only 0, 1 or 2.
        EXPECT_LE(row.feedDirection, 2u) << sPDLPageSize.choices[row.size].name;
    }
    EXPECT_EQ(sizes.size(), 35u);
    EXPECT_EQ(*sizes.rbegin(), 34u);
}

TEST(PaperTableTest, RowsInTheEngineOrder)
{
    // The order decides which row a search finds first; the ISO and JIS
    // sizes A6, B6, ISOB6 follow SRA4.
    const ePDLPageSize order[] = {
        ePDLPageSize_A3, ePDLPageSize_A4, ePDLPageSize_A5, ePDLPageSize_B4, ePDLPageSize_B5,
        ePDLPageSize_ISOB4, ePDLPageSize_ISOB5, ePDLPageSize_SRA4, ePDLPageSize_A6,
        ePDLPageSize_B6, ePDLPageSize_ISOB6, ePDLPageSize_Tabloid};
    // The first twelve rows must follow this order; the message counts rows from 1.
    for (unsigned i = 0; i < sizeof(order) / sizeof(order[0]); ++i)
        EXPECT_EQ(PDLPaperSizeTable[i].size, order[i]) << "row " << i + 1;
    // 16K lies in the last of the 35 rows.
    EXPECT_EQ(PDLPaperSizeTable[34].size, ePDLPageSize_16K);
}

TEST(PaperTableTest, SizesAndFeedDirections)
{
    // Width and height are the table's raw values, which PaperSizeTest reads back unchanged with
    // the micrometre multiplier 1000; feed is the stored feed direction, which differs among sizes
    // of one series, as 0 for A4 and 1 for A3.
    const struct {
        ePDLPageSize page;
        uint32_t feed, width, height;
    } cases[] = {
        {ePDLPageSize_A3, 1, 297000, 420000},
        {ePDLPageSize_A4, 0, 210000, 297000},
        {ePDLPageSize_A5, 2, 148000, 210000},
        {ePDLPageSize_SRA4, 1, 225000, 320000},
        {ePDLPageSize_9x11, 2, 228600, 279400},
        {ePDLPageSize_8125x1325, 1, 206375, 336550},
        {ePDLPageSize_Letter, 0, 215900, 279400},
        {ePDLPageSize_Postcard, 1, 100000, 148000},
        {ePDLPageSize_ZVStatementW, 2, 144780, 220980},
        {ePDLPageSize_ZVA4Tab, 2, 222500, 297000},
        {ePDLPageSize_ZVLetterTab, 2, 228400, 279400},
        {ePDLPageSize_8K, 1, 270000, 390000},
        {ePDLPageSize_16K, 0, 195000, 270000},
    };
    for (const auto& c : cases) {
        const char* name = sPDLPageSize.choices[c.page].name;
        const PDLPaperSize* row = Row(c.page);
        // A missing row ends the test here, before row is dereferenced.
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->feedDirection, c.feed) << name;
        EXPECT_EQ(row->width, c.width) << name;
        EXPECT_EQ(row->height, c.height) << name;
    }
}

TEST(PaperTableTest, WidePapersAreTheirNormalSizePlusOneMarginEachWay)
{
    // Runs over every value from ZVA3W to ZVStatementW, which the classification test shows are
    // exactly the wide values 21 to 30. Each wide row must be 5080 larger than the row of its
    // normal size in both width and height, and must share its feed direction.
    for (unsigned p = ePDLPageSize_ZVA3W; p <= ePDLPageSize_ZVStatementW; ++p) {
        const ePDLPageSize wide = Page(p);
        const PDLPaperSize* wideRow = Row(wide);
        const PDLPaperSize* normalRow = Row(PDWidePageSizeToPageSize(wide));
        ASSERT_NE(wideRow, nullptr) << sPDLPageSize.choices[p].name;
        ASSERT_NE(normalRow, nullptr) << sPDLPageSize.choices[p].name;
        EXPECT_EQ(wideRow->width, normalRow->width + 5080) << sPDLPageSize.choices[p].name;
        EXPECT_EQ(wideRow->height, normalRow->height + 5080) << sPDLPageSize.choices[p].name;
        EXPECT_EQ(wideRow->feedDirection, normalRow->feedDirection) << sPDLPageSize.choices[p].name;
    }
}

// ---------------------------------------------------------------- numberings

TEST(PaperNumberingTest, PageAndTargetSizesAreOneApart)
{
    // For each of the 35 standard sizes, page size p and target size p + 1 name the same paper, so
    // the conversions only add or take away one.
    for (unsigned p = 0; p < 35; ++p) {
        EXPECT_EQ(PDPageSizeToTargetPaperSize(Page(p)), p + 1) << p;
        EXPECT_EQ(PDTargetPaperSizeToPageSize(Target(p + 1)), p) << p + 1;
        // The same choice names on both sides.
        EXPECT_STREQ(sPDLPageSize.choices[p].name, sPDLTargetPaperSize.choices[p + 1].name);
    }
    // Targets without a page size fall to 35: Auto at 0, the custom target at 36, and anything
    // above.
    const struct {
        const char* name;
        unsigned target, page;
    } targets[] = {
        {"Auto has no page size", 0, 35},
        {"custom target", 36, 35},
        {"beyond the custom target", 37, 35},
        {"largest value", 255, 35},
    };
    for (const auto& c : targets)
        EXPECT_EQ(PDTargetPaperSizeToPageSize(Target(c.target)), c.page) << c.name;
    // Page sizes without a standard target fall to the custom target 36.
    const struct {
        const char* name;
        unsigned page, target;
    } pages[] = {
        {"custom page", 35, 36},
        {"beyond the custom page", 36, 36},
        {"largest value", 255, 36},
    };
    for (const auto& c : pages)
        EXPECT_EQ(PDPageSizeToTargetPaperSize(Page(c.page)), c.target) << c.name;
}

TEST(PaperNumberingTest, WideAndNormalMembersOfEachGroup)
{
    // Each group pairs a wide size with its normal size, and both conversions give the group's
    // member whichever member they start from. SRA4 and ZVA4Tab join A4's group and ZVLetterTab
    // joins Letter's, so their normal member is A4 or Letter, not themselves. Sizes outside every
    // group give 35 for both.
    const struct {
        const char* name;
        ePDLPageSize page;
        unsigned wide, normal;
    } cases[] = {
        {"A3", ePDLPageSize_A3, 21, 0},
        {"ZVA3W", ePDLPageSize_ZVA3W, 21, 0},
        {"A4", ePDLPageSize_A4, 22, 1},
        {"SRA4 takes A4's group", ePDLPageSize_SRA4, 22, 1},
        {"ZVA4W", ePDLPageSize_ZVA4W, 22, 1},
        {"ZVA4Tab takes A4's group", ePDLPageSize_ZVA4Tab, 22, 1},
        {"A5", ePDLPageSize_A5, 23, 2},
        {"ZVA5W", ePDLPageSize_ZVA5W, 23, 2},
        {"B4", ePDLPageSize_B4, 24, 4},
        {"ZVB4W", ePDLPageSize_ZVB4W, 24, 4},
        {"B5", ePDLPageSize_B5, 25, 5},
        {"ZVB5W", ePDLPageSize_ZVB5W, 25, 5},
        {"ISOB4", ePDLPageSize_ISOB4, 26, 7},
        {"ZVISOB4W", ePDLPageSize_ZVISOB4W, 26, 7},
        {"ISOB5", ePDLPageSize_ISOB5, 27, 8},
        {"ZVISOB5W", ePDLPageSize_ZVISOB5W, 27, 8},
        {"Tabloid", ePDLPageSize_Tabloid, 28, 11},
        {"ZVTabloidW", ePDLPageSize_ZVTabloidW, 28, 11},
        {"Letter", ePDLPageSize_Letter, 29, 18},
        {"ZVLetterW", ePDLPageSize_ZVLetterW, 29, 18},
        {"ZVLetterTab takes Letter's group", ePDLPageSize_ZVLetterTab, 29, 18},
        {"Statement", ePDLPageSize_Statement, 30, 19},
        {"ZVStatementW", ePDLPageSize_ZVStatementW, 30, 19},
        {"A6 has no wide size", ePDLPageSize_A6, 35, 35},
        {"B6 has no wide size", ePDLPageSize_B6, 35, 35},
        {"ISOB6 has no wide size", ePDLPageSize_ISOB6, 35, 35},
        {"9x11 has no wide size", ePDLPageSize_9x11, 35, 35},
        {"Legal has no wide size", ePDLPageSize_Legal, 35, 35},
        {"Postcard has no wide size", ePDLPageSize_Postcard, 35, 35},
        {"8K has no wide size", ePDLPageSize_8K, 35, 35},
        {"16K has no wide size", ePDLPageSize_16K, 35, 35},
        {"custom", Page(35), 35, 35},
        {"beyond custom", Page(99), 35, 35},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDPageSizeToWidePageSize(c.page), c.wide) << c.name;
        EXPECT_EQ(PDWidePageSizeToPageSize(c.page), c.normal) << c.name;
        // The two-argument form picks the wide member for true and the normal member for false,
        // matching the two one-argument conversions.
        EXPECT_EQ(PDPageSizeToWidePageSize(c.page, true), c.wide) << c.name;
        EXPECT_EQ(PDPageSizeToWidePageSize(c.page, false), c.normal) << c.name;
    }
}

TEST(PaperNumberingTest, TabPaperChoicesToPageSizes)
{
    // Each tab feature maps its two choices to ZVA4Tab and ZVLetterTab; any other value gives 35.
    EXPECT_EQ(PDTabPageSizeToPageSize(ePDLTab1PageSize_ZVA4Tab), ePDLPageSize_ZVA4Tab);
    EXPECT_EQ(PDTabPageSizeToPageSize(ePDLTab1PageSize_ZVLetterTab), ePDLPageSize_ZVLetterTab);
    EXPECT_EQ(PDTabPageSizeToPageSize(static_cast<ePDLTab1PageSize>(2)), 35);
    EXPECT_EQ(PDTabPageSizeToPageSize(ePDLTab2PageSize_ZVA4Tab), ePDLPageSize_ZVA4Tab);
    EXPECT_EQ(PDTabPageSizeToPageSize(ePDLTab2PageSize_ZVLetterTab), ePDLPageSize_ZVLetterTab);
    EXPECT_EQ(PDTabPageSizeToPageSize(static_cast<ePDLTab2PageSize>(200)), 35);
}

// Wide, tab, region and feed direction of every value from 0 to 36.
TEST(PaperNumberingTest, ClassificationOfEveryValue)
{
    // These sets give region 2 and region 1; values in neither, 20 and 33 to 36, give region 0.
    const std::set<unsigned> metric = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 24, 25, 26, 27, 31};
    const std::set<unsigned> inch = {11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 32};
    for (unsigned p = 0; p <= 36; ++p) {
        const std::string name = p < 35 ? sPDLPageSize.choices[p].name : "value " + std::to_string(p);
        EXPECT_EQ(PDIsWidePaper(Page(p)), p >= 21 && p <= 30) << name;
        EXPECT_EQ(PDIsTabPaper(Page(p)), p == 31 || p == 32) << name;
        const unsigned region = metric.count(p) ? 2 : inch.count(p) ? 1 : 0;
        EXPECT_EQ(PDGetPaperRegion(Page(p)), region) << name;
        const PDLPaperSize* row = Row(Page(p));
        // The feed direction comes from the table row for 0 to 34, is 2 for the custom value 35
        // and 0 for 36, which has no row.
        const uint32_t feed = p == 35 ? 2 : row ? row->feedDirection : 0;
        EXPECT_EQ(PDGetAllowedFeedingDirection(Page(p)), feed) << name;
    }
    // A larger value without a row also gives feed direction 0, and 255 gives no region.
    EXPECT_EQ(PDGetAllowedFeedingDirection(Page(40)), 0u);
    EXPECT_EQ(PDGetPaperRegion(Page(255)), ePaperRegion_None);
}

// ---------------------------------------------------------------- sizes and limits

TEST(PaperSizeTest, ExtensionsInTheAskedUnit)
{
    // The multiplier counts units per millimetre: 1 gives millimetres, 10 tenths, 1000 micrometres
    // and 5000 fifths of a micrometre. Results round to nearest with halves up, so Letter's 215.9
    // mm gives 216 and 279.4 gives 279, while A4 Tab's 222.5 gives 223.
    const struct {
        const char* name;
        ePDLPageSize page;
        unsigned long multiplier;
        unsigned width, height;
    } cases[] = {
        {"Letter in micrometres", ePDLPageSize_Letter, 1000, 215900, 279400},
        {"Letter in millimetres rounds", ePDLPageSize_Letter, 1, 216, 279},
        {"A4 Tab half a millimetre rounds up", ePDLPageSize_ZVA4Tab, 1, 223, 297},
        {"Letter Tab", ePDLPageSize_ZVLetterTab, 10, 2284, 2794},
        {"A4 in 1/5000 mm", ePDLPageSize_A4, 5000, 1050000, 1485000},
        {"16K, the last row", ePDLPageSize_16K, 1000, 195000, 270000},
    };
    for (const auto& c : cases) {
        // The outputs start as 1 and 2, so a size that left them untouched would fail.
        unsigned width = 1, height = 2;
        EXPECT_TRUE(PDGetPaperSizeExtensions(c.page, width, height, c.multiplier)) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST(PaperSizeTest, ExtensionsOfASizeWithoutRowLeaveTheOutputs)
{
    for (unsigned p : {35u, 36u, 255u}) {
        // A size without a table row returns false and must leave both outputs as they were.
        unsigned width = 12345, height = 67890;
        EXPECT_FALSE(PDGetPaperSizeExtensions(Page(p), width, height, 1000)) << p;
        EXPECT_EQ(width, 12345u) << p;
        EXPECT_EQ(height, 67890u) << p;
    }
}

TEST(PaperSizeTest, CustomPaperLimits)
{
    const struct {
        const char* name;
        unsigned long multiplier;
        uint32_t minWidth, minHeight, maxWidth, maxHeight;
    } cases[] = {
        {"micrometres", 1000, 100000, 140000, 314000, 460000},
        {"millimetres", 1, 100, 140, 314, 460},
        {"1/5000 mm of the custom paper dialog", 5000, 500000, 700000, 1570000, 2300000},
        {"zero multiplier", 0, 0, 0, 0, 0},
    };
    // Custom limits are 100 x 140 to 314 x 460 millimetres times the multiplier, so 1000 gives
    // 100000 and 5000 gives 500000 for the minimum width; a zero multiplier gives zeros.
    for (const auto& c : cases) {
        const PDPaperDimensions minimum = PDGetMinimumCustomPaperSize(c.multiplier);
        const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(c.multiplier);
        EXPECT_EQ(minimum.width, c.minWidth) << c.name;
        EXPECT_EQ(minimum.height, c.minHeight) << c.name;
        EXPECT_EQ(maximum.width, c.maxWidth) << c.name;
        EXPECT_EQ(maximum.height, c.maxHeight) << c.name;
    }
}

TEST(PaperSizeTest, ImageableAreaRoundsHalfUpAndSaturates)
{
    // The area is 303022 by about 460036.33 micrometres, given in dots at the x and y resolutions
    // per inch: 303022 / 25400 * 600 is exactly 7158, and at 72 per inch 858.96 rounds up to 859.
    // Only the low 32 bits of each resolution count, so 0x100000258 acts as 600, and a result past
    // 32 bits saturates at 4294967295.
    const struct {
        const char* name;
        unsigned long x, y;
        uint32_t width, height;
    } cases[] = {
        {"600 dpi gives the dots", 600, 600, 7158, 10867},
        {"1200 dpi", 1200, 1200, 14316, 21734},
        {"points: 858.96 and 1304.04", 72, 72, 859, 1304},
        {"micrometres: 303022 exactly, 460036.33 rounds down", 25400, 25400, 303022, 460036},
        {"zero", 0, 0, 0, 0},
        {"only the low 32 bits count", 0x100000258ul, 0x100000258ul, 7158, 10867},
        {"saturates", 4294967295ul, 1000000000ul, 4294967295u, 4294967295u},
    };
    for (const auto& c : cases) {
        const PDPaperDimensions area = PDGetMaximumImagableArea(c.x, c.y);
        EXPECT_EQ(area.width, c.width) << c.name;
        EXPECT_EQ(area.height, c.height) << c.name;
    }
}

// ---------------------------------------------------------------- full bleed

TEST(MarginHintTest, DecisionTable)
{
    // Targets run one above page sizes, so target 2 is A4, 23 is ZVA4W and 36 the custom target.
    // On Auto the hint is 0 for a normal page, 2 for a wide page and 1 for tab and custom pages. A
    // wide, tab or custom target gives 1, except that a wide page on a wide target gives 2; a
    // normal target gives 0 to normal and custom pages. In this table the type matters only for a
    // wide page on a normal target: 2 for the constraint check, 1 for the PPD code, 0 otherwise.
    const struct {
        const char* name;
        unsigned page, target;
        ePDLGetMarginType type;
        unsigned hint;
    } cases[] = {
        {"A4 on Auto", 1, 0, ePDLGetMarginType_Constraint, 0},
        {"ZVA4W on Auto", 22, 0, ePDLGetMarginType_Constraint, 2},
        {"ZVA4W on Auto, PPD code", 22, 0, ePDLGetMarginType_PPDCode, 2},
        {"ZVA4Tab on Auto", 31, 0, ePDLGetMarginType_Constraint, 1},
        {"ZVLetterTab on Auto", 32, 0, ePDLGetMarginType_Constraint, 1},
        {"custom page on Auto", 35, 0, ePDLGetMarginType_Constraint, 1},
        {"A4 on target ZVA4W", 1, 23, ePDLGetMarginType_Constraint, 1},
        {"custom page on a wide target", 35, 23, ePDLGetMarginType_Constraint, 1},
        {"tab page on a wide target", 31, 23, ePDLGetMarginType_Constraint, 1},
        {"ZVA4W on target ZVA3W", 22, 22, ePDLGetMarginType_Constraint, 2},
        {"ZVA4W on target ZVA3W, PPD code", 22, 22, ePDLGetMarginType_PPDCode, 2},
        {"A4 on target ZVA4Tab", 1, 32, ePDLGetMarginType_Constraint, 1},
        {"ZVA4W on target ZVA4Tab", 22, 32, ePDLGetMarginType_Constraint, 1},
        {"A4 on the custom target", 1, 36, ePDLGetMarginType_Constraint, 1},
        {"ZVA4W on the custom target", 22, 36, ePDLGetMarginType_PPDCode, 1},
        {"ZVA4W on target A4, constraint check", 22, 2, ePDLGetMarginType_Constraint, 2},
        {"ZVA4W on target A4, PPD code", 22, 2, ePDLGetMarginType_PPDCode, 1},
        {"ZVA4W on target A4, other type", 22, 2, static_cast<ePDLGetMarginType>(7), 0},
        {"A4 on target A3", 1, 1, ePDLGetMarginType_Constraint, 0},
        {"custom page on target A3", 35, 1, ePDLGetMarginType_Constraint, 0},
        {"A4 on an unknown target", 1, 40, ePDLGetMarginType_Constraint, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDGetMarginHint(Page(c.page), Target(c.target), c.type), c.hint) << c.name;
}

// ---------------------------------------------------------------- binding

TEST(BindingTest, BestOtherBindingSide)
{
    // Left and Right give Top. For Top, and for an unknown side, a staple on the left or right
    // picks that side; otherwise the imposition direction picks Left for forward and Right for
    // reverse.
    const struct {
        const char* name;
        ePDLBinding binding;
        ePDLStaple staple;
        ePDLImposDir direction;
        ePDLBinding expected;
    } cases[] = {
        {"Left gives Top", ePDLBinding_Left, ePDLStaple_1StapleRight, ePDLImposDir_Reverse, ePDLBinding_Top},
        {"Right gives Top", ePDLBinding_Right, ePDLStaple_None, ePDLImposDir_Forward, ePDLBinding_Top},
        {"Top, no staple, forward", ePDLBinding_Top, ePDLStaple_None, ePDLImposDir_Forward, ePDLBinding_Left},
        {"Top, no staple, reverse", ePDLBinding_Top, ePDLStaple_None, ePDLImposDir_Reverse, ePDLBinding_Right},
        {"Top, 1Staple, reverse", ePDLBinding_Top, ePDLStaple_1Staple, ePDLImposDir_Reverse, ePDLBinding_Right},
        {"Top, 2Staple, forward", ePDLBinding_Top, ePDLStaple_2Staple, ePDLImposDir_Forward, ePDLBinding_Left},
        {"Top, staple right beats forward", ePDLBinding_Top, ePDLStaple_1StapleRight, ePDLImposDir_Forward, ePDLBinding_Right},
        {"Top, staple left beats reverse", ePDLBinding_Top, ePDLStaple_1StapleLeft, ePDLImposDir_Reverse, ePDLBinding_Left},
        {"unknown side counts as Top", static_cast<ePDLBinding>(9), ePDLStaple_None, ePDLImposDir_Reverse, ePDLBinding_Right},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PDGetBestOtherBindingSide(c.binding, c.staple, c.direction), c.expected) << c.name;
}

TEST(BindingTest, RelevanceAndCountCompare)
{
    // Binding is relevant for two staples or any punch; no staple, and the single staples tested,
    // are not.
    EXPECT_FALSE(PDGetBindingRelevance(ePDLStaple_None, ePDLPunch_None));
    EXPECT_FALSE(PDGetBindingRelevance(ePDLStaple_1StapleLeft, ePDLPunch_None));
    EXPECT_FALSE(PDGetBindingRelevance(ePDLStaple_1Staple, ePDLPunch_None));
    EXPECT_TRUE(PDGetBindingRelevance(ePDLStaple_2Staple, ePDLPunch_None));
    EXPECT_TRUE(PDGetBindingRelevance(ePDLStaple_None, ePDLPunch_2holes));
    EXPECT_TRUE(PDGetBindingRelevance(ePDLStaple_None, ePDLPunch_GBCStreampunch));

    // For both flag values only a count of exactly 2 is true among the counts tested, up to the
    // largest 32-bit value.
    for (bool flag : {false, true}) {
        EXPECT_FALSE(CountCompare(flag, 0));
        EXPECT_FALSE(CountCompare(flag, 1));
        EXPECT_TRUE(CountCompare(flag, 2));
        EXPECT_FALSE(CountCompare(flag, 3));
        EXPECT_FALSE(CountCompare(flag, 4294967295u));
    }
}

// ---------------------------------------------------------------- trays

// expected[v] is the engine tray of the feature value v; values from the
// table's end to 255 give None.
template <typename Feature>
void ExpectTrays(const char* feature, const std::vector<unsigned>& expected)
{
    // Each of the 256 values is cast to the feature type, so values without a named choice reach
    // PDConvertTray too.
    for (unsigned v = 0; v < 256; ++v) {
        const unsigned tray = v < expected.size() ? expected[v] : unsigned(eEngineTray_None);
        EXPECT_EQ(PDConvertTray(static_cast<Feature>(v)), tray) << feature << " value " << v;
    }
}

TEST(TrayTest, EveryTrayFeatureOnTheEngineNumbering)
{
    // InputSlot and PPSSource map value v to engine tray v. HeaderPage and the two cover trays
    // give engine tray 8 at value 0 and then count from 0 or 1; the PI cover trays reach only 6
    // and 7, and the tab trays start at 1 with no 8.
    ExpectTrays<ePDLInputSlot>("InputSlot", {0, 1, 2, 3, 4, 5});
    ExpectTrays<ePDLPPSSource>("PPSSource", {0, 1, 2, 3, 4, 5, 6, 7});
    ExpectTrays<ePDLHeaderPage>("HeaderPage", {8, 0, 1, 2, 3, 4, 5});
    ExpectTrays<ePDLFrontCoverTray>("FrontCoverTray", {8, 1, 2, 3, 4, 5});
    ExpectTrays<ePDLBackCoverTray>("BackCoverTray", {8, 1, 2, 3, 4, 5});
    ExpectTrays<ePDLPIFrontCoverTray>("PIFrontCoverTray", {8, 6, 7});
    ExpectTrays<ePDLPIBackCoverTray>("PIBackCoverTray", {8, 6, 7});
    ExpectTrays<ePDLTab1Tray>("Tab1Tray", {1, 2, 3, 4, 5});
    ExpectTrays<ePDLTab2Tray>("Tab2Tray", {1, 2, 3, 4, 5});
}

// A record whose media fields each hold a value that names its tray and
// component: tray t (0 Auto .. 5 MBT), component c (0 type .. 3 prepunched)
// holds 10 * t + c.
PDCoreData RecordWithNumberedMedia()
{
    // The media fields are filled through PDBytes by offset, so every tray and component gets its
    // own value without naming each field.
    PDCoreData core;
    unsigned char* bytes = PDBytes(core);
    const size_t first = tCDMediaTypeAuto::kOffset;
    for (unsigned tray = 0; tray < 6; ++tray)
        for (unsigned component = 0; component < 4; ++component)
            bytes[first + 4 * tray + component] = static_cast<unsigned char>(10 * tray + component);
    return core;
}

TEST(TrayTest, MediaOfEachSlot)
{
    // The media fields lie in tray order, type, weight, colour, prepunched.
    ASSERT_EQ(tCDMediaPrepunchedMBT::kOffset, tCDMediaTypeAuto::kOffset + 23);
    // MBT prepunched, tray 5 component 3, is 4 * 5 + 3 = 23 bytes past the first field, and LCT
    // weight is 4 * 4 + 1 = 17.
    ASSERT_EQ(tCDMediaWeightLCT::kOffset, tCDMediaTypeAuto::kOffset + 4 * 4 + 1);
    const PDCoreData core = RecordWithNumberedMedia();
    const struct {
        const char* name;
        unsigned slot, tray;
    } cases[] = {
        {"Auto", 0, 0}, {"Tray1", 1, 1}, {"Tray2", 2, 2}, {"Tray3", 3, 3}, {"LCT", 4, 4},
        {"MBT", 5, 5}, {"unknown slot reads Auto", 6, 0}, {"largest value reads Auto", 255, 0},
    };
    // Each slot must read its own tray's four fields, and a slot past MBT reads the Auto fields.
    for (const auto& c : cases) {
        const PDMediaData media = PDGetMediaData(static_cast<ePDLInputSlot>(c.slot), core);
        EXPECT_EQ(media.type, 10 * c.tray + 0) << c.name;
        EXPECT_EQ(media.weight, 10 * c.tray + 1) << c.name;
        EXPECT_EQ(media.color, 10 * c.tray + 2) << c.name;
        EXPECT_EQ(media.prepunched, 10 * c.tray + 3) << c.name;
    }
}

TEST(TrayTest, CurrentMediaFollowsTheRecordsSlotAndKeepsNotSet)
{
    PDCoreData core = RecordWithNumberedMedia();
    core.InputSlot.value = ePDLInputSlot_LCT;
    // LCT is tray 4, so its weight field holds 10 * 4 + 1 = 41; Auto's holds 1.
    EXPECT_EQ(PDGetCurrentMediaData(core).weight, 41u);
    core.InputSlot.value = ePDLInputSlot_Auto;
    EXPECT_EQ(PDGetCurrentMediaData(core).weight, 1u);

    // The value beyond the choices ("not set") passes unchanged.
    core.InputSlot.value = ePDLInputSlot_Tray2;
    core.MediaTypeTray2.value = 6;
    core.MediaWeightTray2.value = 12;
    core.MediaColorTray2.value = 7;
    core.MediaPrepunchedTray2.value = 2;
    const PDMediaData media = PDGetCurrentMediaData(core);
    EXPECT_EQ(media.type, kPDMediaNotSet.type);
    EXPECT_EQ(media.weight, kPDMediaNotSet.weight);
    EXPECT_EQ(media.color, kPDMediaNotSet.color);
    EXPECT_EQ(media.prepunched, kPDMediaNotSet.prepunched);
    // The constant's own values are pinned as well, so the Tray2 fields above really held the
    // not-set values.
    EXPECT_EQ(kPDMediaNotSet.type, 6u);
    EXPECT_EQ(kPDMediaNotSet.weight, 12u);
    EXPECT_EQ(kPDMediaNotSet.color, 7u);
    EXPECT_EQ(kPDMediaNotSet.prepunched, 2u);
}

// ---------------------------------------------------------------- page runs

struct PageRun {
    // Fields in the order of sEngineTrayChangeData, so MakeRuns can build each run by brace
    // initialisation.
    unsigned marker, first, last, flag;
};

PDEngineTrayRuns MakeRuns(const std::vector<PageRun>& runs)
{
    PDEngineTrayRuns result;
    for (const PageRun& r : runs)
        result.push_back({static_cast<unsigned char>(r.marker), r.first, r.last,
                          static_cast<unsigned char>(r.flag)});
    // No spare room, so that every insertion moves the vector.
    result.shrink_to_fit();
    return result;
}

std::string Describe(const PDEngineTrayRuns& runs)
{
    std::string text;
    for (const sEngineTrayChangeData& r : runs)
        text += "[" + std::to_string(r.first) + "-" + std::to_string(r.last) + " m" +
                std::to_string(r.marker) + " f" + std::to_string(r.flag) + "]";
    return text;
}

std::string Describe(const std::vector<PageRun>& runs)
{
    // Builds the expected list through MakeRuns, so expected tables print exactly as actual runs
    // do.
    return Describe(MakeRuns(runs));
}

TEST(PageRunTest, SplitRange)
{
    // SplitRange cuts the run at the iterator so that the given page begins a new run right after
    // it, both parts keeping marker and flag. A page equal to the run's first page, past its end,
    // or 0 changes nothing, and a reversed run is put in order whether cut or not. Only the low 32
    // bits of the page count, so 0x100000002 cuts at 2.
    const struct {
        const char* name;
        std::vector<PageRun> runs;
        unsigned at;  // index of the run to cut
        unsigned long page;
        std::vector<PageRun> expected;
    } cases[] = {
        {"at the first page nothing changes", {{1, 1, 9999, 0}}, 0, 1, {{1, 1, 9999, 0}}},
        {"at the last page", {{1, 1, 9999, 0}}, 0, 9999, {{1, 1, 9998, 0}, {1, 9999, 9999, 0}}},
        {"past the run nothing changes", {{1, 1, 9999, 0}}, 0, 10000, {{1, 1, 9999, 0}}},
        {"page 0 nothing changes", {{1, 1, 9999, 0}}, 0, 0, {{1, 1, 9999, 0}}},
        {"a middle run keeps its marker and flag",
         {{1, 1, 4, 1}, {0, 5, 10, 1}, {1, 11, 99, 0}}, 1, 7,
         {{1, 1, 4, 1}, {0, 5, 6, 1}, {0, 7, 10, 1}, {1, 11, 99, 0}}},
        {"a run out of order is put in order first", {{1, 10, 5, 0}}, 0, 7, {{1, 5, 6, 0}, {1, 7, 10, 0}}},
        {"a run out of order is put in order also when not cut", {{1, 10, 5, 0}}, 0, 5, {{1, 5, 10, 0}}},
        {"only the low 32 bits of the page count", {{1, 1, 9999, 0}}, 0, 0x100000002ul,
         {{1, 1, 1, 0}, {1, 2, 9999, 0}}},
    };
    for (const auto& c : cases) {
        PDEngineTrayRuns runs = MakeRuns(c.runs);
        const auto result = SplitRange(runs, runs.begin() + c.at, c.page);
        EXPECT_EQ(Describe(runs), Describe(c.expected)) << c.name;
        ASSERT_NE(result, runs.end()) << c.name;
        // The returned iterator is compared against the vector's begin after the call, so it must
        // stay valid after the insertion and point at the first part of the cut run.
        EXPECT_EQ(result - runs.begin(), static_cast<long>(c.at)) << c.name;
    }
}

TEST(PageRunTest, SplitRangeAtTheEndReturnsTheEnd)
{
    PDEngineTrayRuns runs = MakeRuns({{1, 1, 9999, 0}});
    // Passing the end iterator returns end and leaves the list alone, also on an empty list.
    EXPECT_EQ(SplitRange(runs, runs.end(), 5), runs.end());
    EXPECT_EQ(runs.size(), 1u);
    PDEngineTrayRuns none;
    EXPECT_EQ(SplitRange(none, none.end(), 5), none.end());
}

TEST(PageRunTest, SeperateAndInsertRange)
{
    // SeperateAndInsertRange gives pages from..to a run of their own with marker 0 and the given
    // flag, cutting the runs it overlaps and replacing those it covers; pages given backwards are
    // swapped, and runs out of order are put in order first. On an empty list it adds the one run.
    const struct {
        const char* name;
        std::vector<PageRun> runs;
        unsigned long from, to;
        bool flag;
        std::vector<PageRun> expected;
    } cases[] = {
        {"inside the one run", {{1, 1, 9999, 0}}, 5, 10, true,
         {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}},
        {"pages given backwards", {{1, 1, 9999, 0}}, 10, 5, true,
         {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}},
        {"replaces a run of the same pages", {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}, 1, 4, false,
         {{0, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}},
        {"replaces a middle run of the same pages", {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}, 5, 10, false,
         {{1, 1, 4, 0}, {0, 5, 10, 0}, {1, 11, 9999, 0}}},
        {"at the start of the run", {{1, 1, 9999, 1}}, 1, 3, false, {{0, 1, 3, 0}, {1, 4, 9999, 1}}},
        {"to the end of the run", {{1, 1, 9999, 1}}, 100, 9999, false, {{1, 1, 99, 1}, {0, 100, 9999, 0}}},
        {"one page", {{1, 1, 9999, 0}}, 7, 7, true, {{1, 1, 6, 0}, {0, 7, 7, 1}, {1, 8, 9999, 0}}},
        {"across runs: cuts the first, covers the middle, cuts the last",
         {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 9999, 0}}, 3, 20, true,
         {{1, 1, 2, 0}, {0, 3, 20, 1}, {1, 21, 9999, 0}}},
        {"across runs ending on a run's last page",
         {{1, 1, 4, 0}, {0, 5, 10, 1}, {1, 11, 20, 0}, {1, 21, 9999, 0}}, 5, 20, false,
         {{1, 1, 4, 0}, {0, 5, 20, 0}, {1, 21, 9999, 0}}},
        {"runs out of order are put in order", {{1, 9999, 1, 0}}, 5, 10, false,
         {{1, 1, 4, 0}, {0, 5, 10, 0}, {1, 11, 9999, 0}}},
        {"empty list", {}, 3, 5, true, {{0, 3, 5, 1}}},
        // Beyond every run the walk never stops: the new run goes first.
        {"past every run goes first", {{1, 1, 10, 0}}, 5, 20, false, {{0, 5, 20, 0}, {1, 1, 4, 0}}},
    };
    for (const auto& c : cases) {
        PDEngineTrayRuns runs = MakeRuns(c.runs);
        // Worked case: 3 to 20 over [1-4][5-10][11-9999] cuts the first run to 1-2, covers the
        // middle run and cuts the last to 21-9999; the cut parts keep their marker 1 and flag 0.
        SeperateAndInsertRange(runs, c.from, c.to, c.flag);
        EXPECT_EQ(Describe(runs), Describe(c.expected)) << c.name;
    }
}

TEST(PageRunTest, InsertedRunsTileThePages)
{
    // The way the per-page tray code uses it: start from one run over every
    // page and give several page ranges runs of their own.
    PDEngineTrayRuns runs = MakeRuns({{1, 1, 9999, 1}});
    // The ranges come unsorted and overlap earlier ones: [15,52] cuts [10,20] to 10-14, and cuts
    // the 50-54 left of [50,60] after [55,56] down to 53-54, while 55-56 and 57-60 stay as split.
    const unsigned long ranges[][2] = {{50, 60}, {10, 20}, {55, 56}, {1, 1}, {9000, 9999}, {15, 52}};
    for (const auto& r : ranges)
        SeperateAndInsertRange(runs, r[0], r[1], false);
    // The parts left of the starting run keep marker 1 and flag 1, every inserted range has marker
    // 0 and flag false, and together the runs cover 1 to 9999 with no gap or overlap.
    EXPECT_EQ(Describe(runs),
              Describe(std::vector<PageRun>{{0, 1, 1, 0}, {1, 2, 9, 1}, {0, 10, 14, 0}, {0, 15, 52, 0},
                                        {0, 53, 54, 0}, {0, 55, 56, 0}, {0, 57, 60, 0},
                                        {1, 61, 8999, 1}, {0, 9000, 9999, 0}}));
}

}  // namespace
