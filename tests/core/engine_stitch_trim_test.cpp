// The stitching and trimming setters: every row of both tables, their
// paper-size and media blocks, the re-test of their own field before every
// row, and the changed-fields lists of their cascades.
#include <gtest/gtest.h>

#include "constraint-test-support.h"
#include "engine-rule-runs.h"

namespace {

using namespace constraint_test;
using namespace engine_runs;

std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

class StitchTrimRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StitchTrimRules, Rule) { CheckRuleCase(GetParam()); }

// One table, two order columns: stitching, trimming. The rows work only
// while the setter's own field is True, so setting it False breaks every
// guard. Except in the fold rows the fold is already the multi-centre fold,
// so that the fold setter's own cascade does not reset the field first.
// Fold: 0 None, 1 ZFold1, 2 ZFold2, 3 MultiLetterFold, 4 MultiCenterFold.
const std::vector<RunRow> kStitchTrimRows = {
    {"AdhesiveBindingOff", {{"Fold", 4}, {"Layout", 1}}, "Layout", 0, {"value", 0}, {9, 1}},
    {"OffsetOff", {{"Fold", 4}, {"Offset", 1}}, "Offset", 0, {"value", 0}, {1, 2}},
    {"NoFoldBecomesCentreFold", {}, "Fold", 4, {"value", 0}, {2, 3}},
    {"ZFold1BecomesCentreFold", {{"Fold", 1}}, "Fold", 4, {"value", 0}, {3, 4}},
    {"ZFold2BecomesCentreFold", {{"Fold", 2}}, "Fold", 4, {"value", 0}, {4, 5}},
    {"LetterFoldBecomesCentreFold", {{"Fold", 3}}, "Fold", 4, {"value", 0}, {5, 6}},
    {"MainStaplerTrayToAuto", {{"Fold", 4}, {"OutputBin", 1}}, "OutputBin", 0, {"value", 0}, {6, 7}},
    {"SubStaplerTrayToAuto", {{"Fold", 4}, {"OutputBin", 2}}, "OutputBin", 0, {"value", 0}, {7, 8}},
    {"GroupToSort", {{"Fold", 4}, {"Collate", 1}}, "Collate", 0, {"value", 0}, {8, 9}},
    {"Nto1Off", {{"Fold", 4}, {"Nto1", 1}}, "Nto1", 0, {"value", 0}, {10, 10}},
    {"FaceUpOff", {{"Fold", 4}, {"FaceUp", 1}}, "FaceUp", 0, {"value", 0}, {11, 11}},
    {"TwoHolesOff", {{"Fold", 4}, {"Punch", 1}}, "Punch", 0, {"value", 0}, {12, 12}},
    {"ThreeHolesOff", {{"Fold", 4}, {"Punch", 2}}, "Punch", 0, {"value", 0}, {13, 13}},
    {"FourHolesOff", {{"Fold", 4}, {"Punch", 3}}, "Punch", 0, {"value", 0}, {14, 14}},
    {"GBCPunchOff", {{"Fold", 4}, {"Punch", 4}}, "Punch", 0, {"value", 0}, {15, 15}},
    {"LeftCornerOff", {{"Fold", 4}, {"Staple", 1}, {"Binding", 2}}, "Staple", 0, {"value", 0}, {16, 16}},
    {"RightCornerOff", {{"Fold", 4}, {"Staple", 2}, {"Binding", 2}}, "Staple", 0, {"value", 0}, {17, 17}},
    {"CornerOff", {{"Fold", 4}, {"Staple", 3}}, "Staple", 0, {"value", 0}, {18, 18}},
    {"TwoStaplesOff", {{"Fold", 4}, {"Staple", 4}}, "Staple", 0, {"value", 0}, {19, 19}},
    {"BackCoverTray1Off", {{"Fold", 4}, {"BackCoverTray", 1}}, "BackCoverTray", 0, {"value", 0}, {20, 24}},
    {"BackCoverTray2Off", {{"Fold", 4}, {"BackCoverTray", 2}}, "BackCoverTray", 0, {"value", 0}, {21, 25}},
    {"BackCoverTray3Off", {{"Fold", 4}, {"BackCoverTray", 3}}, "BackCoverTray", 0, {"value", 0}, {22, 26}},
    {"BackCoverLCTOff", {{"Fold", 4}, {"BackCoverTray", 4}}, "BackCoverTray", 0, {"value", 0}, {23, 27}},
    {"BackCoverMBTOff", {{"Fold", 4}, {"BackCoverTray", 5}}, "BackCoverTray", 0, {"value", 0}, {24, 28}},
    {"PrintedBackCoverOff", {{"Fold", 4}, {"BackCoverPrinted", 1}}, "BackCoverPrinted", 0, {"value", 0}, {25, 29}},
    {"PIBackCoverTray1Off", {{"Fold", 4}, {"PIBackCoverTray", 1}}, "PIBackCoverTray", 0, {"value", 0}, {26, 30}},
    {"PIBackCoverTray2Off", {{"Fold", 4}, {"PIBackCoverTray", 2}}, "PIBackCoverTray", 0, {"value", 0}, {27, 31}},
    {"TransparenciesFromTray1Off", {{"Fold", 4}, {"OHP", 1}}, "OHP", 0, {"value", 0}, {28, 20}},
    {"TransparenciesFromTray2Off", {{"Fold", 4}, {"OHP", 2}}, "OHP", 0, {"value", 0}, {29, 21}},
    {"TransparenciesFromTray3Off", {{"Fold", 4}, {"OHP", 3}}, "OHP", 0, {"value", 0}, {30, 22}},
    {"TransparenciesFromLCTOff", {{"Fold", 4}, {"OHP", 4}}, "OHP", 0, {"value", 0}, {31, 23}},
};

