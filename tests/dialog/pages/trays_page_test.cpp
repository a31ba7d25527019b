// The Page Settings page inside the dialog: entries made on the new-row
// line, pages typed into a row and what they take from the other rows, the
// list that no longer fits its field, the rows' colours, deleting, chapter
// pages, the body's and the options' repairs, the entries Tab Image Shift
// keeps out of sight, and screenshots in three languages.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <cstring>
#include <string>
#include <vector>

#include "choice.h"
#include "dialog-session.h"
#include "installed-options.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "page-ranges.h"
#include "per-page-lists.h"
#include "printer-driver-app.h"
#include "text-ctrl.h"
#include "tray-entries.h"
#include "trays-pps-panel.h"

using namespace page_test;
using namespace tray_test;

namespace {

const char* const kSection = "MAIN_BTN_TRAYSPPS";
const wxColour kOrange(255, 128, 0);
const wxColour kRed(255, 0, 0);

// Decodes the record's PageSpecificTrays bytes over the field's whole width into a list, so a test
// can see what the page actually wrote after a commit rather than what the list shows.
PDTrayList Stored(const PDCoreData& record)
{
    PDTrayList list;
    PDDecodeToList(record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kWidth, list, false);
    return list;
}

// The pages of every stored entry, in record order, joined by " | ".
std::string StoredPages(const PDCoreData& record)
{
    // An empty record gives an empty string. For example, stored entries on pages 3 and 7 give "3
    // | 7", so the text also shows record order.
    std::string text;
    for (const PDTrayEntry& entry : Stored(record))
        text += (text.empty() ? "" : " | ") + Pages(entry);
    return text;
}

// With a finisher and a post inserter.
PDInstallableOptions WithInserter()
{
    // The post inserter is what offers the PITray sources and the Sheets column;
    // TheBodyAndTheOptionsRepairTheList turns it off to see both go.
    PDInstallableOptions options = FullyEquipped();
    options.postInserter = 1;
    return options;
}

// A dynamic_cast on a reference throws std::bad_cast if the shown page is not a TraysPPSPanel, so
// a run opened on the wrong section fails at once.
TraysPPSPanel& Page(Base4Panels& page)
{
    return dynamic_cast<TraysPPSPanel&>(page);
}

// What the list sends while its choice editor is used, without the pop-up:
// the editor is filled, the item of value chosen and committed.
class ChoiceEdit {
public:
    // The choice is created hidden as a child of the list, and BEGIN is sent so the page fills it
    // for this row and column. Tests then read Values or the selection before Commit. The choice
    // lives until the destructor runs, which is why tests scope each edit in its own block.
    ChoiceEdit(TraysPPSPanel& page, int row, int column) : page_(page), row_(row), column_(column)
    {
        choice_ = new PDVChoice(page.GetList(), wxID_ANY);
        choice_->Hide();
        Send(PDVEVT_LISTCTRLEX_CHOICE_BEGIN);
    }
    ~ChoiceEdit() { choice_->Destroy(); }
    PDVChoice& Choice() { return *choice_; }
    // The values the filled choice offers, in item order.
    std::vector<unsigned> Values() const
    {
        std::vector<unsigned> values;
        for (unsigned i = 0; i < choice_->GetCount(); ++i)
            values.push_back(choice_->GetItemValue(static_cast<int>(i)));
        return values;
    }
    void Commit(unsigned value)
    {
        // FindItemByValue gives a negative item for a value the choice does not offer. The ASSERT
        // then returns from Commit before anything is sent, so no commit reaches the page.
        const int item = choice_->FindItemByValue(value);
        ASSERT_GE(item, 0) << value;
        choice_->SetSelection(item, false);
        Send(PDVEVT_LISTCTRLEX_CHOICE_COMMIT);
    }

private:
    void Send(wxEventType type)
    {
        // The event carries the row, the column and the editor itself, and it is processed
        // synchronously through the list's handler. The page has therefore reacted before Send
        // returns, with no pumping needed.
        PDVListCtrlExEvent event(type, page_.GetList());
        event.row = static_cast<uint32_t>(row_);
        event.column = static_cast<uint32_t>(column_);
        event.choice = choice_;
        page_.GetList()->GetEventHandler()->ProcessEvent(event);
    }
    TraysPPSPanel& page_;
    int row_, column_;
    PDVChoice* choice_;
};

// The page-number editor of a row: typed text previewed, then committed or
// left.
class PagesEdit {
public:
    // Like ChoiceEdit, but always on the Page Number column. A hidden text field is the editor,
    // and BEGIN hands it to the page.
    PagesEdit(TraysPPSPanel& page, int row) : page_(page), row_(row)
    {
        text_ = new PDVTextCtrl(page.GetList(), wxID_ANY);
        text_->Hide();
        Send(PDVEVT_LISTCTRLEX_TEXT_BEGIN);
    }
    ~PagesEdit() { text_->Destroy(); }
    void Type(const char* text)
    {
        // The text is changed, and then TEXT_CHANGED asks the page for a preview. Tests check that
        // this colours the rows but stores nothing.
        text_->ChangeValue(wxString::FromUTF8(text), false);
        Send(PDVEVT_LISTCTRLEX_TEXT_CHANGED);
    }
    void Commit() { Send(PDVEVT_LISTCTRLEX_TEXT_COMMIT); }
    // TEXT_END without a commit; the typed text is abandoned.
    void Leave() { Send(PDVEVT_LISTCTRLEX_TEXT_END); }

private:
    void Send(wxEventType type)
    {
        PDVListCtrlExEvent event(type, page_.GetList());
        event.row = static_cast<uint32_t>(row_);
        event.column = static_cast<uint32_t>(page_.PageColumn());
        event.text = text_;
        page_.GetList()->GetEventHandler()->ProcessEvent(event);
    }
    TraysPPSPanel& page_;
    int row_;
    PDVTextCtrl* text_;
};

// The row whose Page Number cell reads pages; -1 for none.
int RowOfPages(TraysPPSPanel& page, const char* pages)
{
    // A linear scan returning the first row whose text matches exactly. Text such as "3-5,9" must
    // match the page's own formatting.
    PDVListCtrlEx* list = page.GetList();
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, page.PageColumn()) == pages)
            return row;
    return -1;
}

