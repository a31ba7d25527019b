// The stapling setter: rules 1 to 7, every row of its four reset runs, the
// paper-size and media blocks of each stapling value, and the changed-fields
// lists of the cascades.
#include <gtest/gtest.h>

#include "constraint-test-support.h"
#include "engine-rule-runs.h"

namespace {

using namespace constraint_test;
using namespace engine_runs;

std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

class StapleRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StapleRules, Rule) { CheckRuleCase(GetParam()); }

// Staple: 0 None, 1 1StapleLeft, 2 1StapleRight, 3 1Staple, 4 2Staple.
// Binding: 0 Left, 1 Right, 2 Top.
INSTANTIATE_TEST_SUITE_P(
    Rules1To7, StapleRules,
    ::testing::Values(
        RuleCase{"R1_NoneEndsDividedOutput", {{"Staple", 4}, {"DivideOutput", 1}}, "Staple", 0, "DivideOutput", 0, {"value", 4}, {}},
        RuleCase{"R2_NoneResetsThePagesPerSet", {{"Staple", 4}, {"DivideOutputPages", 5}}, "Staple", 0, "DivideOutputPages", 1, {"value", 3}, {}},
        RuleCase{"R2_NoneResetsAWidePagesPerSet", {{"DivideOutputPages", 0x0100}}, "Staple", 0, "DivideOutputPages", 1, {"value", 2}, {}},
        RuleCase{"R3_LeftCornerTurnsLeftBindingToTop", {}, "Staple", 1, "Binding", 2, {"value", 3}, {}},
        RuleCase{"R4_RightCornerTurnsRightBindingToTop", {{"Binding", 1}}, "Staple", 2, "Binding", 2, {"value", 3}, {}},
        RuleCase{"R5_LeftCornerTurnsRightBindingToTop", {{"Binding", 1}}, "Staple", 1, "Binding", 2, {"value", 4}, {}},
        RuleCase{"R6_RightCornerTurnsLeftBindingToTop", {}, "Staple", 2, "Binding", 2, {"value", 4}, {}},
        RuleCase{"R7_CornerAfterRightCornerBindsRight", {{"Binding", 2}, {"Staple", 2}}, "Staple", 3, "Binding", 1, {"value", 4}, {}},
        RuleCase{"R7_CornerAfterLeftCornerBindsLeft", {{"Binding", 2}, {"Staple", 1}}, "Staple", 3, "Binding", 0, {"value", 4}, {}},
        RuleCase{"R7_CornerAfterNoStaplingBindsLeft", {{"Binding", 2}}, "Staple", 3, "Binding", 0, {"value", 1}, {}},
        RuleCase{"R7_CornerAfterCornerBindsLeft", {{"Binding", 2}, {"Staple", 3}}, "Staple", 3, "Binding", 0, {"value", 2}, {}},
        RuleCase{"R7_CornerAfterTwoStaplesBindsLeft", {{"Binding", 2}, {"Staple", 4}}, "Staple", 3, "Binding", 0, {"value", 0}, {}}),
    CaseName);

