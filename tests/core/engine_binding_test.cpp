// The binding side, orientation and reversed-side setters: each rule of
// their tables, and the cascades between them.
#include <gtest/gtest.h>

#include "constraint-test-support.h"

namespace {

using namespace constraint_test;

class BindingRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BindingRules, Rule) { CheckRuleCase(GetParam()); }

// Binding: 0 Left, 1 Right, 2 Top. Staple: 0 None, 1 1StapleLeft,
// 2 1StapleRight, 3 1Staple, 4 2Staple. Layout: 1 AdhBinding, 2 Booklet,
// 3 2in1. Orientation: 0 Port, 1 Land.
INSTANTIATE_TEST_SUITE_P(
    Binding, BindingRules,
    ::testing::Values(
        RuleCase{"R1_LeftTurnsLeftCornerIntoCorner", {{"Binding", 2}, {"Staple", 1}}, "Binding", 0, "Staple", 3, {"Staple", 4}, {}},
        RuleCase{"R2_RightTurnsRightCornerIntoCorner", {{"Binding", 2}, {"Staple", 2}}, "Binding", 1, "Staple", 3, {"Staple", 4}, {}},
        RuleCase{"R3_RightTurnsLeftCornerIntoCorner", {{"Binding", 2}, {"Staple", 1}}, "Binding", 1, "Staple", 3, {"Staple", 0}, {}},
        RuleCase{"R4_LeftTurnsRightCornerIntoCorner", {{"Binding", 2}, {"Staple", 2}}, "Binding", 0, "Staple", 3, {"Staple", 0}, {}},
        RuleCase{"R5_TopAfterRightGivesRightCorner", {{"Binding", 1}, {"Staple", 3}}, "Binding", 2, "Staple", 2, {"Staple", 4}, {}},
        RuleCase{"R5_TopAfterLeftGivesLeftCorner", {{"Binding", 0}, {"Staple", 3}}, "Binding", 2, "Staple", 1, {"Staple", 4}, {}},
        RuleCase{"R5_TopAfterTopGivesLeftCorner", {{"Binding", 2}, {"Staple", 3}}, "Binding", 2, "Staple", 1, {"Staple", 0}, {}},
        RuleCase{"R6_TopBookletPortraitTurnsLandscape", {{"Layout", 2}}, "Binding", 2, "Orientation", 1, {"Layout", 3}, {{"RevSide2RR", 2}}},
        RuleCase{"R7_TopAdhesivePortraitTurnsLandscape", {{"Layout", 1}}, "Binding", 2, "Orientation", 1, {"Layout", 3}, {}},
        RuleCase{"R8_LeftBookletLandscapeTurnsPortrait", {{"Layout", 2}, {"Orientation", 1}, {"Binding", 2}, {"RevSide2RR", 2}}, "Binding", 0, "Orientation", 0, {"Layout", 4}, {{"RevSide2RR", 0}}},
        RuleCase{"R9_LeftAdhesiveLandscapeTurnsPortrait", {{"Layout", 1}, {"Orientation", 1}, {"Binding", 2}}, "Binding", 0, "Orientation", 0, {"Layout", 5}, {}},
        RuleCase{"R10_RightBookletLandscapeTurnsPortrait", {{"Layout", 2}, {"Orientation", 1}, {"Binding", 2}}, "Binding", 1, "Orientation", 0, {"Layout", 0}, {}},
        RuleCase{"R11_RightAdhesiveLandscapeTurnsPortrait", {{"Layout", 1}, {"Orientation", 1}, {"Binding", 2}}, "Binding", 1, "Orientation", 0, {"Layout", 3}, {}}),
    CaseName);

// RevSide2RR: 0 Left, 1 Right, 2 Top, 3 Bottom. ImposDir: 0 Forward, 1 Reverse.
INSTANTIATE_TEST_SUITE_P(
    Orientation, BindingRules,
    ::testing::Values(
        RuleCase{"R1_PortraitTurnsTopToLeft", {{"Orientation", 1}, {"RevSide2RR", 2}}, "Orientation", 0, "RevSide2RR", 0, {"RevSide2RR", 1}, {}},
        RuleCase{"R2_PortraitTurnsBottomToRight", {{"Orientation", 1}, {"RevSide2RR", 3}}, "Orientation", 0, "RevSide2RR", 1, {"RevSide2RR", 0}, {}},
        RuleCase{"R3_LandscapeTurnsLeftToTop", {}, "Orientation", 1, "RevSide2RR", 2, {"RevSide2RR", 3}, {}},
        RuleCase{"R4_LandscapeTurnsRightToBottom", {{"RevSide2RR", 1}}, "Orientation", 1, "RevSide2RR", 3, {"RevSide2RR", 2}, {}},
        RuleCase{"R5_PortraitAdhesiveTopBindsLeftForward", {{"Orientation", 1}, {"Layout", 1}, {"Binding", 2}}, "Orientation", 0, "Binding", 0, {"Layout", 3}, {}},
        RuleCase{"R5_PortraitBookletTopBindsRightReverse", {{"Orientation", 1}, {"Layout", 2}, {"Binding", 2}, {"ImposDir", 1}}, "Orientation", 0, "Binding", 1, {"Layout", 0}, {}},
        RuleCase{"R5_PortraitTopWithRightCornerBindsRight", {{"Orientation", 1}, {"Layout", 2}, {"Binding", 2}, {"Staple", 2}}, "Orientation", 0, "Binding", 1, {"Layout", 4}, {}},
        RuleCase{"R5_LandscapeBookletLeftBindsTop", {{"Layout", 2}}, "Orientation", 1, "Binding", 2, {"Layout", 5}, {}},
        RuleCase{"R5_LandscapeAdhesiveRightBindsTop", {{"Layout", 1}, {"Binding", 1}}, "Orientation", 1, "Binding", 2, {"Layout", 3}, {}}),
    CaseName);

