/*
 * Connects the driver's paper and session data with the macOS print system and the custom paper
 * list stored in the user's preferences. PDPlatformData holds a paper's name, page size and, for
 * custom or engine papers only, its width and height on a scale of 1000, which the getters rescale
 * to each caller's multiplier. The session helpers read a 32-bit number from the print session,
 * and they map the LanguageVersion of the queue's PPD copy to a language choice. The custom paper
 * functions read, build and write property-list dictionaries of papers with their lengths in
 * points. When read back, each width and height is checked against the minimum and maximum custom
 * sizes before it becomes a paper.
 */
#include "platform-paper.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CFNumber.h"
#include "CFPropertyList.h"
#include "CFString.h"
#include "cf-holder.h"
#include "file-lock.h"
#include "locale-defaults.h"
#include "paper.h"
#include "utf8.h"
#include "value.h"

// The PPD interface of libcups is deprecated but is the one that reads a
// queue's PPD file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>
#pragma GCC diagnostic pop

namespace {

// Appended to the home folder by CreateCustomPapersPlistPath, which gives each user a separate
// list.
constexpr char kCustomPapersFile[] = "/Library/Preferences/com.apple.print.custompapers.plist";

// Micrometres per point: 25400 / 72.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

// Subtracts the smaller from the larger so that unsigned arithmetic cannot wrap.
unsigned long Distance(unsigned long a, unsigned long b) { return a > b ? a - b : b - a; }

// HOME is used only when it is an absolute path; otherwise the login name's password entry is
// tried, and empty means neither gave a folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const char* login = ::getlogin();
    if (login == nullptr) {
        return "";
    }
    const passwd* user = ::getpwnam(login);
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// The language version of a PPD file; empty when it has none.
std::string ReadLanguageVersion(const char* ppdPath) {
    std::string version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // lang_version holds the PPD's LanguageVersion keyword.
    ppd_file_t* ppd = ppdOpenFile(ppdPath);
    if (ppd != nullptr) {
        if (ppd->lang_version != nullptr) {
            // Copied into the string before ppdClose frees the parsed file.
            version = ppd->lang_version;
        }
        ppdClose(ppd);
    }
#pragma GCC diagnostic pop
    return version;
}

// The copy of the queue's PPD file the print system hands out; empty when
// it has none. The caller deletes the file.
std::string FetchPPDCopy(const char* printerID) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // cupsGetPPD returns the name of a temporary copy in a buffer that later calls reuse, so the
    // name is copied out at once.
    const char* path = cupsGetPPD(printerID);
#pragma GCC diagnostic pop
    return path != nullptr ? path : "";
}

// Points of a length in micrometres.
double PointsOf(double micrometres) { return micrometres * 72.0 / 25.4 / 1000.0; }

// The micrometres of a length in points, rounded, into *micrometres when
// they lie from minimum to maximum; false for any other length, NaN and
// the infinities included, which no conversion to an integer can carry.
bool MicrometresWithin(double points, uint32_t minimum, uint32_t maximum, uint32_t* micrometres) {
    // For example, 595 points times 25400/72 is 209902.78, which rounds to 209903.
    const double rounded = std::round(points * kMicrometresPerPoint);
    // Negating the range test makes NaN fail, because every comparison with NaN is false.
    if (!(rounded >= minimum && rounded <= maximum)) {
        return false;
    }
    *micrometres = static_cast<uint32_t>(rounded);
    return true;
}

bool HasNumber(CFDictionaryRef dictionary, CFStringRef key) {
    // True only when the key holds a CFNumber; any other type fails.
    return CFGetTypeID(CFDictionaryGetValue(dictionary, key)) == CFNumberGetTypeID();
}

}  // namespace

// ---------------------------------------------------------------- PDPlatformData

PDPlatformData::PDPlatformData() { Init(); }

PDPlatformData::PDPlatformData(const PDPageSizeData* paper) {
    // Init runs first so that orientation, paperFeed and the default page size stay set even when
    // Convert rejects a null paper.
    Init();
    Convert(paper);
}

void PDPlatformData::Init() {
    // Zeroes every field, the whole name buffer included, before the defaults below are set.
    std::memset(this, 0, sizeof *this);
    pageSize = PDGetDefaultPageSize(ePDLDefaultRequester_PlatformData);
    orientation = 0;
    paperFeed = 0;
}

