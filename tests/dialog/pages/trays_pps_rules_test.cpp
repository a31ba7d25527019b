// The rules of the page-specific tray list without a window: how an entry
// repairs itself, how an edited entry changes the others, how the body
// repairs the list, the state of each row (with the field's size and the
// printer's group limit) and the entries kept out of sight by Tab Image
// Shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constraint-engine.h"
#include "page-ranges.h"
#include "record-defaults.h"
#include "tray-entries.h"
#include "trays-pps-rules.h"

using namespace trays_pps;
using namespace tray_test;

namespace {

// Each test starts from the record that PDGetCoreDefaults fills, so the only fields that differ
// are the ones a case sets itself.
PDCoreData Defaults()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}

// The whole struct is zeroed first, so every option this helper does not name reads as not
// installed. Setting valid to 1 marks the options as filled in. Because lct defaults to 0, only
// the large capacity tray cases need to pass it.
PDInstallableOptions Options(unsigned char finisher, unsigned char postInserter, unsigned char lct = 0)
{
    PDInstallableOptions options;
    std::memset(&options, 0, sizeof options);
    options.valid = 1;
    options.finisher = finisher;
    options.postInserter = postInserter;
    options.largeCapacityTray = lct;
    return options;
}

}  // namespace

// Each case names the one field that changed (what) and the type, tray, sheet count and page text
// that CorrectEntry must leave. For example, three sheets on Auto with an inserter (Options(2, 1))
// move to PITray1 as a blank sheet, while Options(2, 0) keeps Auto and cuts them to one sheet.
TEST(TrayRules, AnEntryRepairsItselfAfterOneFieldChanged)
{
    struct Case {
        const char* name;
        PDTrayEntry entry;
        // This selects which change CorrectEntry reacts to. The same entry can end differently
        // under kCorrectPages than under kCorrectPrintType.
        unsigned what;
        PDInstallableOptions options;
        unsigned type, tray, sheets;
        const char* pages;
    } cases[] = {
        {"a new blank sheet gets one sheet", Entry(BlankSheet, Auto, 0, ""), kCorrectPrintType, Options(2, 1),
         BlankSheet, Auto, 1, ""},
        {"three sheets on Auto go to the inserter", Entry(SameAsBody, Auto, 3, "2"), kCorrectSheets, Options(2, 1),
         BlankSheet, PITray1, 3, "2"},
        {"without an inserter three sheets become one", Entry(BlankSheet, Auto, 3, "2"), kCorrectSheets,
         Options(2, 0), BlankSheet, Auto, 1, "2"},
        {"no sheets make a blank sheet print", Entry(BlankSheet, Tray1, 0, "2"), kCorrectSheets, Options(2, 1),
         SameAsBody, Tray1, 0, "2"},
        {"before the first page has no pages", Entry(BlankBeforeFirst, Auto, 1, "4-6"), kCorrectPrintType,
         Options(2, 1), BlankBeforeFirst, Auto, 1, ""},
        {"pages make it a blank sheet", Entry(BlankBeforeFirst, Auto, 1, "4"), kCorrectPages, Options(2, 1),
         BlankSheet, Auto, 1, "4"},
        {"a printed page leaves the inserter", Entry(OneSided, PITray2, 0, "3"), kCorrectPrintType, Options(2, 1),
         OneSided, Auto, 0, "3"},
        {"the inserter tray makes a print a blank sheet", Entry(TwoSided, PITray2, 0, "3"), kCorrectTray,
         Options(2, 1), BlankSheet, PITray2, 1, "3"},
        {"no inserter installed: its tray becomes Auto", Entry(BlankSheet, PITray1, 1, "3"), kCorrectTray,
         Options(2, 0), BlankSheet, Auto, 1, "3"},
        {"no large capacity tray: Tray 4 becomes Auto", Entry(SameAsBody, LCT, 0, "3"), kCorrectTray,
         Options(2, 1, 0), SameAsBody, Auto, 0, "3"},
        {"a large capacity tray installed keeps Tray 4", Entry(SameAsBody, LCT, 0, "3"), kCorrectTray,
         Options(2, 1, 1), SameAsBody, LCT, 0, "3"},
        {"many sheets on a main tray become one", Entry(BlankSheet, Tray1, 4, "3"), kCorrectTray, Options(2, 1),
         BlankSheet, Tray1, 1, "3"},
    };
    // One record serves every case, but a TrayRules is built per case because the installed
    // options differ from case to case.
    const PDCoreData record = Defaults();
    for (Case& c : cases) {
        TrayRules rules(record, c.options);
        rules.CorrectEntry(c.entry, c.what);
        EXPECT_EQ(c.entry.value.printType, c.type) << c.name;
        EXPECT_EQ(c.entry.value.source, c.tray) << c.name;
        EXPECT_EQ(c.entry.value.multipleInsertions, c.sheets) << c.name;
        // Pages gives the entry's ranges as text. BlankBeforeFirst under kCorrectPrintType drops
        // "4-6", so the expected text is empty.
        EXPECT_EQ(Pages(c.entry), c.pages) << c.name;
    }
}

