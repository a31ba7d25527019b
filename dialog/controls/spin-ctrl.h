// The dialog's numeric entry: a panel with an entry field and up/down
// arrows, and optional caption and unit labels beside it. The value is a
// signed 32-bit count of internal units shown as value / scale (SpinModel,
// spin-model.h); each accepted change is announced by a spin-control-updated
// command event.
#pragma once

#include <wx/control.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <limits>

#include "bindable.h"
#include "set-feature-value.h"
#include "spin-model.h"
#include "text-ctrl.h"
#include "unit-control.h"
#include "widget-utils.h"

class PDVSpinCtrl;

// How a spin shows its feature: the unit caption's text id (none: the unit
// caption is left alone), the step divisor (one step is scale / divisor
// record units) and the fewest and most decimal places (0xFFFFFFFF: as the
// scale needs).
struct SpinFormat {
    static constexpr unsigned kNoUnitText = 0xFFFFFFFFu;
    unsigned unitTextId = kNoUnitText;
    uint32_t stepDivisor = 1;
    uint32_t minPlaces = 0;
    uint32_t maxPlaces = 0xFFFFFFFFu;
};

// The arrows: a press on the upper half steps up, on the lower half down,
// and a held arrow repeats (SpinRepeat) with the platform's delays. The
// toolkit's own spin button here is two buttons side by side, wider than
// the descriptions' 80-pixel entries, so the control draws its own narrow
// pair. The value and range live in the owner's model.
class PDVSpinCtrlButton : public wxControl {
public:
    PDVSpinCtrlButton(PDVSpinCtrl* owner, wxWindow* parent);

    // The repeat of a held arrow, as its timer runs it; public so that a
    // test drives the hold step by step instead of waiting.
    void Repeat();
    bool IsRepeating() const { return repeatTimer_.IsRunning(); }
    // The wait before the next repeat, in milliseconds.
    int GetRepeatDelay() const { return repeatTimer_.GetInterval(); }

protected:
    wxSize DoGetBestSize() const override { return wxSize(12, 16); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnPress(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void StopRepeat();
    void ScheduleRepeat();
    PDVSpinCtrl* owner_;
    SpinRepeat repeat_;
    wxTimer repeatTimer_;
};

// The entry field: keys step the value, Return and leaving the field commit
// the text, the wheel steps.
class PDVSpinCtrlText : public PDVTextCtrl {
public:
    PDVSpinCtrlText(PDVSpinCtrl* owner, wxWindow* parent);

private:
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnWheel(wxMouseEvent& event);
    PDVSpinCtrl* owner_;
};

class PDVSpinCtrl : public wxPanel, public PDVBindable<PDVSpinCtrl>, public UnitControl {
public:
    PDVSpinCtrl() = default;
    PDVSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = "PDVSpinCtrl");
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = "PDVSpinCtrl");

    // Arrows, field, caption, unit label, then the panel.
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    virtual void SetValue(int32_t value) { SetValue(value, false); }
    virtual void SetValue(int32_t value, bool sendEvent);
    virtual void SetRange(int32_t minimum, int32_t maximum);
    virtual void SetParameters(int32_t scale, int32_t fallback, uint32_t upDivisor, uint32_t downDivisor,
                               uint32_t minPlaces, uint32_t maxPlaces, uint32_t reserved);
    virtual void GetParameters(int32_t* scale, int32_t* fallback, uint32_t* upDivisor, uint32_t* downDivisor,
                               uint32_t* minPlaces, uint32_t* maxPlaces, uint32_t* reserved) const;
    virtual void SetFormat(int32_t scale, uint32_t divisor, uint32_t minPlaces, uint32_t maxPlaces,
                           PrinterDriverApp* app, unsigned unitTextId);
    virtual void SetUnitLabel(PrinterDriverApp* app, unsigned unitTextId);
    virtual int32_t GetValue() const;
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;

    void SetCaptionLabel(wxWindow* label) { caption_ = label; }
    void SetUnitLabelWindow(wxWindow* label) { unit_ = label; }
    wxWindow* GetCaptionLabel() const { return caption_; }
    wxWindow* GetUnitLabel() const { return unit_; }
    PDVSpinCtrlText* GetTextField() const { return text_; }
    wxWindow* GetButton() const { return button_; }
    const SpinModel& Model() const { return model_; }

    // What the children report.
    void CommitText();
    void StepBy(int64_t delta);

    // ------------------------------------------------------------ measuring unit
    // A length spin follows the user's unit: the three words after the
    // scale are the step divisor and the fewest and most decimal places.
    void RelabelUnit(PrinterDriverApp& app, unsigned captionId) override;
    void Rerange(unsigned scale, int stepDivisor, int minPlaces, int maxPlaces, PrinterDriverApp& app,
                 unsigned captionId) override;

    // ------------------------------------------------------------ binding
    // Range, scale and default from the descriptor, steps and places from
    // format; the field's value in the control (the default while the field
    // holds a value outside the range; the record keeps it); the caption
    // follows the feature's title, the unit caption format's text.
    template <typename T, typename R>
    void BindFeature(T* field, const PDLRange<R>& range, PrinterDriverApp* app, wxWindow* caption,
                     wxWindow* unitLabel, const SpinFormat& format);
    template <typename T, typename R>
    void BindFeature(T* field, const PDLRange<R>& range, PrinterDriverApp* app, wxWindow* caption)
    {
        BindFeature(field, range, app, caption, nullptr, SpinFormat());
    }
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    void Apply(const SpinModel::Outcome& outcome, bool send);
    // The value is shown in the decimal separator of the dialog language:
    // a change of language shows it anew.
    void FollowLanguage(PrinterDriverApp* app);
    void OnLanguageChanged(const wxString& text, ControlChangeBase* data);
    void SendSpinUpdate(int32_t value);

