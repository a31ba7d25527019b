// The trial evaluations (IsBindingAllowed, GetBestMatchingTargetPaperSize)
// and the shared checks: every row of the page-size and media checks, the
// full-bleed check and IsLikePageSize.
#include <gtest/gtest.h>

#include <string>

#include "../common/environment-helpers.h"
#include "constraint-test-support.h"

namespace {

using namespace constraint_test;

// Builds a vector of strings from a brace list of C strings, so an expected list of changed-field
// names can be compared with the result of Names in a single EXPECT_EQ.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// Compares the two records over all sizeof(PDCoreData) bytes. This also catches changes in padding
// and in bytes after a text's terminator, which the tests use to prove that a call left a record
// untouched.
bool SameBytes(const PDCoreData& a, const PDCoreData& b) { return std::memcmp(&a, &b, sizeof(PDCoreData)) == 0; }

// A custom page with width 150000 and height 200000, shared by the tests that need a custom sheet
// instead of a standard size.
const FieldValues kCustomPage = {{"PageSize", ePDLPageSize_Custom}, {"CustomPageSizeWidth", 150000},
                                 {"CustomPageSizeHeight", 200000}};

// ---------------------------------------------------------------- IsLikePageSize

TEST(IsLikePageSize, NamesTheSevenPageFieldsOfThatRecord) {
    auto record = NeutralRecord();
    // Walks every field in kPDFields, so a field added to the table is checked against the rule
    // without editing this test. Exactly the seven names listed below must be reported as
    // page-like.
    for (const PDFieldInfo& field : kPDFields) {
        const std::string name = field.name;
        const bool like = name == "PageSize" || name == "TargetPaperSize" || name == "Orientation" ||
                          name == "CustomPageSizeWidth" || name == "CustomPageSizeHeight" ||
                          name == "CustomTargetPaperSizeWidth" || name == "CustomTargetPaperSizeHeight";
        // Id resolves the named field inside this record. The streamed name makes a failure show
        // which field broke the expectation.
        EXPECT_EQ(IsLikePageSize(*record, Id(*record, field.name)), like) << name;
    }
    // The copy is a second record whose fields sit at other addresses.
    auto other = Copy(*record);
    // Passing the same kind of field from another record must give false, so the check goes by the
    // field's identity within the given record and not by its kind alone.
    EXPECT_FALSE(IsLikePageSize(*record, other->PageSize)) << "a field of another record";
    // EmptyCDTrait, which the tests use for "no initiator", is never page-like.
    EXPECT_FALSE(IsLikePageSize(*record, EmptyCDTrait));
}

// ---------------------------------------------------------------- IsBindingAllowed

TEST(IsBindingAllowed, TheOtherSideMustPassTheList) {
    // A3 portrait bound left feeds in direction 2, which list 2 refuses.
    auto record = NeutralRecord();
    // The binding is not applied here, so it stays at the neutral record's side. That side is
    // left, as the comment above and the checks of the other tests assume.
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}});
    auto before = Copy(*record);
    // Only top binding passes list 2 for this sheet. Left and right are both refused when the list
    // is given.
    EXPECT_TRUE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_TwoStaples));
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Left, *record, ePaperSizeConstraintList_TwoStaples));
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Right, *record, ePaperSizeConstraintList_TwoStaples));
    // Without a list the sheet passes, but the binding setter's own check
    // drops the stapling on the copy for right binding: not allowed either.
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Right, *record, ePaperSizeConstraintList_Count));
    EXPECT_TRUE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_Count));
    // Every trial works on a copy. The caller's record must match its snapshot byte for byte after
    // all of them.
    EXPECT_TRUE(SameBytes(*record, *before)) << "the caller's record is never changed";
}

TEST(IsBindingAllowed, FalseWhenTheBindingRulesChangeAnythingElse) {
    auto record = NeutralRecord();
    // A left-corner staple with top binding as the starting state.
    Apply(*record, {{"Staple", ePDLStaple_1StapleLeft}, {"Binding", ePDLBinding_Top}});
    auto before = Copy(*record);
    // Left binding turns the corner staple into 1Staple; every list would
    // allow the sheet.
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Left, *record, ePaperSizeConstraintList_Count));
    // Top is the record's current binding. Applying it changes nothing, so the trial reports true.
    EXPECT_TRUE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_Count));
    EXPECT_TRUE(SameBytes(*record, *before));

    // Staple is reset to None, so the stapling rule plays no part in the next check.
    Apply(*record, {{"Staple", ePDLStaple_None}, {"Layout", ePDLLayout_Booklet}});
    // Even the side the record already has is refused here. The binding setter is run in the
    // trial, and its side effect on the orientation makes the result false.
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_Count))
        << "top binding turns a booklet to landscape";
}

