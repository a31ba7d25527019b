// The dialog's editable drop-down list with a caption label; it remembers
// the item the user picked last. Items may carry a PDVChoiceContainer (a key
// and a help text).
#pragma once

#include <wx/combobox.h>

#include "bindable.h"
#include "choice-model.h"

class PDVComboBox : public wxComboBox, public PDVBindable<PDVComboBox> {
public:
    PDVComboBox();

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    using wxComboBox::SetSelection;
    virtual void SetSelection(int n, bool sendEvent);
    virtual void SetTextSelection(long from, long to, bool sendEvent);
    // Selects the last item whose key is text; else puts text in the field.
    virtual void SetStringValue(const wxString& text, bool sendEvent);
    using wxComboBox::SetValue;
    virtual void SetValue(const wxString& text, bool sendEvent);
    // The item last picked by the user, -1 before any pick.
    virtual int GetLastSelection() const { return lastSelection_; }
    virtual void BeginItemsUpdate() {}
    virtual void EndItemsUpdate() {}
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;

    int AppendItem(const wxString& text, PDVChoiceContainer* container);
    int InsertItem(const wxString& text, int position, PDVChoiceContainer* container);
    int FindItemByKey(const wxString& key) const;
    bool IsItemKey(int n, const wxString& key) const;
    wxString GetItemKey(int n) const;
    wxString GetItemHelp(int n) const;
    wxString GetSelectedKey() const;
    void UpdateItemText(int n, const wxString& text);
    void SetHelpText(const wxString& text);
    void SetHelpTextFrom(const PDVChoiceContainer* container);

    void SetLabelWindow(wxWindow* label) { label_ = label; }

protected:
    wxSize DoGetBestSize() const override;

private:
    const PDVChoiceContainer* ContainerAt(int n) const;
    void SendEvent(wxEventType type);
    void OnPicked(wxCommandEvent& event);

    int lastSelection_ = -1;
    wxWindow* label_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PDVComboBox);
};
