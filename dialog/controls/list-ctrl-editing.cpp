// In-place editing of the extended list and its notification events: a
// text field or a choice laid over a cell, driven through a handler pushed
// on the editor (the wrapper), which commits at most once and ends at most
// once.
#include <wx/dialog.h>
#include <wx/menu.h>

#include "choice.h"
#include "list-ctrl-editing.h"
#include "text-ctrl.h"

// The order of these definitions is the order of the event types.
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, wxCommandEvent);
// The toggle and cell-editing events carry a PDVListCtrlExEvent with the row, the column and the
// editor; only the selection event above is a plain command event.
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_CELL_TOGGLED, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_BEGIN, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_COMMIT, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_END, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_TEXT_BEGIN, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_TEXT_CHANGED, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_TEXT_END, PDVListCtrlExEvent);
wxDEFINE_EVENT(PDVEVT_LISTCTRLEX_TEXT_COMMIT, PDVListCtrlExEvent);

PDVListCtrlExEvent::PDVListCtrlExEvent(wxEventType type, wxObject* list) : wxEvent(wxID_ANY, type)
{
    // The list is the event object, so handlers can tell which list sent the event.
    SetEventObject(list);
}

// ---- the wrapper ------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(PDVListCtrlEx::PDVListCtrlExControlWrapper, wxEvtHandler)
    EVT_CHAR(PDVListCtrlEx::PDVListCtrlExControlWrapper::OnChar)
    EVT_KEY_UP(PDVListCtrlEx::PDVListCtrlExControlWrapper::OnKeyUp)
    EVT_KILL_FOCUS(PDVListCtrlEx::PDVListCtrlExControlWrapper::OnKillFocus)
    EVT_CHOICE(wxID_ANY, PDVListCtrlEx::PDVListCtrlExControlWrapper::OnChoice)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

wxDialog* TopDialog(wxWindow* window)
{
    // The result is null for a null window or when the top-level parent is not a dialog, and the
    // wrapper then leaves Escape alone.
    return window != nullptr ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)) : nullptr;
}

}  // namespace

PDVListCtrlEx::PDVListCtrlExControlWrapper::PDVListCtrlExControlWrapper(PDVListCtrlEx* list, wxWindow* control,
                                                                        uint32_t row, uint32_t column)
    : list_(list), control_(control), row_(row), column_(column)
{
    control_->SetFocus();
    // A pushed handler sees the control's key, focus and choice events before the control does,
    // which lets OnChar take Escape and Return.
    control_->PushEventHandler(this);
    if (wxDialog* dialog = TopDialog(list_)) {
        savedEscapeId_ = dialog->GetEscapeId();
        // While the edit runs, Escape must reach OnChar to cancel the edit instead of closing the
        // dialog. RestoreEscape puts the saved id back.
        dialog->SetEscapeId(wxID_NONE);
        escapeSaved_ = true;
    }
}