TEST(IsBindingAllowed, TextsCompareUpToTheirEnd) {
    auto record = NeutralRecord();
    // Bytes after the end of a text do not count.
    PutText(*record, "PageSizeName", "Mine");
    // Offset 10 lies past the terminator of "Mine". The trial must not count this stray byte when
    // it compares the copy's text with the record's.
    PDBytes(*record)[Field("PageSizeName").offset + 10] = 'x';
    // Still allowed, so the text comparison stops at the terminator and ignores the rest of the
    // array.
    EXPECT_TRUE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_Count));
    // A text that fills its array without an end never compares equal, so no
    // other binding side is allowed for such a record.
    std::memset(PDBytes(*record) + Field("PageSizeName").offset, 'a', Field("PageSizeName").width);
    // Without a terminator the texts never compare equal, so even the current top binding is
    // refused.
    EXPECT_FALSE(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_Count));
}

// ---------------------------------------------------------------- GetBestMatchingTargetPaperSize

struct BestCase {
    // Used as the parameterised test's name and in failure messages. It must be unique and usable
    // as a test name.
    const char* name;
    // Field values applied to a neutral record before the call.
    FieldValues given;
    // Cast to eBestSizeFlags. The cases use raw values 0 to 4.
    unsigned flags;
    // Cast to ePaperSizeConstraintListType. The cases use raw list numbers.
    unsigned list;
    // Resolved with Id on the test's own record, so it must name a field in kPDFields.
    const char* initiator;  // "-" for none
    // The target paper size the call must return.
    unsigned char expected;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const BestCase& c) { return out << c.name; }

class BestTarget : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestTarget, IsTheFirstPassingCandidate) {
    const BestCase& c = GetParam();
    auto record = NeutralRecord();
    // Applies the case's fields to a fresh neutral record, so no state carries over from one case
    // to the next.
    Apply(*record, c.given);
    auto before = Copy(*record);
    // The literal "-" selects EmptyCDTrait. Any other text is looked up as a field of this record
    // and passed as the initiator.
    const CDTrait& initiator = std::string(c.initiator) == "-" ? EmptyCDTrait : Id(*record, c.initiator);
    EXPECT_EQ(GetBestMatchingTargetPaperSize(*record, static_cast<eBestSizeFlags>(c.flags),
                                             static_cast<ePaperSizeConstraintListType>(c.list), initiator),
              c.expected);
    // The search tries candidates on copies and must leave the record it was given byte for byte
    // unchanged.
    EXPECT_TRUE(SameBytes(*record, *before)) << "the caller's record is never changed";
}

// Cases are traced by their expected result. A passing sheet gives Auto for flags 1, and flags 4
// gives Auto even for an A6 sheet. Flags 2 starts with the page's own wide size (B5 gives ZVB5W),
// otherwise with wide A4 (B6) or wide Letter (Legal). When no candidate passes, the first
// candidate of the sequence is returned, as in the cases that expect A4, Letter, ZVStatementW and
// ZVLetterTab. The name lambda turns each name field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Candidates, BestTarget,
    ::testing::Values(
        BestCase{"AutoWhenTheSheetPasses", {}, 1, 2, "-", ePDLTargetPaperSize_Auto},
        BestCase{"AutoForFlagsAboveThree", {{"PageSize", ePDLPageSize_A6}}, 4, 9, "-", ePDLTargetPaperSize_Auto},
        BestCase{"OfficeMetricFirstWhenNothingPasses", {{"PageSize", ePDLPageSize_A6}}, 0, 9, "-", ePDLTargetPaperSize_A4},
        BestCase{"OfficeInchFirstWhenNothingPasses", {{"PageSize", ePDLPageSize_Statement}}, 0, 9, "-", ePDLTargetPaperSize_Letter},
        BestCase{"StandardMetricStartsWithA4", {{"PageSize", ePDLPageSize_A6}}, 1, 1, "-", ePDLTargetPaperSize_A4},
        BestCase{"StandardInchStartsWithLetter", {{"PageSize", ePDLPageSize_Statement}}, 1, 8, "-", ePDLTargetPaperSize_Letter},
        // A4 bound at the top feeds in direction 1, which list 11 refuses;
        // A3 does not. The other binding side (left) lets A4 pass, unless
        // the binding started the chain.
        BestCase{"TheOtherBindingSideCounts", {{"PageSize", ePDLPageSize_A6}, {"Binding", ePDLBinding_Top}}, 1, 11, "-", ePDLTargetPaperSize_A4},
        BestCase{"NoBindingTrialWhenBindingIsTheInitiator", {{"PageSize", ePDLPageSize_A6}, {"Binding", ePDLBinding_Top}}, 1, 11, "Binding", ePDLTargetPaperSize_A3},
        BestCase{"WideStartsWithTheOwnWideSize", {{"PageSize", ePDLPageSize_B5}}, 2, 9, "-", ePDLTargetPaperSize_ZVB5W},
        BestCase{"WideWithoutOwnSizeStartsWithWideA4", {{"PageSize", ePDLPageSize_B6}}, 2, 9, "-", ePDLTargetPaperSize_ZVA4W},
        BestCase{"WideInchWithoutOwnSizeStartsWithWideLetter", {{"PageSize", ePDLPageSize_Legal}}, 2, 9, "-", ePDLTargetPaperSize_ZVLetterW},
        // List 6 refuses Statement and every wide size: nothing passes.
        BestCase{"WideFirstCandidateWhenNothingPasses", {{"PageSize", ePDLPageSize_Statement}}, 2, 6, "-", ePDLTargetPaperSize_ZVStatementW},
        BestCase{"TabMetricPasses", {{"PageSize", ePDLPageSize_A6}}, 3, 17, "-", ePDLTargetPaperSize_ZVA4Tab},
        BestCase{"TabInchFirstWhenNothingPasses", {{"PageSize", ePDLPageSize_ZVLetterTab}}, 3, 0, "-", ePDLTargetPaperSize_ZVLetterTab}),
    [](const ::testing::TestParamInfo<BestCase>& info) { return std::string(info.param.name); });

