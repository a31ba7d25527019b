// The password entry: a masked password field and a masked confirmation
// field with a prompt. The confirmation row shows only while the typed
// password differs from the one the control holds; a typed password is taken
// over only when the confirmation matches and it is long enough. The
// password field is red while too short, the confirmation while it differs,
// both only while the control is enabled.
//
// The control keeps the password it holds and nothing else; every copy it
// lets go of is overwritten first, and nothing is ever logged.
#pragma once

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "bindable.h"
#include "set-feature-value.h"
#include "text-ctrl.h"
#include "text-validation.h"

// The password changed or was typed (the control's id).
wxDECLARE_EVENT(PDVEVT_PASSWORD_CHANGED, wxCommandEvent);
// The event that commits the control (and that the binding listens to).
extern const wxEventType PDVEVT_PASSWORD_COMMIT;

// The entry state of the texts: bit 1 the password is shorter than the
// minimum, bit 2 always, bit 4 the confirmation differs, bit 8 the password
// differs from the held one.
unsigned PasswordEntryState(const wxString& password, const wxString& confirmation, const wxString& held,
                            unsigned long minimum);

class PDVPasswordCtrl;

class PDVPasswordSubCtrl : public PDVTextCtrl {
public:
    PDVPasswordSubCtrl(PDVPasswordCtrl* owner, unsigned role, wxWindow* parent);
    ~PDVPasswordSubCtrl() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    friend class PDVPasswordCtrl;
    void OnText(wxCommandEvent& event);
    void OnCommit(wxEvent& event);
    void OnStyleUpdated();

    PDVPasswordCtrl* owner_;
    int measuredWidth_ = 0;
    int height_ = 0;   // as the field was made
    unsigned role_;   // 0 the password, 1 the confirmation
};

class PDVPasswordCtrl : public wxPanel, public PDVBindable<PDVPasswordCtrl> {
public:
    PDVPasswordCtrl() = default;
    ~PDVPasswordCtrl() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = wxPanelNameStr);

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    virtual wxString GetValue() const;
    virtual void SetValue(const wxString& text);
    bool ChangeValue(const wxString& text);
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;

    // What the binder sets up.
    void SetLabelWindow(wxWindow* label) { label_ = label; }
    void SetPromptText(const wxString& text);
    void SetMaxLength(unsigned long length);
    void SetMinLength(unsigned long length);
    unsigned long GetMinLength() const { return minLength_; }

    // Whether the typed password lies within its lengths and is confirmed.
    bool IsEntryValid() const;
    // The entry state (PasswordEntryState), or -1 when the layout is not the
    // one Create builds.
    int GetEntryState() const;
    void UpdateEntry(bool commit);

    // ------------------------------------------------------------ binding
    // A password feature: both entries take the validator (copied; none for
    // null) and the field's capacity as their maximum, the minimum is the
    // descriptor's flag word; the field's text is shown, the caption and
    // the confirmation prompt follow the language.
    template <typename T>
    void BindFeature(T* field, const PDLString& descriptor, PrinterDriverApp* app, wxWindow* caption,
                     unsigned promptTextId, const wxValidator* validator);
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);
    // The record's text through the validator; true when the control shows
    // something else.
    bool DiffersFromRecord(const char* text) const;
    // The typed password as UTF-8 through the validator; false when it
    // cannot be converted.
    bool TypedPasswordUTF8(std::string& utf8) const;

    // The fields' validator (none before binding).
    wxValidator* EntryValidator() const { return password_ != nullptr ? password_->GetValidator() : nullptr; }

    PDVPasswordSubCtrl* GetPasswordField() const { return password_; }
    PDVPasswordSubCtrl* GetConfirmationField() const { return confirmation_; }
    wxStaticText* GetPrompt() const { return prompt_; }

protected:
    wxSize DoGetBestSize() const override;

private:
    friend class PDVPasswordSubCtrl;
    void ReactToAvailability(unsigned code);
    void SendChanged();
    void SendCommit();
    // Makes room for the fields once the theme has given them their frame.
    void FitToFields();

    wxWindow* label_ = nullptr;
    PrinterDriverApp* app_ = nullptr;
    int givenWidth_ = wxDefaultCoord;
    wxStaticText* prompt_ = nullptr;
    unsigned long minLength_ = 0;
    wxString committed_;
    PDVPasswordSubCtrl* password_ = nullptr;
    PDVPasswordSubCtrl* confirmation_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PDVPasswordCtrl);
};

// ---------------------------------------------------------------- templates

template <typename T>
void PDVPasswordCtrl::BindFeature(T* field, const PDLString& descriptor, PrinterDriverApp* app, wxWindow* caption,
                                  unsigned promptTextId, const wxValidator* validator)
{
    label_ = caption;
    app_ = app;
    const unsigned long capacity = T::kWidth - 1;
    // The two fields hold the validator, not this panel: a validator asked
    // about a panel has no text to judge and refuses it.
    if (validator != nullptr)
        for (PDVPasswordSubCtrl* entry : {password_, confirmation_})
            if (entry != nullptr)
                entry->SetValidator(*validator);
    SetMaxLength(capacity);
    SetMinLength(descriptor.flag < capacity ? descriptor.flag : capacity);
    ChangeValue(ToWxString(field->text(), EntryValidator()));
    if (app != nullptr) {
        if (caption != nullptr)
            app->SetLocalizedLabel(caption, descriptor.title);
        app->SetLocalizedLabel(prompt_, promptTextId);
    }
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVPasswordCtrl::OnFeatureChange<T>),
        AsControlHandler(&PDVPasswordCtrl::OnControlChange<T>), new Data4OnFeatureChange<T>(field, app));
    Show(IsShown());
}

template <typename T>
void PDVPasswordCtrl::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    if (code == FN_VALUE_CHANGED) {
        auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data);
        if (binding != nullptr && binding->field != nullptr && DiffersFromRecord(binding->field->text()))
            ChangeValue(ToWxString(binding->field->text(), EntryValidator()));
        return;
    }
    ReactToAvailability(code);
}

template <typename T>
void PDVPasswordCtrl::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    if (event.GetEventObject() == nullptr || binding == nullptr || binding->app == nullptr)
        return;
    std::string typed;
    if (!TypedPasswordUTF8(typed))
        return;
    // Compared over the whole field: a longer text differs as well.
    if (typed.size() < T::kWidth && std::strncmp(binding->field->text(), typed.c_str(), T::kWidth) == 0)
        return;
    SetFeatureValue<T>(*binding->app, typed.c_str());
    std::fill(typed.begin(), typed.end(), '\0');
}

// Creates password entries from the dialog resources (class "PDVPasswordCtrl").
class PDVPasswordCtrlXmlHandler : public wxXmlResourceHandler {
public:
    PDVPasswordCtrlXmlHandler();
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVPasswordCtrlXmlHandler);
};
