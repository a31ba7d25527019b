// The transparency interleave setters: each rule of their tables, the
// changed-fields list of switching the interleave on, and the rows that
// stop once a cascade has switched it off.
#include <gtest/gtest.h>

#include "engine-rules-test-support.h"

namespace {

using namespace engine_test;

// Each test instance receives one RuleCase as its parameter, and CaseName turns the case's first
// string into the test name, so every row of a table is reported as its own test.
class OHPRules : public ::testing::TestWithParam<RuleCase> {};

// All rows of both tables share this body: CheckRuleCase is given the whole case, so adding a rule
// only needs a new RuleCase line, not new test code.
TEST_P(OHPRules, Rule) { CheckRuleCase(GetParam()); }

// In each case, the first list is applied before the setter runs and the seventh element names the
// change that should stop the rule, where "value" stands for the setter's own value. Here that
// value is OHPPrinted False. The first case starts with no tray and expects Tray1. The second
// already holds LCT and keeps it, so the tray is only filled in when none is set.
INSTANTIATE_TEST_SUITE_P(
    OHPPrinted, OHPRules,
    ::testing::Values(
        RuleCase{"R1_PrintedSheetsTakeTray1", {}, "OHPPrinted", ePDLOHPPrinted_True, "OHP", ePDLOHP_Tray1, {"value", ePDLOHPPrinted_False}, {{"InputSlot", ePDLInputSlot_MBT}}},
        RuleCase{"R1_KeepsATrayChosen", {{"OHP", ePDLOHP_LCT}, {"InputSlot", ePDLInputSlot_MBT}}, "OHPPrinted", ePDLOHPPrinted_True, "OHP", ePDLOHP_LCT, {"value", ePDLOHPPrinted_False}, {}}),
    CaseName);

// Rows 2 to 21 are guarded by an interleave tray; None is the guard that
// fails.
INSTANTIATE_TEST_SUITE_P(
    OHP, OHPRules,
    ::testing::Values(
        RuleCase{"R1_NoneClearsPrinted", {{"OHP", ePDLOHP_Tray1}, {"OHPPrinted", ePDLOHPPrinted_True}}, "OHP", ePDLOHP_None, "OHPPrinted", ePDLOHPPrinted_False, {"value", ePDLOHP_Tray2}, {}},
        RuleCase{"R2_AutoBecomesTheBypass", {{"InputSlot", ePDLInputSlot_Auto}}, "OHP", ePDLOHP_Tray2, "InputSlot", ePDLInputSlot_MBT, {"value", ePDLOHP_None}, {}},
        RuleCase{"R2_Tray1BecomesTheBypass", {{"InputSlot", ePDLInputSlot_Tray1}}, "OHP", ePDLOHP_Tray1, "InputSlot", ePDLInputSlot_MBT, {"value", ePDLOHP_None}, {}},
        RuleCase{"R2_Tray2BecomesTheBypass", {{"InputSlot", ePDLInputSlot_Tray2}}, "OHP", ePDLOHP_LCT, "InputSlot", ePDLInputSlot_MBT, {"value", ePDLOHP_None}, {}},
        RuleCase{"R2_Tray3BecomesTheBypass", {{"InputSlot", ePDLInputSlot_Tray3}}, "OHP", ePDLOHP_Tray3, "InputSlot", ePDLInputSlot_MBT, {"value", ePDLOHP_None}, {}},
        RuleCase{"R2_LCTBecomesTheBypass", {{"InputSlot", ePDLInputSlot_LCT}}, "OHP", ePDLOHP_Tray1, "InputSlot", ePDLInputSlot_MBT, {"value", ePDLOHP_None}, {}},
        RuleCase{"R3_BypassTakesBond", {{"InputSlot", ePDLInputSlot_MBT}, {"MediaTypeMBT", ePDLMediaTypeMBT_Plain}}, "OHP", ePDLOHP_Tray1, "MediaTypeMBT", ePDLMediaTypeMBT_Bond, {"value", ePDLOHP_None}, {}},
        RuleCase{"R4_BypassTakesThick3", {{"InputSlot", ePDLInputSlot_MBT}, {"MediaWeightMBT", ePDLMediaWeightMBT_Normal}}, "OHP", ePDLOHP_Tray2, "MediaWeightMBT", ePDLMediaWeightMBT_Thick3, {"value", ePDLOHP_None}, {}},
        RuleCase{"R5_BackCoverNotPrinted", {{"BackCoverPrinted", ePDLBackCoverPrinted_True}, {"BackCoverTray", ePDLBackCoverTray_Tray2}}, "OHP", ePDLOHP_Tray1, "BackCoverPrinted", ePDLBackCoverPrinted_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R6_NoBackCoverTray", {{"BackCoverTray", ePDLBackCoverTray_MBT}}, "OHP", ePDLOHP_Tray3, "BackCoverTray", ePDLBackCoverTray_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R7_NoBackInsert", {{"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}}, "OHP", ePDLOHP_LCT, "PIBackCoverTray", ePDLPIBackCoverTray_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R8_FrontCoverNotPrinted", {{"FrontCoverPrinted", ePDLFrontCoverPrinted_True}, {"FrontCoverTray", ePDLFrontCoverTray_Tray1}}, "OHP", ePDLOHP_Tray1, "FrontCoverPrinted", ePDLFrontCoverPrinted_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R9_NoFrontCoverTray", {{"FrontCoverTray", ePDLFrontCoverTray_Tray3}}, "OHP", ePDLOHP_Tray2, "FrontCoverTray", ePDLFrontCoverTray_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R10_NoFrontInsert", {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}}, "OHP", ePDLOHP_Tray1, "PIFrontCoverTray", ePDLPIFrontCoverTray_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R11_NoChapters", {{"ChapterMode", ePDLChapterMode_True}, {"Duplex", ePDLDuplex_True}}, "OHP", ePDLOHP_Tray1, "ChapterMode", ePDLChapterMode_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R12_SortsGroupedOutput", {{"Collate", ePDLCollate_Group}}, "OHP", ePDLOHP_Tray2, "Collate", ePDLCollate_Sort, {"value", ePDLOHP_None}, {}},
        RuleCase{"R13_OneSided", {{"Duplex", ePDLDuplex_True}}, "OHP", ePDLOHP_Tray3, "Duplex", ePDLDuplex_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R14_NoZFold", {{"Fold", ePDLFold_ZFold1}}, "OHP", ePDLOHP_LCT, "Fold", ePDLFold_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R14_NoMultiCenterFold", {{"Fold", ePDLFold_MultiCenterFold}}, "OHP", ePDLOHP_Tray1, "Fold", ePDLFold_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R15_NoStitching", {{"Stitch", ePDLStitch_True}}, "OHP", ePDLOHP_Tray1, "Stitch", ePDLStitch_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R16_NoTrimming", {{"Trim", ePDLTrim_True}}, "OHP", ePDLOHP_Tray2, "Trim", ePDLTrim_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R17_NoLayout", {{"Layout", ePDLLayout_2Repeat}}, "OHP", ePDLOHP_Tray3, "Layout", ePDLLayout_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R18_NoNto1", {{"Nto1", ePDLNto1_True}}, "OHP", ePDLOHP_LCT, "Nto1", ePDLNto1_False, {"value", ePDLOHP_None}, {}},
        RuleCase{"R19_NoPunching", {{"Punch", ePDLPunch_4holes}}, "OHP", ePDLOHP_Tray1, "Punch", ePDLPunch_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R20_NoStapling", {{"Staple", ePDLStaple_1Staple}}, "OHP", ePDLOHP_Tray2, "Staple", ePDLStaple_None, {"value", ePDLOHP_None}, {}},
        RuleCase{"R21_NoTandem", {{"Tandem", ePDLTandem_True}}, "OHP", ePDLOHP_Tray3, "Tandem", ePDLTandem_False, {"value", ePDLOHP_None}, {}}),
    CaseName);

// ---------------------------------------------------------------- lists

TEST(OHPSetter, SwitchedOnListsTheBypassTrayItsPaperThenTheRemovals) {
    // Start values are chosen so that rows 2, 13 and 20 each have something to change: Tray1
    // becomes the bypass tray, two-sided printing ends and the two staples are removed. Rows 3 and
    // 4 fill in the bypass tray's paper because the neutral record does not yet hold Bond and
    // Thick3 there.
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray1}, {"Duplex", ePDLDuplex_True}, {"Staple", ePDLStaple_2Staple}});
    // The expected order is the order the rows run: the setter's own field first, then InputSlot
    // (row 2), MediaTypeMBT (row 3), MediaWeightMBT (row 4), Duplex (row 13) and Staple (row 20).
    const std::vector<std::string> changed = ChangedBy(*record, "OHP", ePDLOHP_Tray2);
    // ASSERT rather than EXPECT stops the test before begin() + 6 could run past a shorter vector.
    // PrintToString puts the whole list in the failure message. Later cascades may add entries
    // after the first six, so only that prefix is compared.
    ASSERT_GE(changed.size(), 6u) << ::testing::PrintToString(changed);
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.begin() + 6),
              List({"OHP", "InputSlot", "MediaTypeMBT", "MediaWeightMBT", "Duplex", "Staple"}));
    // Besides the order of the list, the stored values confirm that each listed row wrote its
    // target and not merely reported a change.
    EXPECT_EQ(record->OHP.value, ePDLOHP_Tray2);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_MBT);
    EXPECT_EQ(record->MediaTypeMBT.value, ePDLMediaTypeMBT_Bond);
    EXPECT_EQ(record->MediaWeightMBT.value, ePDLMediaWeightMBT_Thick3);
    EXPECT_EQ(record->Duplex.value, ePDLDuplex_False);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
}

