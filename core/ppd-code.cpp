/*
 * Turns a settings record into PPD (keyword, choice) pairs. PDConvertToPPDCode clears the list,
 * then walks ppd-members.def: each enumerated member goes to ConvertToPPDCodeFeature and each
 * numeric member goes to ConvertToPPDCodeRange, in that file's order. The specializations here
 * cover members whose choice depends on other fields of the record: page size, target paper size,
 * fold, staple and full bleed. Every choice name comes from GetPPDOption, which falls back to the
 * descriptor's default choice. The file also defines the member-name table declared in
 * ppd-code-private.h.
 */
#include "ppd-code.h"

#include <cstring>
#include <iterator>
#include <type_traits>

#include "paper.h"
#include "ppd-code-private.h"

// Built from the same ppd-members.def expansion as PDConvertToPPDCode, so the names follow
// conversion order.
const char* const kPDPPDMemberNames[] = {
#define PPD_FEATURE(name) #name,
#define PPD_RANGE(name) #name,
#include "ppd-members.def"
#undef PPD_FEATURE
#undef PPD_RANGE
};
// Counted from the array, so it always equals the number of entries the member list expands to.
const unsigned kPDPPDMemberCount = std::size(kPDPPDMemberNames);

namespace {

// Null and empty both mean the choice has no PPD name, so neither becomes a pair.
bool HasName(const char* name) { return name != nullptr && *name != '\0'; }

// A custom page length in points with four decimals; the field holds
// micrometres scaled by its descriptor.
std::string CustomLengthInPoints(const PDNumberField<uint32_t>& field,
                                 const PDLRange<unsigned long>& descriptor)
{
    const unsigned long micrometres = PDConvertFactor(static_cast<unsigned long>(field.Get()),
                                                      descriptor.denominator, 1000);
    // Example: 210000 micrometres / 25400 x 72 = 595.27559 points, written as "595.2756".
    return PDtoString(static_cast<double>(micrometres) / 25400.0 * 72.0, 4);
}

// The sPDLPPDFold choice that stands for the record's fold, fold direction,
// stitch and trim.
ePDLPPDFold CombinedFold(const PDCoreData& record)
{
    // Only the folds listed have combined choices; any other fold value, including no fold, maps
    // to the None choice.
    switch (record.Fold.value) {
    case ePDLFold_ZFold1:
        return ePDLPPDFold_ZFold1;
    case ePDLFold_ZFold2:
        return ePDLPPDFold_ZFold2;
    case ePDLFold_MultiLetterFold:
        // Any direction other than Inside gives the Out choice.
        return record.FoldDirection.value == ePDLFoldDirection_Inside ? ePDLPPDFold_MultiLetterFoldIn
                                                                      : ePDLPPDFold_MultiLetterFoldOut;
    case ePDLFold_MultiCenterFold:
        // Stitch decides first: with stitch, trim picks Trimming over Stitch; without stitch, trim
        // picks between the two center-fold choices.
        if (record.Stitch.value == ePDLStitch_True)
            return record.Trim.value == ePDLTrim_True ? ePDLPPDFold_Trimming : ePDLPPDFold_Stitch;
        return record.Trim.value == ePDLTrim_True ? ePDLPPDFold_MultiCenterFoldTrim
                                                  : ePDLPPDFold_MultiCenterFold;
    default:
        return ePDLPPDFold_None;
    }
}

}  // namespace

const char* PDLDefaultPPDName(const PDLFeature& descriptor)
{
    // A default index at or past PDL_MAX_CHOICES counts as no default, so the choices array is
    // never read out of bounds.
    return descriptor.defaultChoice < PDL_MAX_CHOICES ? descriptor.choices[descriptor.defaultChoice].ppd
                                                      : nullptr;
}

PDPPDOption GetPPDOption(const PDLFeature& descriptor, const char* text)
{
    if (text != nullptr) {
        // Capped so a descriptor count above PDL_MAX_CHOICES never reads past the choices array.
        const unsigned long count =
            descriptor.count < PDL_MAX_CHOICES ? descriptor.count : PDL_MAX_CHOICES;
        for (unsigned long i = 0; i < count; ++i) {
            const char* name = descriptor.choices[i].ppd;
            // The first equal name wins, and the returned pointer is the descriptor's own, never
            // text.
            if (name != nullptr && std::strcmp(name, text) == 0)
                return PDPPDOption(name, true);
        }
    }
    return PDPPDOption(PDLDefaultPPDName(descriptor), false);
}

template <>
void ConvertToPPDCodeFeature<tCDPageSize>(const tCDPageSize& field, const PDCoreData& record,
                                          const PDLFeature& descriptor, PDPPDPairs& pairs,
                                          const PDFieldFilter* filter)
{
    if (!PDIsInFilter(field, filter) || descriptor.keyword == nullptr)
        return;
    const char* choice = GetPPDOption(descriptor, field.value).first;
    // A custom size also needs a PPD name on its choice to give a pair, though that name is
    // replaced below.
    if (!HasName(choice))
        return;
    if (field.value != ePDLPageSize_Custom) {
        pairs.emplace_back(descriptor.keyword, choice);
        return;
    }
    // Width comes before height; for example, 210 x 297 mm gives "Custom.595.2756x841.8898".
    pairs.emplace_back(descriptor.keyword,
                       "Custom." +
                           CustomLengthInPoints(record.CustomPageSizeWidth, sPDLCustomPageSizeWidth) +
                           "x" +
                           CustomLengthInPoints(record.CustomPageSizeHeight, sPDLCustomPageSizeHeight));
}

