// The global identification values: restored at every opening, stored after
// every run not cancelled, passwords in the keychain (while the dialog may
// use it) and never in the file.
#include <gtest/gtest.h>

#include <wx/config.h>

#include <fstream>
#include <sstream>

#include "app-test-support.h"
#include "configuration.h"
#include "dialog-session.h"
#include "keychain.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "printer-driver-app.h"

namespace {

// This dereferences the running application without a check, so these tests need the library's
// toolkit session to be up.
PrinterDriverApp& App() { return *GetRunningApp(); }

// The buffer's full size is passed so that PDStoreText knows the field's capacity.
void SetText(PDFixedArray<9>& field, const char* text) { PDStoreText(field.data, sizeof field.data, text); }

// Runs the dialog once with record; edit changes the application's record
// while the dialog is shown, then the dialog ends with result.
bool RunDialog(PDCoreData& record, int result, std::function<void(PDCoreData&)> edit)
{
    TestPrintSession session("lumora PRO 480");
    PDPlatformData platform = A3LandscapeFromTray2();
    PDInstallableOptions options{};
    // The callback is registered before ShowFromExtern because the dialog is modal. ShowFromExtern
    // returns only after EndModal, with the edit already made to the application's record and not
    // to the caller's.
    WhenDialogShown([&](wxDialog& dialog) {
        edit(App().GetCoreData());
        dialog.EndModal(result);
    });
    return ShowFromExtern(&record, &platform, &options, nullptr, nullptr, session.get());
}

// The user lets the dialog use the keychain; enhanced security is off.
class GlobalSettings : public ::testing::Test {
protected:
    // Keychain use is on, and enhanced security is off both in the file (GLOBAL1) and in memory,
    // so each test starts from the same state.
    void SetUp() override
    {
        App().SetKeyChain(true);
        GetConfig()->Write("GLOBAL1", "0");
        App().GetCoreData().EnhancedSecurity.value = 0;
    }
    // Keychain use is turned off again so that later tests do not inherit it.
    void TearDown() override { App().SetKeyChain(false); }
};

// The configuration is flushed first so the file on disk holds every write. The whole text is
// returned, which lets a check find a password anywhere in the file, not only under its own key.
std::string FileText()
{
    GetConfig()->Flush();
    std::ifstream in(GetConfigFilePath().utf8_string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(GlobalSettings, AreStoredAfterOkOnlyAndRestoredAtTheNextOpening)
{
    PDCoreData record = DefaultRecord();
    RunDialog(record, wxID_OK, [](PDCoreData& r) {
        SetText(r.AccountTrackDepartmentName, "Sales");
        SetText(r.AccountTrackPassword, "4711");
        PDStoreText(r.UserAuthentificationUserName.data, sizeof r.UserAuthentificationUserName.data, "mia");
        PDStoreText(r.UserAuthentificationPassword.data, sizeof r.UserAuthentificationPassword.data, "secret12");
    });
    wxConfigBase* config = GetConfig();
    // GLOBAL4 holds the department and GLOBAL6 the user name. The account-track password goes to
    // the keychain under the department name "Sales" as its account.
    EXPECT_EQ(config->Read("GLOBAL4", "?"), "Sales");
    EXPECT_EQ(config->Read("GLOBAL6", "?"), "mia");
    EXPECT_FALSE(config->HasEntry("GLOBAL5")) << "a password never goes to the file";
    EXPECT_FALSE(config->HasEntry("GLOBAL7"));
    EXPECT_EQ(FileText().find("4711"), std::string::npos);
    EXPECT_EQ(FileText().find("secret12"), std::string::npos);
    wxString password;
    EXPECT_EQ(FindKeychainPassword(kKeychainServiceAccountTrack, "Sales", password, nullptr), errSecSuccess);
    EXPECT_EQ(password, "4711");

    // Cancel stores nothing.
    RunDialog(record, wxID_CANCEL, [](PDCoreData& r) {
        PDStoreText(r.UserAuthentificationUserName.data, sizeof r.UserAuthentificationUserName.data, "typed");
    });
    // The name typed in the cancelled run is not stored, so the file keeps the name from the OK
    // run.
    EXPECT_EQ(config->Read("GLOBAL6", "?"), "mia");

    // The next opening starts with the stored values, whatever the job brings.
    PDCoreData fresh = DefaultRecord();
    PDCoreData seen;
    // seen copies the application's record while the dialog is up. The passwords there can only
    // come from the keychain, since the file holds none and the job brought defaults.
    EXPECT_TRUE(RunDialog(fresh, wxID_OK, [&](PDCoreData& r) { seen = r; }));
    EXPECT_STREQ(seen.UserAuthentificationUserName.data, "mia");
    EXPECT_STREQ(seen.UserAuthentificationPassword.data, "secret12");
    EXPECT_STREQ(seen.AccountTrackPassword.data, "4711");
}

TEST_F(GlobalSettings, StoredTextsAreCheckedAndCut)
{
    wxConfigBase* config = GetConfig();
    struct Case {
        const char* stored;
        unsigned expected;
    } cases[] = {{"abc", 0}, {"257", 1}, {"1", 1}, {"7", 1}};  // 7 is no choice: the value before stays
    for (const Case& c : cases) {
        config->Write("GLOBAL1", c.stored);
        config->Write("GLOBAL4", "NineChars");
        config->Write("GLOBAL2", "");
        MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App());
        EXPECT_EQ(App().GetCoreData().EnhancedSecurity.value, c.expected) << c.stored;
        EXPECT_STREQ(App().GetCoreData().AccountTrackDepartmentName.data, "NineChar");
        // An empty stored GLOBAL2 is loaded as empty text, not treated as a missing entry.
        EXPECT_STREQ(App().GetCoreData().WaitModeSecurePrintID.data, "") << "the empty text is a value";
    }
}

TEST_F(GlobalSettings, AnEmptyPasswordIsRememberedAsNone)
{
    SetText(App().GetCoreData().WaitModeSecurePrintID, "77");
    SetText(App().GetCoreData().WaitModePassword, "1234");
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Store, &App());
    SetText(App().GetCoreData().WaitModePassword, "");
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Store, &App());
    // After an empty password is stored, GLOBAL3 exists with an empty value, since the default "?"
    // is not returned.
    EXPECT_EQ(GetConfig()->Read("GLOBAL3", "?"), "");
    SetText(App().GetCoreData().WaitModePassword, "other");
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App());
    // Loading then gives an empty password, not the 1234 stored for ID 77 in the first store.
    EXPECT_STREQ(App().GetCoreData().WaitModePassword.data, "") << "the keychain's old password is not restored";
}

