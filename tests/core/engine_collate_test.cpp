// The collate, N-to-1 and divide-output setters: each rule of their tables,
// the media block of grouped output, and the cascades between them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine-rules-test-support.h"

namespace {

using namespace engine_test;

// Empty fixture that only carries a RuleCase parameter. The Collate, Nto1 and DivideOutput
// instantiations below all feed it, so one test body covers every table row, and CaseName turns
// each row's first string into the test's name.
class CollateRules : public ::testing::TestWithParam<RuleCase> {};

// The body holds no logic of its own. Each row is handed to CheckRuleCase from the support header,
// so what a RuleCase field means (preset fields, setter and value, expected field and value, the
// alternative pair, the fields that must stay) is settled there and nowhere in this file.
TEST_P(CollateRules, Rule) { CheckRuleCase(GetParam()); }

// Grouped output: every row is guarded by Collate Group, so Sort is the
// guard that fails.
INSTANTIATE_TEST_SUITE_P(
    Collate, CollateRules,
    ::testing::Values(
        RuleCase{"R1_BackCoverNotPrinted", {{"BackCoverPrinted", ePDLBackCoverPrinted_True}}, "Collate", ePDLCollate_Group, "BackCoverPrinted", ePDLBackCoverPrinted_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R2_NoBackCoverFromTray1", {{"BackCoverTray", ePDLBackCoverTray_Tray1}}, "Collate", ePDLCollate_Group, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R3_NoBackCoverFromTray2", {{"BackCoverTray", ePDLBackCoverTray_Tray2}}, "Collate", ePDLCollate_Group, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R4_NoBackCoverFromTray3", {{"BackCoverTray", ePDLBackCoverTray_Tray3}}, "Collate", ePDLCollate_Group, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R5_NoBackCoverFromLCT", {{"BackCoverTray", ePDLBackCoverTray_LCT}}, "Collate", ePDLCollate_Group, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R6_NoBackCoverFromMBT", {{"BackCoverTray", ePDLBackCoverTray_MBT}}, "Collate", ePDLCollate_Group, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R7_FrontCoverNotPrinted", {{"FrontCoverPrinted", ePDLFrontCoverPrinted_True}}, "Collate", ePDLCollate_Group, "FrontCoverPrinted", ePDLFrontCoverPrinted_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R8_NoFrontCoverFromTray1", {{"FrontCoverTray", ePDLFrontCoverTray_Tray1}}, "Collate", ePDLCollate_Group, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R9_NoFrontCoverFromTray2", {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}}, "Collate", ePDLCollate_Group, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R10_NoFrontCoverFromTray3", {{"FrontCoverTray", ePDLFrontCoverTray_Tray3}}, "Collate", ePDLCollate_Group, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R11_NoFrontCoverFromLCT", {{"FrontCoverTray", ePDLFrontCoverTray_LCT}}, "Collate", ePDLCollate_Group, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R12_NoFrontCoverFromMBT", {{"FrontCoverTray", ePDLFrontCoverTray_MBT}}, "Collate", ePDLCollate_Group, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R13_NoMultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}}, "Collate", ePDLCollate_Group, "Fold", ePDLFold_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R14_NoMultiCenterFold", {{"Fold", ePDLFold_MultiCenterFold}}, "Collate", ePDLCollate_Group, "Fold", ePDLFold_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R13_ZFoldStays", {{"Fold", ePDLFold_ZFold1}}, "Collate", ePDLCollate_Group, "Fold", ePDLFold_ZFold1, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R15_NoStitching", {{"Stitch", ePDLStitch_True}}, "Collate", ePDLCollate_Group, "Stitch", ePDLStitch_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R16_NoTrimming", {{"Trim", ePDLTrim_True}}, "Collate", ePDLCollate_Group, "Trim", ePDLTrim_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R17_NoTandem", {{"Tandem", ePDLTandem_True}}, "Collate", ePDLCollate_Group, "Tandem", ePDLTandem_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R18_NoDividedOutput", {{"DivideOutput", ePDLDivideOutput_True}}, "Collate", ePDLCollate_Group, "DivideOutput", ePDLDivideOutput_False, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R19_NoInterleaveFromTray1", {{"OHP", ePDLOHP_Tray1}}, "Collate", ePDLCollate_Group, "OHP", ePDLOHP_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R20_NoInterleaveFromTray2", {{"OHP", ePDLOHP_Tray2}}, "Collate", ePDLCollate_Group, "OHP", ePDLOHP_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R21_NoInterleaveFromTray3", {{"OHP", ePDLOHP_Tray3}}, "Collate", ePDLCollate_Group, "OHP", ePDLOHP_None, {"value", ePDLCollate_Sort}, {}},
        RuleCase{"R22_NoInterleaveFromLCT", {{"OHP", ePDLOHP_LCT}}, "Collate", ePDLCollate_Group, "OHP", ePDLOHP_None, {"value", ePDLCollate_Sort}, {}}),
    CaseName);