// The bypass tray is already selected with Bond and Thick3 paper, so rows 2 to 4 find their
// targets in place. Only OHP is listed, which shows that a row whose field already holds the
// target adds no entry.
TEST(OHPSetter, ABypassAlreadyReadyIsNotListed) {
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_MBT},
                    {"MediaTypeMBT", ePDLMediaTypeMBT_Bond},
                    {"MediaWeightMBT", ePDLMediaWeightMBT_Thick3}});
    EXPECT_EQ(ChangedBy(*record, "OHP", ePDLOHP_Tray1), List({"OHP"}));
}

// Two records split row 1 from the rest. The printed record shows None clearing OHPPrinted and
// listing it.
TEST(OHPSetter, NoneClearsOnlyThePrintedFlag) {
    auto printed = NeutralRecord();
    Apply(*printed, {{"OHP", ePDLOHP_Tray1}, {"OHPPrinted", ePDLOHPPrinted_True}, {"InputSlot", ePDLInputSlot_MBT}});
    EXPECT_EQ(ChangedBy(*printed, "OHP", ePDLOHP_None), List({"OHP", "OHPPrinted"}));

    // The blank record holds no printed flag, so row 1 has nothing to clear. Duplex True and the
    // bypass tray are left as they are: rows 2 to 21 do not run for None, and nothing the earlier
    // switch-on changed is undone.
    auto blank = NeutralRecord();
    Apply(*blank, {{"OHP", ePDLOHP_Tray1}, {"InputSlot", ePDLInputSlot_MBT}, {"Duplex", ePDLDuplex_True}});
    EXPECT_EQ(ChangedBy(*blank, "OHP", ePDLOHP_None), List({"OHP"}));
    EXPECT_EQ(blank->InputSlot.value, ePDLInputSlot_MBT);
}

