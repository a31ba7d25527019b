// The Tabs page inside the dialog: sections and Update, the row fields
// editing the selected entry, the typed tab text, the tree's keys, a record
// from elsewhere opened and handed back untouched, Tab Image Shift, a list
// that no longer fits, the tab columns measured from their headings, and
// screenshots in three languages (artifacts/pages).
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "choice.h"
#include "dialog-session.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"
#include "tab-list-box.h"
#include "tab-lists.h"
#include "tabs-pps-entries.h"
#include "tabs-pps-panel.h"
#include "text-ctrl.h"

using namespace page_test;
using namespace tab_lists;

namespace {

// Section name that every test here puts in run.section to open the Tabs page.
const char* const kSection = "MAIN_BTN_TABSPPS";

// Counts the toolkit's failed checks while it lives.
class ToolkitChecks {
public:
    // Installs Count as the toolkit's assert handler and keeps the handler it replaces; the
    // destructor puts that one back, so counting lasts exactly as long as the object. Failed
    // asserts are only counted, so they do not stop the test.
    ToolkitChecks() { previous_ = wxSetAssertHandler(&ToolkitChecks::Count); }
    ~ToolkitChecks() { wxSetAssertHandler(previous_); }
    static unsigned& Failed()
    {
        // One counter shared by every instance and never reset by the constructor, so a test must
        // zero it itself after creating the object, as the record test does.
        static unsigned count = 0;
        return count;
    }

private:
    // Ignores the file, line, function, condition and message; only the number of failures is
    // wanted.
    static void Count(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++Failed(); }
    wxAssertHandler_t previous_;
};

// The pages of the stored tab entries with their insert and inserted tabs:
// "5:2/3" is an entry on page 5 inserting 3 tabs after it.
std::string StoredTabs(const PDCoreData& record)
{
    // Entries are listed in the order the record stores them, not sorted by page, and joined by
    // single spaces; an empty result means no tab entries at all.
    std::string text;
    for (const auto& entry : Stored(record)) {
        // The stored list can hold other print types; only tab entries count.
        if (entry.value.printType != ePDLPPSPrintType_Tab)
            continue;
        // Only the first page of each entry's range is shown, then the numeric insert value and
        // the count of inserted tabs. For example, an entry on page 5 with insert After and three
        // tabs gives "5:2/3", and Before with one tab gives "5:1/1".
        text += (text.empty() ? "" : " ") + std::to_string(entry.pages.front().from) + ":" +
                std::to_string(entry.value.tab.insert) + "/" + std::to_string(entry.value.insertions.size());
    }
    return text;
}

// The page's controls, looked up by their resource names. Any control that is not found, or a base
// that is not a TabsPPSPanel, leaves a null member.
struct Fields {
    TabsPPSPanel* page;
    PDVTabListBox* tree;
    PDVTextCtrl* sections;
    PDVTextCtrl* text;
    PDVSpinCtrl* currentPage;
    PDVSpinCtrl* insertions;
    PDVChoice* pageMode;
    PDVChoice* insert;
    PDVChoice* tabType;
    PDVChoice* tabPosition;
    wxButton* update;
    wxButton* remove;

    explicit Fields(Base4Panels& base)
        : page(dynamic_cast<TabsPPSPanel*>(&base)),
          tree(Find<PDVTabListBox>(&base, "TABSPPS_LIST_TABTREE")),
          sections(Find<PDVTextCtrl>(&base, "TABSPPS_TXT_SECTIONS")),
          text(Find<PDVTextCtrl>(&base, "TABSPPS_TXT_TABTEXT")),
          currentPage(Find<PDVSpinCtrl>(&base, "TABSPPS_SPIN_CURRENTPAGE")),
          insertions(Find<PDVSpinCtrl>(&base, "TABSPPS_SPIN_INSERTIONS")),
          pageMode(Find<PDVChoice>(&base, "TABSPPS_CH_PAGEMODE")),
          insert(Find<PDVChoice>(&base, "TABSPPS_CH_INSERT")),
          tabType(Find<PDVChoice>(&base, "TABSPPS_CH_TABTYPE")),
          tabPosition(Find<PDVChoice>(&base, "TABSPPS_CH_TABPOSITION")),
          update(Find<wxButton>(&base, "TABSPPS_BTN_UPDATE")),
          remove(Find<wxButton>(&base, "TABSPPS_BTN_DELETE"))
    {
    }

