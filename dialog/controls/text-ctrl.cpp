#include "text-ctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVTextCtrl, wxTextCtrl);

PDVTextCtrl::PDVTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, position, size, style, validator, name);
    const wxColour current = GetBackgroundColour();
    if (current.IsOk()) {
        initialBackground_ = current;
        requestedBackground_ = current;
    }
}

bool PDVTextCtrl::Show(bool show)
{
    if (label_ != nullptr)
        label_->Show(show);
    const bool changed = wxTextCtrl::Show(show);
    const wxColour wanted = GetEffectiveBackgroundColour(requestedBackground_);
    const wxColour current = m_hasBgCol ? GetBackgroundColour() : wxColour();
    if (wanted.IsOk() != current.IsOk() || (wanted.IsOk() && wanted != current)) {
        wxTextCtrl::SetBackgroundColour(wanted);
        Refresh(true);
    }
    return changed;
}

bool PDVTextCtrl::Enable(bool enable)
{
    if (label_ != nullptr)
        label_->Enable(enable);
    return wxTextCtrl::Enable(enable);
}

wxColour PDVTextCtrl::GetEffectiveBackgroundColour(const wxColour& requested) const
{
    if (lengths_.TooShort(TextLength()))
        return wxColour(255, 0, 0, 255);
    return requested;
}

bool PDVTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (!initialBackground_.IsOk())
        initialBackground_ = GetBackgroundColour();
    requestedBackground_ = colour;
    return wxTextCtrl::SetBackgroundColour(GetEffectiveBackgroundColour(requestedBackground_));
}

wxColour PDVTextCtrl::GetInitialBackgroundColour() const
{
    return initialBackground_.IsOk() ? initialBackground_ : GetBackgroundColour();
}

void PDVTextCtrl::SetMinLength(unsigned long length)
{
    lengths_.SetMinLength(static_cast<uint32_t>(length > TextLengthModel::kNoLimit ? TextLengthModel::kNoLimit : length));
}

void PDVTextCtrl::SetMaxLength(unsigned long length)
{
    lengths_.SetMaxLength(static_cast<uint32_t>(length > TextLengthModel::kNoLimit ? TextLengthModel::kNoLimit : length));
    // The toolkit takes 0 as "no limit".
    wxTextCtrl::SetMaxLength(lengths_.MaxLength() == TextLengthModel::kNoLimit ? 0 : lengths_.MaxLength());
}

void PDVTextCtrl::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this, {wxEVT_TEXT, wxEVT_KILL_FOCUS, wxEVT_TEXT_ENTER}, handler, data, sink);
}

void PDVTextCtrl::SetValue(const wxString& text, bool sendEvent)
{
    wxTextCtrl::ChangeValue(text);
    if (sendEvent) {
        wxCommandEvent event(wxEVT_TEXT, GetId());
        event.SetEventObject(this);
        event.SetString(text);
        GetEventHandler()->ProcessEvent(event);
    }
}

bool PDVTextCtrl::ChangeValue(const wxString& text, bool sendEvent)
{
    if (!lengths_.Fits(text.length()) || text == GetValue())
        return false;
    SetValue(text, sendEvent);
    return true;
}

bool PDVTextCtrl::IsLengthValid() const
{
    return lengths_.Fits(TextLength());
}
