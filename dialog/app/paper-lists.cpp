#include "paper-lists.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "CFArray.h"
#include "CFPropertyList.h"
#include "CFString.h"
#include "PMPrinter.h"
#include "cf-holder.h"
#include "descriptors.h"
#include "localization.h"
#include "shown-text.h"
#include "utf8.h"
#include "value.h"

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

// The data parsed as a property list whose root is a dictionary, mutable;
// null when it is no such list.
CFMutableDictionaryRef DictionaryOf(CFDataRef data)
{
    CFPropertyListRef list = CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListMutableContainersAndLeaves,
                                                             nullptr);
    if (list != nullptr && CFGetTypeID(list) != CFDictionaryGetTypeID()) {
        CFRelease(list);
        return nullptr;
    }
    return static_cast<CFMutableDictionaryRef>(const_cast<void*>(list));
}

// The parsed dictionary of a file, mutable; null when it cannot be read or
// holds no dictionary.
CFMutableDictionaryRef ReadDictionary(CFURLRef url)
{
    CFDataRef data = nullptr;
    if (url == nullptr || !CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, nullptr))
        return nullptr;
    CFHolder dataHolder(data);
    return DictionaryOf(data);
}

std::string NameOf(const PDPageSizeData& paper) { return std::string(paper.name, strnlen(paper.name, sizeof paper.name)); }

// Adds the paper's dictionary under its name unless the name is taken or
// has nothing to store.
void AddPaper(CFMutableDictionaryRef list, const PDPageSizeData& paper, bool fromEngine, const std::string* paperId)
{
    const std::string storable = StorableCustomPaperName(NameOf(paper));
    if (storable.empty() && paper.name[0] != '\0')
        return;
    CFStringRef name = CFStringCreateWithCString(nullptr, storable.c_str(), kCFStringEncodingUTF8);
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

// Micrometres of a length in points.
uint32_t MicrometresOf(double points) { return static_cast<uint32_t>(PDRound<unsigned long>(points * 25400 / 72)); }

// The page size whose PPD choice is the name; the custom size when none is.
unsigned PageSizeOf(const std::string& ppdName)
{
    for (unsigned choice = 0; choice < sPDLPageSize.count; ++choice) {
        const char* ppd = sPDLPageSize.choices[choice].ppd;
        if (ppd != nullptr && ppdName == ppd)
            return choice;
    }
    return ePDLPageSize_Custom;
}

// A paper a user can pick and a job can be printed on: one whose name shows
// (a name of invisible characters alone would list as a nameless paper).
bool IsRealPaper(const PDPageSizeData& paper)
{
    return !IsInvisibleText(paper.name, strnlen(paper.name, sizeof paper.name)) && paper.width > 0 && paper.height > 0;
}

// Appends the printer's papers that have a name and a size; false when the
// printer, its list or a size cannot be read.
bool AppendPrinterPapers(PMPrintSession session, std::list<PDPageSizeData>& list)
{
    PMPrinter printer = nullptr;
    CFArrayRef papers = nullptr;
    if (session == nullptr || PMSessionGetCurrentPrinter(session, &printer) != kPMNoError ||
        PMPrinterGetPaperList(printer, &papers) != kPMNoError || papers == nullptr)
        return false;
    const ePDLLanguage language = GetPPDLanguage(session);
    bool complete = true;
    for (CFIndex i = 0; i < CFArrayGetCount(papers); ++i) {
        const auto paper = static_cast<PMPaper>(CFArrayGetValueAtIndex(papers, i));
        double width = 0;
        double height = 0;
        if (PMPaperGetWidth(paper, &width) != kPMNoError || PMPaperGetHeight(paper, &height) != kPMNoError) {
            complete = false;
            continue;
        }
        PDPageSizeData entry;
        std::memset(&entry, 0, sizeof entry);
        entry.width = MicrometresOf(width);
        entry.height = MicrometresOf(height);
        CFStringRef name = nullptr;
        entry.pageSize = PMPaperGetName(paper, &name) == kPMNoError ? PageSizeOf(TextOf(name)) : ePDLPageSize_Custom;
        // A paper the settings have no page size for would be offered
        // without a name.
        if (entry.pageSize == ePDLPageSize_Custom)
            continue;
        const UTF8Converter text(LocalizePDLFeature(language, sPDLPageSize.choices[entry.pageSize].textId));
        PDutf8cpy_s(entry.name, text.GetUTF8() != nullptr ? text.GetUTF8() : "", sizeof entry.name);
        if (IsRealPaper(entry))
            list.push_back(entry);
    }
    return complete;
}

}  // namespace