    // Every test asserts this before using the helpers below, because they dereference the members
    // without checking.
    bool Complete() const
    {
        return page && tree && sections && text && currentPage && insertions && pageMode && insert && tabType &&
               tabPosition && update && remove;
    }
    // A click on a row of the tree (the first rows are in view).
    void Click(int row) const
    {
        // Sends a bare left-button-down to the tree at x = 5 and halfway down the row. For row 1
        // this is y = 1.5 × kRowHeight, so a change to the row height moves the click with it.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(tree);
        down.SetPosition(wxPoint(5, row * PDVTabListBox::kRowHeight + PDVTabListBox::kRowHeight / 2));
        tree->GetEventHandler()->ProcessEvent(down);
    }
    // Only a key-down with the key code is sent, with no char event, so the tree's key-down
    // handling alone decides the move or the delete.
    void Key(int code) const
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.SetEventObject(tree);
        key.m_keyCode = code;
        tree->GetEventHandler()->ProcessEvent(key);
    }
    void Sections(const char* typed) const
    {
        // ChangeValue does not raise a text event, so the typed sections take effect only through
        // the Update press that follows.
        sections->ChangeValue(wxString::FromUTF8(typed));
        Press(update);
    }
    // Text typed into the tab text with the caret at caret.
    void Type(const wxString& typed, long caret) const
    {
        // The wxTextCtrl version is called by qualification, so any override in PDVTextCtrl is
        // skipped. The caret is placed next, and then one text event is sent by hand. The page's
        // handler therefore sees the whole new text and the caret together, as if the user had
        // typed it.
        text->wxTextCtrl::ChangeValue(typed);
        text->SetSelection(caret, caret);
        wxCommandEvent event(wxEVT_TEXT, text->GetId());
        event.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(event);
    }
    // "P5" a page row of the entry on 5, "T5" an inserted tab of it.
    std::string Rows() const
    {
        // Each tree row is asked for its entry and its tab. "P" means the tab is the entry's own
        // tab member, "T" means one of its inserted tabs, and "?" means the page returned null for
        // either. The page number follows, so "P2 T5 P5" is entry 2, then an inserted tab and the
        // page row of entry 5.
        std::string rows;
        for (int row = 0; row < static_cast<int>(tree->GetItemCount()); ++row) {
            const TabPageEntry* entry = page->GetPageEntryAtRow(row);
            const PDTabSubData* tab = page->GetTabEntryAtRow(row);
            rows += (rows.empty() ? "" : " ") + std::string(entry == nullptr || tab == nullptr ? "?"
                                                            : tab == &entry->tab ? "P"
                                                                                 : "T") +
                    (entry != nullptr ? std::to_string(EntryPage(*entry)) : "");
        }
        return rows;
    }
};

}  // namespace

TEST(TabsPage, SectionsUpdateMakeMoveAndRemoveEntries)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        // Commas separate pages and a dash spans a range, so "3,5-7" makes one entry for each of
        // pages 3, 5, 6 and 7.
        f.Sections("3,5-7");
        EXPECT_EQ(f.Rows(), "P3 P5 P6 P7");
        EXPECT_EQ(f.sections->GetValue(), "3,5-7");
        EXPECT_EQ(StoredTabs(App().GetCoreData()), "3:0/0 5:0/0 6:0/0 7:0/0");
        // Filtered as typed, cut to the highest 100 pages.
        f.Sections("1-150");
        // 1-150 is 150 pages; keeping the highest 100 leaves 51 to 150, and the field is rewritten
        // to show that.
        EXPECT_EQ(f.sections->GetValue(), "51-150");
        EXPECT_EQ(f.tree->GetItemCount(), 100u);
        // Empty sections remove every entry, from the tree and from the stored record alike.
        f.Sections("");
        EXPECT_EQ(f.Rows(), "");
        EXPECT_EQ(StoredTabs(App().GetCoreData()), "");
    };
    const DialogOutcome outcome = RunDialog(run);
    // The page's edits must not keep the dialog from being accepted.
    EXPECT_TRUE(outcome.accepted);
}

