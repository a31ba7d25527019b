// The keychain button against the private keyring of with-test-keyring.sh:
// the states 0 to 6 as the user name and the password entry change, the
// keychain option, a stored password equal to the typed one, and a locked
// keyring (authentication failed) while a password could be stored.

#include "controls-fixture.h"
#include "keychain-button.h"
#include "keychain.h"
#include "lock-test-keyring.h"
#include "password-ctrl.h"
#include "text-ctrl.h"

namespace {

// Fixture: each test gets a frame with a user field that accepts 1 to 20 characters, a password
// field with confirmation that accepts 4 to 8, and a keychain button bound to both, with the
// keychain option on.
class KeychainButtonTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The option is on for every test; WithTheOptionOffTypingChangesNothing switches it off
        // after the button is bound, to show that typing then leaves state 0.
        app_->SetKeyChain(true);
        user_ = Add<PDVTextCtrl>(wxString());
        // These limits decide the states below: "bert" fits 1 to 20 and gives state 2, while an
        // empty name is outside them and gives state 0.
        user_->SetMinLength(1);
        user_->SetMaxLength(20);
        password_ = Add<PDVPasswordCtrl>();
        password_->SetMinLength(4);
        password_->SetMaxLength(8);
        // The button is created and added to the sizer before Initialize binds it to the two
        // fields; ShowFrame comes last, once all three controls are in place.
        button_ = new PDVKeyChainButton;
        button_->Create(frame_, wxID_ANY, wxBitmap(16, 16));
        sizer_->Add(button_);
        // ASSERT stops the test here if the binding fails, so no test runs with an unbound button.
        ASSERT_TRUE(button_->Initialize(user_, password_, kKeychainServiceAuthentication, "KEYCHAIN_IMG_USERAUTH"));
        ShowFrame();
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        // The option is switched off only after the base teardown has run.
        app_->SetKeyChain(false);
    }
    // The qualified call runs wxTextCtrl's own SetValue rather than any override in PDVTextCtrl.
    void TypeUser(const wxString& name) { user_->wxTextCtrl::SetValue(name); }
    void TypePassword(const wxString& password)
    {
        // Both fields get the same text so that the password counts as confirmed.
        password_->GetPasswordField()->wxTextCtrl::SetValue(password);
        password_->GetConfirmationField()->wxTextCtrl::SetValue(password);
        // The kill-focus event on the confirmation field is what moves the button on: after
        // TypePassword the state is 1 without any further call.
        wxFocusEvent leave(wxEVT_KILL_FOCUS);
        password_->GetConfirmationField()->GetEventHandler()->ProcessEvent(leave);
    }

    PDVTextCtrl* user_ = nullptr;
    PDVPasswordCtrl* password_ = nullptr;
    PDVKeyChainButton* button_ = nullptr;
};

TEST_F(KeychainButtonTest, InitializeNeedsBothControls)
{
    // An unbound button: Initialize refuses a null user control and a null password control.
    PDVKeyChainButton lone;
    EXPECT_FALSE(lone.Initialize(nullptr, password_, kKeychainServiceAuthentication, "KEYCHAIN_IMG_USERAUTH"));
    EXPECT_FALSE(lone.Initialize(user_, nullptr, kKeychainServiceAuthentication, "KEYCHAIN_IMG_USERAUTH"));
    // Right after SetUp, with an empty user name, the bound button is in state 0 and disabled.
    EXPECT_EQ(button_->GetState(), 0u);
    EXPECT_FALSE(button_->IsEnabled());
    EXPECT_TRUE(button_->GetPicture(PDVKeyChainButton::kBase).IsOk()) << "the pictures come from the resources";
    EXPECT_TRUE(button_->GetPicture(PDVKeyChainButton::kQuery).IsOk());
}

TEST_F(KeychainButtonTest, WithTheOptionOffTypingChangesNothing)
{
    app_->SetKeyChain(false);
    TypeUser("anna");
    TypePassword("pass1");
    EXPECT_EQ(button_->GetState(), 0u);
    EXPECT_FALSE(button_->IsEnabled());
}

TEST_F(KeychainButtonTest, StatesFollowTheUserNameAndTheConfirmedPassword)
{
    TypeUser("bert");
    EXPECT_EQ(button_->GetState(), 2u) << "a user name of valid length, no password";
    EXPECT_EQ(button_->GetShownPicture(), PDVKeyChainButton::kQuery);
    EXPECT_TRUE(button_->IsEnabled());

    // "pass1" has 5 characters, inside the 4 to 8 limit, so the confirmed password takes the
    // button from state 2 to 1.
    TypePassword("pass1");
    EXPECT_EQ(button_->GetState(), 1u) << "a confirmed password that is not stored";
    EXPECT_EQ(button_->GetShownPicture(), PDVKeyChainButton::kAddKey);
    EXPECT_TRUE(button_->IsEnabled());

    // The page's outcomes.
    const struct {
        unsigned state;
        PDVKeyChainButton::Picture picture;
    } outcomes[] = {{3, PDVKeyChainButton::kNotFound}, {4, PDVKeyChainButton::kFound},
                    {5, PDVKeyChainButton::kNotFound}, {6, PDVKeyChainButton::kOk},
                    {0, PDVKeyChainButton::kBase},     {9, PDVKeyChainButton::kBase}};
    // UpdateState sets each state directly: 3 to 6 show their own pictures, while 0 and the
    // unlisted 9 both show the base picture, and none of them enables the button.
    for (const auto& outcome : outcomes) {
        button_->UpdateState(outcome.state);
        EXPECT_EQ(button_->GetState(), outcome.state);
        EXPECT_EQ(button_->GetShownPicture(), outcome.picture) << outcome.state;
        EXPECT_FALSE(button_->IsEnabled()) << outcome.state;
    }

    TypeUser("");
    EXPECT_EQ(button_->GetState(), 0u) << "a user name of invalid length";
}

TEST_F(KeychainButtonTest, AStoredEqualPasswordKeepsTheButtonAsItWas)
{
    // Storing "same1" for carl first means the password typed below equals the stored one.
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAuthentication, "carl", "same1"));
    TypeUser("carl");
    ASSERT_EQ(button_->GetState(), 2u);
    // The state still becomes 1, but the query picture and the enabled flag left by state 2 stay
    // as they were.
    TypePassword("same1");
    EXPECT_EQ(button_->GetState(), 1u);
    EXPECT_EQ(button_->GetShownPicture(), PDVKeyChainButton::kQuery) << "picture unchanged";
    EXPECT_TRUE(button_->IsEnabled()) << "enabled state unchanged";
}

// Runs last in its program (its name sorts last): it locks the keyring.
TEST_F(KeychainButtonTest, ZLockedKeyringWhileStoringShowsNotFound)
{
    // dora has a different password stored, and the keyring is then locked, so the check that
    // would lead to state 1 cannot authenticate and ends in state 3.
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAuthentication, "dora", "other"));
    ASSERT_TRUE(LockTestKeyring());

    TypeUser("dora");
    TypePassword("pass2");
    EXPECT_EQ(button_->GetState(), 3u) << "authentication failed";
    EXPECT_EQ(button_->GetShownPicture(), PDVKeyChainButton::kNotFound);
    EXPECT_FALSE(button_->IsEnabled());
}

}  // namespace
