// The layout, N-up, duplex, chapter and back-shift setters: each rule of
// their tables, the page-size check and binding row of the layout, and the
// order in which a booklet removes what it excludes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine-rules-test-support.h"
#include "per-page-lists.h"

namespace {

using namespace engine_test;

// Parameterised fixture with no state of its own. Every suite below instantiates it with a list of
// RuleCase rows, and CaseName turns each row into the test's name. gtest requires those names to
// be unique within one instantiation, so a row copied for a new rule needs a new name.
class LayoutRules : public ::testing::TestWithParam<RuleCase> {};

// The whole body is handed to CheckRuleCase, so one row is one test. A failure is reported under
// the row's name and its prefix, not under this line, and a change to what a row checks belongs in
// the support header.
TEST_P(LayoutRules, Rule) { CheckRuleCase(GetParam()); }

// NUpCount: 0 one page a sheet, 1 two, 2 four. Booklet and adhesive binding
// are given Duplex True where the row is not about it, so that rows 4 and 10
// and the duplex setter's cascade stay out of the way. A3 is refused by the
// multi-letter fold's list in every direction.
INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutRules,
    ::testing::Values(
        RuleCase{"R1_NoneClearsTheGutter", {{"Layout", ePDLLayout_2in1}, {"Gutter", 2540}}, "Layout", ePDLLayout_None, "Gutter", 0, {"value", ePDLLayout_2in1}, {}},
        RuleCase{"R2_NoneClearsTheCreep", {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}, {"Creep", -127}}, "Layout", ePDLLayout_None, "Creep", 0, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R3_BookletOnePageASheet", {{"NUpCount", ePDLNUpCount_4}, {"Duplex", ePDLDuplex_True}}, "Layout", ePDLLayout_Booklet, "NUpCount", ePDLNUpCount_1, {"value", ePDLLayout_None}, {}},
        RuleCase{"R4_BookletTwoSided", {{"Duplex", ePDLDuplex_False}}, "Layout", ePDLLayout_Booklet, "Duplex", ePDLDuplex_True, {"value", ePDLLayout_2in1}, {}},
        RuleCase{"R5_BookletNoZFold1", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_ZFold1}}, "Layout", ePDLLayout_Booklet, "Fold", ePDLFold_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R5_BookletNoZFold2", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_ZFold2}}, "Layout", ePDLLayout_Booklet, "Fold", ePDLFold_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R5_BookletNoMultiLetterFold", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_MultiLetterFold}}, "Layout", ePDLLayout_Booklet, "Fold", ePDLFold_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R5_BookletKeepsTheMultiCenterFold", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_MultiCenterFold}}, "Layout", ePDLLayout_Booklet, "Fold", ePDLFold_MultiCenterFold, {"value", ePDLLayout_None}, {}},
        RuleCase{"R6_BookletNoPunching", {{"Duplex", ePDLDuplex_True}, {"Punch", ePDLPunch_2holes}}, "Layout", ePDLLayout_Booklet, "Punch", ePDLPunch_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R7_BookletNoStapling", {{"Duplex", ePDLDuplex_True}, {"Staple", ePDLStaple_2Staple}}, "Layout", ePDLLayout_Booklet, "Staple", ePDLStaple_None, {"value", ePDLLayout_2in1}, {}},
        RuleCase{"R8_BookletNoChapters", {{"Duplex", ePDLDuplex_True}, {"ChapterMode", ePDLChapterMode_True}}, "Layout", ePDLLayout_Booklet, "ChapterMode", ePDLChapterMode_False, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R9_BookletEndsTheInterleave", {{"Duplex", ePDLDuplex_True}, {"OHP", ePDLOHP_Tray1}, {"InputSlot", ePDLInputSlot_MBT}}, "Layout", ePDLLayout_Booklet, "OHP", ePDLOHP_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R10_AdhesiveTwoSided", {{"Duplex", ePDLDuplex_False}}, "Layout", ePDLLayout_AdhBinding, "Duplex", ePDLDuplex_True, {"value", ePDLLayout_2RepeatReverse}, {}},
        RuleCase{"R11_AdhesiveNoBackCoverTray", {{"Duplex", ePDLDuplex_True}, {"BackCoverTray", ePDLBackCoverTray_Tray2}}, "Layout", ePDLLayout_AdhBinding, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R12_AdhesiveBackCoverNotPrinted", {{"Duplex", ePDLDuplex_True}, {"BackCoverPrinted", ePDLBackCoverPrinted_True}}, "Layout", ePDLLayout_AdhBinding, "BackCoverPrinted", ePDLBackCoverPrinted_False, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R13_AdhesiveNoBackInsert", {{"Duplex", ePDLDuplex_True}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray1}}, "Layout", ePDLLayout_AdhBinding, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R14_AdhesiveNoFrontCoverTray", {{"Duplex", ePDLDuplex_True}, {"FrontCoverTray", ePDLFrontCoverTray_LCT}}, "Layout", ePDLLayout_AdhBinding, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R15_AdhesiveFrontCoverNotPrinted", {{"Duplex", ePDLDuplex_True}, {"FrontCoverPrinted", ePDLFrontCoverPrinted_True}}, "Layout", ePDLLayout_AdhBinding, "FrontCoverPrinted", ePDLFrontCoverPrinted_False, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R16_AdhesiveNoFrontInsert", {{"Duplex", ePDLDuplex_True}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2}}, "Layout", ePDLLayout_AdhBinding, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLLayout_2in1}, {}},
        RuleCase{"R17_AdhesiveNoMultiCenterFold", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_MultiCenterFold}}, "Layout", ePDLLayout_AdhBinding, "Fold", ePDLFold_None, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R17_AdhesiveNoZFold", {{"Duplex", ePDLDuplex_True}, {"Fold", ePDLFold_ZFold2}}, "Layout", ePDLLayout_AdhBinding, "Fold", ePDLFold_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R18_AdhesiveNoStitching", {{"Duplex", ePDLDuplex_True}, {"Stitch", ePDLStitch_True}}, "Layout", ePDLLayout_AdhBinding, "Stitch", ePDLStitch_False, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R19_AdhesiveNoTrimming", {{"Duplex", ePDLDuplex_True}, {"Trim", ePDLTrim_True}}, "Layout", ePDLLayout_AdhBinding, "Trim", ePDLTrim_False, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R20_AdhesiveNoPunching", {{"Duplex", ePDLDuplex_True}, {"Punch", ePDLPunch_GBCStreampunch}}, "Layout", ePDLLayout_AdhBinding, "Punch", ePDLPunch_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R21_AdhesiveNoStapling", {{"Duplex", ePDLDuplex_True}, {"Staple", ePDLStaple_1Staple}}, "Layout", ePDLLayout_AdhBinding, "Staple", ePDLStaple_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R22_AdhesiveOnePageASheet", {{"Duplex", ePDLDuplex_True}, {"NUpCount", ePDLNUpCount_16}}, "Layout", ePDLLayout_AdhBinding, "NUpCount", ePDLNUpCount_1, {"value", ePDLLayout_None}, {}},
        RuleCase{"R23_AdhesiveNoChapters", {{"Duplex", ePDLDuplex_True}, {"ChapterMode", ePDLChapterMode_True}}, "Layout", ePDLLayout_AdhBinding, "ChapterMode", ePDLChapterMode_False, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R24_AdhesiveEndsTheInterleave", {{"Duplex", ePDLDuplex_True}, {"OHP", ePDLOHP_Tray2}, {"InputSlot", ePDLInputSlot_MBT}}, "Layout", ePDLLayout_AdhBinding, "OHP", ePDLOHP_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R25_AdhesiveClearsTheCreep", {{"Duplex", ePDLDuplex_True}, {"Creep", 5080}}, "Layout", ePDLLayout_AdhBinding, "Creep", 0, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R26_TwoInOneNoBackCoverTray", {{"BackCoverTray", ePDLBackCoverTray_Tray1}}, "Layout", ePDLLayout_2in1, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R27_TwoInOneBackCoverNotPrinted", {{"BackCoverPrinted", ePDLBackCoverPrinted_True}}, "Layout", ePDLLayout_2in1, "BackCoverPrinted", ePDLBackCoverPrinted_False, {"value", ePDLLayout_2RepeatReverse}, {}},
        RuleCase{"R28_TwoInOneNoFrontCoverTray", {{"FrontCoverTray", ePDLFrontCoverTray_MBT}}, "Layout", ePDLLayout_2in1, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R29_TwoInOneFrontCoverNotPrinted", {{"FrontCoverPrinted", ePDLFrontCoverPrinted_True}}, "Layout", ePDLLayout_2in1, "FrontCoverPrinted", ePDLFrontCoverPrinted_False, {"value", ePDLLayout_None}, {}},
        RuleCase{"R30_TwoInOneOnePageASheet", {{"NUpCount", ePDLNUpCount_2}}, "Layout", ePDLLayout_2in1, "NUpCount", ePDLNUpCount_1, {"value", ePDLLayout_None}, {}},
        RuleCase{"R31_TwoInOneNoChapters", {{"ChapterMode", ePDLChapterMode_True}, {"Duplex", ePDLDuplex_True}}, "Layout", ePDLLayout_2in1, "ChapterMode", ePDLChapterMode_False, {"value", ePDLLayout_2Repeat}, {}},
        RuleCase{"R32_TwoInOneEndsTheInterleave", {{"OHP", ePDLOHP_Tray3}, {"InputSlot", ePDLInputSlot_MBT}}, "Layout", ePDLLayout_2in1, "OHP", ePDLOHP_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R33_TwoInOneClearsTheCreep", {{"Creep", 100}}, "Layout", ePDLLayout_2in1, "Creep", 0, {"value", ePDLLayout_Booklet}, {{"Duplex", ePDLDuplex_False}}},
        RuleCase{"R34_TwoRepeatOnePageASheet", {{"NUpCount", ePDLNUpCount_9}}, "Layout", ePDLLayout_2Repeat, "NUpCount", ePDLNUpCount_1, {"value", ePDLLayout_None}, {}},
        RuleCase{"R35_TwoRepeatEndsTheInterleave", {{"OHP", ePDLOHP_LCT}, {"InputSlot", ePDLInputSlot_MBT}}, "Layout", ePDLLayout_2Repeat, "OHP", ePDLOHP_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R36_TwoRepeatClearsTheCreep", {{"Creep", -5080}}, "Layout", ePDLLayout_2Repeat, "Creep", 0, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R37_ReversalOnePageASheet", {{"NUpCount", ePDLNUpCount_6}}, "Layout", ePDLLayout_2RepeatReverse, "NUpCount", ePDLNUpCount_1, {"value", ePDLLayout_None}, {}},
        RuleCase{"R38_ReversalEndsTheInterleave", {{"OHP", ePDLOHP_Tray1}, {"InputSlot", ePDLInputSlot_MBT}}, "Layout", ePDLLayout_2RepeatReverse, "OHP", ePDLOHP_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R39_ReversalClearsTheCreep", {{"Creep", 1}}, "Layout", ePDLLayout_2RepeatReverse, "Creep", 0, {"value", ePDLLayout_Booklet}, {}},
        RuleCase{"R40_NoPrependedForm", {{"Prepend", 7}}, "Layout", ePDLLayout_2Repeat, "Prepend", kPDNoForm, {"value", ePDLLayout_None}, {}},
        RuleCase{"R41_NoAppendedForm", {{"Append", 0}, {"Duplex", ePDLDuplex_True}}, "Layout", ePDLLayout_Booklet, "Append", kPDNoForm, {"value", ePDLLayout_None}, {}},
        RuleCase{"R42_ThePageSizeCheckRuns", {{"Fold", ePDLFold_MultiLetterFold}}, "Layout", ePDLLayout_2in1, "Fold", ePDLFold_None, {"value", ePDLLayout_None}, {}},
        RuleCase{"R43_AdhesivePortraitTopBindsLeft", {{"Duplex", ePDLDuplex_True}, {"Binding", ePDLBinding_Top}}, "Layout", ePDLLayout_AdhBinding, "Binding", ePDLBinding_Left, {"Orientation", ePDLOrientation_Land}, {}},
        RuleCase{"R43_ReverseImpositionBindsRight", {{"Duplex", ePDLDuplex_True}, {"Binding", ePDLBinding_Top}, {"ImposDir", ePDLImposDir_Reverse}}, "Layout", ePDLLayout_Booklet, "Binding", ePDLBinding_Right, {"value", ePDLLayout_2in1}, {}},
        RuleCase{"R43_BookletLandscapeLeftBindsTop", {{"Duplex", ePDLDuplex_True}, {"Orientation", ePDLOrientation_Land}}, "Layout", ePDLLayout_Booklet, "Binding", ePDLBinding_Top, {"Orientation", ePDLOrientation_Port}, {}},
        RuleCase{"R43_AdhesiveLandscapeRightBindsTop", {{"Duplex", ePDLDuplex_True}, {"Orientation", ePDLOrientation_Land}, {"Binding", ePDLBinding_Right}}, "Layout", ePDLLayout_AdhBinding, "Binding", ePDLBinding_Top, {"value", ePDLLayout_2Repeat}, {}}),
    CaseName);

// Two pages a sheet turn the sheet. A3 in landscape bound at the left feeds
// in direction 1; turned to portrait it feeds in direction 2, which two-point
// stapling refuses, and the top binding lets it pass.
INSTANTIATE_TEST_SUITE_P(
    NUpCount, LayoutRules,
    ::testing::Values(
        RuleCase{"R1_NoLayoutWithNUp", {{"Layout", ePDLLayout_2Repeat}}, "NUpCount", ePDLNUpCount_4, "Layout", ePDLLayout_None, {"value", ePDLNUpCount_1}, {}},
        RuleCase{"R1_NoBookletWithNUp", {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}}, "NUpCount", ePDLNUpCount_16, "Layout", ePDLLayout_None, {"value", ePDLNUpCount_1}, {}},
        RuleCase{"R2_ThePageSizeCheckRuns", {{"PageSize", ePDLPageSize_A3}, {"Orientation", ePDLOrientation_Land}, {"Staple", ePDLStaple_2Staple}}, "NUpCount", ePDLNUpCount_2, "Binding", ePDLBinding_Top, {"value", ePDLNUpCount_4}, {{"Staple", ePDLStaple_2Staple}}}),
    CaseName);

