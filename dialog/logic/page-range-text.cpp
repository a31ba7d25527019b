/*
 * Wraps the core's page-range functions for wxString text: typed text is first filtered by the
 * standard page-range validator, then passed to the core as UTF-8, and the core's result is
 * converted back.
 */
#include "page-range-text.h"

#include "text-validation.h"

namespace {

// The page-range fields' validator kind: digits, "-", ";", "," and blank.
constexpr int kPageRangeValidator = 3;

}  // namespace

wxString PDRangesToWxString(const std::list<PDPageRange>& ranges)
{
    return wxString::FromUTF8(PDRangesToString(ranges, nullptr, nullptr));
}

wxString PDValidatePagesWxString(const wxString& text, std::list<PDPageRange>* ranges, unsigned long maxPages)
{
    const wxString filtered = FilterTextWithValidator(text, GetStandardValidator(kPageRangeValidator));
    const wxScopedCharBuffer utf8 = filtered.utf8_str();
    // A null buffer becomes an empty string.
    const std::string narrow(utf8.data() != nullptr ? utf8.data() : "", utf8.length());
    return wxString::FromUTF8(PDValidatePagesString(narrow, ranges, maxPages));
}
