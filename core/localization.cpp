/*
 * Builds the text table at compile time by including one data file per language into that
 * language's column. Lookups go through a column map, because the order of ePDLLanguage differs
 * from the column order. The user's language comes from the AppleLanguages preference. Each entry
 * is matched on its first two characters against the two-letter codes of PDLLanguageCodeTable. The
 * two rows that share "zh" are told apart by their listed full codes, with the later row taking
 * whatever the earlier one does not claim. The detected language is cached in function statics.
 */
#include "localization.h"

#include <cstring>

#include "CFArray.h"
#include "CFPreferences.h"
#include "CFString.h"
#include "cf-holder.h"

namespace {

// The table, filled column by column from the data files, one per
// language, in the table's column order.
constexpr std::array<PDLLocalizationRow, kPDLLocalizationIdCount> BuildTable() {
    std::array<PDLLocalizationRow, kPDLLocalizationIdCount> table{};
// Each data file expands to PDL_TEXT assignments that write into the column constant declared in
// the enclosing block. Ids a file does not list stay null, because the table is value-initialised.
#define PDL_TEXT(id, text) table[id][column] = text;
    {
        constexpr unsigned column = 0;
#include "en.def"
    }
    {
        constexpr unsigned column = 1;
#include "ja.def"
    }
    {
        constexpr unsigned column = 2;
#include "fr.def"
    }
    {
        constexpr unsigned column = 3;
#include "it.def"
    }
    {
        constexpr unsigned column = 4;
#include "de.def"
    }
    {
        constexpr unsigned column = 5;
#include "es.def"
    }
    {
        constexpr unsigned column = 6;
#include "zh_TW.def"
    }
    {
        constexpr unsigned column = 7;
#include "zh_CN.def"
    }
    {
        constexpr unsigned column = 8;
#include "ko.def"
    }
#undef PDL_TEXT
    return table;
}

// The table column of each ePDLLanguage value.
constexpr unsigned kColumnOfLanguage[ePDLLanguage_Count] = {0, 1, 4, 2, 3, 5, 6, 7, 8};

const wchar_t kEmptyText[] = L"";

bool HasVariants(const PDLLanguageCode& row) { return row.variants[0][0] != '\0'; }

bool IsVariantOf(const PDLLanguageCode& row, CFStringRef language) {
    for (const char* variant : row.variants) {
        if (variant[0] == '\0') {
            break;
        }
        // The whole entry is compared with no options, so the match is exact and case-sensitive:
        // "zh-Hans" matches "zh-Hans" but not "zh-hans".
        CFStringRef code = CFStringCreateWithCString(nullptr, variant, kCFStringEncodingUTF8);
        CFHolder holder(code);
        if (CFStringCompare(language, code, 0) == kCFCompareEqualTo) {
            return true;
        }
    }
    return false;
}

bool LaterRowSharesCode(unsigned row) {
    // The last row of a shared code therefore serves as the catch-all for entries that match none
    // of the listed variants.
    for (unsigned later = row + 1; later < kPDLLanguageCodeCount; ++later) {
        if (std::strcmp(PDLLanguageCodeTable[later].code, PDLLanguageCodeTable[row].code) == 0) {
            return true;
        }
    }
    return false;
}

// The language one preferred-language entry selects; false when the table
// does not know it.
bool MatchLanguage(CFStringRef language, ePDLLanguage& result) {
    for (unsigned row = 0; row < kPDLLanguageCodeCount; ++row) {
        const PDLLanguageCode& entry = PDLLanguageCodeTable[row];
        // Only two-letter codes take part, because the comparison below looks at the first two
        // characters only.
        if (std::strlen(entry.code) != 2) {
            continue;
        }
        CFStringRef code = CFStringCreateWithCString(nullptr, entry.code, kCFStringEncodingUTF8);
        CFHolder holder(code);
        // Only the first two characters are compared, so "fr-CA" and "fr" both reach the "fr" row.
        // Entries shorter than two characters were already skipped by the caller.
        if (CFStringCompareWithOptions(language, code, CFRangeMake(0, 2), 0) != kCFCompareEqualTo) {
            continue;
        }
        // For "zh-Hant", the simplified row has variants, does not list it, and is followed by a
        // row that shares "zh", so it is skipped. The traditional row then lists "zh-Hant" and is
        // taken. A plain "zh" skips the simplified row the same way, and then lands on the
        // traditional row as the last row sharing the code.
        if (!HasVariants(entry) || IsVariantOf(entry, language) || !LaterRowSharesCode(row)) {
            result = entry.language;
            return true;
        }
    }
    return false;
}

ePDLLanguage DetectLanguage() {
    CFPropertyListRef languages = CFPreferencesCopyValue(CFSTR("AppleLanguages"), kCFPreferencesAnyApplication,
                                                         kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
    CFHolder holder(languages);
    // A preference of another type than an array of strings, and entries
    // too short to hold a two-letter code, select nothing.
    if (CFGetTypeID(languages) != CFArrayGetTypeID()) {
        return ePDLLanguage_USEnglish;
    }
    CFArrayRef list = static_cast<CFArrayRef>(languages);
    // Entries are tried in the user's order and the first match wins, so a leading language the
    // table does not know defers to the next one.
    for (CFIndex i = 0; i < CFArrayGetCount(list); ++i) {
        CFTypeRef entry = CFArrayGetValueAtIndex(list, i);
        if (CFGetTypeID(entry) != CFStringGetTypeID() || CFStringGetLength(static_cast<CFStringRef>(entry)) < 2) {
            continue;
        }
        ePDLLanguage language = ePDLLanguage_USEnglish;
        if (MatchLanguage(static_cast<CFStringRef>(entry), language)) {
            return language;
        }
    }
    return ePDLLanguage_USEnglish;
}

}  // namespace

const std::array<PDLLocalizationRow, kPDLLocalizationIdCount> PDLLocalizationTable = BuildTable();

const PDLLanguageCode PDLLanguageCodeTable[kPDLLanguageCodeCount] = {
    {ePDLLanguage_USEnglish, "en", {""}},
    {ePDLLanguage_Japanese, "ja", {""}},
    {ePDLLanguage_German, "de", {""}},
    {ePDLLanguage_French, "fr", {""}},
    {ePDLLanguage_Italian, "it", {""}},
    {ePDLLanguage_Spanish, "es", {""}},
    {ePDLLanguage_SimplifiedChinese, "zh", {"zh-Hans", "zh-SG", ""}},
    {ePDLLanguage_TraditionalChinese, "zh", {"zh-Hant", "zh-HK", "zh-MO", "zh-TW", ""}},
    {ePDLLanguage_Korean, "ko", {""}},
};

const wchar_t* LocalizePDLFeature(ePDLLanguage language, unsigned long id) {
    if (id >= kPDLLocalizationIdCount) {
        return kEmptyText;
    }
    // The id test comes first, so the id 4294967295 and any id past 835 never index the table.
    unsigned column = language < ePDLLanguage_Count ? kColumnOfLanguage[language] : 0;
    const wchar_t* text = PDLLocalizationTable[id][column];
    return text != nullptr ? text : kEmptyText;
}

// Filled without synchronisation: the core is called from one thread at a
// time.
ePDLLanguage PDGetAutoDetectedLanguage() {
    static bool computed = false;
    static ePDLLanguage language = ePDLLanguage_USEnglish;
    if (!computed) {
        language = DetectLanguage();
        computed = true;
    }
    return language;
}
