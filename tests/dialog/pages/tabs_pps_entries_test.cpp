// The Tabs page's entries without its windows: the sections moving,
// making and removing entries, the rows of the tree, the edits of an
// entry, the list written back beside the other print types' entries (with
// Tab Image Shift on as well), the typed tab text and the bytes shown for
// values a record from elsewhere may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page-range-text.h"
#include "per-page-lists.h"
#include "record-defaults.h"
#include "tab-lists.h"
#include "tabs-pps-entries.h"

using namespace tab_lists;

namespace {

// An entry on page, marked by its text with the page it started on.
TabPageEntry EntryOn(unsigned short page)
{
    TabPageEntry entry;
    entry.stored.printType = ePDLPPSPrintType_Tab;
    entry.pages.push_back(PDPageRange(page, page));
    // The text records the page the entry started on, so Describe can show where ApplySections
    // moved it; entries that ApplySections creates have empty text, which Describe prints as "*".
    entry.tab.SetText(std::to_string(page));
    return entry;
}

// Keeps the given order without sorting, so cases such as {30, 10, 20} start from an unsorted
// tree.
TabTree EntriesOn(const std::vector<unsigned short>& pages)
{
    TabTree entries;
    for (unsigned short page : pages)
        entries.push_back(EntryOn(page));
    return entries;
}

// "12<10": an entry on 12 that started on 10; "4*": a new entry on 4.
std::string Describe(const TabTree& entries)
{
    std::string text;
    for (const TabPageEntry& entry : entries) {
        if (!text.empty())
            text += " ";
        text += std::to_string(EntryPage(entry));
        text += *entry.tab.text() == '\0' ? std::string("*") : "<" + entry.tab.textString();
    }
    return text;
}

// Parses section text such as "3,5-7" into the page ranges that ApplySections takes.
std::list<PDPageRange> Pages(const char* sections)
{
    std::list<PDPageRange> pages;
    PDValidatePagesWxString(wxString::FromUTF8(sections), &pages, 100);
    return pages;
}

// One line per entry: "type pages mode/type/insert/position 'text' [inserted tabs]".
std::string Describe(const PDTrayList& list)
{
    std::string text;
    for (const auto& entry : list) {
        const PDTabSubData& tab = entry.value.tab;
        // An entry whose pages were all taken prints an empty range string, which gives the "2 \n"
        // line expected later.
        text += std::to_string(entry.value.printType) + " " + PDRangesToString(entry.pages, nullptr, nullptr);
        // Only tab entries show their tab fields and inserted tabs; other print types show just
        // their type and pages.
        if (entry.value.printType == ePDLPPSPrintType_Tab) {
            text += " " + std::to_string(tab.pageMode) + "/" + std::to_string(tab.tabType) + "/" +
                    std::to_string(tab.insert) + "/" + std::to_string(tab.tabPosition) + " '" + tab.textString() + "'";
            for (const PDTabSubData& inserted : entry.value.insertions)
                text += " [" + std::to_string(inserted.tabType) + " '" + inserted.textString() + "']";
        }
        text += "\n";
    }
    return text;
}

// The tree's reading of a list of entries, as the list box asks it.
class Tree : public TabTreeSource {
public:
    explicit Tree(const TabTree& entries) : entries_(entries) {}
    const TabTree& GetTabTree() const override { return entries_; }
    int GetPreviewWidth() const override { return 20; }
    int GetPreviewExtent() const override { return 30; }
    TabTree entries_;
};

// Row by row: "P5" the page row of the entry on 5, "T5" an inserted tab of it.
std::string Rows(const TabTree& entries)
{
    // Tree copies the entries, so the lookups below return pointers into tree.entries_ rather than
    // into the caller's list, and RowOfTab is given that copy to match.
    Tree tree(entries);
    std::string text;
    for (int row = 0; row < TabTreeRowCount(tree.entries_); ++row) {
        const TabPageEntry* entry = tree.GetPageEntryAtRow(row);
        const PDTabSubData* tab = tree.GetTabEntryAtRow(row);
        // A row that either lookup cannot map ends the string with "?", so a broken mapping shows
        // up as a text mismatch instead of a null dereference.
        if (entry == nullptr || tab == nullptr)
            return text + "?";
        // Checks the round trip: the row found again for this tab must be the row the tab was read
        // from.
        EXPECT_EQ(RowOfTab(tree.entries_, tab), row);
        // "P" when the row holds the entry's own tab, which is its page row; any other tab on the
        // row is one of its inserted tabs.
        text += (text.empty() ? "" : " ") + std::string(tab == &entry->tab ? "P" : "T") +
                std::to_string(EntryPage(*entry));
    }
    return text;
}

}  // namespace

