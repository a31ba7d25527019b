// The page numbers of the print preview: which page the printer puts in which
// cell of the two sheets (booklets, adhesive binding, 2-in-1, the repeat
// layouts and N-up, forward or reverse, the back sides of two-sided printing
// and the reverse delivery order), drawn as pictures composed from the digit
// pictures, and for two-sided printing a turned-up corner on each sheet that
// shows the number of the page on its back.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>

#include "image-operations.h"
#include "preview-cache.h"

// Maps a cell number of the preview (from 1) to a page number.
struct PageOrder {
    bool reversed = false;            // ImposDir is Reverse: each group of columns is read backwards
    uint32_t columns = 0;             // cells of a row, or all pages shown for booklets and adhesive binding
    uint32_t rows = 0;                // rows of a side; 0: no per-side handling
    bool backSidesReversed = false;   // duplex with top binding: every back side is read backwards
};

// The two sheets of the print preview as one pair of pictures.
struct SheetPair {
    wxImage& first;
    wxImage& second;
    bool vertical;     // portrait sheet: two cells are stacked
    wxRect content;    // the sheet's content rectangle
    bool exchange;     // reverse delivery order (Nto1): the sheets change numbers
};

// The picture of the number n: a digit picture, or one composed from the
// pictures of n / 10 and n mod 10 and kept for the process. The null picture
// when its digits are missing.
const wxImage& PageNumberImage(uint32_t n);

// The page in cell (from 1); 0 for cell 0.
uint32_t LogicalPage(const PageOrder& order, uint32_t cell);

PreviewCell MakeNumberCell(const PageOrder& order, uint32_t cell, uint32_t alignment);
PreviewCell MakeCentredNumberCell(const PageOrder& order, uint32_t cell);

// own; with exchange the other cell's picture in own's place.
PreviewCell SelectPreviewCell(const SheetPair& pair, const PreviewCell& own, const PreviewCell& other);

// Two cells on each sheet, the cells exchanged between the sheets when the
// pair says so.
void PasteSheetPair(SheetPair& pair, const PreviewCell& f1, const PreviewCell& f2, const PreviewCell& s1,
                    const PreviewCell& s2);

// Makes the part of rect inside the picture transparent black (black where
// the picture has no alpha).
void ClearImageRect(const wxRect& rect, wxImage& picture);

// {0, 0, width, height} of the picture.
wxRect ImageBounds(const wxImage& picture);

// Draws the page numbers of key's layout on both sheets and, for two-sided
// printing, the turned corners. content: the content rectangle of the sheets.
void DrawPageNumbers(wxImage& first, wxImage& second, const wxRect& content, const PrintPreviewKey& key,
                     bool portraitSheet);
