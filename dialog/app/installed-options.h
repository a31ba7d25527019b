// The printer's installed options in the application: reading them from the
// configuration (or the printer), storing them, and resetting the features
// they rule out.
#pragma once

#include <wx/string.h>

#include "constraint-engine.h"
#include "installable-options.h"
#include "record.h"

class wxConfigBase;

// Fills options from "InstallableOptions" of the configuration; when that
// holds no valid record, asks the printer at address; then marks the options
// valid and stores them.
void ReadInstallableOptions(PDInstallableOptions& options, const wxString& address, int queryMode,
                            const wxString& printerName, wxConfigBase* config);
// Stores the options as "InstallableOptions" and writes the file.
void WriteInstallableOptions(const PDInstallableOptions& options, const wxString& printerName, wxConfigBase* config);
// Resets what the options rule out; true when no option rule changed a field.
bool ApplyInstallableOptionsToCore(const PDInstallableOptions& options, PDCoreData& record,
                                   ConstrainedDataList* changed);