// The rows of one column, as a table of one run.
std::vector<RunRow> Column(size_t column)
{
    std::vector<RunRow> rows = kStitchTrimRows;
    for (RunRow& row : rows)
        row.order = {row.order[column]};
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Stitch, StitchTrimRules, ::testing::ValuesIn(ExpandRuns("Stitch", {{"True", 1}}, Column(0))),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Trim, StitchTrimRules, ::testing::ValuesIn(ExpandRuns("Trim", {{"True", 1}}, Column(1))),
                         CaseName);

TEST(StitchTrimSetters, BothColumnsHaveOneRowPerOrderNumber) {
    EXPECT_TRUE(OrdersAreComplete(kStitchTrimRows, 0)) << "Stitch";
    EXPECT_TRUE(OrdersAreComplete(kStitchTrimRows, 1)) << "Trim";
}

// ---------------------------------------------------------------- blocks

// The setters that the two names stand for, for the tests run on both.
class StitchOrTrim : public ::testing::TestWithParam<const char*> {};

TEST_P(StitchOrTrim, PaperSizeBlockTakesATargetTheCentreFoldListAllows) {
    // B5 is refused by list 8 in every direction; A4 is the first candidate.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"FoldDirection", ePDLFoldDirection_Outside},
                    {"PageSize", ePDLPageSize_B5}});
    auto off = Copy(*record);
    ConstrainedDataList changed;
    RunSetter(*record, GetParam(), 1, "", &changed);
    EXPECT_EQ(Get(*record, GetParam()), 1);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(Names(changed, *record), List({GetParam(), "TargetPaperSize"}));

    RunSetter(*off, GetParam(), 0);
    EXPECT_EQ(off->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
}

