// The handler pushed on the editor of a list cell while it is edited: routes
// Escape, Return, key releases, the loss of the focus and the choice's pick
// into the list's commit and end events, each at most once.
#pragma once

#include <wx/weakref.h>

#include "list-ctrl-ex.h"

class PDVListCtrlEx::PDVListCtrlExControlWrapper : public wxEvtHandler {
public:
    // Focuses the control, pushes itself on it and, inside a dialog, takes
    // Escape away from the dialog until the edit ends.
    PDVListCtrlExControlWrapper(PDVListCtrlEx* list, wxWindow* control, uint32_t row, uint32_t column);
    ~PDVListCtrlExControlWrapper() override;

    void Commit();
    // Detaches from the control and the list, hides the control and queues
    // itself (and with it the control) for deletion.
    void End();
    void CommitAndEnd();
    // A choice ends, a text field commits and ends.
    void Finish();
    // The list goes away: ends without events and leaves the control to it.
    void Abandon();

    wxWindow* GetControl() const { return control_.get(); }
    bool IsEnded() const { return ended_; }
    bool IsCommitted() const { return committed_; }
    // The cell edited.
    uint32_t Row() const { return row_; }
    uint32_t Column() const { return column_; }

private:
    void RestoreEscape();
    void Send(wxEventType type);
    void OnChar(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChoice(wxCommandEvent& event);

    PDVListCtrlEx* list_;
    wxWeakRef<wxWindow> control_;   // the control may die with the list first
    bool ended_ = false;
    bool committed_ = false;
    bool escapeSaved_ = false;
    int savedEscapeId_ = 0;
    uint32_t row_;
    uint32_t column_;
    bool destroying_ = false;

    wxDECLARE_EVENT_TABLE();
};
