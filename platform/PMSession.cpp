/*
 * Implements print sessions, printers and papers as objects of the CF-style object layer. A
 * session holds a dictionary of data by key and a retained current printer. A printer holds its
 * id, display name, an optional PPD path, an optional device URI and a list of papers that libcups
 * reads from the PPD file on first request. Paper objects are made only by PMPrinterGetPaperList
 * and are kept in that printer's cached array. Public functions cast each handle to its expected
 * kind first and answer kPMInvalidParameter or null when the cast fails.
 */
#include "PMSession.h"

// The PPD interface of libcups is deprecated but is the one that reads a
// printer's PPD file.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include "CFArray.h"
#include "CFDictionary.h"
#include "PMPrinter.h"
#include "CFString.h"
#include "cf-object-private.h"

struct PMPrintSessionObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypePrintSession;
    PMPrintSessionObject() : CFObject(kType), data(CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr)) {}
    ~PMPrintSessionObject() override {
        CFRelease(data);
        // printer stays null until PMSessionSetCurrentPMPrinter is called.
        CFRelease(printer);
    }
    CFMutableDictionaryRef data;
    PMPrinter printer = nullptr;
};

struct PMPrinterObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypePrinter;
    // PMPrinterCreate has already replaced an empty name with the id and an empty PPD path with
    // null before this runs.
    PMPrinterObject(CFStringRef printerID, CFStringRef printerName, CFStringRef ppd)
        : CFObject(kType),
          id(static_cast<CFStringRef>(CFRetain(printerID))),
          name(static_cast<CFStringRef>(CFRetain(printerName))),
          ppdPath(static_cast<CFStringRef>(CFRetain(ppd))) {}
    ~PMPrinterObject() override {
        CFRelease(id);
        CFRelease(name);
        CFRelease(ppdPath);
        CFRelease(deviceURI);
        CFRelease(papers);
    }
    // A printer describes itself by its id, turned into UTF-8.
    std::string Describe() const override { return CFStringToUTF8(id); }
    CFStringRef id;
    CFStringRef name;
    CFStringRef ppdPath;  // null when the printer has no PPD file
    // Set and cleared only through PMPrinterSetDeviceURI.
    CFStringRef deviceURI = nullptr;
    // Once built, the array is never rebuilt, so later changes to the PPD file on disk are not
    // seen by this printer.
    CFArrayRef papers = nullptr;  // read from the PPD file on first use
};

struct PMPaperObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypePaper;
    // Takes over the caller's reference to paperName without retaining it; the destructor drops
    // that reference.
    PMPaperObject(CFStringRef paperName, double w, double h)
        : CFObject(kType), name(paperName), width(w), height(h) {}
    ~PMPaperObject() override { CFRelease(name); }
    std::string Describe() const override { return CFStringToUTF8(name); }
    CFStringRef name;  // owned
    double width;      // points
    // Taken from the PPD size's length, so it is in points like width.
    double height;
};

const CFStringRef kPMPPDDescriptionType = CFSTR("PMPPDDescriptionType");

namespace {

// Null when the handle is not a session, which the public functions turn into kPMInvalidParameter.
PMPrintSessionObject* AsSession(PMPrintSession session) { return CFMutableObjectAs<PMPrintSessionObject>(session); }
const PMPrinterObject* AsPrinter(PMPrinter printer) { return CFObjectAs<PMPrinterObject>(printer); }

// Only sessions and printers pass, so PMRetain and PMRelease refuse papers and every other object
// type.
bool IsSessionOrPrinter(PMObject object) {
    CFTypeID type = CFGetTypeID(object);
    return type == kCFObjectTypePrintSession || type == kCFObjectTypePrinter;
}

// Accepts only a CFString with at least one character, so "" counts as missing.
bool IsNonEmptyString(CFStringRef text) {
    return CFGetTypeID(text) == CFStringGetTypeID() && CFStringGetLength(text) > 0;
}

}  // namespace

OSStatus PMRetain(PMObject object) {
    if (!IsSessionOrPrinter(object)) {
        return kPMInvalidParameter;
    }
    CFRetain(object);
    return kPMNoError;
}

OSStatus PMRelease(PMObject object) {
    if (!IsSessionOrPrinter(object)) {
        return kPMInvalidParameter;
    }
    CFRelease(object);
    return kPMNoError;
}

