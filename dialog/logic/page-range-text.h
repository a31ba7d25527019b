// The page-range texts of the dialog's fields and lists in the toolkit's
// wide text: the core's page-range functions behind the field's validator.
#pragma once

#include <wx/string.h>

#include <list>

#include "page-ranges.h"

// The ranges as "1-3,5,8-10" (list order; empty for none).
wxString PDRangesToWxString(const std::list<PDPageRange>& ranges);

// Reads the pages of a typed text: full-width and other digit forms count
// as digits, every character but digits, "-", ";", "," and blank is
// dropped; pages are 1 to 9999, sorted and merged, and beyond maxPages
// (kPDNoPageLimit: no limit) the lowest pages go. Fills ranges when given;
// returns the normalised text.
wxString PDValidatePagesWxString(const wxString& text, std::list<PDPageRange>* ranges, unsigned long maxPages);
