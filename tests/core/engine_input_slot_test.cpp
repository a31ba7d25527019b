// The input-slot setter and the setters of the Auto and bypass trays' media:
// each rule of their tables, the large capacity tray byte of the installed
// options, and the tray that cannot be handed back and forth without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "engine-rules-test-support.h"

namespace {

using namespace engine_test;

// ---------------------------------------------------------------- rows without options

class InputSlotRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(InputSlotRules, Rule) { CheckRuleCase(GetParam()); }

// The paper-size blocks move the target paper size (no binding side helps a
// size that is refused in every direction). A6 is metric: A4 is the first
// standard candidate. 9x11 two-in-one gives a sheet of 279.4 x 457.2 mm,
// which matches no size: the Auto tray refuses it, and Letter (the inch
// region's first candidate) passes.
INSTANTIATE_TEST_SUITE_P(
    InputSlot, InputSlotRules,
    ::testing::Values(
        RuleCase{"R1_AutoRefusesACustomSheet", {{"PageSize", ePDLPageSize_9x11}, {"Layout", ePDLLayout_2in1}, {"InputSlot", ePDLInputSlot_Tray1}}, "InputSlot", ePDLInputSlot_Auto, "TargetPaperSize", ePDLTargetPaperSize_Letter, {"value", ePDLInputSlot_Tray2}, {{"Binding", ePDLBinding_Left}}},
        RuleCase{"R4_Tray1RefusesA6", {{"PageSize", ePDLPageSize_A6}}, "InputSlot", ePDLInputSlot_Tray1, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R5_Tray2RefusesB6", {{"PageSize", ePDLPageSize_B6}}, "InputSlot", ePDLInputSlot_Tray2, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLInputSlot_Auto}, {}},
        RuleCase{"R6_Tray3RefusesISOB6", {{"PageSize", ePDLPageSize_ISOB6}}, "InputSlot", ePDLInputSlot_Tray3, "TargetPaperSize", ePDLTargetPaperSize_A4, {"PageSize", ePDLPageSize_A5}, {}},
        RuleCase{"R7_AutoEndsTheInterleave", {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_Tray2}}, "InputSlot", ePDLInputSlot_Auto, "OHP", ePDLOHP_None, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R7_Tray1EndsTheInterleave", {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_Tray1}}, "InputSlot", ePDLInputSlot_Tray1, "OHP", ePDLOHP_None, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R7_Tray2EndsTheInterleave", {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_Tray1}}, "InputSlot", ePDLInputSlot_Tray2, "OHP", ePDLOHP_None, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R7_Tray3EndsTheInterleave", {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_Tray3}}, "InputSlot", ePDLInputSlot_Tray3, "OHP", ePDLOHP_None, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R7_LCTEndsTheInterleave", {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_LCT}}, "InputSlot", ePDLInputSlot_LCT, "OHP", ePDLOHP_None, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R8_Tray1TakesNoThick7FromAuto", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}}, "InputSlot", ePDLInputSlot_Tray1, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"MediaWeightAuto", ePDLMediaWeightAuto_Thick6}, {}},
        RuleCase{"R8_Tray2TakesNoThick8FromAuto", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}}, "InputSlot", ePDLInputSlot_Tray2, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"value", ePDLInputSlot_LCT}, {}},
        RuleCase{"R8_Tray3TakesNoThick7FromAuto", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}}, "InputSlot", ePDLInputSlot_Tray3, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"value", ePDLInputSlot_MBT}, {}},
        RuleCase{"R9_BypassTakesNoThick8FromAuto", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}}, "InputSlot", ePDLInputSlot_MBT, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}, {}}),
    CaseName);