// The field corrected last wins. A paper name set on a PITray1 entry moves it to Auto and keeps
// the name, while choosing PITray2 keeps the tray and empties the name.
TEST(TrayRules, PaperNamesAndInserterTraysExcludeEachOther)
{
    const PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    TrayRules rules(record, options);

    PDTrayEntry named = Entry(BlankSheet, PITray1, 1, "2");
    named.value.paperName = "Heavy Stock";
    // CorrectEntry returns true when it changed the entry.
    EXPECT_TRUE(rules.CorrectEntry(named, kCorrectPaperName));
    EXPECT_EQ(named.value.source, Auto);
    EXPECT_EQ(named.value.paperName, "Heavy Stock");

    PDTrayEntry moved = Entry(BlankSheet, PITray2, 1, "2");
    moved.value.paperName = "Heavy Stock";
    EXPECT_TRUE(rules.CorrectEntry(moved, kCorrectTray));
    EXPECT_EQ(moved.value.source, PITray2);
    EXPECT_EQ(moved.value.paperName, "");

    PDTrayEntry untouched = Entry(SameAsBody, Tray1, 0, "2");
    // An entry that already keeps every rule reports false even under kCorrectAll.
    EXPECT_FALSE(rules.CorrectEntry(untouched, kCorrectAll));
}

// For each binding and finisher, the offered staple positions are those from 0 through Corner that
// ExcludedStaples leaves out. Then an entry asking for LeftCorner is repaired to whatever position
// that case offers.
TEST(TrayRules, StaplePositionsFollowTheFinisherAndTheBindingSide)
{
    struct Case {
        const char* name;
        unsigned char finisher;
        unsigned binding;
        bool canStaple;
        // Values are in ascending order, because they are gathered by counting up from 0 and
        // skipping the excluded ones.
        std::vector<unsigned> offered;   // of Same as Body .. Corner
    } cases[] = {
        {"left bind", 2, ePDLBinding_Left, true, {SameAsBody, StapleNone, TwoStaples, Corner}},
        {"right bind", 2, ePDLBinding_Right, true, {SameAsBody, StapleNone, TwoStaples, Corner}},
        {"top bind", 2, ePDLBinding_Top, true, {SameAsBody, StapleNone, LeftCorner, RightCorner, TwoStaples}},
        {"no finisher", 0, ePDLBinding_Left, false, {SameAsBody, StapleNone}},
    };
    for (const Case& c : cases) {
        PDCoreData record = Defaults();
        // The record stores the binding in one byte, so the enum is narrowed.
        record.Binding.value = static_cast<unsigned char>(c.binding);
        // No inserter is installed here, so only the finisher and the binding decide what is
        // offered.
        const PDInstallableOptions options = Options(c.finisher, 0);
        TrayRules rules(record, options);
        EXPECT_EQ(rules.CanStaple(), c.canStaple) << c.name;
        const std::vector<unsigned> excluded = rules.ExcludedStaples();
        std::vector<unsigned> offered;
        // This loop relies on the staple values running without gaps from 0 through Corner.
        for (unsigned staple = 0; staple <= Corner; ++staple)
            if (std::find(excluded.begin(), excluded.end(), staple) == excluded.end())
                offered.push_back(staple);
        EXPECT_EQ(offered, c.offered) << c.name;

        // A left corner asked for where only "Corner" is offered becomes it,
        // and the other way round; nothing stays without a finisher.
        PDTrayEntry entry = Entry(SameAsBody, Auto, 0, "1", LeftCorner);
        rules.CorrectEntry(entry, kCorrectStaple);
        // Without a finisher the staple falls back to SameAsBody. Top binding offers LeftCorner,
        // so it stays, while left and right binding offer only Corner, so LeftCorner becomes
        // Corner.
        const unsigned expected =
            !c.canStaple ? unsigned{SameAsBody} : c.binding == ePDLBinding_Top ? unsigned{LeftCorner} : unsigned{Corner};
        EXPECT_EQ(entry.value.staple, expected) << c.name;
    }
}