    wxWindow* caption_ = nullptr;
    wxWindow* unit_ = nullptr;
    PDVSpinCtrlText* text_ = nullptr;
    PDVSpinCtrlButton* button_ = nullptr;
    SpinModel model_;
    wxDECLARE_DYNAMIC_CLASS(PDVSpinCtrl);
};

// The custom paper size entries: a spin control with a dimension word (1
// width, 2 height).
class PDVCustomPageSizeControl : public PDVSpinCtrl {
public:
    PDVCustomPageSizeControl() = default;
    uint32_t GetDimension() const { return dimension_; }

protected:
    uint32_t dimension_ = 0;
    uint32_t reserved1_ = 0;
    uint32_t reserved2_ = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVCustomPageSizeControl);
};

class PDVCustomPageSizeWidth : public PDVCustomPageSizeControl {
public:
    PDVCustomPageSizeWidth() { dimension_ = 1; }

private:
    wxDECLARE_DYNAMIC_CLASS(PDVCustomPageSizeWidth);
};

class PDVCustomPageSizeHeight : public PDVCustomPageSizeControl {
public:
    PDVCustomPageSizeHeight() { dimension_ = 2; }

private:
    wxDECLARE_DYNAMIC_CLASS(PDVCustomPageSizeHeight);
};

// Creates the objects of class "PDVSpinCtrl" of the dialog descriptions.
class PDVSpinCtrlXmlHandler : public wxXmlResourceHandler {
public:
    PDVSpinCtrlXmlHandler();
    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVSpinCtrlXmlHandler);
};

// A value of the control as the value of field type T: pulled into the
// descriptor's range and the type's, never wrapped.
template <typename T, typename R>
typename T::tConstParameter SpinValueForField(int64_t value, const PDLRange<R>& range)
{
    typedef typename T::tConstParameter P;
    int64_t low = static_cast<int64_t>(range.minimum);
    int64_t high = static_cast<int64_t>(range.maximum);
    if (low < static_cast<int64_t>(std::numeric_limits<P>::min()))
        low = static_cast<int64_t>(std::numeric_limits<P>::min());
    if (high > static_cast<int64_t>(std::numeric_limits<P>::max()))
        high = static_cast<int64_t>(std::numeric_limits<P>::max());
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return static_cast<P>(value);
}

// The data of a spin binding: the field, the application and its range.
template <typename T, typename R>
class SpinBindingData : public Data4OnFeatureChange<T> {
public:
    SpinBindingData(T* field, PrinterDriverApp* app, const PDLRange<R>* range)
        : Data4OnFeatureChange<T>(field, app), range(range)
    {
    }
    ControlChangeBase* Clone() const override { return new SpinBindingData<T, R>(this->field, this->app, range); }
    const PDLRange<R>* range;
};

template <typename T, typename R>
void PDVSpinCtrl::BindFeature(T* field, const PDLRange<R>& range, PrinterDriverApp* app, wxWindow* caption,
                              wxWindow* unitLabel, const SpinFormat& format)
{
    caption_ = caption;
    if (unitLabel != nullptr)
        unit_ = unitLabel;
    const int64_t minimum = static_cast<int64_t>(range.minimum);
    const int64_t maximum = static_cast<int64_t>(range.maximum);
    SetRange(ClampToInt32(minimum), ClampToInt32(maximum));
    SetParameters(static_cast<int32_t>(range.denominator == 0 ? 1 : range.denominator),
                  ClampToInt32(static_cast<int64_t>(range.defaultValue)), format.stepDivisor, format.stepDivisor,
                  format.minPlaces, format.maxPlaces, 0);
    const int64_t value = static_cast<int64_t>(field->Get());
    SetValue(ClampToInt32(minimum <= value && value <= maximum ? value : static_cast<int64_t>(range.defaultValue)));
    if (app != nullptr) {
        if (caption != nullptr)
            app->SetLocalizedLabel(caption, range.title);
        if (unit_ != nullptr && format.unitTextId != SpinFormat::kNoUnitText)
            app->SetLocalizedLabel(unit_, format.unitTextId);
        FollowLanguage(app);
    }
    // Both handlers read the field as the one typed data.
    static_cast<PDVBindableBase&>(*this).Bind(app, field, this,
                                             static_cast<FeatureMemberFunction>(&PDVSpinCtrl::OnFeatureChange<T>),
                                             AsControlHandler(&PDVSpinCtrl::OnControlChange<T>),
                                             new SpinBindingData<T, R>(field, app, &range));
}

template <typename T>
void PDVSpinCtrl::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data);
    switch (code) {
    case FN_VALUE_CHANGED:
        if (binding != nullptr)
            SetValue(ClampToInt32(static_cast<int64_t>(binding->field->Get())));
        break;
    default:
        ApplyAvailability(this, code, kPlainAvailability, {caption_, unit_});
        break;
    }
}

template <typename T>
void PDVSpinCtrl::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr)
        return;
    auto* command = dynamic_cast<wxCommandEvent*>(&event);
    if (command == nullptr)
        return;
    const int64_t value = command->GetInt();
    if (auto* ranged = dynamic_cast<SpinBindingData<T, unsigned long>*>(binding))
        SetFeatureValue<T>(*binding->app, SpinValueForField<T>(value, *ranged->range));
    else if (auto* signedRange = dynamic_cast<SpinBindingData<T, long>*>(binding))
        SetFeatureValue<T>(*binding->app, SpinValueForField<T>(value, *signedRange->range));
}
