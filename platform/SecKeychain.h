// Generic passwords in the user's keychain. On this platform the keychain is
// the desktop's Secret Service (reached through libsecret): an item is one
// secret with the attributes "service" and "account", stored in the user's
// default collection.
//
// No call ever asks the user anything: a locked collection is reported as
// errSecAuthFailed instead of being unlocked, so no call waits on an unlock
// prompt. Without a Secret Service every call fails at once with
// errSecNotAvailable.
#pragma once

#include "CFBase.h"

// The default keychain is the only one: pass null wherever a keychain is
// asked for.
typedef struct OpaqueSecKeychainRef* SecKeychainRef;

// One stored item; release it with CFRelease.
typedef const struct SecKeychainItemObject* SecKeychainItemRef;

struct SecKeychainAttribute {
    UInt32 tag;
    UInt32 length;
    void* data;
};
struct SecKeychainAttributeList {
    UInt32 count;
    SecKeychainAttribute* attr;
};

enum : OSStatus {
    errSecSuccess = 0,
    // The service refused the request or a request was cancelled.
    userCanceledErr = -128,
    errSecParam = -50,
    // No Secret Service could be reached, or it failed the request.
    errSecNotAvailable = -25291,
    // The collection is locked (it is never unlocked from here).
    errSecAuthFailed = -25293,
    // There is no default collection to add to.
    errSecNoSuchKeychain = -25294,
    errSecDuplicateItem = -25299,
    errSecItemNotFound = -25300,
};

CFTypeID SecKeychainItemGetTypeID();

// Looks up the item of service and account (byte texts of the given
// lengths). With passwordLength and passwordData given, the password is
// handed out in a new block that the caller gives back with
// SecKeychainItemFreeContent; with itemRef given, the item is handed out
// (release it with CFRelease). errSecItemNotFound when there is none,
// errSecAuthFailed when the only matching items are locked.
OSStatus SecKeychainFindGenericPassword(CFTypeRef keychainOrArray, UInt32 serviceNameLength,
                                        const char* serviceName, UInt32 accountNameLength,
                                        const char* accountName, UInt32* passwordLength, void** passwordData,
                                        SecKeychainItemRef* itemRef);

// Adds a new item to the default collection. errSecDuplicateItem when the
// service and account already have one; errSecAuthFailed when the
// collection is locked.
OSStatus SecKeychainAddGenericPassword(SecKeychainRef keychain, UInt32 serviceNameLength, const char* serviceName,
                                       UInt32 accountNameLength, const char* accountName, UInt32 passwordLength,
                                       const void* passwordData, SecKeychainItemRef* itemRef);

// Replaces the password of an item; data null leaves it. Attribute changes
// are not supported: attrList must be null or empty (errSecParam otherwise).
OSStatus SecKeychainItemModifyAttributesAndData(SecKeychainItemRef itemRef, const SecKeychainAttributeList* attrList,
                                                UInt32 length, const void* data);

// Gives back a password block of SecKeychainFindGenericPassword, overwritten
// with zeros before it is freed. Null is accepted; attrList is not used.
OSStatus SecKeychainItemFreeContent(SecKeychainAttributeList* attrList, void* data);