// ApplyEntryToOther makes the edited entry take its pages away from another entry and reports what
// happened to that entry. For example, an edit of 3-5 over an entry on 1-10 leaves it 1-2,6-10. A
// print and an inserter sheet may share page 3, but two blank sheets on page 3 cannot.
TEST(TrayRules, AnEditedEntryTakesItsPagesFromTheOthers)
{
    struct Case {
        const char* name;
        PDTrayEntry edited, other;
        OtherOutcome outcome;
        const char* otherPages;
    } cases[] = {
        {"covered in full", Entry(OneSided, Tray1, 0, "1-10"), Entry(TwoSided, Auto, 0, "3-5"), kOtherRemoved, "3-5"},
        {"covered in part", Entry(OneSided, Tray1, 0, "3-5"), Entry(TwoSided, Auto, 0, "1-10"), kOtherChanged,
         "1-2,6-10"},
        {"apart", Entry(OneSided, Tray1, 0, "1-2"), Entry(TwoSided, Auto, 0, "3-5"), kOtherUnchanged, "3-5"},
        {"a print beside a sheet from the inserter", Entry(OneSided, Tray1, 0, "3"), Entry(BlankSheet, PITray1, 1, "3"),
         kOtherUnchanged, "3"},
        {"a sheet from the inserter beside a print", Entry(BlankSheet, PITray1, 1, "3"), Entry(OneSided, Tray1, 0, "3"),
         kOtherUnchanged, "3"},
        {"two blank sheets on the same page", Entry(BlankSheet, Tray1, 1, "3"), Entry(BlankSheet, PITray1, 1, "3"),
         kOtherRemoved, "3"},
    };
    const PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    // The rules object is shared across cases. Cases is not const, so each case's other entry can
    // be changed in place and then inspected.
    TrayRules rules(record, options);
    for (Case& c : cases) {
        EXPECT_EQ(rules.ApplyEntryToOther(c.edited, c.other), c.outcome) << c.name;
        // A removed entry's pages are not checked.
        if (c.outcome != kOtherRemoved) {
            EXPECT_EQ(Pages(c.other), c.otherPages) << c.name;
        }
    }
}

TEST(TrayRules, AStaplePositionIsSharedByEveryEntryThatHasOne)
{
    PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    TrayRules rules(record, options);
    const PDTrayEntry edited = Entry(SameAsBody, Auto, 0, "1", Corner);
    PDTrayEntry positioned = Entry(SameAsBody, Auto, 0, "5", TwoStaples);
    PDTrayEntry none = Entry(SameAsBody, Auto, 0, "6", StapleNone);
    // Only an entry that already has a position takes the edited Corner. An entry with StapleNone
    // reports unchanged and keeps StapleNone.
    EXPECT_EQ(rules.ApplyEntryToOther(edited, positioned), kOtherChanged);
    EXPECT_EQ(positioned.value.staple, Corner);
    EXPECT_EQ(rules.ApplyEntryToOther(edited, none), kOtherUnchanged);
    EXPECT_EQ(none.value.staple, StapleNone);

    // An entry stapled on a finisher keeps the inserter out of the others.
    PDTrayEntry finishing = Entry(SameAsBody, Auto, 0, "1");
    // finishStapling set on one entry pushes another entry off the inserter tray to Auto.
    finishing.value.finishStapling = 1;
    PDTrayEntry fromInserter = Entry(BlankSheet, PITray1, 1, "8");
    EXPECT_EQ(rules.ApplyEntryToOther(finishing, fromInserter), kOtherChanged);
    EXPECT_EQ(fromInserter.value.source, Auto);
}

