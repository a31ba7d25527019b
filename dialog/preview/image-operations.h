// Picture operations of the preview composers: pastes with alpha and mask
// colours, pastes into a rectangle by alignment bits with an optional half
// turn, the N-up cell layouts, B-spline resampling, fitting into a box and
// the empty transparent canvas. Free functions without state; main thread.
//
// Geometry divides with integer division truncated toward zero. A picture is
// valid when it has data and a width and height above 0; every paste ignores
// an invalid source.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <array>
#include <cstdint>

#include "value.h"

// Alignment bits of PasteImageAligned and PreviewCell; no bit is top-left.
enum PreviewAlignment : uint32_t {
    kAlignCentreX = 1,
    kAlignRight = 2,     // wins over kAlignCentreX
    kAlignCentreY = 16,
    kAlignBottom = 32,   // wins over kAlignCentreY
    kAlignCentre = kAlignCentreX | kAlignCentreY,
};

// One cell of a split paste. The picture is shared with its owner (the
// toolkit's pictures are reference counted), not copied.
struct PreviewCell {
    wxImage picture;
    uint32_t alignment = 0;
    bool turn = false;   // turned by 180 degrees
};

// x rounded half away from zero to a byte: the low byte of the rounded value,
// or of the truncated one where the rounding wrapped ([255.5, 256) gives 255).
template <>
unsigned char PDRound<unsigned char>(double x);

bool IsValidPicture(const wxImage& picture);

// The size of a picture; 0 x 0 for the null picture (whose own accessors
// assert).
inline wxSize PictureSize(const wxImage& picture)
{
    return picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
}

// The part {source x, source y, width, height} of a source placed at (x, y)
// that lands on the destination; a width or height below 1 pastes nothing.
wxRect ClipPasteRect(const wxImage& source, const wxImage& destination, int x, int y);

// Blends the source onto the destination with its top-left corner at (x, y),
// clipped to the destination.
//
// A source with alpha: the destination gets an alpha channel when it has none
// (opaque where it was drawn, transparent at its mask colour), then every
// pixel is blended without dividing by the resulting alpha (a half
// transparent source over a transparent canvas keeps half its colour). Source
// pixels of the source's mask colour count as transparent unless the
// destination has the same mask colour.
// A source without alpha: its colours are copied, except its mask-coloured
// pixels when the destination has no mask colour or another one; a
// destination with alpha becomes opaque where the source was copied.
void PasteImage(const wxImage& source, wxImage& destination, int x, int y);

// Pastes the source into rect by the alignment bits; with turn the source is
// turned by 180 degrees and the alignment mirrored (0<->34, 1<->33, 2<->32,
// 16<->18). A picture larger than rect sticks out; nothing clips it to rect.
void PasteImageAligned(const wxImage& source, wxImage& destination, const wxRect& rect, uint32_t alignment,
                       bool turn);
void PasteCentred(const wxImage& source, wxImage& destination, const wxRect& rect, bool turn);

// Halves and thirds of a rectangle; the last one does not stretch to the edge.
wxRect TopHalf(const wxRect& r);
wxRect BottomHalf(const wxRect& r);
wxRect LeftHalf(const wxRect& r);
wxRect RightHalf(const wxRect& r);
wxRect TopThird(const wxRect& r);
wxRect MiddleThird(const wxRect& r);
wxRect BottomThird(const wxRect& r);
wxRect LeftThird(const wxRect& r);
wxRect CentreThird(const wxRect& r);
wxRect RightThird(const wxRect& r);

// Cell layouts; the cells are given in reading order (left to right, then top
// to bottom). vertical: 2 cells stacked, 8 cells as 4 rows x 2 columns; for 4
// and 16 cells it only changes the order of pasting. tall: 6 cells as 3 rows
// x 2 columns, pasted column by column; columnsFirst: 9 cells pasted column by
// column.
void PasteSplit2(wxImage& destination, bool vertical, const wxRect& rect, const PreviewCell& c1,
                 const PreviewCell& c2);
void PasteSplit4(wxImage& destination, bool vertical, const wxRect& rect, const std::array<PreviewCell, 4>& cells);
void PasteSplit8(wxImage& destination, bool vertical, const wxRect& rect, const std::array<PreviewCell, 8>& cells);
void PasteSplit16(wxImage& destination, bool vertical, const wxRect& rect,
                  const std::array<PreviewCell, 16>& cells);
void PasteGrid6(wxImage& destination, bool tall, const wxRect& rect, const std::array<PreviewCell, 6>& cells);
void PasteGrid9(wxImage& destination, bool columnsFirst, const wxRect& rect,
                const std::array<PreviewCell, 9>& cells);

// The same layouts with one source centred in every cell; turn flag i belongs
// to cell i in reading order.
void PasteSameSplit2(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 2>& turns = {});
void PasteSameSplit4(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 4>& turns = {});
void PasteSameSplit8(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 8>& turns = {});
void PasteSameSplit16(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                      const std::array<bool, 16>& turns = {});
void PasteSameGrid6(const wxImage& source, wxImage& destination, bool tall, const wxRect& rect,
                    const std::array<bool, 6>& turns = {});
void PasteSameGrid9(const wxImage& source, wxImage& destination, bool columnsFirst, const wxRect& rect,
                    const std::array<bool, 9>& turns = {});

// Kernel weight of the cubic B-spline at distance t.
double SplineWeight(double t);

// The picture resampled to width x height with the cubic B-spline kernel (16
// source pixels a result pixel, edges repeated); a mask colour becomes alpha.
// The null picture for an invalid picture or a size of 0 or less.
wxImage RescaleImage(const wxImage& picture, int width, int height);

// RescaleImage to width x factor and height x factor, truncated.
wxImage ScaleImage(const wxImage& picture, double factor);

// The size of the picture fitted into box, keeping its aspect ratio: one
// pixel smaller than the box on its limiting side; small pictures grow.
// 0 x 0 for an invalid picture or a box below 2 pixels either way.
wxSize FitSize(const wxImage& picture, const wxSize& box);

// Sets output to the picture fitted into box (shared when the size does not
// change; the null picture when the fitted size is empty) and returns the
// fitted size.
wxSize FitImage(const wxImage& picture, const wxSize& box, wxImage& output);

// A picture without alpha gets a transparent alpha channel and white colour;
// one with alpha is left as it is. Composers make empty canvases with it.
void ClearImage(wxImage& picture);

// Makes the picture's pixel data its own, so that changing it leaves other
// holders of the same data alone.
void MakeExclusive(wxImage& picture);
