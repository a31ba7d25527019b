// The availability rules: the marking operations (the off side wins), the
// scenarios of the rule tables, and a property run over random verified
// records and installed options.
#include "availability-rules.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "logic-test-support.h"
#include "record-defaults.h"

namespace {

using logic_test::Defaults;
using logic_test::NoOptions;

// The two pairs EvaluateAvailabilityRules fills, enabled against disabled and shown against
// hidden; ExpectConsistent checks each pair on its own.
struct Lists {
    AvailabilityList enabled, disabled, shown, hidden;
};

// Seeds the always-disabled fields before the rules run; the property test checks that the page
// size fields end up whole disabled with no enabled entry, whatever the rules mark.
Lists Evaluate(const PDCoreData& record, const PDInstallableOptions& options)
{
    Lists l;
    SeedAlwaysDisabledFields(record, l.disabled);
    EvaluateAvailabilityRules(record, options, l.enabled, l.disabled, l.shown, l.hidden);
    return l;
}


// Matches entries by field address, not by value, so the field passed must be a member of the very
// record that was evaluated; returns the first match or null.
const AvailabilityEntry* EntryOf(const AvailabilityList& list, const CDTrait& field)
{
    for (const AvailabilityEntry& entry : list)
        if (entry.field == &field)
            return &entry;
    return nullptr;
}

// An entry with no choices stands for the whole field; a missing entry does not count as whole.
bool IsWhole(const AvailabilityList& list, const CDTrait& field)
{
    const AvailabilityEntry* entry = EntryOf(list, field);
    return entry != nullptr && entry->choices.empty();
}

// Copies the choices in stored order; a missing entry and a whole entry both give an empty vector,
// so IsWhole or EntryOf must tell them apart.
std::vector<uint32_t> ChoicesOf(const AvailabilityList& list, const CDTrait& field)
{
    const AvailabilityEntry* entry = EntryOf(list, field);
    if (entry == nullptr)
        return {};
    return std::vector<uint32_t>(entry->choices.begin(), entry->choices.end());
}

// Two distinct stand-in fields for the marking operations.
const CDTrait kFieldA{};
const CDTrait kFieldB{};

}  // namespace

// ------------------------------------------------------------------ marking

TEST(AvailabilityMarkTest, OffSideWinsForWholeFields)
{
    AvailabilityList on, off;
    // A true flag marks off and false marks on, as the results show: after on, off, on the field
    // ends whole off with no on entry, so the last on is ignored.
    MarkFieldAvailability(&kFieldA, false, on, off);
    MarkFieldAvailability(&kFieldA, true, on, off);
    MarkFieldAvailability(&kFieldA, false, on, off);
    EXPECT_EQ(EntryOf(on, kFieldA), nullptr);
    EXPECT_TRUE(IsWhole(off, kFieldA));
    // A choice of a field that is whole on the off side never goes on.
    MarkChoiceAvailability(&kFieldA, false, 3, on, off);
    EXPECT_EQ(EntryOf(on, kFieldA), nullptr);
}

TEST(AvailabilityMarkTest, OffChoicesStayOffBesideAWholeOnEntry)
{
    AvailabilityList on, off;
    // Off choices keep the order they were marked in, 3 then 1, not sorted.
    MarkChoiceAvailability(&kFieldA, true, 3, on, off);
    MarkChoiceAvailability(&kFieldA, true, 1, on, off);
    // A partial off entry does not stop the whole field going on.
    MarkFieldAvailability(&kFieldA, false, on, off);
    EXPECT_TRUE(IsWhole(on, kFieldA));
    EXPECT_EQ(ChoicesOf(off, kFieldA), (std::vector<uint32_t>{3, 1}));
    // An off choice is not put on again; another choice is (the whole entry
    // already covers it).
    MarkChoiceAvailability(&kFieldA, false, 3, on, off);
    MarkChoiceAvailability(&kFieldA, false, 2, on, off);
    // Choice 2 is not added to the whole on entry, which stays without choices.
    EXPECT_TRUE(IsWhole(on, kFieldA));
    EXPECT_EQ(ChoicesOf(off, kFieldA), (std::vector<uint32_t>{3, 1}));
}

