// What the Tab Settings page computes without a window: the tab height's
// range on the sheet's edge, the height that follows a change of tab paper,
// the arrow steps of the tab font size, and the tab sets of a tab list.
#include "tab-settings-logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic-test-support.h"

using logic_test::Defaults;

namespace {

// 2540 record units make a millimetre.
constexpr uint32_t Mm(double mm)
{
    // Rounds to the nearest unit by adding 0.5 before truncation. Mm(40.3) is 102362, the A4 Tab
    // default height below, and Mm(34.3) is 87122, the Letter Tab default.
    return static_cast<uint32_t>(mm * 2540 + 0.5);
}

// One tab setting's values as WithTabSetting writes them into a record.
struct Sheet {
    unsigned char paper;   // 0 A4 Tab, 1 Letter Tab, others unchecked bytes
    uint32_t above, height, below;
    uint16_t count;
};

// Starts from the record defaults and writes the sheet into the Tab1 fields for k 0 and into the
// Tab2 fields for any other k, so each case is checked on both settings.
PDCoreData WithTabSetting(unsigned k, const Sheet& s)
{
    PDCoreData r = Defaults();
    if (k == 0) {
        r.Tab1PageSize.value = s.paper;
        r.Tab1SpaceAbove.Set(s.above);
        r.Tab1Height.Set(s.height);
        r.Tab1SpaceBelow.Set(s.below);
        r.Tab1NumOfTabs.Set(s.count);
    } else {
        r.Tab2PageSize.value = s.paper;
        r.Tab2SpaceAbove.Set(s.above);
        r.Tab2Height.Set(s.height);
        r.Tab2SpaceBelow.Set(s.below);
        r.Tab2NumOfTabs.Set(s.count);
    }
    return r;
}

}  // namespace

// Lengths are 297 mm and 279.4 mm in the given unit, so A4 Tab at 2540 units per mm is 754380 and
// at 10 units is 2970. Papers that are not tab papers, here A4 and Custom, give 0 for both values.
TEST(TabSettingsLogic, SheetLengthsAndDefaultHeightsOfTheTabPapers)
{
    struct Case {
        ePDLPageSize page;
        unsigned long unitsPerMm;
        uint32_t length, defaultHeight;
    } cases[] = {
        {ePDLPageSize_ZVA4Tab, 2540, 754380, 102362},
        {ePDLPageSize_ZVLetterTab, 2540, 709676, 87122},
        {ePDLPageSize_ZVA4Tab, 10, 2970, 403},
        {ePDLPageSize_ZVLetterTab, 10, 2794, 343},
        {ePDLPageSize_A4, 2540, 0, 0},
        {static_cast<ePDLPageSize>(ePDLPageSize_Custom), 2540, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTabSheetLength(c.page, c.unitsPerMm), c.length) << c.page << " " << c.unitsPerMm;
        EXPECT_EQ(GetDefaultTabHeight(c.page, c.unitsPerMm), c.defaultHeight) << c.page << " " << c.unitsPerMm;
    }
}

TEST(TabSettingsLogic, HeightRangeLiesBetweenTheSpaces)
{
    struct Case {
        const char* name;
        Sheet sheet;
        bool known;
        uint32_t minimum, maximum;
    } cases[] = {
        {"A4 Tab, 5 tabs", {0, Mm(34), Mm(40.3), Mm(34), 5}, true, Mm(2.5), Mm(229)},
        {"A4 Tab, one tab: the whole edge", {0, Mm(34), Mm(40.3), Mm(34), 1}, true, Mm(229), Mm(229)},
        {"Letter Tab, 5 tabs", {1, Mm(34), Mm(34.3), Mm(34), 5}, true, Mm(2.5), Mm(211.4)},
        {"no spaces: the sheet's edge", {0, 0, Mm(40.3), 0, 2}, true, Mm(2.5), Mm(297)},
        {"spaces leaving less than the minimum", {0, Mm(148), Mm(40.3), Mm(148), 5}, true, Mm(2.5), Mm(2.5)},
        {"count 0 of an unchecked record counts as one", {0, Mm(34), Mm(40.3), Mm(34), 0}, true, Mm(229), Mm(229)},
        {"spaces filling the edge", {0, Mm(200), Mm(40.3), Mm(97), 5}, false, 0, 0},
        {"spaces beyond 32 bits together", {0, 0xFFFFFF00u, Mm(40.3), 0x200u, 5}, false, 0, 0},
        {"a paper byte naming no tab paper", {7, Mm(34), Mm(40.3), Mm(34), 5}, false, 0, 0},
    };
    for (const Case& c : cases)
        for (unsigned k : {0u, 1u}) {
            const PDCoreData r = WithTabSetting(k, c.sheet);
            // Seeded with values no case expects, so a false return can be checked to leave the
            // range untouched.
            TabHeightRange range{111, 222};
            ASSERT_EQ(GetTabHeightRange(r, k, range), c.known) << c.name << " k=" << k;
            if (!c.known) {
                EXPECT_EQ(range.minimum, 111u) << c.name;   // untouched
                EXPECT_EQ(range.maximum, 222u) << c.name;
                continue;
            }
            EXPECT_EQ(range.minimum, c.minimum) << c.name << " k=" << k;
            EXPECT_EQ(range.maximum, c.maximum) << c.name << " k=" << k;
        }
}

