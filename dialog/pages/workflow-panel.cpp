/*
 * Binds the record's workflow fields (tandem, e-mail, user authentication, account track, wait
 * mode, output method) to the page's controls and hides the Windows-message row. It also sets up
 * three keyring buttons, each tied to a name control and a password control. A click on a button
 * either stores the typed password in the keyring or loads the saved one, and either way the
 * password then goes into the record's matching field. Each button's look follows its group's
 * switch through a functor, and every button is hidden while keyring use is off.
 */
#include "workflow-panel.h"

#include <wx/button.h>

#include <cstring>

#include "feature-binding.h"
#include "keychain-button.h"
#include "keychain.h"
#include "printer-driver-app.h"
#include "record-text-rules.h"
#include "secret-text.h"
#include "text-validation.h"

wxIMPLEMENT_DYNAMIC_CLASS(WorkflowPanel, Base4Panels);

namespace {

constexpr unsigned kTextWorkflow = 331;
constexpr unsigned kTextAgain = 466;

// Each field takes the validator kind of its record text's rule.
template <typename T>
PDVTextCtrl* BindText(Base4Panels& page, T& field)
{
    // The control's name stem and the validator kind both come from the field's type, so a new
    // field type needs a FeatureControlStem and a RecordTextRule.
    return BindTextByName(page, FeatureControlStem<T>(), T::Descriptor(), field,
                          GetStandardValidator(RecordTextRule<T>::kKind));
}

template <typename T>
PDVPasswordCtrl* BindPassword(Base4Panels& page, T& field)
{
    return BindPasswordByName(page, FeatureControlStem<T>(), T::Descriptor(), field, kTextAgain,
                              GetStandardValidator(RecordTextRule<T>::kKind));
}

// Whether a group's keychain button is hidden, shown disabled or shown
// enabled.
class KeyChainFunctor : public Base4Panels::UIFunctor {
public:
    // The record is not used here; only the app's keyring permission decides.
    static bool IsKeychainUnavailable(const PrinterDriverApp& app, const PDCoreData&)
    {
        return !app.MayUseKeychain();
    }
    unsigned Evaluate(const PDCoreData& record, const PDInstallableOptions&, PrinterDriverApp& app,
                      unsigned) override
    {
        // Hiding wins over the group's state, so a switched-on group still loses its button while
        // the keyring is off.
        if (IsKeychainUnavailable(app, record))
            return FN_HIDE;
        // A group that is off keeps its button visible but disabled.
        return IsGroupOn(record) ? FN_SHOW | FN_ENABLE : FN_SHOW | FN_DISABLE;
    }

protected:
    virtual bool IsGroupOn(const PDCoreData& record) const = 0;
};

class KeyChainUserAuthentificationFunctor : public KeyChainFunctor {
public:
    UIFunctor* Clone() const override { return new KeyChainUserAuthentificationFunctor; }
    // Only the value 1 counts as on.
    bool IsGroupOn(const PDCoreData& record) const override { return record.UserAuthentification.value == 1; }
};

class KeyChainAccountTrackFunctor : public KeyChainFunctor {
public:
    UIFunctor* Clone() const override { return new KeyChainAccountTrackFunctor; }
    bool IsGroupOn(const PDCoreData& record) const override { return record.AccountTrack.value == 1; }
};

class KeyChainWaitModeFunctor : public KeyChainFunctor {
public:
    UIFunctor* Clone() const override { return new KeyChainWaitModeFunctor; }
    bool IsGroupOn(const PDCoreData& record) const override
    {
        // Of all wait modes, only secure print enables this group's button.
        return record.WaitMode.value == ePDLWaitMode_SecurePrint;
    }
};

bool HasControls(const PDVKeyChainButton* button)
{
    // Without the button or either of its controls, the keyring helpers below do nothing and
    // report failure.
    return button != nullptr && button->GetUserNameCtrl() != nullptr && button->GetPasswordCtrl() != nullptr;
}

// The record takes the password when it holds another one.
template <typename T>
void StoreInRecord(const wxString& password)
{
    // Without a running app, the record is left as it is.
    PrinterDriverApp* app = GetRunningApp();
    if (app == nullptr)
        return;
    std::string bytes = password.utf8_string();
    const T& field = PDFieldOf<T>(app->GetCoreData());
    // The comparison is bounded by the field's buffer size, and the value is set only when it
    // differs, so an unchanged password is not stored again.
    if (std::strncmp(field.text(), bytes.c_str(), sizeof field.data) != 0)
        SetFeatureValue<T>(*app, bytes.c_str());
    // The temporary UTF-8 copy of the password is zeroed before it is freed.
    std::fill(bytes.begin(), bytes.end(), '\0');
}

}  // namespace

