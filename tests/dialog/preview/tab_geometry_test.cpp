// The geometry of the tab previews, without a display.
#include "tab-geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The factor given to BuildTabOutline for lengths in micrometres: 1000 units to a millimetre.
constexpr unsigned long kMicrometres = 1000;
constexpr unsigned long kRecordUnits = 2540;   // the record's tab lengths: 2540 a millimetre

// A4 Tab paper in micrometres: 222.5 x 297 mm, base A4 210 mm wide.
TabOutline A4TabOutline(uint32_t above, uint32_t below, uint32_t height, uint16_t positions, uint32_t index,
                        int shape = kTabShapePlain)
{
    // The tab paper and its base sheet stay fixed here. Only the spaces, tab height, count, index
    // and shape vary from test to test.
    return BuildTabOutline(kMicrometres, 222500, 297000, 210000, 297000, above, below, height, positions, index,
                           shape);
}

// A tab's vertical extent on the sheet, in micrometres.
struct TabSpan {
    uint32_t top;
    uint32_t bottom;
};

TabSpan SpanOf(const TabOutline& o)
{
    // Going by the point order checked in the first test, p[5] is the tab's top at the base
    // sheet's edge and p[2] its bottom.
    return {o.p[5].y, o.p[2].y};
}

}  // namespace

TEST(TabOutlineTest, ThreeTabsOnA4TabPaperRunAtEqualGaps)
{
    // The tabs run from E = 10000 to B - F = 287000. The last one therefore starts at 287000 -
    // 20000 = 267000, and the single gap step is (267000 - 10000) / 2 = 128500, which puts the
    // middle tab at 138500.
    const TabSpan expected[] = {{10000, 30000}, {138500, 158500}, {267000, 287000}};
    for (uint32_t i = 0; i < 3; ++i) {
        const TabOutline o = A4TabOutline(10000, 10000, 20000, 3, i);
        ASSERT_TRUE(o.valid);
        EXPECT_EQ(SpanOf(o).top, expected[i].top) << "tab " << i;
        EXPECT_EQ(SpanOf(o).bottom, expected[i].bottom) << "tab " << i;
        // The outline's points in order, around the sheet with its tab.
        const TabPoint points[8] = {{0, 297000},      {210000, 297000},        {210000, expected[i].bottom},
                                    {222500, expected[i].bottom}, {222500, expected[i].top},
                                    {210000, expected[i].top},    {210000, 0}, {0, 0}};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(o.p[k].x, points[k].x) << "tab " << i << " p" << k;
            EXPECT_EQ(o.p[k].y, points[k].y) << "tab " << i << " p" << k;
        }
    }
}

TEST(TabOutlineTest, LengthsInTheRecordsUnitGiveTheSameTabs)
{
    // 10 mm, 10 mm, 20 mm in 1/2540 mm on the sheet sizes in the same unit.
    const TabOutline o = BuildTabOutline(kRecordUnits, 565150, 754380, 533400, 754380, 25400, 25400, 50800, 3, 1,
                                         kTabShapePlain);
    ASSERT_TRUE(o.valid);
    // The spans come out in micrometres whatever the factor, so they equal those of the middle tab
    // in the first test.
    EXPECT_EQ(SpanOf(o).top, 138500u);
    EXPECT_EQ(SpanOf(o).bottom, 158500u);
}

TEST(TabOutlineTest, ShapesMoveTheSheetOrWidenTheTab)
{
    const struct {
        const char* name;
        int shape;
        uint32_t left, sheetRight, tabRight;
    } cases[] = {
        {"plain", kTabShapePlain, 0, 210000, 222500},
        {"pulled out by half the extension", kTabShapePulledOut, 6250, 216250, 228750},
        {"widened as far as a pulled-out tab", kTabShapeWidened, 0, 210000, 228750},
    };
    for (const auto& c : cases) {
        const TabOutline o = A4TabOutline(10000, 10000, 20000, 3, 0, c.shape);
        // p[0].x is the sheet's left edge, p[1].x the base sheet's right edge, and p[3].x and
        // p[4].x the tab's outer edge.
        EXPECT_EQ(o.p[0].x, c.left) << c.name;
        EXPECT_EQ(o.p[1].x, c.sheetRight) << c.name;
        EXPECT_EQ(o.p[3].x, c.tabRight) << c.name;
        EXPECT_EQ(o.p[4].x, c.tabRight) << c.name;
    }
}

