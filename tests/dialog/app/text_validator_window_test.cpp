// The window side of the text validators: the key filter of an attached
// copy, typing into a real field, and Validate on enabled and disabled
// fields.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "dialog-session.h"
#include "text-validation.h"

namespace {

// Each test gets a fresh frame and panel. Fields made by Field are children of the panel, so
// deleting the frame in TearDown frees them as well.
class TextValidatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps rejected keys from ringing the bell during the tests; TearDown turns the bell back
        // on.
        wxValidator::SuppressBellOnError(true);
        frame_ = new wxFrame(nullptr, wxID_ANY, "fields");
        panel_ = new wxPanel(frame_);
    }
    void TearDown() override
    {
        delete frame_;
        wxValidator::SuppressBellOnError(false);
    }

    wxTextCtrl* Field(int kind)
    {
        auto* field = new wxTextCtrl(panel_, wxID_ANY);
        // SetValidator installs a copy of the shared standard validator, bound to this field, and
        // that copy is what ValidatorOf returns later.
        field->SetValidator(*GetStandardValidator(kind));
        return field;
    }
    static ExtendedTextValidator* ValidatorOf(wxWindow* window)
    {
        // The cast holds only for windows given a standard validator, as every caller here does.
        return static_cast<ExtendedTextValidator*>(window->GetValidator());
    }
    // Whether the validator lets the key through to the control.
    static bool Passes(wxWindow* field, int keyCode, wxChar character)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = keyCode;
        event.m_uniChar = character;
        event.SetEventObject(field);
        // OnChar is called directly, without the event loop. A validator that accepts the key
        // skips the event so the control gets it; one that rejects it does not skip it.
        ValidatorOf(field)->OnChar(event);
        return event.GetSkipped();
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
};

}  // namespace

TEST_F(TextValidatorWindow, AttachedCopyFiltersTypedKeys)
{
    wxTextCtrl* digits = Field(7);
    wxTextCtrl* freeText = Field(0);
    ASSERT_NE(ValidatorOf(digits), GetStandardValidator(7)) << "the control holds a copy";
    EXPECT_EQ(ValidatorOf(digits)->GetWindow(), digits);

    EXPECT_TRUE(Passes(digits, '5', '5'));
    EXPECT_FALSE(Passes(digits, 'a', 'a'));
    EXPECT_FALSE(Passes(freeText, '"', '"'));
    EXPECT_TRUE(Passes(freeText, 'a', 'a'));
    // Editing and navigation keys carry no character, and they pass even the digits-only field of
    // kind 7.
    for (int key : {WXK_BACK, WXK_TAB, WXK_DELETE, WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_F1})
        EXPECT_TRUE(Passes(digits, key, 0)) << "key " << key;
    // A validator that no control holds lets everything through.
    NegativeConverter loose(L"\"");
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = '"';
    event.m_uniChar = '"';
    // This converter is attached to no window, so it skips even the quote it lists.
    loose.OnChar(event);
    EXPECT_TRUE(event.GetSkipped());
}

TEST_F(TextValidatorWindow, TypingIntoARealField)
{
    wxTextCtrl* digits = Field(7);
    // The frame is shown and events are pumped before and after focusing so that the simulated
    // keystrokes reach the field. The 'a' is filtered out, which leaves "12".
    frame_->Show();
    PumpEvents(200);
    digits->SetFocus();
    PumpEvents(100);
    wxUIActionSimulator typing;
    typing.Text("1a2");
    PumpEvents(300);
    EXPECT_EQ(digits->GetValue(), "12");
}

TEST_F(TextValidatorWindow, ValidateReadsTheWindow)
{
    wxTextCtrl* ranges = Field(3);
    ranges->ChangeValue("1-3, 5");
    // Validate reads the text from the validator's own window, and a disabled field passes
    // whatever it holds.
    EXPECT_TRUE(ValidatorOf(ranges)->Validate(nullptr));
    ranges->ChangeValue("1-3a");
    EXPECT_FALSE(ValidatorOf(ranges)->Validate(nullptr));
    ranges->Disable();
    EXPECT_TRUE(ValidatorOf(ranges)->Validate(nullptr)) << "a disabled field always passes";

    // A button's label is checked with its '&' removed, so "1&-3" is checked as "1-3".
    auto* button = new wxButton(panel_, wxID_ANY, "1&-3");
    button->SetValidator(*GetStandardValidator(3));
    EXPECT_TRUE(ValidatorOf(button)->Validate(nullptr)) << "the label without its mnemonic marker";

    auto* plain = new wxPanel(panel_);
    plain->SetValidator(*GetStandardValidator(3));
    // A plain panel has no text to check, so validation fails.
    EXPECT_FALSE(ValidatorOf(plain)->Validate(nullptr)) << "a window with no text";
}