TEST(TabsEntries, SectionsMoveMakeAndRemoveEntries)
{
    // A null expected skips the per-entry description, which the 150-page case does not spell out;
    // text is the SectionsText the page would show afterwards.
    const struct Case {
        const char* name;
        std::vector<unsigned short> entries;
        const char* sections;
        const char* expected;
        const char* text;
    } cases[] = {
        {"no entries", {}, "3,5-7", "3* 5* 6* 7*", "3,5-7"},
        {"equal counts move in order", {1, 2, 3}, "4,5,6", "4<1 5<2 6<3", "4-6"},
        {"fewer pages: the nearest entry moves, the other goes", {10, 20}, "12", "12<10", "12"},
        {"more pages: entries on wanted pages stay", {2, 9}, "2,4,9", "2<2 4* 9<9", "2,4,9"},
        {"more pages below the entries", {1, 2}, "5,6,7", "5<1 6<2 7*", "5-7"},
        {"fewer pages above the entries", {30, 10, 20}, "5,25", "5<10 25<20", "5,25"},
        {"empty sections remove all", {4, 8}, "", "", ""},
        {"at most 100 pages, the lowest go", {}, "1-150", nullptr, "51-150"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh tree. For example, with {10, 20} and sections "12", entry
        // 10 is 2 pages from 12 and entry 20 is 8 pages away, so 10 moves to give "12<10" and 20
        // is removed.
        TabTree entries = EntriesOn(c.entries);
        ApplySections(entries, Pages(c.sections));
        if (c.expected != nullptr) {
            EXPECT_EQ(Describe(entries), c.expected) << c.name;
        }
        // SectionsText joins consecutive pages into ranges, so the pages 4, 5 and 6 read back as
        // "4-6".
        EXPECT_EQ(SectionsText(entries), wxString::FromUTF8(c.text)) << c.name;
    }
}

TEST(TabsEntries, NewEntriesArePlainTabsOfTheirOwn)
{
    TabTree entries;
    // A page with no entry yet gets the default tab: on the tab sheet, Tab 1, no insertion,
    // position 0, empty text and no inserted tabs.
    ApplySections(entries, Pages("3"));
    ASSERT_EQ(entries.size(), 1u);
    const PDTabSubData& tab = entries.front().tab;
    EXPECT_EQ(tab.pageMode, ePDLTPPSPageMode_Tab);
    EXPECT_EQ(tab.tabType, ePDLTPPSTabType_Tab1);
    EXPECT_EQ(tab.insert, ePDLTPPSInsert_Off);
    EXPECT_EQ(tab.tabPosition, 0);
    EXPECT_STREQ(tab.text(), "");
    EXPECT_TRUE(entries.front().tabs.empty());
}

TEST(TabsEntries, InsertAndPageModeShapeTheRows)
{
    TabTree entries = EntriesOn({2, 5, 9});
    TabPageEntry& five = *std::next(entries.begin());
    struct Step {
        const char* name;
        void (*edit)(TabPageEntry&);
        const char* rows;
    } steps[] = {
        {"insert After, 3 insertions", [](TabPageEntry& e) { SetEntryInsert(e, ePDLTPPSInsert_After, 3); },
         "P2 P5 T5 T5 T5 P9"},
        {"insert Before", [](TabPageEntry& e) { SetEntryInsert(e, ePDLTPPSInsert_Before, 3); }, "P2 T5 T5 T5 P5 P9"},
        {"one insertion", [](TabPageEntry& e) { ResizeInsertions(e, 1); }, "P2 T5 P5 P9"},
        {"insert Off", [](TabPageEntry& e) { SetEntryInsert(e, ePDLTPPSInsert_Off, 3); }, "P2 P5 P9"},
        // Printed on the body, the page needs a tab sheet before it.
        {"print on body", [](TabPageEntry& e) { SetEntryPageMode(e, ePDLTPPSPageMode_NoTab); }, "P2 T5 P5 P9"},
    };
    // Set before the steps so that the tabs inserted later can be checked for having copied this
    // type.
    five.tab.tabType = ePDLTPPSTabType_Tab2;
    // The steps edit the same entry in turn, so each expected row string depends on every earlier
    // step.
    for (const Step& step : steps) {
        step.edit(five);
        EXPECT_EQ(Rows(entries), step.rows) << step.name;
    }
    // The inserted tab took the entry's tab type; the entry's own is Tab 1.
    EXPECT_EQ(five.tabs.front().tabType, ePDLTPPSTabType_Tab2);
    // After the edits, the entry's own type has been reset to Tab 1 while its inserted tab keeps
    // Tab 2.
    EXPECT_EQ(five.tab.tabType, ePDLTPPSTabType_Tab1);
    // The print-on-body step left insert at Before with one inserted tab, which gives the rows "P2
    // T5 P5 P9".
    EXPECT_EQ(five.tab.insert, ePDLTPPSInsert_Before);
    // Rows are P2 at 0, T5 at 1 and P5 at 2, so page 5 maps to row 2; page 6 has no entry, so it
    // maps to -1.
    EXPECT_EQ(RowOfPage(entries, 5), 2);
    EXPECT_EQ(RowOfPage(entries, 6), -1);
    EXPECT_EQ(PageOfTab(entries, &five.tabs.front()), 5);
    // Insert Off takes print on body with it.
    SetEntryInsert(five, ePDLTPPSInsert_Off, 1);
    EXPECT_EQ(five.tab.pageMode, ePDLTPPSPageMode_Tab);
}

TEST(TabsEntries, DeletingTabs)
{
    const struct Case {
        const char* name;
        unsigned char pageMode;
        int insertions;
        bool ownTab;
        const char* rows;
    } cases[] = {
        {"the only tab of a print-on-body page takes the page", ePDLTPPSPageMode_NoTab, 1, false, "P2 P9"},
        {"the last tab of a print-on-tab page switches insert off", ePDLTPPSPageMode_Tab, 1, false, "P2 P5 P9"},
        {"one of two tabs", ePDLTPPSPageMode_Tab, 2, false, "P2 T5 P5 P9"},
        {"the page's own tab takes its inserted tabs", ePDLTPPSPageMode_Tab, 2, true, "P2 P9"},
    };
    for (const Case& c : cases) {
        // Each case builds its own tree, so a deletion in one case cannot affect the next.
        TabTree entries = EntriesOn({2, 5, 9});
        TabPageEntry& five = *std::next(entries.begin());
        SetEntryInsert(five, ePDLTPPSInsert_Before, static_cast<unsigned>(c.insertions));
        five.tab.pageMode = c.pageMode;
        // Deleting the entry's own tab removes the whole entry with its inserted tabs; otherwise
        // the last inserted tab is deleted.
        EXPECT_TRUE(DeleteTab(entries, c.ownTab ? &five.tab : &five.tabs.back())) << c.name;
        EXPECT_EQ(Rows(entries), c.rows) << c.name;
    }
    TabTree entries = EntriesOn({2});
    PDTabSubData stranger;
    // A tab that belongs to no entry is refused, and the tree is left unchanged.
    EXPECT_FALSE(DeleteTab(entries, &stranger));
    EXPECT_EQ(entries.size(), 1u);
}

TEST(TabsEntries, PagesTakenOrOutOfRangeAreNotFree)
{
    const TabTree entries = EntriesOn({2, 5});
    const struct {
        long page;
        bool free;
    } cases[] = {{5, false}, {3, true}, {0, false}, {9999, true}, {10000, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsTabPageFree(entries, c.page), c.free) << c.page;
}

// A record from elsewhere may hold any byte: the rows still map and the
// fields show the descriptors' defaults.
TEST(TabsEntries, BytesOutsideTheirDescriptorsShowTheDefault)
{
    TabTree entries = EntriesOn({2, 5});
    TabPageEntry& two = entries.front();
    // 7 is not one of the insert descriptor's values, so the inserted tab pushed next gets no row
    // of its own.
    two.tab.insert = 7;
    two.tabs.push_back(Inserted(0, "hidden"));
    EXPECT_EQ(Rows(entries), "P2 P5") << "an insert of 7 has its page row only";
    EXPECT_EQ(ShownTabChoice(sPDLTPPSInsert, 7), ePDLTPPSInsert_Off);
    EXPECT_EQ(ShownTabChoice(sPDLTPPSTabType, 9), ePDLTPPSTabType_Tab1);
    EXPECT_EQ(ShownTabChoice(sPDLTPPSPageMode, 1), ePDLTPPSPageMode_NoTab);
    // A position above the limit of 5 shows as 0; a position equal to the limit shows as it is.
    EXPECT_EQ(ShownTabPosition(9, 5), 0);
    EXPECT_EQ(ShownTabPosition(5, 5), 5);

    PDCoreData record;
    PDGetCoreDefaults(record);
    const struct {
        unsigned short tab1, tab2;
        unsigned char type;
        unsigned count;
    } counts[] = {{5, 7, 0, 5}, {5, 7, 1, 7}, {0, 7, 0, 1}, {99, 7, 0, 15}, {5, 7, 9, 5}};
    for (const auto& c : counts) {
        record.Tab1NumOfTabs.Set(c.tab1);
        record.Tab2NumOfTabs.Set(c.tab2);
        const PDTabSubData tab = Inserted(c.type, "");
        EXPECT_EQ(TabCountFor(record, &tab), c.count) << c.tab1 << " " << c.tab2 << " " << int(c.type);
    }
    // The third argument is the tab position (Inserted(1, "Chapter", 3) is later stored as
    // position 3). NormaliseTab resets each out-of-range byte to 0, and position 12 is above the
    // limit of 5.
    PDTabSubData odd = Inserted(9, "x", 12);
    odd.insert = 7;
    odd.pageMode = 4;
    NormaliseTab(odd, 5);
    EXPECT_EQ(odd.tabType, 0);
    EXPECT_EQ(odd.insert, 0);
    EXPECT_EQ(odd.pageMode, 0);
    EXPECT_EQ(odd.tabPosition, 0);
}

TEST(TabsEntries, OtherPrintTypesKeepTheirPlaceAndGiveUpTheTabsPages)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    // Type 1 covers pages 3 to 8 and type 2 covers only page 20; neither is a tab entry.
    Put(record, {TrayOn(1, 3, 8), TrayOn(2, 20, 20)});
    // Only tab entries are loaded as rows, so the two trays give none.
    TabTree entries = LoadTabEntries(record);
    EXPECT_TRUE(entries.empty());
    ApplySections(entries, Pages("5,20"));
    Put(record, MergeTabEntries(record, entries));
    // The new tabs on 5 and 20 take those pages away from the other types: type 1 keeps 3-4,6-8,
    // type 2 keeps its place with no pages, and the tab entries follow as type 5.
    EXPECT_EQ(Describe(Stored(record)),
              "1 3-4,6-8\n"
              "2 \n"
              "5 5 0/0/0/0 ''\n"
              "5 20 0/0/0/0 ''\n");
}

TEST(TabsEntries, TabEntriesComeBackWhole)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    PDRangeOf<PDTrayData> two = TabOn(2);
    two.value.tab = Inserted(1, "Chapter", 3);
    Put(record, {WithTabs(two, ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After, {Inserted(0, "A"), Inserted(1, "B")})});
    TabTree entries = LoadTabEntries(record);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Rows(entries), "P2 T2 T2");
    ApplySections(entries, Pages("4"));
    Put(record, MergeTabEntries(record, entries));
    const PDTrayList stored = Stored(record);
    // Moving the entry to 4 keeps the rest whole: page mode 0, tab type 1, insert 2, position 3,
    // its text and both inserted tabs.
    EXPECT_EQ(Describe(stored), "5 4 0/1/2/3 'Chapter' [0 'A'] [1 'B']\n");
    EXPECT_EQ(stored.front().value.source, 2) << "the tray the page does not edit";
}