// N-to-1 order. FaceUp is given True where the row is not about it, so that
// row 1 and the face-up setter's cascade stay out of the way.
INSTANTIATE_TEST_SUITE_P(
    Nto1, CollateRules,
    ::testing::Values(
        RuleCase{"R1_DeliversFaceUp", {{"FaceUp", ePDLFaceUp_False}}, "Nto1", ePDLNto1_True, "FaceUp", ePDLFaceUp_True, {"value", ePDLNto1_False}, {}},
        RuleCase{"R2_NoBackInsertFromPITray1", {{"FaceUp", ePDLFaceUp_True}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray1}}, "Nto1", ePDLNto1_True, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R3_NoBackInsertFromPITray2", {{"FaceUp", ePDLFaceUp_True}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}}, "Nto1", ePDLNto1_True, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R4_NoFrontInsertFromPITray1", {{"FaceUp", ePDLFaceUp_True}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}}, "Nto1", ePDLNto1_True, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R5_NoFrontInsertFromPITray2", {{"FaceUp", ePDLFaceUp_True}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2}}, "Nto1", ePDLNto1_True, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R6_MultiLetterFoldTurnsInside", {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}}, "Nto1", ePDLNto1_True, "FoldDirection", ePDLFoldDirection_Inside, {"value", ePDLNto1_False}, {{"Fold", ePDLFold_MultiLetterFold}}},
        RuleCase{"R6_OnlyForTheMultiLetterFold", {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}}, "Nto1", ePDLNto1_True, "FoldDirection", ePDLFoldDirection_Inside, {"Fold", ePDLFold_None}, {}},
        RuleCase{"R7_FalseTurnsTheFoldOutside", {{"Nto1", ePDLNto1_True}, {"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Inside}}, "Nto1", ePDLNto1_False, "FoldDirection", ePDLFoldDirection_Outside, {"Fold", ePDLFold_MultiCenterFold}, {{"Fold", ePDLFold_MultiLetterFold}}},
        RuleCase{"R8_NoZFold1", {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_ZFold1}}, "Nto1", ePDLNto1_True, "Fold", ePDLFold_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R9_NoZFold2", {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_ZFold2}}, "Nto1", ePDLNto1_True, "Fold", ePDLFold_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R10_NoMultiCenterFold", {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_MultiCenterFold}}, "Nto1", ePDLNto1_True, "Fold", ePDLFold_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R11_NoStitching", {{"FaceUp", ePDLFaceUp_True}, {"Stitch", ePDLStitch_True}}, "Nto1", ePDLNto1_True, "Stitch", ePDLStitch_False, {"value", ePDLNto1_False}, {}},
        RuleCase{"R12_NoTrimming", {{"FaceUp", ePDLFaceUp_True}, {"Trim", ePDLTrim_True}}, "Nto1", ePDLNto1_True, "Trim", ePDLTrim_False, {"value", ePDLNto1_False}, {}},
        RuleCase{"R13_No2Holes", {{"FaceUp", ePDLFaceUp_True}, {"Punch", ePDLPunch_2holes}}, "Nto1", ePDLNto1_True, "Punch", ePDLPunch_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R14_No3Holes", {{"FaceUp", ePDLFaceUp_True}, {"Punch", ePDLPunch_3holes}}, "Nto1", ePDLNto1_True, "Punch", ePDLPunch_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R15_No4Holes", {{"FaceUp", ePDLFaceUp_True}, {"Punch", ePDLPunch_4holes}}, "Nto1", ePDLNto1_True, "Punch", ePDLPunch_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R16_NoGBCPunching", {{"FaceUp", ePDLFaceUp_True}, {"Punch", ePDLPunch_GBCStreampunch}}, "Nto1", ePDLNto1_True, "Punch", ePDLPunch_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R17_NoLeftCornerStaple", {{"FaceUp", ePDLFaceUp_True}, {"Binding", ePDLBinding_Top}, {"Staple", ePDLStaple_1StapleLeft}}, "Nto1", ePDLNto1_True, "Staple", ePDLStaple_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R18_NoRightCornerStaple", {{"FaceUp", ePDLFaceUp_True}, {"Binding", ePDLBinding_Top}, {"Staple", ePDLStaple_1StapleRight}}, "Nto1", ePDLNto1_True, "Staple", ePDLStaple_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R19_NoOneStaple", {{"FaceUp", ePDLFaceUp_True}, {"Staple", ePDLStaple_1Staple}}, "Nto1", ePDLNto1_True, "Staple", ePDLStaple_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R20_NoTwoStaples", {{"FaceUp", ePDLFaceUp_True}, {"Staple", ePDLStaple_2Staple}}, "Nto1", ePDLNto1_True, "Staple", ePDLStaple_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R21_NoInterleaveFromTray1", {{"FaceUp", ePDLFaceUp_True}, {"OHP", ePDLOHP_Tray1}}, "Nto1", ePDLNto1_True, "OHP", ePDLOHP_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R22_NoInterleaveFromTray2", {{"FaceUp", ePDLFaceUp_True}, {"OHP", ePDLOHP_Tray2}}, "Nto1", ePDLNto1_True, "OHP", ePDLOHP_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R23_NoInterleaveFromTray3", {{"FaceUp", ePDLFaceUp_True}, {"OHP", ePDLOHP_Tray3}}, "Nto1", ePDLNto1_True, "OHP", ePDLOHP_None, {"value", ePDLNto1_False}, {}},
        RuleCase{"R24_NoInterleaveFromLCT", {{"FaceUp", ePDLFaceUp_True}, {"OHP", ePDLOHP_LCT}}, "Nto1", ePDLNto1_True, "OHP", ePDLOHP_None, {"value", ePDLNto1_False}, {}}),
    CaseName);

