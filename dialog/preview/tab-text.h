// The text of the tab preview: its lines, how they are stacked and placed on
// the tab, the font's pixel size and the screen face of a tab font. Needs no
// display.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "tab-fonts.h"
#include "tab-geometry.h"

// Tab text orientation and vertical position, as the record's tab features hold them.
enum TabTextOrientation : unsigned char {
    kTabTextNormal = 0,       // each line turned by 270 degrees, reading downwards
    kTabTextFlipped = 1,      // each line turned by 90 degrees, reading upwards
    kTabTextHorizontal = 2,   // lines unturned, stacked downwards
    kTabTextVertical = 3,     // each line a column of upright characters
};
enum TabTextPosition : unsigned char {
    kTabTextTop = 0,
    kTabTextCenter = 1,
    kTabTextBottom = 2,
};

// The lines of a tab text, split at CR and LF: a run of line breaks is one
// break, breaks at the start are skipped, and breaks after the last line add
// one empty line. An empty text, or one of breaks only, has no lines.
std::vector<wxString> SplitTabTextLines(const wxString& text);

// The size of one line as it stands on the tab (turned lines are measured
// turned).
struct TabLineSize {
    int sx;
    int sy;
};

struct TabLineLayout {
    std::vector<TabPixelPoint> offsets;   // of each line from the first
    int blockWidth;
    int blockHeight;
};

// Stacks the lines: downwards for horizontal text, rightwards for flipped and
// vertical text, leftwards for normal text; each advance is the previous
// line's size times spacing, rounded.
TabLineLayout LayoutTabLines(unsigned orientation, const std::vector<TabLineSize>& sizes, double spacing);

// Where line k is drawn (its top-left corner before turning) on the fitted
// tab, moved right by shift pixels.
TabPixelPoint PlaceTabLine(unsigned orientation, unsigned position, const TabPreviewFit& fit, int shift,
                           const TabLineLayout& layout, size_t line, const TabLineSize& size);

// The font's size in pixels for fontSize points on a tab drawn at scale
// pixels per unit (unitsPerMm units a millimetre): at least 1, never 70,
// which the toolkit reads as its default size.
int TabFontPixelSize(double scale, double fontSize, unsigned long unitsPerMm);

// The face the screen shows a tab font with: the row's display name, except
// for the two Japanese fonts, which show with the system's Hiragino faces.
// Empty for a row without display name.
wxString TabFontScreenFace(const PDLTabFontEntry& font);

// The text as the font shows it: fonts that do not take UTF-8 get it reduced
// to Latin-1 (unchanged when it has characters beyond Latin-1).
wxString PrepareTabText(const wxString& text, const PDLTabFontEntry& font);
