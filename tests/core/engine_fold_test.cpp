// The fold and fold-direction setters: every row of the fold's five reset
// runs, its paper-size and media blocks, every rule of the fold direction,
// and the changed-fields lists of their cascades.
#include <gtest/gtest.h>

#include "constraint-test-support.h"
#include "engine-rule-runs.h"

namespace {

using namespace constraint_test;
using namespace engine_runs;

// Turns string literals into a std::vector<std::string> so EXPECT_EQ can compare it with the
// result of Names; the order given is the order the changed list must have.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// One fixture serves two instantiations, the expanded fold reset runs and the fifteen
// fold-direction rules, so both kinds of case share one checker.
class FoldRules : public ::testing::TestWithParam<RuleCase> {};

// All checking is left to CheckRuleCase; the body adds nothing per case, so a change to how rules
// are checked belongs there.
TEST_P(FoldRules, Rule) { CheckRuleCase(GetParam()); }

// Fold: 0 None, 1 ZFold1, 2 ZFold2, 3 MultiLetterFold, 4 MultiCenterFold.
// FoldDirection: 0 Inside, 1 Outside. OutputBin: 1 StaplerMain, 2 StaplerSub.
// Cover trays: 1 Tray1, 2 Tray2, 3 Tray3, 4 LCT, 5 MBT; inserter trays:
// 1 PITray1, 2 PITray2. Staple: 1 1StapleLeft, 2 1StapleRight, 3 1Staple,
// 4 2Staple. Punch: 1 2holes, 2 3holes, 3 4holes, 4 GBCStreampunch.
// Columns: None, ZFold1, ZFold2, MultiLetterFold, MultiCenterFold.
const std::vector<Run> kFoldRuns = {
    {"None", 0}, {"ZFold1", 1}, {"ZFold2", 2}, {"MultiLetterFold", 3}, {"MultiCenterFold", 4}};
// Each row lists its name, the settings it starts from, the field it checks, the value that field
// should end with, a pair, and five numbers that line up with the columns of kFoldRuns. The
// numbers in a column run from 1 upwards: None holds only 1 and 2 (Trim, Stitch), each z-fold
// column reaches 13, multi-letter 40 and multi-centre 28. A zero sits where that run has no such
// row. For example, TrimOff is 0 under MultiCenterFold, so the centre fold keeps trimming.
const std::vector<RunRow> kFoldResetRows = {
    {"TrimOff", {{"Trim", 1}}, "Trim", 0, {"value", 4}, {1, 1, 1, 1, 0}},
    {"StitchOff", {{"Stitch", 1}}, "Stitch", 0, {"value", 4}, {2, 2, 2, 2, 0}},
    {"MainStaplerTrayToAuto", {{"OutputBin", 1}}, "OutputBin", 0, {"value", 1}, {0, 0, 0, 3, 1}},
    {"SubStaplerTrayToAuto", {{"OutputBin", 2}}, "OutputBin", 0, {"value", 0}, {0, 9, 9, 4, 2}},
    {"BackCoverTray1Off", {{"BackCoverTray", 1}}, "BackCoverTray", 0, {"value", 1}, {0, 0, 0, 5, 17}},
    {"BackCoverTray2Off", {{"BackCoverTray", 2}}, "BackCoverTray", 0, {"value", 2}, {0, 0, 0, 6, 18}},
    {"BackCoverTray3Off", {{"BackCoverTray", 3}}, "BackCoverTray", 0, {"value", 0}, {0, 0, 0, 7, 19}},
    {"BackCoverLCTOff", {{"BackCoverTray", 4}}, "BackCoverTray", 0, {"value", 1}, {0, 0, 0, 8, 20}},
    {"BackCoverMBTOff", {{"BackCoverTray", 5}}, "BackCoverTray", 0, {"value", 2}, {0, 0, 0, 9, 21}},
    {"PrintedBackCoverOff", {{"BackCoverPrinted", 1}}, "BackCoverPrinted", 0, {"value", 1}, {0, 0, 0, 10, 16}},
    {"PIBackCoverTray1Off", {{"PIBackCoverTray", 1}}, "PIBackCoverTray", 0, {"value", 1}, {0, 0, 0, 11, 22}},
    {"PIBackCoverTray2Off", {{"PIBackCoverTray", 2}}, "PIBackCoverTray", 0, {"value", 0}, {0, 0, 0, 12, 23}},
    {"FrontCoverTray1TurnsOutside", {{"FrontCoverTray", 1}}, "FoldDirection", 1, {"FrontCoverTray", 0}, {0, 0, 0, 13, 0}},
    {"FrontCoverTray2TurnsOutside", {{"FrontCoverTray", 2}}, "FoldDirection", 1, {"FrontCoverTray", 0}, {0, 0, 0, 14, 0}},
    {"FrontCoverTray3TurnsOutside", {{"FrontCoverTray", 3}}, "FoldDirection", 1, {"FrontCoverTray", 0}, {0, 0, 0, 15, 0}},
    {"FrontCoverLCTTurnsOutside", {{"FrontCoverTray", 4}}, "FoldDirection", 1, {"FrontCoverTray", 0}, {0, 0, 0, 16, 0}},
    {"FrontCoverMBTTurnsOutside", {{"FrontCoverTray", 5}}, "FoldDirection", 1, {"FrontCoverTray", 0}, {0, 0, 0, 17, 0}},
    {"PrintedFrontCoverTurnsOutside", {{"FrontCoverPrinted", 1}}, "FoldDirection", 1, {"FrontCoverPrinted", 0}, {0, 0, 0, 18, 0}},
    {"PIFrontCoverTray1TurnsOutside", {{"PIFrontCoverTray", 1}}, "FoldDirection", 1, {"PIFrontCoverTray", 0}, {0, 0, 0, 19, 0}},
    {"PIFrontCoverTray2TurnsOutside", {{"PIFrontCoverTray", 2}}, "FoldDirection", 1, {"PIFrontCoverTray", 0}, {0, 0, 0, 20, 0}},
    {"GroupToSort", {{"Collate", 1}}, "Collate", 0, {"value", 1}, {0, 0, 0, 21, 3}},
    {"AdhesiveBindingOff", {{"Layout", 1}}, "Layout", 0, {"value", 0}, {0, 3, 3, 22, 4}},
    {"BookletOff", {{"Layout", 2}}, "Layout", 0, {"value", 4}, {0, 4, 4, 23, 0}},
    {"Nto1Off", {{"Nto1", 1}}, "Nto1", 0, {"value", 0}, {0, 5, 5, 0, 5}},
    {"InsideTurnsNto1On", {}, "Nto1", 1, {"FoldDirection", 1}, {0, 0, 0, 24, 0}},
    {"OutsideTurnsNto1Off", {{"FoldDirection", 1}, {"Nto1", 1}}, "Nto1", 0, {"FoldDirection", 0}, {0, 0, 0, 25, 0}},
    {"FaceUpOff", {{"FaceUp", 1}}, "FaceUp", 0, {"value", 0}, {0, 6, 6, 0, 6}},
    {"InsideTurnsFaceUpOn", {}, "FaceUp", 1, {"FoldDirection", 1}, {0, 0, 0, 26, 0}},
    {"OutsideTurnsFaceUpOff", {{"FoldDirection", 1}, {"FaceUp", 1}}, "FaceUp", 0, {"FoldDirection", 0}, {0, 0, 0, 27, 0}},
    {"OutsideTurnsInside", {{"FoldDirection", 1}}, "FoldDirection", 0, {"value", 3}, {0, 7, 7, 0, 0}},
    {"InsideTurnsOutside", {}, "FoldDirection", 1, {"value", 3}, {0, 0, 0, 0, 15}},
    {"TwoHolesOff", {{"Punch", 1}}, "Punch", 0, {"value", 1}, {0, 0, 0, 28, 7}},
    {"ThreeHolesOff", {{"Punch", 2}}, "Punch", 0, {"value", 2}, {0, 0, 0, 29, 8}},
    {"FourHolesOff", {{"Punch", 3}}, "Punch", 0, {"value", 1}, {0, 0, 0, 30, 9}},
    {"GBCPunchOff", {{"Punch", 4}}, "Punch", 0, {"value", 0}, {0, 8, 8, 31, 10}},
    {"LeftCornerOff", {{"Staple", 1}, {"Binding", 2}}, "Staple", 0, {"value", 1}, {0, 0, 0, 32, 11}},
    {"RightCornerOff", {{"Staple", 2}, {"Binding", 2}}, "Staple", 0, {"value", 2}, {0, 0, 0, 33, 12}},
    {"TwoStaplesOff", {{"Staple", 4}}, "Staple", 0, {"value", 1}, {0, 0, 0, 34, 13}},
    {"CornerOff", {{"Staple", 3}}, "Staple", 0, {"value", 0}, {0, 0, 0, 35, 14}},
    {"OffsetOff", {{"Offset", 1}}, "Offset", 0, {"value", 1}, {0, 0, 0, 36, 24}},
    {"TransparenciesFromTray1Off", {{"OHP", 1}}, "OHP", 0, {"value", 0}, {0, 10, 10, 37, 25}},
    {"TransparenciesFromTray2Off", {{"OHP", 2}}, "OHP", 0, {"value", 0}, {0, 11, 11, 38, 26}},
    {"TransparenciesFromTray3Off", {{"OHP", 3}}, "OHP", 0, {"value", 0}, {0, 12, 12, 39, 27}},
    {"TransparenciesFromLCTOff", {{"OHP", 4}}, "OHP", 0, {"value", 0}, {0, 13, 13, 40, 28}},
};

// ExpandRuns builds the "Fold" setter's cases from the five runs and the reset rows, and CaseName
// gives each generated case its test name.
INSTANTIATE_TEST_SUITE_P(ResetRuns, FoldRules, ::testing::ValuesIn(ExpandRuns("Fold", kFoldRuns, kFoldResetRows)),
                         CaseName);

// Calls OrdersAreComplete for each column index in turn. A row added with a clashing or skipped
// number in one column fails here, and the failure is labelled with that run's name.
TEST(FoldSetter, EveryResetRunHasOneRowPerOrderNumber) {
    for (size_t run = 0; run < kFoldRuns.size(); ++run)
        EXPECT_TRUE(OrdersAreComplete(kFoldResetRows, run)) << kFoldRuns[run].name;
}

// Each RuleCase gives a name, the starting settings, the field the setter sets and its value, then
// the field checked and its expected value. For example, R1 starts at ZFold1, sets FoldDirection
// to 1 (Outside) and expects Fold 0 (None). Only R10 and R11 fill the last list, each with the
// inserter tray it started with. The direction test further down shows that tray surviving while
// the fold is dropped.
INSTANTIATE_TEST_SUITE_P(
    FoldDirection, FoldRules,
    ::testing::Values(
        RuleCase{"R1_OutsideEndsZFold1", {{"Fold", 1}}, "FoldDirection", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R2_OutsideEndsZFold2", {{"Fold", 2}}, "FoldDirection", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R3_InsideEndsMultiCenterFold", {{"Fold", 4}, {"FoldDirection", 1}}, "FoldDirection", 0, "Fold", 0, {"value", 1}, {}},
        RuleCase{"R4_InsideLetterFoldEndsPrintedFrontCover", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverPrinted", 1}}, "FoldDirection", 0, "FrontCoverPrinted", 0, {"Fold", 1}, {}},
        RuleCase{"R5_InsideLetterFoldEndsFrontCoverTray1", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverTray", 1}}, "FoldDirection", 0, "FrontCoverTray", 0, {"Fold", 1}, {}},
        RuleCase{"R6_InsideLetterFoldEndsFrontCoverTray2", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverTray", 2}}, "FoldDirection", 0, "FrontCoverTray", 0, {"value", 1}, {}},
        RuleCase{"R7_InsideLetterFoldEndsFrontCoverTray3", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverTray", 3}}, "FoldDirection", 0, "FrontCoverTray", 0, {"Fold", 2}, {}},
        RuleCase{"R8_InsideLetterFoldEndsFrontCoverLCT", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverTray", 4}}, "FoldDirection", 0, "FrontCoverTray", 0, {"Fold", 0}, {}},
        RuleCase{"R9_InsideLetterFoldEndsFrontCoverMBT", {{"Fold", 3}, {"FoldDirection", 1}, {"FrontCoverTray", 5}}, "FoldDirection", 0, "FrontCoverTray", 0, {"value", 1}, {}},
        RuleCase{"R10_InsideLetterFoldGivesWayToPITray1", {{"Fold", 3}, {"FoldDirection", 1}, {"PIFrontCoverTray", 1}}, "FoldDirection", 0, "Fold", 0, {"PIFrontCoverTray", 0}, {{"PIFrontCoverTray", 1}}},
        RuleCase{"R11_InsideLetterFoldGivesWayToPITray2", {{"Fold", 3}, {"FoldDirection", 1}, {"PIFrontCoverTray", 2}}, "FoldDirection", 0, "Fold", 0, {"value", 1}, {{"PIFrontCoverTray", 2}}},
        RuleCase{"R12_OutsideLetterFoldEndsNto1", {{"Fold", 3}, {"Nto1", 1}}, "FoldDirection", 1, "Nto1", 0, {"value", 0}, {}},
        RuleCase{"R13_InsideLetterFoldTurnsNto1On", {{"Fold", 3}, {"FoldDirection", 1}}, "FoldDirection", 0, "Nto1", 1, {"value", 1}, {}},
        RuleCase{"R14_OutsideLetterFoldEndsFaceUp", {{"Fold", 3}, {"FaceUp", 1}}, "FoldDirection", 1, "FaceUp", 0, {"value", 0}, {}},
        RuleCase{"R15_InsideLetterFoldTurnsFaceUpOn", {{"Fold", 3}, {"FoldDirection", 1}}, "FoldDirection", 0, "FaceUp", 1, {"Fold", 4}, {}}),
    CaseName);

// ---------------------------------------------------------------- blocks

// The paper lists: A3 is refused by the multi-letter list only, B5 by the
// multi-letter and multi-centre lists, A5 by all three; none of them names a
// direction, so only a larger target helps (A4, the first candidate).
struct PaperCase {
    // Used as the test name and in printed failures.
    const char* name;
    // Put into the record before the fold is set, so the block sees it.
    long long pageSize;
    long long fold;
    // The TargetPaperSize expected afterwards: A4 where the fold's list refuses the page size,
    // Auto where it does not. MultiCenterFoldA3 expects Auto because only the multi-letter list
    // refuses A3.
    long long target;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const PaperCase& c) { return out << c.name; }

class FoldPaperSizeBlocks : public ::testing::TestWithParam<PaperCase> {};

// Every case expects the fold to be kept. The paper-size block moves the target paper instead of
// refusing the fold.
TEST_P(FoldPaperSizeBlocks, TakeAnAllowedTarget) {
    const PaperCase& c = GetParam();
    auto record = NeutralRecord();
    Put(*record, "PageSize", c.pageSize);
    RunSetter(*record, "Fold", c.fold);
    EXPECT_EQ(Get(*record, "Fold"), c.fold) << "the block never drops the fold";
    EXPECT_EQ(record->TargetPaperSize.value, c.target);
    // Left binding is expected in every case, NoneA5 included, where no list applies.
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
}

// NoneA5 checks that with no fold even A5, refused by all three lists, leaves the target at Auto.
// ZFold1A3 and ZFold2B5 check that the z-fold list refuses only A5.
INSTANTIATE_TEST_SUITE_P(
    Fold, FoldPaperSizeBlocks,
    ::testing::Values(PaperCase{"ZFold1A5", ePDLPageSize_A5, 1, ePDLTargetPaperSize_A4},
                      PaperCase{"ZFold2A5", ePDLPageSize_A5, 2, ePDLTargetPaperSize_A4},
                      PaperCase{"ZFold1A3", ePDLPageSize_A3, 1, ePDLTargetPaperSize_Auto},
                      PaperCase{"ZFold2B5", ePDLPageSize_B5, 2, ePDLTargetPaperSize_Auto},
                      PaperCase{"MultiLetterFoldA3", ePDLPageSize_A3, 3, ePDLTargetPaperSize_A4},
                      PaperCase{"MultiLetterFoldB5", ePDLPageSize_B5, 3, ePDLTargetPaperSize_A4},
                      PaperCase{"MultiCenterFoldA3", ePDLPageSize_A3, 4, ePDLTargetPaperSize_Auto},
                      PaperCase{"MultiCenterFoldB5", ePDLPageSize_B5, 4, ePDLTargetPaperSize_A4},
                      PaperCase{"NoneA5", ePDLPageSize_A5, 0, ePDLTargetPaperSize_Auto}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

// The media lists: z-folds refuse Thick3 and up, Thin and Thin2; the
// multi-letter and multi-centre folds Thick4 and up, Thin and Thin2.
struct MediaCase {
    // Used as the test name and in printed failures.
    const char* name;
    // Fold value from the legend at the top: 0 None up to 4 MultiCenterFold.
    long long fold;
    long long weight;  // in tray 2
    // Whether the fold's media list refuses the tray-2 weight. It decides which field each
    // scenario below expects to give way.
    bool refused;
};

std::ostream& operator<<(std::ostream& out, const MediaCase& c) { return out << c.name; }

class FoldMediaBlocks : public ::testing::TestWithParam<MediaCase> {};

// The same record is set up twice so the outcome can be compared by what started the chain. When
// the user sets the fold, a refused tray falls back to Auto. When the tray's weight started it,
// the fold gives way and the tray stays.
TEST_P(FoldMediaBlocks, ARefusedTrayBecomesAutoUnlessTheTrayStartedTheChain) {
    const MediaCase& c = GetParam();
    {
        SCOPED_TRACE("the user sets the fold");
        auto record = NeutralRecord();
        // InputSlot is put on tray 2 so that the tray-2 weight is the one the fold's list checks.
        Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", c.weight}});
        RunSetter(*record, "Fold", c.fold);
        EXPECT_EQ(Get(*record, "Fold"), c.fold);
        EXPECT_EQ(record->InputSlot.value, c.refused ? ePDLInputSlot_Auto : ePDLInputSlot_Tray2);
    }
    {
        SCOPED_TRACE("the tray's weight started the chain");
        auto record = NeutralRecord();
        Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", c.weight}});
        // The extra argument names MediaWeightTray2 as the field that started the chain. For
        // ZFold1RefusesThick3, Fold then reads 0 and InputSlot stays Tray2, while the first block
        // kept Fold 1 and gave Auto.
        RunSetter(*record, "Fold", c.fold, "MediaWeightTray2");
        EXPECT_EQ(Get(*record, "Fold"), c.refused ? 0 : c.fold);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
    }
}

// The cases sit on the list edges. Thick3 is refused by z-folds but taken by the multi-letter and
// multi-centre folds, which refuse Thick4. NoneTakesThin2 shows that no fold refuses nothing.
INSTANTIATE_TEST_SUITE_P(
    Fold, FoldMediaBlocks,
    ::testing::Values(MediaCase{"ZFold1RefusesThick3", 1, ePDLMediaWeightTray2_Thick3, true},
                      MediaCase{"ZFold2RefusesThin", 2, ePDLMediaWeightTray2_Thin, true},
                      MediaCase{"MultiLetterFoldTakesThick3", 3, ePDLMediaWeightTray2_Thick3, false},
                      MediaCase{"MultiLetterFoldRefusesThick4", 3, ePDLMediaWeightTray2_Thick4, true},
                      MediaCase{"MultiCenterFoldTakesThick3", 4, ePDLMediaWeightTray2_Thick3, false},
                      MediaCase{"MultiCenterFoldRefusesThin2", 4, ePDLMediaWeightTray2_Thin2, true},
                      MediaCase{"NoneTakesThin2", 0, ePDLMediaWeightTray2_Thin2, false}),
    [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- fold cascades and lists

TEST(FoldSetter, NoneEndsStitchingAndTrimmingTheCentreFoldKeepsThem) {
    // Trim and Stitch are turned on together with the centre fold, and a copy is kept so the same
    // start can be run through two different fold values.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiCenterFold}, {"Trim", ePDLTrim_True}, {"Stitch", ePDLStitch_True}});
    auto centre = Copy(*record);
    ConstrainedDataList changed;
    // Setting None runs the None column, whose only rows are 1 (TrimOff) and 2 (StitchOff). The
    // changed list holds the set field first and then those two resets.
    ConstrainedSet<tCDFold>(*record, ePDLFold_None, &changed, nullptr, 1);
    EXPECT_EQ(record->Trim.value, ePDLTrim_False);
    EXPECT_EQ(record->Stitch.value, ePDLStitch_False);
    EXPECT_EQ(Names(changed, *record), List({"Fold", "Trim", "Stitch"}));

    ConstrainedDataList centreChanged;
    // The copy already holds MultiCenterFold, yet Fold is still listed and its run still applies.
    // Row 15 (InsideTurnsOutside) switches the direction, while the centre column's zeros for Trim
    // and Stitch leave both on.
    ConstrainedSet<tCDFold>(*centre, ePDLFold_MultiCenterFold, &centreChanged, nullptr, 1);
    EXPECT_EQ(centre->Trim.value, ePDLTrim_True);
    EXPECT_EQ(centre->Stitch.value, ePDLStitch_True);
    EXPECT_EQ(centre->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(Names(centreChanged, *centre), List({"Fold", "FoldDirection"}));
}

TEST(FoldSetter, LetterFoldWithoutFrontCoversKeepsEitherDirection) {
    // With Outside already set, the multi-letter run's direction rows need a front cover to change
    // anything, so only Fold is listed.
    auto outside = NeutralRecord();
    Put(*outside, "FoldDirection", ePDLFoldDirection_Outside);
    ConstrainedDataList changed;
    ConstrainedSet<tCDFold>(*outside, ePDLFold_MultiLetterFold, &changed, nullptr, 1);
    EXPECT_EQ(outside->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(Names(changed, *outside), List({"Fold"}));

    auto inside = NeutralRecord();
    // The changed list is passed as nullptr here, which the setter accepts. The results show rows
    // 24 and 26 turning Nto1 and FaceUp on for an Inside letter fold.
    ConstrainedSet<tCDFold>(*inside, ePDLFold_MultiLetterFold, nullptr, nullptr, 1);
    EXPECT_EQ(inside->FoldDirection.value, ePDLFoldDirection_Inside);
    EXPECT_EQ(inside->Nto1.value, ePDLNto1_True);
    EXPECT_EQ(inside->FaceUp.value, ePDLFaceUp_True);
}

TEST(FoldSetter, LetterFoldWithAFrontCoverTurnsOutsideAndTheDirectionCascadeEndsNto1AndFaceUp) {
    // The tray-2 front cover makes row 14 (FrontCoverTray2TurnsOutside) switch the direction while
    // the cover itself is kept.
    auto record = NeutralRecord();
    Apply(*record, {{"FrontCoverTray", ePDLFrontCoverTray_Tray2}, {"Nto1", ePDLNto1_True}, {"FaceUp", ePDLFaceUp_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFold>(*record, ePDLFold_MultiLetterFold, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(record->FrontCoverTray.value, ePDLFrontCoverTray_Tray2);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_False);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_False);
    // Rows 24 to 27 of the run then find Outside with both already off.
    EXPECT_EQ(Names(changed, *record), List({"Fold", "FoldDirection", "Nto1", "FaceUp"}));
}

TEST(FoldSetter, ZFoldTurnsTheDirectionInsideTheCentreFoldOutside) {
    // Row 7 (OutsideTurnsInside) of the z-fold columns moves Outside back to Inside, so
    // FoldDirection follows Fold in the list.
    auto z = NeutralRecord();
    Put(*z, "FoldDirection", ePDLFoldDirection_Outside);
    ConstrainedDataList changed;
    ConstrainedSet<tCDFold>(*z, ePDLFold_ZFold1, &changed, nullptr, 1);
    EXPECT_EQ(z->FoldDirection.value, ePDLFoldDirection_Inside);
    EXPECT_EQ(Names(changed, *z), List({"Fold", "FoldDirection"}));
}

TEST(FoldSetter, ADirectionThatStartedTheChainStaysOutside) {
    auto record = NeutralRecord();
    Put(*record, "FoldDirection", ePDLFoldDirection_Outside);
    ConstrainedDataList changed;
    // ConstrainedSetEx is handed the record's FoldDirection as the field that started the chain.
    // Row 7 then leaves it Outside, and Fold is the only entry.
    ConstrainedSetEx<tCDFold>(*record, ePDLFold_ZFold2, record->FoldDirection, &changed, nullptr);
    EXPECT_EQ(record->Fold.value, ePDLFold_ZFold2);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(Names(changed, *record), List({"Fold"}));
}

TEST(FoldSetter, CentreFoldListsItsResetsInItsOwnOrder) {
    // Trays, collation and layout first, then N-to-1, face-up, punching and
    // stapling, then the direction, the back covers, offset and the
    // transparencies.
    auto record = NeutralRecord();
    // Each setting hits one row of the centre column. OutputBin StaplerSub is 2, Group is 3, Nto1
    // is 5, 4 holes is 9, two staples is 13, the direction is 15, the MBT back cover is 21,
    // PITray1 is 22, Offset is 24 and OHP tray 2 is 26. The listed order follows these numbers.
    Apply(*record, {{"OHP", ePDLOHP_Tray2}, {"Offset", ePDLOffset_True}, {"PIBackCoverTray", ePDLPIBackCoverTray_PITray1},
                    {"BackCoverTray", ePDLBackCoverTray_MBT}, {"Staple", ePDLStaple_2Staple},
                    {"Punch", ePDLPunch_4holes}, {"Nto1", ePDLNto1_True}, {"Collate", ePDLCollate_Group},
                    {"OutputBin", ePDLOutputBin_StaplerSub}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFold>(*record, ePDLFold_MultiCenterFold, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record),
              List({"Fold", "OutputBin", "Collate", "Nto1", "Punch", "Staple", "FoldDirection", "BackCoverTray",
                    "PIBackCoverTray", "Offset", "OHP"}));
}

// Five is beyond the fold legend of 0 to 4. The start holds Trim, Outside, a transparency tray and
// A5, which the reset rows and paper block would otherwise change.
TEST(FoldSetter, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    Apply(*record, {{"Trim", ePDLTrim_True}, {"FoldDirection", ePDLFoldDirection_Outside}, {"OHP", ePDLOHP_Tray1},
                    {"PageSize", ePDLPageSize_A5}});
    auto before = Copy(*record);
    ConstrainedSet<tCDFold>(*record, static_cast<ePDLFold>(5), nullptr, nullptr, 1);
    EXPECT_EQ(record->Fold.value, 5);
    // Fold is put back so the byte comparison of the whole PDCoreData checks every other field;
    // any reset or block that fired would make it differ.
    record->Fold.value = before->Fold.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
}

// ---------------------------------------------------------------- direction cascades and lists

TEST(FoldDirectionSetter, InsideLetterFoldGivesWayToAnInserterFrontCover) {
    // This is rule R10: an Inside letter fold with an inserter front cover. The fold gives way and
    // the inserter tray is kept.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside},
                    {"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFoldDirection>(*record, ePDLFoldDirection_Inside, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_None);
    EXPECT_EQ(record->PIFrontCoverTray.value, ePDLPIFrontCoverTray_PITray1);
    // Rules 12 to 15 need the letter fold, which is gone.
    EXPECT_EQ(Names(changed, *record), List({"FoldDirection", "Fold"}));
}

TEST(FoldDirectionSetter, InsideLetterFoldDropsAFrontCoverTrayAndKeepsTheFold) {
    // This is rule R8: the LCT front cover is dropped and the letter fold kept. Rules R13 and R15
    // then turn Nto1 and FaceUp on, and the list names them after the tray.
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside},
                    {"FrontCoverTray", ePDLFrontCoverTray_LCT}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFoldDirection>(*record, ePDLFoldDirection_Inside, &changed, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold);
    EXPECT_EQ(record->FrontCoverTray.value, ePDLFrontCoverTray_None);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_True);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_True);
    EXPECT_EQ(Names(changed, *record), List({"FoldDirection", "FrontCoverTray", "Nto1", "FaceUp"}));
}

TEST(FoldDirectionSetter, InsideLetterFoldTurnsNto1AndFaceUpOn) {
    auto record = NeutralRecord();
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}});
    // EmptyCDTrait stands for no field having started the chain, and both lists are nullptr. The
    // same rules R13 and R15 must still fire without anywhere to record changes.
    ConstrainedSetEx<tCDFoldDirection>(*record, ePDLFoldDirection_Inside, EmptyCDTrait, nullptr, nullptr);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_True);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_True);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold);
}

TEST(FoldDirectionSetter, OutsideLetterFoldTurnsNto1AndFaceUpOff) {
    auto record = NeutralRecord();
    // With the letter fold and Nto1 and FaceUp already on, setting Outside fires rules R12 and
    // R14, each turning one of them off.
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"Nto1", ePDLNto1_True}, {"FaceUp", ePDLFaceUp_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFoldDirection>(*record, ePDLFoldDirection_Outside, &changed, nullptr, 1);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_False);
    EXPECT_EQ(record->FaceUp.value, ePDLFaceUp_False);
    EXPECT_EQ(Names(changed, *record), List({"FoldDirection", "Nto1", "FaceUp"}));
}

TEST(FoldDirectionSetter, AValueOutsideTheChoicesIsStoredAndMatchesNoRule) {
    auto record = NeutralRecord();
    // The start holds what rules R5, R12 and R13 look for: the letter fold, Nto1 on and front
    // cover tray 1. So any rule matching the value 2 would show in the comparison below.
    Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"Nto1", ePDLNto1_True}, {"FrontCoverTray", ePDLFrontCoverTray_Tray1}});
    auto before = Copy(*record);
    ConstrainedSet<tCDFoldDirection>(*record, static_cast<ePDLFoldDirection>(2), nullptr, nullptr, 1);
    EXPECT_EQ(record->FoldDirection.value, 2);
    // FoldDirection is put back so that the memcmp over PDCoreData compares only the fields a
    // matching rule would have changed.
    record->FoldDirection.value = before->FoldDirection.value;
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
}

}  // namespace