TEST(TabSettingsLogic, HeightsArePulledIntoTheRange)
{
    const TabHeightRange range{Mm(2.5), Mm(229)};
    const TabHeightRange single{Mm(229), Mm(229)};
    struct Case {
        TabHeightRange range;
        uint32_t height, pulled;
    } cases[] = {
        {range, Mm(40.3), Mm(40.3)}, {range, Mm(250), Mm(229)}, {range, 0, Mm(2.5)}, {single, Mm(40.3), Mm(229)},
    };
    // Heights outside the range are clamped: 250 mm becomes 229 mm and 0 becomes 2.5 mm. A
    // single-value range forces its one height.
    for (const Case& c : cases)
        EXPECT_EQ(PullIntoTabHeightRange(c.height, c.range), c.pulled) << c.height;
}

// The tab paper has just changed to paper; the height still being the other
// paper's default follows to the new paper's.
TEST(TabSettingsLogic, HeightFollowsTheTabPaperOnlyFromTheOtherDefault)
{
    struct Case {
        const char* name;
        unsigned char paper;
        uint32_t height;
        bool changes;
        uint32_t after;
    } cases[] = {
        {"to Letter Tab at 40.3 mm", 1, Mm(40.3), true, Mm(34.3)},
        {"to Letter Tab at 40.0 mm", 1, Mm(40), false, 0},
        {"to A4 Tab at 34.3 mm", 0, Mm(34.3), true, Mm(40.3)},
        {"to A4 Tab at 40.3 mm", 0, Mm(40.3), false, 0},
        {"to A4 Tab within rounding of 34.3 mm", 0, Mm(34.3) + 100, true, Mm(40.3)},
        {"to a byte naming no tab paper", 9, Mm(34.3), false, 0},
    };
    // The height moves only if it equals, within rounding, the other tab paper's default. 40.3 mm
    // on a change to Letter Tab becomes 34.3 mm, while 40.0 mm stays. Mm(34.3)+100 still counts as
    // 34.3 mm. The 4711 seed must survive every false return.
    for (const Case& c : cases)
        for (unsigned k : {0u, 1u}) {
            const PDCoreData r = WithTabSetting(k, Sheet{c.paper, Mm(34), c.height, Mm(34), 5});
            uint32_t height = 4711;
            EXPECT_EQ(GetHeightAfterTabPaperChange(r, k, height), c.changes) << c.name;
            EXPECT_EQ(height, c.changes ? c.after : 4711u) << c.name;
        }
}

// Font sizes in tenths of a point; an arrow moves by 10 / divisor tenths.
TEST(TabSettingsLogic, FontSizeStepsMeetAtEightPoints)
{
    struct Case {
        int32_t value, up, down;
        uint32_t minPlaces;
    } cases[] = {
        {40, 45, 35, 1},  {75, 80, 70, 1},  {76, 81, 71, 1},   {79, 80, 74, 1},   {80, 90, 75, 0},
        {84, 94, 79, 0},  {85, 95, 80, 0},  {90, 100, 80, 0},  {120, 130, 110, 0}, {720, 730, 710, 0},
    };
    // Below 80 tenths the arrows move by 5 tenths and show one decimal place. From 80 up, an up
    // arrow moves by 10 with no decimals, but a down arrow from 80 to 85 still moves by 5. An up
    // step from 79 stops at 80, so the steps meet at eight points.
    for (const Case& c : cases) {
        const FontSizeSteps steps = GetFontSizeSteps(c.value, 10);
        EXPECT_EQ(c.value + 10 / static_cast<int32_t>(steps.upDivisor), c.up) << c.value;
        EXPECT_EQ(c.value - 10 / static_cast<int32_t>(steps.downDivisor), c.down) << c.value;
        EXPECT_EQ(steps.minPlaces, c.minPlaces) << c.value;
    }
}

