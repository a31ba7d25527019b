// Small services of the dialog library: media-weight texts in the user's
// weight unit, help tags, the session's printer name and number texts in
// the dialog's locale.
#pragma once

#include "locale-text.h"

#include <string>

#include "PMSession.h"

class wxMenu;
class wxWindow;

// The text id of the weight class of textId (an id of the g/m2 or the first
// kilogram column) in the unit column 0 to 10; the id itself when it is in
// neither column or the column is out of range.
unsigned GetWeightLabelInUnit(unsigned textId, unsigned column);

// The tool tip of a window (none for a null or empty text); nothing for no
// window.
void SetControlHelpTag(wxWindow* window, const char* utf8Text);
// The help text of the menu's item at index (from 0).
void SetMenuItemHelpTag(wxMenu* menu, unsigned index, const char* utf8Text);

// The name of the session's current printer as UTF-8 (empty when it has
// none); false without a session or printer.
bool GetSessionPrinterName(PMPrintSession session, std::string& name);