// A6 is refused by the two-sided list in every direction: A4 is the first
// standard candidate.
INSTANTIATE_TEST_SUITE_P(
    Duplex, LayoutRules,
    ::testing::Values(
        RuleCase{"R1_OneSidedNoBooklet", {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}}, "Duplex", ePDLDuplex_False, "Layout", ePDLLayout_None, {"value", ePDLDuplex_True}, {}},
        RuleCase{"R2_OneSidedNoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}, {"Duplex", ePDLDuplex_True}}, "Duplex", ePDLDuplex_False, "Layout", ePDLLayout_None, {"value", ePDLDuplex_True}, {}},
        RuleCase{"R2_OneSidedKeepsTwoInOne", {{"Layout", ePDLLayout_2in1}, {"Duplex", ePDLDuplex_True}}, "Duplex", ePDLDuplex_False, "Layout", ePDLLayout_2in1, {"value", ePDLDuplex_True}, {}},
        RuleCase{"R3_OneSidedNoBackShift", {{"ShiftFrontBack", ePDLShiftFrontBack_True}, {"Duplex", ePDLDuplex_True}}, "Duplex", ePDLDuplex_False, "ShiftFrontBack", ePDLShiftFrontBack_False, {"value", ePDLDuplex_True}, {}},
        RuleCase{"R4_OneSidedNoChapters", {{"ChapterMode", ePDLChapterMode_True}, {"Duplex", ePDLDuplex_True}}, "Duplex", ePDLDuplex_False, "ChapterMode", ePDLChapterMode_False, {"value", ePDLDuplex_True}, {}},
        RuleCase{"R5_TwoSidedEndsTheInterleave", {{"OHP", ePDLOHP_Tray2}, {"InputSlot", ePDLInputSlot_MBT}}, "Duplex", ePDLDuplex_True, "OHP", ePDLOHP_None, {"value", ePDLDuplex_False}, {}},
        RuleCase{"R6_TwoSidedRefusesA6", {{"PageSize", ePDLPageSize_A6}}, "Duplex", ePDLDuplex_True, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLDuplex_False}, {}},
        RuleCase{"R6_TwoSidedRefusesTheTabSize", {{"PageSize", ePDLPageSize_ZVLetterTab}}, "Duplex", ePDLDuplex_True, "TargetPaperSize", ePDLTargetPaperSize_Letter, {"PageSize", ePDLPageSize_Letter}, {}}),
    CaseName);

