// The extended list as a window: one refresh after the last unlock with the
// scroll positions deferred while locked, in-place editing (a vetoed edit
// leaves nothing behind, Escape ends without commit and gives Escape back to
// the dialog, commit and end at most once), check-box cells, header clicks,
// and what it draws.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/settings.h>

#include <functional>

#include "choice.h"
#include "controls-fixture.h"
#include "list-ctrl-editing.h"
#include "list-ctrl-ex.h"
#include "tabs-pps-panel.h"
#include "text-ctrl.h"

namespace {

// Counts the refreshes that reach the window and answers the choice pop-up
// with a preset pick.
class TestList : public PDVListCtrlEx {
public:
    // Counts only the refreshes that arrive while the model's lock is free, so a test can tell
    // that updates made under a lock never reach the window; the call is still forwarded so the
    // list draws as usual.
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override
    {
        if (!Model().Lock().IsLocked())
            ++refreshes;
        PDVListCtrlEx::Refresh(erase, rect);
    }
    // Calls wxPanel's accessors by qualified name, which skips the list's own GetScrollPos and
    // GetScrollRange; these report what the window's scroll bar holds, while the list's versions
    // are expected to answer a position deferred under a lock.
    int WindowScrollPos(int orientation) const { return wxPanel::GetScrollPos(orientation); }
    int WindowScrollRange(int orientation) const { return wxPanel::GetScrollRange(orientation); }

