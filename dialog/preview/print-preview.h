// The print preview: two sheets of paper, the second behind and to the upper
// right of the first, each with the page content as Layout and NUpCount place
// it, the punch, staple and stitch marks, the page numbers and, for two-sided
// printing, a turned-up corner. It depends only on the eleven fields of
// PrintPreviewKey; the master (246 x 322, or 322 x 246 for landscape sheets)
// is composed once per key and kept in the print-preview cache, and every
// call hands out a copy fitted to the wanted size.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

// The print preview of the record fitted to wanted (the preview window's
// client size less its caption); the null picture for a wanted size below 2
// pixels. Reads only the key fields of the record.
wxImage GetPrintPreviewImage(const PDCoreData& record, const wxSize& wanted);

// The master picture of a key at its natural size, composed afresh.
wxImage ComposePrintPreview(const PrintPreviewKey& key);

// The content picture of 1, 2, 4, 8 or 16 pages a sheet, in its landscape or
// portrait form; the null picture for any other page count.
const wxImage& GetPrintContentImage(unsigned pages, bool landscape);
// The same set for the image-shift preview.
const wxImage& GetShiftingContentImage(unsigned pages, bool landscape);
// The canvas of two sheets, landscape or portrait.
const wxImage& GetTwoPageSheetImage(bool landscape);

// The sheet inset by 9 pixels on every side; for 6 pages a sheet without a
// layout narrowed by a quarter along its longer side.
wxRect GetSheetContentRect(const wxImage& sheet, unsigned layout, unsigned nup);

// The print-preview cache of the process, and how many masters were composed
// so far (a hit composes none).
FittedPreviewImageCache<PrintPreviewKey>& PrintPreviewCache();
unsigned long PrintPreviewCompositions();
