/*
 * Implements bundles on top of the file system and the dynamic loader. A bundle is made once per
 * folder path, from Contents/Info.plist, and kept in a process-wide map that holds one reference
 * to it. CFBundleCreate hands out extra references, while lookup by identifier hands out borrowed
 * ones from that map. Loading opens Contents/MacOS/<executable> with dlopen and keeps the handle
 * in the bundle until it is unloaded or destroyed. Localized strings are read from the .strings
 * files on each call.
 */
#include "CFBundle.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "CFData.h"
#include "CFPropertyList.h"
#include "CFString.h"
#include "cf-object-private.h"

// The bundle holds its folder, the Info dictionary it owns (released by the destructor) and the
// dlopen handle of the executable, which is null while the executable is not loaded.
struct CFBundleObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeBundle;
    CFBundleObject(std::string folder, CFDictionaryRef info)
        : CFObject(kType), path(std::move(folder)), infoDictionary(info) {}
    ~CFBundleObject() override {
        if (handle != nullptr)
            ::dlclose(handle);
        CFRelease(infoDictionary);
    }
    std::string Describe() const override { return path; }
    std::string path;  // absolute, without a trailing "/"
    CFDictionaryRef infoDictionary;
    void* handle = nullptr;
};

// Made by CFSTR during static initialization, so these are constant strings that are never freed.
const CFStringRef kCFBundleIdentifierKey = CFSTR("CFBundleIdentifier");
const CFStringRef kCFBundleVersionKey = CFSTR("CFBundleVersion");
const CFStringRef kCFBundleExecutableKey = CFSTR("CFBundleExecutable");