TEST(AvailabilityMarkTest, ChoicesMoveBetweenSides)
{
    AvailabilityList on, off;
    MarkChoiceAvailability(&kFieldA, false, 1, on, off);
    MarkChoiceAvailability(&kFieldA, false, 2, on, off);
    // Marking choice 2 twice leaves one copy, and field B gets its own entry that nothing done to
    // A touches.
    MarkChoiceAvailability(&kFieldA, false, 2, on, off);
    MarkChoiceAvailability(&kFieldB, false, 7, on, off);
    EXPECT_EQ(ChoicesOf(on, kFieldA), (std::vector<uint32_t>{1, 2}));
    // Marking a choice off removes it from the on entry and appends it to the off entry.
    MarkChoiceAvailability(&kFieldA, true, 1, on, off);
    EXPECT_EQ(ChoicesOf(on, kFieldA), (std::vector<uint32_t>{2}));
    EXPECT_EQ(ChoicesOf(off, kFieldA), (std::vector<uint32_t>{1}));
    // Losing its last choice leaves the on entry empty: the whole field.
    MarkChoiceAvailability(&kFieldA, true, 2, on, off);
    EXPECT_TRUE(IsWhole(on, kFieldA));
    // Off choices accumulate in marking order, 1 then 2.
    EXPECT_EQ(ChoicesOf(off, kFieldA), (std::vector<uint32_t>{1, 2}));
    // Making the field whole off removes its on entry, other fields stay.
    MarkFieldAvailability(&kFieldA, true, on, off);
    EXPECT_EQ(EntryOf(on, kFieldA), nullptr);
    EXPECT_TRUE(IsWhole(off, kFieldA));
    EXPECT_EQ(ChoicesOf(on, kFieldB), (std::vector<uint32_t>{7}));
}

// ------------------------------------------------------------------ scenarios

TEST(AvailabilityRulesTest, AllZeroRecordWithoutOptions)
{
    // Every byte is zeroed instead of taking defaults, so each rule sees its field at zero.
    PDCoreData record;
    std::memset(PDBytes(record), 0, kPDCoreDataSize);
    const Lists l = Evaluate(record, NoOptions());
    const PDCoreData& r = record;
    for (const CDTrait* field :
         {PDFieldId(r.PageSize), PDFieldId(r.CustomPageSizeWidth), PDFieldId(r.CustomPageSizeHeight),
          PDFieldId(r.PageSizeType), PDFieldId(r.PageSizeName), PDFieldId(r.Orientation), PDFieldId(r.RevSide2RR),
          PDFieldId(r.Gutter), PDFieldId(r.Creep), PDFieldId(r.DivideOutput), PDFieldId(r.DivideOutputPages),
          PDFieldId(r.ImposDir), PDFieldId(r.FoldDirection), PDFieldId(r.ChapterPages), PDFieldId(r.ShiftFrontBack),
          PDFieldId(r.PIFrontSheets), PDFieldId(r.PIBackSheets), PDFieldId(r.FrontCoverPrinted),
          PDFieldId(r.BackCoverPrinted), PDFieldId(r.FrontCoverPaperName), PDFieldId(r.BackCoverPaperName),
          PDFieldId(r.OHPPrinted)}) {
        // The field's offset inside the record identifies a failure, since the list holds only
        // pointers; several fields, such as FoldDirection and DivideOutput, are checked in this
        // list and in the hidden list below.
        EXPECT_TRUE(IsWhole(l.disabled, *field)) << "disabled field at offset "
                                                 << (reinterpret_cast<const unsigned char*>(field) - PDBytes(r));
        // Whole disabled must also mean no enabled entry at all, not even a partial one.
        EXPECT_EQ(EntryOf(l.enabled, *field), nullptr);
    }
    for (const CDTrait* field :
         {PDFieldId(r.Offset), PDFieldId(r.PIFrontCoverTray), PDFieldId(r.PIFrontSheets), PDFieldId(r.PIBackCoverTray),
          PDFieldId(r.PIBackSheets), PDFieldId(r.Fold), PDFieldId(r.FoldDirection), PDFieldId(r.Stitch),
          PDFieldId(r.Trim), PDFieldId(r.Punch), PDFieldId(r.Staple), PDFieldId(r.DivideOutput),
          PDFieldId(r.DivideOutputPages)}) {
        EXPECT_TRUE(IsWhole(l.hidden, *field)) << "hidden field at offset "
                                               << (reinterpret_cast<const unsigned char*>(field) - PDBytes(r));
        EXPECT_EQ(EntryOf(l.shown, *field), nullptr);
    }
    // JobForm 0 is a form: its print pattern is enabled.
    EXPECT_TRUE(IsWhole(l.enabled, r.FormPrintPattern));
}