// Rows 2 and 3 of MediaWeightAuto go through the input slot's setter, not
// its ConstrainedSet entry: LCT is taken without installed options too.
INSTANTIATE_TEST_SUITE_P(
    MediaWeightAuto, InputSlotRules,
    ::testing::Values(
        RuleCase{"R1_Thin2RoughBecomesNoType", {{"MediaTypeAuto", ePDLMediaTypeAuto_Rough}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thin2, "MediaTypeAuto", ePDLMediaTypeAuto_NoSet, {"value", ePDLMediaWeightAuto_Thin}, {}},
        RuleCase{"R1_Thick7RoughBecomesNoType", {{"MediaTypeAuto", ePDLMediaTypeAuto_Rough}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick7, "MediaTypeAuto", ePDLMediaTypeAuto_NoSet, {"MediaTypeAuto", ePDLMediaTypeAuto_Bond}, {}},
        RuleCase{"R1_Thick8RoughBecomesNoType", {{"MediaTypeAuto", ePDLMediaTypeAuto_Rough}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick8, "MediaTypeAuto", ePDLMediaTypeAuto_NoSet, {"value", ePDLMediaWeightAuto_Thick6}, {}},
        RuleCase{"R2_Thick7MovesTray1ToLCT", {{"InputSlot", ePDLInputSlot_Tray1}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick7, "InputSlot", ePDLInputSlot_LCT, {"value", ePDLMediaWeightAuto_Thick6}, {}},
        RuleCase{"R2_Thick8MovesTray2ToLCT", {{"InputSlot", ePDLInputSlot_Tray2}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick8, "InputSlot", ePDLInputSlot_LCT, {"InputSlot", ePDLInputSlot_Auto}, {}},
        RuleCase{"R2_Thick7MovesTray3ToLCT", {{"InputSlot", ePDLInputSlot_Tray3}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick7, "InputSlot", ePDLInputSlot_LCT, {"InputSlot", ePDLInputSlot_MBT}, {}},
        RuleCase{"R3_Thick8MovesTheBypassToLCT", {{"InputSlot", ePDLInputSlot_MBT}}, "MediaWeightAuto", ePDLMediaWeightAuto_Thick8, "InputSlot", ePDLInputSlot_LCT, {"value", ePDLMediaWeightAuto_Thick7}, {}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    MediaTypeAuto, InputSlotRules,
    ::testing::Values(
        RuleCase{"R1_RoughDropsThin2", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thin2}}, "MediaTypeAuto", ePDLMediaTypeAuto_Rough, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"MediaWeightAuto", ePDLMediaWeightAuto_Thin}, {}},
        RuleCase{"R1_RoughDropsThick7", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}}, "MediaTypeAuto", ePDLMediaTypeAuto_Rough, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"value", ePDLMediaTypeAuto_Plain}, {}},
        RuleCase{"R1_RoughDropsThick8", {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}}, "MediaTypeAuto", ePDLMediaTypeAuto_Rough, "MediaWeightAuto", ePDLMediaWeightAuto_NoSet, {"value", ePDLMediaTypeAuto_User}, {}}),
    CaseName);

// The interleave needs Bond paper of weight Thick3 in the bypass tray.
INSTANTIATE_TEST_SUITE_P(
    MediaTypeMBT, InputSlotRules,
    ::testing::Values(
        RuleCase{"R1_RoughDropsThin2", {{"MediaWeightMBT", ePDLMediaWeightMBT_Thin2}}, "MediaTypeMBT", ePDLMediaTypeMBT_Rough, "MediaWeightMBT", ePDLMediaWeightMBT_NoSet, {"MediaWeightMBT", ePDLMediaWeightMBT_Normal}, {}},
        RuleCase{"R1_RoughDropsThick7", {{"MediaWeightMBT", ePDLMediaWeightMBT_Thick7}}, "MediaTypeMBT", ePDLMediaTypeMBT_Rough, "MediaWeightMBT", ePDLMediaWeightMBT_NoSet, {"value", ePDLMediaTypeMBT_Interleaved}, {}},
        RuleCase{"R1_RoughDropsThick8", {{"MediaWeightMBT", ePDLMediaWeightMBT_Thick8}}, "MediaTypeMBT", ePDLMediaTypeMBT_Rough, "MediaWeightMBT", ePDLMediaWeightMBT_NoSet, {"value", ePDLMediaTypeMBT_Bond}, {}},
        RuleCase{"R2_PlainEndsTheInterleave", {{"OHP", ePDLOHP_Tray1}, {"InputSlot", ePDLInputSlot_MBT}}, "MediaTypeMBT", ePDLMediaTypeMBT_Plain, "OHP", ePDLOHP_None, {"value", ePDLMediaTypeMBT_Bond}, {}},
        RuleCase{"R2_NoTypeEndsTheInterleave", {{"OHP", ePDLOHP_LCT}, {"InputSlot", ePDLInputSlot_MBT}}, "MediaTypeMBT", ePDLMediaTypeMBT_NoSet, "OHP", ePDLOHP_None, {"value", ePDLMediaTypeMBT_Bond}, {}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    MediaWeightMBT, InputSlotRules,
    ::testing::Values(
        RuleCase{"R1_Thin2RoughBecomesNoType", {{"MediaTypeMBT", ePDLMediaTypeMBT_Rough}}, "MediaWeightMBT", ePDLMediaWeightMBT_Thin2, "MediaTypeMBT", ePDLMediaTypeMBT_NoSet, {"MediaTypeMBT", ePDLMediaTypeMBT_Plain}, {}},
        RuleCase{"R1_Thick7RoughBecomesNoType", {{"MediaTypeMBT", ePDLMediaTypeMBT_Rough}}, "MediaWeightMBT", ePDLMediaWeightMBT_Thick7, "MediaTypeMBT", ePDLMediaTypeMBT_NoSet, {"value", ePDLMediaWeightMBT_Thick}, {}},
        RuleCase{"R1_Thick8RoughBecomesNoType", {{"MediaTypeMBT", ePDLMediaTypeMBT_Rough}}, "MediaWeightMBT", ePDLMediaWeightMBT_Thick8, "MediaTypeMBT", ePDLMediaTypeMBT_NoSet, {"value", ePDLMediaWeightMBT_Thick6}, {}},
        RuleCase{"R2_Thick2EndsTheInterleave", {{"OHP", ePDLOHP_Tray2}, {"InputSlot", ePDLInputSlot_MBT}}, "MediaWeightMBT", ePDLMediaWeightMBT_Thick2, "OHP", ePDLOHP_None, {"value", ePDLMediaWeightMBT_Thick3}, {}},
        RuleCase{"R2_NoWeightEndsTheInterleave", {{"OHP", ePDLOHP_Tray3}, {"InputSlot", ePDLInputSlot_MBT}}, "MediaWeightMBT", ePDLMediaWeightMBT_NoSet, "OHP", ePDLOHP_None, {"OHP", ePDLOHP_None}, {}}),
    CaseName);

// ---------------------------------------------------------------- the large capacity tray rows

class LargeCapacityTrayRules : public ::testing::TestWithParam<RowCase> {};

TEST_P(LargeCapacityTrayRules, Rule) { CheckRowCase(GetParam()); }

// List 13 (CT-260) refuses A3 and allows B5; list 14 (CT-270) allows A3
// and refuses B5. Without options neither row runs.
INSTANTIATE_TEST_SUITE_P(
    InputSlot, LargeCapacityTrayRules,
    ::testing::Values(
        RowCase{"R2_CT260RefusesA3", {{"PageSize", ePDLPageSize_A3}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"options", 2}, 1, true},
        RowCase{"R2_CT260WithoutOptions", {{"PageSize", ePDLPageSize_A3}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"options", -1}, 1, true},
        RowCase{"R2_OnlyForLCT", {{"PageSize", ePDLPageSize_A3}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"value", ePDLInputSlot_MBT}, 1, true},
        RowCase{"R3_CT270RefusesB5", {{"PageSize", ePDLPageSize_B5}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"options", 1}, 2, true},
        RowCase{"R3_CT270WithoutOptions", {{"PageSize", ePDLPageSize_B5}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"options", -1}, 2, true},
        RowCase{"R3_NoUnitInstalled", {{"PageSize", ePDLPageSize_B5}}, "InputSlot", ePDLInputSlot_LCT, "TargetPaperSize", ePDLTargetPaperSize_A4, {"options", 0}, 2, true}),
    RowCaseName);

TEST(InputSlotSetter, TheLargeCapacityTrayIsByteNineOfTheOptions) {
    EXPECT_EQ(offsetof(PDInstallableOptions, largeCapacityTray), 9u);
    // The options exactly as the configuration stores them: only byte 9
    // names the CT-260 unit.
    unsigned char bytes[sizeof(PDInstallableOptions)] = {1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0};
    PDInstallableOptions options;
    std::memcpy(&options, bytes, sizeof options);
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}});
    ConstrainedSet<tCDInputSlot>(*record, ePDLInputSlot_LCT, nullptr, &options, 1);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);

    bytes[9] = 2;  // the CT-270 unit takes A3
    std::memcpy(&options, bytes, sizeof options);
    auto other = NeutralRecord();
    Apply(*other, {{"PageSize", ePDLPageSize_A3}});
    ConstrainedSet<tCDInputSlot>(*other, ePDLInputSlot_LCT, nullptr, &options, 1);
    EXPECT_EQ(other->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
}

