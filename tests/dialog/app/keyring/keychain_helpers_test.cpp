// The job-password helpers against the private keyring of
// with-test-keyring.sh: adding, modifying, an empty password that never
// replaces a stored one, and a locked keyring as the keychain button expects
// it (authentication failed).
#include <gtest/gtest.h>

#include "keychain.h"
#include "lock-test-keyring.h"

namespace {

// Lookup starts the password as "<untouched>" so a test can tell a lookup that failed, which
// leaves it as it is, from one that found an empty password. The status is passed out only when
// the caller asks for it.
wxString Lookup(const wxString& service, const wxString& account, OSStatus* status = nullptr)
{
    wxString password = "<untouched>";
    // Passing null for the item means no item reference comes back, so there is nothing to release
    // here, unlike the CFRelease further down.
    const OSStatus result = FindKeychainPassword(service, account, password, nullptr);
    if (status != nullptr)
        *status = result;
    return password;
}

TEST(KeychainHelpers, StoreAddsThenModifiesAndKeepsOnEmpty)
{
    const wxString service = kKeychainServiceAuthentication;
    OSStatus status = 0;
    // Nothing has been stored for "anna" yet, so the lookup reports not found and leaves the text
    // alone.
    EXPECT_EQ(Lookup(service, "anna", &status), "<untouched>");
    EXPECT_EQ(status, errSecItemNotFound);

    // This password holds a two-byte UTF-8 character, so the lookup below checks that it comes
    // back unchanged.
    EXPECT_TRUE(StoreKeychainPassword(service, "anna", wxString::FromUTF8("p\xC3\xA4ss")));
    EXPECT_EQ(Lookup(service, "anna", &status), wxString::FromUTF8("p\xC3\xA4ss"));
    EXPECT_EQ(status, errSecSuccess);

    EXPECT_TRUE(StoreKeychainPassword(service, "anna", "second"));
    EXPECT_EQ(Lookup(service, "anna"), "second");

    // Storing over an existing item returns false for an empty password, and the earlier "second"
    // stays.
    EXPECT_FALSE(StoreKeychainPassword(service, "anna", "")) << "an empty password never replaces one";
    EXPECT_EQ(Lookup(service, "anna"), "second");

    // The wait-mode service has no item for "anna", so the empty password is added as a new item
    // rather than modifying one.
    EXPECT_TRUE(StoreKeychainPassword(kKeychainServiceWaitMode, "anna", "")) << "an empty one can be added";
    EXPECT_EQ(Lookup(kKeychainServiceWaitMode, "anna"), "");
}

TEST(KeychainHelpers, EmptyNamesAreRefused)
{
    OSStatus status = 0;
    Lookup("", "anna", &status);
    EXPECT_EQ(status, errSecItemNotFound);
    Lookup(kKeychainServiceAccountTrack, "", &status);
    EXPECT_EQ(status, errSecItemNotFound);
    EXPECT_FALSE(AddKeychainPassword("", "anna", "x"));
    EXPECT_FALSE(StoreKeychainPassword(kKeychainServiceAccountTrack, "", "x"));
    EXPECT_FALSE(ModifyKeychainPassword(nullptr, "x"));
}

// Add fails when the item already exists, and Modify fails on an empty password while a non-empty
// one goes through.
TEST(KeychainHelpers, AddRefusesAnExistingItemAndModifyAnEmptyPassword)
{
    EXPECT_TRUE(AddKeychainPassword(kKeychainServiceAccountTrack, "bert", "one"));
    EXPECT_FALSE(AddKeychainPassword(kKeychainServiceAccountTrack, "bert", "two"));
    SecKeychainItemRef item = nullptr;
    wxString password;
    // This is an ASSERT because the item is used and then released below. An item reference that
    // was asked for must be freed with CFRelease.
    ASSERT_EQ(FindKeychainPassword(kKeychainServiceAccountTrack, "bert", password, &item), errSecSuccess);
    EXPECT_FALSE(ModifyKeychainPassword(item, ""));
    EXPECT_TRUE(ModifyKeychainPassword(item, "three"));
    CFRelease(item);
    EXPECT_EQ(Lookup(kKeychainServiceAccountTrack, "bert"), "three");
}

// Runs last in its program (its name sorts last): it locks the keyring.
TEST(KeychainHelpersZ, ALockedKeyringIsReportedAsAuthenticationFailed)
{
    // The item is stored while the keyring is still open, so the later lookup of an existing item
    // fails because of the lock, not because the item is missing.
    ASSERT_TRUE(StoreKeychainPassword(kKeychainServiceWaitMode, "carl", "kept"));
    ASSERT_TRUE(LockTestKeyring());

    OSStatus status = 0;
    EXPECT_EQ(Lookup(kKeychainServiceWaitMode, "carl", &status), "<untouched>");
    EXPECT_EQ(status, errSecAuthFailed);
    // Once the keyring is locked, Store fails both to modify an existing item and to add a new
    // one.
    EXPECT_FALSE(StoreKeychainPassword(kKeychainServiceWaitMode, "carl", "changed"));
    EXPECT_FALSE(StoreKeychainPassword(kKeychainServiceWaitMode, "dora", "new"));
}

}  // namespace