// Each case changes the body record through a function. CorrectEntriesForBody must then report
// whether it touched the list and leave exactly these types, trays and staples, in order.
TEST(TrayRules, TheBodyRepairsTheList)
{
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer.
        void (*body)(PDCoreData&);
        std::vector<PDTrayEntry> before;
        bool changed;
        std::vector<unsigned> types, trays, staples;
    } cases[] = {
        {"a front cover drops the sheet before the first page",
         [](PDCoreData& r) { r.FrontCoverTray.value = 1; },
         {Entry(BlankBeforeFirst, Auto, 1, ""), Entry(OneSided, Tray1, 0, "3")},
         true,
         {OneSided},
         {Tray1},
         {SameAsBody}},
        {"a body punch resets every staple",
         [](PDCoreData& r) { r.Punch.value = 1; },
         {Entry(SameAsBody, Auto, 0, "1", Corner), Entry(SameAsBody, Auto, 0, "2", StapleNone)},
         true,
         {SameAsBody, SameAsBody},
         {Auto, Auto},
         {SameAsBody, SameAsBody}},
        {"a body staple gives every positioned entry its position",
         [](PDCoreData& r) { r.Staple.value = ePDLStaple_2Staple; },
         {Entry(SameAsBody, Auto, 0, "1", Corner)},
         true,
         {SameAsBody},
         {Auto},
         {TwoStaples}},
        {"stitching keeps the inserter out",
         [](PDCoreData& r) { r.Stitch.value = 1; },
         {Entry(BlankSheet, PITray1, 1, "4")},
         true,
         {BlankSheet},
         {Auto},
         {SameAsBody}},
        {"a consistent list stays",
         [](PDCoreData&) {},
         {Entry(OneSided, Tray1, 0, "3"), Entry(BlankSheet, PITray1, 2, "5")},
         false,
         {OneSided, BlankSheet},
         {Tray1, PITray1},
         {SameAsBody, SameAsBody}},
        {"collation by group leaves the list alone",
         [](PDCoreData& r) {
             // A front cover alone drops BlankBeforeFirst, as the first case shows. Together with
             // collation by group, the list is left as it is and reported unchanged.
             r.Collate.value = ePDLCollate_Group;
             r.FrontCoverTray.value = 1;
         },
         {Entry(BlankBeforeFirst, Auto, 1, "")},
         false,
         {BlankBeforeFirst},
         {Auto},
         {SameAsBody}},
    };
    const PDInstallableOptions options = Options(2, 1);
    for (const Case& c : cases) {
        // A fresh record per case, so no body change carries over to the next case.
        PDCoreData record = Defaults();
        c.body(record);
        TrayRules rules(record, options);
        // The list is copied from the case, whose entries stay untouched because the cases are
        // const.
        PDTrayList list(c.before.begin(), c.before.end());
        EXPECT_EQ(rules.CorrectEntriesForBody(list), c.changed) << c.name;
        std::vector<unsigned> types, trays, staples;
        for (const PDTrayEntry& entry : list) {
            types.push_back(entry.value.printType);
            trays.push_back(entry.value.source);
            staples.push_back(entry.value.staple);
        }
        EXPECT_EQ(types, c.types) << c.name;
        EXPECT_EQ(trays, c.trays) << c.name;
        EXPECT_EQ(staples, c.staples) << c.name;
    }
}