OSStatus PMCreateSession(PMPrintSession* session) {
    if (session == nullptr) {
        return kPMInvalidParameter;
    }
    *session = new PMPrintSessionObject;
    return kPMNoError;
}

OSStatus PMSessionSetDataInSession(PMPrintSession session, CFStringRef key, CFTypeRef data) {
    PMPrintSessionObject* s = AsSession(session);
    if (s == nullptr || CFGetTypeID(key) != CFStringGetTypeID()) {
        return kPMInvalidParameter;
    }
    // Null data deletes the key instead of storing null, so a later get answers null with
    // kPMNoError either way.
    if (data == nullptr) {
        CFDictionaryRemoveValue(s->data, key);
    } else {
        CFDictionarySetValue(s->data, key, data);
    }
    return kPMNoError;
}

OSStatus PMSessionGetDataFromSession(PMPrintSession session, CFStringRef key, CFTypeRef* data) {
    PMPrintSessionObject* s = AsSession(session);
    if (s == nullptr || data == nullptr || CFGetTypeID(key) != CFStringGetTypeID()) {
        return kPMInvalidParameter;
    }
    *data = CFDictionaryGetValue(s->data, key);
    return kPMNoError;
}

OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer) {
    PMPrintSessionObject* s = AsSession(session);
    if (s == nullptr || AsPrinter(printer) == nullptr) {
        return kPMInvalidParameter;
    }
    // Retaining before releasing keeps the printer alive when it is already the current printer
    // and the session holds its only reference.
    CFRetain(printer);
    CFRelease(s->printer);
    s->printer = printer;
    return kPMNoError;
}

OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* current) {
    PMPrintSessionObject* s = AsSession(session);
    if (s == nullptr || current == nullptr) {
        return kPMInvalidParameter;
    }
    *current = s->printer;
    // *current is written in both cases, null when no printer was set.
    return s->printer == nullptr ? kPMNoDefaultPrinter : kPMNoError;
}

PMPrinter PMPrinterCreateFromPrinterID(CFStringRef printerID) { return PMPrinterCreate(printerID, nullptr, nullptr); }

// For example, PMPrinterCreate("Office", "", nullptr) makes a printer whose id and name are both
// "Office" and that has no PPD path.
PMPrinter PMPrinterCreate(CFStringRef printerID, CFStringRef name, CFStringRef ppdPath) {
    if (!IsNonEmptyString(printerID)) {
        return nullptr;
    }
    return new PMPrinterObject(printerID, IsNonEmptyString(name) ? name : printerID,
                               IsNonEmptyString(ppdPath) ? ppdPath : nullptr);
}

CFStringRef PMPrinterGetID(PMPrinter printer) {
    const PMPrinterObject* p = AsPrinter(printer);
    return p == nullptr ? nullptr : p->id;
}

CFStringRef PMPrinterGetName(PMPrinter printer) {
    const PMPrinterObject* p = AsPrinter(printer);
    return p == nullptr ? nullptr : p->name;
}

OSStatus PMPrinterCopyDescriptionURL(PMPrinter printer, CFStringRef descriptionType, CFURLRef* fileURL) {
    const PMPrinterObject* p = AsPrinter(printer);
    // Cleared first, so the caller finds null after every failure.
    if (fileURL != nullptr) {
        *fileURL = nullptr;
    }
    if (p == nullptr || fileURL == nullptr || !CFEqual(descriptionType, kPMPPDDescriptionType) ||
        p->ppdPath == nullptr) {
        return kPMInvalidParameter;
    }
    *fileURL = CFURLCreateWithFileSystemPath(nullptr, p->ppdPath, kCFURLPOSIXPathStyle, false);
    return *fileURL == nullptr ? kPMGeneralError : kPMNoError;
}

namespace {

// The setters and the lazy paper cache need a writable printer; readers use AsPrinter.
PMPrinterObject* AsMutablePrinter(PMPrinter printer) { return CFMutableObjectAs<PMPrinterObject>(printer); }

// Closes a PPD file of libcups on every return path.
struct PPDFile {
    // ppd is null when there is no path or when libcups cannot open or parse the file, so each
    // user checks it before reading.
    explicit PPDFile(CFStringRef path) : ppd(path == nullptr ? nullptr : ppdOpenFile(CFStringToUTF8(path).c_str())) {}
    // Copying is removed because two copies would each close the same PPD file.
    PPDFile(const PPDFile&) = delete;
    PPDFile& operator=(const PPDFile&) = delete;
    ~PPDFile() {
        if (ppd != nullptr)
            ppdClose(ppd);
    }
    ppd_file_t* ppd;
};

}  // namespace