namespace {

// Taken only by CFBundleCreate and CFBundleGetBundleWithIdentifier, the functions here that search
// or grow the bundle map.
std::recursive_mutex gLock;

// Every bundle made in the process, by folder; each holds one reference.
std::map<std::string, CFBundleObject*>& Bundles() {
    // Heap-allocated once and never freed, so neither the map nor its bundles are destroyed at
    // exit.
    static std::map<std::string, CFBundleObject*>* bundles = new std::map<std::string, CFBundleObject*>;
    return *bundles;
}

CFBundleObject* AsBundle(CFBundleRef bundle) { return CFMutableObjectAs<CFBundleObject>(bundle); }

std::string PathOf(CFURLRef url) {
    CFStringRef text = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    std::string path = CFStringToUTF8(text);
    CFRelease(text);
    // Example: "/x/P.plugin/" and "/x/P.plugin" key the same bundle; the root "/" keeps its one
    // slash.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

CFDictionaryRef ReadInfo(const std::string& folder) {
    std::ifstream in(folder + "/Contents/Info.plist", std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                  static_cast<CFIndex>(text.size()));
    CFPropertyListRef list = CFPropertyListCreateFromXMLData(nullptr, data, 0, nullptr);
    CFRelease(data);
    // A plist that parses to anything but a dictionary is treated like a missing file.
    if (list != nullptr && CFGetTypeID(list) != CFDictionaryGetTypeID()) {
        CFRelease(list);
        list = nullptr;
    }
    return static_cast<CFDictionaryRef>(list);
}

// The bundle of folder, made once; borrowed.
CFBundleObject* BundleOfFolder(const std::string& folder) {
    // Only the exact path text matches. A failed read is not cached, so the next call tries the
    // file again.
    auto found = Bundles().find(folder);
    if (found != Bundles().end())
        return found->second;
    CFDictionaryRef info = ReadInfo(folder);
    if (info == nullptr)
        return nullptr;
    CFBundleObject* bundle = new CFBundleObject(folder, info);
    Bundles().emplace(folder, bundle);
    return bundle;
}

// Callback for dl_iterate_phdr: a loaded object whose path has "/Contents/MacOS/" adds the folder
// before the last marker, so "/L/P.plugin/Contents/MacOS/P" gives "/L/P.plugin". Returning 0
// continues the iteration.
int CollectImage(struct dl_phdr_info* info, size_t, void* data) {
    static const std::string marker = "/Contents/MacOS/";
    const std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    const size_t at = path.rfind(marker);
    if (at != std::string::npos)
        static_cast<std::vector<std::string>*>(data)->push_back(path.substr(0, at));
    return 0;
}

// "key" = "value"; lines of a strings file, with \" \\ and \n escapes.
std::map<std::string, std::string> ReadStrings(const std::string& file) {
    std::map<std::string, std::string> table;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // Finds the next quote from at, copies up to the closing quote with escapes resolved, and
    // leaves at just past it. Returns false when either quote is missing.
    auto quoted = [](const std::string& text, size_t& at, std::string& out) {
        at = text.find('"', at);
        if (at == std::string::npos)
            return false;
        out.clear();
        for (++at; at < text.size(); ++at) {
            char c = text[at];
            if (c == '"') {
                ++at;
                return true;
            }
            if (c == '\\' && at + 1 < text.size()) {
                c = text[++at];
                if (c == 'n')
                    c = '\n';
            }
            out += c;
        }
        return false;
    };
    while (std::getline(in, line)) {
        size_t at = 0;
        std::string key, value;
        // Only lines that start with a comment marker in the first column are skipped.
        if (line.compare(0, 2, "/*") == 0 || line.compare(0, 2, "//") == 0)
            continue;
        if (!quoted(line, at, key))
            continue;
        const size_t equals = line.find('=', at);
        if (equals == std::string::npos)
            continue;
        at = equals + 1;
        // Example: "Hi" = "a\"b"; stores Hi -> a"b. Text after the closing quote, such as the
        // semicolon, is ignored, and a later line with the same key overwrites the value.
        if (quoted(line, at, value))
            table[key] = value;
    }
    return table;
}

}  // namespace

CFTypeID CFBundleGetTypeID() { return kCFObjectTypeBundle; }

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
    // CFGetTypeID gives 0 for null, so a null URL is rejected here as well.
    if (CFGetTypeID(bundleURL) != CFURLGetTypeID())
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    CFBundleObject* bundle = BundleOfFolder(PathOf(bundleURL));
    // The extra reference belongs to the caller; the map keeps its own, so the bundle outlives the
    // caller's CFRelease.
    if (bundle != nullptr)
        CFRetain(bundle);
    return bundle;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
    if (CFGetTypeID(bundleID) != CFStringGetTypeID())
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // Several bundles may carry one identifier (copies of one plug-in):
    // the bundle whose executable asks wins.
    Dl_info caller{};
    // The return address lies in the calling code, and dladdr names the file that code was loaded
    // from. A file under Contents/MacOS/ yields that bundle's folder.
    if (::dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr) {
        const std::string path = caller.dli_fname;
        const size_t at = path.rfind("/Contents/MacOS/");
        CFBundleObject* bundle = at == std::string::npos ? nullptr : BundleOfFolder(path.substr(0, at));
        if (bundle != nullptr && CFEqual(CFBundleGetIdentifier(bundle), bundleID))
            return bundle;
    }
    // Next come bundles already made, in the map's order of folder path.
    for (const auto& entry : Bundles())
        if (CFEqual(CFBundleGetIdentifier(entry.second), bundleID))
            return entry.second;
    std::vector<std::string> folders;
    // Last come the folders of shared objects loaded from a bundle; each one read here is also
    // added to the map.
    dl_iterate_phdr(CollectImage, &folders);
    for (const std::string& folder : folders) {
        CFBundleObject* bundle = BundleOfFolder(folder);
        if (bundle != nullptr && CFEqual(CFBundleGetIdentifier(bundle), bundleID))
            return bundle;
    }
    return nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
    CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleIdentifierKey);
    // An identifier that is not a string is reported as null.
    return CFGetTypeID(value) == CFStringGetTypeID() ? static_cast<CFStringRef>(value) : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
    const CFBundleObject* b = AsBundle(bundle);
    return b == nullptr ? nullptr : b->infoDictionary;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
    // A null bundle gives a null dictionary, for which CFDictionaryGetValue returns null.
    return CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), key);
}