TEST(TabsPage, RowFieldsEditTheSelectedEntry)
{
    DialogRun run;
    run.section = kSection;
    // Three entries without inserted tabs; the steps below share this state, each acting on what
    // the previous one left.
    Put(run.record, {TabOn(2), TabOn(5), TabOn(9)});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        struct Step {
            const char* name;
            std::function<void()> act;
            const char* rows;
            const char* stored;
            int selected;
        } steps[] = {
            {"page row of 5 clicked", [&] { f.Click(1); }, "P2 P5 P9", "2:0/0 5:0/0 9:0/0", 1},
            {"insert After", [&] { Choose(f.insert, ePDLTPPSInsert_After); }, "P2 P5 T5 P9", "2:0/0 5:2/1 9:0/0", 1},
            {"three insertions", [&] { f.insertions->SetValue(3, true); }, "P2 P5 T5 T5 T5 P9", "2:0/0 5:2/3 9:0/0",
             1},
            {"insert Before", [&] { Choose(f.insert, ePDLTPPSInsert_Before); }, "P2 T5 T5 T5 P5 P9",
             "2:0/0 5:1/3 9:0/0", 4},
            {"insert Off", [&] { Choose(f.insert, ePDLTPPSInsert_Off); }, "P2 P5 P9", "2:0/0 5:0/0 9:0/0", 1},
            // A page printed on the body needs a tab sheet before it.
            {"print on body", [&] { Choose(f.pageMode, ePDLTPPSPageMode_NoTab); }, "P2 T5 P5 P9", "2:0/0 5:1/1 9:0/0",
             1},
            {"its only tab deleted with the Delete key", [&] { f.Key(WXK_DELETE); }, "P2 P9", "2:0/0 9:0/0", 0},
            {"a taken page is ignored", [&] { f.Click(1); f.currentPage->SetValue(2, true); }, "P2 P9", "2:0/0 9:0/0",
             1},
            {"a free page moves the entry", [&] { f.currentPage->SetValue(1, true); }, "P1 P2", "1:0/0 2:0/0", 0},
            {"Delete button", [&] { Press(f.remove); }, "P2", "2:0/0", 0},
        };
        // For each step the tree rows, the stored entries and the selected row are checked. With
        // Before and three tabs the page row of 5 sits at index 4, because its three tabs come
        // first. After "print on body" the selected row 1 is the new tab, and deleting that only
        // tab removes entry 5 entirely. Moving entry 9 to page 1 re-sorts it to the top and the
        // selection follows it to row 0.
        for (const Step& step : steps) {
            step.act();
            EXPECT_EQ(f.Rows(), step.rows) << step.name;
            EXPECT_EQ(StoredTabs(App().GetCoreData()), step.stored) << step.name;
            EXPECT_EQ(f.page->GetCurrentRow(), step.selected) << step.name;
        }
        // The sections field is rewritten from the entries that remain.
        EXPECT_EQ(f.sections->GetValue(), "2");
    };
    RunDialog(run);
}

