/*
 * Computes the geometry of tab-paper previews. BuildTabOutline turns driver-unit sizes into an
 * eight-point outline of one tab sheet in micrometres. ScaleTabOutline and OffsetTabOutline move
 * that outline into window pixels with saturating sums. GetTabStackFrame fixes the scale and
 * offsets for a window, BuildStackOutline joins the two steps, and HitTestTabStack uses them to
 * find the clicked tab. FitTabPreview and PlaceDimensionLabel lay out a single-tab view and its
 * labels.
 */
#include "tab-geometry.h"

#include <algorithm>
#include <climits>

#include "paper.h"
#include "value.h"

namespace {

// value units as micrometres, in 64 bits: rounded to the nearest when a unit
// is finer than a micrometre, truncated otherwise.
int64_t ToMicrometres(uint32_t value, unsigned long unitsPerMm)
{
    // A uint32 value times 1000 cannot overflow 64 bits. For example, 2101 units at 2000 per mm is
    // 1050.5, which becomes (2101000 + 1000) / 2000 = 1051.
    const uint64_t product = static_cast<uint64_t>(value) * 1000u;
    const uint64_t half = unitsPerMm > 1000 ? unitsPerMm / 2 : 0;
    return static_cast<int64_t>((product + half) / unitsPerMm);
}

int SaturatedSum(int a, int b)
{
    // A far-off offset is pinned at INT_MIN or INT_MAX instead of wrapping.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

TabOutline BuildTabOutline(unsigned long unitsPerMm, uint32_t tabSheetWidth, uint32_t tabSheetHeight,
                           uint32_t baseSheetWidth, uint32_t /*baseSheetHeight*/, uint32_t spaceAbove,
                           uint32_t spaceBelow, uint32_t tabHeight, uint16_t positions, uint32_t index,
                           int shape)
{
    TabOutline outline{};
    // Zero positions count as one tab that spans from e to b - f.
    const int64_t n = positions == 0 ? 1 : positions;
    // These early returns hand back the zeroed outline, whose valid field is false.
    if (unitsPerMm == 0 || index >= n) {
        return outline;
    }
    const int64_t a = ToMicrometres(tabSheetWidth, unitsPerMm);
    const int64_t b = ToMicrometres(tabSheetHeight, unitsPerMm);
    const int64_t c = ToMicrometres(baseSheetWidth, unitsPerMm);
    int64_t e = ToMicrometres(spaceAbove, unitsPerMm);
    int64_t f = ToMicrometres(spaceBelow, unitsPerMm);
    int64_t g = ToMicrometres(tabHeight, unitsPerMm);
    // A zero-height tab sheet, or one narrower than its base sheet, has no tab strip.
    if (b == 0 || a < c) {
        return outline;
    }
    // Margins that leave no room are dropped entirely, giving the tabs the whole height.
    if (b <= e + f) {
        e = 0;
        f = 0;
    }
    g = std::min(g, b - e - f);

    // xl moves the sheet by half the extension for the pulled-out shape, xs is the base edge and
    // xt is the tab's outer edge. For a 230 mm sheet on a 210 mm base with the pulled-out shape:
    // xl 10, xs 220, xt 240.
    const int64_t extension = a - c;
    const int64_t xl = shape == kTabShapePulledOut ? extension / 2 : 0;
    const int64_t xs = xl + c;
    const int64_t xt = xl + a + (shape == kTabShapeWidened ? extension / 2 : 0);

    // The first tab starts at e, the last ends at b - f and the gaps between
    // them are equal; a negative remainder makes the tabs overlap.
    const int64_t i = index;
    int64_t top = e;
    int64_t bottom = b - f;
    if (n > 1) {
        // For e 0, f 0, b 300, g 50 and n 4, the remaining 100 is spread over 3 gaps. Index 2
        // gives top 166 and bottom 216, and index 3 ends at 300.
        top = e + i * g + ((b - e - f - n * g) * i) / (n - 1);
        bottom = top + g;
    }
    const auto u = [](int64_t v) { return static_cast<uint32_t>(v); };
    // The points go from the base's x at b, to the base edge, around the tab between bottom and
    // top, then back to y 0.
    outline.p[0] = {u(xl), u(b)};
    outline.p[1] = {u(xs), u(b)};
    outline.p[2] = {u(xs), u(bottom)};
    outline.p[3] = {u(xt), u(bottom)};
    outline.p[4] = {u(xt), u(top)};
    outline.p[5] = {u(xs), u(top)};
    outline.p[6] = {u(xs), 0};
    outline.p[7] = {u(xl), 0};
    outline.valid = true;
    return outline;
}

ScaledTabOutline ScaleTabOutline(const TabOutline& outline, double xScale, double yScale, int xOffset,
                                 int yOffset)
{
    ScaledTabOutline scaled{};
    for (int k = 0; k < 8; ++k) {
        scaled.p[k].x = SaturatedSum(PDRound<int>(outline.p[k].x * xScale), xOffset);
        scaled.p[k].y = SaturatedSum(PDRound<int>(outline.p[k].y * yScale), yOffset);
    }
    // An invalid outline still gets scaled points, and only valid tells callers to ignore them.
    scaled.valid = outline.valid;
    return scaled;
}

ScaledTabOutline OffsetTabOutline(const ScaledTabOutline& outline, int dx, int dy)
{
    ScaledTabOutline moved = outline;
    for (auto& point : moved.p) {
        point.x = SaturatedSum(point.x, dx);
        point.y = SaturatedSum(point.y, dy);
    }
    return moved;
}

bool GetTabSheetSizes(ePDLPageSize page, unsigned long unitsPerMm, TabSheetSizes& sizes)
{
    // sizes is written only on success.
    if (!PDIsTabPaper(page) || unitsPerMm == 0) {
        return false;
    }
    TabSheetSizes found{};
    // The first call reads the tab sheet and the second reads the page that
    // PDWidePageSizeToPageSize maps it to.
    if (!PDGetPaperSizeExtensions(page, found.tabWidth, found.tabHeight, unitsPerMm) ||
        !PDGetPaperSizeExtensions(PDWidePageSizeToPageSize(page), found.baseWidth, found.baseHeight,
                                  unitsPerMm)) {
        return false;
    }
    sizes = found;
    return true;
}

bool GetTabStackFrame(const TabStack& stack, int width, int height, TabStackFrame& frame)
{
    // The limit keeps positions within the hits array of HitTestTabStack.
    if (stack.positions == 0 || stack.positions > kMaxTabPositions ||
        !GetTabSheetSizes(stack.page, stack.unitsPerMm, frame.sheets)) {
        return false;
    }
    // The Letter Tab sheet is drawn a little lower than the A4 Tab sheet.
    const int drawnHeight = height - (stack.page == ePDLPageSize_ZVA4Tab ? 10 : 14);
    if (drawnHeight <= 0) {
        return false;
    }
    // The full tab-sheet height is mapped onto drawnHeight. The clamp to 1 keeps the division
    // defined.
    const int64_t sheetHeight = std::max<int64_t>(ToMicrometres(frame.sheets.tabHeight, stack.unitsPerMm), 1);
    frame.scale = static_cast<double>(drawnHeight) / static_cast<double>(sheetHeight);
    // Only the right part of the sheet, with its tabs, lies inside the window.
    frame.xOffset = -(width / 2);
    // The spare height is split evenly above and below. For example, height 200 on A4 Tab gives
    // drawnHeight 190 and yOffset 5.
    frame.yOffset = (height - drawnHeight) / 2;
    return true;
}

ScaledTabOutline BuildStackOutline(const TabStack& stack, const TabStackFrame& frame, uint32_t index,
                                   int shape)
{
    const TabSheetSizes& s = frame.sheets;
    const TabOutline outline =
        BuildTabOutline(stack.unitsPerMm, s.tabWidth, s.tabHeight, s.baseWidth, s.baseHeight, stack.spaceAbove,
                        stack.spaceBelow, stack.tabHeight, stack.positions, index, shape);
    return ScaleTabOutline(outline, frame.scale, frame.scale, frame.xOffset, frame.yOffset);
}

unsigned HitTestTabStack(const TabStack& stack, int width, int height, int x, int y, unsigned current,
                         int xTolerance, int yTolerance)
{
    TabStackFrame frame{};
    if (!GetTabStackFrame(stack, width, height, frame)) {
        return 0;
    }
    // Tolerances under 2 pixels are raised to 2.
    const int tx = std::max(xTolerance, 2);
    const int ty = std::max(yTolerance, 2);
    unsigned hits[kMaxTabPositions];
    unsigned hitCount = 0;
    for (unsigned i = 0; i < stack.positions; ++i) {
        const ScaledTabOutline o = BuildStackOutline(stack, frame, i, kTabShapeWidened);
        // The test uses the widened shape. A point hits when it lies between the base edge (p2,
        // p5) and the outer edge (p3, p4), and between top and bottom, each widened by the
        // tolerance.
        const bool hit = o.valid && x >= o.p[2].x - tx && x <= o.p[3].x + tx && x >= o.p[5].x - tx &&
                         x <= o.p[4].x + tx && y >= o.p[5].y - ty && y >= o.p[4].y - ty &&
                         y <= o.p[2].y + ty && y <= o.p[3].y + ty;
        if (hit) {
            // Hits are 1-based tab numbers in ascending order, leaving 0 to mean no hit.
            hits[hitCount++] = i + 1;
        }
    }
    if (hitCount == 0) {
        return 0;
    }
    // Walk on from the current tab, so that clicks cycle through overlapping tabs.
    for (unsigned k = 0; k + 1 < hitCount; ++k) {
        // A current tab that is the last hit, or is not among the hits, falls through to the first
        // hit. For example, hits 2 and 3 with current 3 give 2.
        if (current != 0 && hits[k] == current) {
            return hits[k + 1];
        }
    }
    return hits[0];
}

bool FitTabPreview(int x, int y, int width, int height, uint32_t tabHeight, const TabSheetSizes& sheets,
                   TabPreviewFit& fit)
{
    constexpr int kMargin = 6;
    // This is the height left for the tab after both margins. The extension is scaled to fill it
    // unless the width is too small.
    int h = height - 2 * kMargin;
    if (tabHeight == 0 || h < 1 || sheets.tabWidth <= sheets.baseWidth) {
        return false;
    }
    const double extension = static_cast<double>(sheets.tabWidth - sheets.baseWidth);
    double scale = static_cast<double>(h) / tabHeight;
    // w is the extension's width at the height-fitting scale.
    int w = PDRound<int>(scale * extension);
    int margin = kMargin;
    if (w > width - 2 * kMargin) {
        // The width limits: the tab keeps its proportions and is centred vertically.
        w = width - 2 * kMargin;
        scale = w / extension;
        h = PDRound<int>(tabHeight * scale);
        margin = (height - h) / 2;
        if (h < 1) {
            return false;
        }
    }
    fit.scale = scale;
    // The box starts at the left margin even when the width limits it.
    fit.x0 = x + kMargin;
    fit.y0 = y + margin;
    fit.x1 = fit.x0 + w;
    fit.y1 = fit.y0 + h;
    return true;
}

int PlaceDimensionLabel(int aY, int bY, int textHeight, int windowHeight, const int* earlierBand)
{
    const int h = textHeight;
    // The label is centred on aY and bY, kept at row 1 or below, and pulled up so it ends one
    // pixel above the window's bottom.
    int y = std::max((aY + bY - h) / 2, 1);
    if (y + h + 1 > windowHeight) {
        y = windowHeight - h - 1;
    }
    if (earlierBand) {
        // An earlier band is padded by 8 pixels. For band 40 to 60, h 12 and window 100: lo 32 and
        // hi 68, so a label at 50 moves to 68. If it would leave the window, it goes to lo - h
        // instead.
        const int lo = std::min(earlierBand[0], earlierBand[1]) - 8;
        const int hi = std::max(earlierBand[0], earlierBand[1]) + 8;
        if (y <= hi && y + h >= lo) {
            y = hi + h > windowHeight - 1 ? lo - h : hi;
        }
    }
    // -1 means no row inside the window fits the label.
    if (y < 1 || y > windowHeight - h - 1) {
        return -1;
    }
    return y;
}
