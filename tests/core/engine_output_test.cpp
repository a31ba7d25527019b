// The output-bin, offset and face-up setters: every rule of their tables,
// their paper-size and media blocks, and the changed-fields lists of their
// cascades.
#include <gtest/gtest.h>

#include "constraint-test-support.h"

namespace {

using namespace constraint_test;

// Turns a brace list of literals into a vector of strings so it compares directly with the Names
// result in EXPECT_EQ. An empty brace list gives an empty vector.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// One RuleCase per instance. The three setter tables below share this fixture and differ only in
// the suite prefix.
class OutputRules : public ::testing::TestWithParam<RuleCase> {};

// The row data alone decides each check. The integer codes used in the tables are the ones listed
// in the comment above the OutputBin table.
TEST_P(OutputRules, Rule) { CheckRuleCase(GetParam()); }

// OutputBin: 0 Auto, 1 StaplerMain, 2 StaplerSub. Fold: 1 ZFold1, 2 ZFold2,
// 3 MultiLetterFold, 4 MultiCenterFold. Staple: 1 1StapleLeft,
// 2 1StapleRight, 3 1Staple, 4 2Staple (the corners with top binding).
// Punch: 1 2holes, 2 3holes, 3 4holes, 4 GBCStreampunch. Inserter trays:
// 1 PITray1, 2 PITray2. A row of the sub stapler tray that the main tray
// lacks is broken by the main tray, the others by Auto.
INSTANTIATE_TEST_SUITE_P(
    OutputBin, OutputRules,
    ::testing::Values(
        RuleCase{"R1_MainTrayEndsTrimming", {{"Trim", 1}}, "OutputBin", 1, "Trim", 0, {"value", 0}, {}},
        RuleCase{"R2_MainTrayEndsStitching", {{"Stitch", 1}}, "OutputBin", 1, "Stitch", 0, {"value", 0}, {}},
        RuleCase{"R3_MainTrayEndsLetterFold", {{"Fold", 3}}, "OutputBin", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R4_MainTrayEndsCentreFold", {{"Fold", 4}}, "OutputBin", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R5_SubTrayEndsTrimming", {{"Trim", 1}}, "OutputBin", 2, "Trim", 0, {"value", 0}, {}},
        RuleCase{"R6_SubTrayEndsStitching", {{"Stitch", 1}}, "OutputBin", 2, "Stitch", 0, {"value", 0}, {}},
        RuleCase{"R7_SubTrayEndsLeftCorner", {{"Staple", 1}, {"Binding", 2}}, "OutputBin", 2, "Staple", 0, {"value", 1}, {}},
        RuleCase{"R8_SubTrayEndsRightCorner", {{"Staple", 2}, {"Binding", 2}}, "OutputBin", 2, "Staple", 0, {"value", 1}, {}},
        RuleCase{"R9_SubTrayEndsCorner", {{"Staple", 3}}, "OutputBin", 2, "Staple", 0, {"value", 1}, {}},
        RuleCase{"R10_SubTrayEndsTwoStaples", {{"Staple", 4}}, "OutputBin", 2, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R11_SubTrayEndsOffset", {{"Offset", 1}}, "OutputBin", 2, "Offset", 0, {"value", 1}, {}},
        RuleCase{"R12_SubTrayEndsLetterFold", {{"Fold", 3}}, "OutputBin", 2, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R13_SubTrayEndsCentreFold", {{"Fold", 4}}, "OutputBin", 2, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R14_SubTrayEndsZFold1", {{"Fold", 1}}, "OutputBin", 2, "Fold", 0, {"value", 1}, {}},
        RuleCase{"R15_SubTrayEndsZFold2", {{"Fold", 2}}, "OutputBin", 2, "Fold", 0, {"value", 1}, {}},
        RuleCase{"R16_SubTrayEndsPIBackCoverTray1", {{"PIBackCoverTray", 1}}, "OutputBin", 2, "PIBackCoverTray", 0, {"value", 1}, {}},
        RuleCase{"R17_SubTrayEndsPIBackCoverTray2", {{"PIBackCoverTray", 2}}, "OutputBin", 2, "PIBackCoverTray", 0, {"value", 0}, {}},
        RuleCase{"R18_SubTrayEndsPIFrontCoverTray1", {{"PIFrontCoverTray", 1}}, "OutputBin", 2, "PIFrontCoverTray", 0, {"value", 1}, {}},
        RuleCase{"R19_SubTrayEndsPIFrontCoverTray2", {{"PIFrontCoverTray", 2}}, "OutputBin", 2, "PIFrontCoverTray", 0, {"value", 0}, {}},
        RuleCase{"R20_SubTrayEndsTwoHoles", {{"Punch", 1}}, "OutputBin", 2, "Punch", 0, {"value", 1}, {}},
        RuleCase{"R21_SubTrayEndsThreeHoles", {{"Punch", 2}}, "OutputBin", 2, "Punch", 0, {"value", 1}, {}},
        RuleCase{"R22_SubTrayEndsFourHoles", {{"Punch", 3}}, "OutputBin", 2, "Punch", 0, {"value", 0}, {}},
        RuleCase{"R23_SubTrayEndsGBCPunch", {{"Punch", 4}}, "OutputBin", 2, "Punch", 0, {"value", 1}, {}}),
    CaseName);

// Every Offset row breaks with value 0, so turning the offset off stops each reset. Row 5 is the
// only row that moves the output bin: the sub stapler tray goes to Auto, and Auto itself is 0.
INSTANTIATE_TEST_SUITE_P(
    Offset, OutputRules,
    ::testing::Values(
        RuleCase{"R1_EndsCentreFold", {{"Fold", 4}}, "Offset", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R2_EndsLetterFold", {{"Fold", 3}}, "Offset", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R3_EndsStitching", {{"Stitch", 1}}, "Offset", 1, "Stitch", 0, {"value", 0}, {}},
        RuleCase{"R4_EndsTrimming", {{"Trim", 1}}, "Offset", 1, "Trim", 0, {"value", 0}, {}},
        RuleCase{"R5_SubTrayToAuto", {{"OutputBin", 2}}, "Offset", 1, "OutputBin", 0, {"value", 0}, {}},
        RuleCase{"R6_EndsLeftCorner", {{"Staple", 1}, {"Binding", 2}}, "Offset", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R7_EndsRightCorner", {{"Staple", 2}, {"Binding", 2}}, "Offset", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R8_EndsCorner", {{"Staple", 3}}, "Offset", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R9_EndsTwoStaples", {{"Staple", 4}}, "Offset", 1, "Staple", 0, {"value", 0}, {}}),
    CaseName);

// FaceUp: 0 False (face down), 1 True. FoldDirection: 0 Inside, 1 Outside.
INSTANTIATE_TEST_SUITE_P(
    FaceUp, OutputRules,
    ::testing::Values(
        RuleCase{"R1_FaceUpTurnsLetterFoldInside", {{"Fold", 3}, {"FoldDirection", 1}}, "FaceUp", 1, "FoldDirection", 0, {"value", 0}, {}},
        RuleCase{"R2_FaceDownTurnsLetterFoldOutside", {{"Fold", 3}, {"FaceUp", 1}}, "FaceUp", 0, "FoldDirection", 1, {"value", 1}, {}},
        RuleCase{"R2_NeedsTheLetterFold", {{"Fold", 3}, {"FaceUp", 1}}, "FaceUp", 0, "FoldDirection", 1, {"Fold", 0}, {}},
        RuleCase{"R3_FaceUpEndsZFold1", {{"Fold", 1}}, "FaceUp", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R4_FaceUpEndsZFold2", {{"Fold", 2}}, "FaceUp", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R5_FaceUpEndsCentreFold", {{"Fold", 4}, {"FoldDirection", 1}}, "FaceUp", 1, "Fold", 0, {"value", 0}, {}},
        RuleCase{"R6_FaceUpEndsStitching", {{"Stitch", 1}}, "FaceUp", 1, "Stitch", 0, {"value", 0}, {}},
        RuleCase{"R7_FaceUpEndsTrimming", {{"Trim", 1}}, "FaceUp", 1, "Trim", 0, {"value", 0}, {}},
        RuleCase{"R8_FaceDownEndsNto1", {{"FaceUp", 1}, {"Nto1", 1}}, "FaceUp", 0, "Nto1", 0, {"value", 1}, {}},
        RuleCase{"R9_FaceUpEndsTwoHoles", {{"Punch", 1}}, "FaceUp", 1, "Punch", 0, {"value", 0}, {}},
        RuleCase{"R10_FaceUpEndsThreeHoles", {{"Punch", 2}}, "FaceUp", 1, "Punch", 0, {"value", 0}, {}},
        RuleCase{"R11_FaceUpEndsFourHoles", {{"Punch", 3}}, "FaceUp", 1, "Punch", 0, {"value", 0}, {}},
        RuleCase{"R12_FaceUpEndsGBCPunch", {{"Punch", 4}}, "FaceUp", 1, "Punch", 0, {"value", 0}, {}},
        RuleCase{"R13_FaceUpEndsLeftCorner", {{"Staple", 1}, {"Binding", 2}}, "FaceUp", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R14_FaceUpEndsRightCorner", {{"Staple", 2}, {"Binding", 2}}, "FaceUp", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R15_FaceUpEndsCorner", {{"Staple", 3}}, "FaceUp", 1, "Staple", 0, {"value", 0}, {}},
        RuleCase{"R16_FaceUpEndsTwoStaples", {{"Staple", 4}}, "FaceUp", 1, "Staple", 0, {"value", 0}, {}}),
    CaseName);

// ---------------------------------------------------------------- blocks

// Media list 7 (main stapler tray) refuses Thin2 only; media list 3 (offset)
// Thick8 only.
std::unique_ptr<PDCoreData> Tray2With(long long weight)
{
    // A fresh neutral record is set to feed from tray 2 with the given weight. The media blocks
    // below then compare this weight against the list of the chosen output bin or offset.
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray2}, {"MediaWeightTray2", weight}});
    return record;
}

// Thin2 is refused by list 7, so choosing the main stapler tray moves the input tray to Auto. The
// bin itself stays StaplerMain, and InputSlot is listed after OutputBin.
TEST(OutputBinSetter, MainTrayMovesARefusedTrayToAuto) {
    auto record = Tray2With(ePDLMediaWeightTray2_Thin2);
    ConstrainedDataList changed;
    ConstrainedSet<tCDOutputBin>(*record, ePDLOutputBin_StaplerMain, &changed, nullptr, 1);
    EXPECT_EQ(record->OutputBin.value, ePDLOutputBin_StaplerMain);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(Names(changed, *record), List({"OutputBin", "InputSlot"}));

    // Thick8 is the control case: list 7 allows it, so tray 2 stays. No changed list is passed, so
    // nothing is collected.
    auto thick = Tray2With(ePDLMediaWeightTray2_Thick8);
    ConstrainedSet<tCDOutputBin>(*thick, ePDLOutputBin_StaplerMain, nullptr, nullptr, 1);
    EXPECT_EQ(thick->InputSlot.value, ePDLInputSlot_Tray2) << "list 7 refuses Thin2 only";
}

// When the input tray or tray 2's weight started the chain, the bin yields instead of the tray.
// OutputBin falls back to Auto, InputSlot keeps Tray2, and OutputBin is listed twice: once when
// set and once when undone.
TEST(OutputBinSetter, MainTrayGivesWayToTheTrayThatStartedTheChain) {
    for (const char* initiator : {"InputSlot", "MediaWeightTray2"}) {
        SCOPED_TRACE(initiator);
        auto record = Tray2With(ePDLMediaWeightTray2_Thin2);
        ConstrainedDataList changed;
        RunSetter(*record, "OutputBin", ePDLOutputBin_StaplerMain, initiator, &changed);
        EXPECT_EQ(record->OutputBin.value, ePDLOutputBin_Auto);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
        EXPECT_EQ(Names(changed, *record), List({"OutputBin", "OutputBin"}));
    }
}

// Even with InputSlot as initiator, which makes the main tray give way, neither the sub tray nor
// Auto checks media. Thin2 in tray 2 is left alone and only OutputBin is listed.
TEST(OutputBinSetter, SubTrayAndAutoRunNoMediaBlock) {
    for (auto bin : {ePDLOutputBin_StaplerSub, ePDLOutputBin_Auto}) {
        SCOPED_TRACE(bin);
        auto record = Tray2With(ePDLMediaWeightTray2_Thin2);
        ConstrainedDataList changed;
        // ConstrainedSetEx takes the initiating field itself rather than its name.
        ConstrainedSetEx<tCDOutputBin>(*record, bin, record->InputSlot, &changed, nullptr);
        EXPECT_EQ(record->OutputBin.value, bin);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray2);
        EXPECT_EQ(Names(changed, *record), List({"OutputBin"}));
    }
}

