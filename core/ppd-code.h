// The settings record as PPD main keywords with a choice: the pairs that the
// plug-in stores in the print ticket's PPD dictionary and that the filter
// turns into PPD feature code, and the catalogue of every pair the settings
// can produce (the options the printer's PPD file has to offer).
//
// Keywords and choices are the descriptors' ASCII names; only a custom page
// size gets a generated choice ("Custom." width "x" height, in points). A
// record's text fields are read within their arrays only and never reach a
// pair: a text selects one of its descriptor's names or the default one.
#pragma once

#include <list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "constraint-engine.h"
#include "descriptors.h"
#include "record.h"
#include "value.h"

// (PPD main keyword without '*', PPD choice), in the order they were made.
typedef std::vector<std::pair<std::string, std::string>> PDPPDPairs;

// The fields of one record that take part, by their identity (PDFieldId):
// an entry matches the field of the very record it was taken from, never a
// copy of that record.
typedef std::list<const CDTrait*> PDFieldFilter;

// The field identities of a changed-fields list of the constraint engine, in
// its order.
template <typename ChangedList>
PDFieldFilter PDFieldFilterOf(const ChangedList& changed)
{
    PDFieldFilter filter;
    for (const ConstrainedData& entry : changed)
        filter.push_back(entry.field);
    return filter;
}

// Empties pairs, then appends the pair of every feature of record that has a
// PPD keyword and whose value has a PPD choice name, in record order, each
// keyword at most once. With a filter only the fields it names take part;
// the fold pair (which combines Fold, FoldDirection, Stitch and Trim) takes
// part when Fold is named.
void PDConvertToPPDCode(const PDCoreData& record, PDPPDPairs& pairs,
                        const PDFieldFilter* filter = nullptr);

// ---------------------------------------------------------------- choice names

// A PPD choice name of a descriptor (a pointer into the constant descriptor,
// null where the choice has none) and whether the value named one of the
// descriptor's own choices (false: the default choice stands in).
typedef std::pair<const char*, bool> PDPPDOption;

// The PPD name of the descriptor's default choice; null when it has none.
const char* PDLDefaultPPDName(const PDLFeature& descriptor);

namespace pd_detail {
template <typename T, bool = std::is_enum<T>::value>
struct PPDIndex {
    typedef T type;
};
template <typename T>
struct PPDIndex<T, true> {
    typedef typename std::underlying_type<T>::type type;
};

template <typename T>
bool IsChoiceIndex(T index, unsigned long count)
{
    if constexpr (std::is_signed<T>::value) {
        if (index < 0)
            return false;
    }
    return static_cast<unsigned long long>(index) < count;
}
}  // namespace pd_detail

// The PPD name of the choice with index value; the default choice's name and
// false for a negative value or one past the descriptor's choices. Used with
// the record's one-byte choices, its 32-bit form ids and the ePDL<Feature>
// enumerations.
template <typename T,
          typename std::enable_if<std::is_integral<T>::value || std::is_enum<T>::value, int>::type = 0>
PDPPDOption GetPPDOption(const PDLFeature& descriptor, T value)
{
    const unsigned long count = descriptor.count < PDL_MAX_CHOICES ? descriptor.count : PDL_MAX_CHOICES;
    const auto index = static_cast<typename pd_detail::PPDIndex<T>::type>(value);
    if (pd_detail::IsChoiceIndex(index, count))
        return PDPPDOption(descriptor.choices[static_cast<unsigned long>(index)].ppd, true);
    return PDPPDOption(PDLDefaultPPDName(descriptor), false);
}

// The choice whose PPD name equals text (exact, case-sensitive; the first of
// equal names); the default choice's name and false for a null text or one
// that names no choice. The result never points into text.
PDPPDOption GetPPDOption(const PDLFeature& descriptor, const char* text);

// ---------------------------------------------------------------- members

// Whether the field takes part under filter (always without one).
template <typename T>
bool PDIsInFilter(const T& field, const PDFieldFilter* filter)
{
    if (filter == nullptr)
        return true;
    for (const CDTrait* entry : *filter)
        if (entry == PDFieldId(field))
            return true;
    return false;
}

namespace pd_detail {
inline PDPPDOption FieldOption(const PDChoiceField& field, const PDLFeature& descriptor)
{
    return GetPPDOption(descriptor, field.value);
}
inline PDPPDOption FieldOption(const PDNumberField<uint32_t>& field, const PDLFeature& descriptor)
{
    return GetPPDOption(descriptor, field.Get());
}
// A text field is read up to its first NUL, and never past its array.
template <size_t N>
PDPPDOption FieldOption(const PDFixedArray<N>& field, const PDLFeature& descriptor)
{
    const std::string text = PDtoString(field.text(), N);
    return GetPPDOption(descriptor, text.c_str());
}

inline void AppendPair(PDPPDPairs& pairs, const char* keyword, const char* choice)
{
    if (keyword != nullptr && choice != nullptr && *choice != '\0')
        pairs.emplace_back(keyword, choice);
}
}  // namespace pd_detail

