/*
 * Works out the sheet that leaves the printer from the page, the target size, the layout, the N-up
 * count, the orientation and the binding. Standard sizes are first expanded to their table
 * dimensions and converted to micrometres. A layout then doubles the page across its width, and
 * the result is matched against the paper size table: exactly first, then by the nearest area
 * within 1/24 inch. The record overload only unpacks fields and copies the name fields into
 * bounded strings before calling the main overload.
 */
#include "final-page-size.h"

#include <cstring>
#include <limits>
#include <string>

#include "paper.h"
#include "value.h"

namespace {

// The wide papers are 5080 micrometres larger than their base size in both
// directions; two wide pages side by side share one such margin.
constexpr uint64_t kWideMargin = 5080;

// Clamps a 64-bit product to the 32-bit field, so a doubled height above 4294967295 micrometres is
// stored as that maximum instead of wrapping.
uint32_t Saturate32(uint64_t value)
{
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value > kMax ? kMax : value);
}

bool IsTargetAuto(ePDLTargetPaperSize target)
{
    return target == ePDLTargetPaperSize_Auto;
}

// Any value at or past Custom counts as custom, so out-of-range target values also skip the table
// search.
bool IsTargetCustom(ePDLTargetPaperSize target)
{
    return target >= ePDLTargetPaperSize_Custom;
}

// A length of a custom size field, in units of 1/denominator millimetre, in
// micrometres.
uint32_t Micrometres(unsigned int value, uint32_t denominator)
{
    return static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(value),
                                                 static_cast<unsigned long>(denominator), 1000ul));
}

uint32_t OrientationOfSheet(ePDLLayout layout, ePDLNUpCount nup, ePDLOrientation orientation)
{
    // Orientations past landscape or N-up counts past 16 leave the orientation undetermined (2)
    // rather than turning it.
    if (orientation > ePDLOrientation_Land || nup > ePDLNUpCount_16)
        return 2;  // not determined
    return PDGetFinalOrientation(layout, nup, orientation);
}

// The feed direction the binding side asks for: 1 when the binding edge is
// a long edge of a landscape sheet or the top of a portrait one, else 2.
uint32_t FeedDirectionForBinding(uint32_t orientation, ePDLBinding binding)
{
    // An undetermined orientation or a binding past Top gives 0. Example: Left on portrait
    // compares true with false and gives 2; Top on portrait compares false with false and gives 1.
    if (orientation > ePDLOrientation_Land || binding > ePDLBinding_Top)
        return 0;
    const bool sideBinding = binding == ePDLBinding_Left || binding == ePDLBinding_Right;
    const bool landscape = orientation == ePDLOrientation_Land;
    return sideBinding == landscape ? 1 : 2;
}

bool FitsExactly(const PDLPaperSize& row, uint32_t width, uint32_t height)
{
    return (row.width == width && row.height == height) ||
           (row.width == height && row.height == width);
}

uint32_t Distance(uint32_t a, uint32_t b)
{
    return a > b ? a - b : b - a;
}

bool FitsWithin(const PDLPaperSize& row, uint32_t width, uint32_t height, uint32_t tolerance)
{
    // The tolerance applies to each side separately, with the sheet taken either way round.
    return (Distance(row.width, width) <= tolerance && Distance(row.height, height) <= tolerance) ||
           (Distance(row.width, height) <= tolerance && Distance(row.height, width) <= tolerance);
}

const PDLPaperSize* FindExactRow(uint32_t width, uint32_t height)
{
    // The first row in table order wins when several rows match.
    for (const PDLPaperSize& row : PDLPaperSizeTable) {
        if (FitsExactly(row, width, height))
            return &row;
    }
    return nullptr;
}

// The row within 1/24 inch whose area is nearest the sheet's, the earlier
// one on a tie; among the wide papers only, or among all others.
const PDLPaperSize* FindNearRow(uint32_t width, uint32_t height, bool widePapers)
{
    // 25400 / 24 is about 1058 micrometres on each side.
    static const uint32_t kTolerance = static_cast<uint32_t>(PDRound<unsigned long>(25400.0 / 24.0));
    // The area is computed in 64 bits, because the product of two 32-bit lengths can exceed 32
    // bits.
    const uint64_t area = static_cast<uint64_t>(width) * height;
    const PDLPaperSize* best = nullptr;
    uint64_t bestDifference = 0;
    for (const PDLPaperSize& row : PDLPaperSizeTable) {
        if (PDIsWidePaper(row.size) != widePapers || !FitsWithin(row, width, height, kTolerance))
            continue;
        const uint64_t rowArea = static_cast<uint64_t>(row.width) * row.height;
        const uint64_t difference = rowArea > area ? rowArea - area : area - rowArea;
        // The strict comparison keeps the earlier row on an equal difference.
        if (!best || difference < bestDifference) {
            best = &row;
            bestDifference = difference;
        }
    }
    return best;
}

}  // namespace

PDFinalPageSize::PDFinalPageSize()
    : pageSize(ePDLPageSize_Custom), width(0), height(0), name{}, feedDirection(0), orientation(2)
{
}

ePDLOrientation PDGetFinalOrientation(ePDLLayout layout, ePDLNUpCount nup, ePDLOrientation orientation)
{
    // Example: Port with layout None and NUpCount_4 stays Port; with NUpCount_2 it becomes Land.
    const bool turned = layout != ePDLLayout_None || nup == ePDLNUpCount_2 ||
                        nup == ePDLNUpCount_6 || nup == ePDLNUpCount_8;
    if (!turned)
        return orientation;
    return orientation == ePDLOrientation_Port ? ePDLOrientation_Land : ePDLOrientation_Port;
}

