// The library's configuration file (configuration.h) and its localized
// texts as toolkit strings.
#pragma once

#include <wx/string.h>

#include "descriptors.h"

#include "configuration.h"

// The text of id in the language; the empty text for an id without text.
wxString LocalizeText(ePDLLanguage language, unsigned long id);