// ------------------------------------------------------------------ keyring

template <typename T>
bool LoadPasswordFromKeychain(PDVKeyChainButton* button)
{
    if (!HasControls(button))
        return false;
    wxString password;
    // The lookup is limited to the field's width less one, and any status other than errSecSuccess
    // leaves both the control and the record untouched.
    if (FindFieldPassword(button->GetService(), button->GetUserNameCtrl()->GetValue(), T::kWidth - 1, password) !=
        errSecSuccess)
        return false;
    // The found password goes first into the control, then into the record, and the local copy is
    // then wiped.
    button->GetPasswordCtrl()->SetValue(password);
    StoreInRecord<T>(password);
    WipeSecret(password);
    return true;
}

template <typename T>
bool StorePasswordInKeychain(PDVKeyChainButton* button)
{
    if (!HasControls(button))
        return false;
    wxString password = button->GetPasswordCtrl()->GetValue();
    // The record takes the password only after the keyring has accepted it.
    const bool stored = StoreKeychainPassword(button->GetService(), button->GetUserNameCtrl()->GetValue(), password);
    if (stored)
        StoreInRecord<T>(password);
    WipeSecret(password);
    return stored;
}

template <typename T>
void OnKeychainButtonClicked(PDVKeyChainButton* button, wxCommandEvent& event)
{
    // Skipping lets the button's other handlers still run.
    event.Skip();
    if (!HasControls(button))
        return;
    unsigned state = 0;
    // State 1 stores and state 2 loads; any other state returns without calling UpdateState. A
    // successful store gives 6 and a failed one 5, while a load gives 4 or 3.
    switch (button->GetState()) {
    case 1:
        button->ShowPicture(PDVKeyChainButton::kAddKeySelected);
        state = StorePasswordInKeychain<T>(button) ? 6 : 5;
        break;
    case 2:
        state = LoadPasswordFromKeychain<T>(button) ? 4 : 3;
        break;
    default:
        return;
    }
    button->UpdateState(state);
}

template <typename T>
void AttachKeychainButton(PDVKeyChainButton* button)
{
    // A missing button gets no initial load and no click handler.
    if (button == nullptr)
        return;
    PrinterDriverApp* app = GetRunningApp();
    // Nothing is asked of the keyring while its use is off.
    if (app != nullptr && app->MayUseKeychain())
        button->UpdateState(LoadPasswordFromKeychain<T>(button) ? 4 : 3);
    // The handler keeps the button pointer, so a click always acts on this group's controls.
    button->Bind(wxEVT_BUTTON, [button](wxCommandEvent& event) { OnKeychainButtonClicked<T>(button, event); });
}

// ------------------------------------------------------------------ page

wxString WorkflowPanel::GetPanelName() const
{
    // The name is built once and returned on every call.
    static const wxString name("WORKFLOW");
    return name;
}