wxColour Window()
{
    // The system window colour, which a row without any fault is expected to have.
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

}  // namespace

TEST(TraysPage, TheNewRowLineMakesAnEntry)
{
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    run.action = [](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        PDVListCtrlEx* list = page.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 0);
        // The new-row line sits at index GetRowCount(), one past the last real row. With an empty
        // list that is row 0.
        const int newRow = list->GetRowCount();
        ASSERT_TRUE(list->IsNewRow(newRow));
        {
            // Any choice column of the new-row line offers the type.
            ChoiceEdit edit(page, newRow, page.StapleColumn());
            EXPECT_EQ(edit.Values(), (std::vector<unsigned>{SameAsBody, BlankSheet, BlankBeforeFirst, OneSided,
                                                            TwoSided}));
            EXPECT_EQ(edit.Choice().GetItemValue(edit.Choice().GetSelection()), SameAsBody);
            // Committing a type on the new-row line is what creates a real row and a stored entry.
            edit.Commit(BlankSheet);
        }
        ASSERT_EQ(list->GetRowCount(), 1);
        EXPECT_EQ(list->GetRowColour(0), kOrange);   // no pages yet
        EXPECT_EQ(list->GetCellText(0, page.SheetsColumn()), "1");
        const PDTrayList stored = Stored(App().GetCoreData());
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front().value.printType, BlankSheet);
        EXPECT_EQ(stored.front().value.multipleInsertions, 1);
        EXPECT_TRUE(stored.front().pages.empty());

        {
            // GetRowCount() is now 1, so this edits the new-row line again and makes a second
            // entry.
            ChoiceEdit edit(page, list->GetRowCount(), page.TypeColumn());
            edit.Commit(BlankBeforeFirst);
        }
        ASSERT_EQ(list->GetRowCount(), 2);
        // An entry inserted before the first page has no pages to type, so its Page Number cell is
        // not editable.
        EXPECT_FALSE(list->IsCellEditable(1, page.PageColumn()));
        // Only one entry inserts before the first page: greyed for the others.
        ChoiceEdit other(page, 0, page.TypeColumn());
        EXPECT_TRUE(other.Choice().IsValueDisallowed(BlankBeforeFirst));
        // Committing the greyed value anyway is refused: the next line expects row 0 to keep
        // BlankSheet.
        other.Commit(BlankBeforeFirst);
        EXPECT_EQ(Stored(App().GetCoreData()).front().value.printType, BlankSheet);
        ChoiceEdit itself(page, 1, page.TypeColumn());
        EXPECT_FALSE(itself.Choice().IsValueDisallowed(BlankBeforeFirst));
    };
    // RunDialog returns the outcome after the dialog has closed. Its record is checked for the two
    // entries made on the new-row line.
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(Stored(outcome.record).size(), 2u);
}

