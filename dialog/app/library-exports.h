// The entry points of the settings dialog library lumora_PRO_480, looked up
// by name (dlsym) by the print dialog extension. Every result is a bool
// returned as one byte; no exception leaves any of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PMSession.h"
#include "installable-options.h"
#include "platform-paper.h"
#include "record.h"

// The print dialog's window. The dialog stays above it (transient parent)
// when the handle carries the X11 window id of a window of the display;
// any other handle (null, or a window object of the host's own) leaves the
// dialog centred on the screen.
typedef struct OpaqueWindowPtr* WindowRef;

#define LUMORA_DIALOG_EXPORT extern "C" __attribute__((visibility("default")))

// Starts the toolkit and the application (without a run loop). True when
// they run, also when they were started before.
LUMORA_DIALOG_EXPORT bool InitializeWX();
// Ends the toolkit and deletes the application. True when no application
// remains.
LUMORA_DIALOG_EXPORT bool UninitializeWX();
// Raises the settings dialog while it runs. True when the application exists.
LUMORA_DIALOG_EXPORT bool RaiseWX();
// Merges the print dialog's paper into record (kept also after Cancel), runs
// the settings dialog modally over parent, and copies the edited record back
// on OK (then true). platform and options are never written. address is the
// printer's network address as UTF-8 (may be null); session must point at
// the print session.
LUMORA_DIALOG_EXPORT bool ShowFromExtern(PDCoreData* record, PDPlatformData* platform, PDInstallableOptions* options,
                                         WindowRef parent, const char* address, PMPrintSession* session);
// Reads the installed options of the application's printer into options.
// False for null or when the application does not run.
LUMORA_DIALOG_EXPORT bool ReadConfig(PDInstallableOptions* options);
// Appends the (caption, value) lines of the settings summary, UTF-8.
LUMORA_DIALOG_EXPORT void PDConvertToSummary(const PDCoreData* record,
                                             std::vector<std::pair<std::string, std::string>>* lines);

// The types of the entry points, for the loader.
typedef bool (*InitializeWXFunction)();
typedef bool (*UninitializeWXFunction)();
typedef bool (*RaiseWXFunction)();
typedef bool (*ShowFromExternFunction)(PDCoreData*, PDPlatformData*, PDInstallableOptions*, WindowRef, const char*,
                                       PMPrintSession*);
typedef bool (*ReadConfigFunction)(PDInstallableOptions*);
typedef void (*PDConvertToSummaryFunction)(const PDCoreData*, std::vector<std::pair<std::string, std::string>>*);