template <typename T>
PDVKeyChainButton* WorkflowPanel::SetUpKeychainGroup(const char* buttonName, wxWindow* name, wxWindow* password,
                                                     const char* service, const char* baseImage)
{
    auto* button =
        static_cast<PDVKeyChainButton*>(FindControlByName(buttonName, this, wxCLASSINFO(PDVKeyChainButton)));
    // A page without this button leaves the group with no keyring support.
    if (button == nullptr)
        return nullptr;
    // A control of another type becomes null here, and that button then does nothing when clicked.
    button->Initialize(dynamic_cast<PDVTextCtrl*>(name), dynamic_cast<PDVPasswordCtrl*>(password), service,
                       baseImage);
    AttachKeychainButton<T>(button);
    return button;
}

void WorkflowPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // The base setup runs even without an app, but nothing is bound.
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();
    BindCheckBoxByName(*this, record.Tandem);
    PDVRadioPanel* windowsMessage = BindRadioPanelByName(*this, record.SendWindowsMessage);
    BindRadioPanelByName(*this, record.SendEMail);
    BindText(*this, record.SendEMailAddress);
    BindCheckBoxByName(*this, record.UserAuthentification);
    PDVTextCtrl* userName = BindText(*this, record.UserAuthentificationUserName);
    PDVPasswordCtrl* userPassword = BindPassword(*this, record.UserAuthentificationPassword);
    BindCheckBoxByName(*this, record.AccountTrack);
    PDVTextCtrl* account = BindText(*this, record.AccountTrackDepartmentName);
    PDVPasswordCtrl* accountPassword = BindPassword(*this, record.AccountTrackPassword);
    BindChoiceByName(*this, record.WaitMode);
    PDVTextCtrl* secureId = BindText(*this, record.WaitModeSecurePrintID);
    PDVPasswordCtrl* waitPassword = BindPassword(*this, record.WaitModePassword);
    BindChoiceByName(*this, record.OutputMethod);
    BindText(*this, record.OutputMethodUserboxNumber);
    BindText(*this, record.OutputMethodFileName);

    // The group's caption takes its localized text.
    app->SetLocalizedLabel(FindControlByName("WORKFLOW_GRP_WORKFLOW", this, nullptr), kTextWorkflow);

    // No messages to Windows workstations from here: the row stays hidden.
    if (windowsMessage != nullptr) {
        windowsMessage->Hide();
        RelayoutWindow(windowsMessage);
    } else if (wxWindow* caption = FindLabel("SENDWINDOWSMESSAGE")) {
        caption->Hide();
    }

    // Switching the keyring's use on later asks it nothing: the passwords
    // typed meanwhile stay, and each button waits for its name or password
    // to be edited.
    PDVKeyChainButton* userButton = SetUpKeychainGroup<tCDUserAuthentificationPassword>(
        "WORKFLOW_KCBTN_USERAUTHENTIFICATION", userName, userPassword, kKeychainServiceAuthentication,
        "KEYCHAIN_IMG_USERAUTH");
    PDVKeyChainButton* accountButton = SetUpKeychainGroup<tCDAccountTrackPassword>(
        "WORKFLOW_KCBTN_ACCOUNTTRACK", account, accountPassword, kKeychainServiceAccountTrack,
        "KEYCHAIN_IMG_ACCOUNTTRACK");
    PDVKeyChainButton* waitButton = SetUpKeychainGroup<tCDWaitModePassword>(
        "WORKFLOW_KCBTN_WAITMODE", secureId, waitPassword, kKeychainServiceWaitMode, "KEYCHAIN_IMG_AUTOPRINT");

    // Each functor sees the whole record, and its group switch is the field listed here, so the
    // button's state follows that switch.
    FollowFieldStateWith({&record.UserAuthentification}, userButton, new KeyChainUserAuthentificationFunctor);
    FollowFieldStateWith({&record.AccountTrack}, accountButton, new KeyChainAccountTrackFunctor);
    FollowFieldStateWith({&record.WaitMode}, waitButton, new KeyChainWaitModeFunctor);
}
