// The PPD feature code in front of "%%EndSetup": the invocation code of the
// PPD options whose fields the job's options changed, from the queue's PPD.
#include "ppd-feature-code.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "filter-test-support.h"
#include "record-defaults.h"

namespace {

using namespace filter_test;

std::string TestPPD() { return DataPath("test-printer.ppd"); }

std::unique_ptr<PDCoreData> FinishingRecord()
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    record->PageSize.value = ePDLPageSize_A3;
    record->InputSlot.value = ePDLInputSlot_Tray2;
    record->Layout.value = ePDLLayout_Booklet;
    record->Duplex.value = ePDLDuplex_True;
    record->Binding.value = ePDLBinding_Top;
    return record;
}

TEST(PPDFeatureCode, FeatureBlockBytes)
{
    EXPECT_EQ(PPDFeatureBlock("ZQStaple", "2Staple", "code"),
              "mark {\n%%BeginFeature: *ZQStaple 2Staple\ncode\n%%EndFeature\n} stopped cleartomark\n");
    // Code that ends with its own LF gets none more; one ending in CR does.
    EXPECT_EQ(PPDFeatureBlock("K", "C", "a\nb\n"), "mark {\n%%BeginFeature: *K C\na\nb\n%%EndFeature\n} stopped cleartomark\n");
    EXPECT_EQ(PPDFeatureBlock("K", "C", "a\r"), "mark {\n%%BeginFeature: *K C\na\r\n%%EndFeature\n} stopped cleartomark\n");
}

TEST(PPDFeatureCode, ChangedFieldsInRecordOrder)
{
    const PPDFile ppd(TestPPD().c_str());
    ASSERT_NE(ppd.Get(), nullptr);
    auto record = FinishingRecord();
    // In the order the engine might list them, with repeats; the page size
    // and the custom sizes never give code (the job's own page setup sets
    // them), ZQDuplex is not in this PPD.
    const ConstrainedDataList changed = {
        {PDFieldId(record->PageSize)}, {PDFieldId(record->Binding)},  {PDFieldId(record->Layout)},
        {PDFieldId(record->Duplex)},   {PDFieldId(record->CustomPageSizeWidth)}, {PDFieldId(record->InputSlot)},
        {PDFieldId(record->Layout)},   {PDFieldId(record->CustomPageSizeHeight)}};
    EXPECT_TRUE(MatchesGolden("feature-code.ps", PPDFeatureCode(*record, changed, ppd.Get())));
}

TEST(PPDFeatureCode, NothingWithoutCodeOrPPD)
{
    const PPDFile ppd(TestPPD().c_str());
    ASSERT_NE(ppd.Get(), nullptr);
    auto record = FinishingRecord();
    record->Layout.value = ePDLLayout_None;  // a choice whose code is empty
    const ConstrainedDataList layout = {{PDFieldId(record->Layout)}};
    EXPECT_EQ(PPDFeatureCode(*record, layout, ppd.Get()), "");
    const ConstrainedDataList pageSize = {{PDFieldId(record->PageSize)}};
    EXPECT_EQ(PPDFeatureCode(*record, pageSize, ppd.Get()), "");
    EXPECT_EQ(PPDFeatureCode(*record, ConstrainedDataList(), ppd.Get()), "");
    const ConstrainedDataList binding = {{PDFieldId(record->Binding)}};
    EXPECT_EQ(PPDFeatureCode(*record, binding, nullptr), "");
    // Fields of another record are not fields of this one.
    auto other = FinishingRecord();
    const ConstrainedDataList foreign = {{PDFieldId(other->Binding)}};
    EXPECT_EQ(PPDFeatureCode(*record, foreign, ppd.Get()), "");
}

// The filter hands over the PPD file unread: it is read only when a changed
// field has a pair to look up, and the code is the same.
TEST(PPDFeatureCode, PPDFileIsReadOnlyForPairs)
{
    auto record = FinishingRecord();
    const ConstrainedDataList changed = {{PDFieldId(record->Binding)}, {PDFieldId(record->Layout)},
                                         {PDFieldId(record->Duplex)}, {PDFieldId(record->InputSlot)}};
    const PPDFile eager(TestPPD().c_str());
    ASSERT_NE(eager.Get(), nullptr);
    const PPDFile lazy(TestPPD().c_str());
    EXPECT_EQ(PPDFeatureCode(*record, changed, lazy), PPDFeatureCode(*record, changed, eager.Get()));
    EXPECT_NE(PPDFeatureCode(*record, changed, lazy), "");
    const ConstrainedDataList pageSize = {{PDFieldId(record->PageSize)}};
    EXPECT_EQ(PPDFeatureCode(*record, pageSize, PPDFile(TestPPD().c_str())), "");
    EXPECT_EQ(PPDFeatureCode(*record, changed, PPDFile("/nonexistent/printer.ppd")), "");
    EXPECT_EQ(PPDFeatureCode(*record, changed, PPDFile(nullptr)), "");
}

TEST(PPDFeatureCode, UnreadablePPDIsNone)
{
    EXPECT_EQ(PPDFile(nullptr).Get(), nullptr);
    EXPECT_EQ(PPDFile("/nonexistent/printer.ppd").Get(), nullptr);
    EXPECT_EQ(PPDFile(DataPath("pass/three-pages.ps").c_str()).Get(), nullptr);
}

}  // namespace
