// The punching setter: every row of its four reset runs, the paper-size and
// media blocks of each punch value, and the changed-fields lists of the
// cascades.
#include <gtest/gtest.h>

#include "constraint-test-support.h"
#include "engine-rule-runs.h"

namespace {

using namespace constraint_test;
using namespace engine_runs;

// Builds the expected name lists from literals so they compare directly with the vector returned
// by Names.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// Each instance receives one RuleCase expanded from the run table below.
class PunchRules : public ::testing::TestWithParam<RuleCase> {};

// CheckRuleCase does all the work; the expansion decides which row and run each case covers.
TEST_P(PunchRules, Rule) { CheckRuleCase(GetParam()); }

// Punch: 0 None, 1 2holes, 2 3holes, 3 4holes, 4 GBCStreampunch; None has no
// run. The three hole counts share one order column, the GBC punch has its
// own. A row that only the GBC punch has is broken by punching 2 holes, the
// others by no punching. Fold: 1 ZFold1, 2 ZFold2, 3 MultiLetterFold,
// 4 MultiCenterFold. Staple: 1 1StapleLeft, 2 1StapleRight, 3 1Staple,
// 4 2Staple. PIBackCoverTray and PIFrontCoverTray: 1 PITray1, 2 PITray2.
const std::vector<Run> kPunchRuns = {{"2holes", 1}, {"3holes", 2}, {"4holes", 3}, {"GBCStreampunch", 4}};
// Each row gives a name, its start values, the field reset and its target, a breaking change, and
// one order number per run in kPunchRuns order. Zero means the row is absent from that run. The
// three hole runs count 1 to 13; the GBC column counts 1 to 23.
const std::vector<RunRow> kPunchResetRows = {
    {"MultiCenterFoldOff", {{"Fold", 4}}, "Fold", 0, {"value", 0}, {1, 1, 1, 1}},
    {"MultiLetterFoldOff", {{"Fold", 3}}, "Fold", 0, {"value", 0}, {2, 2, 2, 2}},
    {"ZFold1Off", {{"Fold", 1}}, "Fold", 0, {"value", 1}, {0, 0, 0, 3}},
    {"ZFold2Off", {{"Fold", 2}}, "Fold", 0, {"value", 1}, {0, 0, 0, 4}},
    {"StitchOff", {{"Stitch", 1}}, "Stitch", 0, {"value", 0}, {3, 3, 3, 5}},
    {"TrimOff", {{"Trim", 1}}, "Trim", 0, {"value", 0}, {4, 4, 4, 6}},
    {"Nto1Off", {{"Nto1", 1}}, "Nto1", 0, {"value", 0}, {5, 5, 5, 7}},
    {"AdhesiveBindingOff", {{"Layout", 1}}, "Layout", 0, {"value", 0}, {6, 6, 6, 8}},
    {"BookletOff", {{"Layout", 2}}, "Layout", 0, {"value", 0}, {7, 7, 7, 9}},
    {"FaceUpOff", {{"FaceUp", 1}}, "FaceUp", 0, {"value", 0}, {8, 8, 8, 10}},
    {"LeftCornerOff", {{"Staple", 1}, {"Binding", 2}}, "Staple", 0, {"value", 1}, {0, 0, 0, 11}},
    {"RightCornerOff", {{"Staple", 2}, {"Binding", 2}}, "Staple", 0, {"value", 1}, {0, 0, 0, 12}},
    {"CornerOff", {{"Staple", 3}}, "Staple", 0, {"value", 3}, {0, 0, 0, 13}},
    {"TwoStaplesOff", {{"Staple", 4}}, "Staple", 0, {"value", 1}, {0, 0, 0, 14}},
    {"SubStaplerTrayToAuto", {{"OutputBin", 2}}, "OutputBin", 0, {"value", 0}, {9, 9, 9, 15}},
    {"PIBackCoverTray1Off", {{"PIBackCoverTray", 1}}, "PIBackCoverTray", 0, {"value", 1}, {0, 0, 0, 16}},
    {"PIBackCoverTray2Off", {{"PIBackCoverTray", 2}}, "PIBackCoverTray", 0, {"value", 2}, {0, 0, 0, 17}},
    {"PIFrontCoverTray1Off", {{"PIFrontCoverTray", 1}}, "PIFrontCoverTray", 0, {"value", 3}, {0, 0, 0, 18}},
    {"PIFrontCoverTray2Off", {{"PIFrontCoverTray", 2}}, "PIFrontCoverTray", 0, {"value", 1}, {0, 0, 0, 19}},
    {"TransparenciesFromTray1Off", {{"OHP", 1}}, "OHP", 0, {"value", 0}, {10, 10, 10, 20}},
    {"TransparenciesFromTray2Off", {{"OHP", 2}}, "OHP", 0, {"value", 0}, {11, 11, 11, 21}},
    {"TransparenciesFromTray3Off", {{"OHP", 3}}, "OHP", 0, {"value", 0}, {12, 12, 12, 22}},
    {"TransparenciesFromLCTOff", {{"OHP", 4}}, "OHP", 0, {"value", 0}, {13, 13, 13, 23}},
};

// The cases are built from the Punch field, the four runs and the row table, then named by
// CaseName.
INSTANTIATE_TEST_SUITE_P(ResetRuns, PunchRules, ::testing::ValuesIn(ExpandRuns("Punch", kPunchRuns, kPunchResetRows)),
                         CaseName);

// Each run column is checked in turn, and a failure reports the run's name. Without this check a
// gap or a repeated number in a column would go unnoticed.
TEST(PunchSetter, EveryResetRunHasOneRowPerOrderNumber) {
    for (size_t run = 0; run < kPunchRuns.size(); ++run)
        EXPECT_TRUE(OrdersAreComplete(kPunchResetRows, run)) << kPunchRuns[run].name;
}

// ---------------------------------------------------------------- paper-size blocks

// Portrait A3 bound at the left feeds in direction 2 (refused by the 2-hole
// list); portrait A4 bound at the top feeds in direction 1 (refused by the 3-
// and 4-hole lists only); A5 is refused by the GBC list in every direction,
// so only a larger target helps.
struct BlockCase {
    // Printed by operator<< and used as the test name.
    const char* name;
    // Applied to a neutral record before the punch is set.
    FieldValues given;
    // The punch code to set, as listed in the comment above kPunchRuns.
    long long value;
    // Field values the block must leave behind; the punch value itself is checked separately.
    FieldValues expected;
    long long offValue;  // a punch whose list allows the sheet
};

// Lets gtest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const BlockCase& c) { return out << c.name; }

// One BlockCase per instance.
class PunchPaperSizeBlocks : public ::testing::TestWithParam<BlockCase> {};

// Each case runs twice from the same start: once with the punch whose paper list refuses the
// sheet, and once with offValue, whose list allows it.
TEST_P(PunchPaperSizeBlocks, MoveTheBindingOrTheTarget) {
    const BlockCase& c = GetParam();
    {
        SCOPED_TRACE("the block runs");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        RunSetter(*record, "Punch", c.value);
        // A paper-size block may move Binding or TargetPaperSize but never undoes the punch.
        EXPECT_EQ(Get(*record, "Punch"), c.value) << "the block never drops the punching";
        for (const FieldValue& e : c.expected)
            EXPECT_EQ(Get(*record, e.field), e.value) << e.field;
    }
    {
        SCOPED_TRACE("another punch allows the sheet");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        // The copy is the reference: with an allowed punch, Binding and TargetPaperSize must match
        // their start values and only Punch may be listed.
        auto before = Copy(*record);
        ConstrainedDataList changed;
        RunSetter(*record, "Punch", c.offValue, "", &changed);
        EXPECT_EQ(Get(*record, "Binding"), Get(*before, "Binding"));
        EXPECT_EQ(Get(*record, "TargetPaperSize"), Get(*before, "TargetPaperSize"));
        EXPECT_EQ(Names(changed, *record), List({"Punch"}));
    }
}

// An offValue of 0 is no punching, which runs no block at all. An offValue of 1 works for
// top-bound A4 because the 2-hole list allows direction 1. In reverse imposition the binding goes
// to the right instead of the left, and the GBC punch serves as the allowed punch.
INSTANTIATE_TEST_SUITE_P(
    Punch, PunchPaperSizeBlocks,
    ::testing::Values(
        BlockCase{"TwoHolesA3BindsAtTheTop", {{"PageSize", ePDLPageSize_A3}}, 1,
                  {{"Binding", ePDLBinding_Top}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 0},
        BlockCase{"ThreeHolesA3BindsAtTheTop", {{"PageSize", ePDLPageSize_A3}}, 2,
                  {{"Binding", ePDLBinding_Top}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 0},
        BlockCase{"ThreeHolesTopBoundA4BindsAtTheLeft", {{"Binding", ePDLBinding_Top}}, 2,
                  {{"Binding", ePDLBinding_Left}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 1},
        BlockCase{"FourHolesTopBoundA4BindsAtTheLeft", {{"Binding", ePDLBinding_Top}}, 3,
                  {{"Binding", ePDLBinding_Left}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 1},
        BlockCase{"FourHolesTopBoundA4BindsAtTheRightInReverse", {{"Binding", ePDLBinding_Top}, {"ImposDir", ePDLImposDir_Reverse}}, 3,
                  {{"Binding", ePDLBinding_Right}, {"TargetPaperSize", ePDLTargetPaperSize_Auto}}, 4},
        BlockCase{"GBCA5TakesA4Target", {{"PageSize", ePDLPageSize_A5}}, 4,
                  {{"Binding", ePDLBinding_Left}, {"TargetPaperSize", ePDLTargetPaperSize_A4}}, 1}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- media blocks

struct MediaCase {
    // The test name and printed form.
    const char* name;
    // The punch code to set.
    long long value;
    const char* field;  // a media field of tray 2
    // The value written to that field before the punch is set.
    long long media;
    // Whether the punch's media list refuses this tray-2 paper.
    bool refused;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const MediaCase& c) { return out << c.name; }

// One MediaCase per instance.
class PunchMediaBlocks : public ::testing::TestWithParam<MediaCase> {};

// Each case runs twice. When the user sets the punch, a refusing list moves tray 2 to Auto and the
// punch stays.
TEST_P(PunchMediaBlocks, ARefusedTrayBecomesAuto) {
    const MediaCase& c = GetParam();
    {
        SCOPED_TRACE("the user sets the punch");
        auto record = NeutralRecord();
        Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {c.field, c.media}});
        RunSetter(*record, "Punch", c.value);
        EXPECT_EQ(Get(*record, "Punch"), c.value);
        EXPECT_EQ(record->InputSlot.value, c.refused ? ePDLInputSlot_Auto : ePDLInputSlot_Tray2);
    }
    {
        // With InputSlot as initiator the tray always stays. A refused punch falls back to 0, no
        // punching, while an accepted one is kept.
        SCOPED_TRACE("the tray started the chain");
        auto record = NeutralRecord();
        Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {c.field, c.media}});
        RunSetter(*record, "Punch", c.value, "InputSlot");
        EXPECT_EQ(Get(*record, "Punch"), c.refused ? 0 : c.value);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
    }
}

// Media list 1 (holes) refuses Thick3 to Thick8, Thin and Thin2; list 2
// (GBC) refuses Thin, Thin2, Normal, Thick7, Thick8 and prepunched paper.
INSTANTIATE_TEST_SUITE_P(
    Punch, PunchMediaBlocks,
    ::testing::Values(
        MediaCase{"TwoHolesRefuseThick3", 1, "MediaWeightTray2", ePDLMediaWeightTray2_Thick3, true},
        MediaCase{"ThreeHolesRefuseThin", 2, "MediaWeightTray2", ePDLMediaWeightTray2_Thin, true},
        MediaCase{"FourHolesRefuseThick8", 3, "MediaWeightTray2", ePDLMediaWeightTray2_Thick8, true},
        MediaCase{"HolesTakeNormal", 1, "MediaWeightTray2", ePDLMediaWeightTray2_Normal, false},
        MediaCase{"HolesTakePrepunched", 3, "MediaPrepunchedTray2", ePDLMediaPrepunchedTray2_True, false},
        MediaCase{"GBCRefusesNormal", 4, "MediaWeightTray2", ePDLMediaWeightTray2_Normal, true},
        MediaCase{"GBCRefusesPrepunched", 4, "MediaPrepunchedTray2", ePDLMediaPrepunchedTray2_True, true},
        MediaCase{"GBCTakesThick3", 4, "MediaWeightTray2", ePDLMediaWeightTray2_Thick3, false}),
    [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cascades and lists

TEST(PunchSetter, HolesKeepAZFoldTheGBCPunchRemovesIt) {
    // One record is reused. Two holes have no z-fold row, so ZFold1 survives. The GBC run's row 3
    // then removes it.
    auto record = NeutralRecord();
    Put(*record, "Fold", ePDLFold_ZFold1);
    ConstrainedSet<tCDPunch>(*record, ePDLPunch_2holes, nullptr, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_ZFold1);
    ConstrainedSet<tCDPunch>(*record, ePDLPunch_GBCStreampunch, nullptr, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_None);
}

// Rows 14 and 19 of the GBC run reset the two staples and inserter tray 2. The copy taken first
// lets four holes show that neither row exists in the hole run.
TEST(PunchSetter, GBCRemovesStaplingAndTheFrontInserterHolesKeepThem) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2}});
    auto holes = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDPunch>(*record, ePDLPunch_GBCStreampunch, &changed, nullptr, 1);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
    EXPECT_EQ(record->PIFrontCoverTray.value, ePDLPIFrontCoverTray_None);
    EXPECT_EQ(Names(changed, *record), List({"Punch", "Staple", "PIFrontCoverTray"}));

    ConstrainedDataList holesChanged;
    ConstrainedSet<tCDPunch>(*holes, ePDLPunch_4holes, &holesChanged, nullptr, 1);
    EXPECT_EQ(holes->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(holes->PIFrontCoverTray.value, ePDLPIFrontCoverTray_PITray2);
    EXPECT_EQ(Names(holesChanged, *holes), List({"Punch"}));
}

// The expected list follows the GBC column: ZFold2 at 4, stitching at 5, 1Staple at 13, PITray2
// back at 17, PITray1 front at 18, and OHP Tray3 at 22.
TEST(PunchSetter, GBCListsItsResetsInItsOwnOrder) {
    // Fold before stitching, stitching before stapling, the inserter back
    // cover before the front cover, the transparencies last.
    auto record = NeutralRecord();
    Apply(*record, {{"OHP", ePDLOHP_Tray3}, {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1},
                    {"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}, {"Staple", ePDLStaple_1Staple},
                    {"Stitch", ePDLStitch_True}, {"Fold", ePDLFold_ZFold2}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDPunch>(*record, ePDLPunch_GBCStreampunch, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record),
              List({"Punch", "Fold", "Stitch", "Staple", "PIBackCoverTray", "PIFrontCoverTray", "OHP"}));
}

// The start values would trigger hole rows, the sub-tray row, both blocks and the OHP rows, yet
// None runs no run and checks no block.
TEST(PunchSetter, NoneChangesNothingElse) {
    auto record = NeutralRecord();
    Apply(*record, {{"Punch", ePDLPunch_3holes}, {"Fold", ePDLFold_MultiCenterFold}, {"Stitch", ePDLStitch_True},
                    {"OHP", ePDLOHP_Tray1}, {"FaceUp", ePDLFaceUp_True}, {"OutputBin", ePDLOutputBin_StaplerSub},
                    {"PageSize", ePDLPageSize_A5}, {"InputSlot", ePDLInputSlot_Tray2},
                    {"MediaWeightTray2", ePDLMediaWeightTray2_Thin2}});
    auto before = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDPunch>(*record, ePDLPunch_None, &changed, nullptr, 1);
    EXPECT_EQ(record->Punch.value, ePDLPunch_None);
    // Punch is put back to the old value so memcmp compares only the other bytes of the record.
    record->Punch.value = before->Punch.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
    EXPECT_EQ(Names(changed, *record), List({"Punch"}));
}

TEST(PunchSetter, ThreeHolesUseTheirOwnPaperList) {
    // A5 passes the 2-hole list and is refused by the 3-hole list in every
    // direction: the target size moves to one the 3-hole list allows.
    auto record = NeutralRecord();
    // The copy lets the 2-hole run start from the same A5 state, keeping the target at Auto and
    // the binding at Left.
    Put(*record, "PageSize", ePDLPageSize_A5);
    auto twoHoles = Copy(*record);
    ConstrainedSet<tCDPunch>(*twoHoles, ePDLPunch_2holes, nullptr, nullptr, 1);
    EXPECT_EQ(twoHoles->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    EXPECT_EQ(twoHoles->Binding.value, ePDLBinding_Left);

    ConstrainedSet<tCDPunch>(*record, ePDLPunch_3holes, nullptr, nullptr, 1);
    EXPECT_EQ(record->Punch.value, ePDLPunch_3holes);
    EXPECT_NE(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    // The check does not name a target size; it only requires that the final page size, whatever
    // the block picked, passes the 3-hole list.
    EXPECT_TRUE(IsPageSizeAllowed(PDGetFinalPageSize(*record), ePaperSizeConstraintList_Punch3Holes));
}

// Stitching is the initiator, so the StitchOff row does not reset it, yet the next row still ends
// trimming. The list holds Punch and Trim only.
TEST(PunchSetter, AStitchThatStartedTheChainStays) {
    auto record = NeutralRecord();
    Apply(*record, {{"Stitch", ePDLStitch_True}, {"Trim", ePDLTrim_True}});
    ConstrainedDataList changed;
    ConstrainedSetEx<tCDPunch>(*record, ePDLPunch_2holes, record->Stitch, &changed, nullptr);
    EXPECT_EQ(record->Stitch.value, ePDLStitch_True);
    EXPECT_EQ(record->Trim.value, ePDLTrim_False);
    EXPECT_EQ(Names(changed, *record), List({"Punch", "Trim"}));
}

// The value 5 lies past the GBC punch, the last choice. It is stored as given, and the z-fold,
// stapling and A5 that a GBC run would change all stay as they were.
TEST(PunchSetter, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_ZFold1}, {"Staple", ePDLStaple_2Staple}, {"PageSize", ePDLPageSize_A5}});
    auto before = Copy(*record);
    ConstrainedSet<tCDPunch>(*record, static_cast<ePDLPunch>(5), nullptr, nullptr, 1);
    EXPECT_EQ(record->Punch.value, 5);
    // The punch field is restored so memcmp checks that no other byte changed.
    record->Punch.value = before->Punch.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
}

}  // namespace