TEST(InputSlotSetter, AnLCTThatIsNotInstalledIsDroppedByTheEntryOnly) {
    auto record = NeutralRecord();
    auto before = Copy(*record);
    const PDInstallableOptions none = Options(0);
    ConstrainedDataList changed;
    ConstrainedSet<tCDInputSlot>(*record, ePDLInputSlot_LCT, &changed, &none, 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);

    ConstrainedSet<tCDInputSlot>(*record, ePDLInputSlot_LCT, &changed, nullptr, 1);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_LCT);
    EXPECT_EQ(Names(changed, *record), List({"InputSlot"}));

    // The weight's rule reaches the setter itself, past the entry's test.
    auto heavy = NeutralRecord();
    Apply(*heavy, {{"InputSlot", ePDLInputSlot_MBT}});
    ConstrainedSet<tCDMediaWeightAuto>(*heavy, ePDLMediaWeightAuto_Thick8, &changed, &none, 1);
    EXPECT_EQ(heavy->InputSlot.value, ePDLInputSlot_LCT);
}

// ---------------------------------------------------------------- order and lists

TEST(InputSlotSetter, TheMediaCheckRunsBeforeTheRows) {
    // Two-point stapling refuses Thick8 paper. Tray 1 holds it while the
    // Auto tray's paper passes: the media check moves the tray to Auto, and
    // the rows then find Auto (row 8 does not reset the Auto weight).
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple},
                    {"MediaWeightTray1", ePDLMediaWeightTray1_Thick8},
                    {"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}});
    ConstrainedDataList changed;
    RunSetter(*record, "InputSlot", ePDLInputSlot_Tray1, "-", &changed);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->MediaWeightAuto.value, ePDLMediaWeightAuto_Thick7);
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(Names(changed, *record), List({"InputSlot", "InputSlot"}));
}

