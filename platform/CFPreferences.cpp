/*
 * Reads preference values for the current user from property-list files under the home folder's
 * Library/Preferences, one file per application domain. A value missing from the application's
 * file is looked for in the global file. A missing AppleLanguages falls back to the languages
 * named by the environment's locale variables. Every call reads and parses the file again; nothing
 * is cached or written.
 */
#include "CFPreferences.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "CFArray.h"
#include "CFDictionary.h"
#include "CFPropertyList.h"
#include "CFString.h"
#include "CFURL.h"
#include "cf-object-private.h"

const CFStringRef kCFPreferencesAnyApplication = CFSTR("kCFPreferencesAnyApplication");
const CFStringRef kCFPreferencesCurrentApplication = CFSTR("kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesAnyHost = CFSTR("kCFPreferencesAnyHost");
const CFStringRef kCFPreferencesCurrentHost = CFSTR("kCFPreferencesCurrentHost");
const CFStringRef kCFPreferencesAnyUser = CFSTR("kCFPreferencesAnyUser");
const CFStringRef kCFPreferencesCurrentUser = CFSTR("kCFPreferencesCurrentUser");

namespace {

// HOME wins when set and non-empty; otherwise the password entry's home folder is used, and an
// empty result makes every file look-up return null.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string DomainFileName(CFStringRef applicationID) {
    if (CFEqual(applicationID, kCFPreferencesAnyApplication)) {
        return ".GlobalPreferences";
    }
    if (CFEqual(applicationID, kCFPreferencesCurrentApplication)) {
        // program_invocation_short_name is the C library's base name of the running program.
        return program_invocation_short_name;
    }
    return CFStringToUTF8(applicationID);
}

// The value of key in the domain's preferences file, or null.
CFPropertyListRef CopyFileValue(CFStringRef key, CFStringRef applicationID) {
    std::string home = HomeFolder();
    std::string domain = DomainFileName(applicationID);
    // A name holding '/' is refused, so the path cannot leave the preferences folder.
    if (home.empty() || domain.empty() || domain.find('/') != std::string::npos) {
        return nullptr;
    }
    CFStringRef path = CFStringCreateFromUTF8(home + "/Library/Preferences/" + domain + ".plist");
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
    CFRelease(path);
    CFDataRef data = nullptr;
    bool read = url != nullptr && CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr,
                                                                           nullptr);
    CFRelease(url);
    if (!read) {
        return nullptr;
    }
    CFPropertyListRef root = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, nullptr);
    CFRelease(data);
    // The dictionary's value is borrowed, so it is retained before the root that holds it is
    // released.
    CFTypeRef value = CFRetain(CFDictionaryGetValue(CFObjectAs<CFDictionaryObject>(root), key));
    CFRelease(root);
    return value;
}

// The language tag of a locale name; empty when it names no language.
std::string LanguageTag(std::string name) {
    // Encoding and modifier are cut off and underscores become hyphens: "de_DE.UTF-8" gives
    // "de-DE", "sr_RS@latin" gives "sr-RS", and "C.UTF-8" gives "".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return "";
    }
    // The platform lists the Chinese of mainland China by its script.
    if (name == "zh_CN") {
        return "zh-Hans";
    }
    for (char& c : name) {
        if (c == '_') {
            c = '-';
        }
    }
    return name;
}

std::vector<std::string> EnvironmentLanguages() {
    std::vector<std::string> tags;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        // The list is colon-separated in order of preference: "fr_FR::en" gives "fr-FR" and "en",
        // and empty, C or POSIX pieces are dropped. The loop runs while start <= size so that the
        // piece after the last colon is read.
        for (size_t start = 0; start <= rest.size();) {
            size_t end = rest.find(':', start);
            if (end == std::string::npos) {
                end = rest.size();
            }
            std::string tag = LanguageTag(rest.substr(start, end - start));
            if (!tag.empty()) {
                tags.push_back(tag);
            }
            start = end + 1;
        }
        if (!tags.empty()) {
            return tags;
        }
    }
    // Only the first non-empty variable counts: LC_ALL=C yields no tag even when LANG names a
    // language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            std::string tag = LanguageTag(value);
            if (!tag.empty()) {
                tags.push_back(tag);
            }
            break;
        }
    }
    return tags;
}

CFArrayRef CreateEnvironmentLanguages() {
    std::vector<std::string> tags = EnvironmentLanguages();
    // Null rather than an empty array, so the caller returns null when no language is known.
    if (tags.empty()) {
        return nullptr;
    }
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, static_cast<CFIndex>(tags.size()), &kCFTypeArrayCallBacks);
    for (const std::string& tag : tags) {
        CFStringRef text = CFStringCreateFromUTF8(tag);
        CFArrayAppendValue(array, text);
        CFRelease(text);
    }
    return array;
}

}  // namespace

// Key and application must be strings, and the user must be the current one; the host argument is
// not consulted. The result is an owned reference, or null when no source has the key.
CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID, CFStringRef userName,
                                         CFStringRef) {
    if (CFGetTypeID(key) != CFStringGetTypeID() || CFGetTypeID(applicationID) != CFStringGetTypeID() ||
        !CFEqual(userName, kCFPreferencesCurrentUser)) {
        return nullptr;
    }
    CFPropertyListRef value = CopyFileValue(key, applicationID);
    // The global domain is searched only when the first look-up was in another domain, so the same
    // file is not read twice.
    if (value == nullptr && !CFEqual(applicationID, kCFPreferencesAnyApplication)) {
        value = CopyFileValue(key, kCFPreferencesAnyApplication);
    }
    if (value == nullptr && CFEqual(key, CFSTR("AppleLanguages"))) {
        value = CreateEnvironmentLanguages();
    }
    return value;
}