bool PDPlatformData::Convert(const PDPageSizeData* paper) {
    if (paper == nullptr) {
        return false;
    }
    // Clearing the buffer first leaves no bytes of an earlier name after the new one.
    std::memset(paperName, 0, sizeof paperName);
    PDutf8cpy_s(paperName, paper->name, sizeof paperName);
    pageSize = paper->pageSize;
    // Only engine papers and the custom size keep their dimensions; a standard size stores zeros,
    // and with zeros the size overload of IsPageSizeEqual always returns false.
    if (paper->fromEngine != 0 || paper->pageSize == ePDLPageSize_Custom) {
        customHeight = static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(paper->height), 1000, 1000));
        customWidth = static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(paper->width), 1000, 1000));
    } else {
        customHeight = 0;
        customWidth = 0;
    }
    return true;
}

// Rescales the stored width from the 1000 scale to the caller's multiplier.
unsigned long PDPlatformData::GetCustomWidth(unsigned long multiplier) const {
    return PDConvertFactor(static_cast<unsigned long>(customWidth), 1000, multiplier);
}

unsigned long PDPlatformData::GetCustomHeight(unsigned long multiplier) const {
    return PDConvertFactor(static_cast<unsigned long>(customHeight), 1000, multiplier);
}

bool PDPlatformData::IsPageSizeEqual(const wchar_t* name) const {
    if (name == nullptr || name[0] == L'\0') {
        return false;
    }
    UTF8Converter text(name);
    const char* utf8 = text.GetUTF8();
    // The name field may fill all 128 bytes without a NUL.
    size_t length = strnlen(paperName, sizeof paperName);
    // The match is exact and byte for byte: equal lengths and equal bytes, with case counting. A
    // failed conversion returns false.
    return utf8 != nullptr && std::strlen(utf8) == length && std::memcmp(utf8, paperName, length) == 0;
}

bool PDPlatformData::IsPageSizeEqual(const PDPageSizeData* paper) const {
    if (paper == nullptr) {
        return false;
    }
    // One byte longer than the field, so a name that fills all of it still ends with a NUL.
    char name[sizeof paper->name + 1] = {};
    std::memcpy(name, paper->name, sizeof paper->name);
    UTF8Converter text(name);
    // The name is converted to wide text only to reuse the wide overload; a failed conversion
    // passes an empty name, which returns false.
    return IsPageSizeEqual(text.GetWide() != nullptr ? text.GetWide() : L"");
}

bool PDPlatformData::IsPageSizeEqual(unsigned long width, unsigned long height, unsigned long multiplier,
                                     unsigned long tolerance) const {
    // A zero size, whether asked for or stored, never matches.
    if (width == 0 || height == 0) {
        return false;
    }
    unsigned long w = GetCustomWidth(multiplier);
    unsigned long h = GetCustomHeight(multiplier);
    if (w == 0 || h == 0) {
        return false;
    }
    // Each side may differ by up to tolerance, in the multiplier's units; for example, with
    // tolerance 2, 210001 matches 210000.
    return Distance(width, w) <= tolerance && Distance(height, h) <= tolerance;
}

// ---------------------------------------------------------------- the print session

OSStatus GetTicketFromSession(const PMPrintSession& session, CFStringRef key, void* value) {
    CFTypeRef data = nullptr;
    OSStatus status = PMSessionGetDataFromSession(session, key, &data);
    if (status != noErr) {
        return status;
    }
    // The checks come in this order: a session error first, then a missing or non-number value,
    // and only then a null destination.
    if (data == nullptr || CFGetTypeID(data) != CFNumberGetTypeID()) {
        return kPDTicketNotFound;
    }
    if (value == nullptr) {
        return kPMInvalidParameter;
    }
    int32_t number = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(data), kCFNumberSInt32Type, &number);
    // Exactly four bytes are written, so value must point to at least a 32-bit field.
    std::memcpy(value, &number, sizeof number);
    return noErr;
}