TEST(TabsPage, FieldsFollowTheKindOfRow)
{
    DialogRun run;
    run.section = kSection;
    // Four tabs for Tab 2, so the inserted tab row below offers positions up to "4 / 4", while the
    // page rows offer five.
    run.record.Tab2NumOfTabs.Set(4);
    Put(run.record,
        {TabOn(2), WithTabs(TabOn(5), ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_After, {Inserted(1, "B")})});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        const struct Row {
            const char* name;
            int row;
            bool page, mode, insertions, type, position, text, remove;
            unsigned positions;
        } rows[] = {
            {"page row on its tab", 0, true, true, false, true, true, true, true, 5},
            {"page row printed on the body", 1, true, true, true, false, false, false, true, 5},
            {"inserted tab of Tab 2", 2, false, false, false, true, true, true, true, 4},
            {"no row", -1, false, false, false, false, false, false, false, 5},
        };
        // SelectRow(-1) clears the selection, and every field then turns off.
        for (const Row& r : rows) {
            f.page->SelectRow(r.row);
            EXPECT_EQ(f.currentPage->IsEnabled(), r.page) << r.name;
            EXPECT_EQ(f.pageMode->IsEnabled(), r.mode) << r.name;
            EXPECT_EQ(f.insert->IsEnabled(), r.mode) << r.name;
            EXPECT_EQ(f.insertions->IsEnabled(), r.insertions) << r.name;
            EXPECT_EQ(f.tabType->IsEnabled(), r.type) << r.name;
            EXPECT_EQ(f.tabPosition->IsEnabled(), r.position) << r.name;
            EXPECT_EQ(f.text->IsEnabled(), r.text) << r.name;
            EXPECT_EQ(f.remove->IsEnabled(), r.remove) << r.name;
            // "Continue the Previous Page", then "1 / n" to "n / n".
            EXPECT_EQ(f.tabPosition->GetCount(), r.positions + 1) << r.name;
            // For example, 4 positions give five items, the last of which is "4 / 4".
            EXPECT_EQ(f.tabPosition->GetString(r.positions), wxString::Format("%u / %u", r.positions, r.positions))
                << r.name;
        }
    };
    RunDialog(run);
}

TEST(TabsPage, TypedTabTextKeepsThreeLinesAndTheCaret)
{
    DialogRun run;
    run.section = kSection;
    Put(run.record, {TabOn(2)});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        f.Click(0);
        // The caret goes at the end, index 17, of text with two empty lines and four lines of
        // content.
        const wxString typed("abc\n\n\ndef\nghi\njkl");
        f.Type(typed, static_cast<long>(typed.length()));
        // Empty lines are dropped and only the first three lines are kept. The caret is clamped to
        // the end of the result, 3 + 1 + 3 + 1 + 3 = 11 characters.
        EXPECT_EQ(f.text->GetValue(), "abc\ndef\nghi");
        long from = 0, to = 0;
        f.text->GetSelection(&from, &to);
        EXPECT_EQ(from, 11);
        EXPECT_EQ(to, 11);
        EXPECT_STREQ(Stored(App().GetCoreData()).front().value.tab.text(), "abc\ndef\nghi");
        // Typing on after a line break keeps the break.
        f.Type("abc\n", 4);
        EXPECT_EQ(f.text->GetValue(), "abc\n");
        EXPECT_STREQ(Stored(App().GetCoreData()).front().value.tab.text(), "abc\n");
    };
    RunDialog(run);
}

// The fields show whichever row the keys reach, so that the next edit goes
// to that row and takes nothing along from the one left.
TEST(TabsPage, KeysMovingTheSelectionShowTheRowReached)
{
    DialogRun run;
    run.section = kSection;
    Put(run.record, {TabOn(3), TabOn(5, "Five"), TabOn(7, "Seven")});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        // Entry 3 is edited first, so returning to it by Home must show the stored "AAA" rather
        // than the text of the row that was left.
        f.Click(0);
        f.Type("AAA", 3);
        const struct {
            const char* name;
            int key;
            int row;
            int page;
            const char* text;
        } moves[] = {{"Down to 5", WXK_DOWN, 1, 5, "Five"},
                     {"End to 7", WXK_END, 2, 7, "Seven"},
                     {"Up to 5", WXK_UP, 1, 5, "Five"},
                     {"Home to 3", WXK_HOME, 0, 3, "AAA"},
                     {"Down to 5 again", WXK_DOWN, 1, 5, "Five"}};
        for (const auto& move : moves) {
            f.Key(move.key);
            EXPECT_EQ(f.page->GetCurrentRow(), move.row) << move.name;
            EXPECT_EQ(f.currentPage->GetValue(), move.page) << move.name;
            EXPECT_EQ(f.text->GetValue().utf8_string(), move.text) << move.name;
        }
        // The caret at 5 sits after "FiveB". Only entry 5 changes, which shows that the edit went
        // to the row the keys reached.
        f.Type(f.text->GetValue() + "B", 5);
        std::string texts;
        for (const auto& entry : Stored(App().GetCoreData()))
            texts += std::string(texts.empty() ? "" : " ") + entry.value.tab.text();
        EXPECT_EQ(texts, "AAA FiveB Seven");
    };
    RunDialog(run);
}