// With Tab Image Shift on, the page shows what the job prints (no print-on-
// body entries, no inserted tabs, numbers or texts) but writes the entries
// back whole: switching Tab Image Shift off brings them back.
TEST(TabsEntries, TabImageShiftCutsWhatIsShownNotWhatIsStored)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    PDRangeOf<PDTrayData> two = TabOn(2);
    two.value.tab = Inserted(0, "Chapter", 3);
    Put(record, {TrayOn(1, 10, 12),
                 WithTabs(two, ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After, {Inserted(0, "A"), Inserted(1, "B")}),
                 WithTabs(TabOn(5), ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_Before, {Inserted(1, "Body")}),
                 WithTabs(TabOn(8), ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_Before, {Inserted(0, "Gone")})});
    record.TabImageShift.value = ePDLTabImageShift_True;

    TabTree entries = LoadTabEntries(record);
    // With the shift on, entries 5 and 8 print on the body and are hidden, and entry 2 shows
    // without its inserted tabs, text or insertion.
    EXPECT_EQ(Rows(entries), "P2");
    EXPECT_STREQ(entries.front().tab.text(), "");
    EXPECT_EQ(entries.front().tab.insert, ePDLTPPSInsert_Off);
    // Sections edited: a new tab on 4 and one on 8, where a print-on-body
    // page the page does not show gives way; the tab type of 2 changed.
    ApplySections(entries, Pages("2,4,8"));
    entries.front().tab.tabType = ePDLTPPSTabType_Tab2;
    Put(record, MergeTabEntries(record, entries));

    record.TabImageShift.value = ePDLTabImageShift_False;
    // Hidden entries and the fields that were not shown come back as stored; tab 2's type now
    // reads 1 from the edit, and the entries added on 4 and 8 are plain.
    EXPECT_EQ(Describe(Stored(record)),
              "1 10-12\n"
              "5 5 1/0/1/0 '' [1 'Body']\n"
              "5 2 0/1/2/3 'Chapter' [0 'A'] [1 'B']\n"
              "5 4 0/0/0/0 ''\n"
              "5 8 0/0/0/0 ''\n");
    // With the shift off, rows follow page order again, and page 5 shows its inserted tab before
    // its own row because it inserts Before.
    EXPECT_EQ(Rows(LoadTabEntries(record)), "P2 T2 T2 P4 T5 P5 P8");
}