// With no interleave tray chosen, printed sheets set OHP to Tray1. That tray's own rows then run
// as a nested cascade, so InputSlot follows OHP in the list, and Collate and Tandem are reset by
// rows 12 and 21.
TEST(OHPPrintedSetter, SwitchesTheInterleaveOnWithAllItsRows) {
    auto off = NeutralRecord();
    Apply(*off, {{"Collate", ePDLCollate_Group}, {"Tandem", ePDLTandem_True}});
    const std::vector<std::string> changed = ChangedBy(*off, "OHPPrinted", ePDLOHPPrinted_True);
    // Only the first three names are fixed. Row 2 of the OHP setter may pull in further entries
    // such as the bypass paper fields and the later removals, and their exact tail is not checked
    // here.
    ASSERT_GE(changed.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.begin() + 3), List({"OHPPrinted", "OHP", "InputSlot"}));
    EXPECT_EQ(off->OHP.value, ePDLOHP_Tray1);
    EXPECT_EQ(off->OHPPrinted.value, ePDLOHPPrinted_True);
    EXPECT_EQ(off->Collate.value, ePDLCollate_Sort);
    EXPECT_EQ(off->Tandem.value, ePDLTandem_False);

    // When a tray is already chosen, OHP is not set again, so none of its rows run. Grouped
    // collation survives and the list holds only OHPPrinted.
    auto on = NeutralRecord();
    Apply(*on, {{"OHP", ePDLOHP_LCT}, {"Collate", ePDLCollate_Group}});
    EXPECT_EQ(ChangedBy(*on, "OHPPrinted", ePDLOHPPrinted_True), List({"OHPPrinted"}));
    EXPECT_EQ(on->Collate.value, ePDLCollate_Group);
}