    // Tests reset this after ShowFrame so that only refreshes caused by their own steps are
    // counted.
    int refreshes = 0;
    // The index PopUpChoice answers with; -1 plays a pop-up dismissed without a pick, which is
    // expected to produce choice-end instead of choice-commit.
    int pick = -1;
    // Lets a test show that a vetoed choice edit never opens its pop-up.
    int popUps = 0;

protected:
    // Replaces the interactive pop-up so the tests run without a user; the choice and the point
    // are ignored and the preset pick is returned.
    int PopUpChoice(PDVChoice*, const wxPoint&) override
    {
        ++popUps;
        return pick;
    }
};

// Records the list's events by name.
class ListEvents : public wxEvtHandler {
public:
    explicit ListEvents(PDVListCtrlEx* list)
    {
        // Pairs each editing event of the list with the name pushed onto heard, so expected
        // sequences can be written as lists of names.
        const std::pair<wxEventTypeTag<PDVListCtrlExEvent>, const char*> types[] = {
            {PDVEVT_LISTCTRLEX_CELL_TOGGLED, "toggled"},   {PDVEVT_LISTCTRLEX_CHOICE_BEGIN, "choice-begin"},
            {PDVEVT_LISTCTRLEX_CHOICE_COMMIT, "choice-commit"}, {PDVEVT_LISTCTRLEX_CHOICE_END, "choice-end"},
            {PDVEVT_LISTCTRLEX_TEXT_BEGIN, "text-begin"},  {PDVEVT_LISTCTRLEX_TEXT_CHANGED, "text-changed"},
            {PDVEVT_LISTCTRLEX_TEXT_END, "text-end"},      {PDVEVT_LISTCTRLEX_TEXT_COMMIT, "text-commit"},
        };
        for (const auto& type : types) {
            // Copied into a std::string so that each lambda holds its own name instead of a
            // pointer into the table.
            const std::string name = type.second;
            // The name is recorded before anything else, so heard keeps the order in which the
            // list sent its events.
            list->Bind(type.first, [this, name](PDVListCtrlExEvent& event) {
                heard.push_back(name);
                // The text is read when the commit is sent, so committedText holds what the editor
                // showed at that moment.
                if (name == "text-commit" && event.text != nullptr)
                    committedText = event.text->GetValue();
                // Fills the choice as a begin handler would, with two items and the first one
                // selected, so the preset pick has something to land on; pick 1 selects "two".
                if (name == "choice-begin" && event.choice != nullptr) {
                    event.choice->Append("one");
                    event.choice->Append("two");
                    event.choice->SetSelection(0);
                }
                if (name == "choice-commit" && event.choice != nullptr)
                    committedChoice = event.choice->GetSelection();
                // Assigned on every event but true only for the two begin events and only while
                // vetoBegins is set, so commits and ends are never vetoed.
                event.veto = vetoBegins && (name == "text-begin" || name == "choice-begin");
            });
        }
        // The selection event is a plain wxCommandEvent, so it is bound apart from the table.
        list->Bind(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, [this](wxCommandEvent&) { heard.push_back("selection"); });
    }
    bool vetoBegins = false;
    std::vector<std::string> heard;
    wxString committedText;
    int committedChoice = -1;
};

// Builds a key event of the given type and code and processes it synchronously through the
// window's handler chain, so its effects can be checked on return without a real keyboard.
void SendKey(wxWindow* window, wxEventType type, int code)
{
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// The command flag is stored as Control being down; the header test uses it to clear the sort.
void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool command = false)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_controlDown = command;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Children already being deleted are skipped, so an editor destroyed but not yet gone from the
// child list is not counted.
size_t CountChildren(wxWindow* parent, const wxClassInfo* type)
{
    size_t count = 0;
    for (wxWindow* child : parent->GetChildren())
        if (child->IsKindOf(type) && !child->IsBeingDeleted())
            ++count;
    return count;
}

class ListCtrlTest : public ControlsTest {
protected:
    // Column 0 is a 120-pixel text-edited Name column and column 1 an 80-pixel choice-edited Size
    // column; row r shows "row %02d", carries r as its data and has size r % 3, so row 4 reads
    // "row 04" with size "1".
    TestList* MakeList(wxWindow* parent, int rows)
    {
        auto* list = new TestList;
        list->Create(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
        list->InsertColumn("Name", 0, 120);
        list->InsertColumn("Size", 2, 80);
        list->SetColumnEditorKind(0, kListCellTextEditor);
        list->SetColumnEditorKind(1, kListCellChoiceEditor);
        for (int r = 0; r < rows; ++r) {
            // AppendTextRow returns the new row's index, which addresses its second cell.
            const int row = list->AppendTextRow(wxString::Format("row %02d", r), static_cast<uintptr_t>(r));
            list->SetCellText(row, 1, wxString::Format("%d", r % 3));
        }
        return list;
    }
};

TEST_F(ListCtrlTest, OneRefreshAfterTheLastUnlockAndScrollPositionsDeferred)
{
    TestList* list = MakeList(frame_, 0);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    list->refreshes = 0;
    {
        // Two nested lockers: the expectations check that releasing the inner one alone draws
        // nothing and sets no scroll bar.
        PDVListCtrlEx::UpdateLocker outer;
        list->LockUpdates(outer);
        {
            PDVListCtrlEx::UpdateLocker inner;
            list->LockUpdates(inner);
            for (int r = 0; r < 100; ++r)
                list->SetCellText(list->AppendRow(r), 0, wxString::Format("%d", r));
            // Asked for under a lock, so the position is held back until the last locker goes.
            list->ScrollToRow(40);
        }
        EXPECT_EQ(list->refreshes, 0) << "nothing is drawn while a lock is held";
        EXPECT_EQ(list->GetScrollPos(wxVERTICAL), 40) << "the deferred position answers";
        EXPECT_EQ(list->GetScrollRange(wxVERTICAL), 100);
        EXPECT_EQ(list->WindowScrollPos(wxVERTICAL), 0) << "the bar itself is untouched";
    }
    // Leaving the outer scope releases the last locker, which draws once and applies the deferred
    // position 40 and range 100 to the bar.
    EXPECT_EQ(list->refreshes, 1) << "exactly one refresh after the final unlock";
    EXPECT_EQ(list->WindowScrollPos(wxVERTICAL), 40);
    EXPECT_EQ(list->WindowScrollRange(wxVERTICAL), 100);
    EXPECT_EQ(list->GetFirstVisibleRow(), 40);

    // Deleting the last rows while scrolled to the end moves the first row up.
    list->ScrollToRow(100);
    // Taken after scrolling to the end, so removing rows from the bottom must pull the first
    // visible row up to keep the list filled.
    const int first = list->GetFirstVisibleRow();
    {
        PDVListCtrlEx::UpdateLocker locker;
        list->LockUpdates(locker);
        // Ten rows leave from the end under a lock, so the adjustment happens once at the unlock.
        for (int r = 0; r < 10; ++r)
            list->DeleteRow(list->GetRowCount() - 1);
    }
    EXPECT_LT(list->GetFirstVisibleRow(), first);
    EXPECT_EQ(list->GetLastVisibleRow(), list->GetRowCount() - 1) << "no empty space below the last row";
}

// The selection event came after the row was gone: its handler could no
// longer read the row that left the selection.
TEST_F(ListCtrlTest, DeletingASelectedRowDeselectsItWhileItIsStillThere)
{
    TestList* list = MakeList(frame_, 3);
    // Row 1 is selected and becomes the row whose deselection is observed.
    list->SelectRow(1, 1, true);
    ASSERT_TRUE(list->IsRowSelected(1));
    std::vector<std::string> seen;
    // Writes down what the handler can read when the event arrives; the expected string shows
    // three rows, with "row 01" still in place and the selection already empty.
    list->Bind(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, [&](wxCommandEvent&) {
        seen.push_back(std::to_string(list->GetRowCount()) + " rows, selected " +
                       std::to_string(list->GetSelectedCount()) + ", row 1 " +
                       list->GetCellText(1, 0).utf8_string());
    });
    // After the deletion row 1 holds what was "row 02".
    list->DeleteRow(1);
    EXPECT_EQ(seen, std::vector<std::string>({"3 rows, selected 0, row 1 row 01"}));
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetCellText(1, 0), "row 02");
    list->DeleteRow(0);
    EXPECT_EQ(seen.size(), 1u) << "an unselected row leaves the selection as it is";
}

TEST_F(ListCtrlTest, OutOfRangeIndicesChangeNothingInTheWindow)
{
    TestList* list = MakeList(frame_, 3);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    // Each call below names a row past the three rows, a column past the two columns or a negative
    // index, and none of them may change the rows, the selection or open an editor.
    list->SetCellText(3, 0, "x");
    list->SetCellText(0, 2, "x");
    list->SetCellText(-1, -1, "x");
    list->DeleteRow(7);
    list->SetColumnWidth(9, 50);
    list->SelectRow(12, 1);
    list->ClickCell(50, 0);
    list->BeginTextEdit(9, 0);
    list->BeginChoiceEdit(0, 5);
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->GetSelectedCount(), 0);
    EXPECT_FALSE(list->EnsureVisible(-1));
    EXPECT_FALSE(list->EnsureVisible(4));
}