TEST(TabsEntries, AListPastTheFieldDoesNotEncode)
{
    PDTrayList list;
    for (unsigned short page = 1; page <= 21; ++page) {
        // Each entry carries 1000 characters of text, enough to fill the field's encoded size with
        // 21 entries.
        list.push_back(TabOn(page, std::string(1000, 'x').c_str()));
    }
    std::vector<unsigned char> buffer(tCDPageSpecificTrays::kSize);
    // 21 such entries do not fit tCDPageSpecificTrays::kSize, so encoding fails; once one is
    // removed, 20 fit.
    EXPECT_FALSE(EncodeTabTrayList(list, buffer.data()));
    list.pop_back();
    EXPECT_TRUE(EncodeTabTrayList(list, buffer.data()));
}

TEST(TabsEntries, TypedTabTextKeepsThreeLinesAndTheCaret)
{
    const struct Case {
        const char* name;
        const char* typed;
        long caret;
        const char* kept;
        long keptCaret;
    } cases[] = {
        {"empty lines go, the fourth line goes", "abc\n\n\ndef\nghi\njkl", 17, "abc\ndef\nghi", 11},
        {"caret inside the kept text", "abc\n\n\ndef\nghi\njkl", 7, "abc\ndef\nghi", 5},
        {"a line break waits for the next line", "abc\n", 4, "abc\n", 4},
        {"no break after the third line", "a\nb\nc\n", 6, "a\nb\nc", 5},
        {"carriage returns are line breaks", "\r\nabc\r\ndef", 10, "abc\ndef", 7},
        {"an empty line typed in the middle", "abc\n\ndef", 5, "abc\ndef", 4},
        {"untouched", "Tab 1", 2, "Tab 1", 2},
    };
    for (const Case& c : cases) {
        // from and to start equal, and both must move by the number of characters removed before
        // the caret. In "abc\n\n\ndef..." with the caret at 7, the two empty line breaks before it
        // go, leaving the caret at 5.
        long from = c.caret, to = c.caret;
        EXPECT_EQ(CleanTabText(wxString::FromUTF8(c.typed), &from, &to), wxString::FromUTF8(c.kept)) << c.name;
        EXPECT_EQ(from, c.keptCaret) << c.name;
        EXPECT_EQ(to, c.keptCaret) << c.name;
    }
    const wxString japanese = wxString::FromUTF8("見出し") + wxString(L'あ', 1200);
    // 3 + 1200 characters are cut to 1000 characters, and null caret pointers are accepted.
    EXPECT_EQ(CleanTabText(japanese, nullptr, nullptr).length(), 1000u);
}