TEST(AvailabilityRulesTest, BookletFoldsByFinisher)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Layout.value = ePDLLayout_Booklet;
    PDInstallableOptions options = NoOptions();
    options.finisher = 2;  // NX_240
    // With finisher 2, Fold is enabled as a whole while three of its choices are disabled beside
    // it.
    Lists l = Evaluate(record, options);
    EXPECT_TRUE(IsWhole(l.enabled, record.Fold));
    EXPECT_EQ(ChoicesOf(l.disabled, record.Fold),
              (std::vector<uint32_t>{ePDLFold_MultiLetterFold, ePDLFold_ZFold1, ePDLFold_ZFold2}));

    options.finisher = 0;
    // A fresh Lists replaces all four lists, so nothing from the finisher 2 run carries over; with
    // finisher 0 the whole field goes off.
    l = Evaluate(record, options);
    EXPECT_TRUE(IsWhole(l.disabled, record.Fold));
    EXPECT_EQ(EntryOf(l.enabled, record.Fold), nullptr);
}

TEST(AvailabilityRulesTest, WideTargetsFollowTheDocumentSize)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    struct Case {
        unsigned pageSize;
        bool widesDisabled;
    } cases[] = {{ePDLPageSize_A4, true}, {ePDLPageSize_ZVA3W, false}, {ePDLPageSize_Custom, false}};
    for (const Case& c : cases) {
        // Only PageSize changes between cases; the rest of the record keeps its defaults.
        record.PageSize.value = static_cast<unsigned char>(c.pageSize);
        const Lists l = Evaluate(record, NoOptions());
        std::vector<uint32_t> expectedOn, expectedOff;
        // TargetPaperSize has 36 choices, each listed on its own. For A4 the on list is 0 to 21
        // and 32 to 35 and the off list 22 to 31; for the other two sizes all 36 are on and
        // nothing is off. ChoicesOf keeps order, so both lists must be ascending.
        for (uint32_t choice = 0; choice < 36; ++choice)
            (c.widesDisabled && choice >= 22 && choice <= 31 ? expectedOff : expectedOn).push_back(choice);
        EXPECT_EQ(ChoicesOf(l.enabled, record.TargetPaperSize), expectedOn) << "page size " << c.pageSize;
        EXPECT_EQ(ChoicesOf(l.disabled, record.TargetPaperSize), expectedOff) << "page size " << c.pageSize;
    }
}

TEST(AvailabilityRulesTest, BindingHidesCornerStaples)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    PDInstallableOptions options = NoOptions();
    options.finisher = 1;
    record.Binding.value = ePDLBinding_Right;
    // With the binding on the right, Staple stays shown as a whole while the left and right
    // single-staple choices are hidden; with the binding at the top only the plain single staple
    // is.
    Lists l = Evaluate(record, options);
    EXPECT_TRUE(IsWhole(l.shown, record.Staple));
    EXPECT_EQ(ChoicesOf(l.hidden, record.Staple),
              (std::vector<uint32_t>{ePDLStaple_1StapleLeft, ePDLStaple_1StapleRight}));

    record.Binding.value = ePDLBinding_Top;
    l = Evaluate(record, options);
    EXPECT_EQ(ChoicesOf(l.hidden, record.Staple), (std::vector<uint32_t>{ePDLStaple_1Staple}));
}

TEST(AvailabilityRulesTest, PunchChoicesByPunchUnit)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    PDInstallableOptions options = NoOptions();
    options.punchUnit = 2;  // WD_290
    // Punch unit 2 hides three punch choices while the field itself stays shown.
    const Lists l = Evaluate(record, options);
    EXPECT_EQ(ChoicesOf(l.hidden, record.Punch),
              (std::vector<uint32_t>{ePDLPunch_2holes, ePDLPunch_3holes, ePDLPunch_GBCStreampunch}));
    EXPECT_TRUE(IsWhole(l.shown, record.Punch));
}