// A guardOff on "value" calls the setter with another value instead of changing a field; R1 sets
// Top (2), while the guard value 1, Right, must leave the orientation portrait.
INSTANTIATE_TEST_SUITE_P(
    RevSide2RR, BindingRules,
    ::testing::Values(
        RuleCase{"R1_TopTurnsPortraitToLandscape", {}, "RevSide2RR", 2, "Orientation", 1, {"value", 1}, {}},
        RuleCase{"R2_BottomTurnsPortraitToLandscape", {}, "RevSide2RR", 3, "Orientation", 1, {"value", 0}, {}},
        RuleCase{"R3_LeftTurnsLandscapeToPortrait", {{"Orientation", 1}, {"RevSide2RR", 2}}, "RevSide2RR", 0, "Orientation", 0, {"value", 3}, {}},
        RuleCase{"R4_RightTurnsLandscapeToPortrait", {{"Orientation", 1}, {"RevSide2RR", 2}}, "RevSide2RR", 1, "Orientation", 0, {"value", 2}, {}}),
    CaseName);

// ---------------------------------------------------------------- cascades and lists

std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

TEST(BindingSetter, RightWithLeftCornerListsBindingThenStaple) {
    auto record = NeutralRecord();
    // Rule R3 of the binding table applies: Right with a left-corner staple gives the
    // single-corner staple.
    Apply(*record, {{"Staple", ePDLStaple_1StapleLeft}, {"Binding", ePDLBinding_Top}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDBinding>(*record, ePDLBinding_Right, &changed, nullptr, 1);
    EXPECT_EQ(record->Staple.value, ePDLStaple_1Staple);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Right) << "the staple's cascade never moves the binding back";
    // The setter's own field comes first in the changed list, then each field its cascade changed.
    EXPECT_EQ(Names(changed, *record), List({"Binding", "Staple"}));
}

TEST(BindingSetter, TopWithBookletTurnsThePageAndTheReversedSide) {
    // For each pair, the binding's R6 turns the booklet landscape, and the orientation's cascade
    // then turns Left to Top and Right to Bottom, which is why the list names three fields in
    // cascade order.
    for (auto side : {std::make_pair(ePDLRevSide2RR_Left, ePDLRevSide2RR_Top),
                      std::make_pair(ePDLRevSide2RR_Right, ePDLRevSide2RR_Bottom)}) {
        auto record = NeutralRecord();
        Apply(*record, {{"Layout", ePDLLayout_Booklet}, {"RevSide2RR", side.first}});
        ConstrainedDataList changed;
        ConstrainedSet<tCDBinding>(*record, ePDLBinding_Top, &changed, nullptr, 1);
        EXPECT_EQ(record->Orientation.value, ePDLOrientation_Land);
        EXPECT_EQ(record->RevSide2RR.value, side.second);
        EXPECT_EQ(Names(changed, *record), List({"Binding", "Orientation", "RevSide2RR"}));
    }
}

TEST(BindingSetter, ItsPageSizeCheckKeepsTheBindingSide) {
    // A3 portrait bound at the left feeds in direction 2, which two-point
    // stapling refuses; top binding would pass, but the binding setter's own
    // check keeps the side it was asked for and drops the stapling.
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}, {"Binding", ePDLBinding_Top}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDBinding>(*record, ePDLBinding_Left, &changed, nullptr, 1);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
    // The ASSERT keeps the index below from reading past a list shorter than two.
    ASSERT_GE(changed.size(), 2u);
    // Staple comes right after Binding, so the page size check drops the stapling and leaves the
    // binding at Left.
    EXPECT_EQ(Names(changed, *record)[1], "Staple");
}

