/*
 * Composes the print-preview master. A blank sheet is chosen by the final orientation, and the
 * pages are laid into it by Layout and NUpCount. Two copies then get the punch, staple and stitch
 * marks and the page numbers. Both are pasted onto the two-sheet canvas, the second at the top
 * right and the first at the bottom left over it. Pictures come through PreviewPicture. Masters
 * live in a fitted cache that empties when the picture generation changes, and a counter records
 * each composition so hits can be told from misses.
 */
#include "print-preview.h"

#include <algorithm>
#include <string>

#include "final-page-size.h"
#include "image-operations.h"
#include "page-numbers.h"
#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

constexpr int kSheetInset = 9;   // pixels between a sheet's edge and its content

// These values index the kAlignment tables of DrawPunch and DrawStaple, so they must stay 0, 1 and
// 2 in this order.
constexpr unsigned kBindingLeft = 0;
constexpr unsigned kBindingRight = 1;
constexpr unsigned kBindingTop = 2;

// Bumped once per ComposePrintPreview and never reset.
unsigned long compositions = 0;

// Gives ContentImage a reference to return for page counts that have no picture.
const wxImage& NullPicture()
{
    static const wxImage null;
    return null;
}

bool IsPageCount(unsigned pages)
{
    return pages == 1 || pages == 2 || pages == 4 || pages == 8 || pages == 16;
}

const wxImage& ContentImage(const char* prefix, unsigned pages, bool landscape)
{
    if (!IsPageCount(pages))
        return NullPicture();
    // For example, prefix PRINTPREVIEW_IMG_CONTENT_1_ with 4 pages in landscape gives
    // PRINTPREVIEW_IMG_CONTENT_1_4_L.
    const std::string name = std::string(prefix) + std::to_string(pages) + (landscape ? "_L" : "_P");
    return PreviewPicture(name.c_str());
}

// The facts of one composition, taken from the key.
struct Composition {
    const PrintPreviewKey& key;
    bool portrait;      // the sheet that leaves the printer is portrait
    bool topBinding;
    wxRect content;     // where the pages go
    wxRect plain;       // the 9-pixel inset, where the punch and staple marks go
};

// The content layer of the sheet, by Layout and NUpCount.
void DrawContent(const Composition& c, wxImage& sheet)
{
    const bool P = c.portrait;
    const unsigned layout = c.key.Layout.value;
    const unsigned nup = c.key.NUpCount.value;
    // Layouts 1 to 5 use the two-cell split whatever NUpCount says. Only layout 5 sets a turn
    // flag: the first when RevSide2RR is 0 or 2, the second otherwise.
    if (layout >= 1 && layout <= 5) {
        std::array<bool, 2> turns = {false, false};
        if (layout == 5) {
            const unsigned revSide = c.key.RevSide2RR.value;
            turns = (revSide == 0 || revSide == 2) ? std::array<bool, 2>{true, false} : std::array<bool, 2>{false, true};
        }
        PasteSameSplit2(GetPrintContentImage(2, P), sheet, P, c.content, turns);
        return;
    }
    // Counts 2, 5 and 6 and the default pass !P and so ask for the other orientation's picture.
    // NUpCount 0 or above 6 centres a single page.
    switch (nup) {
    case 1: PasteSameSplit2(GetPrintContentImage(2, P), sheet, P, c.content); break;
    case 2: PasteSameSplit4(GetPrintContentImage(4, !P), sheet, P, c.content); break;
    case 3: PasteSameGrid6(GetPrintContentImage(8, P), sheet, P, c.content); break;
    case 4: PasteSameSplit8(GetPrintContentImage(8, P), sheet, P, c.content); break;
    case 5: PasteSameGrid9(GetPrintContentImage(8, !P), sheet, P, c.content); break;
    case 6: PasteSameSplit16(GetPrintContentImage(16, !P), sheet, P, c.content); break;
    default: PasteCentred(GetPrintContentImage(1, !P), sheet, c.content, false); break;
    }
}

