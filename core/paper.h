// Paper sizes of the engine: the paper table, the numberings of page sizes,
// target (output) sizes, wide and tab papers, paper regions and feed
// directions, the limits of custom sizes and of the imageable area, the
// full-bleed hint and the choice of another binding side.
//
// Every length is in micrometres unless a multiplier says otherwise. Every
// function here is a pure function of its arguments and the constant tables.
// The trays, their media and the page runs of per-tray printing are in
// tray.h; the locale's default unit and page size in locale-defaults.h.
#pragma once

#include <cstdint>

#include "descriptors.h"

// One row of the engine paper table.
struct PDLPaperSize {
    ePDLPageSize size;
    uint32_t feedDirection;  // 0 either way, 1 as given, 2 width and height exchanged
    uint32_t width;          // micrometres, width <= height
    uint32_t height;         // micrometres
};

// The 35 standard sizes in table order (paper-sizes.def).
constexpr unsigned kPDLPaperSizeCount = 35;
extern const PDLPaperSize PDLPaperSizeTable[kPDLPaperSizeCount];

// A width and height pair, width first.
struct PDPaperDimensions {
    uint32_t width;
    uint32_t height;
};

// ---------------------------------------------------------------- numberings

// Target size of a page size: p + 1 for the 35 standard sizes (target 0 is
// Auto), ePDLTargetPaperSize_Custom (36) for every other value.
ePDLTargetPaperSize PDPageSizeToTargetPaperSize(ePDLPageSize page);
// Page size of a target size: t - 1 for targets 1 to 35, ePDLPageSize_Custom
// (35) for Auto, the custom target and every other value.
ePDLPageSize PDTargetPaperSizeToPageSize(ePDLTargetPaperSize target);

// The wide and the normal member of the wide group a size belongs to
// (paper-wide-sizes.def); ePDLPageSize_Custom for sizes without a group.
ePDLPageSize PDPageSizeToWidePageSize(ePDLPageSize page);
ePDLPageSize PDWidePageSizeToPageSize(ePDLPageSize page);
// wide true: PDPageSizeToWidePageSize; false: PDWidePageSizeToPageSize.
ePDLPageSize PDPageSizeToWidePageSize(ePDLPageSize page, bool wide);

// The page size of a tab-paper choice: ZVA4Tab or ZVLetterTab,
// ePDLPageSize_Custom for any other value.
ePDLPageSize PDTabPageSizeToPageSize(ePDLTab1PageSize tab);
ePDLPageSize PDTabPageSizeToPageSize(ePDLTab2PageSize tab);

// ZVA3W to ZVStatementW.
bool PDIsWidePaper(ePDLPageSize page);
// ZVA4Tab and ZVLetterTab.
bool PDIsTabPaper(ePDLPageSize page);

// The family a size belongs to.
enum ePaperRegion : unsigned char {
    ePaperRegion_None = 0,    // Postcard, 8K, 16K, custom and unknown sizes
    ePaperRegion_Inch = 1,
    ePaperRegion_Metric = 2,
};
ePaperRegion PDGetPaperRegion(ePDLPageSize page);

// The feed direction of a size's table row (0, 1 or 2); 2 for the custom size,
// which the engine takes only one way; 0 for a value without a row.
uint32_t PDGetAllowedFeedingDirection(ePDLPageSize page);

// ---------------------------------------------------------------- sizes and limits

// The portrait width and height of a standard size, each converted from
// micrometres with PDConvertFactor(value, 1000, multiplier): 1000 gives
// micrometres, 1 millimetres rounded. False, leaving width and height as
// they were, for a size without a table row (the custom size and above).
bool PDGetPaperSizeExtensions(ePDLPageSize page, unsigned int& width, unsigned int& height,
                              unsigned long multiplier);

// The smallest and largest custom paper, 100 x 140 mm and 314 x 460 mm, in
// units of 1/multiplier millimetre (1000 gives micrometres).
PDPaperDimensions PDGetMinimumCustomPaperSize(unsigned long multiplier);
PDPaperDimensions PDGetMaximumCustomPaperSize(unsigned long multiplier);

// The largest imageable area, 7158 x 10867 dots at 600 dpi, in units of
// 1/xPerInch and 1/yPerInch inch, rounded half up. Results beyond 32 bits
// saturate at 4294967295.
PDPaperDimensions PDGetMaximumImagableArea(unsigned long xPerInch, unsigned long yPerInch);

// ---------------------------------------------------------------- full bleed

// Who asks for the full-bleed hint.
enum ePDLGetMarginType : unsigned char {
    ePDLGetMarginType_Constraint = 0,  // the full-bleed constraint check
    ePDLGetMarginType_PPDCode = 1,     // the PPD code of FullBleed
};

// The full-bleed requirement of printing a page size on a target size.
enum eMarginHint : unsigned char {
    eMarginHint_None = 0,         // the record's FullBleed stands
    eMarginHint_FullBleed = 1,    // full bleed required
    eMarginHint_NoFullBleed = 2,  // full bleed not possible
};
eMarginHint PDGetMarginHint(ePDLPageSize page, ePDLTargetPaperSize target,
                            ePDLGetMarginType type);

// ---------------------------------------------------------------- binding

// The binding side to switch to when the current one is not allowed: Top for
// Left and Right; for Top (and any value other than Left and Right) the side
// the single staple sits on, else Right for reverse imposition and Left for
// forward.
ePDLBinding PDGetBestOtherBindingSide(ePDLBinding binding, ePDLStaple staple,
                                      ePDLImposDir direction);

// Whether finishing ties the binding side: two staples or any punching.
bool PDGetBindingRelevance(ePDLStaple staple, ePDLPunch punch);

// True exactly when count is 2; the flag does not change the result.
bool CountCompare(bool flag, unsigned int count);