// Row 0 is the row being typed, and its typed entry covers 1-8. Row b on 3-5 lies inside that in
// full, row c on 8-9 shares only page 8, the entry without pages is marked as such, and a null row
// is not applicable.
TEST(TrayRules, RowsShowWhatTheEntryBeingTypedWouldTake)
{
    const PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    TrayRules rules(record, options);
    const PDTrayEntry a = Entry(OneSided, Tray1, 0, "1-2");
    const PDTrayEntry b = Entry(TwoSided, Auto, 0, "3-5");
    const PDTrayEntry c = Entry(TwoSided, Auto, 0, "8-9");
    const PDTrayEntry noPages = Entry(OneSided, Auto, 0, "");
    const std::vector<const PDTrayEntry*> rows{&a, &b, &c, &noPages, nullptr};

    const PDTrayEntry typed = Entry(OneSided, Tray1, 0, "1-8");
    EXPECT_EQ(rules.RowStates(rows, 0, &typed, PDTrayList()),
              (std::vector<RowState>{kRowValid, kRowOverlappedInFull, kRowOverlappedInPart, kRowWithoutPages,
                                     kRowNotApplicable}));
    // With no row being typed (-1, nullptr), rows a, b and c do not overlap, so all three are
    // valid.
    EXPECT_EQ(rules.RowStates(rows, -1, nullptr, PDTrayList()),
              (std::vector<RowState>{kRowValid, kRowValid, kRowValid, kRowWithoutPages, kRowNotApplicable}));

    // Collation by group or transparencies: nothing applies, nothing goes.
    for (void (*body)(PDCoreData&) : {+[](PDCoreData& r) { r.Collate.value = ePDLCollate_Group; },
                                      +[](PDCoreData& r) { r.OHP.value = 1; }}) {
        // Each blocking body gets its own copy of the record, so the rules see only that one
        // change.
        PDCoreData other = record;
        body(other);
        TrayRules blocked(other, options);
        // Even rows with pages report kRowNotApplicable here, not only the null row.
        for (RowState state : blocked.RowStates(rows, -1, nullptr, PDTrayList()))
            EXPECT_EQ(state, kRowNotApplicable);
    }
}

TEST(TrayRules, RowsPastTheFieldOrTheGroupLimitAreMarked)
{
    const PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    TrayRules rules(record, options);

    // Entries with long paper names until the field overflows: the rows
    // that fit are valid, every later one is over the size.
    std::vector<PDTrayEntry> entries;
    // Pages are 2, 4, … 240, so no entries overlap. Each 500-character paper name differs from its
    // neighbour because the letter follows page % 26. Together they overflow the field well before
    // the 120th entry.
    for (unsigned page = 1; page <= 120; ++page) {
        PDTrayEntry entry = Entry(OneSided, Tray1, 0, std::to_string(page * 2).c_str());
        entry.value.paperName = std::string(500, static_cast<char>('a' + page % 26));
        entries.push_back(entry);
    }
    std::vector<const PDTrayEntry*> rows;
    for (const PDTrayEntry& entry : entries)
        rows.push_back(&entry);
    const std::vector<RowState> states = rules.RowStates(rows, -1, nullptr, PDTrayList());
    // This is the index of the first over-size row. The asserts require that at least one row fits
    // and at least one does not.
    const size_t fitting = std::find(states.begin(), states.end(), kRowOverSize) - states.begin();
    ASSERT_LT(fitting, states.size());
    ASSERT_GT(fitting, 0u);
    // Once one row overflows, every later row is also over the size.
    for (size_t i = fitting; i < states.size(); ++i)
        EXPECT_EQ(states[i], kRowOverSize) << i;
    // RowStates and the encoder must agree on the boundary. The rows before the first over-size
    // row encode into kTrayListFieldSize bytes, and adding that row makes EncodeTrayListIfFits
    // fail.
    PDTrayList fit(entries.begin(), entries.begin() + static_cast<long>(fitting));
    std::vector<unsigned char> buffer(kTrayListFieldSize);
    EXPECT_TRUE(EncodeTrayListIfFits(fit, buffer.data()));
    fit.push_back(entries[fitting]);
    EXPECT_FALSE(EncodeTrayListIfFits(fit, buffer.data()));

    // 202 ranges of nine characters, two to a group: 101 groups, more than
    // the printer takes.
    PDTrayEntry scattered = Entry(OneSided, Tray1, 0, "");
    // Range k runs from 1000+40k to 1001+40k, from "1000-1001" up to "9040-9041", so each range is
    // nine characters. Two ranges and a comma make 19 characters, and a third would make 29, so
    // 202 ranges fill 101 groups.
    for (unsigned k = 0; k < 202; ++k)
        scattered.pages.push_back(PDPageRange(static_cast<unsigned short>(1000 + 40 * k),
                                              static_cast<unsigned short>(1001 + 40 * k)));
    EXPECT_EQ(CountPageGroups(PDTrayList{scattered}), 101u);
    EXPECT_EQ(rules.RowStates({&scattered}, -1, nullptr, PDTrayList()), std::vector<RowState>{kRowOverCount});
    // 200 ranges make 100 groups, and that row is valid, while 101 groups were over the count.
    scattered.pages.pop_back();
    scattered.pages.pop_back();
    EXPECT_EQ(rules.RowStates({&scattered}, -1, nullptr, PDTrayList()), std::vector<RowState>{kRowValid});
}