// The reset rows; one run per stapling value, columns 1StapleLeft,
// 1StapleRight, 1Staple, 2Staple. Without stapling none of them runs.
// OutputBin: 0 Auto, 2 StaplerSub. Punch: 4 GBCStreampunch. Fold: 3
// MultiLetterFold, 4 MultiCenterFold. Layout: 1 AdhBinding, 2 Booklet.
// OHP: 1 Tray1, 2 Tray2, 3 Tray3, 4 LCT.
const std::vector<Run> kStapleRuns = {{"1StapleLeft", 1}, {"1StapleRight", 2}, {"1Staple", 3}, {"2Staple", 4}};
const std::vector<RunRow> kStapleResetRows = {
    {"SubStaplerTrayToAuto", {{"OutputBin", 2}}, "OutputBin", 0, {"value", 0}, {1, 1, 1, 1}},
    {"GBCPunchOff", {{"Punch", 4}}, "Punch", 0, {"value", 0}, {2, 2, 6, 2}},
    {"MultiCenterFoldOff", {{"Fold", 4}}, "Fold", 0, {"value", 0}, {3, 3, 2, 3}},
    {"MultiLetterFoldOff", {{"Fold", 3}}, "Fold", 0, {"value", 0}, {4, 4, 3, 4}},
    {"StitchOff", {{"Stitch", 1}}, "Stitch", 0, {"value", 0}, {5, 5, 4, 5}},
    {"TrimOff", {{"Trim", 1}}, "Trim", 0, {"value", 0}, {6, 6, 5, 6}},
    {"AdhesiveBindingOff", {{"Layout", 1}}, "Layout", 0, {"value", 0}, {7, 7, 7, 7}},
    {"BookletOff", {{"Layout", 2}}, "Layout", 0, {"value", 0}, {8, 8, 8, 8}},
    {"Nto1Off", {{"Nto1", 1}}, "Nto1", 0, {"value", 0}, {9, 9, 9, 9}},
    {"OffsetOff", {{"Offset", 1}}, "Offset", 0, {"value", 0}, {10, 10, 10, 10}},
    {"FaceUpOff", {{"FaceUp", 1}}, "FaceUp", 0, {"value", 0}, {11, 11, 11, 11}},
    {"TransparenciesFromTray1Off", {{"OHP", 1}}, "OHP", 0, {"value", 0}, {12, 12, 12, 12}},
    {"TransparenciesFromTray2Off", {{"OHP", 2}}, "OHP", 0, {"value", 0}, {13, 13, 13, 13}},
    {"TransparenciesFromTray3Off", {{"OHP", 3}}, "OHP", 0, {"value", 0}, {14, 14, 14, 14}},
    {"TransparenciesFromLCTOff", {{"OHP", 4}}, "OHP", 0, {"value", 0}, {15, 15, 15, 15}},
};

INSTANTIATE_TEST_SUITE_P(ResetRuns, StapleRules, ::testing::ValuesIn(ExpandRuns("Staple", kStapleRuns, kStapleResetRows)),
                         CaseName);

TEST(StapleSetter, EveryResetRunHasOneRowPerOrderNumber) {
    for (size_t run = 0; run < kStapleRuns.size(); ++run)
        EXPECT_TRUE(OrdersAreComplete(kStapleResetRows, run)) << kStapleRuns[run].name;
}

// ---------------------------------------------------------------- paper-size blocks

// The block's binding step: A3 portrait bound at the left feeds in
// direction 2, which two-point stapling refuses; top binding passes. Its
// target step: one-point stapling refuses A6 in every direction, so only a
// larger target helps, the first of A4, A3, Letter, Tabloid that passes.
struct BlockCase {
    const char* name;
    FieldValues given;
    long long value;
    FieldValues expected;
    long long offValue;  // a stapling whose list allows the sheet
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c) { return out << c.name; }

class StaplePaperSizeBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(StaplePaperSizeBlocks, MoveTheBindingOrTheTarget) {
    const BlockCase& c = GetParam();
    {
        SCOPED_TRACE("the block runs");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        RunSetter(*record, "Staple", c.value);
        EXPECT_EQ(Get(*record, "Staple"), c.value) << "the block never drops the stapling";
        for (const FieldValue& e : c.expected)
            EXPECT_EQ(Get(*record, e.field), e.value) << e.field;
    }
    {
        SCOPED_TRACE("another stapling allows the sheet");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        auto before = Copy(*record);
        RunSetter(*record, "Staple", c.offValue);
        EXPECT_EQ(Get(*record, "Binding"), Get(*before, "Binding"));
        EXPECT_EQ(Get(*record, "TargetPaperSize"), Get(*before, "TargetPaperSize"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Staple, StaplePaperSizeBlocks,
    ::testing::Values(
        BlockCase{"LeftCornerA6TakesA4Target", {{"PageSize", ePDLPageSize_A6}, {"Binding", ePDLBinding_Top}}, 1,
                  {{"Binding", ePDLBinding_Top}, {"TargetPaperSize", ePDLTargetPaperSize_A4}}, 0},
        BlockCase{"RightCornerA6TakesA4Target", {{"PageSize", ePDLPageSize_A6}, {"Binding", ePDLBinding_Top}}, 2,
                  {{"Binding", ePDLBinding_Top}, {"TargetPaperSize", ePDLTargetPaperSize_A4}}, 0},
        BlockCase{"CornerA6TakesA4Target", {{"PageSize", ePDLPageSize_A6}}, 3,
                  {{"Binding", ePDLBinding_Left}, {"TargetPaperSize", ePDLTargetPaperSize_A4}}, 0},
        BlockCase{"TwoStaplesA3BindsAtTheTop", {{"PageSize", ePDLPageSize_A3}}, 4,
                  {{"Binding", ePDLBinding_Top}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 3},
        BlockCase{"TwoStaplesA6TakesA4Target", {{"PageSize", ePDLPageSize_A6}}, 4,
                  {{"Binding", ePDLBinding_Left}, {"TargetPaperSize", ePDLTargetPaperSize_A4}}, 0}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(StapleSetter, WithBindingAsInitiatorOnlyTheTargetMoves) {
    // Rules 3 to 7 and the binding step make no change to the binding that
    // started the chain; the target step still runs (Binding is no page-size
    // field).
    auto record = NeutralRecord();
    Put(*record, "PageSize", ePDLPageSize_A3);
    ConstrainedDataList changed;
    ConstrainedSetEx<tCDStaple>(*record, ePDLStaple_2Staple, record->Binding, &changed, nullptr);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);
    EXPECT_EQ(Names(changed, *record), List({"Staple", "TargetPaperSize"}));

    auto corner = NeutralRecord();
    ConstrainedSetEx<tCDStaple>(*corner, ePDLStaple_1StapleLeft, corner->Binding, nullptr, nullptr);
    EXPECT_EQ(corner->Binding.value, ePDLBinding_Left) << "rule 3 makes no initiator exception";
}

TEST(StapleSetter, WithTargetPaperSizeAsInitiatorTheTargetStays) {
    auto record = NeutralRecord();
    Put(*record, "PageSize", ePDLPageSize_A6);
    ConstrainedDataList changed;
    ConstrainedSetEx<tCDStaple>(*record, ePDLStaple_1Staple, record->TargetPaperSize, &changed, nullptr);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    EXPECT_EQ(Names(changed, *record), List({"Staple"}));
}

// ---------------------------------------------------------------- media blocks

// Thin2 paper in tray 2 is refused for stapling (media list 0); the Auto
// tray has no media set.
std::unique_ptr<PDCoreData> Tray2WithThin2()
{
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thin2}});
    return record;
}

TEST(StapleSetter, EveryStaplingMovesARefusedTrayToAuto) {
    for (long long value : {1, 2, 3, 4}) {
        SCOPED_TRACE(value);
        auto record = Tray2WithThin2();
        Put(*record, "Binding", value == 3 ? ePDLBinding_Left : ePDLBinding_Top);
        ConstrainedDataList changed;
        RunSetter(*record, "Staple", value, "", &changed);
        EXPECT_EQ(Get(*record, "Staple"), value) << "the user's stapling stays";
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
        EXPECT_EQ(Names(changed, *record), List({"Staple", "InputSlot"}));
    }
    auto record = Tray2WithThin2();
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_None, nullptr, nullptr, 1);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2) << "no stapling, no media block";
}

