#include "paper-lists.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFPropertyList.h"
#include "CFString.h"
#include "cf-holder.h"

namespace {

constexpr char kTemplateName[] = "com.apple.print.custompapers.plist";

std::string PathOf(CFURLRef url)
{
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    CFHolder holder(path);
    if (path == nullptr)
        return std::string();
    std::string text(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(CFStringGetLength(path),
                                                                           kCFStringEncodingUTF8)) + 1, '\0');
    if (!CFStringGetCString(path, &text[0], static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8))
        return std::string();
    return text.c_str();
}

CFURLRef CreateFileURL(const std::string& path)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFHolder holder(text);
    return text != nullptr ? CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false) : nullptr;
}

// The parsed dictionary of a file, mutable; null when it cannot be read or
// holds no dictionary.
CFMutableDictionaryRef ReadDictionary(CFURLRef url)
{
    CFDataRef data = nullptr;
    if (url == nullptr || !CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, nullptr))
        return nullptr;
    CFHolder dataHolder(data);
    CFPropertyListRef list = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListMutableContainersAndLeaves,
                                                             nullptr);
    if (list != nullptr && CFGetTypeID(list) != CFDictionaryGetTypeID()) {
        CFRelease(list);
        return nullptr;
    }
    return static_cast<CFMutableDictionaryRef>(const_cast<void*>(list));
}

std::string NameOf(const PDPageSizeData& paper) { return std::string(paper.name, strnlen(paper.name, sizeof paper.name)); }

// Adds the paper's dictionary under its name unless the name is taken.
void AddPaper(CFMutableDictionaryRef list, const PDPageSizeData& paper, bool fromEngine, const std::string* paperId)
{
    CFStringRef name = CFStringCreateWithCString(nullptr, NameOf(paper).c_str(), kCFStringEncodingUTF8);
    CFHolder nameHolder(name);
    if (name == nullptr)
        return;
    CFMutableDictionaryRef entry = CreateDictFromPaper(list, paper, name, fromEngine);
    CFHolder entryHolder(entry);
    if (paperId != nullptr) {
        CFStringRef id = CFStringCreateWithCString(nullptr, paperId->c_str(), kCFStringEncodingUTF8);
        CFHolder idHolder(id);
        CFDictionarySetValue(entry, CFSTR("paperid"), id);
    }
    CFDictionaryAddValue(list, name, entry);
}

std::string TextOf(CFTypeRef value)
{
    if (value == nullptr || CFGetTypeID(value) != CFStringGetTypeID())
        return std::string();
    CFStringRef text = static_cast<CFStringRef>(value);
    std::string bytes(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(CFStringGetLength(text),
                                                                            kCFStringEncodingUTF8)) + 1, '\0');
    return CFStringGetCString(text, &bytes[0], static_cast<CFIndex>(bytes.size()), kCFStringEncodingUTF8)
               ? std::string(bytes.c_str())
               : std::string();
}

}  // namespace

CFURLRef CreateCustomPapersTemplatePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CreateCustomPapersTemplatePath), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    std::string folder = info.dli_fname;
    const size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return CreateFileURL(folder + "/" + kTemplateName);
}

bool ReadCustomPaperDict(CFURLRef url, CFURLRef templateUrl, CFMutableDictionaryRef* dictionary)
{
    if (dictionary == nullptr)
        return false;
    CFDataRef data = nullptr;
    const bool own = url != nullptr && CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr,
                                                                                nullptr);
    if (data != nullptr)
        CFRelease(data);
    CFMutableDictionaryRef list = ReadDictionary(own ? url : templateUrl);
    if (list == nullptr)
        return false;
    if (!own)
        CFDictionaryRemoveValue(list, CFSTR("Untitled"));
    *dictionary = list;
    return true;
}

bool ReadCustomPaperDict(CFURLRef url, CFMutableDictionaryRef* dictionary)
{
    CFURLRef templateUrl = CreateCustomPapersTemplatePath();
    CFHolder holder(templateUrl);
    return ReadCustomPaperDict(url, templateUrl, dictionary);
}

bool AddCustomPaper(const PDPageSizeData& paper, bool fromEngine)
{
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    if (url == nullptr)
        return false;
    // Another process (a second dialog, the print dialog) may be adding
    // papers too: the read, the change and the write are one step.
    PDCustomPapersLock lock(url);
    CFMutableDictionaryRef list = nullptr;
    if (!lock.IsHeld() || !ReadCustomPaperDict(url, &list))
        return false;
    CFHolder listHolder(list);
    AddPaper(list, paper, fromEngine, nullptr);
    return WriteCustomPaperDict(url, &list);
}

void SyncEnginePapers(const std::list<PDPageSizeData>& papers, const wxString& printerName)
{
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    if (url == nullptr)
        return;
    PDCustomPapersLock lock(url);
    CFMutableDictionaryRef list = nullptr;
    if (!lock.IsHeld() || !ReadCustomPaperDict(url, &list))
        return;
    CFHolder listHolder(list);

    // The whole prefix of this printer's ids, so that a printer whose name
    // begins with this one's keeps its papers.
    const std::string prefix = printerName.utf8_string() + "_CP_";
    const CFIndex count = CFDictionaryGetCount(list);
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(list, nullptr, values.data());
    std::vector<std::string> removed;
    for (const void* value : values) {
        if (value == nullptr || CFGetTypeID(value) != CFDictionaryGetTypeID())
            continue;
        const auto paper = static_cast<CFDictionaryRef>(value);
        if (TextOf(CFDictionaryGetValue(paper, CFSTR("paperid"))).compare(0, prefix.size(), prefix) == 0)
            removed.push_back(TextOf(CFDictionaryGetValue(paper, CFSTR("name"))));
    }
    for (const std::string& name : removed) {
        CFStringRef key = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
        CFHolder keyHolder(key);
        CFDictionaryRemoveValue(list, key);
    }
    for (const PDPageSizeData& paper : papers) {
        const std::string id = prefix + std::to_string(static_cast<int32_t>(paper.index));
        AddPaper(list, paper, true, &id);
    }
    if (CFDictionaryGetCount(list) == 0)
        ::unlink(PathOf(url).c_str());
    else
        WriteCustomPaperDict(url, &list);
}
