/*
 * Reads tab setting k from the record's Tab1 or Tab2 features into one TabSheetGeometry, in the
 * Height descriptor's unit. The range and paper-change functions work from that geometry and from
 * fixed tab paper lengths given in tenths of a millimetre. The tab-set functions share
 * WalkTabSets, so counting and finding agree on where a set starts.
 */
#include "tab-settings-logic.h"

#include <algorithm>

#include "paper.h"
#include "value.h"

namespace {

unsigned long Denominator(unsigned long denominator)
{
    // A denominator of 0 is read as one unit per millimetre, so no conversion scales from or to
    // zero.
    return denominator == 0 ? 1 : denominator;
}

uint32_t Convert(uint32_t value, unsigned long from, unsigned long to)
{
    return static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(value), from, to));
}

template <typename PageSize, typename NumOfTabs, typename Above, typename Height, typename Below>
TabSheetGeometry ReadGeometry(const PageSize& page, const NumOfTabs& count, const Above& above, const Height& height,
                              const Below& below)
{
    const unsigned long aboveUnits = Denominator(Above::Descriptor().denominator);
    const unsigned long heightUnits = Denominator(Height::Descriptor().denominator);
    const unsigned long belowUnits = Denominator(Below::Descriptor().denominator);
    TabSheetGeometry g;
    g.page = PDTabPageSizeToPageSize(static_cast<typename PageSize::tConstParameter>(page.value));
    // Height's unit becomes the common one; above and below are converted into it from their own
    // units.
    g.unitsPerMm = heightUnits;
    g.above = Convert(above.Get(), aboveUnits, g.unitsPerMm);
    g.height = height.Get();
    g.below = Convert(below.Get(), belowUnits, g.unitsPerMm);
    g.minimumHeight = static_cast<uint32_t>(Height::Descriptor().minimum);
    g.count = std::min(std::max<unsigned>(count.Get(), 1u), 15u);
    return g;
}

// Tenths of a millimetre in the caller's unit.
uint32_t FromTenthsOfMm(long tenths, unsigned long unitsPerMm)
{
    // Example: 2970 tenths at 100 units per mm gives 29700.
    return static_cast<uint32_t>(PDConvertFactor(tenths, 10, unitsPerMm));
}

// Walks the tab entries of tab setting k that carry a position, telling
// visit each entry's tab and the number (1-based) of the set it belongs
// to; visit returns false to stop.
template <typename Visit>
void WalkTabSets(const PDTrayList& list, unsigned k, Visit visit)
{
    unsigned sets = 0;
    unsigned previous = 0;
    for (const PDRangeOf<PDTrayData>& entry : list) {
        const PDTabSubData& tab = entry.value.tab;
        if (entry.value.printType != ePDLPPSPrintType_Tab || tab.tabType != k || tab.tabPosition == 0)
            continue;
        // A position not above the previous one opens a new set, and the first entry opens set 1.
        // Positions 1, 2, 3, 1, 2 fall in sets 1, 1, 1, 2, 2.
        if (previous >= tab.tabPosition)
            ++sets;
        else if (previous == 0)
            sets = 1;
        previous = tab.tabPosition;
        if (!visit(tab, sets))
            return;
    }
}

}  // namespace

uint32_t GetTabSheetLength(ePDLPageSize page, unsigned long unitsPerMm)
{
    switch (page) {
    case ePDLPageSize_ZVA4Tab:
        return FromTenthsOfMm(2970, unitsPerMm);
    case ePDLPageSize_ZVLetterTab:
        return FromTenthsOfMm(2794, unitsPerMm);
    default:
        return 0;
    }
}

uint32_t GetDefaultTabHeight(ePDLPageSize page, unsigned long unitsPerMm)
{
    switch (page) {
    case ePDLPageSize_ZVA4Tab:
        return FromTenthsOfMm(403, unitsPerMm);
    case ePDLPageSize_ZVLetterTab:
        return FromTenthsOfMm(343, unitsPerMm);
    default:
        return 0;
    }
}

TabSheetGeometry GetTabSheetGeometry(const PDCoreData& r, unsigned k)
{
    if (k == 0)
        return ReadGeometry(r.Tab1PageSize, r.Tab1NumOfTabs, r.Tab1SpaceAbove, r.Tab1Height, r.Tab1SpaceBelow);
    return ReadGeometry(r.Tab2PageSize, r.Tab2NumOfTabs, r.Tab2SpaceAbove, r.Tab2Height, r.Tab2SpaceBelow);
}