bool ReadSessionPaperList(PMPrintSession session, std::list<PDPageSizeData>& list, bool addCustomPapers)
{
    list.clear();
    const bool read = AppendPrinterPapers(session, list);
    if (addCustomPapers) {
        ReadCustomPaperSizes(list);
        list.remove_if([](const PDPageSizeData& paper) { return !IsRealPaper(paper); });
    }
    return read;
}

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
    if (dictionary == nullptr || url == nullptr)
        return false;
    // Only a list that does not exist yet starts from the template: a file
    // that cannot be read or parsed still holds the user's papers, and a
    // write would replace them.
    CFDataRef data = nullptr;
    SInt32 error = 0;
    const bool own = CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &error);
    CFHolder dataHolder(data);
    if (!own && error != kCFURLResourceNotFoundError)
        return false;
    CFMutableDictionaryRef list = own ? DictionaryOf(data) : ReadDictionary(templateUrl);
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

std::string StorableCustomPaperName(const std::string& name)
{
    std::string storable = XmlTextCharacters(name.data(), name.size());
    if (IsInvisibleText(storable))
        storable.clear();
    return storable;
}

bool AddCustomPaper(const PDPageSizeData& paper, bool fromEngine, int* lockError)
{
    if (lockError != nullptr)
        *lockError = 0;
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    if (url == nullptr || StorableCustomPaperName(NameOf(paper)).empty())
        return false;
    // Another process (a second dialog, the print dialog) may be adding
    // papers too: the read, the change and the write are one step.
    PDCustomPapersLock lock(url);
    if (lockError != nullptr)
        *lockError = lock.Error();
    CFMutableDictionaryRef list = nullptr;
    if (!lock.IsHeld() || !ReadCustomPaperDict(url, &list))
        return false;
    CFHolder listHolder(list);
    AddPaper(list, paper, fromEngine, nullptr);
    return WriteCustomPaperDict(url, &list);
}

bool SyncEnginePapers(const std::list<PDPageSizeData>& papers, const wxString& printerName)
{
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    if (url == nullptr)
        return false;
    PDCustomPapersLock lock(url);
    CFMutableDictionaryRef list = nullptr;
    if (!lock.IsHeld() || !ReadCustomPaperDict(url, &list))
        return false;
    CFHolder listHolder(list);

    // The whole prefix of this printer's ids, so that a printer whose name
    // begins with this one's keeps its papers.
    const std::string prefix = printerName.utf8_string() + "_CP_";
    // An entry is removed by its key in the list: its "name" may differ
    // from the key, and another paper may be keyed by that name.
    const CFIndex count = CFDictionaryGetCount(list);
    std::vector<const void*> keys(static_cast<size_t>(count)), values(keys.size());
    CFDictionaryGetKeysAndValues(list, keys.data(), values.data());
    std::vector<CFTypeRef> removed;
    for (size_t i = 0; i < values.size(); ++i) {
        const void* value = values[i];
        if (value == nullptr || CFGetTypeID(value) != CFDictionaryGetTypeID())
            continue;
        const auto paper = static_cast<CFDictionaryRef>(value);
        if (TextOf(CFDictionaryGetValue(paper, CFSTR("paperid"))).compare(0, prefix.size(), prefix) == 0)
            removed.push_back(CFRetain(keys[i]));
    }
    for (CFTypeRef key : removed) {
        CFDictionaryRemoveValue(list, key);
        CFRelease(key);
    }
    for (const PDPageSizeData& paper : papers) {
        const std::string id = prefix + std::to_string(static_cast<int32_t>(paper.index));
        AddPaper(list, paper, true, &id);
    }
    if (CFDictionaryGetCount(list) == 0)
        return ::unlink(PathOf(url).c_str()) == 0 || errno == ENOENT;
    return WriteCustomPaperDict(url, &list);
}
