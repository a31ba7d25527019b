// The print session: data stored by key for the length of one print dialog
// or job, and the printer it prints to (its id, display name and PPD file).
#pragma once

#include "CFBase.h"
#include "CFURL.h"

typedef struct PMPrintSessionObject* PMPrintSession;
typedef struct PMPrinterObject* PMPrinter;
typedef const void* PMObject;

enum : OSStatus {
    kPMNoError = 0,
    kPMInvalidParameter = -50,
    kPMGeneralError = -30870,
    // The session has no current printer.
    kPMNoDefaultPrinter = -30872
};

// The description type of a printer's PPD file.
extern const CFStringRef kPMPPDDescriptionType;

// Sessions and printers are reference counted like the other objects of
// this layer: PMRetain adds a reference, PMRelease drops one.
OSStatus PMRetain(PMObject object);
OSStatus PMRelease(PMObject object);

// A new session without data and without a current printer.
OSStatus PMCreateSession(PMPrintSession* session);

// Stores data (retained) under key, replacing what was there; null data
// removes the key.
OSStatus PMSessionSetDataInSession(PMPrintSession session, CFStringRef key, CFTypeRef data);
// The data stored under key, borrowed from the session; *data is null (and
// the result kPMNoError) when the key has none.
OSStatus PMSessionGetDataFromSession(PMPrintSession session, CFStringRef key, CFTypeRef* data);

// Makes printer (retained) the session's current printer.
OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer);
// The current printer, borrowed from the session; kPMNoDefaultPrinter when
// none was set.
OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* current);

// A printer known by its queue id (the CUPS queue name), with the id as its
// name and no PPD file; null for a missing or empty id.
PMPrinter PMPrinterCreateFromPrinterID(CFStringRef printerID);
// A printer with its id, display name (null: the id) and the path of its
// PPD file (null: none).
PMPrinter PMPrinterCreate(CFStringRef printerID, CFStringRef name, CFStringRef ppdPath);

// Borrowed from the printer; null for a null printer.
CFStringRef PMPrinterGetID(PMPrinter printer);
CFStringRef PMPrinterGetName(PMPrinter printer);
// A new file URL of the printer's PPD (kPMPPDDescriptionType);
// kPMInvalidParameter for another type or a printer without a PPD file.
OSStatus PMPrinterCopyDescriptionURL(PMPrinter printer, CFStringRef descriptionType, CFURLRef* fileURL);
