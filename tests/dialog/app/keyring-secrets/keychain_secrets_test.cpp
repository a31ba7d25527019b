// Passwords read from the keychain must not stay behind in memory the
// program frees: every block given back through operator delete while a
// lookup runs is searched for the password's wide characters (the toolkit
// string's form). Against the private keyring of with-test-keyring.sh.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "keychain.h"

namespace {

std::atomic<bool> gWatching{false};
std::atomic<int> gBlocksWithSecret{0};
const wchar_t* gSecret = nullptr;

// Counts a block about to be freed that holds the secret.
void InspectFreedBlock(void* block)
{
    if (block == nullptr || !gWatching.load() || gSecret == nullptr)
        return;
    const size_t size = malloc_usable_size(block);
    if (memmem(block, size, gSecret, std::wcslen(gSecret) * sizeof(wchar_t)) != nullptr)
        ++gBlocksWithSecret;
}

void* Allocate(size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void Free(void* block)
{
    InspectFreedBlock(block);
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }

namespace {

// Counts the freed blocks holding secret while body runs.
template <typename Body>
int FreedCopiesDuring(const wchar_t* secret, Body body)
{
    gSecret = secret;
    gBlocksWithSecret = 0;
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