// The region of a custom sheet is taken from the process locale, so the locale-dependent part runs
// in a separate process.
TEST(BestTarget, RegionOfACustomSheetComesFromTheLocale) {
    // RunInFreshProcess runs the lambda in a new process with LC_MEASUREMENT set to a US locale
    // and returns the lambda's string. The result comes back as a decimal string of the returned
    // enum value.
    const std::string result = lumora_test::RunInFreshProcess({{"LC_MEASUREMENT", "en_US.UTF-8"}}, [] {
        auto record = NeutralRecord();
        Apply(*record, kCustomPage);
        return std::to_string(GetBestMatchingTargetPaperSize(*record, eBestSizeFlags_Office,
                                                             ePaperSizeConstraintList_TrayAuto, EmptyCDTrait));
    });
    // With a US measurement locale, the best Office target for the custom sheet is Letter.
    EXPECT_EQ(result, std::to_string(ePDLTargetPaperSize_Letter));
    // The same call in the test's own process, whose locale is not controlled.
    auto record = NeutralRecord();
    Apply(*record, kCustomPage);
    const auto office = GetBestMatchingTargetPaperSize(*record, eBestSizeFlags_Office,
                                                       ePaperSizeConstraintList_TrayAuto, EmptyCDTrait);
    // The own process's locale is unknown, so either of the two office sizes is accepted.
    EXPECT_TRUE(office == ePDLTargetPaperSize_Letter || office == ePDLTargetPaperSize_A4);
}

// ---------------------------------------------------------------- CheckPageSizeConstraints

struct PageCheckCase {
    // Used as the test name and printed on failure.
    const char* name;
    FieldValues given;  // the row's condition and a sheet its list refuses
    int lct;            // the large capacity tray byte; -1 for no options
    // The field the row falls back on, checked by name with Get.
    const char* field;
    // The value the row must store in that field when the list refuses the sheet.
    long long fallBack;
    FieldValue guardOff;  // a value of the field that no row covers
};

std::ostream& operator<<(std::ostream& out, const PageCheckCase& c) { return out << c.name; }

class PageSizeCheckRows : public ::testing::TestWithParam<PageCheckCase> {};

TEST_P(PageSizeCheckRows, FallBackWhenTheListRefusesTheSheet) {
    const PageCheckCase& c = GetParam();
    // A negative lct still builds a valid options value by passing 0. The next line then hands
    // nullptr to the check instead.
    PDInstallableOptions options = Options(static_cast<unsigned char>(c.lct < 0 ? 0 : c.lct));
    // Null means no installable options at all, which the large capacity tray rows treat
    // differently from options with byte 0.
    const PDInstallableOptions* given = c.lct < 0 ? nullptr : &options;
    {
        SCOPED_TRACE("the row applies");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        ConstrainedDataList changed;
        // PageSize is the initiator, so every row whose field differs from PageSize may repair.
        CheckPageSizeConstraints(false, *record, record->PageSize, &changed, given);
        // The row's field must hold its fall-back value.
        EXPECT_EQ(Get(*record, c.field), c.fallBack);
        // The binding must still be left, because each row's sheet fails on every binding side, so
        // the row resets instead of switching sides.
        EXPECT_EQ(record->Binding.value, ePDLBinding_Left) << "no binding side helps";
        ASSERT_FALSE(changed.empty());
        // The row's own field must be the first entry in the changed list.
        EXPECT_EQ(Names(changed, *record).front(), c.field);
    }
    {
        SCOPED_TRACE("the condition does not hold");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        // The guard value is one that no row covers, so none of them applies.
        Put(*record, c.guardOff.field, c.guardOff.value);
        auto before = Copy(*record);
        // A null changed list is allowed here. The record must match its snapshot byte for byte.
        CheckPageSizeConstraints(false, *record, record->PageSize, nullptr, given);
        EXPECT_TRUE(SameBytes(*record, *before));
    }
    {
        SCOPED_TRACE("the field is the initiator");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        auto before = Copy(*record);
        ConstrainedDataList changed;
        // With the row's own field as the initiator, the check neither resets it nor lists
        // anything.
        CheckPageSizeConstraints(false, *record, Id(*record, c.field), &changed, given);
        EXPECT_TRUE(SameBytes(*record, *before));
        EXPECT_TRUE(changed.empty());
    }
}

