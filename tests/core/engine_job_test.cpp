// The output-method, form, hold-mode, tandem, security and set-numbering
// setters: each rule of their tables, the rows without initiator test, the
// page-specific form list taken with its length, and the changed-fields
// lists of the examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine-rules-test-support.h"
#include "per-page-lists.h"
#include "record-defaults.h"

namespace {

using namespace engine_test;

// Each case gives the fields set beforehand, the setter's field and value, the field a rule acts
// on with the value it must then hold, one change to the value or to another field, and a list of
// further expected fields. The rows here all check one rule of a job-level setter.
class JobRules : public ::testing::TestWithParam<RuleCase> {};

// CheckRuleCase runs the whole check for one case, and CaseName turns the case's own name into the
// test's name.
TEST_P(JobRules, Rule) { CheckRuleCase(GetParam()); }

// Form ids: kPDNoForm (4294967295) names no form.
INSTANTIATE_TEST_SUITE_P(
    OutputMethod, JobRules,
    ::testing::Values(
        RuleCase{"R1_UserBoxNoTandem", {{"Tandem", ePDLTandem_True}}, "OutputMethod", ePDLOutputMethod_SaveInUB, "Tandem", ePDLTandem_False, {"value", ePDLOutputMethod_SaveInUBAndP}, {}},
        RuleCase{"R2_UserBoxNoSecurePrint", {{"WaitMode", ePDLWaitMode_SecurePrint}}, "OutputMethod", ePDLOutputMethod_SaveInUB, "WaitMode", ePDLWaitMode_None, {"value", ePDLOutputMethod_Form}, {}},
        RuleCase{"R2_UserBoxKeepsProofMode", {{"WaitMode", ePDLWaitMode_ProofMode}}, "OutputMethod", ePDLOutputMethod_SaveInUB, "WaitMode", ePDLWaitMode_ProofMode, {"value", ePDLOutputMethod_Print}, {}},
        RuleCase{"R3_UserBoxAndPrintNoSecurePrint", {{"WaitMode", ePDLWaitMode_SecurePrint}}, "OutputMethod", ePDLOutputMethod_SaveInUBAndP, "WaitMode", ePDLWaitMode_None, {"value", ePDLOutputMethod_Print}, {}},
        RuleCase{"R3_UserBoxAndPrintKeepsTandem", {{"Tandem", ePDLTandem_True}}, "OutputMethod", ePDLOutputMethod_SaveInUBAndP, "Tandem", ePDLTandem_True, {"value", ePDLOutputMethod_Print}, {}},
        RuleCase{"R4_FormNoAppendedForm", {{"Append", 12}}, "OutputMethod", ePDLOutputMethod_Form, "Append", kPDNoForm, {"value", ePDLOutputMethod_SaveInUB}, {}},
        RuleCase{"R5_FormNoPrependedForm", {{"Prepend", 0}}, "OutputMethod", ePDLOutputMethod_Form, "Prepend", kPDNoForm, {"value", ePDLOutputMethod_SaveInUBAndP}, {}},
        RuleCase{"R6_FormNoJobForm", {{"JobForm", 7}, {"JobFormPageCount", 5}}, "OutputMethod", ePDLOutputMethod_Form, "JobForm", kPDNoForm, {"value", ePDLOutputMethod_Print}, {{"JobFormPageCount", 0}}}),
    CaseName);

// FormPrintPattern row 1 drops a job form of more than two pages. Three and thirty pages lose the
// form, while two pages, the guard and the test further down, keep it. The count itself stays at
// 3, as the last list shows. 4294967295 is the largest 32-bit count; it is written as long long
// and is still more than two. Prepend and Append with a real form end Form output, while kPDNoForm
// leaves it.
INSTANTIATE_TEST_SUITE_P(
    Forms, JobRules,
    ::testing::Values(
        RuleCase{"JobForm_R1_AFormPrints", {{"OutputMethod", ePDLOutputMethod_Form}}, "JobForm", 7, "OutputMethod", ePDLOutputMethod_Print, {"value", kPDNoForm}, {}},
        RuleCase{"FormPrintPattern_R1_RepeatedDropsALongForm", {{"FormPrintPattern", ePDLFormPrintPattern_Once}, {"JobForm", 7}, {"JobFormPageCount", 3}}, "FormPrintPattern", ePDLFormPrintPattern_Repeated, "JobForm", kPDNoForm, {"JobFormPageCount", 2}, {{"JobFormPageCount", 3}}},
        RuleCase{"FormPrintPattern_R1_ThirtyPagesDropTheForm", {{"JobForm", 7}, {"JobFormPageCount", 30}}, "FormPrintPattern", ePDLFormPrintPattern_Repeated, "JobForm", kPDNoForm, {"value", ePDLFormPrintPattern_Once}, {}},
        RuleCase{"JobFormPageCount_R1_MoreThanTwoPrintsOnce", {{"FormPrintPattern", ePDLFormPrintPattern_Repeated}}, "JobFormPageCount", 3, "FormPrintPattern", ePDLFormPrintPattern_Once, {"value", 2}, {}},
        RuleCase{"JobFormPageCount_R1_LargestCount", {{"FormPrintPattern", ePDLFormPrintPattern_Repeated}}, "JobFormPageCount", 4294967295ll, "FormPrintPattern", ePDLFormPrintPattern_Once, {"value", 0}, {}},
        RuleCase{"Prepend_R1_NoLayout", {{"Layout", ePDLLayout_2Repeat}}, "Prepend", 5, "Layout", ePDLLayout_None, {"value", kPDNoForm}, {}},
        RuleCase{"Prepend_R2_AFormPrints", {{"OutputMethod", ePDLOutputMethod_Form}}, "Prepend", 0, "OutputMethod", ePDLOutputMethod_Print, {"value", kPDNoForm}, {}},
        RuleCase{"Append_R1_NoLayout", {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}}, "Append", 5, "Layout", ePDLLayout_None, {"value", kPDNoForm}, {}},
        RuleCase{"Append_R2_AFormPrints", {{"OutputMethod", ePDLOutputMethod_Form}}, "Append", 1, "OutputMethod", ePDLOutputMethod_Print, {"OutputMethod", ePDLOutputMethod_SaveInUB}, {}}),
    CaseName);