TEST(InputSlotSetter, TheUsersTrayStaysWhenACascadeWouldMoveIt) {
    // With InputSlot as the initiator the media check resets the stapling
    // instead of moving the tray.
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"MediaWeightTray1", ePDLMediaWeightTray1_Thick8}});
    const std::vector<std::string> changed = ChangedBy(*record, "InputSlot", ePDLInputSlot_Tray1);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray1);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[1], "Staple");
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "InputSlot"), 1);
}

TEST(InputSlotSetter, InterleaveStaysWithTheBypassTray) {
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray1}, {"OHP", ePDLOHP_Tray1}});
    EXPECT_EQ(ChangedBy(*record, "InputSlot", ePDLInputSlot_MBT), List({"InputSlot"}));
    EXPECT_EQ(record->OHP.value, ePDLOHP_Tray1);

    auto tray2 = NeutralRecord();
    Apply(*tray2, {{"InputSlot", ePDLInputSlot_MBT}, {"OHP", ePDLOHP_Tray1}, {"OHPPrinted", ePDLOHPPrinted_True}});
    EXPECT_EQ(ChangedBy(*tray2, "InputSlot", ePDLInputSlot_Tray2), List({"InputSlot", "OHP", "OHPPrinted"}));
    EXPECT_EQ(tray2->OHPPrinted.value, ePDLOHPPrinted_False);
}

TEST(MediaWeightAutoSetter, Thick7KeepsTheBypassTray) {
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_MBT}});
    EXPECT_EQ(ChangedBy(*record, "MediaWeightAuto", ePDLMediaWeightAuto_Thick7), List({"MediaWeightAuto"}));
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_MBT);
}

TEST(MediaWeightAutoSetter, Thick8FromTheBypassListsTheTrayAfterTheWeight) {
    // The input slot's own row 9 finds LCT and leaves the weight.
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_MBT}});
    EXPECT_EQ(ChangedBy(*record, "MediaWeightAuto", ePDLMediaWeightAuto_Thick8), List({"MediaWeightAuto", "InputSlot"}));
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_LCT);
    EXPECT_EQ(record->MediaWeightAuto.value, ePDLMediaWeightAuto_Thick8);
}

