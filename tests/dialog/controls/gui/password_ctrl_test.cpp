// The password entry: the confirmation row while the typed password differs,
// a commit only for a matching confirmation of the minimum length, red
// fields, reverting when disabled, and which events reach the page.
#include "controls-fixture.h"
#include "password-ctrl.h"
#include "secret-text.h"

namespace {

void Type(PDVPasswordSubCtrl* field, const wxString& text)
{
    // The qualified call runs wxTextCtrl's SetValue itself, skipping any override in the field
    // class.
    field->wxTextCtrl::SetValue(text);   // sends the text event as typing does
}

void Leave(PDVPasswordSubCtrl* field)
{
    // Played synchronously with the field's own id, so the control's reaction to losing focus is
    // done on return.
    wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
}

bool IsRed(wxWindow* window)
{
    // A red background is how the control marks a field whose entry is not acceptable.
    return window->GetBackgroundColour() == *wxRED;
}

class PasswordCtrlTest : public ControlsTest {
protected:
    PDVPasswordCtrl* MakeControl(const wxString& held, unsigned long minimum)
    {
        // The label is passed to the control so that disabling the control also disables it.
        label_ = Label("Password");
        auto* control = Add<PDVPasswordCtrl>();
        control->SetLabelWindow(label_);
        control->SetPromptText("Confirm");
        // The fields take at most 8 characters; a value longer than that cannot be taken whole.
        control->SetMaxLength(8);
        control->SetMinLength(minimum);
        // The held password is loaded before the handlers below are bound, so loading it is
        // neither heard by the page nor counted.
        control->ChangeValue(held);
        ShowFrame();
        control->Show(true);
        // Bound on the frame, so it hears only text events that propagate out of the control; Skip
        // keeps them going.
        frame_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            pageHeard_.push_back(event.GetEventObject());
            event.Skip();
        });
        // The cast selects wxEvtHandler's Bind for the control's own event.
        static_cast<wxEvtHandler*>(control)->Bind(PDVEVT_PASSWORD_CHANGED, [this](wxCommandEvent& event) {
            ++changed_;
            event.Skip();
        });
        return control;
    }

    EventRecorder binding_;   // outlives the frame
    wxWindow* label_ = nullptr;
    std::vector<wxObject*> pageHeard_;
    int changed_ = 0;
};

TEST_F(PasswordCtrlTest, MatchingConfirmationCommitsAndHidesTheRowAgain)
{
    PDVPasswordCtrl* control = MakeControl("old1", 0);
    control->ConnectControlHandler(AsControlHandler(&EventRecorder::Any), nullptr, &binding_);
    // While the typed password equals the held one the confirmation row stays hidden.
    EXPECT_FALSE(control->GetConfirmationField()->IsShown());

    Type(control->GetPasswordField(), "new2");
    EXPECT_TRUE(control->GetPrompt()->IsShown());
    EXPECT_TRUE(control->GetConfirmationField()->IsShown());
    EXPECT_EQ(control->GetConfirmationField()->GetValue(), "") << "the confirmation starts empty";
    EXPECT_TRUE(IsRed(control->GetConfirmationField()));
    // The value stays the held password until a matching confirmation is typed.
    EXPECT_EQ(control->GetValue(), "old1") << "an unconfirmed password is not the value";
    PumpEvents(100);
    EXPECT_TRUE(CaptureWindow(frame_, ArtifactDir() + "/password-confirmation.png"));

    // A matching confirmation makes the typed password the value at once; leaving the field then
    // hides the row again.
    Type(control->GetConfirmationField(), "new2");
    EXPECT_EQ(control->GetValue(), "new2");
    Leave(control->GetConfirmationField());
    EXPECT_FALSE(control->GetConfirmationField()->IsShown());
    EXPECT_FALSE(control->GetPrompt()->IsShown());
    EXPECT_EQ(control->GetEntryState() & 8, 0) << "the typed text is now the held password";
    EXPECT_FALSE(binding_.heard.empty()) << "the binding hears the commit";
    ASSERT_EQ(pageHeard_.size(), 1u) << "only the password field's typing reaches the page";
    EXPECT_EQ(pageHeard_[0], control->GetPasswordField());
    // At least three changes are announced across the typing and the commit.
    EXPECT_GE(changed_, 3);
}

TEST_F(PasswordCtrlTest, ShortOrMismatchedPasswordsAreNotTakenOver)
{
    PDVPasswordCtrl* control = MakeControl("held", 4);
    // Three characters under a minimum of four mark the password field red, and even a matching
    // confirmation is not taken over.
    Type(control->GetPasswordField(), "abc");
    EXPECT_TRUE(IsRed(control->GetPasswordField())) << "shorter than the minimum";
    Type(control->GetConfirmationField(), "abc");
    Leave(control->GetConfirmationField());
    EXPECT_EQ(control->GetValue(), "held");
    EXPECT_FALSE(control->IsEntryValid());
    EXPECT_TRUE(control->GetConfirmationField()->IsShown());

    // Four characters meet the minimum, but a confirmation that differs in its last character
    // stays red and commits nothing.
    Type(control->GetPasswordField(), "abcd");
    EXPECT_FALSE(IsRed(control->GetPasswordField()));
    Type(control->GetConfirmationField(), "abce");
    EXPECT_TRUE(IsRed(control->GetConfirmationField()));
    Leave(control->GetPasswordField());
    EXPECT_EQ(control->GetValue(), "held") << "a confirmation one character off commits nothing";
}

TEST_F(PasswordCtrlTest, DisablingRevertsToTheHeldPassword)
{
    PDVPasswordCtrl* control = MakeControl("keep", 0);
    Type(control->GetPasswordField(), "typed");
    ASSERT_TRUE(control->GetConfirmationField()->IsShown());
    // Disabling puts the held password back into the field, hides the confirmation row and
    // disables the label.
    control->Enable(false);
    EXPECT_EQ(control->GetPasswordField()->GetValue(), "keep");
    EXPECT_FALSE(control->GetConfirmationField()->IsShown());
    EXPECT_FALSE(label_->IsEnabled());
    EXPECT_EQ(control->GetValue(), "keep");
}

TEST_F(PasswordCtrlTest, ChangeValueWithTheCurrentValueSendsNothing)
{
    PDVPasswordCtrl* control = MakeControl("same", 0);
    changed_ = 0;
    // ChangeValue returns false and announces nothing when the value is unchanged; a different
    // value is taken with no announcement either.
    EXPECT_FALSE(control->ChangeValue("same"));
    EXPECT_EQ(changed_, 0);
    EXPECT_TRUE(control->ChangeValue("other"));
    EXPECT_EQ(control->GetValue(), "other");
    EXPECT_TRUE(pageHeard_.empty()) << "loading a value is no typing";
    // Eighteen characters do not fit the 8-character fields, which is the only case here that
    // raises changed_ to 1.
    control->ChangeValue("waytoolongforeight");
    EXPECT_EQ(changed_, 1) << "a field that could not take the whole text announces it";
}

TEST(PasswordWipe, WipeSecretOverwritesTheCharactersInPlace)
{
    wxString secret = "s3cret";
    // The buffer pointer is taken before the wipe, so the check reads the same memory afterwards
    // while the length stays 6.
    const wxStringCharType* buffer = secret.wx_str();
    WipeSecret(secret);
    ASSERT_EQ(secret.length(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(buffer[i], 0) << "character " << i << " was overwritten in place";
}

}  // namespace
