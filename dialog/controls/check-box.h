// The check box of an on/off feature (its caption label is clickable) and
// the radio button of one choice of an enumerated feature.
#pragma once

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "bindable.h"
#include "set-feature-value.h"
#include "widget-utils.h"

// Which mouse events from a check box's label toggle the box: a button-up
// toggles unless it ends a double click, a double click toggles. So a double
// click (down, up, double, up) toggles exactly twice... once per click: the
// first click's up and the double click, not the final up.
class LabelClickFilter {
public:
    // Other covers any event the filter does not recognise. It never toggles and it clears the
    // double-click memory.
    enum Kind { LeftDown, LeftUp, LeftDouble, Other };
    // True when the event toggles the box.
    bool Take(Kind kind)
    {
        // Trace of a double click. Down gives false. Up gives true. Double gives true and sets the
        // flag. The final up gives false because the flag is set. The result is two toggles.
        const bool toggles = (kind == LeftUp && !doubleClicked_) || kind == LeftDouble;
        // Only the immediately preceding event is remembered, so any event after a double click
        // clears it.
        doubleClicked_ = kind == LeftDouble;
        return toggles;
    }

private:
    bool doubleClicked_ = false;
};

// Bound to a numeric feature field. The field's number maps to the checked state through
// ValueToChecked, and back through CheckedToValue.
class PDVCheckBox : public wxCheckBox, public PDVBindable<PDVCheckBox> {
public:
    PDVCheckBox() = default;
    PDVCheckBox(wxWindow* parent, wxWindowID id, const wxString& label);

    // The binding data: the field, the application and the descriptor.
    template <typename T>
    class Data4OnFeatureChangeEx : public Data4OnFeatureChange<T> {
    public:
        Data4OnFeatureChangeEx(T* field, PrinterDriverApp* app, const PDLFeature* feature)
            : Data4OnFeatureChange<T>(field, app), feature(feature)
        {
        }
        // The clone has to carry feature as well, because the value mapping in the handlers
        // receives it from this data.
        ControlChangeBase* Clone() const override
        {
            return new Data4OnFeatureChangeEx<T>(this->field, this->app, feature);
        }
        const PDLFeature* feature;
    };

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    using wxCheckBox::SetValue;
    // The using declaration keeps the base one-argument SetValue visible, since this overload
    // would otherwise hide it.
    virtual void SetValue(bool checked, bool sendEvent);
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;
    // Only the number 1 counts as checked: 0 and 2 both read as unchecked. Writing produces only 1
    // or 0. The descriptor is passed so that overrides can map other on values.
    virtual bool ValueToChecked(unsigned long value, const PDLFeature*) const { return value == 1; }
    virtual unsigned CheckedToValue(bool checked, const PDLFeature*) const { return checked ? 1 : 0; }

    // Makes label a second place to click the box.
    void AttachClickableLabel(wxWindow* label);
    wxWindow* GetCaptionLabel() const { return label_; }

    template <typename T>
    void BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* label);
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);

private:
    void OnLabelMouse(wxMouseEvent& event);
    void ReactToAvailability(unsigned code);

    // Null until AttachClickableLabel gets a window. Show, Enable and availability all check for
    // null.
    wxWindow* label_ = nullptr;
    // A member rather than a local, because a double click spans several events.
    LabelClickFilter clicks_;
    wxDECLARE_DYNAMIC_CLASS(PDVCheckBox);
};

class PDVRadioButton : public wxRadioButton, public PDVBindable<PDVRadioButton> {
public:
    PDVRadioButton() = default;
    PDVRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, long style = 0);

    // The value lives in the window's client data pointer, so that slot cannot hold anything else.
    virtual void SetButtonValue(unsigned long value) { SetClientData(reinterpret_cast<void*>(value)); }
    virtual unsigned long GetButtonValue() const
    {
        return reinterpret_cast<unsigned long>(const_cast<PDVRadioButton*>(this)->GetClientData());
    }
    using wxRadioButton::SetValue;
    virtual void SetValue(bool selected, bool sendEvent);
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;
    void SetLabelWindow(wxWindow* label) { label_ = label; }
    wxWindow* GetCaptionLabel() const { return label_; }

    template <typename T>
    void BindFeature(T* field, const PDLFeature* feature, unsigned value, PrinterDriverApp* app, wxWindow* label);
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    void ReactToAvailability(unsigned code, unsigned argument);

    wxWindow* label_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PDVRadioButton);
};

// ---------------------------------------------------------------- templates

template <typename T>
void PDVCheckBox::BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* label)
{
    // The label is attached first so the feature title can go on it, or on the box itself when
    // there is no label. The initial value is set without an event so that binding does not write
    // the field back.
    AttachClickableLabel(label);
    SetValue(ValueToChecked(FieldNumber(*field), feature), false);
    if (app != nullptr && feature != nullptr)
        app->SetLocalizedLabel(label != nullptr ? label : this, feature->title);
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVCheckBox::OnFeatureChange<T>),
        AsControlHandler(&PDVCheckBox::OnControlChange<T>), new Data4OnFeatureChangeEx<T>(field, app, feature));
}

template <typename T>
void PDVCheckBox::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    // Any code other than a value change is an availability code.
    if (code == FN_VALUE_CHANGED) {
        if (auto* binding = dynamic_cast<Data4OnFeatureChangeEx<T>*>(data))
            SetValue(ValueToChecked(FieldNumber(*binding->field), binding->feature), false);
        return;
    }
    ReactToAvailability(code);
}

template <typename T>
void PDVCheckBox::OnControlChange(wxEvent& event)
{
    // Skip lets the other handlers connected to the same event still run.
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChangeEx<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr)
        return;
    // The checked state becomes a number through CheckedToValue and is cast to the field's
    // parameter type before the feature is set.
    SetFeatureValue<T>(*binding->app,
                       static_cast<typename T::tConstParameter>(CheckedToValue(GetValue(), binding->feature)));
}

template <typename T>
void PDVRadioButton::BindFeature(T* field, const PDLFeature* feature, unsigned value, PrinterDriverApp* app,
                                 wxWindow* label)
{
    label_ = label;
    SetButtonValue(value);
    const unsigned long current = FieldNumber(*field);
    // The button starts selected only when the field holds a valid choice equal to its own value.
    // For example, with 3 choices and a field of 5, no button is selected.
    if (feature != nullptr && current < feature->count && current == value)
        SetValue(true, false);
    if (app != nullptr && feature != nullptr) {
        // A value outside the descriptor's choices leaves the button's text as created. The
        // separate label gets the feature title.
        if (value < feature->count)
            app->SetLocalizedLabel(this, feature->choices[value].textId);
        if (label != nullptr)
            app->SetLocalizedLabel(label, feature->title);
    }
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVRadioButton::OnFeatureChange<T>),
        AsControlHandler(&PDVRadioButton::OnControlChange<T>), new Data4OnFeatureChange<T>(field, app));
}

template <typename T>
void PDVRadioButton::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument)
{
    if (code == FN_VALUE_CHANGED) {
        auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data);
        // Only the matching button selects itself. The toolkit clears the others in its group.
        if (binding != nullptr && FieldNumber(*binding->field) == GetButtonValue())
            SetValue(true, false);
        return;
    }
    ReactToAvailability(code, argument);
}

template <typename T>
void PDVRadioButton::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    // Only a selected button writes, so an event sent with a false value changes nothing.
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr || !GetValue())
        return;
    SetFeatureValue<T>(*binding->app, static_cast<typename T::tConstParameter>(GetButtonValue()));
}