// Secure print pushes only the user-box outputs back to Print. The third row shows that Form
// output is left as it is.
INSTANTIATE_TEST_SUITE_P(
    WaitMode, JobRules,
    ::testing::Values(
        RuleCase{"R1_SecurePrintNoTandem", {{"Tandem", ePDLTandem_True}}, "WaitMode", ePDLWaitMode_SecurePrint, "Tandem", ePDLTandem_False, {"value", ePDLWaitMode_Wait}, {}},
        RuleCase{"R2_SecurePrintNoUserBox", {{"OutputMethod", ePDLOutputMethod_SaveInUB}}, "WaitMode", ePDLWaitMode_SecurePrint, "OutputMethod", ePDLOutputMethod_Print, {"value", ePDLWaitMode_ProofMode}, {}},
        RuleCase{"R3_SecurePrintNoUserBoxAndPrint", {{"OutputMethod", ePDLOutputMethod_SaveInUBAndP}}, "WaitMode", ePDLWaitMode_SecurePrint, "OutputMethod", ePDLOutputMethod_Print, {"value", ePDLWaitMode_None}, {}},
        RuleCase{"R3_SecurePrintKeepsAForm", {{"OutputMethod", ePDLOutputMethod_Form}}, "WaitMode", ePDLWaitMode_SecurePrint, "OutputMethod", ePDLOutputMethod_Form, {"value", ePDLWaitMode_None}, {}}),
    CaseName);

// Tandem resets SaveInUB to Print but keeps SaveInUBAndP. Row 6 ends the bypass-tray interleave
// whatever tray OHP names.
INSTANTIATE_TEST_SUITE_P(
    Tandem, JobRules,
    ::testing::Values(
        RuleCase{"R1_NoSetNumbering", {{"SetNumberingMode", ePDLSetNumberingMode_StampFor1stPage}}, "Tandem", ePDLTandem_True, "SetNumberingMode", ePDLSetNumberingMode_Off, {"value", ePDLTandem_False}, {}},
        RuleCase{"R2_SortsGroupedOutput", {{"Collate", ePDLCollate_Group}}, "Tandem", ePDLTandem_True, "Collate", ePDLCollate_Sort, {"value", ePDLTandem_False}, {}},
        RuleCase{"R3_NoSecurePrint", {{"WaitMode", ePDLWaitMode_SecurePrint}}, "Tandem", ePDLTandem_True, "WaitMode", ePDLWaitMode_None, {"value", ePDLTandem_False}, {}},
        RuleCase{"R4_NoUserBox", {{"OutputMethod", ePDLOutputMethod_SaveInUB}}, "Tandem", ePDLTandem_True, "OutputMethod", ePDLOutputMethod_Print, {"value", ePDLTandem_False}, {}},
        RuleCase{"R4_KeepsUserBoxAndPrint", {{"OutputMethod", ePDLOutputMethod_SaveInUBAndP}}, "Tandem", ePDLTandem_True, "OutputMethod", ePDLOutputMethod_SaveInUBAndP, {"value", ePDLTandem_False}, {}},
        RuleCase{"R5_NoEnhancedSecurity", {{"EnhancedSecurity", ePDLEnhancedSecurity_On}}, "Tandem", ePDLTandem_True, "EnhancedSecurity", ePDLEnhancedSecurity_Off, {"value", ePDLTandem_False}, {}},
        RuleCase{"R6_EndsTheInterleave", {{"OHP", ePDLOHP_Tray2}, {"InputSlot", ePDLInputSlot_MBT}}, "Tandem", ePDLTandem_True, "OHP", ePDLOHP_None, {"value", ePDLTandem_False}, {}}),
    CaseName);