// Shorthand for the refused A6 sheet in the rows below. It is undefined right after the table so
// it cannot leak into later code.
#define A6 {"PageSize", ePDLPageSize_A6}
// Each row pairs a condition with a sheet its list refuses. R2 and R3 need large capacity tray
// bytes 1 and 2. R6 passes options with byte 0 while most other rows pass none. R8 sets left
// binding explicitly. The guard values (5, 2, 3 or another tray) are values that no row covers.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageSizeCheckRows,
    ::testing::Values(
        PageCheckCase{"R1_AutoTrayCustomSize", {{"PageSize", ePDLPageSize_Custom}, {"CustomPageSizeWidth", 150000}, {"CustomPageSizeHeight", 200000}}, -1, "InputSlot", ePDLInputSlot_Tray1, {"InputSlot", ePDLInputSlot_MBT}},
        PageCheckCase{"R2_LCT260", {{"InputSlot", ePDLInputSlot_LCT}, {"PageSize", ePDLPageSize_A3}}, 1, "InputSlot", ePDLInputSlot_Auto, {"InputSlot", ePDLInputSlot_MBT}},
        PageCheckCase{"R3_LCT270", {{"InputSlot", ePDLInputSlot_LCT}, {"PageSize", ePDLPageSize_A5}}, 2, "InputSlot", ePDLInputSlot_Auto, {"InputSlot", ePDLInputSlot_MBT}},
        PageCheckCase{"R4_Tray1", {{"InputSlot", ePDLInputSlot_Tray1}, A6}, -1, "InputSlot", ePDLInputSlot_MBT, {"InputSlot", ePDLInputSlot_LCT}},
        PageCheckCase{"R5_Tray2", {{"InputSlot", ePDLInputSlot_Tray2}, A6}, -1, "InputSlot", ePDLInputSlot_MBT, {"InputSlot", ePDLInputSlot_LCT}},
        PageCheckCase{"R6_Tray3", {{"InputSlot", ePDLInputSlot_Tray3}, A6}, 0, "InputSlot", ePDLInputSlot_MBT, {"InputSlot", ePDLInputSlot_LCT}},
        PageCheckCase{"R7_Duplex", {{"Duplex", 1}, A6}, -1, "Duplex", 0, {"Duplex", 2}},
        PageCheckCase{"R8_LeftCorner", {{"Staple", ePDLStaple_1StapleLeft}, {"Binding", ePDLBinding_Left}, A6}, -1, "Staple", 0, {"Staple", 5}},
        PageCheckCase{"R9_RightCorner", {{"Staple", ePDLStaple_1StapleRight}, A6}, -1, "Staple", 0, {"Staple", 5}},
        PageCheckCase{"R10_Corner", {{"Staple", ePDLStaple_1Staple}, A6}, -1, "Staple", 0, {"Staple", 5}},
        PageCheckCase{"R11_TwoStaples", {{"Staple", ePDLStaple_2Staple}, A6}, -1, "Staple", 0, {"Staple", 5}},
        PageCheckCase{"R12_TwoHoles", {{"Punch", ePDLPunch_2holes}, A6}, -1, "Punch", 0, {"Punch", 5}},
        PageCheckCase{"R13_ThreeHoles", {{"Punch", ePDLPunch_3holes}, A6}, -1, "Punch", 0, {"Punch", 5}},
        PageCheckCase{"R14_FourHoles", {{"Punch", ePDLPunch_4holes}, A6}, -1, "Punch", 0, {"Punch", 5}},
        PageCheckCase{"R15_GBCPunch", {{"Punch", ePDLPunch_GBCStreampunch}, A6}, -1, "Punch", 0, {"Punch", 5}},
        PageCheckCase{"R16_Offset", {{"Offset", 1}, A6}, -1, "Offset", 0, {"Offset", 2}},
        PageCheckCase{"R17_ZFold1", {{"Fold", ePDLFold_ZFold1}, A6}, -1, "Fold", 0, {"Fold", 5}},
        PageCheckCase{"R18_ZFold2", {{"Fold", ePDLFold_ZFold2}, A6}, -1, "Fold", 0, {"Fold", 5}},
        PageCheckCase{"R19_MultiLetterFold", {{"Fold", ePDLFold_MultiLetterFold}, A6}, -1, "Fold", 0, {"Fold", 5}},
        PageCheckCase{"R20_MultiCenterFold", {{"Fold", ePDLFold_MultiCenterFold}, A6}, -1, "Fold", 0, {"Fold", 5}},
        PageCheckCase{"R21_Trim", {{"Trim", 1}, A6}, -1, "Trim", 0, {"Trim", 2}},
        PageCheckCase{"R22_Stitch", {{"Stitch", 1}, A6}, -1, "Stitch", 0, {"Stitch", 2}},
        PageCheckCase{"R23_PIFrontTray1", {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray1}, A6}, -1, "PIFrontCoverTray", 0, {"PIFrontCoverTray", 3}},
        PageCheckCase{"R24_PIFrontTray2", {{"PIFrontCoverTray", ePDLPIFrontCoverTray_PITray2}, A6}, -1, "PIFrontCoverTray", 0, {"PIFrontCoverTray", 3}},
        PageCheckCase{"R25_PIBackTray1", {{"PIBackCoverTray", ePDLPIBackCoverTray_PITray1}, A6}, -1, "PIBackCoverTray", 0, {"PIBackCoverTray", 3}},
        PageCheckCase{"R26_PIBackTray2", {{"PIBackCoverTray", ePDLPIBackCoverTray_PITray2}, A6}, -1, "PIBackCoverTray", 0, {"PIBackCoverTray", 3}},
        PageCheckCase{"R27_PrintPositionMiddle", {{"PrintPosition", ePDLPrintPosition_Middle}, A6}, -1, "PrintPosition", ePDLPrintPosition_Left, {"PrintPosition", 3}},
        PageCheckCase{"R28_PrintPositionRight", {{"PrintPosition", ePDLPrintPosition_Right}, A6}, -1, "PrintPosition", ePDLPrintPosition_Left, {"PrintPosition", 3}}),
    [](const ::testing::TestParamInfo<PageCheckCase>& info) { return std::string(info.param.name); });
