#include "PMSession.h"

#include "CFDictionary.h"
#include "CFString.h"
#include "cf-object-private.h"

struct PMPrintSessionObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypePrintSession;
    PMPrintSessionObject() : CFObject(kType), data(CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr)) {}
    ~PMPrintSessionObject() override {
        CFRelease(data);
        CFRelease(printer);
    }
    CFMutableDictionaryRef data;
    PMPrinter printer = nullptr;
};

struct PMPrinterObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypePrinter;
    PMPrinterObject(CFStringRef printerID, CFStringRef printerName, CFStringRef ppd)
        : CFObject(kType),
          id(static_cast<CFStringRef>(CFRetain(printerID))),
          name(static_cast<CFStringRef>(CFRetain(printerName))),
          ppdPath(static_cast<CFStringRef>(CFRetain(ppd))) {}
    ~PMPrinterObject() override {
        CFRelease(id);
        CFRelease(name);
        CFRelease(ppdPath);
    }
    std::string Describe() const override { return CFStringToUTF8(id); }
    CFStringRef id;
    CFStringRef name;
    CFStringRef ppdPath;  // null when the printer has no PPD file
};

const CFStringRef kPMPPDDescriptionType = CFSTR("PMPPDDescriptionType");

namespace {

PMPrintSessionObject* AsSession(PMPrintSession session) { return CFMutableObjectAs<PMPrintSessionObject>(session); }
const PMPrinterObject* AsPrinter(PMPrinter printer) { return CFObjectAs<PMPrinterObject>(printer); }

bool IsSessionOrPrinter(PMObject object) {
    CFTypeID type = CFGetTypeID(object);
    return type == kCFObjectTypePrintSession || type == kCFObjectTypePrinter;
}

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
    return s->printer == nullptr ? kPMNoDefaultPrinter : kPMNoError;
}

PMPrinter PMPrinterCreateFromPrinterID(CFStringRef printerID) { return PMPrinterCreate(printerID, nullptr, nullptr); }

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