// The single rule: turning enhanced security on turns tandem off.
INSTANTIATE_TEST_SUITE_P(
    EnhancedSecurity, JobRules,
    ::testing::Values(
        RuleCase{"R1_NoTandem", {{"Tandem", ePDLTandem_True}}, "EnhancedSecurity", ePDLEnhancedSecurity_On, "Tandem", ePDLTandem_False, {"value", ePDLEnhancedSecurity_Off}, {}}),
    CaseName);

// Off puts the starting number back to 1. Both the stamp mode and the watermark mode refuse
// tandem, so both switch it off.
INSTANTIATE_TEST_SUITE_P(
    SetNumberingMode, JobRules,
    ::testing::Values(
        RuleCase{"R1_OffStartsAtOne", {{"SetNumberingMode", ePDLSetNumberingMode_StampForAllPages}, {"SetNumberingStartingNumber", 5}}, "SetNumberingMode", ePDLSetNumberingMode_Off, "SetNumberingStartingNumber", 1, {"value", ePDLSetNumberingMode_StampFor1stPage}, {}},
        RuleCase{"R2_StampNoTandem", {{"Tandem", ePDLTandem_True}}, "SetNumberingMode", ePDLSetNumberingMode_StampForAllPages, "Tandem", ePDLTandem_False, {"value", ePDLSetNumberingMode_Off}, {}},
        RuleCase{"R2_WatermarkNoTandem", {{"Tandem", ePDLTandem_True}}, "SetNumberingMode", ePDLSetNumberingMode_WatermarkForAllPages, "Tandem", ePDLTandem_False, {"value", ePDLSetNumberingMode_Off}, {}}),
    CaseName);

// ---------------------------------------------------------------- the job form row

class JobFormRow : public ::testing::TestWithParam<RowCase> {};

// CheckRowCase runs a single row of a setter's table, without the initiator loop of CheckRuleCase.
// Here the guard is the job form already holding kPDNoForm.
TEST_P(JobFormRow, Rule) { CheckRowCase(GetParam()); }

// Row 6 of the output method: the page count follows the job form at once
// and makes no initiator test of its own.
INSTANTIATE_TEST_SUITE_P(
    OutputMethod, JobFormRow,
    ::testing::Values(
        RowCase{"R6_PageCountWithoutInitiatorTest", {{"JobForm", 7}, {"JobFormPageCount", 5}}, "OutputMethod", ePDLOutputMethod_Form, "JobFormPageCount", 0, {"JobForm", kPDNoForm}, -1, false}),
    RowCaseName);

// The job form is listed before its page count, in the order the row resets them. Both end in
// their empty values: kPDNoForm and 0.
TEST(OutputMethodSetter, FormWithAJobFormListsTheFormThenItsCount) {
    auto record = NeutralRecord();
    Apply(*record, {{"JobForm", 7}, {"JobFormPageCount", 5}});
    EXPECT_EQ(ChangedBy(*record, "OutputMethod", ePDLOutputMethod_Form),
              List({"OutputMethod", "JobForm", "JobFormPageCount"}));
    EXPECT_EQ(record->JobForm.Get(), kPDNoForm);
    EXPECT_EQ(record->JobFormPageCount.Get(), 0u);
}

// The count is reset only together with the job form. So when the job form started the chain, row
// 6 skips, and both the form and its count keep their values.
TEST(OutputMethodSetter, TheJobFormAsInitiatorKeepsFormAndCount) {
    auto record = NeutralRecord();
    Apply(*record, {{"JobForm", 7}, {"JobFormPageCount", 5}});
    ConstrainedDataList changed;
    RunSetter(*record, "OutputMethod", ePDLOutputMethod_Form, "JobForm", &changed);
    EXPECT_EQ(record->JobForm.Get(), 7u);
    EXPECT_EQ(record->JobFormPageCount.Get(), 5u);
    EXPECT_EQ(Names(changed, *record), List({"OutputMethod"}));
}