// ---------------------------------------------------------------- a cascade that switches the interleave off

// The bypass tray holds Thin2 paper, which two-point stapling refuses. Row 2
// moves the job to the bypass tray, whose media check moves it on to Auto
// (the initiator is not InputSlot), and Auto ends the interleave unless the
// interleave is the initiator.
TEST(OHPSetter, TheUsersInterleaveStaysWhenACascadeWouldEndIt) {
    // Thin2 in the bypass tray is refused by two-point stapling, which starts the cascade
    // described above. The setter is run with no initiator named.
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"MediaWeightMBT", ePDLMediaWeightMBT_Thin2}});
    RunSetter(*record, "OHP", ePDLOHP_Tray3);
    // OHP keeps Tray3 although InputSlot ended at Auto, so with no initiator given the interleave
    // counts as the one that started the chain. Rows 3, 4 and 20 still run afterwards: the bypass
    // paper becomes Bond and Thick3 even though the job now feeds from Auto.
    EXPECT_EQ(record->OHP.value, ePDLOHP_Tray3);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->MediaTypeMBT.value, ePDLMediaTypeMBT_Bond);
    EXPECT_EQ(record->MediaWeightMBT.value, ePDLMediaWeightMBT_Thick3);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
}

// Same start as the test above, but the initiator "-" names no field. The bypass tray's move to
// Auto may therefore end the interleave, and once OHP is None the remaining rows of the Tray3 run
// are skipped.
TEST(OHPSetter, OnceACascadeEndedTheInterleaveTheLaterRowsDoNothing) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"MediaWeightMBT", ePDLMediaWeightMBT_Thin2}});
    ConstrainedDataList changed;
    // Passing a list collects every change in order, including nested ones.
    RunSetter(*record, "OHP", ePDLOHP_Tray3, "-", &changed);
    EXPECT_EQ(record->OHP.value, ePDLOHP_None);
    // Ending the interleave does not roll back the InputSlot moves made before it, so Auto stays.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto) << "what was changed stays changed";
    // Rows 3 and 20 never ran, so the bypass paper type stays NoSet and the two staples remain.
    EXPECT_EQ(record->MediaTypeMBT.value, ePDLMediaTypeMBT_NoSet);
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    // A field appears once per change, not once per field. InputSlot is listed twice (to the
    // bypass tray, then to Auto), then OHP is listed again when the cascade sets it to None.
    EXPECT_EQ(Names(changed, *record), List({"OHP", "InputSlot", "InputSlot", "OHP"}));
}

}  // namespace
