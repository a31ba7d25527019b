// The keychain button beside a user-name field and a password entry: its
// picture and enabled state tell what can be done with the keychain for that
// user name and password (store the confirmed password, look a stored one
// up, nothing) and, after the page's click action, how it went.
//
// States: 0 idle (no usable user name), 1 a confirmed password can be
// stored, 2 a stored password can be looked up, 3 nothing stored or the
// keychain refused, 4 found, 5 storing failed, 6 stored. The button acts only
// while the application may use the keychain (its option on, enhanced
// security off).
#pragma once

#include <wx/bitmap.h>

#include "bitmap-button.h"

class PDVTextCtrl;
class PDVPasswordCtrl;

class PDVKeyChainButton : public PDVBitmapButton {
public:
    PDVKeyChainButton() = default;
    ~PDVKeyChainButton() override;

    // Wires the button to the two controls and the keychain service, loads
    // its pictures and disables it; false (and nothing done) without both
    // controls.
    bool Initialize(PDVTextCtrl* userName, PDVPasswordCtrl* password, const wxString& service,
                    const wxString& baseImage);
    void UpdateState(unsigned state);
    unsigned GetState() const { return state_; }
    const wxString& GetService() const { return service_; }
    // The group's name field and password entry (null before Initialize).
    PDVTextCtrl* GetUserNameCtrl() const { return userName_; }
    PDVPasswordCtrl* GetPasswordCtrl() const { return password_; }

    // Which picture the state shows (for the tests and the page's click
    // action): the named picture the button was given.
    enum Picture { kBase, kAddKey, kAddKeySelected, kQuery, kQuerySelected, kFound, kNotFound, kOk, kPictureCount };
    const wxBitmap& GetPicture(Picture picture) const { return pictures_[picture]; }
    Picture GetShownPicture() const { return shown_; }

    void OnUserNameChanged(wxEvent& event);
    void OnPasswordChanged(wxEvent& event);

    // Shows a picture without changing the state (the page shows the
    // pressed picture while it stores).
    void ShowPicture(Picture picture);

private:
    PDVTextCtrl* userName_ = nullptr;
    PDVPasswordCtrl* password_ = nullptr;
    wxString service_;
    wxBitmap pictures_[kPictureCount];
    Picture shown_ = kBase;
    unsigned state_ = 0;

    wxDECLARE_DYNAMIC_CLASS(PDVKeyChainButton);
};