TEST(TraysPage, TypedPagesAreReadAndTakenFromTheOtherRows)
{
    // Each case starts from a stored list, types pages into one row, and checks both the row
    // colours during the preview and the stored pages after the commit. For example, "covered in
    // part" types 3-5 over a row holding 1-10, which turns orange and is left with 1-2,6-10.
    struct Case {
        const char* name;
        PDTrayList before;
        const char* editedPages;   // the row edited, by its pages
        const char* typed;
        std::vector<wxColour> preview;   // every row while typing, in row order
        const char* after;               // every entry's pages afterwards
    } cases[] = {
        {"backwards", {Entry(OneSided, Tray1, 0, "9")}, "9", "3-1", {Window()}, "1-3"},
        {"repeated", {Entry(OneSided, Tray1, 0, "9")}, "9", "5,4,4-6", {Window()}, "4-6"},
        {"a tab stands on one page", {Entry(Tab, Auto, 0, "9")}, "9", "4,7", {Window()}, "7"},
        {"another row covered in full",
         {Entry(OneSided, Tray1, 0, "1"), Entry(TwoSided, Tray2, 0, "3-5")},
         "1",
         "1-10",
         {Window(), kRed},
         "1-10"},
        {"another row covered in part",
         {Entry(OneSided, Tray1, 0, "1"), Entry(TwoSided, Tray2, 0, "1-10")},
         "1",
         "3-5",
         {Window(), kOrange},
         "3-5 | 1-2,6-10"},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.section = kSection;
        run.options = WithInserter();
        // Store fills the record before RunDialog, so the page opens on the case's rows.
        Store(run.record, c.before);
        run.action = [&c](MainDialog&, Base4Panels& base) {
            TraysPPSPanel& page = Page(base);
            PDVListCtrlEx* list = page.GetList();
            const int row = RowOfPages(page, c.editedPages);
            ASSERT_GE(row, 0) << c.name;
            const std::string before = StoredPages(App().GetCoreData());
            PagesEdit edit(page, row);
            edit.Type(c.typed);
            // The preview must neither add nor remove rows, even for a row it would empty.
            ASSERT_EQ(list->GetRowCount(), static_cast<int>(c.preview.size())) << c.name;
            for (int i = 0; i < list->GetRowCount(); ++i)
                EXPECT_EQ(list->GetRowColour(i), c.preview[i]) << c.name << " row " << i;
            EXPECT_EQ(StoredPages(App().GetCoreData()), before) << c.name << ": typing stores nothing";
            edit.Commit();
            EXPECT_EQ(StoredPages(App().GetCoreData()), c.after) << c.name;
            for (int i = 0; i < list->GetRowCount(); ++i)
                EXPECT_EQ(list->GetRowColour(i), Window()) << c.name << " row " << i;
        };
        // The record after the dialog closes must match what the commit stored.
        EXPECT_EQ(StoredPages(RunDialog(run).record), c.after) << c.name;
    }
}