// Divided output (False has no rules).
INSTANTIATE_TEST_SUITE_P(
    DivideOutput, CollateRules,
    ::testing::Values(
        RuleCase{"R1_StaplesWithTwoStaples", {{"Staple", ePDLStaple_None}}, "DivideOutput", ePDLDivideOutput_True, "Staple", ePDLStaple_2Staple, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R1_KeepsAStaplingChosen", {{"Staple", ePDLStaple_1Staple}}, "DivideOutput", ePDLDivideOutput_True, "Staple", ePDLStaple_1Staple, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R2_SortsGroupedOutput", {{"Staple", ePDLStaple_1Staple}, {"Collate", ePDLCollate_Group}}, "DivideOutput", ePDLDivideOutput_True, "Collate", ePDLCollate_Sort, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R3_NoBackInsertFromPITray1", {{"Staple", ePDLStaple_1Staple}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray1}}, "DivideOutput", ePDLDivideOutput_True, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R4_NoBackInsertFromPITray2", {{"Staple", ePDLStaple_1Staple}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}}, "DivideOutput", ePDLDivideOutput_True, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R5_NoFrontInsertFromPITray1", {{"Staple", ePDLStaple_1Staple}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}}, "DivideOutput", ePDLDivideOutput_True, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLDivideOutput_False}, {}},
        RuleCase{"R6_NoFrontInsertFromPITray2", {{"Staple", ePDLStaple_1Staple}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2}}, "DivideOutput", ePDLDivideOutput_True, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLDivideOutput_False}, {}}),
    CaseName);

// ---------------------------------------------------------------- the media block of grouped output

// Row 23 with media list 3, which refuses the weight Thick8.
TEST(CollateMediaBlock, TheTrayFallsBackToAutoWhenAutoPaperPasses) {
    // NeutralRecord is the starting point of every test here. It is used through `*` and `->` and
    // compared with `.get()`, so it behaves as an owning pointer to a PDCoreData record.
    auto record = NeutralRecord();
    // Selecting tray 2 and giving that tray the weight Thick8 sets up the conflict. The comment
    // above says media list 3 refuses Thick8, so switching to grouped output runs into the tray's
    // paper.
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thick8}});
    // ChangedBy returns the names of the changed fields in order. Collate comes first and
    // InputSlot second, and nothing else is listed, so the grouping is kept and only the tray
    // selection gives way. MediaWeightTray2 being absent from the list is checked by value two
    // lines below.
    EXPECT_EQ(ChangedBy(*record, "Collate", ePDLCollate_Group), List({"Collate", "InputSlot"}));
    EXPECT_EQ(record->Collate.value, ePDLCollate_Group);
    // The tray falls back to Auto rather than to another numbered tray. The test name ties this
    // fallback to the auto paper passing the list, which it does here because no auto paper is
    // set.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->MediaWeightTray2.value, ePDLMediaWeightTray2_Thick8) << "the tray's paper stays";
}

