// The library's configuration file (configuration.h), the installed options
// it stores, and its localized texts as toolkit strings.
#pragma once

#include <wx/string.h>

#include "descriptors.h"
#include "installable-options.h"

#include "configuration.h"

class wxConfigBase;

// The text of id in the language; the empty text for an id without text.
wxString LocalizeText(ePDLLanguage language, unsigned long id);

// Fills options from "InstallableOptions" of the configuration; when that
// holds no sound record with the valid flag 1, asks the printer at address
// (the bytes the caller put in stay when it cannot be asked); then marks the
// options valid and stores them.
void ReadInstallableOptions(PDInstallableOptions& options, const wxString& address, int queryMode,
                            const wxString& printerName, wxConfigBase* config);
// Fills options from "InstallableOptions" when that holds a sound record with
// the valid flag 1 and returns true; otherwise returns false with the
// caller's bytes and the valid flag 0. Never asks the printer.
bool ReadStoredInstallableOptions(PDInstallableOptions& options, wxConfigBase* config);
// Stores the options as "InstallableOptions" and writes the file at once.
void WriteInstallableOptions(const PDInstallableOptions& options, const wxString& printerName, wxConfigBase* config);