TEST(StapleSetter, ATrayChoiceThatStartedTheChainWins) {
    // The initiator is the input slot, or a media field of the selected
    // tray: the stapling gives way, without an initiator test.
    for (const char* initiator : {"InputSlot", "MediaWeightTray2", "MediaTypeTray2"}) {
        SCOPED_TRACE(initiator);
        auto record = Tray2WithThin2();
        ConstrainedDataList changed;
        RunSetter(*record, "Staple", ePDLStaple_2Staple, initiator, &changed);
        EXPECT_EQ(record->Staple.value, ePDLStaple_None);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
        EXPECT_EQ(Names(changed, *record), List({"Staple", "Staple"}));
    }
    // A media field of another tray is no choice of the tray in use.
    auto record = Tray2WithThin2();
    RunSetter(*record, "Staple", ePDLStaple_2Staple, "MediaWeightTray1");
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
}

TEST(StapleSetter, RefusedAutoMediaIsClearedComponentByComponent) {
    // Tray 2 and the Auto tray both hold refused paper: the tray becomes
    // Auto, then the Auto weight (refused on its own) is cleared; the Auto
    // colour is allowed and stays.
    auto record = Tray2WithThin2();
    Apply(*record, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}, {"MediaColorAuto", 1}});
    RunSetter(*record, "Staple", ePDLStaple_2Staple);
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->MediaWeightAuto.value, ePDLMediaWeightAuto_NoSet);
    EXPECT_EQ(record->MediaColorAuto.value, 1);
}

// ---------------------------------------------------------------- cascades and lists

TEST(StapleSetter, TwoStaplesListsTheResetsInRuleOrder) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"Trim", ePDLTrim_True}, {"OHP", ePDLOHP_LCT}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_2Staple, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_None);
    EXPECT_EQ(record->Trim.value, ePDLTrim_False);
    EXPECT_EQ(record->OHP.value, ePDLOHP_None);
    // The fold's own cascade (folding off ends trimming) resets Trim before
    // the staple's trim row is reached.
    EXPECT_EQ(Names(changed, *record), List({"Staple", "Fold", "Trim", "OHP"}));
}

TEST(StapleSetter, CornerResetsTrimBeforeTheGBCPunch) {
    auto record = NeutralRecord();
    Apply(*record, {{"Punch", ePDLPunch_GBCStreampunch}, {"Trim", ePDLTrim_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_1Staple, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Staple", "Trim", "Punch"}));
}

TEST(StapleSetter, LeftCornerResetsTheGBCPunchBeforeTrim) {
    auto record = NeutralRecord();
    Apply(*record, {{"Punch", ePDLPunch_GBCStreampunch}, {"Trim", ePDLTrim_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_1StapleLeft, &changed, nullptr, 1);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Top);
    EXPECT_EQ(Names(changed, *record), List({"Staple", "Binding", "Punch", "Trim"}));
}

TEST(StapleSetter, NoneWithDividedOutputResetsBoth) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"DivideOutput", ePDLDivideOutput_True}, {"DivideOutputPages", 5}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_None, &changed, nullptr, 1);
    EXPECT_EQ(record->DivideOutput.value, ePDLDivideOutput_False);
    EXPECT_EQ(record->DivideOutputPages.Get(), 1u);
    EXPECT_EQ(Names(changed, *record), List({"Staple", "DivideOutput", "DivideOutputPages"}));
}

TEST(StapleSetter, TheSameValueStillListsAndRunsItsRules) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"Offset", ePDLOffset_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, ePDLStaple_2Staple, &changed, nullptr, 1);
    EXPECT_EQ(record->Offset.value, ePDLOffset_False);
    EXPECT_EQ(Names(changed, *record), List({"Staple", "Offset"}));
}

TEST(StapleSetter, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    Apply(*record, {{"Offset", ePDLOffset_True}, {"DivideOutput", ePDLDivideOutput_True}, {"Binding", ePDLBinding_Top},
                    {"PageSize", ePDLPageSize_A6}});
    auto before = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDStaple>(*record, static_cast<ePDLStaple>(9), &changed, nullptr, 1);
    EXPECT_EQ(record->Staple.value, 9);
    record->Staple.value = before->Staple.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
    EXPECT_EQ(Names(changed, *record), List({"Staple"}));
}

}  // namespace
