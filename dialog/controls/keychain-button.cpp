/*
 * Keeps the keychain button's picture and enabled state in step with the user-name field and the
 * password entry wired to it in Initialize. A change in the user name calls UpdateState with 2
 * when its length is valid and 0 otherwise; a change in the password calls it with 1 when the
 * entry is valid and 2 otherwise. UpdateState ignores a repeated state and does nothing while the
 * application may not use the keychain. For state 1 it looks the user name up in the keychain and
 * leaves the button untouched when the typed password equals the stored one. Each state then shows
 * one of the pictures loaded once into pictures_.
 */
#include "keychain-button.h"

#include "keychain.h"
#include "password-ctrl.h"
#include "printer-driver-app.h"
#include "resource-registration.h"
#include "secret-text.h"
#include "text-ctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVKeyChainButton, PDVBitmapButton);

namespace {

// This table is indexed by Picture, so its order must follow the enum. The kBase slot is null
// because the base picture's name is passed to Initialize.
const char* const kPictureNames[] = {nullptr,
                                     "KEYCHAIN_IMG_ADDKEY",
                                     "KEYCHAIN_IMG_ADDKEYSELECTED",
                                     "KEYCHAIN_IMG_QUERY",
                                     "KEYCHAIN_IMG_QUERYSELECTED",
                                     "KEYCHAIN_IMG_FOUND",
                                     "KEYCHAIN_IMG_NOTFOUND",
                                     "KEYCHAIN_IMG_OK"};

wxBitmap LoadPicture(const wxString& name)
{
    const wxImage image = LoadXrcImage(name);
    // A missing or unreadable image gives an empty bitmap instead of failing.
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

PDVKeyChainButton::~PDVKeyChainButton() = default;

bool PDVKeyChainButton::Initialize(PDVTextCtrl* userName, PDVPasswordCtrl* password, const wxString& service,
                                   const wxString& baseImage)
{
    // Controls that are being torn down are refused just like null ones, and no member is touched.
    if (userName == nullptr || password == nullptr || userName->IsBeingDeleted() || password->IsBeingDeleted())
        return false;
    service_ = service;
    userName_ = userName;
    password_ = password;
    // The state is reset to 0, and since UpdateState returns early on a repeated state, the first
    // change only acts when it reports a state other than 0.
    state_ = 0;
    pictures_[kBase] = LoadPicture(baseImage);
    // The loop starts at kAddKey because kBase was loaded from baseImage just above.
    for (int picture = kAddKey; picture < kPictureCount; ++picture)
        pictures_[picture] = LoadPicture(kPictureNames[picture]);
    ShowPicture(kBase);
    Disable();
    userName_->ConnectControlHandler(AsControlHandler(&PDVKeyChainButton::OnUserNameChanged), nullptr, this);
    password_->ConnectControlHandler(AsControlHandler(&PDVKeyChainButton::OnPasswordChanged), nullptr, this);
    // The custom password-changed event runs the same handler as ordinary edits, so both kinds of
    // change update the state.
    password_->ConnectEvent(PDVEVT_PASSWORD_CHANGED, AsControlHandler(&PDVKeyChainButton::OnPasswordChanged), nullptr,
                            this);
    return true;
}

void PDVKeyChainButton::ShowPicture(Picture picture)
{
    shown_ = picture;
    SetBitmapLabel(pictures_[picture]);
}

void PDVKeyChainButton::OnUserNameChanged(wxEvent& event)
{
    // Events that arrive before Initialize has wired both controls are ignored.
    if (userName_ == nullptr || password_ == nullptr)
        return;
    // Skipping lets the controls' other handlers still see the change.
    event.Skip();
    UpdateState(userName_->IsLengthValid() ? 2 : 0);
}

void PDVKeyChainButton::OnPasswordChanged(wxEvent& event)
{
    if (userName_ == nullptr || password_ == nullptr)
        return;
    event.Skip();
    UpdateState(password_->IsEntryValid() ? 1 : 2);
}

void PDVKeyChainButton::UpdateState(unsigned state)
{
    if (state == state_)
        return;
    // Nothing changes, and nothing asks the keychain, while the dialog may
    // not use it (the button is hidden then).
    PrinterDriverApp* app = GetRunningApp();
    // Without a running app the update goes ahead.
    if (app != nullptr && !app->MayUseKeychain())
        return;
    state_ = state;
    bool differs = true;
    if (state_ == 1 && userName_ != nullptr && password_ != nullptr) {
        wxString stored;
        // The typed user name is the account looked up under service_.
        const OSStatus status = FindKeychainPassword(service_, userName_->GetValue(), stored, nullptr);
        // An authentication failure or a cancelled prompt gives state 3 and skips the comparison.
        if (status == errSecAuthFailed || status == userCanceledErr) {
            state_ = 3;
        } else {
            // A failed look-up holds no password to compare.
            if (status != errSecSuccess) {
                // A failed look-up leaves nothing to compare, so any partial result is wiped and
                // emptied first.
                WipeSecret(stored);
                stored.clear();
            }
            wxString typed = password_->GetValue();
            differs = stored != typed;
            WipeSecret(typed);
        }
        // The stored copy is wiped on every path that reaches this point.
        WipeSecret(stored);
    }
    switch (state_) {
    case 1:
        // When the typed password equals the stored one there is nothing to store, so the picture
        // and enabled state stay as they were even though state_ is now 1.
        if (differs) {
            ShowPicture(kAddKey);
            Enable();
        }
        break;
    case 2:
        ShowPicture(kQuery);
        Enable();
        break;
    case 3:
    case 5:
        ShowPicture(kNotFound);
        Disable();
        break;
    case 4:
        ShowPicture(kFound);
        Disable();
        break;
    case 6:
        ShowPicture(kOk);
        Disable();
        break;
    // State 0 and any state not listed above return to the base picture, disabled.
    default:
        ShowPicture(kBase);
        Disable();
        break;
    }
    // A repaint is requested at once, so the new picture shows.
    Refresh(true);
}