// Chapter mode and the layout refuse each other in both directions. Turning chapters on drops
// adhesive binding, two-in-one and booklet here, while the layout suite's rows R8, R23 and R31
// turn chapters off when one of those layouts is chosen, so whichever setter runs last wins. The
// two-repeat layouts are absent from R1, which is why ChapterModeSetter.TwoRepeatStaysWithChapters
// keeps its layout.
INSTANTIATE_TEST_SUITE_P(
    ChapterMode, LayoutRules,
    ::testing::Values(
        RuleCase{"R1_NoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}, {"Duplex", ePDLDuplex_True}}, "ChapterMode", ePDLChapterMode_True, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2Repeat}, {}},
        RuleCase{"R1_NoTwoInOne", {{"Layout", ePDLLayout_2in1}, {"Duplex", ePDLDuplex_True}}, "ChapterMode", ePDLChapterMode_True, "Layout", ePDLLayout_None, {"value", ePDLChapterMode_False}, {}},
        RuleCase{"R1_NoBooklet", {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}}, "ChapterMode", ePDLChapterMode_True, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2RepeatReverse}, {}},
        RuleCase{"R2_TwoSided", {{"Duplex", ePDLDuplex_False}}, "ChapterMode", ePDLChapterMode_True, "Duplex", ePDLDuplex_True, {"value", ePDLChapterMode_False}, {}},
        RuleCase{"R3_EndsTheInterleave", {{"Duplex", ePDLDuplex_True}, {"OHP", ePDLOHP_Tray1}, {"InputSlot", ePDLInputSlot_MBT}}, "ChapterMode", ePDLChapterMode_True, "OHP", ePDLOHP_None, {"value", ePDLChapterMode_False}, {}}),
    CaseName);

