// The job passwords in the user's keychain: one generic password per
// service ("lumoraPRO480_Authentication", "lumoraPRO480_AccountTrack",
// "lumoraPRO480_WaitMode") and account (the user name, department or
// secure-print id the password belongs to). Texts travel as UTF-8. Failures
// are reported by the result only; no password is ever logged.
#pragma once

#include <wx/string.h>

#include "SecKeychain.h"

extern const char* const kKeychainServiceAuthentication;
extern const char* const kKeychainServiceAccountTrack;
extern const char* const kKeychainServiceWaitMode;

// Looks the password up: errSecSuccess with the password (and, when item is
// given, the item, which the caller releases with CFRelease);
// errSecItemNotFound for an empty service or account or no item;
// errSecAuthFailed when the keychain is locked; another failing status of
// the keychain otherwise; after a successful lookup, the status of giving
// the password block back. The password is left as it was on failure; no
// copy of it stays behind in freed memory.
OSStatus FindKeychainPassword(const wxString& service, const wxString& account, wxString& password,
                              SecKeychainItemRef* item);

// The password of one of the job's password fields: as FindKeychainPassword
// (no item), but what the keychain holds is outside input, so a password the
// field could not hold as typed there (anything but ASCII letters and digits,
// or more than capacity UTF-8 bytes) counts as not found: errSecItemNotFound,
// password left as it was.
OSStatus FindFieldPassword(const wxString& service, const wxString& account, size_t capacity,
                           wxString& password);

// How many requests this process made of the keychain (lookups, additions,
// changes); one refused before it reached the keychain does not count. The
// tests check with it that nothing asks the keychain while its use is off.
unsigned long KeychainRequestCount();

// Adds a new item; false for an empty service or account or when the
// keychain refuses (an item already there, locked, no keychain).
bool AddKeychainPassword(const wxString& service, const wxString& account, const wxString& password);

// Replaces the password of an item; false for no item or an empty password.
bool ModifyKeychainPassword(SecKeychainItemRef item, const wxString& password);

// Adds the item, or replaces its password when it exists. False for an empty
// account; an empty password never replaces a stored one.
bool StoreKeychainPassword(const wxString& service, const wxString& account, const wxString& password);