PDVListCtrlEx::PDVListCtrlExControlWrapper::~PDVListCtrlExControlWrapper()
{
    // This flag stops End from scheduling this object's deletion again while the destructor is
    // already running.
    destroying_ = true;
    if (!ended_)
        End();
    // The weak reference is null when the control died first, for example together with the list.
    if (control_ != nullptr && !control_->IsBeingDeleted())
        control_->Destroy();
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::RestoreEscape()
{
    if (!escapeSaved_)
        return;
    // The flag is cleared first, so the id is restored only once even though CommitAndEnd and End
    // both call this.
    escapeSaved_ = false;
    if (wxDialog* dialog = TopDialog(list_))
        dialog->SetEscapeId(savedEscapeId_);
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::Send(wxEventType type)
{
    // At most one cast succeeds, and the other editor pointer reaches the event as null.
    auto* choice = dynamic_cast<PDVChoice*>(control_.get());
    auto* text = dynamic_cast<PDVTextCtrl*>(control_.get());
    list_->SendCellEvent(type, static_cast<int>(row_), static_cast<int>(column_), choice, text);
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::Commit()
{
    if (committed_)
        return;
    // The commit counts as done even without a list or control, so a later End sends no end event.
    committed_ = true;
    if (list_ == nullptr || control_ == nullptr)
        return;
    if (dynamic_cast<PDVChoice*>(control_.get()) != nullptr)
        Send(PDVEVT_LISTCTRLEX_CHOICE_COMMIT);
    else if (dynamic_cast<PDVTextCtrl*>(control_.get()) != nullptr)
        Send(PDVEVT_LISTCTRLEX_TEXT_COMMIT);
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::End()
{
    if (ended_)
        return;
    ended_ = true;
    RestoreEscape();
    // The liveness checks run before the control is hidden and detached. An end event is sent only
    // for an edit that was not committed, so a commit is never followed by a cancel.
    const bool controlAlive = control_ != nullptr && !control_->IsBeingDeleted();
    const bool listAlive = list_ != nullptr && !list_->IsBeingDeleted();
    if (!committed_ && controlAlive && listAlive) {
        if (dynamic_cast<PDVTextCtrl*>(control_.get()) != nullptr)
            Send(PDVEVT_LISTCTRLEX_TEXT_END);
        else if (dynamic_cast<PDVChoice*>(control_.get()) != nullptr)
            Send(PDVEVT_LISTCTRLEX_CHOICE_END);
    }
    if (control_ != nullptr) {
        // Popping this handler off the control means the control no longer routes events to a
        // wrapper that is about to be deleted.
        control_->RemoveEventHandler(this);
        if (controlAlive) {
            // Focus goes back to the list only when the editor held it, so a focus that moved
            // elsewhere (the kill-focus path) stays where it went.
            const bool hadFocus = wxWindow::FindFocus() == control_;
            control_->Hide();
            if (hadFocus && listAlive)
                list_->SetFocus();
        }
    }
    if (list_ != nullptr)
        list_->ForgetEditor(this);
    if (destroying_)
        return;
    // Deletion is deferred because End usually runs inside one of this wrapper's own event
    // handlers. The destructor then destroys the control.
    if (wxTheApp != nullptr)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::Abandon()
{
    // The list forgets this wrapper before list_ is nulled, because End skips ForgetEditor without
    // a list.
    if (list_ != nullptr)
        list_->ForgetEditor(this);
    list_ = nullptr;
    // Marking the edit as committed also keeps End from sending a cancel event.
    committed_ = true;   // no end event about a list going away
    End();
    // Nulling the control after End keeps the destructor from destroying it.
    control_ = nullptr;
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::CommitAndEnd()
{
    RestoreEscape();
    Commit();
    End();
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::Finish()
{
    // A choice that loses focus is cancelled, while a text field keeps what was typed by
    // committing. Both OnKillFocus and UpdateEditor(0) use this path.
    if (dynamic_cast<PDVChoice*>(control_.get()) != nullptr)
        End();
    else
        CommitAndEnd();
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        // Escape cancels without a commit, and the key is not skipped, so the control never sees
        // it.
        End();
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        CommitAndEnd();
        break;
    default:
        // All other keys go on to the control.
        event.Skip();
        break;
    }
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::OnKeyUp(wxKeyEvent& event)
{
    // While a text edit is open, each key release sends TEXT_CHANGED and is consumed.
    if (list_ != nullptr && dynamic_cast<PDVTextCtrl*>(control_.get()) != nullptr && !ended_)
        Send(PDVEVT_LISTCTRLEX_TEXT_CHANGED);
    else
        event.Skip();
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::OnKillFocus(wxFocusEvent& event)
{
    // Skipping first lets the control's own focus handling still run.
    event.Skip();
    // The guard stops a second Finish when End's Hide takes the focus away.
    if (!ended_ && !committed_)
        Finish();
}

void PDVListCtrlEx::PDVListCtrlExControlWrapper::OnChoice(wxCommandEvent&)
{
    if (!ended_ && !committed_)
        CommitAndEnd();
}

// ---- the list's side --------------------------------------------------------------

void PDVListCtrlEx::SendCellEvent(wxEventType type, int row, int column, PDVChoice* choice, PDVTextCtrl* text,
                                  bool* veto)
{
    // The event is processed synchronously, so event.veto already holds any handler's answer when
    // it is read back below.
    PDVListCtrlExEvent event(type, this);
    event.row = static_cast<uint32_t>(row);
    event.column = static_cast<uint32_t>(column);
    event.choice = choice;
    event.text = text;
    GetEventHandler()->ProcessEvent(event);
    if (veto != nullptr)
        *veto = event.veto;
}

void PDVListCtrlEx::ForgetEditor(PDVListCtrlExControlWrapper* wrapper)
{
    // A stale wrapper never clears a newer editor.
    if (editor_ == wrapper)
        editor_ = nullptr;
}

void PDVListCtrlEx::UpdateEditor(int how)
{
    // A local copy is needed because each call below clears editor_ through ForgetEditor.
    PDVListCtrlExControlWrapper* editor = editor_;
    if (editor == nullptr)
        return;
    // how 1 commits and ends, how 2 cancels, and any other value uses Finish.
    if (how == 1)
        editor->CommitAndEnd();
    else if (how == 2)
        editor->End();
    else
        editor->Finish();
}

bool PDVListCtrlEx::CanEditCell(int row, int column) const
{
    // Only one editor may be open at a time, and negative cells are refused.
    if (row < 0 || column < 0 || editor_ != nullptr)
        return false;
    // In selection mode 0 any row may be edited; in any other mode only a selected row may.
    if (model_.GetSelectionMode() != 0 && !IsRowSelected(row))
        return false;
    if (!IsCellEditable(row, column))
        return false;
    const uint32_t kind = GetCellKind(row, column);
    return kind == kListCellTextEditor || kind == kListCellChoiceEditor;
}

bool PDVListCtrlEx::PlaceEditor(int row, int column, wxRect& rect)
{
    // The row may be the new row, because GetRowCount(true) counts it.
    if (row < 0 || row > GetRowCount() || row >= GetRowCount(true))
        return false;
    if (column != -1 && !model_.IsColumn(column))
        return false;
    // The row is scrolled into view first, so the rectangle is computed for where it ends up.
    EnsureVisible(row);
    if (!GetEditorRect(row, column, rect))
        return false;
    // Any editor still open is finished before a new one is placed.
    UpdateEditor(0);
    return true;
}

bool PDVListCtrlEx::GetEditorRect(int row, int column, wxRect& rect) const
{
    // The new row always uses column 0's rectangle, whatever column is asked for.
    const bool found = IsNewRow(row) ? GetCellRect(row, 0, rect) : GetCellRect(row, column, rect);
    if (!found)
        return false;
    const wxSize client = GetClientSize();
    if (rect.x < 0) {
        // The part left of the client area is clipped. For example, x -30 with width 120 becomes x
        // 0 with width 90.
        rect.width += rect.x;
        rect.x = 0;
    }
    rect.y = std::max(0, rect.y);
    if (rect.x + rect.width > client.GetWidth())
        rect.width = client.GetWidth() - rect.x;
    // The editor is at least 100 pixels wide and is shifted left when that overflows. For example,
    // with a client width of 300 and a cell at x 250, width 80: the width is clipped to 50, raised
    // to 100, and x moves to 200.
    rect.width = std::max(100, rect.width);
    if (rect.x + rect.width > client.GetWidth())
        rect.x = client.GetWidth() - rect.width;
    if (rect.y + rect.height > client.GetHeight())
        rect.y = client.GetHeight() - rect.height;
    return true;
}

void PDVListCtrlEx::FollowEditor()
{
    // The editor was placed for the size, the columns and the scroll
    // position the list had as it opened; a layout since moves its cell.
    wxWindow* control = editor_ != nullptr && !editor_->IsEnded() ? editor_->GetControl() : nullptr;
    wxRect rect;
    if (control == nullptr || control->IsBeingDeleted() ||
        !GetEditorRect(static_cast<int>(editor_->Row()), static_cast<int>(editor_->Column()), rect))
        return;
    // Only the position and width follow the cell; the control keeps its own height.
    const wxRect at(rect.x, rect.y, rect.width, control->GetSize().GetHeight());
    if (control->GetRect() != at)
        control->SetSize(at);
}

void PDVListCtrlEx::BeginTextEdit(int row, int column)
{
    wxRect rect;
    if (!PlaceEditor(row, column, rect))
        return;
    const wxString text = IsNewRow(row) ? wxString() : GetCellText(row, column);
    // wxTE_PROCESS_ENTER delivers Return as a key event, so OnChar can commit on it.
    auto* editor = new PDVTextCtrl(this, wxID_ANY, text, wxPoint(rect.x, rect.y), wxDefaultSize, wxTE_PROCESS_ENTER,
                                   wxDefaultValidator, "text");
    // The height comes from the text control's best size, not from the cell.
    editor->SetSize(rect.x, rect.y, rect.width, editor->GetBestSize().GetHeight());
    // Selecting all means the first keystroke replaces the old text.
    editor->SelectAll();
    bool veto = false;
    // The begin event comes before the wrapper exists, so a veto destroys the editor with no end
    // event.
    SendCellEvent(PDVEVT_LISTCTRLEX_TEXT_BEGIN, row, column, nullptr, editor, &veto);
    if (veto) {
        editor->Hide();
        editor->Destroy();
        return;
    }
    // The wrapper's constructor focuses the editor and takes Escape away from the dialog.
    editor_ = new PDVListCtrlExControlWrapper(this, editor, static_cast<uint32_t>(row), static_cast<uint32_t>(column));
}

void PDVListCtrlEx::BeginChoiceEdit(int row, int column)
{
    wxRect rect;
    if (!PlaceEditor(row, column, rect))
        return;
    auto* choice = new PDVChoice();
    // Hiding before Create makes the window get created hidden. The choice is never shown in
    // place; its items feed the pop-up menu.
    choice->Hide();
    choice->Create(this, wxID_ANY, wxPoint(rect.x, rect.y), wxSize(rect.width, -1), 0, nullptr, 0,
                   wxDefaultValidator, "choice");
    choice->Hide();
    bool veto = false;
    // Begin handlers are expected to fill the choice's items and selection, and the pop-up menu
    // below shows whatever items it holds.
    SendCellEvent(PDVEVT_LISTCTRLEX_CHOICE_BEGIN, row, column, choice, nullptr, &veto);
    if (veto) {
        choice->Hide();
        choice->Destroy();
        return;
    }
    // The call returns only after the menu closes.
    const int picked = PopUpChoice(choice, ClientToScreen(choice->GetPosition()));
    auto* wrapper =
        new PDVListCtrlExControlWrapper(this, choice, static_cast<uint32_t>(row), static_cast<uint32_t>(column));
    editor_ = wrapper;
    // A valid pick is stored in the choice before the commit event, so handlers read it from the
    // event's choice. A dismissed menu ends with CHOICE_END.
    if (picked >= 0 && picked < static_cast<int>(choice->GetCount())) {
        choice->SetSelection(picked);
        wrapper->CommitAndEnd();
    } else {
        wrapper->End();
    }
}

int PDVListCtrlEx::PopUpChoice(PDVChoice* choice, const wxPoint& screenPosition)
{
    wxMenu menu;
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        // Item i gets id wxID_HIGHEST + 1 + i, which the handler maps back. For example, item 2
        // has id wxID_HIGHEST + 3, which gives picked 2.
        wxMenuItem* item = menu.AppendCheckItem(static_cast<int>(wxID_HIGHEST + 1 + i), choice->GetString(i));
        item->Check(static_cast<int>(i) == choice->GetSelection());
    }
    // The pick is heard on the menu itself, not on the list: the list is
    // still dispatching the click that opened the menu, and a handler bound
    // to it and unbound meanwhile upsets the toolkit's walk over its handlers.
    int picked = -1;
    menu.Bind(wxEVT_MENU, [&picked](wxCommandEvent& event) { picked = event.GetId() - wxID_HIGHEST - 1; });
    // PopupMenu blocks until the menu closes, so picked is final when it returns, and stays -1
    // when nothing was chosen.
    PopupMenu(&menu, ScreenToClient(screenPosition));
    return picked;
}