TEST(TraysPage, AListPastItsFieldIsNotStored)
{
    // Entries with long paper names, as many as fit; one more does not.
    PDTrayList fitting;
    // Entries with 600-character paper names are added one at a time, on pages 2, 4, 6 and so on.
    // This stops at the first list that no longer encodes into the field's width, so fitting holds
    // the longest list that still encodes.
    std::vector<unsigned char> buffer(tCDPageSpecificTrays::kWidth);
    for (unsigned page = 1;; ++page) {
        PDTrayEntry entry = Entry(OneSided, Tray1, 0, std::to_string(page * 2).c_str());
        entry.value.paperName = std::string(600, static_cast<char>('a' + page % 26));
        PDTrayList longer = fitting;
        longer.push_back(entry);
        if (!PDEncodeFromList(longer, buffer.data(), buffer.size(), nullptr))
            break;
        fitting.swap(longer);
    }
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    Store(run.record, fitting);
    // The stored pages before any edit; every later check compares against this.
    const std::string given = StoredPages(run.record);
    run.action = [&](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        PDVListCtrlEx* list = page.GetList();
        const int rows = list->GetRowCount();
        ASSERT_EQ(rows, static_cast<int>(fitting.size()));
        // The page is not yet showing its full-list state, since the list still fits.
        EXPECT_FALSE(page.IsListFullShown());
        // A row's pages typed so that the list grows past the field: the
        // row is red while typing, and the commit is refused.
        const wxString lastPages = list->GetCellText(rows - 1, page.PageColumn());
        {
            PagesEdit edit(page, rows - 1);
            std::string many;
            // Makes 1000 pages, 1001, 1003 and so on up to 2999, each followed by a comma. On the
            // last row this grows the list far past the field.
            for (unsigned p = 1001; p < 3000; p += 2)
                many += std::to_string(p) + ",";
            edit.Type(many.c_str());
            EXPECT_EQ(list->GetRowColour(rows - 1), kRed);
            edit.Commit();
        }
        // A refused commit leaves the record as it was and turns the full-list state on.
        EXPECT_TRUE(page.IsListFullShown());
        EXPECT_EQ(StoredPages(App().GetCoreData()), given);
        // The page shows the record's list again.
        EXPECT_EQ(list->GetRowCount(), rows);
        // The edited row shows its old pages again, read from the record.
        EXPECT_GE(RowOfPages(page, lastPages.utf8_str()), 0);
        EXPECT_EQ(PDGetCount(App().GetCoreData().PageSpecificTrays), fitting.size());
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(StoredPages(outcome.record), given);
    EXPECT_EQ(PDGetCount(outcome.record.PageSpecificTrays), fitting.size());
}

TEST(TraysPage, AChoiceInAColumnWithoutAFieldLeavesTheEntryAlone)
{
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    Store(run.record, {Entry(OneSided, Tray2, 0, "4-6")});
    run.action = [](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        {
            // The Page Number column has no choice of its own, so the page may leave the editor
            // empty. An item of value 0 is appended only so that Commit has something to choose.
            ChoiceEdit edit(page, 0, page.PageColumn());
            edit.Choice().AppendItem("x", new PDVChoiceContainer(0));
            edit.Commit(0);
        }
        // The row must still have its entry after such a commit.
        ASSERT_NE(page.GetRowEntry(0), nullptr);
        // The next edit stores the entry whole.
        ChoiceEdit edit(page, 0, page.TrayColumn());
        // Committing a tray rewrites the row's entry. The checks after the run show that type and
        // pages survived the odd commit.
        edit.Commit(Tray1);
    };
    const PDTrayList stored = Stored(RunDialog(run).record);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value.printType, OneSided);
    EXPECT_EQ(stored.front().value.source, Tray1);
    EXPECT_EQ(Pages(stored.front()), "4-6");
}