namespace {

CFURLRef URLOf(const std::string& path, bool directory) {
    CFStringRef text = CFStringCreateFromUTF8(path);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, directory);
    CFRelease(text);
    return url;
}

}  // namespace

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
    const CFBundleObject* b = AsBundle(bundle);
    return b == nullptr ? nullptr : URLOf(b->path, true);
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
    const CFBundleObject* b = AsBundle(bundle);
    return b == nullptr ? nullptr : URLOf(b->path + "/Contents/Resources", true);
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
    const CFBundleObject* b = AsBundle(bundle);
    const std::string name = CFStringToUTF8(CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleExecutableKey));
    // A missing or empty name, or one containing a slash, gives null, so the executable always
    // sits directly inside Contents/MacOS.
    if (b == nullptr || name.empty() || name.find('/') != std::string::npos)
        return nullptr;
    return URLOf(b->path + "/Contents/MacOS/" + name, false);
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName) {
    const CFBundleObject* b = AsBundle(bundle);
    const std::string keyText = CFStringToUTF8(key);
    const std::string table = tableName != nullptr ? CFStringToUTF8(tableName) : "Localizable";
    if (b != nullptr && !keyText.empty() && table.find('/') == std::string::npos) {
        std::vector<std::string> languages;
        const char* lang = std::getenv("LANG");
        // Example: LANG=de_DE.UTF-8 tries de.lproj and then en.lproj. Each try reads and parses
        // the file afresh.
        if (lang != nullptr && std::string(lang).size() >= 2)
            languages.push_back(std::string(lang, 2));
        languages.push_back("en");
        for (const std::string& language : languages) {
            const auto strings =
                ReadStrings(b->path + "/Contents/Resources/" + language + ".lproj/" + table + ".strings");
            auto found = strings.find(keyText);
            if (found != strings.end())
                return CFStringCreateFromUTF8(found->second);
        }
    }
    // Fallback when no table has the key: value if it is non-empty, else the key, each with a new
    // reference; null when the key is null as well.
    if (value != nullptr && CFStringGetLength(value) > 0)
        return static_cast<CFStringRef>(CFRetain(value));
    return key == nullptr ? nullptr : static_cast<CFStringRef>(CFRetain(key));
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle) {
    CFBundleObject* b = AsBundle(bundle);
    if (b == nullptr)
        return false;
    // Already loaded: dlopen is not called again.
    if (b->handle != nullptr)
        return true;
    CFURLRef url = CFBundleCopyExecutableURL(bundle);
    if (url == nullptr)
        return false;
    const std::string path = PathOf(url);
    CFRelease(url);
    // RTLD_NOW resolves undefined symbols now, so a missing symbol fails the load here rather than
    // at the first call.
    b->handle = ::dlopen(path.c_str(), RTLD_NOW);
    if (b->handle == nullptr)
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), ::dlerror());
    return b->handle != nullptr;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) {
    const CFBundleObject* b = AsBundle(bundle);
    return b != nullptr && b->handle != nullptr;
}

void CFBundleUnloadExecutable(CFBundleRef bundle) {
    CFBundleObject* b = AsBundle(bundle);
    if (b != nullptr && b->handle != nullptr) {
        ::dlclose(b->handle);
        // Cleared so that the destructor does not close the same handle again.
        b->handle = nullptr;
    }
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName) {
    const CFBundleObject* b = AsBundle(bundle);
    const std::string name = CFStringToUTF8(functionName);
    if (b == nullptr || b->handle == nullptr || name.empty())
        return nullptr;
    return ::dlsym(b->handle, name.c_str());
}
