// Bundles: a folder "<name>.plugin/Contents/" (or ".app", ".bundle") with
// Info.plist (the bundle's identifier, version, executable and plug-in
// factories), the executable in MacOS/ and the resources in Resources/
// (localized strings in <language>.lproj/Localizable.strings).
#pragma once

#include "CFBase.h"
#include "CFDictionary.h"
#include "CFURL.h"

typedef struct CFBundleObject* CFBundleRef;

extern const CFStringRef kCFBundleIdentifierKey;    // "CFBundleIdentifier"
extern const CFStringRef kCFBundleVersionKey;       // "CFBundleVersion"
extern const CFStringRef kCFBundleExecutableKey;    // "CFBundleExecutable"

CFTypeID CFBundleGetTypeID();

// The bundle of the folder (the URL of "<name>.plugin"); null when the
// folder has no readable Contents/Info.plist holding a dictionary. One
// folder gives one bundle object for the process: a second call returns
// the same bundle with one more reference.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// The bundle whose identifier equals the text, borrowed: the caller's own
// bundle when the caller's code is a bundle's executable, else one made by
// CFBundleCreate, else the bundle of any shared object loaded into the
// process from a bundle's Contents/MacOS/. Null when none has it.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);

// Borrowed from the bundle; null for null.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

// New URLs (the caller releases them): the bundle folder, its resources
// folder (Contents/Resources) and its executable (Contents/MacOS/<name>).
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);

// The text of key in the strings table (null: "Localizable") of the
// user's language (LANG), else of English; value when the tables lack the
// key, the key itself when value is null or empty. A new string.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName);

// Loads the executable (dlopen, symbols bound at once). True when it is
// loaded; the reason of a failure goes to standard error.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
// The address of the loaded executable's function; null when not loaded or
// not found.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
