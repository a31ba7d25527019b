// Passwords must not stay behind in memory the program frees: every block
// given back while a password is read from the keychain, while a record
// holding passwords enters the dialog and while the remembered passwords are
// loaded at start is searched for them, as UTF-8 bytes and as the toolkit
// string's wide characters. Against the private keyring of
// with-test-keyring.sh, inside the library's own toolkit session. No test
// prints a password: a failure names the field.
#include <gtest/gtest.h>

#include <wx/config.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app-test-support.h"
#include "configuration.h"
#include "freed-memory-watch.h"
#include "keychain.h"
#include "main-dialog.h"
#include "printer-driver-app.h"

namespace {

// The forms searched for, made before the watch starts: the inspector runs
// inside free and allocates nothing.
struct SecretForm {
    const void* bytes;
    size_t size;
};
std::vector<SecretForm> gForms;
std::atomic<bool> gWatching{false};
std::atomic<int> gBlocksWithSecret{0};

// Counts a block about to be freed that holds one of the secrets.
void InspectFreedBlock(const void* block, size_t size)
{
    if (!gWatching.load())
        return;
    for (const SecretForm& form : gForms)
        if (memmem(block, size, form.bytes, form.size) != nullptr) {
            ++gBlocksWithSecret;
            return;
        }
}

// Counts the freed blocks holding one of the secrets (UTF-8) while body runs.
template <typename Body>
int FreedCopiesDuring(std::initializer_list<const char*> secrets, Body body)
{
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
    narrow.reserve(secrets.size());
    wide.reserve(secrets.size());
    gForms.clear();
    gForms.reserve(2 * secrets.size());
    for (const char* secret : secrets) {
        narrow.emplace_back(secret);
        wide.emplace_back(wxString::FromUTF8(secret).ToStdWstring());
        gForms.push_back(SecretForm{narrow.back().data(), narrow.back().size()});
        gForms.push_back(SecretForm{wide.back().data(), wide.back().size() * sizeof(wchar_t)});
    }
    gBlocksWithSecret = 0;
    lumora_test::gFreedBlockInspector = InspectFreedBlock;
    gWatching = true;
    body();
    gWatching = false;
    lumora_test::gFreedBlockInspector = nullptr;
    return gBlocksWithSecret.load();
}

PrinterDriverApp& App() { return *GetRunningApp(); }

// Whether a record's text field holds text (compared without printing it).
template <size_t N>
bool Holds(const PDFixedArray<N>& field, const char* text)
{
    return std::strncmp(field.data, text, N) == 0;
}

template <size_t N>
void SetText(PDFixedArray<N>& field, const char* text)
{
    PDStoreText(field.data, N, text);
}

// A lookup left two wide copies of the password in freed memory (the
// toolkit's conversion and a temporary string); storing over a password
// left the old one behind as well.
TEST(KeychainSecrets, NoFreedBlockHoldsThePassword)
{
    const wxString service = kKeychainServiceWaitMode;
    ASSERT_TRUE(StoreKeychainPassword(service, "erin", wxString(L"correct-horse-battery")));

    wxString password;
    OSStatus status = -1;
    EXPECT_EQ(FreedCopiesDuring({"correct-horse-battery"},
                                [&] { status = FindKeychainPassword(service, "erin", password, nullptr); }),
              0);
    EXPECT_EQ(status, errSecSuccess);
    EXPECT_TRUE(password == L"correct-horse-battery");

    const wxString replacement(L"staple-paper-tray");
    bool stored = false;
    EXPECT_EQ(FreedCopiesDuring({"correct-horse-battery"},
                                [&] { stored = StoreKeychainPassword(service, "erin", replacement); }),
              0)
        << "the password found before it is replaced";
    EXPECT_TRUE(stored);
}

// The record's three passwords: one its field keeps whole, two it cleans
// (refused characters, a full-width letter), each with the cleaned text.
struct PasswordCase {
    const char* field;
    const char* given;
    const char* kept;
};
const PasswordCase kWaitMode{"wait mode", "k7Qm2Zp9", "k7Qm2Zp9"};
const PasswordCase kAccountTrack{"account track", "r4-Tx9.w", "r4Tx9w"};
// Ｌ (U+FF2C) folds to L; the hyphen and the plus sign are dropped.
const PasswordCase kAuthentication{"user authentication", "\xEF\xBC\xACq8Wv3Nz-5Hc1Jd6Tp2+Rb9Kx4Mf7Yg0",
                                   "Lq8Wv3Nz5Hc1Jd6Tp2Rb9Kx4Mf7Yg0"};

// A record that enters the dialog is cleaned by its fields' rules: the
// decoding, the rule's conversion and the rebuilt bytes left three to five
// copies of an eight-character wait-mode password in freed memory.
TEST(KeychainSecrets, NoFreedBlockHoldsThePasswordsOfARecordEnteringTheDialog)
{
    PDCoreData record = DefaultRecord();
    SetText(record.WaitModePassword, kWaitMode.given);
    SetText(record.AccountTrackPassword, kAccountTrack.given);
    SetText(record.UserAuthentificationPassword, kAuthentication.given);
    for (const bool notify : {false, true}) {
        SCOPED_TRACE(notify ? "announced" : "not announced");
        EXPECT_EQ(FreedCopiesDuring({kWaitMode.given, kAccountTrack.given, kAccountTrack.kept, kAuthentication.given,
                                     kAuthentication.kept},
                                    [&] { App().SetCoreData(&record, notify); }),
                  0);
        const PDCoreData& entered = App().GetCoreData();
        EXPECT_TRUE(Holds(entered.WaitModePassword, kWaitMode.kept)) << kWaitMode.field;
        EXPECT_TRUE(Holds(entered.AccountTrackPassword, kAccountTrack.kept)) << kAccountTrack.field;
        EXPECT_TRUE(Holds(entered.UserAuthentificationPassword, kAuthentication.kept)) << kAuthentication.field;
    }
}

// The passwords remembered in the keychain, loaded when the dialog starts
// and at every opening, are cleaned by their fields' rules as well.
TEST(KeychainSecrets, NoFreedBlockHoldsTheRememberedPasswordsLoadedAtStart)
{
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceWaitMode, "88", wxString::FromUTF8(kWaitMode.given)));
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAccountTrack, "Ops", wxString::FromUTF8(kAccountTrack.given)));
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceAuthentication, "mia",
                                      wxString::FromUTF8(kAuthentication.given)));
    wxConfigBase* config = GetConfig();
    config->Write("GLOBAL1", "0");
    config->Write("GLOBAL2", "88");
    config->Write("GLOBAL4", "Ops");
    config->Write("GLOBAL6", "mia");
    for (const char* key : {"GLOBAL3", "GLOBAL5", "GLOBAL7"})
        config->DeleteEntry(key, false);
    App().SetKeyChain(true);
    PDCoreData record = DefaultRecord();
    App().SetCoreData(&record, false);

    EXPECT_EQ(FreedCopiesDuring({kWaitMode.given, kAccountTrack.given, kAccountTrack.kept, kAuthentication.given,
                                 kAuthentication.kept},
                                [] { MainDialog::TransferGlobalSettings(MainDialog::Transfer::Load, &App()); }),
              0);
    App().SetKeyChain(false);
    const PDCoreData& loaded = App().GetCoreData();
    EXPECT_TRUE(Holds(loaded.WaitModePassword, kWaitMode.kept)) << kWaitMode.field;
    EXPECT_TRUE(Holds(loaded.AccountTrackPassword, kAccountTrack.kept)) << kAccountTrack.field;
    EXPECT_TRUE(Holds(loaded.UserAuthentificationPassword, kAuthentication.kept)) << kAuthentication.field;
}

}  // namespace