// Back shifts are in 1/2540 mm.
INSTANTIATE_TEST_SUITE_P(
    ShiftFrontBack, LayoutRules,
    ::testing::Values(
        RuleCase{"R1_TwoSided", {}, "ShiftFrontBack", ePDLShiftFrontBack_True, "Duplex", ePDLDuplex_True, {"value", ePDLShiftFrontBack_False}, {}},
        RuleCase{"R2_NoHorizontalBackShift", {{"ShiftFrontBack", ePDLShiftFrontBack_True}, {"HorizontalShiftBack", -2540}}, "ShiftFrontBack", ePDLShiftFrontBack_False, "HorizontalShiftBack", 0, {"value", ePDLShiftFrontBack_True}, {}},
        RuleCase{"R3_NoVerticalBackShift", {{"ShiftFrontBack", ePDLShiftFrontBack_True}, {"VerticalShiftBack", 50800}}, "ShiftFrontBack", ePDLShiftFrontBack_False, "VerticalShiftBack", 0, {"value", ePDLShiftFrontBack_True}, {}}),
    CaseName);

// ---------------------------------------------------------------- cascades and lists

size_t FirstIndexOf(const std::vector<std::string>& names, const char* name)
{
    // An absent name yields names.size(), because std::find returns end(). For changed =
    // {"Layout", "NUpCount", "Duplex"}, FirstIndexOf(changed, "Staple") is 3. A less-than check
    // against a missing name can therefore pass by accident, and comparing with size() is how
    // presence is proven.
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Choosing the booklet fires row 3 (NUp to one page a sheet), row 4 (duplex on) and row 7 (no
// stapling). The test pins the order in which those removals appear in the change list, not just
// the end state.
TEST(LayoutSetter, BookletChangesNUpThenDuplexThenStapling) {
    auto record = NeutralRecord();
    // Each preset is chosen so that a booklet row has something to change: one-sided for row 4,
    // four-up for row 3, two staples for row 7. The multi-centre fold is the one fold row 5 keeps,
    // so it checks that the booklet rows leave it alone.
    Apply(*record, {{"Duplex", ePDLDuplex_False},
                    {"NUpCount", ePDLNUpCount_4},
                    {"Staple", ePDLStaple_2Staple},
                    {"Fold", ePDLFold_MultiCenterFold}});
    // ChangedBy runs the setter and returns the names of the fields it changed in the order they
    // changed. The setter's own field always comes first, as the exact lists in the later tests
    // show.
    const std::vector<std::string> changed = ChangedBy(*record, "Layout", ePDLLayout_Booklet);
    EXPECT_EQ(record->NUpCount.value, ePDLNUpCount_1);
    EXPECT_EQ(record->Duplex.value, ePDLDuplex_True);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
    // The extra message shows up only on failure and states the reason: row 5 removes the Z-folds
    // and the multi-letter fold but has no entry for the centre fold.
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiCenterFold) << "no row of the layout touches the centre fold";
    EXPECT_EQ(record->Layout.value, ePDLLayout_Booklet);
    // The assertion stops the test before changed[0] and changed[1] are read, so an empty result
    // fails cleanly instead of indexing past the end.
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed[0], "Layout");
    // NUpCount must be the very first cascade, directly after the layout itself, not merely before
    // the duplex.
    EXPECT_EQ(changed[1], "NUpCount");
    EXPECT_LT(FirstIndexOf(changed, "NUpCount"), FirstIndexOf(changed, "Duplex"));
    EXPECT_LT(FirstIndexOf(changed, "Duplex"), FirstIndexOf(changed, "Staple"));
    // This is the presence check for Staple. Without it, a missing Staple would give index size(),
    // and the comparison above would still pass whenever Duplex was present.
    EXPECT_LT(FirstIndexOf(changed, "Staple"), changed.size());
    // Counting zero proves the fold was not even rewritten to its own value, which would still add
    // an entry to the change list.
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "Fold"), 0);
}

