/*
 * Answers paper-size questions from two constant tables, built from the paper-sizes.def and
 * paper-wide-sizes.def row lists, and from fixed range tests on the page-size enumeration. Lookups
 * scan a table linearly. When a size has no row, they fall back to the custom size or to zero.
 * Unit conversions go through PDConvertFactor or through 64-bit integer arithmetic, and no
 * function keeps state between calls.
 */
#include "paper.h"

#include <cstdint>
#include <limits>

#include "value.h"

// Each PD_PAPER row becomes one entry, in list order. The array length is fixed by
// kPDLPaperSizeCount, so a list with more rows fails to compile.
const PDLPaperSize PDLPaperSizeTable[kPDLPaperSizeCount] = {
#define PD_PAPER(name, feed, width, height) {ePDLPageSize_##name, feed, width, height},
#include "paper-sizes.def"
#undef PD_PAPER
};

namespace {

// One row maps a size to both the wide and the normal member of its group, so the same row answers
// lookups in either direction.
struct WideGroupMember {
    ePDLPageSize size;
    ePDLPageSize wide;
    ePDLPageSize normal;
};

const WideGroupMember kWideGroups[] = {
#define PD_WIDE(name, wide, normal) {ePDLPageSize_##name, ePDLPageSize_##wide, ePDLPageSize_##normal},
#include "paper-wide-sizes.def"
#undef PD_WIDE
};

// Linear search that returns a pointer into the static table, so the pointer stays valid for the
// whole program. Null for a value without a row, which includes the custom size.
const PDLPaperSize* FindPaperRow(ePDLPageSize page)
{
    for (const PDLPaperSize& row : PDLPaperSizeTable) {
        if (row.size == page)
            return &row;
    }
    return nullptr;
}

// Returns the first row whose size matches, or null when the size belongs to no wide group.
const WideGroupMember* FindWideGroup(ePDLPageSize page)
{
    for (const WideGroupMember& member : kWideGroups) {
        if (member.size == page)
            return &member;
    }
    return nullptr;
}

// Inclusive at both ends. The range tests below depend on each family's sizes being contiguous in
// the enumeration.
bool IsBetween(unsigned value, unsigned low, unsigned high)
{
    return value >= low && value <= high;
}

// millimetres x multiplier, through the signed scaling as the limits have
// always been computed; the result is taken as its low 32 bits.
uint32_t MillimetresIn(long millimetres, unsigned long multiplier)
{
    // Example: 100 mm with multiplier 1000 gives 100000, that is micrometres.
    return static_cast<uint32_t>(PDConvertFactor(millimetres, 1ul, multiplier));
}

// (perInch x dots + 300) / 600 in 64 bits, saturated to 32 bits.
uint32_t DotsAt600In(unsigned long perInch, uint64_t dots)
{
    // perInch is cut to 32 bits before the multiply, so the product stays below 2^32 x 10867 and
    // cannot overflow 64 bits. Adding 300 rounds the division by 600 half up. Example: 72 per inch
    // and 7158 dots give (515376 + 300) / 600 = 859.
    const uint64_t value = (static_cast<uint64_t>(static_cast<uint32_t>(perInch)) * dots + 300) / 600;
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value > kMax ? kMax : value);
}

}  // namespace

ePDLTargetPaperSize PDPageSizeToTargetPaperSize(ePDLPageSize page)
{
    // Example: page 0 gives target 1. ePDLPageSize_Custom and every value above it give the custom
    // target.
    if (page < ePDLPageSize_Count)
        return static_cast<ePDLTargetPaperSize>(page + 1);
    return static_cast<ePDLTargetPaperSize>(ePDLTargetPaperSize_Custom);
}

ePDLPageSize PDTargetPaperSizeToPageSize(ePDLTargetPaperSize target)
{
    // Target 0 is Auto; targets 1 to 35 are the page sizes 0 to 34.
    if (target >= ePDLTargetPaperSize_A3 && target <= ePDLTargetPaperSize_16K)
        return static_cast<ePDLPageSize>(target - 1);
    return static_cast<ePDLPageSize>(ePDLPageSize_Custom);
}

ePDLPageSize PDPageSizeToWidePageSize(ePDLPageSize page)
{
    const WideGroupMember* member = FindWideGroup(page);
    // A size without a group, the custom size included, maps to the custom size, so a Custom
    // result means there is no counterpart.
    return member ? member->wide : static_cast<ePDLPageSize>(ePDLPageSize_Custom);
}

ePDLPageSize PDWidePageSizeToPageSize(ePDLPageSize page)
{
    const WideGroupMember* member = FindWideGroup(page);
    return member ? member->normal : static_cast<ePDLPageSize>(ePDLPageSize_Custom);
}

ePDLPageSize PDPageSizeToWidePageSize(ePDLPageSize page, bool wide)
{
    return wide ? PDPageSizeToWidePageSize(page) : PDWidePageSizeToPageSize(page);
}

ePDLPageSize PDTabPageSizeToPageSize(ePDLTab1PageSize tab)
{
    switch (tab) {
    case ePDLTab1PageSize_ZVA4Tab: return ePDLPageSize_ZVA4Tab;
    case ePDLTab1PageSize_ZVLetterTab: return ePDLPageSize_ZVLetterTab;
    default: return static_cast<ePDLPageSize>(ePDLPageSize_Custom);
    }
}

ePDLPageSize PDTabPageSizeToPageSize(ePDLTab2PageSize tab)
{
    switch (tab) {
    case ePDLTab2PageSize_ZVA4Tab: return ePDLPageSize_ZVA4Tab;
    case ePDLTab2PageSize_ZVLetterTab: return ePDLPageSize_ZVLetterTab;
    default: return static_cast<ePDLPageSize>(ePDLPageSize_Custom);
    }
}

