// The dialog's text field: minimum and maximum length in characters
// (TextLengthModel), a red background while the text is shorter than the
// minimum, and a caption label that follows the field. The binder supplies
// the feature handler; the field's change handler runs on every text change,
// when the field loses the focus and on Return.
#pragma once

#include <wx/textctrl.h>

#include "bindable.h"
#include "text-model.h"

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

private:
    size_t TextLength() const { return GetValue().length(); }

    wxColour initialBackground_;
    wxColour requestedBackground_;
    wxWindow* label_ = nullptr;
    TextLengthModel lengths_;
    wxDECLARE_DYNAMIC_CLASS(PDVTextCtrl);
};