TEST(AvailabilityRulesTest, FormsTabsAndPrintPosition)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    struct Case {
        const char* name;
        void (*set)(PDCoreData&);
        // set changes the copy, and target picks the field to check from that same copy, because
        // EntryOf matches by address and a field of record would never match.
        const CDTrait& (*target)(const PDCoreData&);
        bool wholeOff;
    } cases[] = {
        {"no form", [](PDCoreData& r) { r.JobForm.Set(0xFFFFFFFFu); },
         [](const PDCoreData& r) -> const CDTrait& { return r.FormPrintPattern; }, true},
        {"form 0", [](PDCoreData& r) { r.JobForm.Set(0); },
         [](const PDCoreData& r) -> const CDTrait& { return r.FormPrintPattern; }, false},
        {"one tab", [](PDCoreData& r) { r.Tab1NumOfTabs.Set(1); },
         [](const PDCoreData& r) -> const CDTrait& { return r.Tab1Height; }, true},
        {"two tabs", [](PDCoreData& r) { r.Tab1NumOfTabs.Set(2); },
         [](const PDCoreData& r) -> const CDTrait& { return r.Tab1Height; }, false},
        {"A4 sheet", [](PDCoreData& r) { r.PageSize.value = ePDLPageSize_A4; },
         [](const PDCoreData& r) -> const CDTrait& { return r.PrintPosition; }, true},
        {"wide sheet", [](PDCoreData& r) { r.PageSize.value = ePDLPageSize_ZVA3W; },
         [](const PDCoreData& r) -> const CDTrait& { return r.PrintPosition; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the defaults, so one case's change does not reach
        // the next.
        PDCoreData r = record;
        // TabImageShift is False in every case, so only c.set differs between them.
        r.TabImageShift.value = ePDLTabImageShift_False;
        c.set(r);
        const Lists l = Evaluate(r, NoOptions());
        // Exactly one of whole off and whole on must hold: the no-form id, one tab and an A4 sheet
        // turn the target off; form 0, two tabs and a wide sheet turn it on.
        EXPECT_EQ(IsWhole(l.disabled, c.target(r)), c.wholeOff) << c.name;
        EXPECT_EQ(IsWhole(l.enabled, c.target(r)), !c.wholeOff) << c.name;
    }
    PDCoreData r = record;
    r.JobForm.Set(0);
    r.JobFormPageCount.Set(2);
    // With form 0 and two pages no choice of FormPrintPattern is disabled; at three pages Repeated
    // alone is. An empty result also covers a missing entry.
    EXPECT_EQ(ChoicesOf(Evaluate(r, NoOptions()).disabled, r.FormPrintPattern), std::vector<uint32_t>{});
    r.JobFormPageCount.Set(3);
    EXPECT_EQ(ChoicesOf(Evaluate(r, NoOptions()).disabled, r.FormPrintPattern),
              std::vector<uint32_t>{ePDLFormPrintPattern_Repeated});
}

// ------------------------------------------------------------------ property

namespace {

// Gives each CHOICE field a random value below its table count and leaves other kinds at their
// defaults. It then sets the custom page size about one run in eight, the no-form id one run in
// three and otherwise a form id from 0 to 3, a page count from 0 to 4 and tab counts from 0 to 3.
void RandomizeChoices(PDCoreData& record, std::mt19937& random)
{
// Each line of record-fields.def expands to the macro for its kind; only PD_RANDOMIZE_CHOICE
// produces code.
#define PD_FIELD(offset, name, width, kind, desc) PD_RANDOMIZE_##kind(name)
#define PD_RANDOMIZE_CHOICE(name) \
    record.name.value = static_cast<unsigned char>(random() % sPDL##name.count);
#define PD_RANDOMIZE_U8(name)
#define PD_RANDOMIZE_U16(name)
#define PD_RANDOMIZE_U32(name)
#define PD_RANDOMIZE_I32(name)
#define PD_RANDOMIZE_FORMID(name)
#define PD_RANDOMIZE_TEXT(name)
#define PD_RANDOMIZE_LIST(name)
#include "record-fields.def"
#undef PD_FIELD
    // The custom size now and then, and the numbers the rules read.
    if (random() % 8 == 0)
        record.PageSize.value = ePDLPageSize_Custom;
    record.JobForm.Set(random() % 3 == 0 ? 0xFFFFFFFFu : random() % 4);
    record.JobFormPageCount.Set(random() % 5);
    record.Tab1NumOfTabs.Set(random() % 4);
    record.Tab2NumOfTabs.Set(random() % 4);
}

// No target both on and off: a whole off entry leaves no on entry, an off
// choice is listed by no on entry; one entry per field and list.
void ExpectConsistent(const AvailabilityList& on, const AvailabilityList& off, const char* pair)
{
    // First check: within one list each field has exactly one entry, counted by field pointer.
    for (const AvailabilityList* list : {&on, &off})
        for (const AvailabilityEntry& entry : *list)
            EXPECT_EQ(std::count_if(list->begin(), list->end(),
                                    [&entry](const AvailabilityEntry& e) { return e.field == entry.field; }),
                      1)
                << pair;
    // Second check: an off entry may stand beside an on entry for the same field only if it is
    // partial and shares no choice with the on entry; a whole on entry beside partial off choices
    // passes, as in OffChoicesStayOffBesideAWholeOnEntry.
    for (const AvailabilityEntry& entry : off) {
        const AvailabilityEntry* onEntry = EntryOf(on, *entry.field);
        if (onEntry == nullptr)
            continue;
        EXPECT_FALSE(entry.choices.empty()) << pair << ": a whole off field is also on";
        for (uint32_t choice : entry.choices)
            EXPECT_EQ(std::count(onEntry->choices.begin(), onEntry->choices.end(), choice), 0)
                << pair << ": choice " << choice << " both on and off";
    }
}

}  // namespace

TEST(AvailabilityRulesPropertyTest, RandomVerifiedRecordsGiveConsistentLists)
{
    // A fixed seed makes the 600 runs repeat exactly, so a reported run number can be reproduced.
    std::mt19937 random(20261212);
    for (int run = 0; run < 600; ++run) {
        PDCoreData record;
        PDGetCoreDefaults(record);
        RandomizeChoices(record, random);
        // The checks below apply to records as PDVerifyCoreData leaves them, not to the raw random
        // values.
        PDVerifyCoreData(record);
        PDInstallableOptions options = NoOptions();
        // Each installed option is drawn below its own table's count.
        options.finisher = random() % sPDLFinisher.count;
        options.trimmerUnit = random() % sPDLTrimmUnit.count;
        options.punchUnit = random() % sPDLPunchUnit.count;
        options.zFoldUnit = random() % sPDLZFoldUnit.count;
        options.multiHolePunch = random() % sPDLMultiHolePunch.count;
        options.largeCapacityTray = random() % sPDLLCT.count;
        options.postInserter = random() % sPDLPostInserter.count;

        const PDCoreData before = record;
        const Lists l = Evaluate(record, options);
        // Evaluation must leave the record unchanged byte for byte; ASSERT stops the test at the
        // first run that changes it.
        ASSERT_EQ(std::memcmp(&before, &record, sizeof record), 0);
        ExpectConsistent(l.enabled, l.disabled, "enabled/disabled");
        ExpectConsistent(l.shown, l.hidden, "shown/hidden");
        // In every run the page size group is whole disabled and never enabled, whatever the
        // random choices and options.
        for (const CDTrait* page : {PDFieldId(record.PageSize), PDFieldId(record.CustomPageSizeWidth),
                                    PDFieldId(record.CustomPageSizeHeight), PDFieldId(record.PageSizeType),
                                    PDFieldId(record.PageSizeName), PDFieldId(record.Orientation)}) {
            EXPECT_EQ(EntryOf(l.enabled, *page), nullptr);
            EXPECT_TRUE(IsWhole(l.disabled, *page));
        }
        // FAIL adds the run number and returns from the test, so only the first failing run is
        // reported, not up to 600 of them.
        if (HasFailure())
            FAIL() << "run " << run;
    }
}
