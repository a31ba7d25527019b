// More of the printer: its device URI, its maker and its papers, the last
// two read from its PPD file with libcups.
#pragma once

#include "CFArray.h"
#include "CFBase.h"
#include "PMSession.h"

typedef const struct PMPaperObject* PMPaper;

// Sets the device URI (for example "socket://host:9100"); null removes it.
OSStatus PMPrinterSetDeviceURI(PMPrinter printer, CFStringRef deviceURI);
// The device URI as text, borrowed; kPMInvalidParameter for a null
// printer or out-argument, kPMGeneralError when the printer has none.
OSStatus PMPrinterGetDeviceURI(PMPrinter printer, CFStringRef* deviceURI);

// The "Manufacturer" of the printer's PPD file (a new string); null when
// the printer has no PPD file, it cannot be read or names no maker.
CFStringRef PMPrinterCopyManufacturer(PMPrinter printer);

// The papers of the printer's PPD file in the file's order (borrowed, read
// once), each with a name and a size: a custom page size is no paper of
// the list. kPMGeneralError when the PPD file is missing or unreadable.
OSStatus PMPrinterGetPaperList(PMPrinter printer, CFArrayRef* paperList);
// The paper's PPD name (borrowed) and its size in points.
OSStatus PMPaperGetName(PMPaper paper, CFStringRef* name);
OSStatus PMPaperGetWidth(PMPaper paper, double* width);
OSStatus PMPaperGetHeight(PMPaper paper, double* height);
