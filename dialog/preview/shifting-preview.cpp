#include "shifting-preview.h"

#include <cstring>

#include "final-page-size.h"
#include "image-operations.h"
#include "preview-pictures.h"
#include "preview-provider.h"
#include "print-preview.h"

namespace {

constexpr unsigned kDriverShift = 2;   // ImageShiftType: the driver's own values
constexpr int kPortraitStep = 16;      // pixels of the base step, portrait sheet
constexpr int kLandscapeStep = 13;

enum Cells { kCellsSplit2, kCellsSplit4, kCellsGrid6, kCellsSplit8, kCellsGrid9, kCellsSplit16, kCellsCentred };

struct ShiftingStep {
    unsigned nup;
    unsigned pages;
    bool turned;
    Cells cells;
    int divisor;
    int addX;
    int addY;
    int backOffset;
};

const ShiftingStep kShiftingSteps[] = {
#define SHIFTING_STEP(nup, pages, turned, cells, divisor, addX, addY, m) \
    {nup, pages, turned, cells, divisor, addX, addY, m},
#include "shifting-steps.def"
#undef SHIFTING_STEP
};

enum ArrowSide { kBack, kFront };
enum ArrowAxis { kVertical, kHorizontal };

struct ShiftingArrow {
    ArrowSide side;
    ArrowAxis axis;
    int sign;
    const char* portrait;
    const char* landscape;
};

const ShiftingArrow kShiftingArrows[] = {
#define SHIFTING_ARROW(side, axis, sign, portrait, landscape) {side, axis, sign, portrait, landscape},
#include "shifting-arrows.def"
#undef SHIFTING_ARROW
};

int Sign(int32_t value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

const ShiftingStep& StepRow(unsigned layout, unsigned nup)
{
    const ShiftingStep& layoutRow = kShiftingSteps[0];
    if (layout >= 1 && layout <= 5)
        return layoutRow;
    for (const ShiftingStep& row : kShiftingSteps)
        if (row.nup == nup)
            return row;
    return kShiftingSteps[sizeof(kShiftingSteps) / sizeof(kShiftingSteps[0]) - 1];
}

// The content lines of the row pasted into the layer, inside r.
void PasteContent(const ShiftingStep& row, bool portrait, wxImage& layer, const wxRect& r)
{
    // The sheet's orientation asks for the landscape picture on a landscape
    // sheet; the turned one for the landscape picture on a portrait sheet.
    const bool landscape = row.turned ? portrait : !portrait;
    const wxImage& content = GetShiftingContentImage(row.pages, landscape);
    switch (row.cells) {
    case kCellsSplit2: PasteSameSplit2(content, layer, portrait, r); break;
    case kCellsSplit4: PasteSameSplit4(content, layer, portrait, r); break;
    case kCellsGrid6: PasteSameGrid6(content, layer, portrait, r); break;
    case kCellsSplit8: PasteSameSplit8(content, layer, portrait, r); break;
    case kCellsGrid9: PasteSameGrid9(content, layer, portrait, r); break;
    case kCellsSplit16: PasteSameSplit16(content, layer, portrait, r); break;
    case kCellsCentred: PasteCentred(content, layer, r, false); break;
    }
}

void PasteArrow(ArrowSide side, ArrowAxis axis, int sign, bool portrait, wxImage& canvas)
{
    for (const ShiftingArrow& arrow : kShiftingArrows)
        if (arrow.side == side && arrow.axis == axis && arrow.sign == sign)
            PasteImage(PreviewPicture(portrait ? arrow.portrait : arrow.landscape), canvas, 0, 0);
}

// Opaque white of the two-page picture's size; the null picture when that
// picture is missing.
wxImage WhiteCanvas(bool landscape)
{
    const wxSize size = PictureSize(GetTwoPageSheetImage(landscape));
    if (size.x < 1 || size.y < 1)
        return wxImage();
    wxImage canvas(size.x, size.y, false);
    std::memset(canvas.GetData(), 255, static_cast<size_t>(size.x) * size.y * 3);
    canvas.InitAlpha();   // opaque: the canvas has no mask colour
    return canvas;
}

// The layer centred in {a, b, W + a, H + b}: the width and height grow with
// the offset too, so the layer moves by about one and a half offsets.
void PasteShifted(const wxImage& layer, wxImage& canvas, int a, int b)
{
    const wxSize canvasSize = PictureSize(canvas);
    PasteCentred(layer, canvas, wxRect(a, b, canvasSize.x + a, canvasSize.y + b), false);
}

}  // namespace

wxImage ComposeShiftingPreview(const ShiftingPreviewKey& key)
{
    const bool portrait =
        PDGetFinalOrientation(static_cast<ePDLLayout>(key.Layout.value), static_cast<ePDLNUpCount>(key.NUpCount.value),
                              static_cast<ePDLOrientation>(key.Orientation.value)) == 0;
    const wxImage& page = PreviewPicture(portrait ? "SHIFTING_IMG_PORTRAIT" : "SHIFTING_IMG_LANDSCAPE");
    wxImage layer = PreviewPicture(portrait ? "SHIFTING_IMG_PORTRAITLINES" : "SHIFTING_IMG_LANDSCAPELINES");
    const int s = portrait ? kPortraitStep : kLandscapeStep;
    wxImage canvas = WhiteCanvas(!portrait);

    const ShiftingStep& row = StepRow(key.Layout.value, key.NUpCount.value);
    PasteContent(row, portrait, layer, GetSheetContentRect(page, key.Layout.value, key.NUpCount.value));
    const int stepX = s / row.divisor + row.addX;
    const int stepY = s / row.divisor + row.addY;
    const int m = row.backOffset;

    const int32_t H = key.HorizontalShift.Get();
    const int32_t V = key.VerticalShift.Get();
    const int32_t HB = key.HorizontalShiftBack.Get();
    const int32_t VB = key.VerticalShiftBack.Get();
    const bool duplex = key.Duplex.value != 0;
    // One test of the back's own shift for the offset and the arrows alike.
    const bool ownBackShift = key.ShiftFrontBack.value != 0;
    const bool arrows = key.ImageShiftType.value == kDriverShift;

    const int dxF = Sign(H) * stepX;
    const int dyF = Sign(V) * stepY;
    // The back is seen through the sheet: its horizontal shift is mirrored.
    const int dxB = duplex && ownBackShift ? -Sign(HB) * stepX : dxF;
    const int dyB = duplex && ownBackShift ? Sign(VB) * stepY : dyF;

    if (arrows && duplex) {
        PasteArrow(kBack, kVertical, Sign(ownBackShift ? VB : V), portrait, canvas);
        PasteArrow(kBack, kHorizontal, ownBackShift ? Sign(HB) : -Sign(H), portrait, canvas);
    }
    if (duplex)
        PasteShifted(layer, canvas, dxB + m, dyB + m);
    PasteCentred(page, canvas, wxRect(wxPoint(0, 0), PictureSize(canvas)), false);
    PasteShifted(layer, canvas, dxF, dyF);
    if (arrows) {
        PasteArrow(kFront, kVertical, Sign(V), portrait, canvas);
        PasteArrow(kFront, kHorizontal, Sign(H), portrait, canvas);
    }
    return canvas;
}

wxImage GetShiftingPreviewImage(const PDCoreData& record, const wxSize& wanted)
{
    return ProvideFittedPreview<ShiftingPreviewKey>(record, wanted, ComposeShiftingPreview);
}