// Adhesive binding in portrait turns a top binding into a left one through row 43. Two-in-one,
// which has no such row, keeps the top binding.
TEST(LayoutSetter, AdhesiveBindingInPortraitMovesATopBindingToTheSide) {
    // Row 43 runs after the page-size check and tests no paper-size list.
    auto record = NeutralRecord();
    // Unlike the table rows, duplex is not preset here. Adhesive binding's row 10 turns it on
    // itself, which is why at least two names are expected before the binding.
    Apply(*record, {{"Binding", ePDLBinding_Top}});
    const std::vector<std::string> changed = ChangedBy(*record, "Layout", ePDLLayout_AdhBinding);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    ASSERT_GE(changed.size(), 2u);
    // Binding is last because row 43 runs after every other row and after the page-size check. Any
    // row added later would move it from the end.
    EXPECT_EQ(changed.back(), "Binding");

    auto twoInOne = NeutralRecord();
    Apply(*twoInOne, {{"Binding", ePDLBinding_Top}});
    // RunSetter applies the same setter without returning the change list, because only the final
    // binding is checked here.
    RunSetter(*twoInOne, "Layout", ePDLLayout_2in1);
    EXPECT_EQ(twoInOne->Binding.value, ePDLBinding_Top);
}

// The fourth argument of RunSetter names the field that started the chain. Row 43 skips itself
// only when that field is the binding, so a binding the user just chose is not rewritten by its
// own cascade. An initiator such as the orientation still lets the row move it.
TEST(LayoutSetter, TheBindingRowTestsOnlyTheBindingInitiator) {
    // Started by the orientation (a page-size field), the row still moves
    // the binding; started by the binding, it does not.
    auto orientation = NeutralRecord();
    // These presets match R43_BookletLandscapeLeftBindsTop: a two-sided booklet, landscape, bound
    // at the left, which row 43 turns into a top binding.
    Apply(*orientation, {{"Duplex", ePDLDuplex_True}, {"Binding", ePDLBinding_Left}, {"Orientation", ePDLOrientation_Land}});
    RunSetter(*orientation, "Layout", ePDLLayout_Booklet, "Orientation");
    EXPECT_EQ(orientation->Binding.value, ePDLBinding_Top);

    auto binding = NeutralRecord();
    Apply(*binding, {{"Duplex", ePDLDuplex_True}, {"Binding", ePDLBinding_Left}, {"Orientation", ePDLOrientation_Land}});
    // The presets are the same as above, so the only difference between the two halves is the
    // initiator, and any difference in the binding comes from that argument alone.
    RunSetter(*binding, "Layout", ePDLLayout_Booklet, "Binding");
    EXPECT_EQ(binding->Binding.value, ePDLBinding_Left);
}