#undef A6

TEST(PageSizeCheck, TheLargeCapacityTrayRowsNeedOptions) {
    // Both no options and options with byte 0 are tried.
    for (int lct : {-1, 0}) {
        auto record = NeutralRecord();
        Apply(*record, {{"InputSlot", ePDLInputSlot_LCT}, {"PageSize", ePDLPageSize_A6}});
        PDInstallableOptions options = Options(0);
        // With no options, or with no large capacity tray type installed, the LCT rows do not
        // apply.
        CheckPageSizeConstraints(false, *record, record->PageSize, nullptr, lct < 0 ? nullptr : &options);
        // So the LCT slot is kept even though A6 is set.
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_LCT) << lct;
    }
    // Each tray model has its own list: A3 passes the CT-270 list only.
    auto record = NeutralRecord();
    Apply(*record, {{"InputSlot", ePDLInputSlot_LCT}, {"PageSize", ePDLPageSize_A3}});
    // Byte 2 selects the other tray model's list. R2 showed that the byte 1 list sends an A3 sheet
    // back to Auto.
    PDInstallableOptions ct270 = Options(2);
    CheckPageSizeConstraints(false, *record, record->PageSize, nullptr, &ct270);
    // Under the byte 2 list, A3 passes and the tray is kept.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_LCT);
}

TEST(PageSizeCheck, TheOtherBindingSideComesBeforeTheFallBack) {
    // A3 portrait bound left feeds in direction 2: two-point stapling refuses
    // it, top binding passes.
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}});
    ConstrainedDataList changed;
    // Nothing is reset here. The check first tries the other binding side.
    CheckPageSizeConstraints(false, *record, record->PageSize, &changed, nullptr);
    // Since top binding lets the sheet pass, the binding moves and the stapling survives.
    EXPECT_EQ(record->Binding.value, ePDLBinding_Top);
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    // Only Binding is listed; the staple field was never written.
    EXPECT_EQ(Names(changed, *record), List({"Binding"}));
}

