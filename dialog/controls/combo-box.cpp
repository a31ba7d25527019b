/*
 * Wraps wxComboBox so that items can carry a PDVChoiceContainer, which holds a UTF-8 key and a
 * help text, and can be found by index or by key. A wxEVT_COMBOBOX handler bound in the
 * constructor records each user pick in lastSelection_ and lets the event go on. The setters
 * change the control quietly and, when sendEvent is set, build the matching wxEVT_COMBOBOX or
 * wxEVT_TEXT event with the current selection and text, so changes made in code reach the same
 * handlers as user changes. Show and Enable also apply to the label window given by
 * SetLabelWindow.
 */
#include "combo-box.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVComboBox, wxComboBox);

PDVComboBox::PDVComboBox()
{
    // Every instance records user picks this way, because the bind happens in the only
    // constructor.
    wxEvtHandler::Bind(wxEVT_COMBOBOX, &PDVComboBox::OnPicked, this);
}

void PDVComboBox::OnPicked(wxCommandEvent& event)
{
    lastSelection_ = GetSelection();
    // Skipping lets the pick go on to the handlers connected through ConnectControlHandler and to
    // parent windows.
    event.Skip();
}

bool PDVComboBox::Show(bool show)
{
    // The label is null until SetLabelWindow is called, and then only the combo box itself
    // changes.
    if (label_ != nullptr)
        label_->Show(show);
    return wxComboBox::Show(show);
}

bool PDVComboBox::Enable(bool enable)
{
    if (label_ != nullptr)
        label_->Enable(enable);
    return wxComboBox::Enable(enable);
}

wxSize PDVComboBox::DoGetBestSize() const
{
    wxSize size = wxComboBox::DoGetBestSize();
    // The width is fixed at 80 pixels whatever the item texts are, and only the height comes from
    // the base class. Caching the result makes later GetBestSize calls return this fixed width.
    size.x = 80;
    CacheBestSize(size);
    return size;
}

void PDVComboBox::SendEvent(wxEventType type)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(GetSelection());
    event.SetString(GetValue());
    // The event goes through the window's own handler chain, so it reaches the handlers a user
    // change would reach.
    ProcessWindowEvent(event);
}

void PDVComboBox::SetSelection(int n, bool sendEvent)
{
    wxComboBox::SetSelection(n);
    if (sendEvent)
        SendEvent(wxEVT_COMBOBOX);
}

void PDVComboBox::SetTextSelection(long from, long to, bool sendEvent)
{
    // This two-argument overload selects a range of characters in the text field, not an item.
    wxComboBox::SetSelection(from, to);
    if (sendEvent)
        SendEvent(wxEVT_COMBOBOX);
}

void PDVComboBox::SetStringValue(const wxString& text, bool sendEvent)
{
    // The search runs from the last item down, so with duplicate keys the last one wins. For
    // example, with keys a, b, a and text a, item 2 is selected.
    for (int n = static_cast<int>(GetCount()) - 1; n >= 0; --n)
        if (IsItemKey(n, text)) {
            SetSelection(n, sendEvent);
            return;
        }
    // No item matches and the field already shows this free text, so nothing changes and no event
    // is sent.
    if (GetSelection() == wxNOT_FOUND && GetValue() == text)
        return;
    SetValue(text, sendEvent);
}

void PDVComboBox::SetValue(const wxString& text, bool sendEvent)
{
    // ChangeValue emits no wxEVT_TEXT by itself, so the only text event comes from SendEvent.
    ChangeValue(text);
    if (sendEvent)
        SendEvent(wxEVT_TEXT);
}

void PDVComboBox::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this, {wxEVT_COMBOBOX, wxEVT_TEXT, wxEVT_TEXT_ENTER, wxEVT_CHOICE}, handler, data, sink);
}

int PDVComboBox::AppendItem(const wxString& text, PDVChoiceContainer* container)
{
    return InsertItem(text, static_cast<int>(GetCount()), container);
}

int PDVComboBox::InsertItem(const wxString& text, int position, PDVChoiceContainer* container)
{
    // Help texts of items would tag pop-up menu entries, which this
    // platform's combo box does not have.
    if (position < 0 || position > static_cast<int>(GetCount()))
        position = static_cast<int>(GetCount());
    // A negative or too large position is clamped to the end. For example, with 3 items, position
    // 7 becomes 3 and the item is appended.
    return wxComboBox::Insert(text, static_cast<unsigned>(position), container);
}

const PDVChoiceContainer* PDVComboBox::ContainerAt(int n) const
{
    // The result is null for an index out of range or when the items hold no client objects. The
    // dynamic_cast also gives null for client objects of another type.
    if (n < 0 || n >= static_cast<int>(GetCount()) || !HasClientObjectData())
        return nullptr;
    return dynamic_cast<const PDVChoiceContainer*>(GetClientObject(static_cast<unsigned>(n)));
}

int PDVComboBox::FindItemByKey(const wxString& key) const
{
    for (int n = 0; n < static_cast<int>(GetCount()); ++n)
        if (IsItemKey(n, key))
            return n;
    return -1;
}

bool PDVComboBox::IsItemKey(int n, const wxString& key) const
{
    const PDVChoiceContainer* c = ContainerAt(n);
    // Keys are stored as UTF-8 and converted before the comparison, and an item without a
    // container never matches.
    return c != nullptr && wxString::FromUTF8(c->key) == key;
}

wxString PDVComboBox::GetItemKey(int n) const
{
    const PDVChoiceContainer* c = ContainerAt(n);
    return c != nullptr ? wxString::FromUTF8(c->key) : wxString();
}

wxString PDVComboBox::GetItemHelp(int n) const
{
    const PDVChoiceContainer* c = ContainerAt(n);
    return c != nullptr ? c->help : wxString();
}

wxString PDVComboBox::GetSelectedKey() const
{
    // With no selection the index is -1, ContainerAt returns null, and the result is an empty
    // string.
    return GetItemKey(GetSelection());
}

void PDVComboBox::UpdateItemText(int n, const wxString& text)
{
    // An unchanged text returns early, so the control is not rewritten for nothing.
    if (n < 0 || n >= static_cast<int>(GetCount()) || GetString(static_cast<unsigned>(n)) == text)
        return;
    SetString(static_cast<unsigned>(n), text);
    // The selected item is selected again by its new text. If an earlier item has the same text,
    // that earlier item becomes the selection.
    if (n == GetSelection())
        SetStringSelection(text);
}

void PDVComboBox::SetHelpText(const wxString& text)
{
    SetToolTip(text);
}

void PDVComboBox::SetHelpTextFrom(const PDVChoiceContainer* container)
{
    // A null container removes the tooltip instead of leaving the previous one.
    if (container != nullptr)
        SetToolTip(container->help);
    else
        UnsetToolTip();
}