// ---------------------------------------------------------------- page-specific forms

// An encoded form list with one entry: form 9 on pages 2 to 4.
std::vector<unsigned char> OneFormList()
{
    // Form 9 with the single page range 2 to 4. The encoder writes it into a buffer the size of
    // the field. EXPECT_TRUE makes a failed encode fail the calling test while the buffer is still
    // returned.
    PDRangeOf<unsigned int> entry(9);
    entry.pages.push_back(PDPageRange(2, 4));
    const PDFormList forms = {entry};
    std::vector<unsigned char> list(tCDPageSpecificForms::kWidth);
    EXPECT_TRUE(PDEncodeFromList(forms, list.data(), list.size(), nullptr));
    return list;
}

// The whole field is built with an explicit length, so the comparisons cover every byte, NULs
// included, and do not stop at the first zero.
std::string FormsBytes(const PDCoreData& record)
{
    return std::string(record.PageSpecificForms.text(), tCDPageSpecificForms::kWidth);
}

TEST(OutputMethodSetter, FormEmptiesThePageSpecificForms) {
    auto record = NeutralRecord();
    const std::vector<unsigned char> list = OneFormList();
    // The list is copied straight into the record's bytes, so no setter and no rule runs while the
    // test sets up its start state.
    std::memcpy(record->PageSpecificForms.bytes(), list.data(), list.size());
    EXPECT_EQ(ChangedBy(*record, "OutputMethod", ePDLOutputMethod_Form), List({"OutputMethod", "PageSpecificForms"}));
    // The list of a default record: all zero bytes.
    auto defaults = NeutralRecord();
    // Compared both to the default record and to literal zeros, so a change in either one shows
    // up.
    PDGetCoreDefaults(*defaults);
    EXPECT_EQ(FormsBytes(*record), FormsBytes(*defaults));
    EXPECT_EQ(FormsBytes(*record), std::string(tCDPageSpecificForms::kWidth, '\0'));
    EXPECT_EQ(record->OutputMethod.value, ePDLOutputMethod_Form);
}

TEST(OutputMethodSetter, FormLeavesAnEmptyListAloneAndUnlisted) {
    // Entry count 0 with bytes behind it: the list counts as empty and is
    // neither touched nor listed.
    auto record = NeutralRecord();
    // A nonzero byte is placed while the entry count stays 0. The byte then proves whether the
    // setter rewrote the field.
    record->PageSpecificForms.bytes()[5] = 0x5A;
    EXPECT_EQ(ChangedBy(*record, "OutputMethod", ePDLOutputMethod_Form), List({"OutputMethod"}));
    EXPECT_EQ(record->PageSpecificForms.bytes()[5], 0x5A);
}

// With PageSpecificForms as initiator, the form row of the output method skips, and the encoded
// entry survives.
TEST(OutputMethodSetter, ThePageSpecificFormsAsInitiatorKeepTheirEntries) {
    auto record = NeutralRecord();
    const std::vector<unsigned char> list = OneFormList();
    std::memcpy(record->PageSpecificForms.bytes(), list.data(), list.size());
    RunSetter(*record, "OutputMethod", ePDLOutputMethod_Form, "PageSpecificForms");
    EXPECT_EQ(PDGetCount(record->PageSpecificForms), 1u);
    EXPECT_EQ(record->OutputMethod.value, ePDLOutputMethod_Form);
}

