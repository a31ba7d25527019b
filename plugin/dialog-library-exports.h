// The exports of the settings dialog library lumora_PRO_480 that the print
// dialog extension looks up with dlsym, in the order it looks them up. Both
// sides include this header: the library defines the functions with these
// signatures (extern "C", every bool returned as one byte), the extension
// calls them through the pointer types.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Carbon.h"
#include "PMSession.h"
#include "installable-options.h"
#include "platform-paper.h"
#include "record.h"

// The (title, value) lines of the settings summary, UTF-8.
typedef std::vector<std::pair<std::string, std::string>> PDSummaryPairs;

// Starts the toolkit and the application (true also when they run).
typedef bool (*PDInitializeWXFunction)();
// Ends them; true when no application object remains.
typedef bool (*PDUninitializeWXFunction)();
// Raises the settings dialog; true when the application exists.
typedef bool (*PDRaiseWXFunction)();
// Runs the settings dialog on the caller's record, platform data and
// installed options (each may be null) in the parent window, for the
// printer at address (UTF-8, may be null) of *session; true only when the
// user confirmed with OK and the record was copied back.
typedef bool (*PDShowFromExternFunction)(PDCoreData* record, PDPlatformData* platform,
                                         PDInstallableOptions* options, WindowRef parent, const char* address,
                                         PMPrintSession* session);
// Appends the summary lines of the record to pairs.
typedef void (*PDConvertToSummaryFunction)(PDCoreData* record, PDSummaryPairs* pairs);
// Refreshes the installed options from the configuration; false for null
// or when the application does not exist.
typedef bool (*PDReadConfigFunction)(PDInstallableOptions* options);

// The file name of the library in the extension bundle's resources.
#define PD_DIALOG_LIBRARY_FILE "lumora_PRO_480.dylib"

// The export names, in lookup order.
#define PD_EXPORT_INITIALIZE_WX "InitializeWX"
#define PD_EXPORT_UNINITIALIZE_WX "UninitializeWX"
#define PD_EXPORT_RAISE_WX "RaiseWX"
#define PD_EXPORT_SHOW_FROM_EXTERN "ShowFromExtern"
#define PD_EXPORT_CONVERT_TO_SUMMARY "PDConvertToSummary"
#define PD_EXPORT_READ_CONFIG "ReadConfig"