// Going back to no layout runs rows 1 and 2, clearing gutter and creep. It leaves the prepended
// and appended forms, which rows 40 and 41 remove only for the layouts they name.
TEST(LayoutSetter, NoneClearsGutterAndCreepAndKeepsTheForms) {
    auto record = NeutralRecord();
    // The booklet is preset together with duplex on so that the starting record already satisfies
    // row 4. The non-zero gutter and creep give rows 1 and 2 something to clear.
    Apply(*record, {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}, {"Gutter", 2540}, {"Creep", 254},
                    {"Prepend", 3}, {"Append", 4}});
    // This is an exact list, so it also proves that duplex stays on and the forms are not touched.
    // The order matches the order of the rows: the layout, then row 1, then row 2.
    EXPECT_EQ(ChangedBy(*record, "Layout", ePDLLayout_None), List({"Layout", "Gutter", "Creep"}));
    EXPECT_EQ(record->Gutter.Get(), 0);
    EXPECT_EQ(record->Creep.Get(), 0);
    // The unsigned literals follow the type that Get() returns for the form fields. A plain int
    // literal here would mix signed and unsigned in the comparison.
    EXPECT_EQ(record->Prepend.Get(), 3u);
    EXPECT_EQ(record->Append.Get(), 4u);
}

// The two-repeat layout clears creep (row 36) and drops both forms (rows 40 and 41) but keeps the
// gutter, because only the row for no layout clears it.
TEST(LayoutSetter, TwoRepeatKeepsTheGutterAndDropsCreepAndForms) {
    auto record = NeutralRecord();
    Apply(*record, {{"Gutter", 2540}, {"Creep", 254}, {"Prepend", 3}, {"Append", 4}});
    // The exact order shows that the creep row runs before the two form rows, and that the gutter
    // never enters the list.
    EXPECT_EQ(ChangedBy(*record, "Layout", ePDLLayout_2Repeat), List({"Layout", "Creep", "Prepend", "Append"}));
    EXPECT_EQ(record->Gutter.Get(), 2540);
    EXPECT_EQ(record->Creep.Get(), 0);
    EXPECT_EQ(record->Prepend.Get(), kPDNoForm);
    EXPECT_EQ(record->Append.Get(), kPDNoForm);

    // Only the booklet keeps its creep.
    auto booklet = NeutralRecord();
    // Duplex is preset on so that the booklet's row 4 changes nothing. The creep then survives
    // because none of the booklet's rows clears it, unlike the rows for no layout, adhesive
    // binding, two-in-one and both repeat layouts.
    Apply(*booklet, {{"Duplex", ePDLDuplex_True}, {"Creep", 254}});
    RunSetter(*booklet, "Layout", ePDLLayout_Booklet);
    EXPECT_EQ(booklet->Creep.Get(), 254);
}

