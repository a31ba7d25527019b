// The password entry: a masked password field and a masked confirmation
// field with a prompt. The confirmation row shows only while the typed
// password differs from the one the control holds; a typed password is taken
// over only when the confirmation matches and it is long enough. The
// password field is red while too short, the confirmation while it differs.
//
// The control keeps the password it holds and nothing else; every copy it
// lets go of is overwritten first, and nothing is ever logged.
#pragma once

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "bindable.h"
#include "text-ctrl.h"

// The password changed or was typed (the control's id).
wxDECLARE_EVENT(PDVEVT_PASSWORD_CHANGED, wxCommandEvent);
// The event that commits the control (and that the binding listens to).
extern const wxEventType PDVEVT_PASSWORD_COMMIT;

// Overwrites the characters of a string before emptying it.
void WipeString(wxString& text);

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

private:
    friend class PDVPasswordCtrl;
    void OnText(wxCommandEvent& event);
    void OnCommit(wxEvent& event);

    PDVPasswordCtrl* owner_;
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

    PDVPasswordSubCtrl* GetPasswordField() const { return password_; }
    PDVPasswordSubCtrl* GetConfirmationField() const { return confirmation_; }
    wxStaticText* GetPrompt() const { return prompt_; }

private:
    friend class PDVPasswordSubCtrl;
    void SendChanged();
    void SendCommit();

    wxWindow* label_ = nullptr;
    wxStaticText* prompt_ = nullptr;
    unsigned long minLength_ = 0;
    wxString committed_;
    wxColour normalBackground_;
    PDVPasswordSubCtrl* password_ = nullptr;
    PDVPasswordSubCtrl* confirmation_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PDVPasswordCtrl);
};

// Creates password entries from the dialog resources (class "PDVPasswordCtrl").
class PDVPasswordCtrlXmlHandler : public wxXmlResourceHandler {
public:
    PDVPasswordCtrlXmlHandler();
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVPasswordCtrlXmlHandler);
};
