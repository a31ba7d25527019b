// The Workflow page against a private keyring (with-test-keyring.sh, never
// the user's): the keychain buttons follow the keychain use, enhanced
// security and their groups; nothing asks the keyring while its use is off,
// nor when it comes on; a keyring password the field could not hold is not
// taken by its button, and one loaded at the opening is cleaned by the
// field's rule; typed texts are filtered, cut and kept when too short; a record
// text longer than a field takes when typed is shown whole; OK ends the run
// once a password feature is on and its password confirmed; only an enabled
// password is marked red.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "check-box.h"
#include "choice.h"
#include "configuration.h"
#include "dialog-session.h"
#include "keychain-button.h"
#include "keychain.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "password-ctrl.h"
#include "pjl-header.h"
#include "printer-driver-app.h"
#include "shown-text.h"
#include "slider.h"
#include "text-ctrl.h"
#include "workflow-panel.h"

using namespace page_test;

namespace {

constexpr const char* kButtons[] = {"WORKFLOW_KCBTN_USERAUTHENTIFICATION", "WORKFLOW_KCBTN_ACCOUNTTRACK",
                                    "WORKFLOW_KCBTN_WAITMODE"};

unsigned g_beeps = 0;
void CountBeep()
{
    ++g_beeps;
}

PDVKeyChainButton* Button(wxWindow& page, const char* name)
{
    return Find<PDVKeyChainButton>(&page, name);
}

// What a user types into a field (the field's own text event follows).
void Type(PDVTextCtrl* field, const wxString& text)
{
    ASSERT_NE(field, nullptr);
    field->wxTextCtrl::SetValue(text);
}

// What a user does to give a password: types it, types it again in the
// confirmation field that appears, and leaves that field with Tab.
void TypePasswordTwice(PDVPasswordCtrl* control, const wxString& password)
{
    ASSERT_NE(control, nullptr);
    control->GetPasswordField()->wxTextCtrl::SetValue(password);
    ASSERT_TRUE(control->GetConfirmationField()->IsShown());
    control->GetConfirmationField()->wxTextCtrl::SetValue(password);
    wxFocusEvent leave(wxEVT_KILL_FOCUS);
    control->GetConfirmationField()->GetEventHandler()->ProcessEvent(leave);
}

void SetText(char* field, size_t size, const char* text)
{
    std::snprintf(field, size, "%s", text);
}

// Every opening restores the identification values of the last run over the
// job's (user name, account, secure print id, their passwords, enhanced
// security); these tests start from the job's record, with enhanced
// security remembered as given (a key of its own stays: the toolkit's file
// configuration fails once every entry of its root is deleted).
void RememberOnly(ePDLEnhancedSecurity enhancedSecurity)
{
    GetConfig()->Write("GLOBAL1", static_cast<long>(enhancedSecurity));
    for (int key = 2; key <= 7; ++key)
        GetConfig()->DeleteEntry(wxString::Format("GLOBAL%d", key), false);
}

class WorkflowPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        RememberOnly(ePDLEnhancedSecurity_Off);
        App().SetKeyChain(false);
        previousBeep_ = SetTextBeepFunction(&CountBeep);
        g_beeps = 0;
    }
    void TearDown() override
    {
        App().SetKeyChain(false);
        RememberOnly(ePDLEnhancedSecurity_Off);
        SetTextBeepFunction(previousBeep_);
    }
    DialogRun Run()
    {
        DialogRun run;
        run.section = "MAIN_BTN_WORKFLOW";
        return run;
    }
    TextBeepFunction previousBeep_ = nullptr;
};