// The buffer-and-length form of the setter. The stored list lists itself first, and then the
// output method it moves from Form to Print.
TEST(PageSpecificFormsSetter, AListWithEntriesEndsTheFormOutput) {
    const std::vector<unsigned char> list = OneFormList();
    auto record = NeutralRecord();
    Apply(*record, {{"OutputMethod", ePDLOutputMethod_Form}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDPageSpecificForms>(*record, {list.data(), list.size()}, &changed, nullptr, 1);
    EXPECT_EQ(record->OutputMethod.value, ePDLOutputMethod_Print);
    EXPECT_EQ(Names(changed, *record), List({"PageSpecificForms", "OutputMethod"}));
    EXPECT_EQ(std::memcmp(record->PageSpecificForms.bytes(), list.data(), list.size()), 0);

    // Guard: the empty list leaves the output method.
    auto empty = NeutralRecord();
    Apply(*empty, {{"OutputMethod", ePDLOutputMethod_Form}});
    // A null value stands for an empty list. The rule fires only on a list with entries, so Form
    // output stays.
    ConstrainedSet<tCDPageSpecificForms>(*empty, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(empty->OutputMethod.value, ePDLOutputMethod_Form);

    // Initiator: the output method that started the chain stays.
    auto chain = NeutralRecord();
    Apply(*chain, {{"OutputMethod", ePDLOutputMethod_Form}});
    // ConstrainedSetEx takes the initiating field itself, here the output method. The rule on the
    // output method then skips.
    ConstrainedSetEx<tCDPageSpecificForms>(*chain, {list.data(), list.size()}, chain->OutputMethod, nullptr, nullptr);
    EXPECT_EQ(chain->OutputMethod.value, ePDLOutputMethod_Form);
    EXPECT_EQ(PDGetCount(chain->PageSpecificForms), 1u);
}

// The vector holds exactly the twelve bytes, so any read past them falls outside the allocation.
TEST(PageSpecificFormsSetter, AShortBufferIsNeverReadPastItsEnd) {
    // Twelve bytes on the heap: the store takes them and zero-fills the rest
    // of the 1028-byte field (an overread would stop the sanitizer build).
    const std::vector<unsigned char> full = OneFormList();
    std::vector<unsigned char> shortList(full.begin(), full.begin() + 12);
    auto record = NeutralRecord();
    // The 0xEE fill makes the zero-filling visible: any byte the store did not rewrite would still
    // read 0xEE.
    std::memset(record->PageSpecificForms.bytes(), 0xEE, tCDPageSpecificForms::kWidth);
    ConstrainedSet<tCDPageSpecificForms>(*record, {shortList.data(), shortList.size()}, nullptr, nullptr, 1);
    std::string expected(reinterpret_cast<const char*>(shortList.data()), shortList.size());
    expected.resize(tCDPageSpecificForms::kWidth, '\0');
    EXPECT_EQ(FormsBytes(*record), expected);
}

// Bytes that vary with their index make any shift or wrong cut-off point show in the comparison.
TEST(PageSpecificFormsSetter, ALongerBufferIsCutToTheField) {
    std::vector<unsigned char> longList(tCDPageSpecificForms::kWidth + 200);
    for (size_t i = 0; i < longList.size(); ++i)
        longList[i] = static_cast<unsigned char>(i * 13 + 5);
    auto record = NeutralRecord();
    auto before = Copy(*record);
    ConstrainedSet<tCDPageSpecificForms>(*record, {longList.data(), longList.size()}, nullptr, nullptr, 1);
    EXPECT_EQ(FormsBytes(*record), std::string(longList.begin(), longList.begin() + tCDPageSpecificForms::kWidth));
    // Nothing beyond the field was written.
    const size_t end = tCDPageSpecificForms::kOffset + tCDPageSpecificForms::kWidth;
    // Every byte of the record after the field's end must equal the untouched copy.
    EXPECT_EQ(std::memcmp(PDBytes(*record) + end, PDBytes(*before) + end, sizeof(PDCoreData) - end), 0);
}

// A field or a fixed-size array is passed without a length. The setter takes the width from the
// type.
TEST(PageSpecificFormsSetter, AFieldOrAnArrayHandsOverItsOwnSize) {
    const std::vector<unsigned char> list = OneFormList();
    auto source = NeutralRecord();
    std::memcpy(source->PageSpecificForms.bytes(), list.data(), list.size());
    auto record = NeutralRecord();
    ConstrainedSet<tCDPageSpecificForms>(*record, source->PageSpecificForms, nullptr, nullptr, 1);
    EXPECT_EQ(FormsBytes(*record), FormsBytes(*source));

    // All zero except byte 1, which is enough for PDGetCount to read 2. The rest of the list is
    // empty.
    unsigned char array[tCDPageSpecificForms::kWidth] = {};
    array[1] = 2;
    ConstrainedSet<tCDPageSpecificForms>(*record, array, nullptr, nullptr, 1);
    EXPECT_EQ(PDGetCount(record->PageSpecificForms), 2u);

    // The record's own field: nothing is copied, the field is still listed.
    ConstrainedDataList changed;
    // Passing the record's own field as the source must leave the bytes as they are, yet the field
    // still appears in the changed list.
    ConstrainedSet<tCDPageSpecificForms>(*record, record->PageSpecificForms, &changed, nullptr, 1);
    EXPECT_EQ(PDGetCount(record->PageSpecificForms), 2u);
    EXPECT_EQ(Names(changed, *record), List({"PageSpecificForms"}));
}

// ---------------------------------------------------------------- other examples

TEST(JobFormSetter, NoFormNeverChangesTheOutputMethod) {
    // Clearing the job form to kPDNoForm lists only the form itself. The rule that makes a form
    // print fires only for a real form.
    auto record = NeutralRecord();
    Apply(*record, {{"OutputMethod", ePDLOutputMethod_Form}, {"JobForm", 3}});
    EXPECT_EQ(ChangedBy(*record, "JobForm", kPDNoForm), List({"JobForm"}));
    EXPECT_EQ(record->OutputMethod.value, ePDLOutputMethod_Form);
}

// A two-page form is at the limit of row 1, so Repeated keeps it and lists nothing else.
TEST(FormPrintPatternSetter, ATwoPageFormStaysRepeated) {
    auto record = NeutralRecord();
    Apply(*record, {{"FormPrintPattern", ePDLFormPrintPattern_Once}, {"JobForm", 7}, {"JobFormPageCount", 2}});
    EXPECT_EQ(ChangedBy(*record, "FormPrintPattern", ePDLFormPrintPattern_Repeated), List({"FormPrintPattern"}));
    EXPECT_EQ(record->JobForm.Get(), 7u);
}

// The prepended form ends the booklet. Layout None then runs the layout's own rules, which reset
// Creep to 0. The first three names follow this order; later cascades may add more.
TEST(PrependSetter, AFormWithABookletEndsTheBookletWithItsCascade) {
    auto record = NeutralRecord();
    Apply(*record, {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}, {"Creep", 254}});
    const std::vector<std::string> changed = ChangedBy(*record, "Prepend", 5);
    EXPECT_EQ(record->Layout.value, ePDLLayout_None);
    EXPECT_EQ(record->Creep.Get(), 0) << "the layout's own row for None ran";
    EXPECT_EQ(record->Prepend.Get(), 5u);
    ASSERT_GE(changed.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.begin() + 3), List({"Prepend", "Layout", "Creep"}));

    // kPDNoForm fires neither of Prepend's rows: the booklet and the Form output both stay.
    auto none = NeutralRecord();
    Apply(*none, {{"Layout", ePDLLayout_Booklet}, {"Duplex", ePDLDuplex_True}, {"OutputMethod", ePDLOutputMethod_Form}});
    EXPECT_EQ(ChangedBy(*none, "Prepend", kPDNoForm), List({"Prepend"}));
}

// Only Off resets the starting number. A stamp mode keeps the 5 set before, and nothing else is
// listed.
TEST(SetNumberingModeSetter, OffResetsTheStartAndAStampKeepsIt) {
    auto off = NeutralRecord();
    Apply(*off, {{"SetNumberingMode", ePDLSetNumberingMode_StampForAllPages}, {"SetNumberingStartingNumber", 5}});
    EXPECT_EQ(ChangedBy(*off, "SetNumberingMode", ePDLSetNumberingMode_Off),
              List({"SetNumberingMode", "SetNumberingStartingNumber"}));
    EXPECT_EQ(off->SetNumberingStartingNumber.Get(), 1u);

    auto stamp = NeutralRecord();
    Apply(*stamp, {{"SetNumberingStartingNumber", 5}});
    EXPECT_EQ(ChangedBy(*stamp, "SetNumberingMode", ePDLSetNumberingMode_StampForAllPages), List({"SetNumberingMode"}));
    EXPECT_EQ(stamp->SetNumberingStartingNumber.Get(), 5u);
}

// ---------------------------------------------------------------- enhanced security and the passwords

// A password as raw bytes: the text, the rest NUL, and optionally a last byte
// that is not NUL (then the field never counts as empty).
struct Password {
    // The name of the password field to fill.
    const char* field;
    // The text stored through PutText before the last byte is changed.
    const char* text;
    // Set to true, the field's last byte becomes 'z', so the field has no NUL at its end.
    bool lastByteSet;
};

// PutText stores the text first. The optional 'z' then overwrites the last byte of the field's
// width.
void PutPassword(PDCoreData& record, const Password& p)
{
    PutText(record, p.field, p.text);
    if (p.lastByteSet) {
        const PDFieldInfo& info = Field(p.field);
        PDBytes(record)[info.offset + info.width - 1] = 'z';
    }
}

// The raw bytes of the whole field, found through its offset and width, NULs and a set last byte
// included.
std::string PasswordBytes(const PDCoreData& record, const char* field)
{
    const PDFieldInfo& info = Field(field);
    return std::string(reinterpret_cast<const char*>(PDBytes(record)) + info.offset, info.width);
}

// The bytes a field holds after a store of text: the text, then NUL.
std::string Stored(const char* field, const std::string& text)
{
    // The text is cut to one less than the width and then padded with NUL. For a field of width 9,
    // "0123456789abcdef" becomes "01234567" followed by one NUL.
    std::string bytes = text.substr(0, Field(field).width - 1);
    bytes.resize(Field(field).width, '\0');
    return bytes;
}

// One password row: on the neutral record with the given passwords, the
// security setter with value leaves target holding expected (a text). The
// guard case runs it with the other value; the rows make no initiator test,
// so the target as initiator changes too.
struct PasswordCase {
    // The test's name, printed by the name generator and by operator<<.
    const char* name;
    // The passwords written into the neutral record before the setter runs.
    std::vector<Password> given;
    // The enhanced-security value under test. The guard run uses the other one.
    long long value;
    // The password field whose bytes are checked.
    const char* target;
    // The text the target must hold afterwards, compared as the bytes Stored produces.
    const char* expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const PasswordCase& c) { return out << c.name; }

// The member holds the site's settings for the life of each test. Every case then sees the same
// default password.
class PasswordRules : public ::testing::TestWithParam<PasswordCase> {
protected:
    // The site's default password: eight characters fit every password.
    ScopedSiteSettings m_site{"# test site\nDefaultPassword = 24681357\n"};
};

// Each case runs three times, once for each initiator choice, the target field included. A fourth
// run with the opposite value must leave the target's bytes untouched.
TEST_P(PasswordRules, Rule) {
    const PasswordCase& c = GetParam();
    // Flips On and Off. The guard run uses the value under which the row must not fire.
    const long long other = c.value == ePDLEnhancedSecurity_On ? ePDLEnhancedSecurity_Off : ePDLEnhancedSecurity_On;
    for (const char* initiator : {"", "-", c.target}) {
        SCOPED_TRACE(std::string("initiator ") + (*initiator ? initiator : "own"));
        auto record = NeutralRecord();
        for (const Password& p : c.given)
            PutPassword(*record, p);
        RunSetter(*record, "EnhancedSecurity", c.value, initiator);
        EXPECT_EQ(PasswordBytes(*record, c.target), Stored(c.target, c.expected));
    }
    {
        SCOPED_TRACE("the guard does not match");
        auto record = NeutralRecord();
        for (const Password& p : c.given)
            PutPassword(*record, p);
        // Taken after the passwords are written and before the setter runs, so a set last byte is
        // part of the comparison.
        const std::string before = PasswordBytes(*record, c.target);
        RunSetter(*record, "EnhancedSecurity", other);
        EXPECT_EQ(PasswordBytes(*record, c.target), before);
    }
}

// Turning security on empties a field even when its first byte is NUL and its last byte is set.
// Turning it off fills only fields that count as empty, and the 'z' case below keeps its bytes.
INSTANTIATE_TEST_SUITE_P(
    EnhancedSecurity, PasswordRules,
    ::testing::Values(
        PasswordCase{"R2_OnEmptiesTheWaitModePassword", {{"WaitModePassword", "1234", false}}, ePDLEnhancedSecurity_On, "WaitModePassword", ""},
        PasswordCase{"R2_OnEmptiesAFieldWithoutEnd", {{"WaitModePassword", "", true}}, ePDLEnhancedSecurity_On, "WaitModePassword", ""},
        PasswordCase{"R3_OnEmptiesTheUserPassword", {{"UserAuthentificationPassword", "long user secret", false}}, ePDLEnhancedSecurity_On, "UserAuthentificationPassword", ""},
        PasswordCase{"R4_OffFillsTheWaitModePassword", {{"WaitModePassword", "", false}}, ePDLEnhancedSecurity_Off, "WaitModePassword", "24681357"},
        PasswordCase{"R5_OffFillsTheAccountPassword", {{"AccountTrackPassword", "", false}}, ePDLEnhancedSecurity_Off, "AccountTrackPassword", "24681357"},
        PasswordCase{"R6_OffFillsTheUserPassword", {{"UserAuthentificationPassword", "", false}}, ePDLEnhancedSecurity_Off, "UserAuthentificationPassword", "24681357"}),
    [](const ::testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

// The site settings without the comment line. Only the default password matters to these tests.
class EnhancedSecuritySetter : public ::testing::Test {
protected:
    ScopedSiteSettings m_site{"DefaultPassword = 24681357\n"};
};

// On empties the wait-mode and user passwords, in that order, while the account password keeps its
// text and is not listed.
TEST_F(EnhancedSecuritySetter, OnEmptiesWaitAndUserPasswordsAndKeepsTheAccountPassword) {
    auto record = NeutralRecord();
    PutText(*record, "WaitModePassword", "1111");
    PutText(*record, "UserAuthentificationPassword", "2222");
    PutText(*record, "AccountTrackPassword", "3333");
    EXPECT_EQ(ChangedBy(*record, "EnhancedSecurity", ePDLEnhancedSecurity_On),
              List({"EnhancedSecurity", "WaitModePassword", "UserAuthentificationPassword"}));
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "");
    EXPECT_EQ(GetText(*record, "UserAuthentificationPassword"), "");
    EXPECT_EQ(GetText(*record, "AccountTrackPassword"), "3333");
}

// Off writes the site default into the empty wait-mode and account passwords. The user password
// holds "kept" and is neither changed nor listed.
TEST_F(EnhancedSecuritySetter, OffFillsOnlyTheEmptyPasswords) {
    auto record = NeutralRecord();
    Apply(*record, {{"EnhancedSecurity", ePDLEnhancedSecurity_On}});
    PutText(*record, "WaitModePassword", "");
    PutText(*record, "UserAuthentificationPassword", "kept");
    PutText(*record, "AccountTrackPassword", "");
    EXPECT_EQ(ChangedBy(*record, "EnhancedSecurity", ePDLEnhancedSecurity_Off),
              List({"EnhancedSecurity", "WaitModePassword", "AccountTrackPassword"}));
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "24681357");
    EXPECT_EQ(GetText(*record, "AccountTrackPassword"), "24681357");
    EXPECT_EQ(GetText(*record, "UserAuthentificationPassword"), "kept");
}

// The same field that On empties in the row case. Off treats it as not empty and leaves every
// byte.
TEST_F(EnhancedSecuritySetter, OffKeepsAFieldWithoutEnd) {
    // First byte NUL but last byte set: not empty, so not overwritten.
    auto record = NeutralRecord();
    PutText(*record, "WaitModePassword", "");
    // The last byte of the field's width is set after an empty store, so the field has no NUL at
    // its end.
    PDBytes(*record)[Field("WaitModePassword").offset + Field("WaitModePassword").width - 1] = 'z';
    const std::string before = PasswordBytes(*record, "WaitModePassword");
    RunSetter(*record, "EnhancedSecurity", ePDLEnhancedSecurity_Off);
    EXPECT_EQ(PasswordBytes(*record, "WaitModePassword"), before);
}

// A sixteen-character default. The wait-mode and account fields keep eight characters, and the
// user field takes all sixteen.
TEST(EnhancedSecurityDefaults, ALongSiteDefaultIsCutToEachField) {
    ScopedSiteSettings site("DefaultPassword = 0123456789abcdef\n");
    auto record = NeutralRecord();
    for (const char* field : {"WaitModePassword", "AccountTrackPassword", "UserAuthentificationPassword"})
        PutText(*record, field, "");
    RunSetter(*record, "EnhancedSecurity", ePDLEnhancedSecurity_Off);
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "01234567");
    EXPECT_EQ(GetText(*record, "AccountTrackPassword"), "01234567");
    EXPECT_EQ(GetText(*record, "UserAuthentificationPassword"), "0123456789abcdef");
}

