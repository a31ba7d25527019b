// The dialog's text field: minimum and maximum length in characters
// (TextLengthModel), a red background while the field is enabled and its
// text shorter than the minimum, and a caption label that follows the field. Its text never holds
// a character its validator refuses, whether typed, pasted or committed by
// an input method: every change is cleaned before anyone sees it. The binder supplies
// the feature handler; the field's change handler runs on every text change,
// when the field loses the focus and on Return.
#pragma once

#include <wx/textctrl.h>

#include <string>

#include "bindable.h"
#include "set-feature-value.h"
#include "text-model.h"
#include "text-validation.h"
#include "widget-utils.h"

// The sound of typed text that had to be cleaned or cut (the system beep);
// returns the one it replaces. Tests count it.
typedef void (*TextBeepFunction)();
TextBeepFunction SetTextBeepFunction(TextBeepFunction beep);

// The least width of a text or password field: about eight average
// characters of its font inside the field's frame, so that a typed word
// shows; a password field shows eight of its dots whole, which are wider
// than an average character in most fonts (eight is the most the record's
// short passwords hold).
constexpr int kLeastFieldCharacters = 8;
int LeastFieldWidth(const wxTextCtrl& field);

class PDVTextCtrl : public wxTextCtrl, public PDVBindable<PDVTextCtrl> {
public:
    PDVTextCtrl() = default;
    PDVTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    // Label first, then the field, then the colour for the current text.
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetMaxLength(unsigned long length) override;
    virtual void SetMinLength(unsigned long length);
    virtual wxColour GetInitialBackgroundColour() const;
    virtual wxColour GetEffectiveBackgroundColour(const wxColour& requested) const;
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;

    using wxTextCtrl::SetValue;
    using wxTextCtrl::ChangeValue;
    void SetValue(const wxString& text, bool sendEvent);
    // Replaces the text when it fits the lengths and differs.
    bool ChangeValue(const wxString& text, bool sendEvent);
    bool IsLengthValid() const;

    void SetLabelWindow(wxWindow* label) { label_ = label; }
    wxWindow* GetCaptionLabel() const { return label_; }
    const TextLengthModel& Lengths() const { return lengths_; }

    // ------------------------------------------------------------ binding
    // A text feature: the lengths from the descriptor (the maximum never
    // beyond the field's capacity, the minimum its flag word), a copy of the
    // validator (none for null), the field's text without an event, the
    // caption's text.
    template <typename T>
    void BindFeature(T* field, const PDLString& descriptor, PrinterDriverApp* app, wxWindow* caption,
                     const wxValidator* validator);
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);
    // The record's UTF-8 text as the field shows it: through the field's
    // validator, without an event, whatever its length. Bytes that are no
    // UTF-8 show replaced, and the record keeps them until the user changes
    // the text.
    void ShowRecordText(const char* text);

protected:
    // Every text change reaches the field's handlers only after the text was
    // cleaned through the validator, however it arrived.
    bool TryBefore(wxEvent& event) override;

private:
    // Removes what the validator refuses (with the beep), the caret staying
    // after the characters it followed; the event carries the cleaned text.
    void CleanText(wxCommandEvent& event);
    // What was typed, made fit for the record: passed through the validator
    // and cut to the maximum (a beep when that changed it). store is false
    // when the text is shorter than the minimum or not UTF-8: the field then
    // shows the cleaned text and the record is left alone.
    struct TypedText {
        bool store = false;
        std::string utf8;
        long from = 0;
        long to = 0;
    };
    TypedText TakeTypedText();
    // Puts the selection back where the user had it and the colour right.
    void FinishTypedText(const TypedText& typed);
    void ReactToAvailability(unsigned code);
    // The background for the current text and enabled state.
    void ApplyBackground();

    size_t TextLength() const { return GetValue().length(); }

    wxColour initialBackground_;
    wxColour requestedBackground_;
    wxWindow* label_ = nullptr;
    TextLengthModel lengths_;
    // The text shown for a record text that is no UTF-8; empty otherwise.
    wxString replacedRecordText_;
    wxDECLARE_DYNAMIC_CLASS(PDVTextCtrl);
};

// ---------------------------------------------------------------- templates

template <typename T>
void PDVTextCtrl::BindFeature(T* field, const PDLString& descriptor, PrinterDriverApp* app, wxWindow* caption,
                              const wxValidator* validator)
{
    label_ = caption;
    const unsigned long capacity = T::kWidth - 1;
    const unsigned long maximum = descriptor.maxLength < capacity ? descriptor.maxLength : capacity;
    SetMinLength(0);
    SetMaxLength(maximum);
    SetMinLength(descriptor.flag < maximum ? descriptor.flag : maximum);
    if (validator != nullptr)
        SetValidator(*validator);
    ShowRecordText(field->text());
    if (app != nullptr && caption != nullptr)
        app->SetLocalizedLabel(caption, descriptor.title);
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVTextCtrl::OnFeatureChange<T>),
        AsControlHandler(&PDVTextCtrl::OnControlChange<T>), new Data4OnFeatureChange<T>(field, app));
    Show(IsShown());
}

template <typename T>
void PDVTextCtrl::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data);
    if (binding != nullptr && binding->field != nullptr &&
        (code == FN_VALUE_CHANGED || code == FN_DISABLE || code == FN_CHOICE_DISABLE))
        // A disabled field drops an unfinished edit.
        ShowRecordText(binding->field->text());
    ReactToAvailability(code);
}

template <typename T>
void PDVTextCtrl::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr)
        return;
    const TypedText typed = TakeTypedText();
    if (typed.store && binding->app != nullptr)
        SetFeatureValue<T>(*binding->app, typed.utf8.c_str());
    FinishTypedText(typed);
}
