// The cover and post-inserter cover setters: each rule of their tables and
// the cascades between a cover's tray and its printed flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine-rules-test-support.h"

namespace {

using namespace engine_test;

// Empty fixture carrying a RuleCase. The six cover and inserter-cover instantiations below all use
// it, so every row goes through the same CheckRuleCase call.
class CoverRules : public ::testing::TestWithParam<RuleCase> {};

// Each row is checked by CheckRuleCase from the support header, and CaseName names the test after
// the row's first string.
TEST_P(CoverRules, Rule) { CheckRuleCase(GetParam()); }

// A printed cover is given a tray where the row is not about the tray, so
// that row 1 and the tray setter's cascade stay out of the way.
INSTANTIATE_TEST_SUITE_P(
    FrontCoverPrinted, CoverRules,
    ::testing::Values(
        RuleCase{"R1_TakesTray1", {}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "FrontCoverTray", ePDLFrontCoverTray_Tray1, {"value", ePDLFrontCoverPrinted_False}, {}},
        RuleCase{"R1_KeepsATrayChosen", {{"FrontCoverTray", ePDLFrontCoverTray_LCT}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "FrontCoverTray", ePDLFrontCoverTray_LCT, {"value", ePDLFrontCoverPrinted_False}, {}},
        RuleCase{"R2_SortsGroupedOutput", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Collate", ePDLCollate_Group}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "Collate", ePDLCollate_Sort, {"value", ePDLFrontCoverPrinted_False}, {}},
        RuleCase{"R3_NoInsideMultiLetterFold", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "Fold", ePDLFold_None, {"FoldDirection", ePDLFoldDirection_Outside}, {}},
        RuleCase{"R3_KeepsTheMultiCenterFold", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Fold", ePDLFold_MultiCenterFold}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "Fold", ePDLFold_MultiCenterFold, {"value", ePDLFrontCoverPrinted_False}, {}},
        RuleCase{"R4_NoTwoInOne", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Layout", ePDLLayout_2in1}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_Booklet}, {}},
        RuleCase{"R4_NoAdhesiveBinding", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Layout", ePDLLayout_AdhBinding}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "Layout", ePDLLayout_None, {"value", ePDLFrontCoverPrinted_False}, {}},
        RuleCase{"R5_EndsTheInterleave", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"OHP", ePDLOHP_Tray3}}, "FrontCoverPrinted", ePDLFrontCoverPrinted_True, "OHP", ePDLOHP_None, {"value", ePDLFrontCoverPrinted_False}, {}}),
    CaseName);

// No tray is preset in these rows, since the setter is the tray itself. Row 2 turns an inside
// multi-letter fold outside and keeps the fold, whereas the printed flag's row 3 removes such a
// fold. The second row 2 case uses Z-fold 2 as its alternative, so the turn happens only for the
// multi-letter fold.
INSTANTIATE_TEST_SUITE_P(
    FrontCoverTray, CoverRules,
    ::testing::Values(
        RuleCase{"R1_NoTrayClearsPrinted", {{"FrontCoverTray", ePDLFrontCoverTray_Tray1}, {"FrontCoverPrinted", ePDLFrontCoverPrinted_True}}, "FrontCoverTray", ePDLFrontCoverTray_None, "FrontCoverPrinted", ePDLFrontCoverPrinted_False, {"value", ePDLFrontCoverTray_Tray3}, {}},
        RuleCase{"R2_TurnsTheMultiLetterFoldOutside", {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "FrontCoverTray", ePDLFrontCoverTray_Tray2, "FoldDirection", ePDLFoldDirection_Outside, {"value", ePDLFrontCoverTray_None}, {{"Fold", ePDLFold_MultiLetterFold}}},
        RuleCase{"R2_OnlyForTheMultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "FrontCoverTray", ePDLFrontCoverTray_MBT, "FoldDirection", ePDLFoldDirection_Outside, {"Fold", ePDLFold_ZFold2}, {}},
        RuleCase{"R3_SortsGroupedOutput", {{"Collate", ePDLCollate_Group}}, "FrontCoverTray", ePDLFrontCoverTray_Tray3, "Collate", ePDLCollate_Sort, {"value", ePDLFrontCoverTray_None}, {}},
        RuleCase{"R4_NoTwoInOne", {{"Layout", ePDLLayout_2in1}}, "FrontCoverTray", ePDLFrontCoverTray_LCT, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2Repeat}, {}},
        RuleCase{"R4_NoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}}, "FrontCoverTray", ePDLFrontCoverTray_Tray1, "Layout", ePDLLayout_None, {"value", ePDLFrontCoverTray_None}, {}},
        RuleCase{"R5_EndsTheInterleave", {{"OHP", ePDLOHP_Tray1}}, "FrontCoverTray", ePDLFrontCoverTray_MBT, "OHP", ePDLOHP_None, {"value", ePDLFrontCoverTray_None}, {}}),
    CaseName);

// Here the Fold rows remove the multi-center fold, and the multi-letter fold even when it is
// folded outside, but the Z-fold stays. Stitching and trimming are removed as well, neither of
// which the front printed flag touches.
INSTANTIATE_TEST_SUITE_P(
    BackCoverPrinted, CoverRules,
    ::testing::Values(
        RuleCase{"R1_TakesTray1", {}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "BackCoverTray", ePDLBackCoverTray_Tray1, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R1_KeepsATrayChosen", {{"BackCoverTray", ePDLBackCoverTray_MBT}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "BackCoverTray", ePDLBackCoverTray_MBT, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R2_SortsGroupedOutput", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Collate", ePDLCollate_Group}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Collate", ePDLCollate_Sort, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R3_NoMultiCenterFold", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Fold", ePDLFold_MultiCenterFold}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Fold", ePDLFold_None, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R3_NoMultiLetterFold", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Fold", ePDLFold_None, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R3_KeepsTheZFold", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Fold", ePDLFold_ZFold1}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Fold", ePDLFold_ZFold1, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R4_NoStitching", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Stitch", ePDLStitch_True}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Stitch", ePDLStitch_False, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R5_NoTrimming", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Trim", ePDLTrim_True}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Trim", ePDLTrim_False, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R6_NoTwoInOne", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Layout", ePDLLayout_2in1}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2RepeatReverse}, {}},
        RuleCase{"R6_NoAdhesiveBinding", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"Layout", ePDLLayout_AdhBinding}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "Layout", ePDLLayout_None, {"value", ePDLBackCoverPrinted_False}, {}},
        RuleCase{"R7_EndsTheInterleave", {{"BackCoverTray", ePDLBackCoverTray_Tray2}, {"OHP", ePDLOHP_Tray2}}, "BackCoverPrinted", ePDLBackCoverPrinted_True, "OHP", ePDLOHP_None, {"value", ePDLBackCoverPrinted_False}, {}}),
    CaseName);

// Choosing None clears the printed flag, and each tray removes the same kinds of finishing as the
// back printed flag. In this table, sorting grouped output comes at row 5 rather than row 2, as
// the row names show.
INSTANTIATE_TEST_SUITE_P(
    BackCoverTray, CoverRules,
    ::testing::Values(
        RuleCase{"R1_NoTrayClearsPrinted", {{"BackCoverTray", ePDLBackCoverTray_Tray3}, {"BackCoverPrinted", ePDLBackCoverPrinted_True}}, "BackCoverTray", ePDLBackCoverTray_None, "BackCoverPrinted", ePDLBackCoverPrinted_False, {"value", ePDLBackCoverTray_Tray1}, {}},
        RuleCase{"R2_NoMultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}}, "BackCoverTray", ePDLBackCoverTray_Tray1, "Fold", ePDLFold_None, {"value", ePDLBackCoverTray_None}, {}},
        RuleCase{"R2_NoMultiCenterFold", {{"Fold", ePDLFold_MultiCenterFold}}, "BackCoverTray", ePDLBackCoverTray_LCT, "Fold", ePDLFold_None, {"Fold", ePDLFold_ZFold2}, {}},
        RuleCase{"R3_NoStitching", {{"Stitch", ePDLStitch_True}}, "BackCoverTray", ePDLBackCoverTray_Tray2, "Stitch", ePDLStitch_False, {"value", ePDLBackCoverTray_None}, {}},
        RuleCase{"R4_NoTrimming", {{"Trim", ePDLTrim_True}}, "BackCoverTray", ePDLBackCoverTray_Tray3, "Trim", ePDLTrim_False, {"value", ePDLBackCoverTray_None}, {}},
        RuleCase{"R5_SortsGroupedOutput", {{"Collate", ePDLCollate_Group}}, "BackCoverTray", ePDLBackCoverTray_MBT, "Collate", ePDLCollate_Sort, {"value", ePDLBackCoverTray_None}, {}},
        RuleCase{"R6_NoTwoInOne", {{"Layout", ePDLLayout_2in1}}, "BackCoverTray", ePDLBackCoverTray_Tray1, "Layout", ePDLLayout_None, {"value", ePDLBackCoverTray_None}, {}},
        RuleCase{"R6_NoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}}, "BackCoverTray", ePDLBackCoverTray_Tray1, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2Repeat}, {}},
        RuleCase{"R7_EndsTheInterleave", {{"OHP", ePDLOHP_LCT}}, "BackCoverTray", ePDLBackCoverTray_Tray2, "OHP", ePDLOHP_None, {"value", ePDLBackCoverTray_None}, {}}),
    CaseName);

// A6 is refused by both inserter trays' lists, A3 by tray 1's only; A4 is
// the first standard candidate of a metric sheet.
INSTANTIATE_TEST_SUITE_P(
    PIFrontCoverTray, CoverRules,
    ::testing::Values(
        RuleCase{"R1_NoInsideMultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, "Fold", ePDLFold_None, {"FoldDirection", ePDLFoldDirection_Outside}, {}},
        RuleCase{"R1_OnlyWithAnInserterTray", {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2, "Fold", ePDLFold_None, {"value", ePDLPIFrontCoverTray_None}, {}},
        RuleCase{"R2_NoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2in1}, {}},
        RuleCase{"R3_NoNto1", {{"Nto1", ePDLNto1_True}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2, "Nto1", ePDLNto1_False, {"value", ePDLPIFrontCoverTray_None}, {}},
        RuleCase{"R4_NoTrayTakesOneSheet", {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}, {"PIFrontSheets", 5}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, "PIFrontSheets", 1, {"value", ePDLPIFrontCoverTray_PITray2}, {}},
        RuleCase{"R5_NoSubStaplerBin", {{"OutputBin", ePDLOutputBin_StaplerSub}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, "OutputBin", ePDLOutputBin_Auto, {"value", ePDLPIFrontCoverTray_None}, {}},
        RuleCase{"R6_NoGBCPunching", {{"Punch", ePDLPunch_GBCStreampunch}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2, "Punch", ePDLPunch_None, {"Punch", ePDLPunch_2holes}, {}},
        RuleCase{"R7_EndsTheInterleave", {{"OHP", ePDLOHP_Tray2}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, "OHP", ePDLOHP_None, {"value", ePDLPIFrontCoverTray_None}, {}},
        RuleCase{"R8_NoDividedOutput", {{"DivideOutput", ePDLDivideOutput_True}, {"Staple", ePDLStaple_2Staple}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2, "DivideOutput", ePDLDivideOutput_False, {"value", ePDLPIFrontCoverTray_None}, {}},
        RuleCase{"R9_PITray1RefusesA3", {{"PageSize", ePDLPageSize_A3}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLPIFrontCoverTray_PITray2}, {}},
        RuleCase{"R10_PITray2RefusesA6", {{"PageSize", ePDLPageSize_A6}}, "PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLPIFrontCoverTray_None}, {}}),
    CaseName);

// Unlike the front inserter tray, whose row 1 removes the multi-letter fold only when it is folded
// inside, the back inserter tray removes the multi-letter fold folded outside and the multi-center
// fold. Switching the tray to None resets the back sheet count, here from 20, to 1.
INSTANTIATE_TEST_SUITE_P(
    PIBackCoverTray, CoverRules,
    ::testing::Values(
        RuleCase{"R1_NoMultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "Fold", ePDLFold_None, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R1_NoMultiCenterFold", {{"Fold", ePDLFold_MultiCenterFold}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2, "Fold", ePDLFold_None, {"Fold", ePDLFold_ZFold1}, {}},
        RuleCase{"R2_NoStitching", {{"Stitch", ePDLStitch_True}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "Stitch", ePDLStitch_False, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R3_NoTrimming", {{"Trim", ePDLTrim_True}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2, "Trim", ePDLTrim_False, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R4_NoAdhesiveBinding", {{"Layout", ePDLLayout_AdhBinding}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "Layout", ePDLLayout_None, {"Layout", ePDLLayout_2in1}, {}},
        RuleCase{"R5_NoNto1", {{"Nto1", ePDLNto1_True}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "Nto1", ePDLNto1_False, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R6_NoTrayTakesOneSheet", {{"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}, {"PIBackSheets", 20}}, "PIBackCoverTray", ePDLPIBackCoverTray_None, "PIBackSheets", 1, {"value", ePDLPIBackCoverTray_PITray1}, {}},
        RuleCase{"R7_NoSubStaplerBin", {{"OutputBin", ePDLOutputBin_StaplerSub}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2, "OutputBin", ePDLOutputBin_Auto, {"OutputBin", ePDLOutputBin_StaplerMain}, {}},
        RuleCase{"R8_NoGBCPunching", {{"Punch", ePDLPunch_GBCStreampunch}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "Punch", ePDLPunch_None, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R9_EndsTheInterleave", {{"OHP", ePDLOHP_Tray1}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2, "OHP", ePDLOHP_None, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R10_NoDividedOutput", {{"DivideOutput", ePDLDivideOutput_True}, {"Staple", ePDLStaple_2Staple}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "DivideOutput", ePDLDivideOutput_False, {"value", ePDLPIBackCoverTray_None}, {}},
        RuleCase{"R11_PITray1RefusesA3", {{"PageSize", ePDLPageSize_A3}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray1, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLPIBackCoverTray_PITray2}, {}},
        RuleCase{"R12_PITray2RefusesA6", {{"PageSize", ePDLPageSize_A6}}, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLPIBackCoverTray_None}, {}}),
    CaseName);

// ---------------------------------------------------------------- cascades and lists

TEST(FrontCoverPrintedSetter, TheTraysCascadeRunsBeforeTheRemainingRows) {
    // Printing the front cover takes Tray1 first; the tray's own rows turn
    // the inside multi-letter fold outside, so row 3 then keeps the fold.
    auto record = NeutralRecord();
    // Without a preset tray, setting the printed flag starts the tray setter's cascade, and that
    // cascade meets the inside fold first.
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}});
    // The flag is turned on from a neutral record, so row 1 has to pick the tray.
    const std::vector<std::string> changed = ChangedBy(*record, "FrontCoverPrinted", ePDLFrontCoverPrinted_True);
    EXPECT_EQ(record->FrontCoverTray.value, ePDLFrontCoverTray_Tray1);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold);
    // Guards the slice of the first three entries taken below.
    ASSERT_GE(changed.size(), 3u);
    // The first three names in order show the flag itself, then the tray from row 1, then the tray
    // setter's row 2 turning the fold outside.
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.begin() + 3),
              List({"FrontCoverPrinted", "FrontCoverTray", "FoldDirection"}));
    // Fold never appears in the list. By the time row 3 checks, the fold is outside, so the row
    // has nothing to remove.
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "Fold"), 0);
}

TEST(FrontCoverPrintedSetter, TrayThenTheTraysRowsThenTheRest) {
    // The tray's rows sort the output and drop the two-in-one layout before
    // the printed flag's own rows 2 and 4 are reached: those find nothing.
    auto record = NeutralRecord();
    // Both values here are ones that the tray's rows (rows 3 and 4 of FrontCoverTray) and the
    // printed flag's own rows 2 and 4 would each change.
    Apply(*record, {{"Collate", ePDLCollate_Group}, {"Layout", ePDLLayout_2in1}});
    const std::vector<std::string> changed = ChangedBy(*record, "FrontCoverPrinted", ePDLFrontCoverPrinted_True);
    EXPECT_EQ(record->Collate.value, ePDLCollate_Sort);
    EXPECT_EQ(record->Layout.value, ePDLLayout_None);
    // Guards the slice of the first four entries taken below.
    ASSERT_GE(changed.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.begin() + 4),
              List({"FrontCoverPrinted", "FrontCoverTray", "Collate", "Layout"}));
    // Collate is counted exactly once: the tray's row sorted the output, and row 2 of the printed
    // flag found it already sorted.
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "Collate"), 1);
}

TEST(FrontCoverTraySetter, NoTrayClearsPrintedWhoseRowsFindNothing) {
    auto record = NeutralRecord();
    // Grouped output and an OHP interleave are kept alongside an active tray and printed flag.
    // These are values that a tray's rows would change, so they show whether clearing the flag
    // triggers anything.
    Apply(*record, {{"FrontCoverTray", ePDLFrontCoverTray_Tray2},
                    {"FrontCoverPrinted", ePDLFrontCoverPrinted_True},
                    {"Collate", ePDLCollate_Group},
                    {"OHP", ePDLOHP_Tray1}});
    // Only the tray and the cleared flag change. The flag's False path, checked in
    // PrintedFalseChangesNothingElse below, adds no further entries.
    EXPECT_EQ(ChangedBy(*record, "FrontCoverTray", ePDLFrontCoverTray_None),
              List({"FrontCoverTray", "FrontCoverPrinted"}));
    // Grouping and the interleave survive because None runs none of the tray rows that sort output
    // or end the interleave.
    EXPECT_EQ(record->Collate.value, ePDLCollate_Group);
    EXPECT_EQ(record->OHP.value, ePDLOHP_Tray1);
}

TEST(CoverSetters, OnlyTheBackCoversRemoveTheMultiCenterFold) {
    // setter is the field name; value is passed raw to RunSetter; fold is the Fold value expected
    // afterwards.
    struct Case {
        const char* setter;
        long long value;
        long long fold;
    };
    // The first three cases are front setters and keep the multi-center fold. The last three are
    // back setters and expect it removed.
    for (const Case& c : {Case{"FrontCoverPrinted", ePDLFrontCoverPrinted_True, ePDLFold_MultiCenterFold},
                          Case{"FrontCoverTray", ePDLFrontCoverTray_Tray1, ePDLFold_MultiCenterFold},
                          Case{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1, ePDLFold_MultiCenterFold},
                          Case{"BackCoverPrinted", ePDLBackCoverPrinted_True, ePDLFold_None},
                          Case{"BackCoverTray", ePDLBackCoverTray_Tray1, ePDLFold_None},
                          Case{"PIBackCoverTray", ePDLPIBackCoverTray_PITray1, ePDLFold_None}}) {
        // A fresh record per case, so a fold removed by one setter is not carried into the next
        // case.
        auto record = NeutralRecord();
        Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}});
        // Called without an initiator or change list, since only the end value of Fold is checked.
        RunSetter(*record, c.setter, c.value);
        // The setter name is streamed into the message, because the loop otherwise gives no hint
        // of which case failed.
        EXPECT_EQ(record->Fold.value, c.fold) << c.setter;
    }
}

TEST(CoverSetters, PrintedFalseChangesNothingElse) {
    // Both printed flags are checked against the same record, one flag per iteration.
    for (const char* setter : {"FrontCoverPrinted", "BackCoverPrinted"}) {
        auto record = NeutralRecord();
        // Each preset value is something that the printed flag's True rows remove or change in at
        // least one of the two tables.
        Apply(*record, {{"Collate", ePDLCollate_Group},
                        {"Fold", ePDLFold_MultiLetterFold},
                        {"Layout", ePDLLayout_2in1},
                        {"OHP", ePDLOHP_Tray1},
                        {"Stitch", ePDLStitch_True}});
        auto before = Copy(*record);
        // The value 0 is passed as the flag's False, and the change list must hold only the
        // setter's own name.
        EXPECT_EQ(ChangedBy(*record, setter, 0), List({setter})) << setter;
        // The copy is compared unedited. So besides every preset value, the flag's own field must
        // also end equal to its value before the call.
        EXPECT_EQ(std::memcmp(before.get(), record.get(), sizeof(PDCoreData)), 0) << setter;
    }
}

TEST(PICoverSetters, NoTrayPutsOneSheetBackOnlyWhenNeeded) {
    auto five = NeutralRecord();
    // A front inserter tray with 5 sheets is the case where clearing the tray must restore the
    // count.
    Apply(*five, {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}, {"PIFrontSheets", 5}});
    // Clearing the tray resets the sheet count and lists PIFrontSheets as the second change.
    EXPECT_EQ(ChangedBy(*five, "PIFrontCoverTray", ePDLPIFrontCoverTray_None), List({"PIFrontCoverTray", "PIFrontSheets"}));
    EXPECT_EQ(five->PIFrontSheets.Get(), 1);

    auto one = NeutralRecord();
    // The same start, but the count is already 1.
    Apply(*one, {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}, {"PIFrontSheets", 1}});
    // With the count already at 1, the sheet field is not listed, so the reset is recorded only
    // when it changes a value.
    EXPECT_EQ(ChangedBy(*one, "PIFrontCoverTray", ePDLPIFrontCoverTray_None), List({"PIFrontCoverTray"}));

    // A tray keeps the count.
    auto kept = NeutralRecord();
    // Only the sheet count is set; no back inserter tray is chosen before the call.
    Apply(*kept, {{"PIBackSheets", 7}});
    // Choosing a tray, rather than None, leaves the count of 7 alone and lists nothing but the
    // tray.
    EXPECT_EQ(ChangedBy(*kept, "PIBackCoverTray", ePDLPIBackCoverTray_PITray2), List({"PIBackCoverTray"}));
    EXPECT_EQ(kept->PIBackSheets.Get(), 7);
}

TEST(PICoverSetters, EachInserterTrayChecksItsOwnList) {
    // A3 is refused by tray 1's list only: tray 2 leaves the target alone.
    for (const char* setter : {"PIFrontCoverTray", "PIBackCoverTray"}) {
        // The record with A3 pages for the value-2 call; the variable names tie the values 2 and 1
        // to the two inserter trays.
        auto tray2 = NeutralRecord();
        Apply(*tray2, {{"PageSize", ePDLPageSize_A3}});
        // With A3 pages and the value 2, the list holds only the setter's name, so TargetPaperSize
        // keeps its value.
        EXPECT_EQ(ChangedBy(*tray2, setter, 2), List({setter})) << setter;

        auto tray1 = NeutralRecord();
        // The same A3 start, used for the value-1 call.
        Apply(*tray1, {{"PageSize", ePDLPageSize_A3}});
        const std::vector<std::string> changed = ChangedBy(*tray1, setter, 1);
        // Guards the read of the second entry below.
        ASSERT_GE(changed.size(), 2u) << setter;
        // TargetPaperSize comes right after the setter's own field when the first inserter tray
        // refuses A3.
        EXPECT_EQ(changed[1], "TargetPaperSize") << setter;
        // The target becomes A4, which the note above the PIFrontCoverTray rows names as the first
        // standard candidate for a metric sheet.
        EXPECT_EQ(tray1->TargetPaperSize.value, ePDLTargetPaperSize_A4) << setter;
    }
}

}  // namespace