// With no default given, the empty fields stay empty, but each still appears in the changed list,
// in the order wait mode, account, user.
TEST(EnhancedSecurityDefaults, WithoutASiteDefaultTheFieldsStayEmptyButAreListed) {
    ScopedSiteSettings site("# no default password here\n");
    auto record = NeutralRecord();
    for (const char* field : {"WaitModePassword", "AccountTrackPassword", "UserAuthentificationPassword"})
        PutText(*record, field, "");
    EXPECT_EQ(ChangedBy(*record, "EnhancedSecurity", ePDLEnhancedSecurity_Off),
              List({"EnhancedSecurity", "WaitModePassword", "AccountTrackPassword", "UserAuthentificationPassword"}));
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "");
}

// Tandem's rule turns enhanced security off, and that setter's rules then fill only the empty
// wait-mode password with the five-character default. The account and user passwords already hold
// text, so they stay unlisted.
TEST(TandemSetter, SwitchesEnhancedSecurityOffWithItsPasswords) {
    ScopedSiteSettings site("DefaultPassword = 97531\n");
    auto record = NeutralRecord();
    Apply(*record, {{"EnhancedSecurity", ePDLEnhancedSecurity_On}});
    PutText(*record, "WaitModePassword", "");
    PutText(*record, "AccountTrackPassword", "acct");
    PutText(*record, "UserAuthentificationPassword", "user");
    EXPECT_EQ(ChangedBy(*record, "Tandem", ePDLTandem_True), List({"Tandem", "EnhancedSecurity", "WaitModePassword"}));
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "97531");
}

}  // namespace