// NUpCount's row 1 removes a layout only for a count above one page a sheet, yet the page-size
// check still runs afterwards on every call.
TEST(NUpCountSetter, OnePageASheetStillRunsThePageSizeCheck) {
    // A6 two-sided is refused by the two-sided list: the check turns duplex
    // off (no binding side helps), although row 1 has nothing to do.
    auto record = NeutralRecord();
    // Starting from two-up means that setting one page a sheet is a real change, so the setter
    // runs its full path.
    Apply(*record, {{"PageSize", ePDLPageSize_A6}, {"Duplex", ePDLDuplex_True}, {"NUpCount", ePDLNUpCount_2}});
    // Duplex follows NUpCount in the list because the page-size check runs after the setter's
    // rows.
    EXPECT_EQ(ChangedBy(*record, "NUpCount", ePDLNUpCount_1), List({"NUpCount", "Duplex"}));
    EXPECT_EQ(record->Duplex.value, ePDLDuplex_False);
}

// Turning duplex off removes the booklet through row 1 when the user starts the chain. When the
// layout's own cascade turns duplex off, row 1 is skipped, so it cannot undo the layout that began
// the chain.
TEST(DuplexSetter, OneSidedRemovesTheBookletUnlessTheLayoutStartedTheChain) {
    auto user = NeutralRecord();
    Apply(*user, {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}});
    const std::vector<std::string> changed = ChangedBy(*user, "Duplex", ePDLDuplex_False);
    EXPECT_EQ(user->Layout.value, ePDLLayout_None);
    ASSERT_GE(changed.size(), 2u);
    // Layout is the first cascade after the duplex itself, because row 1 comes before the
    // back-shift and chapter rows.
    EXPECT_EQ(changed[1], "Layout");

    // A cascade of the layout turns duplex off: its layout row is skipped.
    auto cascade = NeutralRecord();
    Apply(*cascade, {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}});
    ConstrainedDataList list;
    // Passing "Layout" as the initiator reproduces the duplex setter being called from within the
    // layout's cascade. The list collects what this call constrains, and Names turns that list
    // into field names read from the record.
    RunSetter(*cascade, "Duplex", ePDLDuplex_False, "Layout", &list);
    EXPECT_EQ(cascade->Layout.value, ePDLLayout_Booklet);
    // Only the duplex itself is listed: the skipped row neither changes nor records the layout,
    // even though the booklet is now one-sided.
    EXPECT_EQ(Names(list, *cascade), List({"Duplex"}));
}