TEST_F(ListCtrlTest, FittedCheckBoxColumnWidth)
{
    auto* list = new TestList;
    list->Create(frame_, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    // A single check-box column; width -1 asks for a fitted width, which is 8 with the header
    // shown and no rows, 18 with one row, and 0 with no rows and the header hidden.
    const int column = list->InsertColumn("", 0, 50);
    list->SetColumnEditorKind(column, kListCellCheckBox);
    list->SetColumnWidth(column, -1);
    EXPECT_EQ(list->GetColumnWidth(column), 8) << "the title part without rows";
    list->AppendRow();
    list->SetColumnWidth(column, -1);
    EXPECT_EQ(list->GetColumnWidth(column), 18);
    list->DeleteAllRows();
    list->SetShowHeader(false);
    list->SetColumnWidth(column, -1);
    EXPECT_EQ(list->GetColumnWidth(column), 0);
}

TEST_F(ListCtrlTest, VetoedEditLeavesNothingBehind)
{
    TestList* list = MakeList(frame_, 3);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    // Created after ShowFrame, so only events sent by the edits below are recorded.
    ListEvents events(list);
    // Every begin is vetoed, so neither edit may leave an editor, a child control or a pop-up
    // behind.
    events.vetoBegins = true;
    list->SetSelectionMode(0);
    list->BeginTextEdit(1, 0);
    list->BeginChoiceEdit(1, 1);
    PumpEvents(50);
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    EXPECT_EQ(CountChildren(list, wxCLASSINFO(PDVTextCtrl)), 0u);
    EXPECT_EQ(CountChildren(list, wxCLASSINFO(PDVChoice)), 0u);
    EXPECT_EQ(list->popUps, 0) << "a vetoed choice never opens";
    EXPECT_EQ(events.heard, std::vector<std::string>({"text-begin", "choice-begin"}));
    // A finishing call after the vetoes must send neither a commit nor an end.
    list->UpdateEditor(1);
    EXPECT_EQ(events.heard.size(), 2u) << "no commit or end follows a veto";
}

TEST_F(ListCtrlTest, EscapeEndsWithoutCommitAndGivesEscapeBackToTheDialog)
{
    wxDialog dialog(frame_, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 300));
    TestList* list = MakeList(&dialog, 3);
    dialog.Show();
    PumpEvents(100);
    ListEvents events(list);
    list->SetSelectionMode(0);
    // Kept to check that the dialog gets its Escape back once the editor closes.
    const int escapeBefore = dialog.GetEscapeId();

    list->BeginTextEdit(1, 0);
    ASSERT_NE(list->GetActiveEditor(), nullptr);
    // The editor's control is expected to be the list's text control, preset with the cell's text.
    auto* text = dynamic_cast<PDVTextCtrl*>(list->GetActiveEditor()->GetControl());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "row 01");
    EXPECT_EQ(dialog.GetEscapeId(), wxID_NONE) << "Escape belongs to the editor while it is open";
    // The key-up after a keystroke is what produces text-changed in the expected sequence.
    SendKey(text, wxEVT_KEY_UP, 'a');
    // Escape arrives as a character event; it closes the editor without a commit and hands the
    // escape id back to the dialog.
    SendKey(text, wxEVT_CHAR, WXK_ESCAPE);
    EXPECT_EQ(dialog.GetEscapeId(), escapeBefore);
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    list->UpdateEditor(1);
    PumpEvents(50);
    EXPECT_EQ(events.heard, std::vector<std::string>({"text-begin", "text-changed", "text-end"}));
    // The pump above lets the deferred deletion of the editor run before the children are counted.
    EXPECT_EQ(CountChildren(list, wxCLASSINFO(PDVTextCtrl)), 0u) << "the editor is deleted afterwards";

    // Return commits once and sends no end; a later loss of focus does nothing.
    events.heard.clear();
    list->BeginTextEdit(2, 0);
    ASSERT_NE(list->GetActiveEditor(), nullptr);
    text = dynamic_cast<PDVTextCtrl*>(list->GetActiveEditor()->GetControl());
    // ChangeValue sets the text without a typing event, so no text-changed appears below.
    text->ChangeValue("renamed");
    wxWindow* control = text;
    // Return commits once; the expected list has no text-end after the commit.
    SendKey(control, wxEVT_CHAR, WXK_RETURN);
    EXPECT_EQ(events.heard, std::vector<std::string>({"text-begin", "text-commit"}));
    EXPECT_EQ(events.committedText, "renamed");
    EXPECT_EQ(dialog.GetEscapeId(), escapeBefore);

    // A press elsewhere commits the open editor before it is handled.
    events.heard.clear();
    list->BeginTextEdit(0, 0);
    ASSERT_NE(list->GetActiveEditor(), nullptr);
    // Scrolling while an editor is open is the press elsewhere: the scroll event commits the
    // editor and closes it before it is handled.
    list->ScrollLines(1);
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    list->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(events.heard, std::vector<std::string>({"text-begin", "text-commit"}));
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    PumpEvents(50);
    dialog.Hide();
}