// A record from elsewhere may hold bytes no descriptor has: the fields show
// the defaults without a toolkit complaint, opening and looking write
// nothing, and the user's edit of the tab writes the defaults with it.
TEST(TabsPage, BytesOutsideTheirDescriptorsShowDefaultsUntilEdited)
{
    DialogRun run;
    run.section = kSection;
    // Each of these four fields is set to a value that no choice offers.
    PDRangeOf<PDTrayData> odd = TabOn(2, "old");
    odd.value.tab.insert = 7;
    odd.value.tab.tabType = 9;
    odd.value.tab.tabPosition = 40;
    odd.value.tab.pageMode = 5;
    Put(run.record, {odd, TabOn(4)});
    // A copy of the record as given, compared byte for byte after the first run.
    const PDCoreData given = run.record;
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        ToolkitChecks checks;
        // Zeroed after the handler is installed, because the counter is shared.
        ToolkitChecks::Failed() = 0;
        f.Click(0);
        // Each choice shows its first item, index 0, when the stored value has no item.
        EXPECT_EQ(f.insert->GetSelection(), 0);
        EXPECT_EQ(f.tabType->GetSelection(), 0);
        EXPECT_EQ(f.tabPosition->GetSelection(), 0);
        EXPECT_EQ(f.pageMode->GetSelection(), 0);
        // Leaving the row and coming back re-reads the odd values, which must again raise no
        // toolkit assert.
        f.Click(1);
        f.Click(0);
        EXPECT_EQ(ToolkitChecks::Failed(), 0u);
    };
    const DialogOutcome looked = RunDialog(run);
    // The whole block of page-specific trays is compared, so even an unrelated byte written back
    // would fail.
    EXPECT_EQ(std::memcmp(looked.record.PageSpecificTrays.bytes(), given.PageSpecificTrays.bytes(),
                          tCDPageSpecificTrays::kSize),
              0)
        << "nothing written by looking";

    // The same run is used again with only the action replaced.
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        f.Click(0);
        f.Type("new", 3);
    };
    const DialogOutcome edited = RunDialog(run);
    const PDTrayList stored = Stored(edited.record);
    const PDTabSubData& tab = stored.front().value.tab;
    EXPECT_STREQ(tab.text(), "new");
    // Once the user edits the tab, the unmatched fields are stored as the defaults the choices
    // showed, 0 each.
    EXPECT_EQ(tab.insert, 0);
    EXPECT_EQ(tab.tabType, 0);
    EXPECT_EQ(tab.tabPosition, 0);
    EXPECT_EQ(tab.pageMode, 0);
}

// A tab text from elsewhere with encoded surrogate halves (no UTF-8): the
// field and the preview show each bad byte replaced, leaving the field
// keeps the bytes, and only the user's edit replaces them.
TEST(TabsPage, ATabTextThatIsNoUtf8ShowsReplacedAndStaysUntilEdited)
{
    // The literal is split before "c" because a hex escape in C++ takes every hex digit that
    // follows; "\x80c" would be read as one escape.
    const char* const kBytes = "Ab\xED\xA0\xBD\xED\xB8\x80" "c";
    DialogRun run;
    run.section = kSection;
    Put(run.record, {TabOn(2, kBytes)});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        f.Click(0);
        // Six bytes that are not UTF-8 become six replacement characters between "Ab" and "c".
        EXPECT_EQ(f.text->GetValue(), wxString::FromUTF8("Ab") + wxString(wxUniChar(0xFFFD), 6) + "c");
        // Losing focus is sent explicitly. Leaving the field without typing must not write the
        // replaced text back.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, f.text->GetId());
        leave.SetEventObject(f.text);
        f.text->GetEventHandler()->ProcessEvent(leave);
        f.Click(0);
    };
    const DialogOutcome looked = RunDialog(run);
    EXPECT_STREQ(Stored(looked.record).front().value.tab.text(), kBytes);

    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        f.Click(0);
        // The caret goes after the appended "d", as if the user had typed it.
        f.Type(f.text->GetValue() + "d", static_cast<long>(f.text->GetValue().length()) + 1);
    };
    const DialogOutcome edited = RunDialog(run);
    // The edit stores exactly what the field showed, six replacement characters and then "cd", as
    // UTF-8, so the original bytes are gone.
    EXPECT_STREQ(Stored(edited.record).front().value.tab.text(),
                 "Ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "cd");
}

