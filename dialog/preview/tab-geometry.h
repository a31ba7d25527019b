// Geometry of the tab previews, apart from any drawing so that it runs
// without a display: the outline of a tab sheet, the stack of tab sheets of
// the position preview and which tab lies under a point, the fitting of the
// single-tab preview, and where a dimension label goes.
//
// Lengths handed in are in the caller's unit, unitsPerMm of them making one
// millimetre; outlines are in micrometres, scaled outlines in pixels.
#pragma once

#include <cstdint>

#include "descriptors.h"

// Tab position counts above this are refused: the record allows 15, and a
// paint or hit test walks every position.
constexpr unsigned kMaxTabPositions = 255;

struct TabPoint {
    uint32_t x;
    uint32_t y;
};

// The outline of one tab sheet, y downwards from the sheet's top-left corner:
//   p0 left edge at the bottom        p4 tab's outer edge at its upper edge
//   p1 right sheet edge at the bottom p5 right sheet edge at the tab's upper edge
//   p2 right edge at the tab's lower  p6 right sheet edge at the top
//   p3 tab's outer edge at its lower  p7 left edge at the top
struct TabOutline {
    TabPoint p[8];
    bool valid;
};

struct TabPixelPoint {
    int x;
    int y;
};

struct ScaledTabOutline {
    TabPixelPoint p[8];
    bool valid;
};

enum TabOutlineShape : int {
    kTabShapePlain = 0,
    kTabShapePulledOut = 1,   // the sheet moved right by half the tab's extension
    kTabShapeWidened = 2,     // the tab reaches as far as a pulled-out sheet's
};

TabOutline BuildTabOutline(unsigned long unitsPerMm, uint32_t tabSheetWidth, uint32_t tabSheetHeight,
                           uint32_t baseSheetWidth, uint32_t baseSheetHeight, uint32_t spaceAbove,
                           uint32_t spaceBelow, uint32_t tabHeight, uint16_t positions, uint32_t index,
                           int shape);

// Each point becomes PDRound<int>(x * xScale) + xOffset, likewise for y;
// sums beyond the int range saturate.
ScaledTabOutline ScaleTabOutline(const TabOutline& outline, double xScale, double yScale, int xOffset,
                                 int yOffset);
ScaledTabOutline OffsetTabOutline(const ScaledTabOutline& outline, int dx, int dy);

// The tab sheet and the sheet without its tab, in the caller's unit.
struct TabSheetSizes {
    unsigned int tabWidth;
    unsigned int tabHeight;
    unsigned int baseWidth;
    unsigned int baseHeight;
};

// False for a page size other than A4 Tab or Letter Tab, a factor of 0 or a
// size without a paper table row.
bool GetTabSheetSizes(ePDLPageSize page, unsigned long unitsPerMm, TabSheetSizes& sizes);

// What the position preview and its hit test share: one tab set drawn into a
// window of width x height pixels.
struct TabStack {
    ePDLPageSize page;
    unsigned long unitsPerMm;
    uint32_t spaceAbove;
    uint32_t spaceBelow;
    uint32_t tabHeight;
    uint16_t positions;
};

struct TabStackFrame {
    TabSheetSizes sheets;
    double scale;   // pixels per micrometre, the same for x and y
    int xOffset;
    int yOffset;
};

// False when nothing is to be drawn: see GetTabSheetSizes, no positions, too
// many positions, or a window too low for a positive scale.
bool GetTabStackFrame(const TabStack& stack, int width, int height, TabStackFrame& frame);

// The outline of position index (0-based) of the stack, scaled into the window.
ScaledTabOutline BuildStackOutline(const TabStack& stack, const TabStackFrame& frame, uint32_t index,
                                   int shape);

// The 1-based tab position under (x, y), 0 for none. Among overlapping tabs
// the one after current is given, the first when current is 0, not among
// them or the last of them. xTolerance and yTolerance widen each tab.
unsigned HitTestTabStack(const TabStack& stack, int width, int height, int x, int y, unsigned current,
                         int xTolerance, int yTolerance);

// The single tab of the tab preview fitted into a rectangle.
struct TabPreviewFit {
    double scale;   // pixels per unit of the caller
    int x0;         // the tab's rectangle
    int y0;
    int x1;
    int y1;
};

// False when the tab does not fit: tab height 0, a rectangle lower than 13
// pixels, a tab sheet not wider than its base, or a height below one pixel
// after fitting to the width.
bool FitTabPreview(int x, int y, int width, int height, uint32_t tabHeight, const TabSheetSizes& sheets,
                   TabPreviewFit& fit);

// Where a dimension label of height textHeight goes between the leader ends
// at aY and bY: its top, or -1 when it does not fit. earlierBand is the
// {top, bottom} of a label drawn before (null for none), which the new one
// keeps 8 pixels away from.
int PlaceDimensionLabel(int aY, int bY, int textHeight, int windowHeight, const int* earlierBand);