// The record is copied before the first setter call so the page-size-initiated run below starts
// from the same A6 state.
TEST(OffsetSetter, PaperSizeBlockTakesATargetTheOffsetListAllows) {
    // A6 is refused by list 5 in every direction; A4 is the first candidate.
    auto record = NeutralRecord();
    Put(*record, "PageSize", ePDLPageSize_A6);
    auto off = Copy(*record);
    ConstrainedDataList changed;
    // A6 fails list 5 whatever the direction, so changing the binding cannot help. The block
    // instead picks the first allowed candidate target, A4, and leaves Binding at Left.
    ConstrainedSet<tCDOffset>(*record, ePDLOffset_True, &changed, nullptr, 1);
    EXPECT_EQ(record->Offset.value, ePDLOffset_True);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(Names(changed, *record), List({"Offset", "TargetPaperSize"}));

    // With PageSize as initiator the block leaves the page size alone, so TargetPaperSize stays
    // Auto.
    ConstrainedSetEx<tCDOffset>(*off, ePDLOffset_True, off->PageSize, nullptr, nullptr);
    EXPECT_EQ(off->TargetPaperSize.value, ePDLTargetPaperSize_Auto) << "not when a page-size field started the chain";
}

TEST(OffsetSetter, MediaBlockMovesTheTrayOrGivesWayToIt) {
    // Thick8 is refused by list 3, so a user-set offset moves the input tray to Auto.
    auto record = Tray2With(ePDLMediaWeightTray2_Thick8);
    ConstrainedSet<tCDOffset>(*record, ePDLOffset_True, nullptr, nullptr, 1);
    EXPECT_EQ(record->Offset.value, ePDLOffset_True);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);

    auto trayChoice = Tray2With(ePDLMediaWeightTray2_Thick8);
    ConstrainedDataList changed;
    // When the tray started the chain the offset yields: Offset returns to False, InputSlot keeps
    // Tray2, and Offset is listed twice for the set and the undo.
    ConstrainedSetEx<tCDOffset>(*trayChoice, ePDLOffset_True, trayChoice->InputSlot, &changed, nullptr);
    EXPECT_EQ(trayChoice->Offset.value, ePDLOffset_False);
    EXPECT_EQ(trayChoice->InputSlot.value, ePDLInputSlot_Tray2);
    EXPECT_EQ(Names(changed, *trayChoice), List({"Offset", "Offset"}));

    // Thin2 is the control: list 3 allows it, so tray 2 stays even though list 7 of the main
    // stapler tray would refuse it.
    auto thin = Tray2With(ePDLMediaWeightTray2_Thin2);
    ConstrainedSet<tCDOffset>(*thin, ePDLOffset_True, nullptr, nullptr, 1);
    EXPECT_EQ(thin->InputSlot.value, ePDLInputSlot_Tray2) << "list 3 refuses Thick8 only";
}

