// The slider of an enumerated feature (its unit label shows the current
// choice), the panel that holds the radio buttons of one feature, the tab
// settings notebook and the picture areas the pages draw.
#pragma once

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/slider.h>

#include <vector>

#include "bindable.h"
#include "check-box.h"
#include "set-feature-value.h"
#include "widget-utils.h"

class PDVSlider : public wxSlider, public PDVBindable<PDVSlider> {
public:
    PDVSlider() = default;
    PDVSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum);

    // The data of the unit-label listener.
    class Data4OnUpdateUnitLabelToFeature : public ControlChangeBase {
    public:
        Data4OnUpdateUnitLabelToFeature(PrinterDriverApp* app, const PDLFeature* feature) : app(app), feature(feature)
        {
        }
        ControlChangeBase* Clone() const override { return new Data4OnUpdateUnitLabelToFeature(app, feature); }
        PrinterDriverApp* app;
        const PDLFeature* feature;
    };

    // Caption label, unit label, then the slider.
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    using wxSlider::SetValue;
    // With sendEvent one scroll-changed event (position 0) follows.
    virtual void SetValue(int value, bool sendEvent);
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;

    // Runs the slider over the choices of feature and shows value (the
    // default choice when value is no choice).
    void SetFeature(unsigned value, const PDLFeature* feature);
    // Group listener of the bound field: the unit label shows the choice.
    void OnUpdateUnitLabel(ControlChangeBase* data, unsigned code, unsigned argument);

    void SetCaptionLabel(wxWindow* label) { caption_ = label; }
    void SetUnitLabelWindow(wxWindow* label) { unit_ = label; }

    // ------------------------------------------------------------ binding
    // An enumerated feature on the slider's positions; the unit caption
    // (when there is one) names the chosen choice.
    template <typename T>
    void BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* caption,
                     wxWindow* unitLabel);
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);

private:
    void ReactToAvailability(unsigned code);

    wxWindow* caption_ = nullptr;
    wxWindow* unit_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PDVSlider);
};

template <typename T>
void PDVSlider::BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* caption,
                           wxWindow* unitLabel)
{
    caption_ = caption;
    unit_ = unitLabel;
    SetFeature(field->value, feature);
    if (app != nullptr && feature != nullptr && caption != nullptr)
        app->SetLocalizedLabel(caption, feature->title);
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVSlider::OnFeatureChange<T>),
        AsControlHandler(&PDVSlider::OnControlChange<T>), new Data4OnFeatureChange<T>(field, app));
    if (app != nullptr && unit_ != nullptr) {
        // Shows the chosen choice now and after every change of the field.
        const FeatureCallback unit = FeatureCallback::Member(this, &PDVSlider::OnUpdateUnitLabel,
                                                             new Data4OnUpdateUnitLabelToFeature(app, feature));
        OnUpdateUnitLabel(unit.GetData(), FN_VALUE_CHANGED, 0);
        app->AddGroupListener(field, unit);
    }
}

template <typename T>
void PDVSlider::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    if (code == FN_VALUE_CHANGED) {
        if (auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data))
            SetValue(static_cast<int>(binding->field->value), false);
        return;
    }
    ReactToAvailability(code);
}

template <typename T>
void PDVSlider::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr)
        return;
    // The slider reports every step: a value the field holds is not set again.
    const int position = GetValue();
    if (position >= 0 && static_cast<unsigned>(position) != binding->field->value)
        SetFeatureValue<T>(*binding->app, static_cast<typename T::tConstParameter>(position));
}

// The panel of the radio buttons of one feature; its buttons are the
// PDVRadioButton windows of its sizer, directly or each alone in a nested
// sizer.
class PDVRadioPanel : public wxPanel {
public:
    PDVRadioPanel() = default;
    bool Show(bool show = true) override;
    virtual wxWindow* GetAttachedLabel() const { return label_; }
    void SetLabelWindow(wxWindow* label) { label_ = label; }

    std::vector<PDVRadioButton*> RadioButtons() const;
    bool ContainsRadioButton(wxWindow* window) const;
    // Each button gets a clone of data; data is deleted.
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink);
    void ConnectEvent(wxEventType eventType, wxObjectEventFunction handler, wxEvtHandler* sink);

private:
    wxWindow* label_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PDVRadioPanel);
};

class PDVNotebook : public wxNotebook {
public:
    PDVNotebook() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVNotebook);
};

class PDVParentDrawnPanel : public wxPanel {
public:
    PDVParentDrawnPanel() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVParentDrawnPanel);
};