namespace {

// tabType selects the tab setting an entry belongs to, and position 0 means the entry has no tab
// position.
struct Entry {
    unsigned char printType, tabType, position;
    const char* text;
};

// Gives each entry its own single page, numbered 1, 2, 3... in vector order, so list order is page
// order.
PDTrayList TabList(const std::vector<Entry>& entries)
{
    PDTrayList list;
    unsigned short page = 1;
    for (const Entry& e : entries) {
        PDRangeOf<PDTrayData> entry;
        entry.value.printType = e.printType;
        entry.value.tab.tabType = e.tabType;
        entry.value.tab.tabPosition = e.position;
        entry.value.tab.SetText(e.text);
        entry.pages.push_back(PDPageRange(page, page));
        ++page;
        list.push_back(entry);
    }
    return list;
}

constexpr unsigned char kTab = ePDLPPSPrintType_Tab;
constexpr unsigned char kSingle = ePDLPPSPrintType_PrintSingleSided;

}  // namespace

// Only Tab print-type entries of the asked setting count. A set is a run of strictly rising
// positions: 1,2,3,1,2 makes two sets, and 2,2 makes two, since a repeat starts a new set.
// Position 0 is skipped, so 2,0,3 is one set. A tabType of 7 counts for neither setting.
TEST(TabSettingsLogic, TabSetsAreRunsOfRisingPositions)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        unsigned sets[2];
    } cases[] = {
        {"1, 2, 3, 1, 2", {{kTab, 0, 1, ""}, {kTab, 0, 2, ""}, {kTab, 0, 3, ""}, {kTab, 0, 1, ""}, {kTab, 0, 2, ""}}, {2, 0}},
        {"2, 2", {{kTab, 0, 2, ""}, {kTab, 0, 2, ""}}, {2, 0}},
        {"positions 0 ignored", {{kTab, 0, 2, ""}, {kTab, 0, 0, ""}, {kTab, 0, 3, ""}}, {1, 0}},
        {"the other setting's and other print types' entries ignored",
         {{kTab, 1, 1, ""}, {kSingle, 0, 1, ""}, {kTab, 0, 4, ""}, {kTab, 1, 1, ""}, {kSingle, 0, 1, ""}},
         {1, 2}},
        {"an unknown setting byte", {{kTab, 7, 1, ""}}, {0, 0}},
        {"empty", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        const PDTrayList list = TabList(c.entries);
        EXPECT_EQ(CountTabSets(list, 0), c.sets[0]) << c.name;
        EXPECT_EQ(CountTabSets(list, 1), c.sets[1]) << c.name;
    }
}

// Sets are counted from 0 per setting, so a2 is in set 0 and b2 in set 1. Set 1 has no position 3,
// set 2 does not exist, and position 0 is never found. The k 1 entry "other" forms that setting's
// own set 0.
TEST(TabSettingsLogic, TabOfASetIsFoundByItsPosition)
{
    const PDTrayList list = TabList({{kTab, 0, 1, "a1"},
                                     {kTab, 0, 2, "a2"},
                                     {kTab, 1, 2, "other"},
                                     {kTab, 0, 3, "a3"},
                                     {kTab, 0, 1, "b1"},
                                     {kTab, 0, 0, "unnumbered"},
                                     {kTab, 0, 2, "b2"}});
    struct Case {
        unsigned k, tab, set;
        const char* text;   // null: none
    } cases[] = {
        {0, 2, 0, "a2"}, {0, 2, 1, "b2"}, {0, 1, 1, "b1"}, {0, 3, 1, nullptr},
        {0, 3, 2, nullptr}, {1, 2, 0, "other"}, {1, 1, 0, nullptr}, {0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        const PDTabSubData* tab = FindTabOfSet(list, c.k, c.tab, c.set);
        if (c.text == nullptr) {
            EXPECT_EQ(tab, nullptr) << c.k << " " << c.tab << " " << c.set;
            continue;
        }
        ASSERT_NE(tab, nullptr) << c.k << " " << c.tab << " " << c.set;
        EXPECT_EQ(std::string(tab->text()), c.text);
    }
}
