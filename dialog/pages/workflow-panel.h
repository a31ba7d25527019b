// The Workflow page: tandem printing, the e-mail notice, user
// authentication, account tracking, the wait mode and the output method;
// beside each of the three password groups a button keeps the password in
// the desktop keyring under the name typed beside it and brings it back.
#pragma once

#include "page-base.h"

class PDVKeyChainButton;

class WorkflowPanel : public Base4Panels {
public:
    WorkflowPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;

private:
    // Wires one password group's keychain button (null when the page has
    // none).
    template <typename T>
    PDVKeyChainButton* SetUpKeychainGroup(const char* buttonName, wxWindow* name, wxWindow* password,
                                          const char* service, const char* baseImage);

    wxDECLARE_DYNAMIC_CLASS(WorkflowPanel);
};

// The keyring actions of one password group (T its password feature); the
// button holds the group's name field, password control and service.
// Attach looks the password up when the keyring may be used and connects
// the click.
template <typename T>
void AttachKeychainButton(PDVKeyChainButton* button);
template <typename T>
bool LoadPasswordFromKeychain(PDVKeyChainButton* button);
template <typename T>
bool StorePasswordInKeychain(PDVKeyChainButton* button);
template <typename T>
void OnKeychainButtonClicked(PDVKeyChainButton* button, wxCommandEvent& event);