TEST_P(StitchOrTrim, MediaBlockMovesTheTrayOrGivesWayToIt) {
    // Thin paper is refused by media list 6; Thick3 is allowed.
    for (long long weight : {ePDLMediaWeightTray2_Thin, ePDLMediaWeightTray2_Thick3}) {
        const bool refused = weight == ePDLMediaWeightTray2_Thin;
        SCOPED_TRACE(weight);
        auto record = NeutralRecord();
        Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"FoldDirection", ePDLFoldDirection_Outside},
                        {"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", weight}});
        auto trayChoice = Copy(*record);
        RunSetter(*record, GetParam(), 1);
        EXPECT_EQ(Get(*record, GetParam()), 1);
        EXPECT_EQ(record->InputSlot.value, refused ? ePDLInputSlot_Auto : ePDLInputSlot_Tray2);

        ConstrainedDataList changed;
        RunSetter(*trayChoice, GetParam(), 1, "InputSlot", &changed);
        EXPECT_EQ(Get(*trayChoice, GetParam()), refused ? 0 : 1);
        EXPECT_EQ(trayChoice->InputSlot.value, ePDLInputSlot_Tray2);
        if (refused) {
            EXPECT_EQ(Names(changed, *trayChoice), List({GetParam(), GetParam()}));
        }
    }
}

TEST_P(StitchOrTrim, ItsOwnFieldIsTestedAgainBeforeEveryRow) {
    // The tray started the chain: the centre fold that the setter asks for
    // gives way to the tray's thin paper, and folding off ends stitching and
    // trimming. The rest of the setter's rows and blocks then find the field
    // off and do nothing (its media block would list the field again).
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", ePDLMediaWeightTray2_Thin}});
    ConstrainedDataList changed;
    RunSetter(*record, GetParam(), 1, "InputSlot", &changed);
    EXPECT_EQ(Get(*record, GetParam()), 0);
    EXPECT_EQ(record->Fold.value, ePDLFold_None);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
    EXPECT_EQ(Names(changed, *record), List({GetParam(), "Fold", "FoldDirection", "Fold", GetParam()}));
}

TEST_P(StitchOrTrim, FalseChangesNothingElse) {
    auto record = NeutralRecord();
    Apply(*record, {{GetParam(), 1}, {"Fold", ePDLFold_ZFold1}, {"Offset", ePDLOffset_True}, {"Staple", ePDLStaple_2Staple},
                    {"OHP", ePDLOHP_Tray1}, {"PageSize", ePDLPageSize_B5}, {"InputSlot", ePDLInputSlot_Tray2},
                    {"MediaWeightTray2", ePDLMediaWeightTray2_Thin}});
    auto before = Copy(*record);
    ConstrainedDataList changed;
    RunSetter(*record, GetParam(), 0, "", &changed);
    EXPECT_EQ(Get(*record, GetParam()), 0);
    Put(*record, GetParam(), 1);
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
    EXPECT_EQ(Names(changed, *record), List({GetParam()}));
}

TEST_P(StitchOrTrim, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    Apply(*record, {{"Offset", ePDLOffset_True}, {"PageSize", ePDLPageSize_B5}});
    auto before = Copy(*record);
    RunSetter(*record, GetParam(), 2);
    EXPECT_EQ(Get(*record, GetParam()), 2);
    Put(*record, GetParam(), 0);
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
}