// The setup is the same as the previous test, but an auto weight of Thick8 and an auto type of
// Plain are added. After the tray falls back to Auto, the auto paper is checked as well, and its
// weight fails while its type passes.
TEST(CollateMediaBlock, RefusedAutoPaperIsResetWithoutInitiatorTest) {
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2},
                    {"MediaWeightTray2", ePDLMediaWeightTray2_Thick8},
                    {"MediaWeightAuto", ePDLMediaWeightAuto_Thick8},
                    {"MediaTypeAuto", ePDLMediaTypeAuto_Plain}});
    // The change list shows the order of the steps. First the setter's own field changes, then the
    // tray falls back, and only then is the auto weight reset, because the auto paper matters only
    // once Auto is the selected slot.
    EXPECT_EQ(ChangedBy(*record, "Collate", ePDLCollate_Group), List({"Collate", "InputSlot", "MediaWeightAuto"}));
    EXPECT_EQ(record->Collate.value, ePDLCollate_Group);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    // Only the weight is reset to NoSet; the refused auto paper is not swapped for another weight.
    EXPECT_EQ(record->MediaWeightAuto.value, ePDLMediaWeightAuto_NoSet);
    EXPECT_EQ(record->MediaTypeAuto.value, ePDLMediaTypeAuto_Plain) << "the list allows plain paper";
}

// The setter is run with an initiator this time. When the change comes from the tray itself, or
// from the selected tray's weight, the grouping is what yields, and both of the user's choices
// survive.
TEST(CollateMediaBlock, TheUsersTrayOrPaperWinsOverGrouping) {
    // Pairs a label for SCOPED_TRACE with the field name passed to RunSetter as the initiator.
    struct Case {
        const char* name;
        const char* initiator;
    };
    // Each iteration builds a fresh record, so the first case's outcome cannot leak into the
    // second.
    for (const Case& c : {Case{"tray", "InputSlot"}, Case{"weight of the tray", "MediaWeightTray2"}}) {
        // Tags any failure inside this iteration with the case label, since both iterations run
        // the same assertions.
        SCOPED_TRACE(c.name);
        auto record = NeutralRecord();
        Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thick8}});
        ConstrainedDataList changed;
        // RunSetter takes the setter name, the value, the initiator and an optional out-list of
        // changed entries, which Names later turns into field names.
        RunSetter(*record, "Collate", ePDLCollate_Group, c.initiator, &changed);
        // Collate ends at Sort even though Group was requested, so the block reverses the setter's
        // own field instead of moving the tray.
        EXPECT_EQ(record->Collate.value, ePDLCollate_Sort);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
        EXPECT_EQ(record->MediaWeightTray2.value, ePDLMediaWeightTray2_Thick8);
        // Collate is the only field named, and it appears twice, while InputSlot and
        // MediaWeightTray2 never appear. The tray and its weight are not even briefly changed and
        // put back.
        EXPECT_EQ(Names(changed, *record), List({"Collate", "Collate"}));
    }
}

TEST(CollateMediaBlock, APaperOfAnotherTrayDoesNotCount) {
    // The weight of tray 3 is no media of the selected tray 2: the tray
    // falls back instead of the grouping.
    auto record = NeutralRecord();
    // This is the same conflicting start as the first test of this block.
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thick8}});
    // MediaWeightTray3 is an initiator that does not belong to the selected tray 2. The outcome
    // therefore matches the run with no initiator: grouping stays and the slot goes to Auto.
    RunSetter(*record, "Collate", ePDLCollate_Group, "MediaWeightTray3");
    EXPECT_EQ(record->Collate.value, ePDLCollate_Group);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
}

// Switching away from grouped output runs no media check at all, even though the tray's paper is
// still refused by list 3.
TEST(CollateMediaBlock, SortRunsNoBlock) {
    auto record = NeutralRecord();
    // The record starts grouped, so asking for Sort is a real change; otherwise the call could
    // pass without reaching any code.
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thick8},
                    {"Collate", ePDLCollate_Group}});
    // Only Collate is listed, so neither the tray nor any paper field is touched when Sort is
    // chosen.
    EXPECT_EQ(ChangedBy(*record, "Collate", ePDLCollate_Sort), List({"Collate"}));
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
}