void PasteOnBoth(const wxImage& mark, wxImage& first, wxImage& second, const wxRect& rect, uint32_t alignment)
{
    // A mark name with no picture draws nothing on either sheet.
    if (!IsValidPicture(mark))
        return;
    PasteImageAligned(mark, first, rect, alignment, false);
    PasteImageAligned(mark, second, rect, alignment, false);
}

std::string MarkName(const char* kind, bool portrait, const char* edge)
{
    // For example, kind P2 on a portrait sheet with edge _T gives PRINTPREVIEW_IMG_P2P_T.
    return std::string("PRINTPREVIEW_IMG_") + kind + (portrait ? "P" : "L") + edge;
}

void DrawPunch(const Composition& c, wxImage& first, wxImage& second)
{
    static const char* const kHoles[4] = {"P2", "P3", "P4", "P10"};
    const unsigned punch = c.key.Punch.value;
    const unsigned binding = c.key.Binding.value;
    // Punch 0 draws nothing, and so do values above 4 or a binding past top. This check also keeps
    // the kHoles and kAlignment indexes in range.
    if (punch < 1 || punch > 4 || binding > kBindingTop)
        return;
    const std::string name = MarkName(kHoles[punch - 1], c.portrait, c.topBinding ? "_T" : "_LR");
    // Indexed by binding: left is centred vertically, right is centred vertically and
    // right-aligned, and top is centred horizontally.
    static const uint32_t kAlignment[3] = {kAlignCentreY, kAlignCentreY | kAlignRight, kAlignCentreX};
    PasteOnBoth(PreviewPicture(name.c_str()), first, second, c.plain, kAlignment[binding]);
}

void DrawStaple(const Composition& c, wxImage& first, wxImage& second)
{
    const unsigned staple = c.key.Staple.value;
    const unsigned binding = c.key.Binding.value;
    if (staple < 1 || staple > 4 || binding > kBindingTop)
        return;
    std::string name;
    // Staple 4 uses the two-staple mark along the binding edge. Values 1 to 3 use the
    // single-staple picture for the left or right side.
    if (staple == 4) {
        name = MarkName("S2", c.portrait, c.topBinding ? "_T" : "_LR");
    } else {
        // With a side binding the staple sits on the binding side whatever
        // corner was chosen.
        const bool right = c.topBinding ? staple == 2 : binding == kBindingRight;
        name = MarkName("S1", c.portrait, right ? "_R" : "_L");
    }
    // A left binding adds no alignment flags.
    static const uint32_t kAlignment[3] = {0, kAlignRight, kAlignCentreX};
    PasteOnBoth(PreviewPicture(name.c_str()), first, second, c.plain, kAlignment[binding]);
}

// Saddle stitch: staples along the fold in the middle of the sheet.
void DrawStitch(const Composition& c, const wxImage& blank, wxImage& first, wxImage& second)
{
    // Only Stitch value 1 draws a mark.
    if (c.key.Stitch.value != 1)
        return;
    wxImage mark;
    if (c.portrait) {
        mark = PreviewPicture("PRINTPREVIEW_IMG_S2L_T");
    } else {
        // On a landscape sheet the portrait mark is fitted into a square of the blank's shorter
        // side less both insets. A blank 322 wide and 246 high gives 228 x 228.
        const int side = std::min(PictureSize(blank).x, PictureSize(blank).y) - 2 * kSheetInset;
        FitImage(PreviewPicture("PRINTPREVIEW_IMG_S2P_LR"), wxSize(side, side), mark);
    }
    // The stitch is centred on the content rectangle, not the plain inset.
    PasteOnBoth(mark, first, second, c.content, kAlignCentre);
}

}  // namespace

const wxImage& GetPrintContentImage(unsigned pages, bool landscape)
{
    return ContentImage("PRINTPREVIEW_IMG_CONTENT_1_", pages, landscape);
}