TEST(TabsPage, TabImageShiftCutsTheViewAndKeepsTheEntries)
{
    DialogRun run;
    run.section = kSection;
    Put(run.record,
        {WithTabs(TabOn(2, "Chapter"), ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After, {Inserted(0, "A"), Inserted(1, "B")}),
         WithTabs(TabOn(5), ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_Before, {Inserted(0, "Body")})});
    // With the shift on, the view shows only entry 2's page row. Entry 5, printed on the body, and
    // all inserted tabs drop out of the tree.
    run.record.TabImageShift.value = ePDLTabImageShift_True;
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        EXPECT_EQ(f.Rows(), "P2");
        f.Click(0);
        // The stored "Chapter" is not shown, and only the tab type stays editable.
        EXPECT_EQ(f.text->GetValue(), "");
        EXPECT_FALSE(f.pageMode->IsEnabled());
        EXPECT_FALSE(f.insert->IsEnabled());
        EXPECT_FALSE(f.tabPosition->IsEnabled());
        EXPECT_FALSE(f.text->IsEnabled());
        EXPECT_TRUE(f.tabType->IsEnabled());
        // Page 4 is added as a new entry, and entry 5 stays in the record although it has no row.
        f.Sections("2,4");
        EXPECT_EQ(f.Rows(), "P2 P4");
    };
    PDCoreData record = RunDialog(run).record;
    record.TabImageShift.value = ePDLTabImageShift_False;
    // Entry 5 still inserts one tab before it, entry 2 keeps its two tabs after it, and entry 4
    // has none. The stored order is 5, 2, 4.
    EXPECT_EQ(StoredTabs(record), "5:1/1 2:2/2 4:0/0");
    const PDTrayList stored = Stored(record);
    // The second stored entry is entry 2; its text survived the cut view.
    EXPECT_STREQ(std::next(stored.begin())->value.tab.text(), "Chapter");
}

TEST(TabsPage, AListPastTheFieldIsRefusedAndSaysWhy)
{
    DialogRun run;
    run.section = kSection;
    PDTrayList list;
    // Twenty entries of 1000 characters each nearly fill the field, and page 21 is left without
    // text.
    for (unsigned short page = 1; page <= 20; ++page)
        list.push_back(TabOn(page, std::string(1000, 'x').c_str()));
    list.push_back(TabOn(21));
    Put(run.record, list);
    const PDCoreData given = run.record;
    // given is captured by reference because the record is checked inside the dialog run.
    run.action = [&given](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        wxStaticText* caption = f.page->GetListFullCaption();
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->IsShown());
        f.page->SelectRow(20);
        // Text of 1000 characters for entry 21 no longer fits, so the stored block must stay byte
        // for byte as given.
        f.Type(wxString('y', 1000), 1000);
        EXPECT_EQ(std::memcmp(App().GetCoreData().PageSpecificTrays.bytes(), given.PageSpecificTrays.bytes(),
                              tCDPageSpecificTrays::kSize),
                  0);
        // The caption shows localized string 834. The text field reverts to the stored empty text,
        // while the selection and all 21 rows stay.
        EXPECT_TRUE(caption->IsShown());
        EXPECT_EQ(caption->GetLabel(), App().GetLocalizedString(834));
        EXPECT_EQ(f.text->GetValue(), "") << "the page shows what the record holds";
        EXPECT_EQ(f.page->GetCurrentRow(), 20);
        EXPECT_EQ(f.tree->GetItemCount(), 21u);
        // What fits is stored, and the caption goes.
        f.Type("ok", 2);
        EXPECT_STREQ(Stored(App().GetCoreData()).back().value.tab.text(), "ok");
        EXPECT_FALSE(caption->IsShown());
    };
    RunDialog(run);
}