// ---------------------------------------------------------------- cascades

TEST(DivideOutputSetter, NoStaplingTakesTwoStaplesWithTheStaplersCascade) {
    // A neutral record has no stapling chosen, so DivideOutput row 1 must pick one.
    // R1_KeepsAStaplingChosen shows that an existing stapling would be left as it is.
    auto record = NeutralRecord();
    const std::vector<std::string> changed = ChangedBy(*record, "DivideOutput", ePDLDivideOutput_True);
    // Guards the two index reads below; without it, a short list would be read out of range
    // instead of failing cleanly.
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[0], "DivideOutput");
    // Staple is second, right after the setter's own field, so the stapling is chosen before any
    // other row of the DivideOutput table changes anything.
    EXPECT_EQ(changed[1], "Staple");
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);

    // The stapling setter's own rows ran on the same record: a second call
    // of it on a copy of the start changes nothing more.
    auto direct = NeutralRecord();
    // This builds the state the stapling setter would have seen in the cascade: divided output
    // already on and the stapling still unset.
    direct->DivideOutput.value = ePDLDivideOutput_True;
    // Runs the stapling setter directly with DivideOutput as the initiator, which matches how the
    // cascade calls it.
    RunSetter(*direct, "Staple", ePDLStaple_2Staple, "DivideOutput");
    // memcmp compares the whole PDCoreData record byte for byte. Any field that the cascade set
    // and this direct call did not, or the reverse, makes the records differ.
    EXPECT_EQ(std::memcmp(direct.get(), record.get(), sizeof(PDCoreData)), 0);
}

// Two mirror-image runs check that each of the two settings turns the other off when it is set.
TEST(DivideOutputSetter, GroupedOutputAndDividedOutputExcludeEachOther) {
    auto grouped = NeutralRecord();
    // Stapling is set explicitly. Per R1_KeepsAStaplingChosen, a chosen stapling keeps
    // DivideOutput row 1 from adding a Staple entry when DivideOutput is applied.
    Apply(*grouped, {{"DivideOutput", ePDLDivideOutput_True}, {"Staple", ePDLStaple_2Staple}});
    // Choosing Group turns divided output off; this is Collate row 18 of the Collate table.
    EXPECT_EQ(ChangedBy(*grouped, "Collate", ePDLCollate_Group), List({"Collate", "DivideOutput"}));
    EXPECT_EQ(grouped->DivideOutput.value, ePDLDivideOutput_False);

    auto divided = NeutralRecord();
    // Again the stapling is preset, so DivideOutput row 1 finds it chosen and the change list
    // holds only the two fields under test.
    Apply(*divided, {{"Collate", ePDLCollate_Group}, {"Staple", ePDLStaple_2Staple}});
    // Choosing divided output sorts the grouped output; this is DivideOutput row 2.
    EXPECT_EQ(ChangedBy(*divided, "DivideOutput", ePDLDivideOutput_True), List({"DivideOutput", "Collate"}));
    EXPECT_EQ(divided->Collate.value, ePDLCollate_Sort);
}

// The record holds values that DivideOutput True would change (grouped output, a front insert from
// PITray1). False should leave all of them alone.
TEST(DivideOutputSetter, FalseChangesNothingElse) {
    auto record = NeutralRecord();
    Apply(*record, {{"Collate", ePDLCollate_Group}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1},
                    {"DivideOutput", ePDLDivideOutput_True}});
    // The copy is taken before the call so that the expected record can be formed by editing just
    // the setter's own field.
    auto before = Copy(*record);
    // Only DivideOutput is listed, which agrees with the note above the DivideOutput rows that
    // False has no rules.
    EXPECT_EQ(ChangedBy(*record, "DivideOutput", ePDLDivideOutput_False), List({"DivideOutput"}));
    before->DivideOutput.value = ePDLDivideOutput_False;
    // Byte-for-byte equality with the edited copy proves that no field other than DivideOutput
    // moved.
    EXPECT_EQ(std::memcmp(before.get(), record.get(), sizeof(PDCoreData)), 0);
}