TEST_P(StitchOrTrim, TheOtherOneStays) {
    const char* other = std::string(GetParam()) == "Stitch" ? "Trim" : "Stitch";
    auto record = NeutralRecord();
    Apply(*record, {{other, 1}, {"Fold", ePDLFold_MultiCenterFold}});
    ConstrainedDataList changed;
    RunSetter(*record, GetParam(), 1, "", &changed);
    EXPECT_EQ(Get(*record, other), 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiCenterFold);
    EXPECT_EQ(Names(changed, *record), List({GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Setters, StitchOrTrim, ::testing::Values("Stitch", "Trim"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---------------------------------------------------------------- cascades and lists

TEST(StitchSetter, AZFoldBecomesTheCentreFoldWithItsWholeCascade) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_ZFold1}, {"Nto1", ePDLNto1_True}, {"FaceUp", ePDLFaceUp_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStitch>(*record, ePDLStitch_True, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiCenterFold);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_False);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_False);
    // The fold setter's run for the centre fold resets N-to-1 and face-up
    // (its rows 5 and 6) before it turns the direction (row 15); the
    // stitching rows 10 and 11 then find both off.
    EXPECT_EQ(Names(changed, *record), List({"Stitch", "Fold", "Nto1", "FaceUp", "FoldDirection"}));
}

TEST(TrimSetter, TheCentreFoldStaysAsItIs) {
    auto record = NeutralRecord();
    Put(*record, "Fold", ePDLFold_MultiCenterFold);
    ConstrainedDataList changed;
    ConstrainedSet<tCDTrim>(*record, ePDLTrim_True, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiCenterFold);
    EXPECT_EQ(Names(changed, *record), List({"Trim"}));
}

TEST(TrimSetter, ResetsTheAdhesiveBindingBeforeTheOffset) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"Layout", ePDLLayout_AdhBinding}, {"Offset", ePDLOffset_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDTrim>(*record, ePDLTrim_True, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Trim", "Layout", "Offset"}));
}

TEST(StitchSetter, ResetsTheOffsetFirstAndTheAdhesiveBindingNinth) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"Layout", ePDLLayout_AdhBinding}, {"Offset", ePDLOffset_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDStitch>(*record, ePDLStitch_True, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Stitch", "Offset", "Layout"}));
}

TEST(StitchTrimSetters, WithoutAFoldTheCentreFoldCascadeComesBetween) {
    // Trimming: the layout (row 1) and the offset (row 2) before the fold
    // (row 3). Stitching: the offset (row 1), then the fold (row 2), whose own
    // run resets the adhesive binding before the stitching row 9 is reached.
    auto trim = NeutralRecord();
    Apply(*trim, {{"Layout", ePDLLayout_AdhBinding}, {"Offset", ePDLOffset_True}});
    auto stitch = Copy(*trim);
    ConstrainedDataList trimChanged;
    ConstrainedSet<tCDTrim>(*trim, ePDLTrim_True, &trimChanged, nullptr, 1);
    EXPECT_EQ(Names(trimChanged, *trim), List({"Trim", "Layout", "Offset", "Fold", "FoldDirection"}));

    ConstrainedDataList stitchChanged;
    ConstrainedSet<tCDStitch>(*stitch, ePDLStitch_True, &stitchChanged, nullptr, 1);
    EXPECT_EQ(Names(stitchChanged, *stitch), List({"Stitch", "Offset", "Fold", "Layout", "FoldDirection"}));
}

TEST(StitchTrimSetters, TransparenciesAndBackCoversInEachSettersOrder) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"OHP", ePDLOHP_LCT}, {"BackCoverTray", ePDLBackCoverTray_Tray3}});
    auto trim = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDStitch>(*record, ePDLStitch_True, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Stitch", "BackCoverTray", "OHP"}));

    ConstrainedDataList trimChanged;
    ConstrainedSet<tCDTrim>(*trim, ePDLTrim_True, &trimChanged, nullptr, 1);
    EXPECT_EQ(Names(trimChanged, *trim), List({"Trim", "OHP", "BackCoverTray"}));
}

TEST(StitchSetter, AFoldThatStartedTheChainStaysButEveryOtherRowAndBothBlocksRun) {
    // B5 is refused by list 8 and Thin paper by media list 6.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_ZFold2}, {"Offset", ePDLOffset_True}, {"OHP", ePDLOHP_Tray1},
                    {"PageSize", ePDLPageSize_B5}, {"InputSlot", ePDLInputSlot_Tray2},
                    {"MediaWeightTray2", ePDLMediaWeightTray2_Thin}});
    ConstrainedDataList changed;
    ConstrainedSetEx<tCDStitch>(*record, ePDLStitch_True, record->Fold, &changed, nullptr);
    EXPECT_EQ(record->Fold.value, ePDLFold_ZFold2);
    EXPECT_EQ(record->Stitch.value, ePDLStitch_True);
    EXPECT_EQ(record->Offset.value, ePDLOffset_False);
    EXPECT_EQ(record->OHP.value, ePDLOHP_None);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(Names(changed, *record), List({"Stitch", "Offset", "OHP", "TargetPaperSize", "InputSlot"}));
}

}  // namespace