TEST(PageSizeCheck, KeepBindingOrBindingAsInitiatorResetsTheFeature) {
    // Both ways of blocking the binding trial are covered in one loop.
    for (bool keep : {true, false}) {
        auto record = NeutralRecord();
        Apply(*record, {{"PageSize", ePDLPageSize_A3}, {"Staple", ePDLStaple_2Staple}});
        // The cast gives both branches of the conditional the common type const CDTrait&, since
        // PageSize and Binding have different field types. With keep false, Binding itself is the
        // initiator.
        const CDTrait& initiator = keep ? static_cast<const CDTrait&>(record->PageSize) : record->Binding;
        ConstrainedDataList changed;
        // The first argument is keep. When it is true the binding side must not change, so the
        // trial of the other side is skipped.
        CheckPageSizeConstraints(keep, *record, initiator, &changed, nullptr);
        // In both cases the binding is left alone.
        EXPECT_EQ(record->Binding.value, ePDLBinding_Left) << keep;
        // The stapling is reset to None instead.
        EXPECT_EQ(record->Staple.value, ePDLStaple_None) << keep;
        EXPECT_EQ(Names(changed, *record), List({"Staple"})) << keep;
    }
}

TEST(PageSizeCheck, TheCustomPageOnTheAutoTray) {
    // With InputSlot as the initiator the tray stays and the later rows run.
    auto record = NeutralRecord();
    Apply(*record, kCustomPage);
    Apply(*record, {{"Punch", ePDLPunch_2holes}});
    // InputSlot is the initiator, so the auto-tray row for a custom page must not move the tray.
    CheckPageSizeConstraints(false, *record, record->InputSlot, nullptr, nullptr);
    // The tray stays Auto.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    // The later rows still run, so the two-hole punch is reset for the custom size.
    EXPECT_EQ(record->Punch.value, ePDLPunch_None) << "list 3 refuses the custom size";
}

TEST(PageSizeCheck, RowsSeeTheRepairsOfEarlierRows) {
    // The first staple row resets the stapling; the later staple rows find
    // None and do nothing more.
    auto record = NeutralRecord();
    // Duplex and the left-corner staple are both set on a refused A6 sheet.
    Apply(*record, {{"PageSize", ePDLPageSize_A6}, {"Staple", ePDLStaple_1StapleLeft}, {"Duplex", 1}});
    ConstrainedDataList changed;
    // EmptyCDTrait blocks no row, so every row that applies repairs.
    CheckPageSizeConstraints(false, *record, EmptyCDTrait, &changed, nullptr);
    // Duplex is listed before Staple because its row runs first. Staple appears once, since after
    // the first staple row resets it the other staple rows find None.
    EXPECT_EQ(Names(changed, *record), List({"Duplex", "Staple"}));
}

// ---------------------------------------------------------------- CheckMediaDataConstraints

struct MediaCheckCase {
    const char* name;
    // Name of the feature field the row watches, set to value in each scenario.
    const char* field;
    long long value;     // the row's condition
    long long weight;    // a MediaWeight choice the row's list refuses
    long long reset;     // the field's reset value
    long long guardOff;  // a value of the field that no row covers
};

std::ostream& operator<<(std::ostream& out, const MediaCheckCase& c) { return out << c.name; }

class MediaCheckRows : public ::testing::TestWithParam<MediaCheckCase> {};

TEST_P(MediaCheckRows, MoveTheTrayOrResetTheFeature) {
    const MediaCheckCase& c = GetParam();
    // Each scenario starts from a record with the feature on, Tray1 selected and Tray1's weight
    // set to the refused choice. The Auto tray keeps the neutral weight.
    auto makeRecord = [&c]() {
        auto record = NeutralRecord();
        Apply(*record, {{c.field, c.value}, {"InputSlot", ePDLInputSlot_Tray1}, {"MediaWeightTray1", c.weight}});
        return record;
    };
    {
        SCOPED_TRACE("the Auto tray's media passes: the tray moves");
        auto record = makeRecord();
        ConstrainedDataList changed;
        // Tray1's weight is the initiator, so the tray itself may be moved.
        CheckMediaDataConstraints(*record, record->MediaWeightTray1, &changed, nullptr);
        // Moving to the Auto tray is tried first; its neutral media passes the row's list.
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
        // The feature itself is kept.
        EXPECT_EQ(Get(*record, c.field), c.value);
        ASSERT_FALSE(changed.empty());
        // InputSlot is the first change listed.
        EXPECT_EQ(Names(changed, *record).front(), "InputSlot");
    }
    {
        SCOPED_TRACE("the Auto tray's media is refused too: the feature is reset");
        auto record = makeRecord();
        // The Auto tray is selected and gets the same refused weight, so moving the tray cannot
        // help.
        Apply(*record, {{"InputSlot", ePDLInputSlot_Auto}, {"MediaWeightAuto", c.weight}});
        ConstrainedDataList changed;
        CheckMediaDataConstraints(*record, record->MediaWeightAuto, &changed, nullptr);
        // The feature falls back to its reset value and is listed first.
        EXPECT_EQ(Get(*record, c.field), c.reset);
        ASSERT_FALSE(changed.empty());
        EXPECT_EQ(Names(changed, *record).front(), c.field);
    }
    {
        SCOPED_TRACE("InputSlot is the initiator: the feature is reset");
        auto record = makeRecord();
        // With InputSlot as the initiator the tray must not move, so the only repair left is
        // resetting the feature.
        CheckMediaDataConstraints(*record, record->InputSlot, nullptr, nullptr);
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray1);
        EXPECT_EQ(Get(*record, c.field), c.reset);
    }
    {
        SCOPED_TRACE("the field is the initiator");
        auto record = makeRecord();
        // Auto is selected with the refused weight, so the row's condition holds and its list
        // fails.
        Put(*record, "InputSlot", ePDLInputSlot_Auto);
        Put(*record, "MediaWeightAuto", c.weight);
        auto before = Copy(*record);
        // With the feature itself as the initiator, the check must not reset it; nothing changes.
        CheckMediaDataConstraints(*record, Id(*record, c.field), nullptr, nullptr);
        EXPECT_TRUE(SameBytes(*record, *before));
    }
    {
        SCOPED_TRACE("the condition does not hold");
        auto record = makeRecord();
        // With the guard value no row applies, so even with EmptyCDTrait as the initiator the
        // record stays byte for byte the same.
        Put(*record, c.field, c.guardOff);
        auto before = Copy(*record);
        CheckMediaDataConstraints(*record, EmptyCDTrait, nullptr, nullptr);
        EXPECT_TRUE(SameBytes(*record, *before));
    }
}