PDFinalPageSize PDGetFinalPageSize(ePDLPageSize page, unsigned int customWidth,
                                   unsigned int customHeight, const char* pageName,
                                   ePDLTargetPaperSize target, unsigned int targetWidth,
                                   unsigned int targetHeight, const char* targetName,
                                   ePDLLayout layout, ePDLNUpCount nup,
                                   ePDLOrientation orientation, ePDLBinding binding)
{
    PDFinalPageSize result;
    // An out-of-range layout is treated as None, so it neither doubles the page nor turns the
    // sheet.
    if (layout >= ePDLLayout_Count)
        layout = ePDLLayout_None;

    result.orientation = OrientationOfSheet(layout, nup, orientation);

    const uint32_t pageScale = sPDLCustomPageSizeWidth.denominator;
    const uint32_t targetScale = sPDLCustomTargetPaperSizeWidth.denominator;
    // For a standard page or target, its table dimensions overwrite the given width and height in
    // that field's units. Only the custom target keeps the size passed in.
    if (page != ePDLPageSize_Custom)
        PDGetPaperSizeExtensions(page, customWidth, customHeight, pageScale);
    if (!IsTargetAuto(target) && target != ePDLTargetPaperSize_Custom)
        PDGetPaperSizeExtensions(PDTargetPaperSizeToPageSize(target), targetWidth, targetHeight,
                                 targetScale);

    // The feed direction is set from the sheet's orientation, before a custom target resets it to
    // 0 below.
    result.feedDirection = FeedDirectionForBinding(result.orientation, binding);

    uint32_t width;
    uint32_t height;
    if (!IsTargetAuto(target)) {
        width = Micrometres(targetWidth, targetScale);
        height = Micrometres(targetHeight, targetScale);
    } else {
        const uint64_t pageWidth = Micrometres(customWidth, pageScale);
        const uint64_t pageHeight = Micrometres(customHeight, pageScale);
        // Without a layout the page is the sheet. With one, two pages stand side by side, so the
        // sheet is the page height wide and twice the page width high. Example: 210000 x 297000
        // becomes 297000 x 420000.
        if (layout == ePDLLayout_None) {
            width = static_cast<uint32_t>(pageWidth);
            height = static_cast<uint32_t>(pageHeight);
        } else if (PDIsWidePaper(page)) {
            // Two wide pages side by side sharing one margin (a wide page is
            // always at least a margin wide).
            const uint64_t inner = pageWidth > kWideMargin ? pageWidth - kWideMargin : 0;
            width = static_cast<uint32_t>(pageHeight);
            height = Saturate32(2 * inner + kWideMargin);
        } else {
            width = static_cast<uint32_t>(pageHeight);
            height = Saturate32(2 * pageWidth);
        }
    }
    result.width = width;
    result.height = height;

    // A custom target is never matched: its given size stays, its feed direction is undetermined,
    // and its name, truncated to the field, is taken.
    if (IsTargetCustom(target)) {
        result.feedDirection = 0;
        if (targetName)
            PDutf8cpy_s(result.name, targetName, sizeof(result.name));
        return result;
    }
    // The page's name is kept only when the sheet is the custom page itself: Auto target, custom
    // page and no layout.
    if (IsTargetAuto(target) && page == ePDLPageSize_Custom && layout == ePDLLayout_None && pageName)
        PDutf8cpy_s(result.name, pageName, sizeof(result.name));

    // An exact match keeps the sheet's own width and height, even when the row lists them the
    // other way round.
    if (const PDLPaperSize* row = FindExactRow(width, height)) {
        result.pageSize = row->size;
        return result;
    }
    // The near search stays among the wide papers when the page (for Auto) or the target's page
    // size is wide, otherwise among all the others.
    const bool widePapers = IsTargetAuto(target) ? PDIsWidePaper(page)
                                                 : PDIsWidePaper(PDTargetPaperSizeToPageSize(target));
    // The near row's width and height replace the sheet's. When no row is within tolerance,
    // pageSize stays Custom with the computed size.
    if (const PDLPaperSize* row = FindNearRow(width, height, widePapers)) {
        result.pageSize = row->size;
        result.width = row->width;
        result.height = row->height;
    }
    return result;
}

PDFinalPageSize PDGetFinalPageSize(const PDCoreData& core)
{
    // The name fields are read only up to their own size, terminated or not.
    const std::string pageName = PDtoString(core.PageSizeName.text(), tCDPageSizeName::kWidth);
    const std::string targetName =
        PDtoString(core.TargetPaperSizeName.text(), tCDTargetPaperSizeName::kWidth);
    // The enums are cast unchecked. Layout, N-up, orientation and binding out of range are handled
    // by the main overload's range tests.
    return PDGetFinalPageSize(static_cast<ePDLPageSize>(core.PageSize.value),
                              core.CustomPageSizeWidth.Get(), core.CustomPageSizeHeight.Get(),
                              pageName.c_str(), static_cast<ePDLTargetPaperSize>(core.TargetPaperSize.value),
                              core.CustomTargetPaperSizeWidth.Get(),
                              core.CustomTargetPaperSizeHeight.Get(), targetName.c_str(),
                              static_cast<ePDLLayout>(core.Layout.value),
                              static_cast<ePDLNUpCount>(core.NUpCount.value),
                              static_cast<ePDLOrientation>(core.Orientation.value),
                              static_cast<ePDLBinding>(core.Binding.value));
}
