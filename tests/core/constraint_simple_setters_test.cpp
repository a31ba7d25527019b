// The setters that only store or run one shared check, the wide-target rule
// of the page size and the print position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "constraint-test-support.h"
#include "tab-fonts.h"

namespace {

using namespace constraint_test;

// Builds an expected list of names to compare with what Names returns.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// A custom page of 150 x 200 mm matches no standard size.
void MakeCustomPage(PDCoreData& record)
{
    // Sets a custom page size with a width of 150000 and a height of 200000.
    Apply(record, {{"PageSize", ePDLPageSize_Custom}, {"CustomPageSizeWidth", 150000}, {"CustomPageSizeHeight", 200000}});
}

// ---------------------------------------------------------------- which setters check what

struct CheckCase {
    // name labels the test instance and setter is the field whose setter runs. The two flags say
    // whether that setter is expected to run the page-size check and the full-bleed check.
    const char* name;
    const char* setter;
    bool pageSizeCheck;
    bool fullBleedCheck;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

class SetterChecks : public ::testing::TestWithParam<CheckCase> {};

// Each setter is called with the value its field holds and no initiator
// (EmptyCDTrait), so that no rule is held back. The page-size check shows as
// the Auto tray turning to Tray1 for a custom page; the full-bleed check as
// FullBleed turning True for an A4 page on a wide target.
TEST_P(SetterChecks, RunsTheChecksOfItsTable) {
    // Each of the two blocks uses a fresh neutral record, so changes made by the first check
    // cannot feed the second.
    const CheckCase& c = GetParam();
    {
        auto record = NeutralRecord();
        MakeCustomPage(*record);
        // The setter is given the value the field already holds. Any change to InputSlot or
        // FullBleed must therefore come from a check.
        const long long value = Get(*record, c.setter);
        RunSetter(*record, c.setter, value, "-");
        // Without the page-size check, InputSlot stays at the neutral Auto.
        EXPECT_EQ(record->InputSlot.value, c.pageSizeCheck ? ePDLInputSlot_Tray1 : ePDLInputSlot_Auto)
            << "page-size check";
    }
    {
        auto record = NeutralRecord();
        Apply(*record, {{"TargetPaperSize", ePDLTargetPaperSize_ZVA4W}});
        const long long value = Get(*record, c.setter);
        RunSetter(*record, c.setter, value, "-");
        // Without the full-bleed check, FullBleed stays False on the ZVA4W target.
        EXPECT_EQ(record->FullBleed.value, c.fullBleedCheck ? ePDLFullBleed_True : ePDLFullBleed_False)
            << "full-bleed check";
    }
}

// Each row names a setter and the checks it must run. For example, FullBleed runs only the
// full-bleed check, and CustomPageSizeHeight runs neither.
INSTANTIATE_TEST_SUITE_P(
    Simple, SetterChecks,
    ::testing::Values(CheckCase{"PageSize", "PageSize", true, true},
                      CheckCase{"TargetPaperSize", "TargetPaperSize", true, true},
                      CheckCase{"CustomPageSizeWidth", "CustomPageSizeWidth", true, true},
                      CheckCase{"CustomPageSizeHeight", "CustomPageSizeHeight", false, false},
                      CheckCase{"PageSizeType", "PageSizeType", false, false},
                      CheckCase{"FullBleed", "FullBleed", false, true},
                      CheckCase{"MediaColorAuto", "MediaColorAuto", false, false},
                      CheckCase{"Gutter", "Gutter", false, false},
                      CheckCase{"Creep", "Creep", false, false},
                      CheckCase{"HorizontalShiftBack", "HorizontalShiftBack", false, false},
                      CheckCase{"VerticalShiftBack", "VerticalShiftBack", false, false},
                      CheckCase{"PIFrontSheets", "PIFrontSheets", false, false},
                      CheckCase{"PIBackSheets", "PIBackSheets", false, false},
                      CheckCase{"SetNumberingStartingNumber", "SetNumberingStartingNumber", false, false},
                      CheckCase{"DivideOutputPages", "DivideOutputPages", false, false},
                      CheckCase{"Tab1Orientation", "Tab1Orientation", false, false},
                      CheckCase{"PrintPosition", "PrintPosition", false, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The target is the same ZVA4W as in the full-bleed case above, but here FullBleed is set to False
// through its own setter and stays False.
TEST(SimpleSetters, TheFullBleedCheckLeavesFullBleedWhenItIsTheInitiator) {
    auto record = NeutralRecord();
    Apply(*record, {{"TargetPaperSize", ePDLTargetPaperSize_ZVA4W}});
    ConstrainedSet<tCDFullBleed>(*record, ePDLFullBleed_False, nullptr, nullptr, 1);
    EXPECT_EQ(record->FullBleed.value, ePDLFullBleed_False);
}

TEST(SimpleSetters, MediaPrepunchedAutoRunsTheMediaCheck) {
    // GBC punching refuses prepunched paper; the Auto tray is the selected
    // one, so the punch is reset.
    auto record = NeutralRecord();
    Apply(*record, {{"Punch", ePDLPunch_GBCStreampunch}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDMediaPrepunchedAuto>(*record, ePDLMediaPrepunchedAuto_True, &changed, nullptr, 1);
    // The punch is reset to None, while the requested prepunched value is kept.
    EXPECT_EQ(record->Punch.value, ePDLPunch_None);
    EXPECT_EQ(record->MediaPrepunchedAuto.value, ePDLMediaPrepunchedAuto_True);
    ASSERT_GE(changed.size(), 2u);
    // Punch follows the requested field in the change list.
    EXPECT_EQ(Names(changed, *record)[1], "Punch");
}

TEST(SimpleSetters, MediaColorAutoOnlyStores) {
    auto record = NeutralRecord();
    // GBC punching with prepunched paper is set first. The colour setter must leave the punch
    // alone and list only MediaColorAuto.
    Apply(*record, {{"Punch", ePDLPunch_GBCStreampunch}, {"MediaPrepunchedAuto", 1}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDMediaColorAuto>(*record, ePDLMediaColorAuto_Pink, &changed, nullptr, 1);
    EXPECT_EQ(record->Punch.value, ePDLPunch_GBCStreampunch);
    EXPECT_EQ(Names(changed, *record), List({"MediaColorAuto"}));
}

// ---------------------------------------------------------------- page size and wide targets

TEST(PageSizeSetter, AStandardSizeClearsAWideTarget) {
    auto record = NeutralRecord();
    // An A5 page with a wide A4 target; setting the page to A4 returns the target to Auto.
    Apply(*record, {{"PageSize", ePDLPageSize_A5}, {"TargetPaperSize", ePDLTargetPaperSize_ZVA4W}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDPageSize>(*record, ePDLPageSize_A4, &changed, nullptr, 1);
    EXPECT_EQ(record->PageSize.value, ePDLPageSize_A4);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    const auto names = Names(changed, *record);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "PageSize");
    // The target must be listed once and not repeated.
    EXPECT_EQ(std::count(names.begin(), names.end(), "TargetPaperSize"), 1);
}

TEST(PageSizeSetter, TheTargetAsInitiatorKeepsTheWideTarget) {
    auto record = NeutralRecord();
    Apply(*record, {{"TargetPaperSize", ePDLTargetPaperSize_ZVA4W}});
    // With TargetPaperSize as the initiator, the page-size setter leaves the wide target in place.
    ConstrainedSetEx<tCDPageSize>(*record, ePDLPageSize_A4, record->TargetPaperSize, nullptr, nullptr);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_ZVA4W);
}

// page is the size that is set, target is the target before the call, and expectedTarget is the
// target expected after it.
struct WideTargetCase {
    const char* name;
    unsigned char page;
    unsigned char target;
    unsigned char expectedTarget;
};

std::ostream& operator<<(std::ostream& out, const WideTargetCase& c) { return out << c.name; }

class WideTargetRule : public ::testing::TestWithParam<WideTargetCase> {};

TEST_P(WideTargetRule, KeepsOrClearsTheTarget) {
    const WideTargetCase& c = GetParam();
    auto record = NeutralRecord();
    Apply(*record, {{"TargetPaperSize", c.target}});
    // For a custom page the dimensions are set first, so the setter runs on the 150000 x 200000
    // custom page.
    if (c.page == ePDLPageSize_Custom)
        MakeCustomPage(*record);
    ConstrainedSet<tCDPageSize>(*record, static_cast<ePDLPageSize>(c.page), nullptr, nullptr, 1);
    EXPECT_EQ(record->TargetPaperSize.value, c.expectedTarget);
}

// Standard and tab pages drop a wide target back to Auto, while wide and custom pages keep it.
// Targets that are not wide stay as they are whatever the page.
INSTANTIATE_TEST_SUITE_P(
    PageSizeSetter, WideTargetRule,
    ::testing::Values(WideTargetCase{"LetterClearsWideLetter", ePDLPageSize_Letter, ePDLTargetPaperSize_ZVLetterW, ePDLTargetPaperSize_Auto},
                      WideTargetCase{"TabClearsWideA3", ePDLPageSize_ZVA4Tab, ePDLTargetPaperSize_ZVA3W, ePDLTargetPaperSize_Auto},
                      WideTargetCase{"WidePageKeepsWideTarget", ePDLPageSize_ZVA5W, ePDLTargetPaperSize_ZVA4W, ePDLTargetPaperSize_ZVA4W},
                      WideTargetCase{"CustomPageKeepsWideTarget", ePDLPageSize_Custom, ePDLTargetPaperSize_ZVA4W, ePDLTargetPaperSize_ZVA4W},
                      WideTargetCase{"StandardTargetStays", ePDLPageSize_A4, ePDLTargetPaperSize_A3, ePDLTargetPaperSize_A3},
                      WideTargetCase{"TabTargetStays", ePDLPageSize_A4, ePDLTargetPaperSize_ZVA4Tab, ePDLTargetPaperSize_ZVA4Tab}),
    [](const ::testing::TestParamInfo<WideTargetCase>& info) { return std::string(info.param.name); });

TEST(PageSizeSetter, AWidePageTurnsFullBleedOff) {
    auto record = NeutralRecord();
    Apply(*record, {{"FullBleed", ePDLFullBleed_True}});
    // Setting a wide page size turns FullBleed from True to False.
    ConstrainedSet<tCDPageSize>(*record, ePDLPageSize_ZVA4W, nullptr, nullptr, 1);
    EXPECT_EQ(record->FullBleed.value, ePDLFullBleed_False);
}

// ---------------------------------------------------------------- tab fonts

TEST(TabFontSetters, VerticalWithAHorizontalFontTakesAVerticalFont) {
    auto record = NeutralRecord();
    PutText(*record, "Tab1FontName", "ArialMT");
    ConstrainedDataList changed;
    // The vertical orientation replaces the horizontal ArialMT with the font that
    // GetValidVerticalFont returns. Both fields are listed, the orientation first.
    ConstrainedSet<tCDTab1Orientation>(*record, ePDLTab1Orientation_Vertical, &changed, nullptr, 1);
    EXPECT_EQ(record->Tab1Orientation.value, ePDLTab1Orientation_Vertical);
    EXPECT_EQ(GetText(*record, "Tab1FontName"), GetValidVerticalFont());
    EXPECT_TRUE(CanHandleVerticalOrientation(record->Tab1FontName.text()));
    EXPECT_EQ(Names(changed, *record), List({"Tab1Orientation", "Tab1FontName"}));
}

TEST(TabFontSetters, AHorizontalFontTurnsAVerticalTabToNormal) {
    auto record = NeutralRecord();
    PutText(*record, "Tab2FontName", "Ryumin-Light");
    Put(*record, "Tab2Orientation", ePDLTab2Orientation_Vertical);
    ConstrainedDataList changed;
    // A horizontal font on a vertical tab is stored, and the tab's orientation turns back to
    // Normal.
    ConstrainedSet<tCDTab2FontName>(*record, "ArialMT", &changed, nullptr, 1);
    EXPECT_EQ(GetText(*record, "Tab2FontName"), "ArialMT");
    EXPECT_EQ(record->Tab2Orientation.value, ePDLTab2Orientation_Normal);
    EXPECT_EQ(Names(changed, *record), List({"Tab2FontName", "Tab2Orientation"}));
}

TEST(TabFontSetters, AVerticalFontKeepsTheVerticalTab) {
    auto record = NeutralRecord();
    Put(*record, "Tab1Orientation", ePDLTab1Orientation_Vertical);
    ConstrainedDataList changed;
    // A vertical font is stored with no further change, so only the font is listed.
    ConstrainedSet<tCDTab1FontName>(*record, "GothicBBB-Medium", &changed, nullptr, 1);
    EXPECT_EQ(record->Tab1Orientation.value, ePDLTab1Orientation_Vertical);
    EXPECT_EQ(Names(changed, *record), List({"Tab1FontName"}));
}

TEST(TabFontSetters, BothTabsAreCheckedTabOneFirst) {
    // A change elsewhere (here the other tab's orientation, horizontal) turns
    // every vertical tab with a horizontal font back to Normal.
    auto record = NeutralRecord();
    PutText(*record, "Tab1FontName", "ArialMT");
    PutText(*record, "Tab2FontName", "ArialMT");
    Put(*record, "Tab1Orientation", ePDLTab1Orientation_Vertical);
    Put(*record, "Tab2Orientation", ePDLTab2Orientation_Vertical);
    ConstrainedDataList changed;
    // EmptyCDTrait as the initiator lets the check run on both tabs. The list shows
    // Tab1Orientation before Tab2Orientation.
    ConstrainedSetEx<tCDTab2FontName>(*record, "ArialMT", EmptyCDTrait, &changed, nullptr);
    EXPECT_EQ(record->Tab1Orientation.value, ePDLTab1Orientation_Normal);
    EXPECT_EQ(record->Tab2Orientation.value, ePDLTab2Orientation_Normal);
    EXPECT_EQ(Names(changed, *record), List({"Tab2FontName", "Tab1Orientation", "Tab2Orientation"}));
}

// ---------------------------------------------------------------- print position

TEST(PrintPositionSetter, MiddleOnAStandardPageTakesItsWideSize) {
    auto record = NeutralRecord();
    ConstrainedDataList changed;
    // On the neutral record, Middle sets the wide A4 target, and the target's full-bleed check
    // then turns FullBleed True. Binding stays Left.
    ConstrainedSet<tCDPrintPosition>(*record, ePDLPrintPosition_Middle, &changed, nullptr, 1);
    EXPECT_EQ(record->PrintPosition.value, ePDLPrintPosition_Middle);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_ZVA4W);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left) << "no binding side makes A4 pass";
    EXPECT_EQ(record->FullBleed.value, ePDLFullBleed_True) << "the target's own full-bleed check";
    EXPECT_EQ(Names(changed, *record), List({"PrintPosition", "TargetPaperSize", "FullBleed"}));
}

class PrintPositionRules : public ::testing::TestWithParam<RuleCase> {};

// CheckRuleCase runs each row of the table below.
TEST_P(PrintPositionRules, Rule) { CheckRuleCase(GetParam()); }

// Each row sets a page size, then a print position, and names the wide target it expects. An A6
// page with Right, for example, takes the wide A4 target.
INSTANTIATE_TEST_SUITE_P(
    PrintPosition, PrintPositionRules,
    ::testing::Values(
        RuleCase{"R2_MiddleLetterTakesWideLetter", {{"PageSize", ePDLPageSize_Letter}}, "PrintPosition", ePDLPrintPosition_Middle, "TargetPaperSize", ePDLTargetPaperSize_ZVLetterW, {"value", ePDLPrintPosition_Left}, {}},
        RuleCase{"R4_RightB5TakesWideB5", {{"PageSize", ePDLPageSize_B5}}, "PrintPosition", ePDLPrintPosition_Right, "TargetPaperSize", ePDLTargetPaperSize_ZVB5W, {"value", ePDLPrintPosition_Left}, {}},
        RuleCase{"R4_RightA6TakesWideA4", {{"PageSize", ePDLPageSize_A6}}, "PrintPosition", ePDLPrintPosition_Right, "TargetPaperSize", ePDLTargetPaperSize_ZVA4W, {"value", 3}, {}},
        RuleCase{"R2_MiddleStatementTakesWideStatement", {{"PageSize", ePDLPageSize_Statement}}, "PrintPosition", ePDLPrintPosition_Middle, "TargetPaperSize", ePDLTargetPaperSize_ZVStatementW, {"value", ePDLPrintPosition_Left}, {}}),
    CaseName);

TEST(PrintPositionSetter, APageLikeInitiatorKeepsTheTarget) {
    auto record = NeutralRecord();
    // Orientation and CustomTargetPaperSizeHeight as initiators both leave the target at Auto
    // after Right is set.
    ConstrainedSetEx<tCDPrintPosition>(*record, ePDLPrintPosition_Right, record->Orientation, nullptr, nullptr);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    ConstrainedSetEx<tCDPrintPosition>(*record, ePDLPrintPosition_Right, record->CustomTargetPaperSizeHeight, nullptr,
                                       nullptr);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
}

TEST(PrintPositionSetter, AWideSheetNeedsNoChange) {
    auto record = NeutralRecord();
    Apply(*record, {{"TargetPaperSize", ePDLTargetPaperSize_ZVA3W}, {"FullBleed", ePDLFullBleed_True}});
    ConstrainedDataList changed;
    // With a wide target already set and FullBleed True, setting Right changes nothing else.
    ConstrainedSet<tCDPrintPosition>(*record, ePDLPrintPosition_Right, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"PrintPosition"}));
}

// ---------------------------------------------------------------- stores

TEST(TextSetters, StoreTheTextCutToTheField) {
    // setter names the text setter, and characters is how many characters its field keeps.
    struct TextField {
        const char* setter;
        size_t characters;
    };
    for (const TextField f : {TextField{"PageSizeName", 127}, TextField{"UserAuthentificationPassword", 64},
                              TextField{"AccountTrackPassword", 8}, TextField{"WaitModePassword", 8},
                              TextField{"Tab1FontName", 50}, TextField{"Tab2FontName", 50}}) {
        SCOPED_TRACE(f.setter);
        auto record = NeutralRecord();
        std::string text(300, 'x');
        // A repeating a-to-z pattern means a cut at the wrong place shows up in the comparison.
        // AccountTrackPassword, for example, must hold "abcdefgh".
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        RunText(*record, f.setter, text.c_str());
        EXPECT_EQ(GetText(*record, f.setter), text.substr(0, f.characters));
        const PDFieldInfo& field = Field(f.setter);
        // The field is one byte wider than the characters it keeps, and that last byte holds the
        // terminating zero.
        EXPECT_EQ(field.width, f.characters + 1);
        EXPECT_EQ(PDBytes(*record)[field.offset + field.width - 1], 0);
    }
}

}  // namespace
