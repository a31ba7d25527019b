// The dialog's own constrained setters: every feature has one, the option
// tests refuse without a trace, and rules W, M, N, Q, S and P as the
// examples give them.
#include "feature-set.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "per-page-lists.h"
#include "logic-test-support.h"
#include "record-defaults.h"

namespace {

using logic_test::Defaults;
using logic_test::NoOptions;



// Keeps the order the setter recorded, so the vector comparisons below check order as well as
// content.
std::vector<const CDTrait*> Fields(const ConstrainedDataList& changed)
{
    std::vector<const CDTrait*> fields;
    for (const ConstrainedData& entry : changed)
        fields.push_back(entry.field);
    return fields;
}

// Counts every entry for the field, so a field recorded twice gives 2.
size_t CountOf(const ConstrainedDataList& changed, const CDTrait& field)
{
    return std::count_if(changed.begin(), changed.end(), [&field](const ConstrainedData& e) { return e.field == &field; });
}

// Stores a per-page tray list of one entry for pages 1 to 3 through the
// list's own setter.
ConstrainedDataList SetOneTrayEntry(PDCoreData& record, const PDTrayData& data)
{
    PDTrayList list;
    PDRangeOf<PDTrayData> entry(data);
    // One entry covering pages 1 to 3, encoded into a block exactly the field's width.
    entry.pages.push_back(PDPageRange(1, 3));
    list.push_back(entry);
    std::vector<unsigned char> block(tCDPageSpecificTrays::kWidth);
    // If encoding failed, the setter would get the zero-filled block, which stores an empty list,
    // as EmptyPerPageListOnlyStores shows.
    EXPECT_TRUE(PDEncodeFromList(list, block.data(), block.size(), nullptr));
    ConstrainedDataList changed;
    // Null options skip the option tests, as RefusedValueChangesAndRecordsNothing shows; the
    // returned list holds the side effects.
    ConstrainedSet<tCDPageSpecificTrays>(record, PDListValue(block.data(), block.size()), &changed, nullptr, 1);
    return changed;
}

}  // namespace