// A group takes ranges until adding the next one with its comma would pass 20 characters. An empty
// page text still counts as one group.
TEST(TrayRules, PageGroupsHoldAtMostTwentyCharacters)
{
    struct Case {
        const char* pages;
        unsigned groups;
    } cases[] = {
        {"", 1},
        {"1", 1},
        {"100,300,500,700,9000", 1},           // 20 characters
        {"100,300,500,700,9000,9002", 2},      // 25
        {"1000-2000,3000-4000,5000-6000", 2},  // 9 + 1 + 9 = 19, then a new group
    };
    // Each case is counted as a list holding a single entry.
    for (const Case& c : cases)
        EXPECT_EQ(CountPageGroups(PDTrayList{Entry(OneSided, Tray1, 0, c.pages)}), c.groups) << c.pages;
}

// BoundedChoice reads a stored byte beyond the feature's choices as 0 and keeps a byte within
// them. For example, print type 9 reads as 0 and 5 stays 5.
TEST(TrayRules, BytesPastTheirChoicesReadAsTheDefault)
{
    struct Case {
        const PDLFeature* feature;
        unsigned value, shown;
    } cases[] = {
        {&sPDLPPSPrintType, 9, 0},  {&sPDLPPSPrintType, 5, 5},   {&sPDLPPSSource, 200, 0},
        {&sPDLPPSSource, 7, 7},     {&sPDLPPSMultipleInsertions, 21, 0}, {&sPDLPPSPunch, 6, 0},
        {&sPDLPPSStaple, 255, 0},   {&sPDLPPSFinishStapling, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedChoice(*c.feature, c.value), c.shown) << c.value;

    // Such an entry goes through every rule without harm.
    const PDCoreData record = Defaults();
    const PDInstallableOptions options = Options(2, 1);
    TrayRules rules(record, options);
    // Every field here is past its choices. The test only checks that CorrectEntry,
    // CorrectEntriesForBody and RowStates finish, and that RowStates returns one state for one
    // row.
    PDTrayEntry odd = Entry(9, 200, 77, "5", 255);
    odd.value.punch = 99;
    rules.CorrectEntry(odd, kCorrectAll);
    PDTrayList list{odd, Entry(OneSided, Tray1, 0, "5")};
    rules.CorrectEntriesForBody(list);
    EXPECT_EQ(rules.RowStates({&odd}, -1, nullptr, PDTrayList()).size(), 1u);
}

TEST(TrayRules, TabImageShiftHidesOnlyTabEntriesPrintedOnTheBody)
{
    // A tab entry printed on the tab carries text and one inserted tab. The onBody entry uses
    // ePDLTPPSPageMode_NoTab, and plain is no tab entry at all.
    PDTrayEntry onTab = Entry(Tab, Auto, 0, "4");
    onTab.value.tab.pageMode = ePDLTPPSPageMode_Tab;
    onTab.value.tab.insert = ePDLTPPSInsert_Before;
    onTab.value.tab.SetText("Chapter 1");
    PDTabSubData inserted;
    inserted.SetText("Inserted");
    onTab.value.insertions.push_back(inserted);
    PDTrayEntry onBody = Entry(Tab, Auto, 0, "7");
    onBody.value.tab.pageMode = ePDLTPPSPageMode_NoTab;
    onBody.value.tab.SetText("Body");
    const PDTrayEntry plain = Entry(OneSided, Tray1, 0, "9");

    // Without the shift nothing is hidden. With it only onBody, the tab entry printed on the body,
    // moves to hidden.
    for (bool shift : {false, true}) {
        PDTrayList list{onTab, onBody, plain}, hidden;
        SplitEntriesHiddenByTabImageShift(list, shift, hidden);
        ASSERT_EQ(list.size(), shift ? 2u : 3u) << shift;
        ASSERT_EQ(hidden.size(), shift ? 1u : 0u) << shift;
        // What stays shown stays whole: inserted tabs and texts are kept.
        EXPECT_TRUE(SameEntry(list.front(), onTab)) << shift;
        if (shift) {
            EXPECT_TRUE(SameEntry(hidden.front(), onBody));
        }
    }
}