TEST(InputSlotSetter, TheBypassResetsOnlyThick8FromAuto) {
    auto thick8 = NeutralRecord();
    Apply(*thick8, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}});
    EXPECT_EQ(ChangedBy(*thick8, "InputSlot", ePDLInputSlot_MBT), List({"InputSlot", "MediaWeightAuto"}));
    EXPECT_EQ(thick8->MediaWeightAuto.value, ePDLMediaWeightAuto_NoSet);

    auto thick7 = NeutralRecord();
    Apply(*thick7, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}});
    EXPECT_EQ(ChangedBy(*thick7, "InputSlot", ePDLInputSlot_MBT), List({"InputSlot"}));
    EXPECT_EQ(thick7->MediaWeightAuto.value, ePDLMediaWeightAuto_Thick7);
}

TEST(MediaTypeAutoSetter, RoughDropsOnlyTheWeightsItCannotTake) {
    auto thin = NeutralRecord();
    Apply(*thin, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thin}});
    EXPECT_EQ(ChangedBy(*thin, "MediaTypeAuto", ePDLMediaTypeAuto_Rough), List({"MediaTypeAuto"}));
    EXPECT_EQ(thin->MediaWeightAuto.value, ePDLMediaWeightAuto_Thin);

    auto thin2 = NeutralRecord();
    Apply(*thin2, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thin2}});
    EXPECT_EQ(ChangedBy(*thin2, "MediaTypeAuto", ePDLMediaTypeAuto_Rough), List({"MediaTypeAuto", "MediaWeightAuto"}));
    EXPECT_EQ(thin2->MediaWeightAuto.value, ePDLMediaWeightAuto_NoSet);
}

TEST(MediaSetters, EachRunsTheMediaCheckFirst) {
    // Stapling refuses Thin2 paper. In the Auto tray nothing better is left:
    // the stapling goes. In the bypass tray the check moves the tray to Auto,
    // whose paper passes, and the stapling stays.
    auto automatic = NeutralRecord();
    Apply(*automatic, {{"Staple", ePDLStaple_2Staple}});
    std::vector<std::string> changed = ChangedBy(*automatic, "MediaWeightAuto", ePDLMediaWeightAuto_Thin2);
    EXPECT_EQ(automatic->Staple.value, ePDLStaple_None);
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[1], "Staple");

    auto bypass = NeutralRecord();
    Apply(*bypass, {{"Staple", ePDLStaple_2Staple}, {"InputSlot", ePDLInputSlot_MBT}});
    changed = ChangedBy(*bypass, "MediaWeightMBT", ePDLMediaWeightMBT_Thin2);
    EXPECT_EQ(bypass->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(bypass->InputSlot.value, ePDLInputSlot_Auto);
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[1], "InputSlot");
}

// ---------------------------------------------------------------- a tray handed back and forth

// A 9x11 booklet makes a sheet that matches no size, which the Auto tray
// refuses. The top binding would undo the booklet through the one-point
// staple's rows, so the target search counts Auto as passing while the
// binding trial refuses to move the binding: the page-size check then moves
// Auto to Tray1, whose heavy paper the stapling refuses, and the media check
// moves it back to Auto. The tray found running further out is only stored;
// the chain ends.
TEST(InputSlotSetter, ATrayHandedBackAndForthEnds) {
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_9x11},
                    {"Layout", ePDLLayout_Booklet},
                    {"Duplex", ePDLDuplex_True},
                    {"Staple", ePDLStaple_1Staple},
                    {"InputSlot", ePDLInputSlot_Tray1},
                    {"MediaWeightTray1", ePDLMediaWeightTray1_Thick8}});
    ConstrainedDataList changed;
    PDResetConstrainedSetDepthStats();
    ConstrainedSet<tCDMediaPrepunchedAuto>(*record, ePDLMediaPrepunchedAuto_False, &changed, nullptr, 1);
    const PDConstrainedSetDepthStats stats = PDGetConstrainedSetDepthStats();
    EXPECT_EQ(stats.cutOff, 0u);
    EXPECT_LE(stats.deepest, 12u);
    const std::vector<std::string> names = Names(changed, *record);
    EXPECT_EQ(std::count(names.begin(), names.end(), "InputSlot"), 4) << ::testing::PrintToString(names);
    EXPECT_EQ(record->Layout.value, ePDLLayout_Booklet);
    EXPECT_EQ(record->Staple.value, ePDLStaple_1Staple);
}

}  // namespace