bool GetTabHeightRange(const PDCoreData& record, unsigned k, TabHeightRange& range)
{
    const TabSheetGeometry g = GetTabSheetGeometry(record, k);
    // This is 0 for a page that is not a tab paper, which pins the maximum to the minimum.
    uint32_t maximum = GetTabSheetLength(g.page, g.unitsPerMm);
    unsigned int width = 0, height = 0;
    if (!PDGetPaperSizeExtensions(g.page, width, height, g.unitsPerMm))
        return false;
    // Added in 64 bits: two spaces near the top of their fields must not
    // wrap into room that is not there.
    const uint64_t spaces = static_cast<uint64_t>(g.above) + g.below;
    if (spaces >= height)
        return false;
    const uint32_t room = static_cast<uint32_t>(height - spaces);
    maximum = std::min(room, maximum);
    // With one tab, the tab takes all the room, so minimum and maximum both become room. For
    // example, a height of 2970 with spaces of 100 and 100 gives 2770..2770.
    const uint32_t minimum = g.count > 1 ? g.minimumHeight : room;
    range.minimum = minimum;
    range.maximum = std::max(minimum, maximum);
    return true;
}

uint32_t PullIntoTabHeightRange(uint32_t height, const TabHeightRange& range)
{
    if (height > range.maximum)
        height = range.maximum;
    if (height < range.minimum)
        height = range.minimum;
    return height;
}

bool GetHeightAfterTabPaperChange(const PDCoreData& record, unsigned k, uint32_t& height)
{
    const TabSheetGeometry g = GetTabSheetGeometry(record, k);
    // g.page is already the new paper; the other paper is the one whose default the height is
    // compared with.
    const ePDLPageSize other = g.page == ePDLPageSize_ZVA4Tab ? ePDLPageSize_ZVLetterTab : ePDLPageSize_ZVA4Tab;
    const uint32_t tenths = Convert(g.height, g.unitsPerMm, 10);
    const uint32_t fresh = GetDefaultTabHeight(g.page, g.unitsPerMm);
    // A paper byte that names no tab paper has no default to move to.
    if (fresh == 0 || tenths != GetDefaultTabHeight(other, 10))
        return false;
    // Example: after a change to Letter Tab, a height still at 403 tenths (A4 Tab's default)
    // becomes Letter Tab's 34.3 mm in the record's unit.
    height = fresh;
    return true;
}

FontSizeSteps GetFontSizeSteps(int32_t value, int32_t scale)
{
    // Computed in 64 bits so that 8 * scale cannot overflow; a scale of 0 or below counts as 1.
    const int64_t d = scale <= 0 ? 1 : scale;
    const int64_t eight = 8 * d;
    const int64_t v = value;
    if (v == eight)
        return FontSizeSteps{1, 2, 0};
    if (v < eight)
        return FontSizeSteps{static_cast<uint32_t>(std::max<int64_t>(2, d / (eight - v))), 2, 1};
    // At scale 10, a value of 85 gives a down divisor of 2 (a step of 5), and 100 gives 10/20 = 0,
    // raised to 1, which is a whole point.
    return FontSizeSteps{1, static_cast<uint32_t>(std::max<int64_t>(1, d / (v - eight))), 0};
}

unsigned CountTabSets(const PDTrayList& list, unsigned k)
{
    unsigned count = 0;
    WalkTabSets(list, k, [&count](const PDTabSubData&, unsigned set) {
        // Set numbers never fall, so the last one seen is the count.
        count = set;
        return true;
    });
    return count;
}

const PDTabSubData* FindTabOfSet(const PDTrayList& list, unsigned k, unsigned tab, unsigned set)
{
    const PDTabSubData* found = nullptr;
    WalkTabSets(list, k, [&](const PDTabSubData& candidate, unsigned n) {
        // set is 0-based while the walk numbers sets from 1; the first match stops the walk.
        if (candidate.tabPosition == tab && n == set + 1) {
            found = &candidate;
            return false;
        }
        return true;
    });
    return found;
}