TEST(TraysPage, DeleteAfterAResortDeletesTheSelectedEntry)
{
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    // Record order 7, 3, 5; the list sorted by pages shows 3, 5, 7.
    Store(run.record, {Entry(OneSided, Tray1, 0, "7"), Entry(OneSided, Tray2, 0, "3"), Entry(TwoSided, Tray1, 0, "5")});
    run.action = [](MainDialog& dialog, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        PDVListCtrlEx* list = page.GetList();
        // After this sort the rows no longer follow record order: row 0 shows page 3 although it
        // is stored second.
        list->SortBy(page.PageColumn(), 0);
        ASSERT_EQ(list->GetCellText(0, page.PageColumn()), "3");
        const int row = RowOfPages(page, "5");
        list->SelectRow(row, 3, true);
        // The page refills when shown again: the record's order comes back
        // before the sort does.
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        // Showing the page again refills the list. The selection must still follow the entry on
        // page 5, not the row index it had under the sort.
        ClickSection(dialog, kSection);
        PumpEvents(20);
        std::vector<int> selected;
        list->GetSelectedRows(selected);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(list->GetCellText(selected[0], page.PageColumn()), "5");
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DELETE;
        key.SetEventObject(list);
        // The Delete key goes to the list's handler as a real key press would. It removes only the
        // selected entry and leaves the others in record order.
        list->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(StoredPages(App().GetCoreData()), "3 | 7");
        // With nothing selected after the delete, the delete-selected button is disabled.
        // Delete-all then empties both the list and the record.
        EXPECT_FALSE(Find<wxButton>(&page, "TRAYSPPS_BTN_DELETESELECTEDPPS")->IsEnabled());
        Press(Find<wxButton>(&page, "TRAYSPPS_BTN_DELETEALLPPS"));
        EXPECT_EQ(list->GetRowCount(), 0);
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(PDGetCount(outcome.record.PageSpecificTrays), 0u);
}

TEST(TraysPage, TabEntriesHiddenByTabImageShiftStayWhole)
{
    PDTrayEntry onTab = Entry(Tab, Auto, 0, "4");
    onTab.value.tab.pageMode = ePDLTPPSPageMode_Tab;
    onTab.value.tab.insert = ePDLTPPSInsert_Before;
    onTab.value.tab.tabPosition = 2;
    onTab.value.tab.SetText("Part One");
    PDTabSubData inserted;
    inserted.tabPosition = 3;
    inserted.SetText("Inserted");
    onTab.value.insertions.push_back(inserted);
    // With Tab Image Shift on, an entry in NoTab mode is kept out of the list.
    PDTrayEntry onBody = Entry(Tab, Auto, 0, "8");
    onBody.value.tab.pageMode = ePDLTPPSPageMode_NoTab;
    onBody.value.tab.SetText("On the body");

    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    run.record.TabImageShift.value = 1;
    Store(run.record, {onTab, onBody, Entry(OneSided, Tray1, 0, "10")});
    run.action = [](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        // The tab printed on the body is out of sight, the other shown.
        ASSERT_EQ(page.GetList()->GetRowCount(), 2);
        // Editing a shown row writes the whole list back. The loop below checks that both tab
        // entries, hidden or not, come back unchanged by SameEntry, and that only the edited entry
        // changed.
        ChoiceEdit edit(page, RowOfPages(page, "10"), page.TrayColumn());
        edit.Commit(Tray2);
    };
    const PDTrayList stored = Stored(RunDialog(run).record);
    ASSERT_EQ(stored.size(), 3u);
    int found = 0;
    for (const PDTrayEntry& entry : stored) {
        if (trays_pps::SameEntry(entry, onTab) || trays_pps::SameEntry(entry, onBody))
            ++found;
        else
            EXPECT_EQ(entry.value.source, Tray2);
    }
    EXPECT_EQ(found, 2);
}

TEST(TraysPage, BytesPastTheirChoicesShowTheDefault)
{
    PDTrayEntry odd = Entry(OneSided, Tray1, 0, "3");
    // Every descriptor byte is set past the values its column offers, so each cell has to fall
    // back to a default.
    odd.value.printType = 9;
    odd.value.source = 200;
    odd.value.multipleInsertions = 99;
    odd.value.staple = 77;
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    Store(run.record, {odd});
    run.action = [](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        PDVListCtrlEx* list = page.GetList();
        ASSERT_EQ(list->GetRowCount(), 1);
        PrinterDriverApp& app = App();
        EXPECT_EQ(list->GetCellText(0, page.TypeColumn()), app.GetLocalizedString(548));   // Same as Body
        EXPECT_EQ(list->GetCellText(0, page.TrayColumn()), app.GetLocalizedString(140));   // Auto
        EXPECT_EQ(list->GetCellText(0, page.StapleColumn()), app.GetLocalizedString(548));
        // Each choice column must still open with an item selected, even though the stored byte
        // matches none of them.
        for (int column : {page.TypeColumn(), page.TrayColumn(), page.SheetsColumn(), page.StapleColumn()}) {
            ChoiceEdit edit(page, 0, column);
            EXPECT_GE(edit.Choice().GetSelection(), 0) << column;
        }
    };
    RunDialog(run);
}

TEST(TraysPage, TheBodyAndTheOptionsRepairTheList)
{
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    // A blank sheet before the first page (no pages, one sheet), a one-sided entry stapled at a
    // corner on page 3, and a blank sheet from the inserter's first tray with three sheets on page
    // 5.
    Store(run.record, {Entry(BlankBeforeFirst, Auto, 1, ""), Entry(OneSided, Tray1, 0, "3", Corner),
                       Entry(BlankSheet, PITray1, 3, "5")});
    run.action = [](MainDialog&, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        PDVListCtrlEx* list = page.GetList();
        PrinterDriverApp& app = App();
        ASSERT_EQ(list->GetRowCount(), 3);
        EXPECT_FALSE(list->IsColumnHidden(page.SheetsColumn()));
        EXPECT_FALSE(list->IsColumnHidden(page.StapleColumn()));
        // With a finisher and an inserter, Sheets and Staple are shown and Punch is hidden.
        EXPECT_TRUE(list->IsColumnHidden(page.PunchColumn()));

        // Collation by group: every row red, nothing lost.
        SetFeatureValue<tCDCollate>(app, ePDLCollate_Group);
        for (int row = 0; row < list->GetRowCount(); ++row)
            EXPECT_EQ(list->GetRowColour(row), kRed) << row;
        // Marking rows red must not remove any entry from the record.
        EXPECT_EQ(Stored(app.GetCoreData()).size(), 3u);
        // Back to sorted collation so that the later steps see rows without faults.
        SetFeatureValue<tCDCollate>(app, ePDLCollate_Sort);

        // The staple of one entry becomes every positioned entry's.
        {
            ChoiceEdit edit(page, RowOfPages(page, "3"), page.StapleColumn());
            edit.Commit(TwoStaples);
        }
        // A front cover drops the sheet before the first page.
        SetFeatureValue<tCDFrontCoverTray>(app, static_cast<ePDLFrontCoverTray>(1));
        // The front cover removes the entry placed before the first page and leaves pages 3 and 5
        // in record order.
        EXPECT_EQ(StoredPages(app.GetCoreData()), "3 | 5");
        EXPECT_EQ(list->GetRowCount(), 2);

        // Without the post inserter its column goes and its sheets come
        // back to one from the main trays.
        app.SetInstallableOption<tCDPostInserter>(0);
        EXPECT_TRUE(list->IsColumnHidden(page.SheetsColumn()));
        const PDTrayList stored = Stored(app.GetCoreData());
        ASSERT_EQ(stored.size(), 2u);
        // The inserter-tray entry on page 5 falls back to Auto with one sheet, while the page 3
        // entry keeps the staple committed earlier.
        EXPECT_EQ(stored.back().value.source, Auto);
        EXPECT_EQ(stored.back().value.multipleInsertions, 1);
        EXPECT_EQ(stored.front().value.staple, TwoStaples);
    };
    RunDialog(run);
}

TEST(TraysPage, ChapterPagesAreReadAndKeptWhileTyped)
{
    DialogRun run;
    run.section = kSection;
    run.action = [](MainDialog&, Base4Panels& base) {
        PrinterDriverApp& app = App();
        auto* text = Find<PDVTextCtrl>(&base, "TRAYSPPS_TXT_CHAPTERPAGES");
        ASSERT_NE(text, nullptr);
        // Reads the ChapterPages field from the start of its bytes and formats the ranges the same
        // way the page column does.
        auto pages = [&app] {
            std::list<PDPageRange> ranges;
            unsigned long position = 0;
            PDReadRangeFromBuffer(app.GetCoreData().ChapterPages.bytes(), tCDChapterPages::kWidth, position, ranges);
            return PDRangesToString(ranges, nullptr, nullptr);
        };
        text->SetValue("1,10;20", true);
        // A semicolon is read as a separator like a comma.
        EXPECT_EQ(pages(), "1,10,20");
        std::string many;
        // Every odd page from 1 to 61, 31 pages with a trailing comma. The expected text lists the
        // 30 from 3 to 61.
        for (unsigned p = 1; p <= 61; p += 2)
            many += std::to_string(p) + ",";
        text->SetValue(wxString(many), true);
        EXPECT_EQ(pages(), "3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47,49,51,53,55,57,59,61");
        // The record changed elsewhere: shown, unless the field is being typed in.
        text->SetFocus();
        PumpEvents(20);
        const wxString typed = text->GetValue();
        unsigned char buffer[tCDChapterPages::kWidth] = {};
        unsigned long position = 0;
        PDWriteRangeToBuffer({PDPageRange(2, 2)}, buffer, sizeof buffer, position);
        SetFeatureValue<tCDChapterPages>(app, PDListValue(buffer));
        // The check is made only if the field really holds the focus. While typing, a record
        // change must not overwrite what is shown.
        if (wxWindow::FindFocus() == text) {
            EXPECT_EQ(text->GetValue(), typed);
        }
        // Moving the focus to the list means the field is no longer being typed in, so the next
        // record change must show.
        Find<wxWindow>(&base, "TRAYSPPS_LIST_PAGES")->SetFocus();
        PumpEvents(20);
        // The buffer and the write position are reset so that only the range 4-4 is encoded.
        std::memset(buffer, 0, sizeof buffer);
        position = 0;
        PDWriteRangeToBuffer({PDPageRange(4, 4)}, buffer, sizeof buffer, position);
        SetFeatureValue<tCDChapterPages>(app, PDListValue(buffer));
        EXPECT_EQ(text->GetValue(), "4");
    };
    RunDialog(run);
}

TEST(TraysPage, AChangeMadeElsewhereShowsWhenThePageIsShownAgain)
{
    DialogRun run;
    run.section = kSection;
    run.options = WithInserter();
    Store(run.record, {Entry(OneSided, Tray1, 0, "2")});
    run.action = [](MainDialog& dialog, Base4Panels& base) {
        TraysPPSPanel& page = Page(base);
        ASSERT_EQ(page.GetList()->GetRowCount(), 1);
        // The change is made while another section is shown, so only showing the page again can
        // bring it in.
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        PDCoreData changed = App().GetCoreData();
        Store(changed, {Entry(OneSided, Tray1, 0, "2"), Entry(TwoSided, Tray2, 0, "6-7")});
        // The feature is set through the app with the whole encoded field, as a change from
        // elsewhere would arrive.
        SetFeatureValue<tCDPageSpecificTrays>(App(), PDListValue(changed.PageSpecificTrays));
        ClickSection(dialog, kSection);
        EXPECT_EQ(page.GetList()->GetRowCount(), 2);
        EXPECT_GE(RowOfPages(page, "6-7"), 0);
    };
    RunDialog(run);
}

TEST(TraysPage, ScreenshotsInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run;
        run.section = kSection;
        run.options = WithInserter();
        // The record's document staple is set to two staples alongside the per-entry staples, so
        // the screenshot shows them together.
        run.record.Staple.value = ePDLStaple_2Staple;
        PDTrayEntry named = Entry(TwoSided, Tray2, 0, "3-5,9");
        named.value.paperName = "Unlisted Stock";
        Store(run.record, {Entry(BlankBeforeFirst, Auto, 1, ""), Entry(OneSided, Tray1, 0, "1", TwoStaples), named,
                           Entry(BlankSheet, PITray1, 3, "12"), Entry(OneSided, Tray1, 0, "")});
        run.action = [&](MainDialog& dialog, Base4Panels& base) {
            Find<PDVTextCtrl>(&base, "TRAYSPPS_TXT_CHAPTERPAGES")->SetValue("1,10,20", true);
            PumpEvents(150);
            const std::string file = dir + "/page-settings-" + language.code + ".png";
            // The path is passed to the expectation so a failed capture names its file.
            EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
        };
        RunDialog(run);
    });
}