TEST(TabOutlineTest, SpacesAndHeightAreLimitedBySheet)
{
    const struct {
        const char* name;
        uint32_t above, below, height;
        uint16_t positions;
        uint32_t index;
        TabSpan expected;
    } cases[] = {
        // E + F not below the sheet height: both count as 0.
        {"spaces fill the sheet", 150000, 147000, 20000, 2, 1, {277000, 297000}},
        {"spaces beyond the sheet", 4000000000u, 4000000000u, 20000, 2, 0, {0, 20000}},
        // G larger than what remains is cut to it.
        {"height cut to the rest", 10000, 10000, 400000, 2, 0, {10000, 287000}},
        {"single tab runs from E to B - F", 10000, 20000, 5000, 1, 0, {10000, 277000}},
        {"no positions count as one", 10000, 20000, 5000, 0, 0, {10000, 277000}},
        // Tabs that do not fit overlap; the last still ends at B - F.
        {"overlapping first", 0, 0, 50000, 10, 0, {0, 50000}},
        {"overlapping last", 0, 0, 50000, 10, 9, {247000, 297000}},
    };
    for (const auto& c : cases) {
        const TabOutline o = A4TabOutline(c.above, c.below, c.height, c.positions, c.index);
        ASSERT_TRUE(o.valid) << c.name;
        EXPECT_EQ(SpanOf(o).top, c.expected.top) << c.name;
        EXPECT_EQ(SpanOf(o).bottom, c.expected.bottom) << c.name;
    }
}

TEST(TabOutlineTest, PositionArithmeticDoesNotOverflow)
{
    // 65535 positions of 65 mm: n x G is far beyond 32 bits in micrometres
    // times the index, yet the tabs run from the top to the bottom.
    const TabOutline first = A4TabOutline(0, 0, 65000, 65535, 0);
    const TabOutline middle = A4TabOutline(0, 0, 65000, 65535, 32767);
    const TabOutline last = A4TabOutline(0, 0, 65000, 65535, 65534);
    ASSERT_TRUE(first.valid && middle.valid && last.valid);
    EXPECT_EQ(SpanOf(first).top, 0u);
    EXPECT_EQ(SpanOf(last).bottom, 297000u);
    EXPECT_GT(SpanOf(middle).top, 0u);
    EXPECT_LT(SpanOf(middle).bottom, 297000u);
}

TEST(TabOutlineTest, BadInputGivesAnInvalidOutline)
{
    // Factor 0, sheet height 0, and an index equal to the count (indices start at 0) each leave
    // valid false.
    EXPECT_FALSE(BuildTabOutline(0, 222500, 297000, 210000, 297000, 0, 0, 1000, 3, 0, kTabShapePlain).valid)
        << "a factor of 0 is refused, not divided by";
    EXPECT_FALSE(BuildTabOutline(kMicrometres, 222500, 0, 210000, 297000, 0, 0, 1000, 3, 0, kTabShapePlain).valid)
        << "sheet without height";
    EXPECT_FALSE(A4TabOutline(0, 0, 1000, 3, 3).valid) << "index beyond the positions";
}