TEST(BindingSetter, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_1Staple}, {"Layout", ePDLLayout_Booklet}});
    auto before = Copy(*record);
    // The value 7 lies outside the binding choices 0 to 2; it is stored as given and no rule
    // matches it.
    ConstrainedSet<tCDBinding>(*record, static_cast<ePDLBinding>(7), nullptr, nullptr, 1);
    EXPECT_EQ(record->Binding.value, 7);
    // With the binding put back, the byte comparison covers only the other fields and shows that
    // none of them changed.
    record->Binding.value = before->Binding.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
}

TEST(OrientationSetter, LandscapeAdhesiveLeftTurnsTheSideBeforeTheBinding) {
    auto record = NeutralRecord();
    Apply(*record, {{"Layout", ePDLLayout_AdhBinding}, {"Binding", ePDLBinding_Left}, {"RevSide2RR", ePDLRevSide2RR_Left}});
    ConstrainedDataList changed;
    // The orientation's R3 turns the side from Left to Top first; its R5 then binds at the top, as
    // the landscape adhesive layout is bound at the left.
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Land, &changed, nullptr, 1);
    EXPECT_EQ(record->RevSide2RR.value, ePDLRevSide2RR_Top);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Top);
    // The binding's R7 would turn portrait to landscape, but the record is already landscape, so
    // it changes nothing.
    EXPECT_EQ(record->Orientation.value, ePDLOrientation_Land) << "the binding setter finds landscape already";
    EXPECT_EQ(Names(changed, *record), List({"Orientation", "RevSide2RR", "Binding"}));
}

// The 2in1 layout is neither adhesive nor booklet, so none of the orientation's R5 rules touch the
// binding, and only the orientation itself is listed.
TEST(OrientationSetter, TwoInOneKeepsTheTopBinding) {
    auto record = NeutralRecord();
    Apply(*record, {{"Layout", ePDLLayout_2in1}, {"Binding", ePDLBinding_Top}, {"Orientation", ePDLOrientation_Land}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Port, &changed, nullptr, 1);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Top);
    EXPECT_EQ(Names(changed, *record), List({"Orientation"}));
}

TEST(OrientationSetter, ItsPageSizeCheckMayMoveTheBindingSide) {
    // A3 landscape bound at the top feeds in direction 2; two-point stapling
    // refuses that, and left binding (direction 1) passes.
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}, {"Binding", ePDLBinding_Top}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDOrientation>(*record, ePDLOrientation_Land, &changed, nullptr, 1);
    // Unlike the binding setter test above, the stapling survives here; the check moves the
    // binding from Top to Left instead.
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    // RevSide2RR is listed because the orientation's R3 turns the record's Left side to Top before
    // the binding moves.
    EXPECT_EQ(Names(changed, *record), List({"Orientation", "RevSide2RR", "Binding"}));
}

TEST(RevSide2RRSetter, BottomInPortraitTurnsToLandscape) {
    auto record = NeutralRecord();
    ConstrainedDataList changed;
    // The reversed side's R2 turns portrait to landscape; in landscape the orientation's cascade
    // changes only Left and Right, so Bottom stays.
    ConstrainedSet<tCDRevSide2RR>(*record, ePDLRevSide2RR_Bottom, &changed, nullptr, 1);
    EXPECT_EQ(record->Orientation.value, ePDLOrientation_Land);
    EXPECT_EQ(record->RevSide2RR.value, ePDLRevSide2RR_Bottom);
    EXPECT_EQ(Names(changed, *record), List({"RevSide2RR", "Orientation"}));
}

// The reversed side's R3 turns landscape to portrait; the orientation's R1 and R2 act only on Top
// and Bottom, so Left stays.
TEST(RevSide2RRSetter, LeftInLandscapeTurnsToPortraitAndStays) {
    auto record = NeutralRecord();
    Apply(*record, {{"Orientation", ePDLOrientation_Land}, {"RevSide2RR", ePDLRevSide2RR_Top}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDRevSide2RR>(*record, ePDLRevSide2RR_Left, &changed, nullptr, 1);
    EXPECT_EQ(record->Orientation.value, ePDLOrientation_Port);
    EXPECT_EQ(record->RevSide2RR.value, ePDLRevSide2RR_Left) << "the orientation's cascade finds Left allowed";
    EXPECT_EQ(Names(changed, *record), List({"RevSide2RR", "Orientation"}));
}

TEST(RevSide2RRSetter, RunsNoPageSizeCheck) {
    // A6 with duplex is refused by the duplex list, but only the binding and
    // orientation setters check the page size.
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A6}, {"Duplex", ePDLDuplex_True}, {"Orientation", ePDLOrientation_Land}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDRevSide2RR>(*record, ePDLRevSide2RR_Bottom, &changed, nullptr, 1);
    // Duplex stays set despite A6, and the orientation is already landscape, so the reversed
    // side's R2 does not fire and only RevSide2RR changes.
    EXPECT_EQ(record->Duplex.value, ePDLDuplex_True);
    EXPECT_EQ(Names(changed, *record), List({"RevSide2RR"}));
}

}  // namespace