// One member with an enumerated descriptor: the pair (keyword, PPD name of
// the field's value) when the field is in the filter, the descriptor has a
// keyword and the value (or, out of range, the default) has a PPD name.
template <typename T>
void ConvertToPPDCodeFeature(const T& field, const PDCoreData& record, const PDLFeature& descriptor,
                             PDPPDPairs& pairs, const PDFieldFilter* filter)
{
    (void)record;
    if (!PDIsInFilter(field, filter) || descriptor.keyword == nullptr)
        return;
    pd_detail::AppendPair(pairs, descriptor.keyword, pd_detail::FieldOption(field, descriptor).first);
}

// PageSize: a custom size (35) gives "Custom." width "x" height in points
// with four decimals.
template <>
void ConvertToPPDCodeFeature<tCDPageSize>(const tCDPageSize& field, const PDCoreData& record,
                                          const PDLFeature& descriptor, PDPPDPairs& pairs,
                                          const PDFieldFilter* filter);
// TargetPaperSize: the custom target size (36) gives "Custom".
template <>
void ConvertToPPDCodeFeature<tCDTargetPaperSize>(const tCDTargetPaperSize& field,
                                                 const PDCoreData& record,
                                                 const PDLFeature& descriptor, PDPPDPairs& pairs,
                                                 const PDFieldFilter* filter);
// Fold: keyword and choice come from sPDLPPDFold, which combines Fold,
// FoldDirection, Stitch and Trim; the descriptor passed in is not read.
template <>
void ConvertToPPDCodeFeature<tCDFold>(const tCDFold& field, const PDCoreData& record,
                                      const PDLFeature& descriptor, PDPPDPairs& pairs,
                                      const PDFieldFilter* filter);
// Staple: the single staple without side takes its side from Binding.
template <>
void ConvertToPPDCodeFeature<tCDStaple>(const tCDStaple& field, const PDCoreData& record,
                                        const PDLFeature& descriptor, PDPPDPairs& pairs,
                                        const PDFieldFilter* filter);
// FullBleed: the full-bleed hint of the page and target size may override
// the record's value (the record itself is not changed).
void ConvertToPPDCodeFeature(const tCDFullBleed& field, const PDCoreData& record,
                             const PDLFeature& descriptor, PDPPDPairs& pairs,
                             const PDFieldFilter* filter);

// The table entry nearest to value in an ascending table of length entries
// (a tie gives the larger entry; below the table its first entry, above it
// its last); 0 for a null table or one of fewer than two entries. Table
// values have 32-bit meaning; the distances are compared as unsigned 32-bit
// numbers. Used with unsigned long tables and unsigned int, short or char
// values, and with long tables and int values.
template <typename Table, typename Value>
Table ConvertRangeToPPD(const Table* table, unsigned long length, Value value)
{
    if (table == nullptr || length < 2)
        return 0;
    const Table v = static_cast<Table>(value);
    for (unsigned long i = 0; i + 1 < length; ++i) {
        if (table[i] == v)
            return v;
        if (i == 0 && v < table[0])
            return table[0];
        if (v < table[i + 1]) {
            const uint32_t below = static_cast<uint32_t>(v - table[i]);
            const uint32_t above = static_cast<uint32_t>(table[i + 1] - v);
            return below < above ? table[i] : table[i + 1];
        }
    }
    return table[length - 1];
}

// One numeric member: when the field is in the filter, the range descriptor
// has a keyword and the value table at least two entries, the pair (keyword,
// the table entry nearest to value x factor / denominator as decimal text).
// The quotient truncates toward zero and is cut to the field's width. The
// caller passes the descriptor's scale numerator as factor.
template <typename T, typename D, typename V>
void ConvertToPPDCodeRange(const T& field, const PDCoreData& record, const D& descriptor,
                           PDPPDPairs& pairs, const PDFieldFilter* filter, const V* table,
                           unsigned long length, long factor)
{
    (void)record;
    if (!PDIsInFilter(field, filter))
        return;
    if (table == nullptr || descriptor.keyword == nullptr || length < 2)
        return;
    const uint32_t denominator32 = static_cast<uint32_t>(descriptor.denominator);
    const long long denominator = denominator32 == 0 ? 1 : denominator32;
    // At most 2^32 x 2^31 in magnitude: within 64 bits.
    const long long scaled = static_cast<long long>(field.Get()) *
                             static_cast<int32_t>(static_cast<uint32_t>(factor)) / denominator;
    typedef decltype(field.Get()) FieldValue;
    const V ppd = ConvertRangeToPPD(table, length, static_cast<FieldValue>(scaled));
    pairs.emplace_back(descriptor.keyword, PDtoString(ppd));
}

// ---------------------------------------------------------------- known options

// (keyword, every (keyword, choice) pair of that keyword), in descriptor
// order.
typedef std::vector<std::pair<std::string, PDPPDPairs>> PDKnownPPDOptions;

// Empties options, then lists every PPD keyword the settings can produce
// with all PPD choices its descriptor names (repeated names included): the
// keywords of PDConvertToPPDCode except PageSize and InputSlot, the combined
// fold, and the media keywords once for the Auto tray and once for each of
// Tray1, Tray2, Tray3, LCT and MBT.
void PDGetAllKnownPPDOptions(PDKnownPPDOptions& options);