TEST_F(WorkflowPage, WithKeychainUseOffNothingAsksTheKeyringAndSwitchingItOnShowsTheButtonsAtOnce)
{
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAuthentication, "anna", "kr1234"));
    DialogRun run = Run();
    run.record.UserAuthentification.value = 1;
    SetText(run.record.UserAuthentificationUserName.text(), tCDUserAuthentificationUserName::kWidth, "anna");
    SetText(run.record.UserAuthentificationPassword.text(), tCDUserAuthentificationPassword::kWidth, "rec12345");
    run.record.AccountTrack.value = 1;
    SetText(run.record.AccountTrackDepartmentName.text(), tCDAccountTrackDepartmentName::kWidth, "dept1");
    const unsigned long before = KeychainRequestCount();
    run.action = [before](MainDialog& dialog, Base4Panels& page) {
        for (const char* name : kButtons)
            EXPECT_FALSE(Button(page, name)->IsShown()) << name;
        EXPECT_EQ(KeychainRequestCount(), before) << "no keyring call while its use is off";
        EXPECT_STREQ(App().GetCoreData().UserAuthentificationPassword.text(), "rec12345");
        // A password the user types and confirms before switching the
        // keyring on.
        TypePasswordTwice(Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_ACCOUNTTRACKPASSWORD"), "typed12");
        ASSERT_STREQ(App().GetCoreData().AccountTrackPassword.text(), "typed12");
        unsigned states[std::size(kButtons)];
        PDVKeyChainButton::Picture pictures[std::size(kButtons)];
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            states[i] = Button(page, kButtons[i])->GetState();
            pictures[i] = Button(page, kButtons[i])->GetShownPicture();
        }

        // Switched on on the Configure page: the buttons show at once, the
        // switched-on groups' enabled, and nothing is looked up: the
        // passwords stay and the buttons keep their pictures.
        ClickSection(dialog, "MAIN_BTN_OPTIONS");
        Tick(FindControlByName("OPTIONS_CHK_KEYCHAIN", &dialog, nullptr), true);
        ClickSection(dialog, "MAIN_BTN_WORKFLOW");
        const struct {
            const char* name;
            bool enabled;
        } buttons[] = {{kButtons[0], true}, {kButtons[1], true}, {kButtons[2], false}};
        for (size_t i = 0; i < std::size(buttons); ++i) {
            const auto& b = buttons[i];
            EXPECT_TRUE(Button(page, b.name)->IsShown()) << b.name;
            EXPECT_EQ(Button(page, b.name)->IsEnabled(), b.enabled) << b.name;
            EXPECT_EQ(Button(page, b.name)->GetState(), states[i]) << b.name;
            EXPECT_EQ(Button(page, b.name)->GetShownPicture(), pictures[i]) << b.name;
        }
        EXPECT_EQ(KeychainRequestCount(), before) << "nothing looked up until a name or password is edited";
        EXPECT_STREQ(App().GetCoreData().UserAuthentificationPassword.text(), "rec12345");
        EXPECT_STREQ(App().GetCoreData().AccountTrackPassword.text(), "typed12");
        EXPECT_EQ(Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD")->GetValue(), "rec12345");
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_STREQ(outcome.record.UserAuthentificationPassword.text(), "rec12345");
    EXPECT_STREQ(outcome.record.AccountTrackPassword.text(), "typed12");
}

TEST_F(WorkflowPage, EnhancedSecurityHidesTheButtonsAndDisablesTwoPasswords)
{
    App().SetKeyChain(true);
    RememberOnly(ePDLEnhancedSecurity_On);
    DialogRun run = Run();
    run.record.UserAuthentification.value = 1;
    run.record.AccountTrack.value = 1;
    run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
    const unsigned long before = KeychainRequestCount();
    run.action = [before](MainDialog&, Base4Panels& page) {
        for (const char* name : kButtons)
            EXPECT_FALSE(Button(page, name)->IsShown()) << name;
        const struct {
            const char* name;
            bool enabled;
        } passwords[] = {{"WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD", false},
                         {"WORKFLOW_PW_ACCOUNTTRACKPASSWORD", true},
                         {"WORKFLOW_PW_WAITMODEPASSWORD", false}};
        for (const auto& p : passwords)
            EXPECT_EQ(Find<PDVPasswordCtrl>(&page, p.name)->IsEnabled(), p.enabled) << p.name;
        EXPECT_EQ(KeychainRequestCount(), before);
    };
    RunDialog(run);
}

TEST_F(WorkflowPage, TheChoicesEnableTheirFieldsAndTheWaitModeButtonForSecurePrintOnly)
{
    App().SetKeyChain(true);
    DialogRun run = Run();
    run.action = [](MainDialog&, Base4Panels& page) {
        const struct {
            unsigned mode;
            bool enabled;
        } modes[] = {{ePDLWaitMode_None, false},
                     {ePDLWaitMode_SecurePrint, true},
                     {ePDLWaitMode_ProofMode, false},
                     {ePDLWaitMode_Wait, false}};
        for (const auto& m : modes) {
            Choose(Find<PDVChoice>(&page, "WORKFLOW_CH_WAITMODE"), m.mode);
            EXPECT_TRUE(Button(page, kButtons[2])->IsShown()) << m.mode;
            EXPECT_EQ(Button(page, kButtons[2])->IsEnabled(), m.enabled) << m.mode;
            EXPECT_EQ(Find<PDVTextCtrl>(&page, "WORKFLOW_TXT_WAITMODESECUREPRINTID")->IsEnabled(), m.enabled)
                << m.mode;
            EXPECT_EQ(Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_WAITMODEPASSWORD")->IsEnabled(), m.enabled) << m.mode;
        }
        const struct {
            unsigned method;
            bool enabled;
        } methods[] = {{ePDLOutputMethod_SaveInUB, true},
                       {ePDLOutputMethod_Print, false},
                       {ePDLOutputMethod_SaveInUBAndP, true},
                       {ePDLOutputMethod_Form, false}};
        for (const auto& m : methods) {
            Choose(Find<PDVChoice>(&page, "WORKFLOW_CH_OUTPUTMETHOD"), m.method);
            for (const char* name : {"WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER", "WORKFLOW_TXT_OUTPUTMETHODFILENAME"})
                EXPECT_EQ(Find<PDVTextCtrl>(&page, name)->IsEnabled(), m.enabled) << name << " " << m.method;
        }
        // The Windows message row stays hidden through all of that.
        EXPECT_FALSE(Find<PDVRadioPanel>(&page, "WORKFLOW_PNL_SENDWINDOWSMESSAGE")->IsShown());
        EXPECT_FALSE(page.FindLabel("SENDWINDOWSMESSAGE")->IsShown());
    };
    RunDialog(run);
}

TEST_F(WorkflowPage, TypedTextIsFilteredAndTooShortTextIsNotStored)
{
    DialogRun run = Run();
    run.record.OutputMethod.value = ePDLOutputMethod_SaveInUB;
    run.record.UserAuthentification.value = 1;
    run.record.SendEMail.value = ePDLSendEMail_Always;
    SetText(run.record.UserAuthentificationUserName.text(), tCDUserAuthentificationUserName::kWidth, "bert");
    SetText(run.record.SendEMailAddress.text(), tCDSendEMailAddress::kWidth, "bert@example.invalid");
    run.action = [](MainDialog&, Base4Panels& page) {
        const PDCoreData& record = App().GetCoreData();
        const struct {
            const char* name;
            const char* field;
            const char* typed;
            const char* shown;
            const char* stored;
            unsigned beeps;
        } cases[] = {
            {"a letter in the digits", "WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER", "12a3", "123", "123", 1},
            {"a full-width digit", "WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER", "4\xEF\xBC\x95", "45", "45", 1},
            {"user name cleared", "WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME", "", "", "bert", 0},
            {"e-mail cleared", "WORKFLOW_TXT_SENDEMAILADDRESS", "", "", "", 0},
        };
        for (const auto& c : cases) {
            g_beeps = 0;
            auto* field = Find<PDVTextCtrl>(&page, c.field);
            Type(field, wxString::FromUTF8(c.typed));
            EXPECT_EQ(field->GetValue(), c.shown) << c.name;
            EXPECT_EQ(g_beeps, c.beeps) << c.name;
            const char* stored = std::strcmp(c.field, "WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER") == 0
                                     ? record.OutputMethodUserboxNumber.text()
                                 : std::strcmp(c.field, "WORKFLOW_TXT_SENDEMAILADDRESS") == 0
                                     ? record.SendEMailAddress.text()
                                     : record.UserAuthentificationUserName.text();
            EXPECT_STREQ(stored, c.stored) << c.name;
        }
        // The record's text replacing a too-short typed one takes the red away,
        // in a text field and a password control alike.
        auto* name = Find<PDVTextCtrl>(&page, "WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME");
        const wxColour red(255, 0, 0);
        ASSERT_EQ(name->GetBackgroundColour(), red);
        SetFeatureValue<tCDUserAuthentificationUserName>(App(), "dora");
        EXPECT_EQ(name->GetValue(), "dora");
        EXPECT_NE(name->GetBackgroundColour(), red);
        auto* password = Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD");
        password->GetPasswordField()->wxTextCtrl::SetValue("");
        ASSERT_EQ(password->GetPasswordField()->GetBackgroundColour(), red);
        SetFeatureValue<tCDUserAuthentificationPassword>(App(), "pw9");
        EXPECT_NE(password->GetPasswordField()->GetBackgroundColour(), red);
    };
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_STREQ(outcome.record.OutputMethodUserboxNumber.text(), "45");
    EXPECT_STREQ(outcome.record.UserAuthentificationUserName.text(), "dora");
    EXPECT_STREQ(outcome.record.SendEMailAddress.text(), "");
}

TEST_F(WorkflowPage, ARecordTextLongerThanTypingAllowsIsShownWholeAndKept)
{
    const std::string longName(50, 'f');   // the field holds 120 bytes, typing 30 characters
    DialogRun run = Run();
    run.record.OutputMethod.value = ePDLOutputMethod_SaveInUB;
    SetText(run.record.OutputMethodFileName.text(), tCDOutputMethodFileName::kWidth, longName.c_str());
    run.action = [&longName](MainDialog&, Base4Panels& page) {
        EXPECT_EQ(Find<PDVTextCtrl>(&page, "WORKFLOW_TXT_OUTPUTMETHODFILENAME")->GetValue(), longName);
    };
    const DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(std::string(outcome.record.OutputMethodFileName.text()), longName);
}

TEST_F(WorkflowPage, AKeyringPasswordTheFieldCannotHoldIsNotTaken)
{
    const struct {
        const char* name;
        const char* stored;
        bool taken;
    } cases[] = {
        {"a space", "pa ss", false},
        {"nine letters for eight bytes", "abcdefghi", false},
        {"a full-width digit", "abc\xEF\xBC\x91", false},
        {"eight letters and digits", "abcd1234", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAccountTrack, "dept1", wxString::FromUTF8(c.stored)))
            << c.name;
        DialogRun run = Run();
        run.record.AccountTrack.value = 1;
        SetText(run.record.AccountTrackDepartmentName.text(), tCDAccountTrackDepartmentName::kWidth, "dept1");
        SetText(run.record.AccountTrackPassword.text(), tCDAccountTrackPassword::kWidth, "rec1");
        run.action = [&c](MainDialog&, Base4Panels& page) {
            // The keyring is asked when the name was edited and the button
            // pressed.
            App().SetKeyChain(true);
            Type(Find<PDVTextCtrl>(&page, "WORKFLOW_TXT_ACCOUNTTRACKDEPARTMENTNAME"), "dept1");
            ASSERT_EQ(Button(page, kButtons[1])->GetState(), 2u) << c.name;
            Press(Button(page, kButtons[1]));
            EXPECT_STREQ(App().GetCoreData().AccountTrackPassword.text(), c.taken ? c.stored : "rec1") << c.name;
            EXPECT_EQ(Button(page, kButtons[1])->GetState(), c.taken ? 4u : 3u) << c.name;
            App().SetKeyChain(false);
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_STREQ(outcome.record.AccountTrackPassword.text(), c.taken ? c.stored : "rec1") << c.name;
    }
}

TEST_F(WorkflowPage, AnEqualCommittedPasswordOffersNoStoreAndAnEmptyNameAsksNothing)
{
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAuthentication, "carl", "same1"));
    App().SetKeyChain(true);
    DialogRun run = Run();
    run.record.UserAuthentification.value = 1;
    SetText(run.record.UserAuthentificationUserName.text(), tCDUserAuthentificationUserName::kWidth, "carl");
    run.action = [](MainDialog&, Base4Panels& page) {
        PDVKeyChainButton* button = Button(page, kButtons[0]);
        auto* password = Find<PDVPasswordCtrl>(&page, "WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD");
        button->UpdateState(3);
        const PDVKeyChainButton::Picture picture = button->GetShownPicture();
        const bool enabled = button->IsEnabled();
        password->GetPasswordField()->wxTextCtrl::SetValue("same1");
        password->GetConfirmationField()->wxTextCtrl::SetValue("same1");
        wxFocusEvent leave(wxEVT_KILL_FOCUS);
        password->GetConfirmationField()->GetEventHandler()->ProcessEvent(leave);
        EXPECT_STREQ(App().GetCoreData().UserAuthentificationPassword.text(), "same1");
        EXPECT_EQ(button->GetShownPicture(), picture) << "the keyring holds it already";
        EXPECT_EQ(button->IsEnabled(), enabled);

        const unsigned long before = KeychainRequestCount();
        Type(Find<PDVTextCtrl>(&page, "WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME"), "");
        EXPECT_FALSE(LoadPasswordFromKeychain<tCDUserAuthentificationPassword>(button));
        Press(button);
        EXPECT_EQ(KeychainRequestCount(), before) << "an empty name is not asked for";
    };
    RunDialog(run);
}