TEST(Nto1Setter, FaceUpAndAnInsideMultiLetterFold) {
    // No FaceUp is preset, unlike the Nto1 table rows. That lets row 1 and the face-up setter's
    // cascade run here together with row 6.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}});
    // Starting from a multi-letter fold folded outside, N-to-1 True should deliver face up and
    // turn the fold inside while keeping it.
    const std::vector<std::string> changed = ChangedBy(*record, "Nto1", ePDLNto1_True);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_True);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Inside);
    // Rows 8 to 10 remove only Z-fold 1, Z-fold 2 and the multi-center fold, so the multi-letter
    // fold survives.
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold) << "N-to-1 keeps the multi-letter fold";
    // Guards the read of the second entry below.
    ASSERT_GE(changed.size(), 2u);
    // FaceUp is second in the list, so row 1 runs first, ahead of the fold direction change of row
    // 6.
    EXPECT_EQ(changed[1], "FaceUp");
}

TEST(Nto1Setter, FalseOnlyTurnsTheMultiLetterFoldOutside) {
    // Everything that N-to-1 True would remove is present; False touches
    // none of it.
    auto record = NeutralRecord();
    // The record holds the multi-letter fold turned inside together with stapling, punching, a
    // front insert and stitching. N-to-1 True would remove the stapling, punching, insert and
    // stitching.
    Apply(*record, {{"Nto1", ePDLNto1_True},
                    {"Fold", ePDLFold_MultiLetterFold},
                    {"FoldDirection", ePDLFoldDirection_Inside},
                    {"Staple", ePDLStaple_2Staple},
                    {"Punch", ePDLPunch_2holes},
                    {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1},
                    {"Stitch", ePDLStitch_True}});
    // Expected state: the copy with Nto1 set to False and the fold turned outside, which are the
    // only two edits False should make (row 7).
    auto expected = Copy(*record);
    expected->Nto1.value = ePDLNto1_False;
    expected->FoldDirection.value = ePDLFoldDirection_Outside;
    ConstrainedDataList changed;
    // An empty initiator is passed so that no initiator-specific path runs, and the out-list
    // collects the change entries for Names.
    RunSetter(*record, "Nto1", ePDLNto1_False, "", &changed);
    ASSERT_GE(changed.size(), 2u);
    // FoldDirection is the second entry, directly after the setter's own field.
    EXPECT_EQ(Names(changed, *record)[1], "FoldDirection");
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    // Get reads a field by name. Each field that True would remove, plus Fold and FaceUp, must
    // match the expected copy, so False neither removes finishing nor drops the fold.
    for (const char* field : {"Staple", "Punch", "PIFrontCoverTray", "Stitch", "Fold", "FaceUp"})
        EXPECT_EQ(Get(*record, field), Get(*expected, field)) << field;
}

TEST(Nto1Setter, TrueRemovesEveryExcludedFinishingInTableOrder) {
    auto record = NeutralRecord();
    // FaceUp is preset to True so that row 1 makes no change and only the four removals and their
    // cascades appear. Each of those four comes from a different table row.
    Apply(*record, {{"FaceUp", ePDLFaceUp_True},
                    {"PIBackCoverTray", ePDLPIBackCoverTray_PITray2},
                    {"Fold", ePDLFold_ZFold2},
                    {"Punch", ePDLPunch_3holes},
                    {"Staple", ePDLStaple_2Staple}});
    const std::vector<std::string> changed = ChangedBy(*record, "Nto1", ePDLNto1_True);
    // Each field is expected to read 0 afterwards; the test treats 0 as the cleared value of each
    // of them.
    for (const char* field : {"PIBackCoverTray", "Fold", "Punch", "Staple"})
        EXPECT_EQ(Get(*record, field), 0) << field;
    // The removals are first listed in table order (rows 3, 9, 14, 20).
    size_t previous = 0;
    for (const char* field : {"PIBackCoverTray", "Fold", "Punch", "Staple"}) {
        // std::find gives the first occurrence of the field, so a later repeat from some cascade
        // does not affect the order check.
        const size_t at = std::find(changed.begin(), changed.end(), field) - changed.begin();
        // A missing field makes find return end(), which gives an index equal to size; this
        // assertion stops the loop there.
        ASSERT_LT(at, changed.size()) << field;
        // Each position must be strictly greater than the previous one. For example,
        // PIBackCoverTray at 1, Fold at 2, Punch at 3 and Staple at 4 pass, while Fold appearing
        // before PIBackCoverTray would fail.
        EXPECT_GT(at, previous) << field;
        previous = at;
    }
}

}  // namespace