// Each row names its feature, the condition value, a weight its list refuses and the reset value,
// which is 0 in every row. The guard values 5, 2 or 3 are values that no row covers.
INSTANTIATE_TEST_SUITE_P(
    Rows, MediaCheckRows,
    ::testing::Values(
        MediaCheckCase{"R1_Corner", "Staple", ePDLStaple_1Staple, ePDLMediaWeightAuto_Thin2, 0, 5},
        MediaCheckCase{"R2_TwoStaples", "Staple", ePDLStaple_2Staple, ePDLMediaWeightAuto_Thick8, 0, 5},
        MediaCheckCase{"R3_LeftCorner", "Staple", ePDLStaple_1StapleLeft, ePDLMediaWeightAuto_Thin2, 0, 5},
        MediaCheckCase{"R4_RightCorner", "Staple", ePDLStaple_1StapleRight, ePDLMediaWeightAuto_Thick8, 0, 5},
        MediaCheckCase{"R5_TwoHoles", "Punch", ePDLPunch_2holes, ePDLMediaWeightAuto_Thick3, 0, 5},
        MediaCheckCase{"R6_ThreeHoles", "Punch", ePDLPunch_3holes, ePDLMediaWeightAuto_Thin, 0, 5},
        MediaCheckCase{"R7_FourHoles", "Punch", ePDLPunch_4holes, ePDLMediaWeightAuto_Thick6, 0, 5},
        MediaCheckCase{"R8_GBCPunch", "Punch", ePDLPunch_GBCStreampunch, ePDLMediaWeightAuto_Normal, 0, 5},
        MediaCheckCase{"R9_Group", "Collate", ePDLCollate_Group, ePDLMediaWeightAuto_Thick8, 0, 2},
        MediaCheckCase{"R10_Offset", "Offset", ePDLOffset_True, ePDLMediaWeightAuto_Thick8, 0, 2},
        MediaCheckCase{"R11_StaplerMain", "OutputBin", ePDLOutputBin_StaplerMain, ePDLMediaWeightAuto_Thin2, 0, 3},
        MediaCheckCase{"R12_ZFold1", "Fold", ePDLFold_ZFold1, ePDLMediaWeightAuto_Thick3, 0, 5},
        MediaCheckCase{"R13_ZFold2", "Fold", ePDLFold_ZFold2, ePDLMediaWeightAuto_Thick7, 0, 5},
        MediaCheckCase{"R14_MultiLetterFold", "Fold", ePDLFold_MultiLetterFold, ePDLMediaWeightAuto_Thick4, 0, 5},
        MediaCheckCase{"R15_MultiCenterFold", "Fold", ePDLFold_MultiCenterFold, ePDLMediaWeightAuto_Thin, 0, 5},
        MediaCheckCase{"R16_Stitch", "Stitch", ePDLStitch_True, ePDLMediaWeightAuto_Thick5, 0, 2},
        MediaCheckCase{"R17_Trim", "Trim", ePDLTrim_True, ePDLMediaWeightAuto_Thin2, 0, 2}),
    [](const ::testing::TestParamInfo<MediaCheckCase>& info) { return std::string(info.param.name); });

