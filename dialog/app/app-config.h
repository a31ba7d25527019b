// The library's configuration file and its localized texts as toolkit strings.
#pragma once

#include <wx/string.h>

#include "descriptors.h"

class wxConfigBase;

// The one configuration object of the library (the user's local file of the
// application "lumora PRO 480 Printer Driver x86"), made on first use.
wxConfigBase* GetConfig();
// Writes and closes the configuration object; the next GetConfig opens it
// again.
void CloseConfig();

// The text of id in the language; the empty text for an id without text.
wxString LocalizeText(ePDLLanguage language, unsigned long id);