OSStatus PMPrinterSetDeviceURI(PMPrinter printer, CFStringRef deviceURI) {
    PMPrinterObject* p = AsMutablePrinter(printer);
    // A null deviceURI is allowed and clears the stored URI.
    if (p == nullptr || (deviceURI != nullptr && CFGetTypeID(deviceURI) != CFStringGetTypeID()))
        return kPMInvalidParameter;
    // Retain before release, as in PMSessionSetCurrentPMPrinter, so setting the same URI again
    // keeps it alive.
    CFRetain(deviceURI);
    CFRelease(p->deviceURI);
    p->deviceURI = deviceURI;
    return kPMNoError;
}

OSStatus PMPrinterGetDeviceURI(PMPrinter printer, CFStringRef* deviceURI) {
    const PMPrinterObject* p = AsPrinter(printer);
    if (p == nullptr || deviceURI == nullptr)
        return kPMInvalidParameter;
    *deviceURI = p->deviceURI;
    // When no URI was set, *deviceURI is null and the result is kPMGeneralError.
    return p->deviceURI == nullptr ? kPMGeneralError : kPMNoError;
}

// Opens and parses the PPD file on every call; nothing is cached. The caller owns the new string,
// and null means no printer, no readable PPD or no manufacturer entry.
CFStringRef PMPrinterCopyManufacturer(PMPrinter printer) {
    const PMPrinterObject* p = AsPrinter(printer);
    if (p == nullptr)
        return nullptr;
    PPDFile file(p->ppdPath);
    if (file.ppd == nullptr || file.ppd->manufacturer == nullptr)
        return nullptr;
    return CFStringCreateWithCString(nullptr, file.ppd->manufacturer, kCFStringEncodingISOLatin1);
}

OSStatus PMPrinterGetPaperList(PMPrinter printer, CFArrayRef* paperList) {
    PMPrinterObject* p = AsMutablePrinter(printer);
    if (p == nullptr || paperList == nullptr)
        return kPMInvalidParameter;
    // A failed read caches nothing, so a later call tries the PPD file again.
    if (p->papers == nullptr) {
        PPDFile file(p->ppdPath);
        if (file.ppd == nullptr)
            return kPMGeneralError;
        // num_sizes is only a capacity hint, since skipped sizes leave the array shorter.
        CFMutableArrayRef papers = CFArrayCreateMutable(nullptr, file.ppd->num_sizes, &kCFTypeArrayCallBacks);
        for (int i = 0; i < file.ppd->num_sizes; ++i) {
            const ppd_size_t& size = file.ppd->sizes[i];
            // libcups lists a PPD's custom page size as a size of its own,
            // "Custom", 0 x 0: no paper a job can be printed on.
            if (size.name[0] == '\0' || size.width <= 0 || size.length <= 0)
                continue;
            CFStringRef paperName = CFStringCreateWithCString(nullptr, size.name, kCFStringEncodingISOLatin1);
            // A name that cannot be converted from Latin-1 drops that size instead of failing the
            // whole list.
            if (paperName == nullptr)
                continue;
            PMPaperObject* paper = new PMPaperObject(paperName, size.width, size.length);
            CFArrayAppendValue(papers, paper);
            // The array now holds the paper's only remaining reference.
            CFRelease(paper);
        }
        p->papers = papers;
    }
    *paperList = p->papers;
    return kPMNoError;
}

OSStatus PMPaperGetName(PMPaper paper, CFStringRef* name) {
    const PMPaperObject* p = CFObjectAs<PMPaperObject>(paper);
    if (p == nullptr || name == nullptr)
        return kPMInvalidParameter;
    *name = p->name;
    return kPMNoError;
}

OSStatus PMPaperGetWidth(PMPaper paper, double* width) {
    const PMPaperObject* p = CFObjectAs<PMPaperObject>(paper);
    if (p == nullptr || width == nullptr)
        return kPMInvalidParameter;
    *width = p->width;
    return kPMNoError;
}

OSStatus PMPaperGetHeight(PMPaper paper, double* height) {
    const PMPaperObject* p = CFObjectAs<PMPaperObject>(paper);
    if (p == nullptr || height == nullptr)
        return kPMInvalidParameter;
    *height = p->height;
    return kPMNoError;
}