TEST(TabOutlineTest, ScalingRoundsAndOffsets)
{
    const TabOutline o = A4TabOutline(10000, 10000, 20000, 3, 0);
    // The two scales are x and y pixels per unit, followed by the x and y offsets. p[3] of tab 0
    // is (222500, 30000): 222.5 rounds to 223, minus 100 gives 123, and 45 + 5 gives 50. For p[0],
    // 297000 x 0.0015 = 445.5 rounds to 446.
    const ScaledTabOutline s = ScaleTabOutline(o, 0.001, 0.0015, -100, 5);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.p[3].x, 223 - 100);   // 222.5 rounds away from zero
    EXPECT_EQ(s.p[3].y, 45 + 5);      // 30000 x 0.0015
    EXPECT_EQ(s.p[0].y, 446 + 5);     // 445.5
    // Offsetting adds to every point: 123 + 1 = 124 and 50 + 1 = 51.
    const ScaledTabOutline moved = OffsetTabOutline(s, 1, 1);
    EXPECT_EQ(moved.p[3].x, 124);
    EXPECT_EQ(moved.p[3].y, 51);
    // INT32_MAX + 123 is held at INT32_MAX instead of overflowing.
    const ScaledTabOutline far = OffsetTabOutline(s, INT32_MAX, 0);
    EXPECT_EQ(far.p[3].x, INT32_MAX) << "sums saturate";
}

TEST(TabSheetSizesTest, OnlyTabPaperHasSizes)
{
    TabSheetSizes sizes{};
    ASSERT_TRUE(GetTabSheetSizes(ePDLPageSize_ZVA4Tab, kMicrometres, sizes));
    EXPECT_EQ(sizes.tabWidth, 222500u);
    EXPECT_EQ(sizes.tabHeight, 297000u);
    EXPECT_EQ(sizes.baseWidth, 210000u);
    ASSERT_TRUE(GetTabSheetSizes(ePDLPageSize_ZVLetterTab, kMicrometres, sizes));
    // Letter Tab is 228.4 mm wide on a 215.9 mm base. Plain A4, the custom size and factor 0 all
    // give false.
    EXPECT_EQ(sizes.tabWidth, 228400u);
    EXPECT_EQ(sizes.baseWidth, 215900u);
    EXPECT_FALSE(GetTabSheetSizes(ePDLPageSize_A4, kMicrometres, sizes));
    EXPECT_FALSE(GetTabSheetSizes(static_cast<ePDLPageSize>(ePDLPageSize_Custom), kMicrometres, sizes));
    EXPECT_FALSE(GetTabSheetSizes(ePDLPageSize_ZVA4Tab, 0, sizes));
}

// The position preview of the Tab settings page: 200 x 310 pixels, lengths
// in micrometres.
class TabStackTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 310;

    TabStack Stack(uint32_t height, uint16_t positions) const
    {
        // A4 Tab with 10 mm spaces above and below; only the tab height and the number of
        // positions vary.
        return {ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, height, positions};
    }
    // The middle of tab index i (0-based), widened shape, in the window.
    TabPixelPoint MiddleOf(const TabStack& stack, uint32_t i) const
    {
        TabStackFrame frame{};
        // A failed frame is reported here but not returned on; the outline is then built from the
        // zeroed frame.
        EXPECT_TRUE(GetTabStackFrame(stack, kWidth, kHeight, frame));
        // The plain-shape outline in window pixels. Its outer part runs from p[2].x (base sheet
        // edge) to p[3].x (tab edge) and from p[4].y (top) to p[3].y (bottom), and the helper
        // returns the middle of that part.
        const ScaledTabOutline o = BuildStackOutline(stack, frame, i, kTabShapePlain);
        return {(o.p[2].x + o.p[3].x) / 2, (o.p[4].y + o.p[3].y) / 2};
    }
    unsigned Hit(const TabStack& stack, TabPixelPoint at, unsigned current) const
    {
        // Both tolerances are 0 here. The result is a tab number counted from 1, or 0 when nothing
        // is hit.
        return HitTestTabStack(stack, kWidth, kHeight, at.x, at.y, current, 0, 0);
    }
};

TEST_F(TabStackTest, FrameFitsTheSheetHeightIntoTheWindow)
{
    TabStackFrame frame{};
    ASSERT_TRUE(GetTabStackFrame(Stack(20000, 3), kWidth, kHeight, frame));
    // The sheet's 297 mm is fitted into 300 of the 310 rows. The y offset is half of what is left,
    // (310 - 300) / 2 = 5; for Letter Tab at 296 rows it is (310 - 296) / 2 = 7.
    EXPECT_DOUBLE_EQ(frame.scale, 300.0 / 297000);
    EXPECT_EQ(frame.xOffset, -100);
    EXPECT_EQ(frame.yOffset, 5);
    TabStack letter = Stack(20000, 3);
    letter.page = ePDLPageSize_ZVLetterTab;
    ASSERT_TRUE(GetTabStackFrame(letter, kWidth, kHeight, frame));
    EXPECT_DOUBLE_EQ(frame.scale, 296.0 / 279400);
    EXPECT_EQ(frame.yOffset, 7);
}

