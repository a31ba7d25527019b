// The tab previews of the tab pages, drawn straight on a window's device
// context during its paint: one tab with its text, and the stack of tab
// sheets of a tab set with dimension labels. The pages also ask which tab
// lies under the mouse pointer. Nothing is cached.
//
// Lengths are in the caller's unit, unitsPerMm of them making a millimetre;
// only A4 Tab and Letter Tab paper is drawn or hit.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

#include "descriptors.h"
#include "tab-geometry.h"

// Modes of DrawTabPreview.
enum TabPreviewMode : int {
    kTabPreviewFull = 0,        // the tab with its text
    kTabPreviewSheetEdge = 2,   // the sheet's edge only
};

// The tab's fill and the sheet's edge.
extern const wxColour kTabCream;

// The fill of the sheet of tab position index (0-based).
const wxBrush& TabBrush(unsigned index);

// Draws one tab with its text into rect. text: CR and LF separate lines;
// fontName: the font's regular PostScript name; fontSize in points;
// textShift in units, positive to the right; lineSpacing a factor.
void DrawTabPreview(wxDC& dc, const wxRect& rect, unsigned char orientation, unsigned char position,
                    ePDLPageSize page, unsigned long unitsPerMm, uint32_t tabHeight, int32_t textShift,
                    double lineSpacing, unsigned char bold, unsigned char italic, double fontSize,
                    const char* fontName, const wxString& text, int mode);

// Draws the stack of tab sheets of one tab set over the whole window, the
// sheet of current (1-based, 0 for none) pulled out, and the labels of the
// space above, the tab height and the space below (empty texts are not shown).
void DrawTabPositionPreview(wxDC& dc, const wxSize& size, const wxFont& labelFont, ePDLPageSize page,
                            unsigned long unitsPerMm, uint32_t spaceAbove, uint32_t spaceBelow,
                            uint32_t tabHeight, uint16_t positions, unsigned current,
                            const wxString& aboveText, const wxString& heightText,
                            const wxString& belowText);

// The 1-based tab position under point in the position preview, 0 for none;
// widened by the system's double-click distance. Passing the current
// position on each click walks through overlapping tabs.
unsigned HitTestTabPosition(const wxSize& size, ePDLPageSize page, unsigned long unitsPerMm,
                            uint32_t spaceAbove, uint32_t spaceBelow, uint32_t tabHeight, uint16_t positions,
                            const wxPoint& point, unsigned current);

// Fills and outlines the outline with the context's brush and pen.
void DrawTabOutline(const ScaledTabOutline& outline, wxDC& dc);

// The text as a column of upright characters at origin; only measures when
// measureOnly is set. Returns the column's size.
wxSize DrawVerticalText(wxDC& dc, const wxString& text, const wxPoint& origin, bool measureOnly);

// A label at column x labelX, with leader lines from a and b that end 10
// pixels before it; kept clear of an earlier label's {top, bottom} band.
// Returns the label's {top, bottom}, {0, 0} when it was not drawn.
struct TabLabelBand {
    int top;
    int bottom;
};
TabLabelBand DrawDimensionLabel(wxDC& dc, const wxFont& labelFont, const wxPoint& a, const wxPoint& b,
                                int labelX, const wxString& text, const wxSize& windowSize,
                                const TabLabelBand* earlier);
