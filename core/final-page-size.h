// The sheet that leaves the printer. The finishing and paper rules reason
// about this sheet, not about the page the application chose: a target
// (output) size replaces the page, a two-pages-per-sheet layout doubles it,
// layouts and N-up turn it.
#pragma once

#include <cstdint>

#include "descriptors.h"
#include "record.h"

struct PDFinalPageSize {
    uint32_t pageSize;        // ePDLPageSize the sheet matches; ePDLPageSize_Custom for none
    uint32_t width;           // micrometres
    uint32_t height;          // micrometres
    char name[128];           // NUL-terminated UTF-8: the custom page's or custom target's name
    uint32_t feedDirection;   // 1 or 2 as the binding side asks; 0 not determined
    uint32_t orientation;     // 0 portrait, 1 landscape, 2 not determined

    // {custom size, 0 x 0, no name, feed direction and orientation not determined}
    PDFinalPageSize();
};

// The sheet of a page (its standard size, or the custom width and height in
// micrometres, host order) printed on a target size (Auto, a standard size,
// or the custom target with its width and height) with a layout, an N-up
// count, an orientation and a binding side. The names may be null.
//
// A standard page's or target's table size replaces the given width and
// height. The result has the size of the first table row that matches the
// sheet exactly (either way round; the sheet's own width and height are
// kept), else of the nearest row within 1/24 inch (the row's width and
// height are taken); a custom target is never matched.
PDFinalPageSize PDGetFinalPageSize(ePDLPageSize page, unsigned int customWidth,
                                   unsigned int customHeight, const char* pageName,
                                   ePDLTargetPaperSize target, unsigned int targetWidth,
                                   unsigned int targetHeight, const char* targetName,
                                   ePDLLayout layout, ePDLNUpCount nup,
                                   ePDLOrientation orientation, ePDLBinding binding);

// The same for the record's PageSize, custom page size and name,
// TargetPaperSize, custom target size and name, Layout, NUpCount,
// Orientation and Binding.
PDFinalPageSize PDGetFinalPageSize(const PDCoreData& core);

// The orientation of the sheet: the given one when layout is None and the
// N-up count is not 2, 6 or 8 pages a sheet; otherwise the opposite one
// (landscape for portrait, portrait for anything else).
ePDLOrientation PDGetFinalOrientation(ePDLLayout layout, ePDLNUpCount nup,
                                      ePDLOrientation orientation);