TEST(MediaCheck, EachRowUsesItsOwnList) {
    // Thick3 paper is refused by punching but allowed by stapling and by
    // the multi-letter fold.
    auto record = NeutralRecord();
    // Three features are on and the Auto tray's weight is Thick3. The Auto tray is the selected
    // slot, so moving the tray cannot help.
    Apply(*record, {{"Staple", ePDLStaple_2Staple}, {"Fold", ePDLFold_MultiLetterFold}, {"Punch", ePDLPunch_2holes},
                    {"MediaWeightAuto", ePDLMediaWeightAuto_Thick3}});
    ConstrainedDataList changed;
    // EmptyCDTrait as the initiator lets every row run.
    CheckMediaDataConstraints(*record, EmptyCDTrait, &changed, nullptr);
    // Only the punch row refuses Thick3, so only Punch is reset and listed.
    EXPECT_EQ(Names(changed, *record), List({"Punch"}));
    EXPECT_EQ(record->Staple.value, ePDLStaple_2Staple);
    EXPECT_EQ(record->Fold.value, ePDLFold_MultiLetterFold);
}

TEST(MediaCheck, GBCPunchRefusesPrepunchedPaper) {
    auto record = NeutralRecord();
    // The stream punch is on, the MBT tray is selected, and that tray's media is marked
    // prepunched.
    Apply(*record, {{"Punch", ePDLPunch_GBCStreampunch}, {"InputSlot", ePDLInputSlot_MBT},
                    {"MediaPrepunchedMBT", ePDLMediaPrepunchedMBT_True}});
    // The MBT prepunched field is the initiator, so the tray may be moved.
    CheckMediaDataConstraints(*record, record->MediaPrepunchedMBT, nullptr, nullptr);
    // The repair moves the tray to Auto instead of dropping the stream punch, which is kept.
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->Punch.value, ePDLPunch_GBCStreampunch);
}

// ---------------------------------------------------------------- CheckFullBleedConstraints

struct FullBleedCase {
    const char* name;
    // PageSize choice applied to the record.
    unsigned char page;
    // TargetPaperSize choice applied to the record.
    unsigned char target;
    // FullBleed value before the check.
    unsigned char before;
    // FullBleed value the check must leave when nothing blocks it.
    unsigned char after;
};

std::ostream& operator<<(std::ostream& out, const FullBleedCase& c) { return out << c.name; }

class FullBleedCheck : public ::testing::TestWithParam<FullBleedCase> {};

TEST_P(FullBleedCheck, FollowsTheMarginHintUnlessFullBleedIsTheInitiator) {
    const FullBleedCase& c = GetParam();
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", c.page}, {"TargetPaperSize", c.target}, {"FullBleed", c.before}});
    // The copy keeps the starting state for the second half, where FullBleed is the initiator.
    auto kept = Copy(*record);
    ConstrainedDataList changed;
    // With EmptyCDTrait as the initiator, the check may follow the margin hint given by the page
    // and target sizes.
    CheckFullBleedConstraints(*record, EmptyCDTrait, &changed, nullptr);
    EXPECT_EQ(record->FullBleed.value, c.after);
    // One entry is listed only when the value actually changed. A hint already met lists nothing.
    EXPECT_EQ(changed.size(), c.before == c.after ? 0u : 1u);
    // With FullBleed itself as the initiator, its starting value is kept whatever the hint says.
    CheckFullBleedConstraints(*kept, kept->FullBleed, nullptr, nullptr);
    EXPECT_EQ(kept->FullBleed.value, c.before);
}

// A wide or tab target forces full bleed on. A wide page on the Auto target forces it off. Other
// pairs, or a value already at the hint, keep the starting value.
INSTANTIATE_TEST_SUITE_P(
    Hints, FullBleedCheck,
    ::testing::Values(FullBleedCase{"WideTargetNeedsFullBleed", ePDLPageSize_A4, ePDLTargetPaperSize_ZVA4W, 0, 1},
                      FullBleedCase{"WidePageOnAutoCannotBleed", ePDLPageSize_ZVA4W, ePDLTargetPaperSize_Auto, 1, 0},
                      FullBleedCase{"TabTargetNeedsFullBleed", ePDLPageSize_A4, ePDLTargetPaperSize_ZVA4Tab, 0, 1},
                      FullBleedCase{"NoHintKeepsTrue", ePDLPageSize_A4, ePDLTargetPaperSize_Auto, 1, 1},
                      FullBleedCase{"NoHintKeepsFalse", ePDLPageSize_A4, ePDLTargetPaperSize_A3, 0, 0},
                      FullBleedCase{"HintMetAlready", ePDLPageSize_A4, ePDLTargetPaperSize_ZVA4W, 1, 1}),
    [](const ::testing::TestParamInfo<FullBleedCase>& info) { return std::string(info.param.name); });

}  // namespace