TEST_F(GlobalSettings, APasswordLeftInTheFileIsMovedToTheKeychain)
{
    wxConfigBase* config = GetConfig();
    config->Write("GLOBAL2", "88");
    config->Write("GLOBAL3", "9999");
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App());
    EXPECT_STREQ(App().GetCoreData().WaitModePassword.data, "9999");
    // Storing removes the password from the file and writes it to the keychain, with the ID from
    // GLOBAL2 as its account.
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Store, &App());
    EXPECT_FALSE(config->HasEntry("GLOBAL3"));
    wxString password;
    EXPECT_EQ(FindKeychainPassword(kKeychainServiceWaitMode, "88", password, nullptr), errSecSuccess);
    EXPECT_EQ(password, "9999");
}

TEST_F(GlobalSettings, TheKeychainIsAskedOnlyWhileTheDialogMayUseItAndOnlyForAPasswordThatFits)
{
    wxConfigBase* config = GetConfig();
    const struct {
        const char* name;
        bool keyChain;
        const char* enhancedSecurity;
        const char* inKeychain;
        const char* loaded;
        // With keychain use off or enhanced security on, the job's "job1" stays and the keychain
        // is untouched. A password with a space loads without it. A nine-character password does
        // not fit the eight-byte field, so "job1" stays, although the keychain is still asked.
        bool asked;
    } cases[] = {
        {"keychain use off", false, "0", "kc1", "job1", false},
        {"enhanced security on", true, "1", "kc1", "job1", false},
        {"a space, dropped as from a record", true, "0", "pa ss", "pass", true},
        {"nine letters for eight bytes", true, "0", "abcdefghi", "job1", true},
        {"eight letters and digits", true, "0", "abcd1234", "abcd1234", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAccountTrack, "Ops", wxString::FromUTF8(c.inKeychain)));
        App().SetKeyChain(c.keyChain);
        config->Write("GLOBAL1", c.enhancedSecurity);
        config->Write("GLOBAL4", "Ops");
        // The file's GLOBAL5 entry is deleted so that only the keychain can supply a password.
        // "job1" then shows whether the load replaced the job's value.
        config->DeleteEntry("GLOBAL5", false);
        SetText(App().GetCoreData().AccountTrackPassword, "job1");
        // The count is taken before the load, so asked covers requests made by both the load and
        // the store.
        const unsigned long before = KeychainRequestCount();
        MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App());
        EXPECT_STREQ(App().GetCoreData().AccountTrackPassword.data, c.loaded) << c.name;

        // What the run typed is kept in the keychain only while it may be used.
        SetText(App().GetCoreData().AccountTrackPassword, "typed2");
        MainDialog::TransferGlobalSettings(MainDialog::Transfer::Store, &App());
        EXPECT_EQ(KeychainRequestCount() != before, c.asked) << c.name;
        EXPECT_FALSE(config->HasEntry("GLOBAL5")) << c.name;
        wxString password;
        EXPECT_EQ(FindKeychainPassword(kKeychainServiceAccountTrack, "Ops", password, nullptr), errSecSuccess);
        EXPECT_EQ(password, c.asked ? "typed2" : c.inKeychain) << c.name;
    }
    // Enhanced security is set back to off in the file and loaded, so the application's record
    // leaves this test as SetUp left it.
    config->Write("GLOBAL1", "0");
    MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App());
}

}  // namespace
