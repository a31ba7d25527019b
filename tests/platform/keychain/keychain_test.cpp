// Generic passwords in the Secret Service: a private gnome-keyring started by
// with-test-keyring.sh, unlocked or locked by the test, or no service at all.
// Which of these the run has is named by LUMORA_KEYRING_SCENARIO.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "SecKeychain.h"

namespace {

// An unset variable gives an empty string, which equals none of the named scenarios, so every test
// that uses REQUIRE_SCENARIO skips.
std::string Scenario() {
    const char* scenario = std::getenv("LUMORA_KEYRING_SCENARIO");
    return scenario != nullptr ? scenario : "";
}

// The macro expands to a bare if with no braces, so it must stand as a whole statement at the top
// of a test. The name must be a string literal because it is pasted between adjacent literals in
// the skip message, and GTEST_SKIP returns from the test body.
#define REQUIRE_SCENARIO(name)                                                     \
    if (Scenario() != name)                                                        \
    GTEST_SKIP() << "runs in the \"" name "\" keyring scenario"

const std::string kService = "lumoraPRO480_Authentication";

// A null keychain and a null item out-parameter are passed, so no item reference comes back. The
// lengths come from the strings' sizes, so embedded NUL bytes reach the call, which the NUL test
// below relies on.
OSStatus Add(const std::string& service, const std::string& account, const std::string& password) {
    return SecKeychainAddGenericPassword(nullptr, service.size(), service.data(), account.size(), account.data(),
                                         password.size(), password.data(), nullptr);
}

// The status of a lookup and the password it found.
std::pair<OSStatus, std::string> Find(const std::string& service, const std::string& account,
                                      SecKeychainItemRef* item = nullptr) {
    // The length and data out-parameters are filled only by a successful lookup.
    UInt32 length = 0;
    void* data = nullptr;
    const OSStatus status = SecKeychainFindGenericPassword(nullptr, service.size(), service.data(), account.size(),
                                                           account.data(), &length, &data, item);
    std::string password;
    // On a failed lookup, data stays null and the password stays empty, so only found content is
    // freed.
    if (data != nullptr) {
        password.assign(static_cast<const char*>(data), length);
        EXPECT_EQ(SecKeychainItemFreeContent(nullptr, data), errSecSuccess);
    }
    return {status, password};
}

TEST(Keychain, AddsFindsAndModifiesAPassword) {
    REQUIRE_SCENARIO("unlocked");
    // This expects the keyring to hold no item for this service and account yet.
    EXPECT_EQ(Find(kService, "alice").first, errSecItemNotFound);
    ASSERT_EQ(Add(kService, "alice", "s3cret"), errSecSuccess);
    // A second add with the same service and account is refused even though the password differs.
    EXPECT_EQ(Add(kService, "alice", "other"), errSecDuplicateItem) << "one item per service and account";

    SecKeychainItemRef item = nullptr;
    // Passing item returns a reference that the test owns and releases with CFRelease further
    // down.
    const auto found = Find(kService, "alice", &item);
    EXPECT_EQ(found.first, errSecSuccess);
    EXPECT_EQ(found.second, "s3cret");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CFGetTypeID(item), SecKeychainItemGetTypeID());

    // A zero length with null data succeeds, and the next lookup shows the stored password is
    // unchanged.
    EXPECT_EQ(SecKeychainItemModifyAttributesAndData(item, nullptr, 0, nullptr), errSecSuccess)
        << "no data leaves the password";
    EXPECT_EQ(Find(kService, "alice").second, "s3cret");
    // The value is compared as a sized std::string, so every byte is checked.
    const std::string changed = "n\xC3\xA9w\x01";
    EXPECT_EQ(SecKeychainItemModifyAttributesAndData(item, nullptr, changed.size(), changed.data()), errSecSuccess);
    // The item is released after its last use; the final Find does not need it.
    CFRelease(item);
    EXPECT_EQ(Find(kService, "alice").second, changed) << "any bytes travel unchanged";
}

