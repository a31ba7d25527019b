// Passwords read from the keychain must not stay behind in memory the
// program frees: every block given back through operator delete while a
// lookup runs is searched for the password's wide characters (the toolkit
// string's form). Against the private keyring of with-test-keyring.sh.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <cwchar>

#include "freed-memory-watch.h"
#include "keychain.h"

namespace {

std::atomic<bool> gWatching{false};
std::atomic<int> gBlocksWithSecret{0};
const wchar_t* gSecret = nullptr;

// Counts a block about to be freed that holds the secret.
void InspectFreedBlock(const void* block, size_t size)
{
    if (gWatching.load() && gSecret != nullptr &&
        memmem(block, size, gSecret, std::wcslen(gSecret) * sizeof(wchar_t)) != nullptr)
        ++gBlocksWithSecret;
}

}  // namespace

namespace {

// Counts the freed blocks holding secret while body runs.
template <typename Body>
int FreedCopiesDuring(const wchar_t* secret, Body body)
{
    gSecret = secret;
    gBlocksWithSecret = 0;
    lumora_test::gFreedBlockInspector = InspectFreedBlock;
    gWatching = true;
    body();
    gWatching = false;
    return gBlocksWithSecret.load();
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
    EXPECT_EQ(FreedCopiesDuring(L"correct-horse-battery",
                                [&] { status = FindKeychainPassword(service, "erin", password, nullptr); }),
              0);
    EXPECT_EQ(status, errSecSuccess);
    EXPECT_EQ(password, L"correct-horse-battery");

    const wxString replacement(L"staple-paper-tray");
    bool stored = false;
    EXPECT_EQ(FreedCopiesDuring(L"correct-horse-battery",
                                [&] { stored = StoreKeychainPassword(service, "erin", replacement); }),
              0)
        << "the password found before it is replaced";
    EXPECT_TRUE(stored);
}

}  // namespace