// Every field of the record can be set through ConstrainedSet in the dialog:
// this does not link when a setter is missing.
TEST(DialogConstraintsTest, EveryFeatureHasASetter)
{
    // Each field is set to its current value, read from the untouched copy so that a side effect
    // of an earlier setter cannot change what a later one gets; the record must end unchanged byte
    // for byte.
    PDCoreData record = Defaults();
    const PDCoreData before = record;
    ConstrainedDataList changed;
#define PD_FIELD(offset, name, width, kind, desc) \
    ConstrainedSet<tCD##name>(record, PDFieldValue(before.name), &changed, nullptr, 1);
#include "record-fields.def"
#undef PD_FIELD
    // The list grows although no value changes, so entries are recorded even when a stored value
    // stays the same.
    EXPECT_GE(changed.size(), 154u);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

TEST(DialogConstraintsTest, RefusedValueChangesAndRecordsNothing)
{
    PDCoreData record = Defaults();
    const PDCoreData before = record;
    const PDInstallableOptions options = NoOptions();
    ConstrainedDataList changed;
    // With no installed options, the LCT header page and a single staple are refused: nothing is
    // recorded and the record is untouched.
    ConstrainedSet<tCDHeaderPage>(record, ePDLHeaderPage_LCT, &changed, &options, 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    ConstrainedSet<tCDStaple>(record, ePDLStaple_1Staple, &changed, &options, 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(record.Staple.value, before.Staple.value);

    // Without options the same value is stored, and only the header page is recorded.
    ConstrainedSet<tCDHeaderPage>(record, ePDLHeaderPage_LCT, &changed, nullptr, 1);
    EXPECT_EQ(record.HeaderPage.value, ePDLHeaderPage_LCT);
    EXPECT_EQ(Fields(changed), std::vector<const CDTrait*>{&record.HeaderPage});
}

TEST(DialogConstraintsTest, WeightAndRoughPaperResetEachOther)
{
    PDCoreData record = Defaults();
    record.InputSlot.value = ePDLInputSlot_Tray2;
    record.MediaTypeTray1.value = ePDLMediaTypeTray1_Rough;
    ConstrainedDataList changed;
    // A Thick7 weight on tray 1 resets rough paper to NoSet; the field set is recorded first and
    // the reset type once.
    ConstrainedSet<tCDMediaWeightTray1>(record, ePDLMediaWeightTray1_Thick7, &changed, nullptr, 1);
    EXPECT_EQ(record.MediaWeightTray1.value, ePDLMediaWeightTray1_Thick7);
    EXPECT_EQ(record.MediaTypeTray1.value, ePDLMediaTypeTray1_NoSet);
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front().field, &record.MediaWeightTray1);
    EXPECT_EQ(CountOf(changed, record.MediaTypeTray1), 1u);

    record.MediaWeightTray1.value = ePDLMediaWeightTray1_Thick8;
    changed.clear();
    // It works the other way too: rough paper resets a Thick8 weight to NoSet.
    ConstrainedSet<tCDMediaTypeTray1>(record, ePDLMediaTypeTray1_Rough, &changed, nullptr, 1);
    EXPECT_EQ(record.MediaTypeTray1.value, ePDLMediaTypeTray1_Rough);
    EXPECT_EQ(record.MediaWeightTray1.value, ePDLMediaWeightTray1_NoSet);

    // A normal weight keeps rough paper; the colour only stores.
    record.MediaTypeTray3.value = ePDLMediaTypeTray3_Rough;
    // A null changed list is accepted.
    ConstrainedSet<tCDMediaWeightLCT>(record, ePDLMediaWeightLCT_Normal, nullptr, nullptr, 1);
    ConstrainedSet<tCDMediaWeightTray3>(record, ePDLMediaWeightTray3_Normal, nullptr, nullptr, 1);
    EXPECT_EQ(record.MediaTypeTray3.value, ePDLMediaTypeTray3_Rough);
    changed.clear();
    ConstrainedSet<tCDMediaColorTray2>(record, static_cast<ePDLMediaColorTray2>(3), &changed, nullptr, 1);
    EXPECT_EQ(Fields(changed), std::vector<const CDTrait*>{&record.MediaColorTray2});
}

TEST(DialogConstraintsTest, NumberingQualityAndShiftRules)
{
    PDCoreData record = Defaults();
    record.PageNumberingMode.value = ePDLPageNumberingMode_AllPages;
    record.PageNumberingStartPage.Set(5);
    record.PageNumberingStartingNumber.Set(1);
    ConstrainedDataList changed;
    // Turning numbering off resets the start page from 5 to 1; the list holds the mode and then
    // the start page, but not the starting number, which was already 1.
    ConstrainedSet<tCDPageNumberingMode>(record, ePDLPageNumberingMode_Off, &changed, nullptr, 1);
    EXPECT_EQ(Fields(changed),
              (std::vector<const CDTrait*>{&record.PageNumberingMode, &record.PageNumberingStartPage}));
    EXPECT_EQ(record.PageNumberingStartPage.Get(), 1u);

    record.PrintQuality.value = ePDLPrintQuality_TonerSave;
    // Normal image processing keeps toner save; Heavy resets quality to Normal, and Draft quality
    // in turn resets Level1 processing to Normal.
    ConstrainedSet<tCDImageProcessing>(record, ePDLImageProcessing_Normal, nullptr, nullptr, 1);
    EXPECT_EQ(record.PrintQuality.value, ePDLPrintQuality_TonerSave);
    ConstrainedSet<tCDImageProcessing>(record, ePDLImageProcessing_Heavy, nullptr, nullptr, 1);
    EXPECT_EQ(record.PrintQuality.value, ePDLPrintQuality_Normal);
    record.ImageProcessing.value = ePDLImageProcessing_Level1;
    ConstrainedSet<tCDPrintQuality>(record, ePDLPrintQuality_Draft, nullptr, nullptr, 1);
    EXPECT_EQ(record.ImageProcessing.value, ePDLImageProcessing_Normal);

    changed.clear();
    // With the shift fields at their defaults, turning shifting off records only itself.
    ConstrainedSet<tCDImageShiftType>(record, ePDLImageShiftType_Off, &changed, nullptr, 1);
    EXPECT_EQ(Fields(changed), std::vector<const CDTrait*>{&record.ImageShiftType});
    record.ImageShiftType.value = ePDLImageShiftType_DriverSettings;
    record.VerticalShift.Set(-2540);
    record.ShiftFrontBack.value = ePDLShiftFrontBack_True;
    changed.clear();
    // After driver settings with a vertical shift of -2540 and front/back shifting on, turning it
    // off zeroes the vertical shift and clears front/back; the vertical shift is recorded once and
    // the horizontal shift, never set here, not at all.
    ConstrainedSet<tCDImageShiftType>(record, ePDLImageShiftType_Off, &changed, nullptr, 1);
    EXPECT_EQ(record.VerticalShift.Get(), 0);
    EXPECT_EQ(record.ShiftFrontBack.value, ePDLShiftFrontBack_False);
    EXPECT_EQ(CountOf(changed, record.VerticalShift), 1u);
    EXPECT_EQ(CountOf(changed, record.HorizontalShift), 0u);
}

TEST(DialogConstraintsTest, PageRulesOfOneEntry)
{
    struct Case {
        const char* name;
        // prepare sets up the record and the single tray entry; expect checks the record after the
        // list is stored.
        void (*prepare)(PDCoreData&, PDTrayData&);
        bool (*expect)(const PDCoreData&);
    } cases[] = {
        {"blank before first page clears the front cover",
         [](PDCoreData& r, PDTrayData& e) {
             r.FrontCoverTray.value = ePDLFrontCoverTray_Tray1;
             e.printType = 2;
         },
         [](const PDCoreData& r) { return r.FrontCoverTray.value == ePDLFrontCoverTray_None; }},
        {"post inserter source leaves the sub stapler",
         [](PDCoreData& r, PDTrayData& e) {
             r.OutputBin.value = ePDLOutputBin_StaplerSub;
             e.source = 6;
         },
         [](const PDCoreData& r) { return r.OutputBin.value == ePDLOutputBin_Auto; }},
        {"one staple follows the entry",
         [](PDCoreData& r, PDTrayData& e) {
             r.Staple.value = ePDLStaple_1StapleLeft;
             e.staple = 5;
         },
         [](const PDCoreData& r) { return r.Staple.value == ePDLStaple_1Staple; }},
        {"no staple stays, the PI front cover goes",
         [](PDCoreData& r, PDTrayData& e) {
             r.Staple.value = ePDLStaple_None;
             r.PIFrontCoverTray.value = ePDLPIFrontCoverTray_PITray1;
             e.staple = 5;
         },
         [](const PDCoreData& r) {
             return r.Staple.value == ePDLStaple_None && r.PIFrontCoverTray.value == ePDLPIFrontCoverTray_None;
         }},
        {"the list clears group collation",
         [](PDCoreData& r, PDTrayData&) { r.Collate.value = ePDLCollate_Group; },
         [](const PDCoreData& r) { return r.Collate.value == ePDLCollate_Sort; }},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so the side effects of one case do not reach the next.
        PDCoreData record = Defaults();
        PDTrayData data;
        c.prepare(record, data);
        SetOneTrayEntry(record, data);
        EXPECT_TRUE(c.expect(record)) << c.name;
    }
}

// A tab entry with its own punch sets Punch twice: first to None (P17),
// then to the entry's punch (P18).
TEST(DialogConstraintsTest, TabEntrySetsPunchTwice)
{
    PDCoreData record = Defaults();
    // Starting from 2holes makes the reset to None a real change before the entry's punch is
    // applied.
    record.Punch.value = ePDLPunch_2holes;
    PDTrayData data;
    data.printType = 5;
    data.punch = 3;  // 3holes
    const ConstrainedDataList changed = SetOneTrayEntry(record, data);
    std::vector<size_t> punchAt;
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i].field == &record.Punch)
            punchAt.push_back(i);
    // Punch is recorded at least twice, after the list itself, and its final value is the entry's
    // 3holes, so the later set wins.
    ASSERT_GE(punchAt.size(), 2u);
    EXPECT_EQ(changed.front().field, &record.PageSpecificTrays);
    EXPECT_EQ(record.Punch.value, ePDLPunch_3holes);
}

TEST(DialogConstraintsTest, EmptyPerPageListOnlyStores)
{
    PDCoreData record = Defaults();
    record.Collate.value = ePDLCollate_Group;
    // A zero-filled block of the field's width stands for an empty list.
    const unsigned char empty[tCDPageSpecificTrays::kWidth] = {};
    ConstrainedDataList changed;
    ConstrainedSet<tCDPageSpecificTrays>(record, PDListValue(empty), &changed, nullptr, 1);
    EXPECT_EQ(Fields(changed), std::vector<const CDTrait*>{&record.PageSpecificTrays});
    // Unlike a one-entry list, which sets group collation back to Sort, the empty list leaves
    // Group in place.
    EXPECT_EQ(record.Collate.value, ePDLCollate_Group);
}
