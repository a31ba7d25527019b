// Localized texts of the feature captions and choices, in nine languages,
// and the language of the user.
#pragma once

#include <array>

#include "descriptors.h"

constexpr unsigned kPDLLocalizationIdCount = 836;
constexpr unsigned kPDLLocalizationColumnCount = 9;

// One row per text id (0 to 835), one column per language in this order,
// which is not the order of ePDLLanguage: English, Japanese, French,
// Italian, German, Spanish, Traditional Chinese, Simplified Chinese,
// Korean. A null entry means the id has no text in that language. The texts
// come from resources/texts/<language>.def.
using PDLLocalizationRow = std::array<const wchar_t*, kPDLLocalizationColumnCount>;
extern const std::array<PDLLocalizationRow, kPDLLocalizationIdCount> PDLLocalizationTable;

// The language codes of the user's preferred languages that select each
// language: the two-letter code, and for a code that more than one row
// shares, the full codes that select this row ("" ends the list).
struct PDLLanguageCode {
    ePDLLanguage language;
    const char* code;
    const char* variants[7];
};
constexpr unsigned kPDLLanguageCodeCount = 9;
extern const PDLLanguageCode PDLLanguageCodeTable[kPDLLanguageCodeCount];

// The text of id in the language's column (any value other than the nine
// languages reads English). The id 4294967295 (no text), ids above 835 and
// ids without a text in that column give the shared empty text. The result
// is constant data, never freed.
const wchar_t* LocalizePDLFeature(ePDLLanguage language, unsigned long id);

// The language of the user, from the preference "AppleLanguages": the first
// of the user's languages that the code table knows, English when none is.
// Decided on the first call and kept for the life of the process.
ePDLLanguage PDGetAutoDetectedLanguage();
