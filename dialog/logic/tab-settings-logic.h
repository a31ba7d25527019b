// What the Tab Settings page works out without a window: the length of a
// tab sheet's tab edge, the default tab height of a tab paper, the range a
// tab height may take between the two spaces, the arrow steps of the tab
// font size around 8 points, and the tab sets of the per-page tab list.
//
// k is the tab setting: 0 for the Tab1 features, 1 for the Tab2 features.
#pragma once

#include <cstdint>

#include "per-page-lists.h"
#include "record.h"

// The long edge of a tab sheet (A4 Tab 297.0 mm, Letter Tab 279.4 mm) in
// units of which unitsPerMm make a millimetre; 0 for any other page size.
uint32_t GetTabSheetLength(ePDLPageSize page, unsigned long unitsPerMm);

// The tab height a tab paper starts with (A4 Tab 40.3 mm, Letter Tab
// 34.3 mm) in the same units; 0 for any other page size.
uint32_t GetDefaultTabHeight(ePDLPageSize page, unsigned long unitsPerMm);

// The sheet of tab setting k as the record holds it, the lengths in the
// Height descriptor's unit (the spaces converted to it).
struct TabSheetGeometry {
    ePDLPageSize page;          // A4 Tab, Letter Tab, or the custom size for a byte naming neither
    unsigned long unitsPerMm;
    uint32_t above;
    uint32_t height;
    uint32_t below;
    uint32_t minimumHeight;     // the Height descriptor's minimum
    // The tab count pulled into 1 to 15: it sizes lists and drawings, and
    // an unchecked record may hold anything.
    unsigned count;
};
TabSheetGeometry GetTabSheetGeometry(const PDCoreData& record, unsigned k);

// The heights tab setting k may take, in the Height descriptor's unit.
struct TabHeightRange {
    uint32_t minimum;
    uint32_t maximum;
};

// The range between the spaces above and below on the sheet's edge: from
// the descriptor's minimum (2.5 mm) to the room left, and only the room
// left when the sheet has one tab. False, range untouched, for a page size
// without a size or spaces that leave no room.
bool GetTabHeightRange(const PDCoreData& record, unsigned k, TabHeightRange& range);

// height lowered to the maximum, then raised to the minimum.
uint32_t PullIntoTabHeightRange(uint32_t height, const TabHeightRange& range);

// The height tab setting k should get now that its tab paper changed: the
// new paper's default when the height is still the other paper's default
// (compared in tenths of a millimetre). False when the height stays.
bool GetHeightAfterTabPaperChange(const PDCoreData& record, unsigned k, uint32_t& height);

// The arrows of a font size spin (value and scale as the spin holds them,
// scale units making a point): an arrow step is scale / divisor units. Below
// 8 points the steps reach 8 points exactly and the value shows one decimal.
struct FontSizeSteps {
    uint32_t upDivisor;
    uint32_t downDivisor;
    uint32_t minPlaces;
};
FontSizeSteps GetFontSizeSteps(int32_t value, int32_t scale);

// Tab sets of tab setting k in a tray list (taken in list order): the tab
// entries of the setting with a tab position other than 0; each one whose
// position is not above the previous one's starts the next set.
unsigned CountTabSets(const PDTrayList& list, unsigned k);

// The tab of tab setting k at position tab in set (0-based) of the list;
// null when the list holds no such tab.
const PDTabSubData* FindTabOfSet(const PDTrayList& list, unsigned k, unsigned tab, unsigned set);