bool PDIsWidePaper(ePDLPageSize page)
{
    // Relies on the wide sizes forming one contiguous run from ZVA3W to ZVStatementW.
    return IsBetween(page, ePDLPageSize_ZVA3W, ePDLPageSize_ZVStatementW);
}

bool PDIsTabPaper(ePDLPageSize page)
{
    return page == ePDLPageSize_ZVA4Tab || page == ePDLPageSize_ZVLetterTab;
}

ePaperRegion PDGetPaperRegion(ePDLPageSize page)
{
    // The choices are grouped: ISO and JIS sizes, then the inch sizes, then
    // the wide sizes in the same order, then the tab sizes.
    if (IsBetween(page, ePDLPageSize_A3, ePDLPageSize_SRA4) ||
        IsBetween(page, ePDLPageSize_ZVA3W, ePDLPageSize_ZVISOB5W) || page == ePDLPageSize_ZVA4Tab)
        return ePaperRegion_Metric;
    if (IsBetween(page, ePDLPageSize_Tabloid, ePDLPageSize_Statement) ||
        IsBetween(page, ePDLPageSize_ZVTabloidW, ePDLPageSize_ZVStatementW) ||
        page == ePDLPageSize_ZVLetterTab)
        return ePaperRegion_Inch;
    return ePaperRegion_None;
}

uint32_t PDGetAllowedFeedingDirection(ePDLPageSize page)
{
    // The custom size has no table row, so its direction is set here before the lookup. An unknown
    // value gets 0 from the failed lookup.
    if (page == ePDLPageSize_Custom)
        return 2;
    const PDLPaperSize* row = FindPaperRow(page);
    return row ? row->feedDirection : 0;
}

bool PDGetPaperSizeExtensions(ePDLPageSize page, unsigned int& width, unsigned int& height,
                              unsigned long multiplier)
{
    const PDLPaperSize* row = FindPaperRow(page);
    if (!row)
        return false;
    // Example: a row width of 210000 micrometres gives 210000 with multiplier 1000 and 210 with
    // multiplier 1.
    width = static_cast<unsigned int>(PDConvertFactor(static_cast<unsigned long>(row->width), 1000ul, multiplier));
    height = static_cast<unsigned int>(PDConvertFactor(static_cast<unsigned long>(row->height), 1000ul, multiplier));
    return true;
}

PDPaperDimensions PDGetMinimumCustomPaperSize(unsigned long multiplier)
{
    return {MillimetresIn(100, multiplier), MillimetresIn(140, multiplier)};
}

PDPaperDimensions PDGetMaximumCustomPaperSize(unsigned long multiplier)
{
    return {MillimetresIn(314, multiplier), MillimetresIn(460, multiplier)};
}

PDPaperDimensions PDGetMaximumImagableArea(unsigned long xPerInch, unsigned long yPerInch)
{
    return {DotsAt600In(xPerInch, 7158), DotsAt600In(yPerInch, 10867)};
}

eMarginHint PDGetMarginHint(ePDLPageSize page, ePDLTargetPaperSize target, ePDLGetMarginType type)
{
    const bool pageNeedsBleed = PDIsTabPaper(page) || page == ePDLPageSize_Custom;
    // With Auto, the page is printed on its own size. Tab and custom pages need full bleed, wide
    // pages cannot have it, and every other page keeps the record's setting.
    if (target == ePDLTargetPaperSize_Auto) {
        if (pageNeedsBleed)
            return eMarginHint_FullBleed;
        return PDIsWidePaper(page) ? eMarginHint_NoFullBleed : eMarginHint_None;
    }
    const ePDLPageSize targetPage = PDTargetPaperSizeToPageSize(target);
    // A wide target rules out full bleed for a wide page and requires it for any other page.
    if (PDIsWidePaper(targetPage))
        return PDIsWidePaper(page) ? eMarginHint_NoFullBleed : eMarginHint_FullBleed;
    // The custom target is tested by value because it maps to ePDLPageSize_Custom, which
    // PDIsTabPaper does not cover.
    if (PDIsTabPaper(targetPage) || target == ePDLTargetPaperSize_Custom)
        return eMarginHint_FullBleed;
    // A wide page on a normal target gets opposite answers: the constraint check hears that full
    // bleed is impossible, while the PPD code asks for it. Any other type value falls through to
    // None.
    if (PDIsWidePaper(page)) {
        if (type == ePDLGetMarginType_Constraint)
            return eMarginHint_NoFullBleed;
        if (type == ePDLGetMarginType_PPDCode)
            return eMarginHint_FullBleed;
    }
    return eMarginHint_None;
}

ePDLBinding PDGetBestOtherBindingSide(ePDLBinding binding, ePDLStaple staple, ePDLImposDir direction)
{
    // Example: Top binding with a right single staple gives Right. Top with no single staple gives
    // Right for reverse imposition and Left for any other direction.
    if (binding == ePDLBinding_Left || binding == ePDLBinding_Right)
        return ePDLBinding_Top;
    if (staple == ePDLStaple_1StapleRight)
        return ePDLBinding_Right;
    if (staple == ePDLStaple_1StapleLeft)
        return ePDLBinding_Left;
    return direction == ePDLImposDir_Reverse ? ePDLBinding_Right : ePDLBinding_Left;
}

bool PDGetBindingRelevance(ePDLStaple staple, ePDLPunch punch)
{
    return staple == ePDLStaple_2Staple || punch != ePDLPunch_None;
}

bool CountCompare(bool /*flag*/, unsigned int count)
{
    return count == 2;
}