const wxImage& GetShiftingContentImage(unsigned pages, bool landscape)
{
    return ContentImage("SHIFTING_IMG_CONTENT_1_", pages, landscape);
}

const wxImage& GetTwoPageSheetImage(bool landscape)
{
    return PreviewPicture(landscape ? "PRINTPREVIEW_IMG_2PAGELANDSCAPE" : "PRINTPREVIEW_IMG_2PAGEPORTRAIT");
}

wxRect GetSheetContentRect(const wxImage& sheet, unsigned layout, unsigned nup)
{
    const int W = PictureSize(sheet).x;
    const int H = PictureSize(sheet).y;
    const int w = W - 2 * kSheetInset;
    const int h = H - 2 * kSheetInset;
    // Six pages without a layout lose a quarter of the longer inner side, half at each end. For W
    // 322 and H 246: w is 304 and q is 76, giving x 47 and width 228.
    if (layout == 0 && nup == 3) {   // 6 pages a sheet
        if (W >= H) {
            const int q = w / 4;
            return wxRect(kSheetInset + q / 2, kSheetInset, w - q, h);
        }
        const int q = h / 4;
        return wxRect(kSheetInset, kSheetInset + q / 2, w, h - q);
    }
    return wxRect(kSheetInset, kSheetInset, w, h);
}

wxImage ComposePrintPreview(const PrintPreviewKey& key)
{
    ++compositions;
    // A result of 0 from PDGetFinalOrientation is taken as a portrait sheet.
    const bool portrait =
        PDGetFinalOrientation(static_cast<ePDLLayout>(key.Layout.value), static_cast<ePDLNUpCount>(key.NUpCount.value),
                              static_cast<ePDLOrientation>(key.Orientation.value)) == 0;
    const wxImage& blank = PreviewPicture(portrait ? "PRINTPREVIEW_IMG_PORTRAIT" : "PRINTPREVIEW_IMG_LANDSCAPE");
    // content follows Layout and NUpCount, while plain is taken with 0, 0, so marks keep the full
    // inset even for six pages.
    const Composition c{key, portrait, key.Binding.value == kBindingTop,
                        GetSheetContentRect(blank, key.Layout.value, key.NUpCount.value),
                        GetSheetContentRect(blank, 0, 0)};

    // The content layer is drawn once and shared by both sheets.
    wxImage working = blank;
    DrawContent(c, working);
    // Both sheets start from the same pixels; the first paste on either makes
    // its data its own.
    wxImage first = working;
    wxImage second = working;
    // Punch, staple and stitch come before the page numbers, so the numbers are drawn over the
    // marks.
    DrawPunch(c, first, second);
    DrawStaple(c, first, second);
    DrawStitch(c, blank, first, second);
    DrawPageNumbers(first, second, c.content, key, portrait);

    // Passing !portrait as the landscape flag picks the canvas that matches the sheets.
    wxImage canvas = GetTwoPageSheetImage(!portrait);
    // The second sheet is pasted first so the first sheet overlaps it.
    PasteImage(second, canvas, PictureSize(canvas).x - PictureSize(second).x, 0);
    PasteImage(first, canvas, 0, PictureSize(canvas).y - PictureSize(first).y);
    return canvas;
}

FittedPreviewImageCache<PrintPreviewKey>& PrintPreviewCache()
{
    // This is the same instance ProvideFittedPreview uses, since PreviewCacheOf keeps one static
    // per cache type.
    return PreviewCacheOf<FittedPreviewImageCache<PrintPreviewKey>>();
}

unsigned long PrintPreviewCompositions()
{
    return compositions;
}

wxImage GetPrintPreviewImage(const PDCoreData& record, const wxSize& wanted)
{
    // The key is built from the record, and ComposePrintPreview runs only on a cache miss.
    return ProvideFittedPreview<PrintPreviewKey>(record, wanted, ComposePrintPreview);
}