TEST(Keychain, ServiceAndAccountBothSelectTheItem) {
    REQUIRE_SCENARIO("unlocked");
    // The same account is stored under two services, and a second account is stored under one of
    // them.
    ASSERT_EQ(Add("lumoraPRO480_WaitMode", "bob", "wait"), errSecSuccess);
    ASSERT_EQ(Add("lumoraPRO480_AccountTrack", "bob", "track"), errSecSuccess);
    ASSERT_EQ(Add("lumoraPRO480_AccountTrack", "bobby", "other"), errSecSuccess);
    EXPECT_EQ(Find("lumoraPRO480_WaitMode", "bob").second, "wait");
    EXPECT_EQ(Find("lumoraPRO480_AccountTrack", "bob").second, "track");
    // "bo" is a prefix of both "bob" and "bobby", yet neither item matches.
    EXPECT_EQ(Find("lumoraPRO480_AccountTrack", "bo").first, errSecItemNotFound) << "no prefix match";
    EXPECT_EQ(Find("lumoraPRO480_Authentication", "bob").first, errSecItemNotFound);
}

TEST(Keychain, RefusesNamesTheServiceCannotHold) {
    REQUIRE_SCENARIO("unlocked");
    // Building the string with an explicit length of 3 keeps the NUL; the const char* constructor
    // would stop at it.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Add(kService, withNul, "x"), errSecParam);
    EXPECT_EQ(Add(kService, "\xFF\xFE", "x"), errSecParam) << "not UTF-8";
    // A null service pointer with a nonzero length is refused rather than read.
    EXPECT_EQ(SecKeychainFindGenericPassword(nullptr, 4, nullptr, 1, "a", nullptr, nullptr, nullptr), errSecParam);
    EXPECT_EQ(SecKeychainItemModifyAttributesAndData(nullptr, nullptr, 1, "x"), errSecParam);
    EXPECT_EQ(SecKeychainItemFreeContent(nullptr, nullptr), errSecSuccess);
}

// Locks the default collection the way a screen lock or the user would.
void LockDefaultCollection() {
    // ASSERT_NE failing inside this void helper returns from the helper only, so the calling test
    // goes on.
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    ASSERT_NE(service, nullptr) << (error ? error->message : "");
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_NE(collection, nullptr) << (error ? error->message : "");
    // The list holds the collection without a reference of its own, so g_list_free, not the full
    // variant, frees it.
    GList* objects = g_list_append(nullptr, collection);
    GList* locked = nullptr;
    // The call returns how many objects it locked, so 1 means the single default collection.
    EXPECT_EQ(secret_service_lock_sync(service, objects, nullptr, &locked, &error), 1);
    // The locked out-list carries its own references, which are dropped with g_object_unref.
    g_list_free_full(locked, g_object_unref);
    g_list_free(objects);
    g_object_unref(collection);
    g_object_unref(service);
}

TEST(Keychain, ALockedCollectionIsReportedNotUnlocked) {
    REQUIRE_SCENARIO("locked");
    // The item is fetched while the collection is still unlocked, so the test can try to modify it
    // after locking.
    ASSERT_EQ(Add(kService, "carol", "before"), errSecSuccess);
    SecKeychainItemRef item = nullptr;
    ASSERT_EQ(Find(kService, "carol", &item).first, errSecSuccess);
    LockDefaultCollection();

    const auto found = Find(kService, "carol");
    EXPECT_EQ(found.first, errSecAuthFailed) << "a locked item is not reported as missing";
    EXPECT_EQ(found.second, "");
    // An account that does not exist is still reported as missing, unlike the locked item "carol".
    EXPECT_EQ(Find(kService, "dave").first, errSecItemNotFound);
    EXPECT_EQ(Add(kService, "dave", "x"), errSecAuthFailed);
    EXPECT_EQ(SecKeychainItemModifyAttributesAndData(item, nullptr, 5, "after"), errSecAuthFailed);
    CFRelease(item);
}

TEST(Keychain, WithoutASecretServiceEveryCallFails) {
    REQUIRE_SCENARIO("none");
    // With no service, a lookup reports errSecNotAvailable rather than errSecItemNotFound.
    EXPECT_EQ(Find(kService, "erin").first, errSecNotAvailable);
    EXPECT_EQ(Add(kService, "erin", "x"), errSecNotAvailable);
}

}  // namespace