template <>
void ConvertToPPDCodeFeature<tCDTargetPaperSize>(const tCDTargetPaperSize& field,
                                                 const PDCoreData& record,
                                                 const PDLFeature& descriptor, PDPPDPairs& pairs,
                                                 const PDFieldFilter* filter)
{
    (void)record;
    if (!PDIsInFilter(field, filter) || descriptor.keyword == nullptr)
        return;
    const char* choice = GetPPDOption(descriptor, field.value).first;
    if (!HasName(choice))
        return;
    // The custom target choice must still have a PPD name to pass the check above, but the pair
    // carries the fixed text "Custom".
    pairs.emplace_back(descriptor.keyword,
                       field.value == ePDLTargetPaperSize_Custom ? "Custom" : choice);
}

template <>
void ConvertToPPDCodeFeature<tCDFold>(const tCDFold& field, const PDCoreData& record,
                                      const PDLFeature& descriptor, PDPPDPairs& pairs,
                                      const PDFieldFilter* filter)
{
    (void)descriptor;
    // The keyword comes from sPDLPPDFold, so that keyword is the one checked. The filter is tested
    // against the Fold field only, so a change to FoldDirection, Stitch or Trim alone gives no
    // pair.
    if (!PDIsInFilter(field, filter) || sPDLPPDFold.keyword == nullptr)
        return;
    pd_detail::AppendPair(pairs, sPDLPPDFold.keyword,
                          GetPPDOption(sPDLPPDFold, CombinedFold(record)).first);
}

template <>
void ConvertToPPDCodeFeature<tCDStaple>(const tCDStaple& field, const PDCoreData& record,
                                        const PDLFeature& descriptor, PDPPDPairs& pairs,
                                        const PDFieldFilter* filter)
{
    if (!PDIsInFilter(field, filter) || descriptor.keyword == nullptr)
        return;
    ePDLStaple staple = static_cast<ePDLStaple>(field.value);
    // The single staple has no PPD name of its own: it sits on the binding
    // side, left unless the binding is right.
    if (staple == ePDLStaple_1Staple)
        staple = record.Binding.value == ePDLBinding_Right ? ePDLStaple_1StapleRight
                                                           : ePDLStaple_1StapleLeft;
    pd_detail::AppendPair(pairs, descriptor.keyword, GetPPDOption(descriptor, staple).first);
}

void ConvertToPPDCodeFeature(const tCDFullBleed& field, const PDCoreData& record,
                             const PDLFeature& descriptor, PDPPDPairs& pairs,
                             const PDFieldFilter* filter)
{
    if (!PDIsInFilter(field, filter) || descriptor.keyword == nullptr)
        return;
    ePDLFullBleed fullBleed;
    // The margin hint wins over the record: a full-bleed hint forces true, and any other hint
    // except None forces false. Only with no hint does the field's own value count.
    switch (PDGetMarginHint(static_cast<ePDLPageSize>(record.PageSize.value),
                            static_cast<ePDLTargetPaperSize>(record.TargetPaperSize.value),
                            ePDLGetMarginType_PPDCode)) {
    case eMarginHint_None:
        fullBleed = static_cast<ePDLFullBleed>(field.value);
        break;
    case eMarginHint_FullBleed:
        fullBleed = ePDLFullBleed_True;
        break;
    default:
        fullBleed = ePDLFullBleed_False;
        break;
    }
    pd_detail::AppendPair(pairs, descriptor.keyword, GetPPDOption(descriptor, fullBleed).first);
}

void PDConvertToPPDCode(const PDCoreData& record, PDPPDPairs& pairs, const PDFieldFilter* filter)
{
    // Cleared first, so afterwards the list holds only this record's pairs.
    pairs.clear();
// The static_asserts reject a member listed under the wrong macro in ppd-members.def, which would
// otherwise be sent to the wrong converter.
#define PPD_FEATURE(name)                                                                     \
    static_assert(std::is_same<tCD##name::DescriptorType, PDLFeature>::value,                 \
                  #name " has an enumerated descriptor");                                    \
    ConvertToPPDCodeFeature(record.name, record, sPDL##name, pairs, filter);
// Every kPPDValues table holds the single value 0, so ConvertToPPDCodeRange returns before
// appending, and numeric members currently add no pair.
#define PPD_RANGE(name)                                                                       \
    static_assert(!std::is_same<tCD##name::DescriptorType, PDLFeature>::value,                \
                  #name " has a numeric descriptor");                                        \
    ConvertToPPDCodeRange(record.name, record, sPDL##name, pairs, filter, kPPDValues##name,    \
                          std::size(kPPDValues##name), static_cast<long>(sPDL##name.numerator));
#include "ppd-members.def"
#undef PPD_FEATURE
#undef PPD_RANGE
}