// Turning the back shift off with both back shifts already zero gives rows 2 and 3 nothing to
// clear. Row 1 forces duplex on only when the shift is turned on, so duplex is left as it was.
TEST(ShiftFrontBackSetter, FalseWithoutBackShiftListsOnlyItself) {
    auto record = NeutralRecord();
    Apply(*record, {{"ShiftFrontBack", ePDLShiftFrontBack_True}, {"Duplex", ePDLDuplex_True}});
    EXPECT_EQ(ChangedBy(*record, "ShiftFrontBack", ePDLShiftFrontBack_False), List({"ShiftFrontBack"}));
    EXPECT_EQ(record->Duplex.value, ePDLDuplex_True);
}

TEST(ChapterModeSetter, TwoRepeatStaysWithChapters) {
    auto record = NeutralRecord();
    Apply(*record, {{"Layout", ePDLLayout_2Repeat}});
    // Duplex appears because ChapterMode's row 2 forces it on and the neutral record starts
    // one-sided. The two-repeat layout is not in row 1's list, so the layout does not appear.
    EXPECT_EQ(ChangedBy(*record, "ChapterMode", ePDLChapterMode_True), List({"ChapterMode", "Duplex"}));
    EXPECT_EQ(record->Layout.value, ePDLLayout_2Repeat);
}

}  // namespace
