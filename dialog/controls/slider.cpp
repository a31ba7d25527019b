/*
 * Implements a slider whose positions are a feature's choice indices, and a panel that passes
 * handlers on to its radio buttons; PDVNotebook and PDVParentDrawnPanel only get their dynamic
 * class registration here. The slider shows and enables its caption and unit labels along with
 * itself. When the feature's value changes, it relabels its unit from the chosen choice's text.
 * The radio panel finds its buttons among its sizer's items and gives each button its own clone of
 * the handler data.
 */
#include "slider.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(PDVSlider, wxSlider);
wxIMPLEMENT_DYNAMIC_CLASS(PDVRadioPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(PDVNotebook, wxNotebook);
wxIMPLEMENT_DYNAMIC_CLASS(PDVParentDrawnPanel, wxPanel);

// ------------------------------------------------------------------ slider

PDVSlider::PDVSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum)
{
    Create(parent, id, value, minimum, maximum);
}

bool PDVSlider::Show(bool show)
{
    for (wxWindow* label : {caption_, unit_})
        if (label != nullptr)
            label->Show(show);
    return wxSlider::Show(show);
}

bool PDVSlider::Enable(bool enable)
{
    for (wxWindow* label : {caption_, unit_})
        if (label != nullptr)
            label->Enable(enable);
    return wxSlider::Enable(enable);
}

void PDVSlider::SetValue(int value, bool sendEvent)
{
    wxSlider::SetValue(value);
    if (sendEvent) {
        // wxSlider::SetValue reports nothing by itself. With sendEvent, the change goes out as
        // wxEVT_SCROLL_CHANGED, one of the types ConnectControlHandler binds.
        wxScrollEvent event(wxEVT_SCROLL_CHANGED, GetId(), 0, 0);
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
    }
}

void PDVSlider::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this,
                         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                          wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED},
                         handler, data, sink);
}

void PDVSlider::SetFeature(unsigned value, const PDLFeature* feature)
{
    // With no choices, count - 1 would make an empty range, so the slider is left as it is.
    if (feature == nullptr || feature->count == 0)
        return;
    SetRange(0, GetMax());
    SetRange(0, static_cast<int>(feature->count) - 1);
    // A value past the last choice falls back to the default choice: with count 3, value 5 selects
    // defaultChoice.
    SetValue(static_cast<int>(value < feature->count ? value : feature->defaultChoice), false);
    // One step per key or page press, so each step moves to the neighbouring choice.
    SetLineSize(1);
    SetPageSize(1);
}

void PDVSlider::OnUpdateUnitLabel(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* unit = dynamic_cast<Data4OnUpdateUnitLabelToFeature*>(data);
    if ((code & FN_VALUE_CHANGED) == 0 || unit == nullptr || unit->app == nullptr || unit->feature == nullptr)
        return;
    const int value = GetValue();
    // Guards the index into choices: a position outside 0..count-1 leaves the unit label
    // unchanged.
    if (value >= 0 && unit_ != nullptr && static_cast<unsigned>(value) < unit->feature->count)
        unit->app->SetLocalizedLabel(unit_, unit->feature->choices[value].textId);
}

void PDVSlider::ReactToAvailability(unsigned code)
{
    ApplyAvailability(this, code, kPlainAvailability, {});
}

// ------------------------------------------------------------------ radio panel

bool PDVRadioPanel::Show(bool show)
{
    if (label_ != nullptr && label_->IsShown() != show)
        label_->Show(show);
    return wxPanel::Show(show);
}

std::vector<PDVRadioButton*> PDVRadioPanel::RadioButtons() const
{
    std::vector<PDVRadioButton*> buttons;
    if (GetSizer() == nullptr)
        return buttons;
    for (wxSizerItem* item : GetSizer()->GetChildren()) {
        wxWindow* window = item->GetWindow();
        // A button wrapped alone in a sub-sizer counts too; a sub-sizer with more items is
        // skipped.
        if (window == nullptr && item->GetSizer() != nullptr && item->GetSizer()->GetItemCount() == 1)
            window = item->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow();
        if (auto* button = dynamic_cast<PDVRadioButton*>(window))
            buttons.push_back(button);
    }
    return buttons;
}

bool PDVRadioPanel::ContainsRadioButton(wxWindow* window) const
{
    if (GetSizer() == nullptr || dynamic_cast<PDVRadioButton*>(window) == nullptr)
        return false;
    for (PDVRadioButton* button : RadioButtons())
        if (button == window)
            return true;
    return false;
}

void PDVRadioPanel::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    if (GetSizer() != nullptr && handler != nullptr)
        for (PDVRadioButton* button : RadioButtons())
            button->ConnectControlHandler(handler, data != nullptr ? data->Clone() : nullptr, sink);
    delete data;
}

void PDVRadioPanel::ConnectEvent(wxEventType eventType, wxObjectEventFunction handler, wxEvtHandler* sink)
{
    if (GetSizer() == nullptr || handler == nullptr)
        return;
    for (PDVRadioButton* button : RadioButtons())
        button->Connect(wxID_ANY, eventType, handler, nullptr, sink);
}