// The page's description holds the tree inside a static box: the tree still
// finds the page and draws every row.
TEST(TabsPage, TheTreeDrawsEveryRowInsideThePage)
{
    DialogRun run;
    run.section = kSection;
    // Entry 2 has one tab inserted before it, so the tree has three rows: that tab, entry 2's page
    // row, and entry 5.
    Put(run.record, {WithTabs(TabOn(2), ePDLTPPSPageMode_Tab, ePDLTPPSInsert_Before, {Inserted(1, "A")}), TabOn(5)});
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        ASSERT_EQ(f.tree->GetItemCount(), 3u);
        // The bitmap exists only to give GetRowInput a device context to measure with.
        wxBitmap bitmap(50, 50);
        wxMemoryDC dc(bitmap);
        for (int row = 0; row < 3; ++row) {
            TabRowInput input;
            // Each row must yield its drawing input with the preview width the page reports, which
            // requires the tree to reach the page through the static box.
            EXPECT_TRUE(f.tree->GetRowInput(row, dc, input)) << row;
            EXPECT_EQ(input.previewWidth, f.page->GetPreviewWidth()) << row;
        }
    };
    RunDialog(run);
}

// The tree draws its two tab columns under the "tab a" and "tab b" headings.
TEST(TabsPage, TabColumnsFollowTheirHeadings)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& base) {
        const Fields f(base);
        ASSERT_TRUE(f.Complete());
        wxWindow* tabA = FindControlByName("TABSPPS_LBL_TAB1", &base, nullptr);
        wxWindow* tabB = FindControlByName("TABSPPS_LBL_TAB2", &base, nullptr);
        const int width = f.page->GetPreviewWidth();
        const int extent = f.page->GetPreviewExtent();
        // The first tab column starts where the "tab a" heading stands, measured in the tree's own
        // coordinates.
        EXPECT_EQ(width, GetPositionIn(tabA, f.tree).x);
        EXPECT_GT(extent, tabA->GetSize().GetWidth());
        // The second heading starts one column further, give or take the
        // difference of the two headings' widths.
        const int slack = std::abs(tabA->GetSize().GetWidth() - tabB->GetSize().GetWidth()) / 2 + 1;
        EXPECT_NEAR(GetPositionIn(tabB, f.tree).x, width + extent, slack);
    };
    RunDialog(run);
}

TEST(TabsPage, ScreenshotsInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run;
        run.section = kSection;
        // snprintf truncates each font name to the field's width and keeps it terminated.
        std::snprintf(run.record.Tab1FontName.text(), tCDTab1FontName::kWidth, "Ryumin-Light");
        std::snprintf(run.record.Tab2FontName.text(), tCDTab2FontName::kWidth, "GothicBBB-Medium");
        // Three tabs for Tab 2, so the inserted tabs of Tab 2 are drawn with three positions.
        run.record.Tab2NumOfTabs.Set(3);
        Put(run.record, {WithTabs(TabOn(1, "第1章\n概要"), ePDLTPPSPageMode_Tab, ePDLTPPSInsert_After,
                                  {Inserted(1, "付録"), Inserted(0, "索引")}),
                         WithTabs(TabOn(4), ePDLTPPSPageMode_NoTab, ePDLTPPSInsert_Before, {Inserted(1, "第2章")}),
                         TabOn(9, "結び")});
        run.action = [&](MainDialog& dialog, Base4Panels& base) {
            const Fields f(base);
            ASSERT_TRUE(f.Complete());
            // The first row is selected so that its fields are filled in the shot.
            f.Click(0);
            // Pending events are handled first, so the capture shows the page after its queued
            // updates.
            PumpEvents(150);
            // One file per language code, for example dir + "/tabs-" + code + ".png".
            const std::string file = dir + "/tabs-" + language.code + ".png";
            EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
        };
        RunDialog(run);
    });
}