TEST_F(WorkflowPage, OkEndsTheRunAfterAPasswordFeatureIsSwitchedOnAndItsPasswordConfirmed)
{
    const struct {
        const char* name;
        std::function<void(Base4Panels&)> switchOn;
        const char* nameField;
        const char* password;
        std::function<void(const PDCoreData&)> check;
    } cases[] = {
        {"user authentication",
         [](Base4Panels& page) { Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_USERAUTHENTIFICATION"), true); },
         "WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME", "WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD",
         [](const PDCoreData& record) {
             EXPECT_EQ(record.UserAuthentification.value, 1u);
             EXPECT_STREQ(record.UserAuthentificationUserName.text(), "anna");
             EXPECT_STREQ(record.UserAuthentificationPassword.text(), "Pw1234");
         }},
        {"secure print",
         [](Base4Panels& page) { Choose(Find<PDVChoice>(&page, "WORKFLOW_CH_WAITMODE"), ePDLWaitMode_SecurePrint); },
         "WORKFLOW_TXT_WAITMODESECUREPRINTID", "WORKFLOW_PW_WAITMODEPASSWORD",
         [](const PDCoreData& record) {
             EXPECT_EQ(record.WaitMode.value, unsigned(ePDLWaitMode_SecurePrint));
             EXPECT_STREQ(record.WaitModeSecurePrintID.text(), "anna");
             EXPECT_STREQ(record.WaitModePassword.text(), "Pw1234");
         }},
        {"account track",
         [](Base4Panels& page) { Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_ACCOUNTTRACK"), true); },
         "WORKFLOW_TXT_ACCOUNTTRACKDEPARTMENTNAME", "WORKFLOW_PW_ACCOUNTTRACKPASSWORD",
         [](const PDCoreData& record) {
             EXPECT_EQ(record.AccountTrack.value, 1u);
             EXPECT_STREQ(record.AccountTrackDepartmentName.text(), "anna");
             EXPECT_STREQ(record.AccountTrackPassword.text(), "Pw1234");
         }},
    };
    for (const auto& c : cases) {
        DialogRun run = Run();
        // Left open, the run ends with Cancel.
        run.endWithOk = false;
        run.action = [&c](MainDialog& dialog, Base4Panels& page) {
            c.switchOn(page);
            Type(Find<PDVTextCtrl>(&page, c.nameField), "anna");
            TypePasswordTwice(Find<PDVPasswordCtrl>(&page, c.password), "Pw1234");
            EXPECT_FALSE(Find<PDVPasswordCtrl>(&page, c.password)->GetConfirmationField()->IsShown()) << c.name;
            Press(dialog.FindWindow(wxID_OK));
            EXPECT_FALSE(dialog.IsModal()) << c.name << ": OK ends the run";
        };
        const DialogOutcome outcome = RunDialog(run);
        EXPECT_TRUE(outcome.accepted) << c.name;
        SCOPED_TRACE(c.name);
        c.check(outcome.record);
    }
}

TEST_F(WorkflowPage, OnlyTheEnabledPasswordOfAFeatureThatIsOnIsMarkedRed)
{
    const char* const passwords[] = {"WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD", "WORKFLOW_PW_ACCOUNTTRACKPASSWORD",
                                     "WORKFLOW_PW_WAITMODEPASSWORD"};
    DialogRun run = Run();
    // Three features off, their passwords empty (each asks for one
    // character at least).
    SetText(run.record.UserAuthentificationPassword.text(), tCDUserAuthentificationPassword::kWidth, "");
    SetText(run.record.AccountTrackPassword.text(), tCDAccountTrackPassword::kWidth, "");
    SetText(run.record.WaitModePassword.text(), tCDWaitModePassword::kWidth, "");
    run.action = [&passwords](MainDialog&, Base4Panels& page) {
        const wxColour red(255, 0, 0);
        const auto isRed = [&](const char* name) {
            auto* control = Find<PDVPasswordCtrl>(&page, name);
            return control->GetPasswordField()->GetBackgroundColour() == red ||
                   control->GetConfirmationField()->GetBackgroundColour() == red;
        };
        for (const char* name : passwords) {
            ASSERT_FALSE(Find<PDVPasswordCtrl>(&page, name)->IsEnabled()) << name;
            EXPECT_FALSE(isRed(name)) << name << " while its feature is off";
        }
        Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_USERAUTHENTIFICATION"), true);
        EXPECT_TRUE(isRed(passwords[0])) << "switched on, still empty";
        EXPECT_FALSE(isRed(passwords[1]));
        EXPECT_FALSE(isRed(passwords[2]));
        Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_USERAUTHENTIFICATION"), false);
        EXPECT_FALSE(isRed(passwords[0])) << "switched off again";
    };
    RunDialog(run);
}

// The record's texts the Workflow page shows through a rule, and where the
// test reaches them.
struct RuledText {
    const char* control;
    char* (*text)(PDCoreData&);
    size_t width;
    bool password;
};
#define RULED_TEXT(control, field, password)                                                                      \
    RuledText{control, [](PDCoreData& r) { return r.field.text(); }, tCD##field::kWidth, password}
const RuledText kRuledTexts[] = {
    RULED_TEXT("WORKFLOW_TXT_SENDEMAILADDRESS", SendEMailAddress, false),
    RULED_TEXT("WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME", UserAuthentificationUserName, false),
    RULED_TEXT("WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD", UserAuthentificationPassword, true),
    RULED_TEXT("WORKFLOW_TXT_ACCOUNTTRACKDEPARTMENTNAME", AccountTrackDepartmentName, false),
    RULED_TEXT("WORKFLOW_PW_ACCOUNTTRACKPASSWORD", AccountTrackPassword, true),
    RULED_TEXT("WORKFLOW_TXT_WAITMODESECUREPRINTID", WaitModeSecurePrintID, false),
    RULED_TEXT("WORKFLOW_PW_WAITMODEPASSWORD", WaitModePassword, true),
    RULED_TEXT("WORKFLOW_TXT_OUTPUTMETHODUSERBOXNUMBER", OutputMethodUserboxNumber, false),
    RULED_TEXT("WORKFLOW_TXT_OUTPUTMETHODFILENAME", OutputMethodFileName, false),
};
#undef RULED_TEXT
constexpr size_t kRuledCount = std::size(kRuledTexts);

wxString ShownBy(Base4Panels& page, const RuledText& ruled)
{
    if (ruled.password) {
        auto* control = Find<PDVPasswordCtrl>(&page, ruled.control);
        return control != nullptr ? control->GetValue() : wxString("(no control)");
    }
    auto* field = Find<PDVTextCtrl>(&page, ruled.control);
    return field != nullptr ? field->GetValue() : wxString("(no control)");
}

// The line the job carries for the user box number.
std::string BoxNumberLine(const PDCoreData& record)
{
    const std::string code = PDGetPJLCode(record, nullptr, nullptr, ePDLTypePostScript);
    const size_t start = code.find("@PJL SET BOXNUM=");
    if (start == std::string::npos)
        return std::string();
    const size_t end = code.find("\r\n", start);
    return code.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

TEST_F(WorkflowPage, ARecordTextItsFieldRefusesIsCleanedAndTheJobCarriesWhatTheFieldShows)
{
    // Texts in the order of kRuledTexts; null leaves the default. Each
    // row's kept texts, in the same order (null: the given bytes).
    const struct {
        const char* name;
        const char* given[kRuledCount];
        const char* kept[kRuledCount];
        const char* boxLine;
    } cases[] = {
        {"letters in the box number",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Abcdefg12", nullptr},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "12", nullptr},
         "@PJL SET BOXNUM=12\r\n"},
        // やまだ, 経理, ひみ, 箱: nothing a field takes.
        {"Japanese texts",
         {"\xE3\x82\x84\xE3\x81\xBE\xE3\x81\xA0", nullptr, nullptr, "\xE7\xB5\x8C\xE7\x90\x86", nullptr,
          "\xE3\x81\xB2\xE3\x81\xBF", nullptr, "\xE7\xAE\xB1", nullptr},
         {"", nullptr, nullptr, "", nullptr, "", nullptr, "", nullptr},
         "@PJL SET BOXNUM=\r\n"},
        // 一２ and full-width letters fold; a quote and a blank go where
        // refused; bytes that are no UTF-8 stay where the field shows them
        // (the user name) and go where it drops them (a password).
        {"folded, dropped and ill-formed",
         {"a b@example.jp", "an\"na\xFF", "pw\xFF" "12", "dept 1", nullptr, "\xEF\xBC\xA1\xEF\xBC\xA2" "1",
          nullptr, "\xE4\xB8\x80\xEF\xBC\x92", "Caf\xE9"},
         {"ab@example.jp", "anna\xFF", "pw12", nullptr, nullptr, "AB1", nullptr, "12", nullptr},
         "@PJL SET BOXNUM=12\r\n"},
        {"texts every field takes",
         {"bert@example.invalid", "Bert Meier", "pw1234", "dept 1", "a1", "job7", "b2", "123456789",
          "a file name longer than typing allows"},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         "@PJL SET BOXNUM=123456789\r\n"},
    };
    // The Workflow page never shown (only the record is cleaned), then
    // shown: its fields hold what the record holds.
    for (const char* section : {"MAIN_BTN_GENERIC", "MAIN_BTN_WORKFLOW"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + section);
            // Each run remembers the identification texts for the next.
            RememberOnly(ePDLEnhancedSecurity_Off);
            DialogRun run = Run();
            run.section = section;
            run.record.SendEMail.value = ePDLSendEMail_Always;
            run.record.UserAuthentification.value = 1;
            run.record.AccountTrack.value = 1;
            run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
            run.record.OutputMethod.value = ePDLOutputMethod_SaveInUB;
            std::string kept[kRuledCount];
            for (size_t i = 0; i < kRuledCount; ++i) {
                const RuledText& ruled = kRuledTexts[i];
                if (c.given[i] != nullptr)
                    SetText(ruled.text(run.record), ruled.width, c.given[i]);
                kept[i] = c.kept[i] != nullptr ? c.kept[i] : ruled.text(run.record);
            }
            const bool workflowShown = std::strcmp(section, "MAIN_BTN_WORKFLOW") == 0;
            run.action = [&](MainDialog&, Base4Panels& page) {
                for (size_t i = 0; i < kRuledCount; ++i) {
                    const RuledText& ruled = kRuledTexts[i];
                    EXPECT_EQ(std::string(ruled.text(App().GetCoreData())), kept[i]) << ruled.control;
                    if (workflowShown) {
                        EXPECT_EQ(ShownBy(page, ruled), ShownUtf8Text(kept[i].c_str())) << ruled.control;
                    }
                }
            };
            DialogOutcome outcome = RunDialog(run);
            ASSERT_TRUE(outcome.accepted);
            for (size_t i = 0; i < kRuledCount; ++i)
                EXPECT_EQ(std::string(kRuledTexts[i].text(outcome.record)), kept[i]) << kRuledTexts[i].control;
            EXPECT_EQ(BoxNumberLine(outcome.record), c.boxLine);
            // The summary names the output method, and no text the dialog
            // did not show.
            std::vector<std::pair<std::string, std::string>> summary;
            PDConvertToSummary(&outcome.record, &summary);
            bool outputMethod = false;
            for (const auto& line : summary) {
                outputMethod = outputMethod || line.second == "Save in User Box";
                for (size_t i = 0; i < kRuledCount; ++i)
                    if (c.given[i] != nullptr && c.kept[i] != nullptr && c.given[i][0] != '\0') {
                        EXPECT_EQ(line.second.find(c.given[i]), std::string::npos) << line.first;
                    }
            }
            EXPECT_TRUE(outputMethod);
        }
    }
}

// A text the dialog loads at its opening and the text its field's rule
// keeps of it.
struct KeptText {
    size_t ruled;  // in kRuledTexts
    const char* kept;
};

// Opens the dialog (run) with user authentication, account tracking and secure
// print on: each field shows its kept text, the record holds it, and after
// OK the job carries it. The texts may be passwords: they are compared
// without being printed.
void ExpectKeptTextsShownAndCarried(DialogRun run, const std::vector<KeptText>& texts)
{
    run.record.UserAuthentification.value = 1;
    run.record.AccountTrack.value = 1;
    run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
    run.action = [&texts](MainDialog&, Base4Panels& page) {
        for (const KeptText& text : texts) {
            const RuledText& ruled = kRuledTexts[text.ruled];
            EXPECT_TRUE(std::strcmp(ruled.text(App().GetCoreData()), text.kept) == 0) << ruled.control;
            EXPECT_TRUE(ShownBy(page, ruled) == wxString::FromUTF8(text.kept)) << ruled.control;
        }
    };
    DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    for (const KeptText& text : texts)
        EXPECT_TRUE(std::strcmp(kRuledTexts[text.ruled].text(outcome.record), text.kept) == 0)
            << kRuledTexts[text.ruled].control;
}

TEST_F(WorkflowPage, RememberedTextsAreCleanedByTheirFieldsRules)
{
    // The configuration is outside input, read over the job's record.
    const struct {
        const char* key;
        size_t ruled;  // in kRuledTexts
        const char* stored;
        const char* kept;
    } remembered[] = {
        {"GLOBAL2", 5, "\xEF\xBC\xA1\xEF\xBC\xA2" "1\xE3\x81\xB2", "AB1"},  // ＡＢ1ひ
        {"GLOBAL3", 6, "\xEF\xBD\x90\xEF\xBD\x97" "1", "pw1"},             // ｐｗ1, a password once kept in the file
        {"GLOBAL4", 3, "\xE7\xB5\x8C\xE7\x90\x86 1", " 1"},                 // 経理 1
        {"GLOBAL6", 1, "an\"na", "anna"},
    };
    std::vector<KeptText> kept;
    for (const auto& r : remembered) {
        GetConfig()->Write(r.key, wxString::FromUTF8(r.stored));
        kept.push_back({r.ruled, r.kept});
    }
    ExpectKeptTextsShownAndCarried(Run(), kept);
}

TEST_F(WorkflowPage, AKeychainPasswordAnotherProgramWroteIsShownAndCarriedAsItsFieldsRuleCleansIt)
{
    // Items with characters the fields refuse (ｐｗ: full-width letters),
    // under the names remembered in the configuration; loaded as the dialog
    // opens, each field shows what the job carries. The texts are compared
    // without being printed.
    const struct {
        const char* service;
        const char* nameKey;
        const char* name;
        size_t ruled;  // in kRuledTexts
        const char* stored;
        const char* kept;
    } items[] = {
        {kKeychainServiceAuthentication, "GLOBAL6", "dora", 2, "se cr\"et-7", "secret7"},
        {kKeychainServiceAccountTrack, "GLOBAL4", "Ops", 4, "pa-ss 12", "pass12"},
        {kKeychainServiceWaitMode, "GLOBAL2", "77", 6, "\xEF\xBD\x90\xEF\xBD\x97" "1.2", "pw12"},
    };
    for (const auto& item : items) {
        ASSERT_TRUE(StoreKeychainPassword(item.service, item.name, wxString::FromUTF8(item.stored))) << item.service;
        GetConfig()->Write(item.nameKey, item.name);
    }
    App().SetKeyChain(true);
    std::vector<KeptText> kept;
    for (const auto& item : items)
        kept.push_back({item.ruled, item.kept});
    ExpectKeptTextsShownAndCarried(Run(), kept);
}

// How far the toolkit has scrolled a field's text to the left to show its
// caret: 0 while the whole text shows.
int ScrolledOff(wxTextCtrl* field)
{
    gint offset = -1;
    g_object_get(G_OBJECT(field->GetHandle()), "scroll-offset", &offset, nullptr);
    return offset;
}

// Each password pair and the text field above it in its group.
struct PasswordRow {
    const char* pair;
    const char* text;
};
constexpr PasswordRow kPasswordRows[] = {
    {"WORKFLOW_PW_USERAUTHENTIFICATIONPASSWORD", "WORKFLOW_TXT_USERAUTHENTIFICATIONUSERNAME"},
    {"WORKFLOW_PW_ACCOUNTTRACKPASSWORD", "WORKFLOW_TXT_ACCOUNTTRACKDEPARTMENTNAME"},
    {"WORKFLOW_PW_WAITMODEPASSWORD", "WORKFLOW_TXT_WAITMODESECUREPRINTID"},
};

// The three password groups switched on, and eight characters (the most
// the Secure Print and account passwords hold) typed and typed again into
// each pair, the confirmation still open.
void TypeEightCharactersIntoEveryPair(Base4Panels& page)
{
    Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_USERAUTHENTIFICATION"), true);
    Tick(Find<PDVCheckBox>(&page, "WORKFLOW_CHK_ACCOUNTTRACK"), true);
    Choose(Find<PDVChoice>(&page, "WORKFLOW_CH_WAITMODE"), ePDLWaitMode_SecurePrint);
    for (const PasswordRow& row : kPasswordRows) {
        auto* pair = Find<PDVPasswordCtrl>(&page, row.pair);
        ASSERT_NE(pair, nullptr) << row.pair;
        pair->GetPasswordField()->wxTextCtrl::SetValue("Wq8mZ3kT");
        ASSERT_TRUE(pair->GetConfirmationField()->IsShown()) << row.pair;
        pair->GetConfirmationField()->wxTextCtrl::SetValue("Wq8mZ3kT");
    }
    PumpEvents(150);
}

// run (the Workflow page) opened in every language, eight characters typed into
// both fields of every password pair, then check run on it; the language
// is English again afterwards.
void ForEveryLanguageWithEightTyped(DialogRun run,
                                    const std::function<void(MainDialog&, Base4Panels&, unsigned)>& check)
{
    PrinterDriverApp& app = App();
    for (unsigned language = 0; language < ePDLLanguage_Count; ++language) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        app.SetLanguageValue(language);
        app.ReapplyLocalizedItems();
        run.endWithOk = false;
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            TypeEightCharactersIntoEveryPair(page);
            check(dialog, page, language);
        };
        RunDialog(run);
    }
    app.SetLanguageValue(0);
    app.ReapplyLocalizedItems();
}

// Eight characters typed into each password pair: every dot of both
// fields shows, the caret after the last, in every language; the German
// page is photographed.
TEST_F(WorkflowPage, EightTypedCharactersShowWholeInBothFieldsOfEveryPasswordPair)
{
    const std::string dir = PageShotsDir();
    ForEveryLanguageWithEightTyped(Run(), [&](MainDialog& dialog, Base4Panels& page, unsigned language) {
        for (const PasswordRow& row : kPasswordRows) {
            auto* pair = Find<PDVPasswordCtrl>(&page, row.pair);
            for (wxTextCtrl* field : {static_cast<wxTextCtrl*>(pair->GetPasswordField()),
                                      static_cast<wxTextCtrl*>(pair->GetConfirmationField())}) {
                field->SetInsertionPointEnd();
                PumpEvents(50);
                EXPECT_EQ(ScrolledOff(field), 0)
                    << row.pair << (field == pair->GetPasswordField() ? " password" : " confirmation") << ", "
                    << field->GetSize().x << " px wide";
            }
        }
        if (language == ePDLLanguage_German) {
            EXPECT_TRUE(CaptureWindow(&dialog, dir + "/workflow-eight-characters-confirmed-de.png"));
        }
    });
}

// The masked fields show a dot for each character typed; on the screen,
// with the theme's frame and eight dots in them, both fields of each pair
// are as tall as the text field above them, in every language; the page is
// photographed in the screenshot languages.
TEST_F(WorkflowPage, BothFieldsOfEveryPasswordPairAreAsTallAsTheTextFieldAboveThem)
{
    const std::string dir = PageShotsDir();
    ForEveryLanguageWithEightTyped(Run(), [&](MainDialog& dialog, Base4Panels& page, unsigned language) {
        for (const PasswordRow& row : kPasswordRows) {
            auto* pair = Find<PDVPasswordCtrl>(&page, row.pair);
            const int textHeight = Find<PDVTextCtrl>(&page, row.text)->GetSize().y;
            EXPECT_EQ(pair->GetPasswordField()->GetSize().y, textHeight) << row.pair << " password";
            EXPECT_EQ(pair->GetConfirmationField()->GetSize().y, textHeight) << row.pair << " confirmation";
            EXPECT_EQ(pair->GetSize().y, textHeight) << row.pair;
        }
        for (const ShotLanguage& shot : {ShotLanguage{0, "en"}, ShotLanguage{2, "de"}, ShotLanguage{1, "ja"}})
            if (shot.id == language) {
                EXPECT_TRUE(CaptureWindow(&dialog, dir + "/workflow-password-heights-" + shot.code + ".png"));
            }
    });
}

// The pages beside the keychain, with its use on, photographed in three
// languages (kept in the build folder as test artifacts).
TEST_F(WorkflowPage, ScreenshotsWithTheKeychainOnInThreeLanguages)
{
    const std::string dir = PageShotsDir();
    PrinterDriverApp& app = App();
    app.SetKeyChain(true);
    const SectionPhoto sections[] = {
        {"MAIN_BTN_OPTIONS", "configure"}, {"MAIN_BTN_SCREEN", "screen"}, {"MAIN_BTN_WORKFLOW", "workflow"}};
    InShotLanguages([&](const ShotLanguage& language) {
        DialogRun run = Run();
        run.record.SendEMail.value = ePDLSendEMail_OnError;
        SetText(run.record.SendEMailAddress.text(), tCDSendEMailAddress::kWidth, "print@example.invalid");
        run.record.UserAuthentification.value = 1;
        SetText(run.record.UserAuthentificationUserName.text(), tCDUserAuthentificationUserName::kWidth, "anna");
        run.record.WaitMode.value = ePDLWaitMode_SecurePrint;
        run.record.OutputMethod.value = ePDLOutputMethod_SaveInUB;
        SetText(run.record.UserAuthentificationPassword.text(), tCDUserAuthentificationPassword::kWidth, "pw1234");
        SetText(run.record.WaitModePassword.text(), tCDWaitModePassword::kWidth, "5678");
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            for (const char* name : kButtons)
                EXPECT_TRUE(Button(page, name)->IsShown()) << name;
            PhotographSections(dialog, sections, std::size(sections), dir, language.code);
        };
        RunDialog(run);
    });
}

}  // namespace
