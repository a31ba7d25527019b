// The constant descriptors of the settings features: choices, PPD names,
// numeric ranges, text limits and defaults. The tables themselves are data
// in descriptors-*.def; this header declares the types, the ePDL<Feature>
// enumerations and one sPDL<Feature> object per descriptor.
#pragma once

#include <cstdint>
#include <string>

// Text id meaning "no text" (no caption, no choice caption).
constexpr uint32_t PDL_NO_TEXT = 0xFFFFFFFFu;
// Maximum length meaning "no limit beyond the size of the field".
constexpr uint32_t PDL_NO_LIMIT = 0xFFFFFFFFu;
constexpr unsigned PDL_MAX_CHOICES = 36;

struct PDLChoice {
    uint32_t textId;   // caption text id, PDL_NO_TEXT for none
    const char* name;  // internal choice name
    const char* ppd;   // PPD choice keyword; null when the choice has no PPD form
};

// An enumerated feature.
struct PDLFeature {
    const char* keyword;  // PPD main keyword without '*', null when not a PPD option
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t title;  // caption text id, PDL_NO_TEXT for none
    uint32_t count;  // number of choices used, 0 to 36
    uint8_t defaultChoice;
    PDLChoice choices[PDL_MAX_CHOICES];
};

// A numeric feature. T is unsigned long or long with 32-bit meaning: every
// bound fits the record field. Bounds are in the unit of the record field.
template <typename T>
struct PDLRange {
    const char* keyword;  // always null
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t title;
    uint32_t numerator;    // stored value x numerator / denominator = shown or sent value
    uint32_t denominator;
    T minimum;
    T maximum;
    T defaultValue;
};

// A text or list feature.
struct PDLString {
    const char* keyword;  // always null
    uint32_t reserved;
    uint32_t title;
    const char* defaultText;  // null for the empty text
    uint32_t flag;
    uint32_t maxLength;   // characters; PDL_NO_LIMIT for none
    const char* siteKey;  // when set, the default text is this site setting
};

// The default text of a text feature: the descriptor's own text, or the
// site setting it names (see site-settings.h).
std::string PDLDefaultText(const PDLString& descriptor);

// ePDL<Feature>: the choice indexes of each enumerated descriptor, named
// ePDL<Feature>_<internal choice name>, closed by ePDL<Feature>_Count.
#define PDL_FEATURE(name, keyword, title, defaultChoice) enum ePDL##name : unsigned char {
#define PDL_CHOICE(name, textId, choiceName, ppd) ePDL##name##_##choiceName,
#define PDL_END(name) ePDL##name##_Count };
#include "descriptors-features.def"
#undef PDL_FEATURE
#undef PDL_CHOICE
#undef PDL_END

// Values beyond the choices: the custom sizes.
constexpr unsigned char ePDLPageSize_Custom = ePDLPageSize_Count;                // 35
constexpr unsigned char ePDLTargetPaperSize_Custom = ePDLTargetPaperSize_Count;  // 36

#define PDL_FEATURE(name, keyword, title, defaultChoice) extern const PDLFeature sPDL##name;
#define PDL_CHOICE(name, textId, choiceName, ppd)
#define PDL_END(name)
#include "descriptors-features.def"
#undef PDL_FEATURE
#undef PDL_CHOICE
#undef PDL_END

#define PDL_RANGE_U(name, title, num, den, min, max, def) extern const PDLRange<unsigned long> sPDL##name;
#define PDL_RANGE_S(name, title, num, den, min, max, def) extern const PDLRange<long> sPDL##name;
#include "descriptors-ranges.def"
#undef PDL_RANGE_U
#undef PDL_RANGE_S

#define PDL_STRING(name, title, text, flag, maxLength) extern const PDLString sPDL##name;
#define PDL_STRING_SITE(name, title, key, flag, maxLength) extern const PDLString sPDL##name;
#include "descriptors-strings.def"
#undef PDL_STRING
#undef PDL_STRING_SITE

// The constant texts "True" and "False".
extern const std::string sPDLTrue;
extern const std::string sPDLFalse;

// Every descriptor, for tests and tools that walk them all.
enum class PDLKind { Feature, RangeUnsigned, RangeSigned, String };
struct PDLDescriptorEntry {
    const char* name;  // feature name without the sPDL prefix
    PDLKind kind;
    const void* descriptor;
};
extern const PDLDescriptorEntry kPDLAllDescriptors[];
extern const unsigned kPDLDescriptorCount;
