// User preferences. A value is looked up in the preferences file of its
// domain under $HOME/Library/Preferences (an XML or binary property list
// whose root dictionary maps keys to values): <application>.plist, then
// .GlobalPreferences.plist, which alone serves kCFPreferencesAnyApplication
// (kCFPreferencesCurrentApplication is the program's name). The preferred
// languages, "AppleLanguages", are taken from the locale environment when
// that file does not set them.
#pragma once

#include "CFBase.h"

extern const CFStringRef kCFPreferencesAnyApplication;
extern const CFStringRef kCFPreferencesCurrentApplication;
extern const CFStringRef kCFPreferencesAnyHost;
extern const CFStringRef kCFPreferencesCurrentHost;
extern const CFStringRef kCFPreferencesAnyUser;
extern const CFStringRef kCFPreferencesCurrentUser;

// A new reference to the value of key, or null when none is set. Only the
// current user is supported (another user gives null); hostName is not
// used, every preference applies to any host.
//
// "AppleLanguages" without a file value is an array of language tags in
// the user's order: the entries of LANGUAGE (a colon-separated list), or
// else the one locale of LC_ALL, else LC_MESSAGES, else LANG (the first that
// is set and not empty). A locale name becomes a tag without its codeset
// and modifier, its "_" turned into "-": "de_DE.UTF-8" gives "de-DE",
// "zh_TW" "zh-TW"; "zh_CN" gives "zh-Hans". The "C" and "POSIX" locales
// name no language; no language at all gives null.
CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID, CFStringRef userName,
                                         CFStringRef hostName);