TEST_F(TabStackTest, NothingIsLaidOutForBadInput)
{
    TabStackFrame frame{};
    const struct {
        const char* name;
        TabStack stack;
        int height;
    } cases[] = {
        {"plain A4", {ePDLPageSize_A4, kMicrometres, 0, 0, 1000, 3}, kHeight},
        {"no positions", Stack(20000, 0), kHeight},
        {"too many positions", Stack(20000, kMaxTabPositions + 1), kHeight},
        {"factor 0", {ePDLPageSize_ZVA4Tab, 0, 0, 0, 1000, 3}, kHeight},
        {"window too low for a positive scale", Stack(20000, 3), 10},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GetTabStackFrame(c.stack, kWidth, c.height, frame)) << c.name;
        // Hit testing refuses the same inputs that the frame refuses. It returns 0 even with
        // 2-pixel tolerances and a point that lies near where a tab would be.
        EXPECT_EQ(HitTestTabStack(c.stack, kWidth, c.height, 150, 10, 0, 2, 2), 0u) << c.name;
    }
}

TEST_F(TabStackTest, EachSeparateTabHitsItsOwnNumber)
{
    const TabStack stack = Stack(20000, 3);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Hit(stack, MiddleOf(stack, i), 0), i + 1) << "tab " << i;
        // Where only one tab lies under the point, the current number plays no part.
        EXPECT_EQ(Hit(stack, MiddleOf(stack, i), 2), i + 1) << "tab " << i << " with another current";
    }
    // (10, 150) falls on the base sheet, left of the tab column.
    EXPECT_EQ(Hit(stack, {10, 150}, 0), 0u) << "outside every tab";
}

TEST_F(TabStackTest, ClicksCycleThroughOverlappingTabs)
{
    // Fifteen 60 mm tabs on 277 mm overlap: the middle of tab 7 (index 6)
    // lies within tabs 6, 7 and 8 at least.
    const TabStack stack = Stack(60000, 15);
    const TabPixelPoint at = MiddleOf(stack, 6);
    std::vector<unsigned> seen;
    unsigned current = 0;
    for (int click = 0; click < 8; ++click) {
        // Each click passes back the previous result as current, the way successive clicks would.
        current = Hit(stack, at, current);
        seen.push_back(current);
    }
    ASSERT_GE(seen[0], 1u);
    // The first click gives the lowest; each further click the next one up,
    // and the last wraps to the lowest.
    size_t wrap = 1;
    // Walk the run while each hit is exactly one more than the one before; the first hit that does
    // not rise marks the wrap.
    while (wrap < seen.size() && seen[wrap] > seen[wrap - 1]) {
        EXPECT_EQ(seen[wrap], seen[wrap - 1] + 1) << "click " << wrap;
        ++wrap;
    }
    ASSERT_LT(wrap, seen.size());
    EXPECT_GE(wrap, 3u) << "at least three tabs overlap there";
    EXPECT_EQ(seen[wrap], seen[0]) << "the last hit wraps to the first";
    // The run must contain tab 7, whose middle was clicked.
    EXPECT_LE(seen[0], 7u);
    EXPECT_GE(seen[wrap - 1], 7u);
    // When current is not among the tabs under the point, the cycle restarts at the lowest one.
    EXPECT_EQ(Hit(stack, at, 15), seen[0]) << "a current position that is not hit";
}