// Every failure along the way gives US English.
ePDLLanguage GetPPDLanguage(const PMPrintSession& session) {
    PMPrinter printer = nullptr;
    if (PMSessionGetCurrentPrinter(session, &printer) != noErr) {
        return ePDLLanguage_USEnglish;
    }
    UTF8Converter id(PMPrinterGetID(printer));
    std::string ppdCopy = FetchPPDCopy(id.GetUTF8() != nullptr ? id.GetUTF8() : "");
    if (ppdCopy.empty()) {
        return ePDLLanguage_USEnglish;
    }
    std::string version = ReadLanguageVersion(ppdCopy.c_str());
    ::unlink(ppdCopy.c_str());
    if (version.empty()) {
        return ePDLLanguage_USEnglish;
    }
    // The first choice whose ppd string equals the version exactly wins, and its index is used as
    // the enum value.
    for (unsigned choice = 0; choice < sPDLLanguage.count; ++choice) {
        const char* ppd = sPDLLanguage.choices[choice].ppd;
        if (ppd != nullptr && version == ppd) {
            return static_cast<ePDLLanguage>(choice);
        }
    }
    return ePDLLanguage_USEnglish;
}

// ---------------------------------------------------------------- custom papers

double CFDictionaryGetDoubleValue(CFDictionaryRef dictionary, CFStringRef key) {
    // A missing key or a value that is not a number gives 0.
    CFTypeRef number = CFDictionaryGetValue(dictionary, key);
    double value = 0;
    if (CFGetTypeID(number) == CFNumberGetTypeID()) {
        // An integer beyond 2^53 comes out rounded, which is still its value.
        CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberFloat64Type, &value);
    }
    return value;
}

CFURLRef CreateCustomPapersPlistPath() {
    std::string home = HomeFolder();
    if (home.empty()) {
        return nullptr;
    }
    // The home folder is joined directly with the absolute file path, so the home folder must not
    // end with a slash for the path to stay clean.
    CFStringRef path = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%s%s"), home.c_str(), kCustomPapersFile);
    // The holder releases the string when the function returns, after the URL has been made from
    // it.
    CFHolder holder(path);
    if (path == nullptr) {
        return nullptr;
    }
    return CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
}

// Null when there is no home folder, the file cannot be read, or its data does not parse; the
// caller owns the result.
CFPropertyListRef CreateCustomPaperListDictionary() {
    CFURLRef url = CreateCustomPapersPlistPath();
    CFHolder urlHolder(url);
    if (url == nullptr) {
        return nullptr;
    }
    CFDataRef data = nullptr;
    bool read = CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, nullptr);
    CFHolder dataHolder(data);
    if (!read || data == nullptr) {
        return nullptr;
    }
    return CFPropertyListCreateFromXMLData(nullptr, data, kCFPropertyListImmutable, nullptr);
}

void AddNumberToDict(CFMutableDictionaryRef dictionary, CFStringRef key, double value) {
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
    // The holder releases this function's own reference once the dictionary has been given the
    // number.
    CFHolder holder(number);
    if (number != nullptr) {
        CFDictionaryAddValue(dictionary, key, number);
    }
}

CFMutableDictionaryRef CreateDictFromPaper(CFDictionaryRef model, const PDPageSizeData& paper, CFStringRef name,
                                           bool fromEngine) {
    // Copying the model takes its callbacks, and all its values are then removed, so none of the
    // model's entries survive.
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutableCopy(nullptr, 17, model);
    if (dictionary == nullptr) {
        dictionary = CFDictionaryCreateMutable(nullptr, 17, &kCFTypeDictionaryKeyCallBacks,
                                               &kCFTypeDictionaryValueCallBacks);
    }
    // Only the ten keys added below remain in the dictionary the caller receives, and the caller
    // owns it.
    CFDictionaryRemoveAllValues(dictionary);
    // A null name is written as an empty string under both id and name.
    if (name == nullptr) {
        name = CFSTR("");
    }
    // Micrometres are turned into points, so 210000 becomes about 595.28.
    AddNumberToDict(dictionary, CFSTR("bottom"), PointsOf(paper.marginBottom));
    AddNumberToDict(dictionary, CFSTR("height"), PointsOf(paper.height));
    CFDictionaryAddValue(dictionary, CFSTR("id"), name);
    AddNumberToDict(dictionary, CFSTR("left"), PointsOf(paper.marginLeft));
    CFDictionaryAddValue(dictionary, CFSTR("name"), name);
    CFDictionaryAddValue(dictionary, CFSTR("printer"), CFSTR(""));
    AddNumberToDict(dictionary, CFSTR("right"), PointsOf(paper.marginRight));
    AddNumberToDict(dictionary, CFSTR("top"), PointsOf(paper.marginTop));
    AddNumberToDict(dictionary, CFSTR("width"), PointsOf(paper.width));
    CFDictionaryAddValue(dictionary, CFSTR("fromengine"), fromEngine ? kCFBooleanTrue : kCFBooleanFalse);
    return dictionary;
}