// A layout while a cell is edited takes the editor onto its cell as the
// list lies afterwards: a list widened so that a cell that lay beyond its
// right edge (its editor fitted over the column before it) is in view, and
// a column before the cell widened.
TEST_F(ListCtrlTest, AnOpenEditorLiesOnItsCellAfterALayout)
{
    // Each case gives the list's starting width and a layout step that moves cell (1, 1) away from
    // where its editor was placed.
    struct Case {
        const char* layout;
        int listWidth;
        std::function<void(TestList*)> apply;
    };
    // Column 1 spans x 120 to 200, which runs past a 150-wide list; in a 400-wide list, widening
    // column 0 from 120 to 170 moves the cell's left edge from 120 to 170.
    const Case cases[] = {
        {"the list widened", 150, [](TestList* list) { list->SetSize(wxSize(400, 200)); }},
        {"the first column widened", 400, [](TestList* list) { list->SetColumnWidth(0, 170); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        TestList* list = MakeList(frame_, 3);
        list->SetSize(wxSize(c.listWidth, 200));
        ShowFrame();
        list->SetSelectionMode(0);
        list->BeginTextEdit(1, 1);
        ASSERT_NE(list->GetActiveEditor(), nullptr);
        wxWindow* editor = list->GetActiveEditor()->GetControl();
        const wxPoint before = editor->GetPosition();
        c.apply(list);
        PumpEvents(100);
        wxRect cell;
        ASSERT_TRUE(list->GetCellRect(1, 1, cell));
        // Guards the case itself: if the layout did not move the cell, the next check would pass
        // trivially.
        ASSERT_NE(cell.GetPosition(), before) << "the layout moved the cell from under the editor";
        EXPECT_EQ(editor->GetPosition(), cell.GetPosition());
        // An editor is at least 100 pixels wide, so over the 80-pixel column 1 it is 100 wide.
        EXPECT_EQ(editor->GetSize().x, std::max(100, cell.width));
        list->UpdateEditor(2);
        // Each case builds its own list; destroying it and pumping lets it go before the next case
        // starts.
        list->Destroy();
        PumpEvents(50);
    }
}

TEST_F(ListCtrlTest, ThePageFinishesTheEditorsOfItsLists)
{
    auto* page = new TabsPPSPanel;
    page->Create(frame_, wxID_ANY);
    TestList* list = MakeList(page, 2);
    sizer_->Add(page, 1, wxEXPAND);
    ShowFrame();
    ListEvents events(list);
    list->SetSelectionMode(0);
    list->BeginTextEdit(0, 0);
    ASSERT_NE(list->GetActiveEditor(), nullptr);
    // Hiding the page commits the open editor in its list, as the expected begin and commit show.
    page->OnPageHidden();
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    EXPECT_EQ(events.heard, std::vector<std::string>({"text-begin", "text-commit"}));
}

TEST_F(ListCtrlTest, ChoiceEditorCommitsAPickAndEndsOnDismissal)
{
    TestList* list = MakeList(frame_, 3);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    ListEvents events(list);
    list->SetSelectionMode(0);
    // With pick 1 the pop-up commits at once and the begin handler's second item, index 1, is
    // committed.
    list->pick = 1;
    list->BeginChoiceEdit(0, 1);
    EXPECT_EQ(events.heard, std::vector<std::string>({"choice-begin", "choice-commit"}));
    EXPECT_EQ(events.committedChoice, 1);
    events.heard.clear();
    // A dismissed pop-up ends the edit with no commit and leaves no choice control behind.
    list->pick = -1;
    list->BeginChoiceEdit(0, 1);
    EXPECT_EQ(events.heard, std::vector<std::string>({"choice-begin", "choice-end"}));
    EXPECT_EQ(list->GetActiveEditor(), nullptr);
    PumpEvents(50);
    EXPECT_EQ(CountChildren(list, wxCLASSINFO(PDVChoice)), 0u);
}

TEST_F(ListCtrlTest, ClicksSelectOrEditAndCheckBoxesToggleWithoutSelecting)
{
    TestList* list = MakeList(frame_, 4);
    // The new column becomes column 2, 40 pixels wide, holding a check box in each of the four
    // rows.
    list->InsertColumn("On", 1, 40);
    list->SetColumnEditorKind(2, kListCellCheckBox);
    for (int r = 0; r < 4; ++r)
        list->SetCellKind(r, 2, kListCellCheckBox);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    ListEvents events(list);

    // The first click on an unselected row only selects it; a second click on the same cell opens
    // its editor.
    list->ClickCell(1, 0);
    EXPECT_TRUE(list->IsRowSelected(1));
    EXPECT_EQ(list->GetActiveEditor(), nullptr) << "the first click on an unselected row only selects it";
    list->ClickCell(1, 0);
    ASSERT_NE(list->GetActiveEditor(), nullptr) << "the second click edits";
    // Closes the editor so the check-box clicks below start with none open.
    list->UpdateEditor(2);

    events.heard.clear();
    // A click on a check-box cell flips its flag and sends toggled, leaving the selection at row
    // 1.
    list->ClickCell(3, 2);
    EXPECT_TRUE(list->GetCellFlag(3, 2));
    EXPECT_EQ(events.heard, std::vector<std::string>({"toggled"}));
    std::vector<int> selected;
    list->GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({1})) << "a check-box click leaves the selection";
    // Once the column is not editable, a click leaves the flag as it was.
    list->SetColumnEditable(2, false);
    list->ClickCell(3, 2);
    EXPECT_TRUE(list->GetCellFlag(3, 2)) << "a cell that is not editable does not flip";
}

TEST_F(ListCtrlTest, HeaderClicksSortAscendingThenDescending)
{
    TestList* list = MakeList(frame_, 4);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    list->SelectRow(2, 3);
    // x 160 falls inside the Size header, which spans 120 to 200, halfway down the header's
    // height.
    const wxPoint sizeHeader(120 + 40, list->GetHeaderHeight() / 2);
    SendMouse(list, wxEVT_LEFT_DOWN, sizeHeader);
    SendMouse(list, wxEVT_LEFT_UP, sizeHeader);
    EXPECT_EQ(list->Model().GetSortColumn(), 1);
    EXPECT_EQ(list->Model().GetSortDirection(), 0);
    // Sizes 0 1 2 0: stable ascending gives rows 0 3 1 2.
    EXPECT_EQ(list->GetRowData(1), 3u);
    // The current row was on the row whose data is 2 before the sort and is expected to stay with
    // that row.
    EXPECT_EQ(list->GetRowData(list->GetCurrentRow()), 2u) << "the current row follows its row";
    SendMouse(list, wxEVT_LEFT_DOWN, sizeHeader);
    SendMouse(list, wxEVT_LEFT_UP, sizeHeader);
    EXPECT_EQ(list->Model().GetSortDirection(), 1);
    // A second click reverses the direction, so a row of size 2, the one with data 2, comes first.
    EXPECT_EQ(list->GetRowData(0), 2u);
    // With Control down the click clears the sort column but leaves the rows in their descending
    // order.
    SendMouse(list, wxEVT_LEFT_DOWN, sizeHeader, true);
    SendMouse(list, wxEVT_LEFT_UP, sizeHeader, true);
    EXPECT_EQ(list->Model().GetSortColumn(), -1) << "the command key clears the sort";
    EXPECT_EQ(list->GetRowData(0), 2u) << "without reordering";
}

TEST_F(ListCtrlTest, KeysMoveTheCurrentRowButNeverOntoTheNewRowLine)
{
    TestList* list = MakeList(frame_, 3);
    // The new-row line is counted by GetRowCount(true), giving 3 + 1 = 4, but is never a target of
    // the arrow keys.
    list->SetNewRowMode(2, "Add...");
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    EXPECT_EQ(list->GetRowCount(true), 4);
    SendKey(list, wxEVT_KEY_DOWN, WXK_UP);
    EXPECT_EQ(list->GetCurrentRow(), 1) << "from an unset current row (read as the last) one up";
    // From row 1, the first Down reaches 2 and the next two stop there, since the only line below
    // is the new-row line.
    SendKey(list, wxEVT_KEY_DOWN, WXK_DOWN);
    SendKey(list, wxEVT_KEY_DOWN, WXK_DOWN);
    SendKey(list, wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_EQ(list->GetCurrentRow(), 2);
    std::vector<int> selected;
    list->GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({2}));
    // Home goes to the first row.
    SendKey(list, wxEVT_KEY_DOWN, WXK_HOME);
    EXPECT_EQ(list->GetCurrentRow(), 0);
}

TEST_F(ListCtrlTest, DrawsSelectionHeaderAndNewRowLine)
{
    TestList* list = MakeList(frame_, 5);
    list->SetNewRowMode(2, "Add a row");
    // A title wider than its 120-pixel column, drawn so the capture shows how it is cut.
    list->SetColumnTitle(0, "A title much too long for its column of one hundred and twenty pixels");
    list->SelectRow(1, 3);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    list->Refresh();
    list->Update();
    PumpEvents(200);
    const std::string path = ArtifactDir() + "/list-ctrl.png";
    // The capture is saved as a PNG and read back, so the check below works on the pixels that
    // were drawn.
    ASSERT_TRUE(CaptureWindow(list, path));
    wxImage shot(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    wxRect row;
    ASSERT_TRUE(list->GetRowRect(1, row));
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // Maps a client point into the shot by assuming the client area sits centred in it: half the
    // difference between shot size and client size is added on each axis.
    const wxPoint offset = list->GetClientAreaOrigin();
    int matches = 0;
    // Samples every third pixel along the row, 3 pixels below its top and 2 in from each end; with
    // a row over 30 pixels wide this gives more than ten samples to compare.
    for (int x = row.x + 2; x < row.x + row.width - 2; x += 3) {
        const int px = x + offset.x + (shot.GetWidth() - list->GetClientSize().GetWidth()) / 2;
        const int py = row.y + 3 + (shot.GetHeight() - list->GetClientSize().GetHeight()) / 2;
        if (px >= 0 && py >= 0 && px < shot.GetWidth() && py < shot.GetHeight() &&
            shot.GetRed(px, py) == highlight.Red() && shot.GetGreen(px, py) == highlight.Green() &&
            shot.GetBlue(px, py) == highlight.Blue())
            ++matches;
    }
    // More than ten samples must match the system highlight colour exactly.
    EXPECT_GT(matches, 10) << "the selected row is filled with the highlight colour";
}

}  // namespace

// Column captions and the new-row line registered with the application
// follow the dialog language; a list that is no localized list gets nothing.
TEST_F(ListCtrlTest, LocalizedColumnsAndNewRowLineFollowTheLanguage)
{
    TestList* list = MakeList(frame_, 2);
    sizer_->Add(list, 1, wxEXPAND);
    ShowFrame();
    // Starts from language 0 so the registrations below begin from a known language.
    app_->SetLanguageValue(0);
    app_->ReapplyLocalizedItems();
    // The new column is appended after the two existing ones, so its index is 2, and it takes the
    // alignment that was passed.
    const int pages = app_->AddLocalizedListColumn(list, 475, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(list->Model().Column(pages)->alignment, 1u);
    // Registering the new-row line also sets the model's new-row mode to 2, so GetRowCount(true)
    // counts the two rows plus that line.
    app_->SetLocalizedListTitle(list, 451, 2);
    EXPECT_EQ(list->Model().GetNewRowMode(), 2u);
    EXPECT_EQ(list->GetRowCount(true), 3);
    struct Step {
        unsigned language;
        const char* caption;   // UTF-8
    } steps[] = {{2, "Seiten"}, {1, "\xe3\x83\x9a\xe3\x83\xbc\xe3\x82\xb8"}, {0, "Pages"}};
    // For each language the caption must equal both the application's localized string and the
    // literal given, and the new-row line must be localized and not empty.
    for (const Step& step : steps) {
        app_->SetLanguageValue(step.language);
        app_->ReapplyLocalizedItems();
        EXPECT_EQ(list->Model().Column(pages)->title, app_->GetLocalizedString(475)) << step.language;
        EXPECT_EQ(list->Model().Column(pages)->title, wxString::FromUTF8(step.caption)) << step.language;
        EXPECT_EQ(list->Model().GetNewRowText(), app_->GetLocalizedString(451)) << step.language;
        EXPECT_FALSE(list->Model().GetNewRowText().empty());
    }
    // The last step returned to language 0, whose new-row text is checked as a literal.
    EXPECT_EQ(list->Model().GetNewRowText(), "Please double-click here to add a page-specific form");
    // A window that is no localized list, and a null pointer, get -1 and no column.
    EXPECT_EQ(app_->AddLocalizedListColumn(frame_, 475, 0), -1);
    EXPECT_EQ(app_->AddLocalizedListColumn(nullptr, 475, 0), -1);
}