// ---------------------------------------------------------------- cascades and lists

TEST(OutputBinSetter, SubTrayEndsOffsetStaplingAndPunchingMainTrayKeepsThem) {
    // The copy is taken before the first setter call, so the main-tray run below starts from the
    // same offset, staple and punch values.
    auto record = NeutralRecord();
    Apply(*record, {{"Offset", ePDLOffset_True}, {"Staple", ePDLStaple_2Staple}, {"Punch", ePDLPunch_3holes}});
    auto main = Copy(*record);
    ConstrainedDataList changed;
    // The sub tray resets through rows 10, 11 and 21. The list follows row order: Staple (row 10)
    // comes before Offset (row 11) and Punch (row 21), even though Offset was applied first.
    ConstrainedSet<tCDOutputBin>(*record, ePDLOutputBin_StaplerSub, &changed, nullptr, 1);
    EXPECT_EQ(record->Offset.value, ePDLOffset_False);
    EXPECT_EQ(record->Staple.value, ePDLStaple_None);
    EXPECT_EQ(record->Punch.value, ePDLPunch_None);
    EXPECT_EQ(Names(changed, *record), List({"OutputBin", "Staple", "Offset", "Punch"}));

    ConstrainedDataList mainChanged;
    // The main tray's rows cover only trimming, stitching and the letter and centre folds, so all
    // three values survive and only OutputBin is listed.
    ConstrainedSet<tCDOutputBin>(*main, ePDLOutputBin_StaplerMain, &mainChanged, nullptr, 1);
    EXPECT_EQ(main->Offset.value, ePDLOffset_True);
    EXPECT_EQ(main->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(main->Punch.value, ePDLPunch_3holes);
    EXPECT_EQ(Names(mainChanged, *main), List({"OutputBin"}));
}

// One record is reused, so the second call sees the bin and fold left by the first. ZFold2 passes
// the main tray, which has no z-fold row, and is removed by row 15 of the sub tray.
TEST(OutputBinSetter, MainTrayKeepsAZFoldTheSubTrayRemovesIt) {
    auto record = NeutralRecord();
    Put(*record, "Fold", ePDLFold_ZFold2);
    ConstrainedSet<tCDOutputBin>(*record, ePDLOutputBin_StaplerMain, nullptr, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_ZFold2);
    ConstrainedSet<tCDOutputBin>(*record, ePDLOutputBin_StaplerSub, nullptr, nullptr, 1);
    EXPECT_EQ(record->Fold.value, ePDLFold_None);
}

// Row 5 of Offset names only the sub stapler tray. Main is kept, while sub goes to Auto and is
// listed after Offset.
TEST(OffsetSetter, KeepsTheMainStaplerTrayDropsTheSubTray) {
    auto main = NeutralRecord();
    Put(*main, "OutputBin", ePDLOutputBin_StaplerMain);
    ConstrainedSet<tCDOffset>(*main, ePDLOffset_True, nullptr, nullptr, 1);
    EXPECT_EQ(main->OutputBin.value, ePDLOutputBin_StaplerMain);

    auto sub = NeutralRecord();
    Put(*sub, "OutputBin", ePDLOutputBin_StaplerSub);
    ConstrainedDataList changed;
    ConstrainedSet<tCDOffset>(*sub, ePDLOffset_True, &changed, nullptr, 1);
    EXPECT_EQ(sub->OutputBin.value, ePDLOutputBin_Auto);
    EXPECT_EQ(Names(changed, *sub), List({"Offset", "OutputBin"}));
}

// The record is loaded with values that every True row would reset, plus A6, which the paper-size
// block refuses. False runs none of them.
TEST(OffsetSetter, FalseChangesNothingElse) {
    auto record = NeutralRecord();
    Apply(*record, {{"Offset", ePDLOffset_True}, {"Fold", ePDLFold_MultiCenterFold}, {"Staple", ePDLStaple_2Staple},
                    {"OutputBin", ePDLOutputBin_StaplerSub}, {"PageSize", ePDLPageSize_A6}});
    auto before = Copy(*record);
    ConstrainedDataList changed;
    ConstrainedSet<tCDOffset>(*record, ePDLOffset_False, &changed, nullptr, 1);
    // Offset is put back to its old value so the byte comparison checks only the other fields.
    record->Offset.value = before->Offset.value;
    // memcmp over the whole PDCoreData confirms that no other field, and no other byte, changed.
    EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
    EXPECT_EQ(Names(changed, *record), List({"Offset"}));
}

// Face down with a letter fold makes row 2 set FoldDirection to Outside. That change's own cascade
// ends N-to-1, so by the time row 8 runs it finds nothing to do.
TEST(FaceUpSetter, FaceDownTurnsTheLetterFoldOutsideWhoseCascadeEndsNto1) {
    auto record = NeutralRecord();
    Apply(*record, {{"FaceUp", ePDLFaceUp_True}, {"Fold", ePDLFold_MultiLetterFold}, {"Nto1", ePDLNto1_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFaceUp>(*record, ePDLFaceUp_False, &changed, nullptr, 1);
    EXPECT_EQ(record->FoldDirection.value, ePDLFoldDirection_Outside);
    EXPECT_EQ(record->Nto1.value, ePDLNto1_False);
    // Row 8 then finds N-to-1 already off.
    EXPECT_EQ(Names(changed, *record), List({"FaceUp", "FoldDirection", "Nto1"}));
}

// Face up turns the outside letter fold inside (row 1). The inside fold's own rule then turns
// N-to-1 on, and no FaceUp row ends it, because row 8 only applies to face down.
TEST(FaceUpSetter, FaceUpKeepsTheLetterFoldInsideAndEndsAZFold) {
    auto letter = NeutralRecord();
    Apply(*letter, {{"Fold", ePDLFold_MultiLetterFold}, {"FoldDirection", ePDLFoldDirection_Outside}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFaceUp>(*letter, ePDLFaceUp_True, &changed, nullptr, 1);
    EXPECT_EQ(letter->Fold.value, ePDLFold_MultiLetterFold);
    EXPECT_EQ(letter->FoldDirection.value, ePDLFoldDirection_Inside);
    // The inside letter fold turns N-to-1 on (the direction's rule 13).
    EXPECT_EQ(letter->Nto1.value, ePDLNto1_True);
    EXPECT_EQ(Names(changed, *letter), List({"FaceUp", "FoldDirection", "Nto1"}));

    // The second record checks row 3: ZFold1 is removed by face up.
    auto z = NeutralRecord();
    Put(*z, "Fold", ePDLFold_ZFold1);
    ConstrainedSet<tCDFaceUp>(*z, ePDLFaceUp_True, nullptr, nullptr, 1);
    EXPECT_EQ(z->Fold.value, ePDLFold_None);
}

// Stapling, GBC punching, trimming and a z-fold are all set, so several rows fire. The order of
// the resulting list shows how a nested cascade moves an entry ahead of its own row.
TEST(FaceUpSetter, ListsItsResetsInRuleOrder) {
    auto record = NeutralRecord();
    Apply(*record, {{"Staple", ePDLStaple_1Staple}, {"Punch", ePDLPunch_GBCStreampunch}, {"Trim", ePDLTrim_True},
                    {"Fold", ePDLFold_ZFold2}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDFaceUp>(*record, ePDLFaceUp_True, &changed, nullptr, 1);
    // The z-fold's reset (row 4) runs the fold setter's None run, which
    // ends trimming before row 7 is reached.
    EXPECT_EQ(Names(changed, *record), List({"FaceUp", "Fold", "Trim", "Punch", "Staple"}));
}

// The value 3 lies past every choice of the three setters: the bins end at 2, and Offset and
// FaceUp at 1. The start values would trigger many rows of each setter's table and blocks if any
// were matched.
TEST(OutputSetters, ValuesOutsideTheChoicesAreStoredAndMatchNoRule) {
    for (const char* setter : {"OutputBin", "Offset", "FaceUp"}) {
        SCOPED_TRACE(setter);
        auto record = NeutralRecord();
        Apply(*record, {{"Fold", ePDLFold_MultiLetterFold}, {"Nto1", ePDLNto1_True}, {"Staple", ePDLStaple_2Staple},
                        {"Trim", ePDLTrim_True}, {"InputSlot", ePDLInputSlot_Tray2},
                        {"MediaWeightTray2", ePDLMediaWeightTray2_Thin2}, {"PageSize", ePDLPageSize_A6}});
        auto before = Copy(*record);
        ConstrainedDataList changed;
        // The empty initiator names no field.
        RunSetter(*record, setter, 3, "", &changed);
        EXPECT_EQ(Get(*record, setter), 3);
        // Setting the field back to 0 lets the byte comparison ignore it. This relies on the
        // neutral record holding 0 in each of the three setter fields, since Apply never touched
        // them.
        Put(*record, setter, 0);
        EXPECT_EQ(std::memcmp(record.get(), before.get(), sizeof(PDCoreData)), 0);
        EXPECT_EQ(Names(changed, *record), List({setter}));
    }
}

}  // namespace