bool WriteCustomPaperDict(CFURLRef url, CFMutableDictionaryRef* dictionary) {
    // Anything that cannot be stored as an XML property list is refused before it is serialised.
    if (dictionary == nullptr || !CFPropertyListIsValid(*dictionary, kCFPropertyListXMLFormat_v1_0)) {
        return false;
    }
    CFDataRef data = CFPropertyListCreateXMLData(nullptr, *dictionary);
    CFHolder dataHolder(data);
    if (data == nullptr) {
        return false;
    }
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    CFHolder pathHolder(path);
    UTF8Converter folder(path);
    // Missing parent folders are created first, and failing to create them means nothing is
    // written.
    if (folder.GetUTF8() == nullptr || !PDCreateParentFolders(folder.GetUTF8())) {
        return false;
    }
    SInt32 error = 0;
    // The error code is not looked at; only the success flag is returned.
    return CFURLWriteDataAndPropertiesToResource(url, data, *dictionary, &error);
}

namespace {

// The file system path of a file URL as UTF-8; empty for none.
std::string PathOf(CFURLRef url) {
    // A null URL gives an empty path.
    CFStringRef path = url != nullptr ? CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle) : nullptr;
    CFHolder pathHolder(path);
    UTF8Converter text(path);
    return text.GetUTF8() != nullptr ? text.GetUTF8() : "";
}

}  // namespace

// The lock is taken on the path of the list file itself.
PDCustomPapersLock::PDCustomPapersLock(CFURLRef url) : PDFileLock(PathOf(url)) {}

// Papers are appended to the caller's list, never replacing it. The result is true when there is
// no list to read, and otherwise whether at least one paper was added.
bool ReadCustomPaperSizes(std::list<PDPageSizeData>& papers) {
    CFPropertyListRef list = CreateCustomPaperListDictionary();
    CFHolder listHolder(list);
    // A missing file, or a root that is not a dictionary, leaves papers unchanged.
    if (CFGetTypeID(list) != CFDictionaryGetTypeID()) {
        return true;
    }
    CFDictionaryRef root = static_cast<CFDictionaryRef>(list);
    CFIndex count = CFDictionaryGetCount(root);
    std::vector<const void*> values(static_cast<size_t>(count));
    // Only the values are gathered; the keys of the root dictionary are not used.
    CFDictionaryGetKeysAndValues(root, nullptr, values.data());
    bool appended = false;
    const PDPaperDimensions minimum = PDGetMinimumCustomPaperSize(1000);
    const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(1000);
    for (const void* value : values) {
        CFMutableDictionaryRef paper = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(value));
        CFHolder paperHolder(paper);
        // Entries without numeric width and height are skipped.
        if (paper == nullptr || !HasNumber(paper, CFSTR("width")) || !HasNumber(paper, CFSTR("height"))) {
            continue;
        }
        PDPageSizeData entry;
        std::memset(&entry, 0, sizeof entry);
        CFTypeRef name = CFDictionaryGetValue(paper, CFSTR("name"));
        UTF8Converter text(CFGetTypeID(name) == CFStringGetTypeID() ? static_cast<CFStringRef>(name) : nullptr);
        PDutf8cpy_s(entry.name, text.GetUTF8(), sizeof entry.name);
        // A paper the custom paper dialog could not have made (from a
        // damaged or hostile file) is no paper to offer.
        if (!MicrometresWithin(CFDictionaryGetDoubleValue(paper, CFSTR("width")), minimum.width, maximum.width,
                               &entry.width) ||
            !MicrometresWithin(CFDictionaryGetDoubleValue(paper, CFSTR("height")), minimum.height, maximum.height,
                               &entry.height)) {
            continue;
        }
        CFTypeRef fromEngine = CFDictionaryGetValue(paper, CFSTR("fromengine"));
        // The engine flag is stored as 1 or 0.
        entry.fromEngine = CFBooleanGetValue(static_cast<CFBooleanRef>(fromEngine)) ? 1 : 0;
        // Every paper read from the list is marked as the custom size, which makes PDPlatformData
        // keep its dimensions.
        entry.pageSize = ePDLPageSize_Custom;
        papers.push_back(entry);
        appended = true;
    }
    return appended;
}