TEST_F(TabStackTest, ToleranceWidensTheTabs)
{
    const TabStack stack = Stack(20000, 3);
    TabStackFrame frame{};
    ASSERT_TRUE(GetTabStackFrame(stack, kWidth, kHeight, frame));
    const ScaledTabOutline o = BuildStackOutline(stack, frame, 0, kTabShapeWidened);
    const int y = (o.p[4].y + o.p[3].y) / 2;
    // Even with both tolerances at 0, a point 2 pixels past the widened tab's edge still hits, and
    // 3 pixels misses. Tolerances of 5 reach 5 pixels.
    EXPECT_EQ(HitTestTabStack(stack, kWidth, kHeight, o.p[3].x + 2, y, 0, 0, 0), 1u) << "at least 2 pixels";
    EXPECT_EQ(HitTestTabStack(stack, kWidth, kHeight, o.p[3].x + 3, y, 0, 0, 0), 0u);
    EXPECT_EQ(HitTestTabStack(stack, kWidth, kHeight, o.p[3].x + 5, y, 0, 5, 5), 1u);
}

TEST(TabPreviewFitTest, HeightOrWidthLimits)
{
    const TabSheetSizes a4Tab{222500, 297000, 210000, 297000};
    TabPreviewFit fit{};
    // 20 mm tab in a 100 x 112 rectangle: 100 pixels for 20 mm, the 12.5 mm
    // extension takes 63 (62.5 rounded).
    ASSERT_TRUE(FitTabPreview(10, 20, 100, 112, 20000, a4Tab, fit));
    EXPECT_DOUBLE_EQ(fit.scale, 100.0 / 20000);
    EXPECT_EQ(fit.x0, 16);
    EXPECT_EQ(fit.y0, 26);
    EXPECT_EQ(fit.x1, 16 + 63);
    EXPECT_EQ(fit.y1, 26 + 100);
    // A narrow rectangle: 40 pixels for the extension, the height follows.
    ASSERT_TRUE(FitTabPreview(0, 0, 52, 112, 20000, a4Tab, fit));
    EXPECT_DOUBLE_EQ(fit.scale, 40.0 / 12500);
    EXPECT_EQ(fit.x1 - fit.x0, 40);
    EXPECT_EQ(fit.y1 - fit.y0, 64);
    EXPECT_EQ(fit.y0, 24);
    const struct {
        const char* name;
        int width, height;
        uint32_t tabHeight;
        TabSheetSizes sheets;
    } refused[] = {
        {"tab height 0", 100, 112, 0, a4Tab},
        {"rectangle too low", 100, 12, 20000, a4Tab},
        {"no tab extension", 100, 112, 20000, {210000, 297000, 210000, 297000}},
        {"rectangle too narrow", 12, 112, 20000, a4Tab},
        {"height below a pixel", 13, 112, 10, a4Tab},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(FitTabPreview(0, 0, c.width, c.height, c.tabHeight, c.sheets, fit)) << c.name;
    }
}

TEST(DimensionLabelTest, LabelsKeepInsideTheWindowAndClearOfEachOther)
{
    const int band[2] = {40, 55};
    const struct {
        const char* name;
        int aY, bY, h, windowHeight;
        const int* earlier;
        int expected;
    } cases[] = {
        {"centred between the ends", 100, 200, 20, 300, nullptr, 140},
        {"at least 1", 0, 10, 20, 300, nullptr, 1},
        {"kept above the bottom", 280, 300, 20, 300, nullptr, 279},
        {"moved below an earlier label", 30, 80, 20, 300, band, 63},
        {"touching counts as meeting", 0, 120, 20, 300, band, 63},
        {"clear of the earlier label", 100, 200, 20, 300, band, 140},
        {"moved above when below has no room", 30, 80, 20, 80, band, 12},
        {"window too low", 0, 10, 20, 20, nullptr, -1},
    };
    for (const auto& c : cases) {
        // The label is h high and centred between aY and bY, for example (100 + 200) / 2 - 10 =
        // 140. It is kept at least at 1 and at most windowHeight - h - 1 = 279. A label meeting
        // the earlier band moves 8 pixels past it, to 55 + 8 = 63, or, when there is no room
        // below, above it, to 40 - 8 - 20 = 12. A window too low for the label gives -1.
        EXPECT_EQ(PlaceDimensionLabel(c.aY, c.bY, c.h, c.windowHeight, c.earlier), c.expected) << c.name;
    }
}
