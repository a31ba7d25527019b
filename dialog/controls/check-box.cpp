/*
 * Implements the check box and radio button that stand for a feature field. Each SetValue can
 * either stay silent or raise the same command event a click raises, and ConnectControlHandler
 * routes that event to the bound handler, which writes the field. The check box passes show and
 * enable on to an optional caption label, and label clicks toggle it through a LabelClickFilter.
 * Availability codes from the application enable or show the box, and its label with it. A radio
 * button obeys per-choice codes only when their argument equals its own button value.
 */
#include "check-box.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(PDVCheckBox, wxCheckBox);
wxIMPLEMENT_DYNAMIC_CLASS(PDVRadioButton, wxRadioButton);

// ------------------------------------------------------------------ check box

PDVCheckBox::PDVCheckBox(wxWindow* parent, wxWindowID id, const wxString& label)
{
    Create(parent, id, label);
}

// The label is shown or hidden first. The result is the box's own, so it says nothing about the
// label.
bool PDVCheckBox::Show(bool show)
{
    if (label_ != nullptr)
        label_->Show(show);
    return wxCheckBox::Show(show);
}

bool PDVCheckBox::Enable(bool enable)
{
    if (label_ != nullptr)
        label_->Enable(enable);
    return wxCheckBox::Enable(enable);
}

// With sendEvent the event carries 1 or 0 as its int, like a real click, so the handlers connected
// by ConnectControlHandler run. Without it, wxCheckBox::SetValue raises no event, so an update
// driven by the feature does not write back to the field.
void PDVCheckBox::SetValue(bool checked, bool sendEvent)
{
    wxCheckBox::SetValue(checked);
    if (sendEvent) {
        wxCommandEvent event(wxEVT_CHECKBOX, GetId());
        event.SetEventObject(this);
        event.SetInt(checked ? 1 : 0);
        ProcessWindowEvent(event);
    }
}

void PDVCheckBox::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this, {wxEVT_CHECKBOX}, handler, data, sink);
}

void PDVCheckBox::AttachClickableLabel(wxWindow* label)
{
    label_ = label;
    if (label == nullptr)
        return;
    // All three button events reach the filter because it needs the whole sequence. The second
    // click of a double click toggles only on LeftDouble.
    label->Bind(wxEVT_LEFT_DOWN, &PDVCheckBox::OnLabelMouse, this);
    label->Bind(wxEVT_LEFT_UP, &PDVCheckBox::OnLabelMouse, this);
    label->Bind(wxEVT_LEFT_DCLICK, &PDVCheckBox::OnLabelMouse, this);
}

void PDVCheckBox::OnLabelMouse(wxMouseEvent& event)
{
    LabelClickFilter::Kind kind = LabelClickFilter::Other;
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        kind = LabelClickFilter::LeftDown;
    else if (event.GetEventType() == wxEVT_LEFT_UP)
        kind = LabelClickFilter::LeftUp;
    else if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        kind = LabelClickFilter::LeftDouble;
    // A disabled box ignores label clicks. Focus moves to the box as it would on a real click.
    if (clicks_.Take(kind) && IsEnabled()) {
        SetValue(!GetValue(), true);
        SetFocus();
    }
    // The box sees the mouse as if it had been clicked itself.
    wxMouseEvent copy(event);
    // The copy is retargeted so that handlers bound on the box cannot tell it came from the label.
    copy.SetEventObject(this);
    copy.SetId(GetId());
    GetEventHandler()->ProcessEvent(copy);
}

void PDVCheckBox::ReactToAvailability(unsigned code)
{
    // The label is handed along with the box, so an availability code reaches both.
    ApplyAvailability(this, code, kChoiceEnabling, {label_});
}

// ------------------------------------------------------------------ radio button

PDVRadioButton::PDVRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, long style)
{
    Create(parent, id, label, wxDefaultPosition, wxDefaultSize, style);
}

wxSize PDVRadioButton::DoGetBestSize() const
{
    // One pixel is added to the toolkit's width. CacheBestSize stores the result so later queries
    // return it without recomputing.
    wxSize size = wxRadioButton::DoGetBestSize();
    size.x += 1;
    CacheBestSize(size);
    return size;
}

void PDVRadioButton::SetValue(bool selected, bool sendEvent)
{
    wxRadioButton::SetValue(selected);
    if (sendEvent) {
        wxCommandEvent event(wxEVT_RADIOBUTTON, GetId());
        event.SetEventObject(this);
        event.SetInt(selected ? 1 : 0);
        ProcessWindowEvent(event);
    }
}

void PDVRadioButton::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this, {wxEVT_RADIOBUTTON}, handler, data, sink);
}

void PDVRadioButton::ReactToAvailability(unsigned code, unsigned argument)
{
    // Per-choice codes carry a choice value in argument, and only the button holding that value
    // reacts. Whole-feature codes apply to every button.
    const bool mine = argument == GetButtonValue();
    switch (code) {
    case FN_CHOICE_DISABLE:
    case FN_CHOICE_ENABLE:
        if (mine)
            wxRadioButton::Enable(code == FN_CHOICE_ENABLE);
        break;
    case FN_CHOICE_SHOW:
    case FN_CHOICE_HIDE:
        // Relayout runs only when Show reports a real change. These per-choice codes leave the
        // shared label alone.
        if (mine && wxRadioButton::Show(code == FN_CHOICE_SHOW)) {
            RelayoutWindow(label_);
            RelayoutWindow(this);
        }
        break;
    case FN_DISABLE:
    case FN_ENABLE:
        wxRadioButton::Enable(code == FN_ENABLE);
        if (label_ != nullptr)
            label_->Enable(code == FN_ENABLE);
        break;
    case FN_SHOW:
    case FN_HIDE:
        // Only whole-feature show and hide also toggle the label and the rest of its containing
        // sizer.
        if (wxRadioButton::Show(code == FN_SHOW)) {
            if (label_ != nullptr) {
                label_->Show(code == FN_SHOW);
                ShowSizerContents(label_->GetContainingSizer(), code == FN_SHOW, false);
            }
            RelayoutWindow(this);
            RelayoutWindow(label_);
        }
        break;
    default:
        break;
    }
}
