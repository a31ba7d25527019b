/*
 * Draws the two tab previews on a device context and hit-tests the position preview, using the
 * display-free geometry of tab-geometry.h for every size and position. DrawTabPreview clears the
 * window, fits one tab into the rectangle and draws its shadow, fill and outline. Unless only the
 * sheet edge is wanted, it then sets a font scaled to pixels and draws the text lines, clipped to
 * the tab. DrawTabPositionPreview paints the stack's outlines from the last position to the first
 * and adds up to three dimension labels. HitTestTabPosition builds the same TabStack from the same
 * arguments, so a click is tested against what was painted for that window size.
 */
#include "tab-preview.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>
#include <vector>

#include "value.h"
#include "tab-fonts.h"
#include "tab-text.h"

// Used for the tab's fill, the sheet-edge strip and the background of the tab's text.
const wxColour kTabCream(255, 251, 240);

namespace {

// TabBrush takes the index modulo this count, so position index 11 reuses the brush of index 0.
constexpr int kTabBrushCount = 11;

void SetPenAndBrush(wxDC& dc, const wxColour& pen, int penWidth, const wxBrush& brush)
{
    dc.SetPen(wxPen(pen, penWidth, wxPENSTYLE_SOLID));
    dc.SetBrush(brush);
}

void DrawPolygon(wxDC& dc, const wxPoint* points, int count)
{
    // Fills with the context's current brush and outlines with its current pen, at no extra
    // offset.
    dc.DrawPolygon(count, points, 0, 0, wxODDEVEN_RULE);
}

// The toolkit takes font sizes in points at the screen's resolution, while
// the tab's text is sized in pixels: convert, so that the text has the same
// height on screens of any resolution.
wxFont MakeTabFont(wxDC& dc, int pixels, const wxString& face, bool bold, bool italic, bool utf8)
{
    // A device that reports no vertical resolution is treated as 72 ppi. For example, 20 pixels at
    // 96 ppi become a 15-point font.
    const int ppi = dc.GetPPI().y > 0 ? dc.GetPPI().y : 72;
    wxFontInfo info(pixels * 72.0 / ppi);
    info.Family(wxFONTFAMILY_DEFAULT)
        .FaceName(face)
        .Style(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL)
        .Weight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL)
        .Underlined(false)
        .Encoding(utf8 ? wxFONTENCODING_UTF8 : wxFONTENCODING_ISO8859_1);
    return wxFont(info);
}

// Gives the line's footprint on screen. Rotated text swaps width and height, and flipped text adds
// the descent to its length. An empty line is measured as a single space, so it still takes a
// line's room.
TabLineSize MeasureTabLine(wxDC& dc, unsigned orientation, const wxString& line)
{
    if (orientation == kTabTextVertical) {
        const wxSize column = DrawVerticalText(dc, line.empty() ? wxString(" ") : line, wxPoint(0, 0), true);
        return {column.x, column.y};
    }
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(line.empty() ? wxString(" ") : line, &w, &h, &descent);
    switch (orientation) {
    case kTabTextNormal:
        return {h, w};
    case kTabTextFlipped:
        return {h, w + descent};
    default:
        return {w, h};
    }
}

void DrawTabLine(wxDC& dc, unsigned orientation, const wxString& line, TabPixelPoint at, const TabLineSize& size)
{
    // Rotated text is anchored at its own top-left corner. At 270 degrees the glyphs hang to the
    // left of the anchor, so the anchor moves right by sx. At 90 degrees they rise above it, so
    // the anchor moves down by sy.
    switch (orientation) {
    case kTabTextNormal:
        dc.DrawRotatedText(line, at.x + size.sx, at.y, 270);
        break;
    case kTabTextFlipped:
        dc.DrawRotatedText(line, at.x, at.y + size.sy, 90);
        break;
    case kTabTextHorizontal:
        dc.DrawText(line, at.x, at.y);
        break;
    default:
        DrawVerticalText(dc, line, wxPoint(at.x, at.y), false);
        break;
    }
}

// The grey shadow, the cream fill and the black outline of the tab and of the
// sheet's edge; the sheet edge alone in mode 2.
void DrawTabShape(wxDC& dc, const wxRect& r, const TabPreviewFit& fit, int mode)
{
    // The shadow, a 2-pixel grey pen, runs one pixel right of and below the tab. On the sheet edge
    // at r.x + 7 it leaves a gap where the tab joins, except in sheet-edge mode, where it runs the
    // full height.
    const int bottom = r.y + r.height - 1;
    const bool full = mode != kTabPreviewSheetEdge;
    const int x0 = fit.x0, y0 = fit.y0, x1 = fit.x1, y1 = fit.y1;

    dc.SetPen(wxPen(*wxLIGHT_GREY, 2, wxPENSTYLE_SOLID));
    if (full) {
        dc.DrawLine(r.x + 7, bottom, r.x + 7, y1);
        dc.DrawLine(x0, y1 + 1, x1 + 1, y1 + 1);
        dc.DrawLine(x1 + 1, y1 + 1, x1 + 1, y0 + 1);
        dc.DrawLine(r.x + 7, y0, r.x + 7, r.y);
    } else {
        dc.DrawLine(r.x + 7, bottom, r.x + 7, r.y);
    }

    SetPenAndBrush(dc, kTabCream, 1, wxBrush(kTabCream, wxBRUSHSTYLE_SOLID));
    if (full) {
        const wxPoint tab[] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        DrawPolygon(dc, tab, 4);
    }
    // The sheet edge is a cream strip six pixels wide at the rectangle's left side, drawn in every
    // mode.
    const wxPoint edge[] = {{r.x, r.y}, {r.x + 5, r.y}, {r.x + 5, bottom}, {r.x, bottom}};
    DrawPolygon(dc, edge, 4);

    SetPenAndBrush(dc, *wxBLACK, 1, *wxTRANSPARENT_BRUSH);
    if (!full) {
        dc.DrawLine(r.x + 6, bottom, r.x + 6, r.y);
        return;
    }
    // The black outline runs from the sheet edge to the tab's lower outer corner, around the tab
    // and back to the edge's top. A dotted line then marks where the tab meets the sheet.
    dc.DrawLine(r.x + 6, r.y + r.height, x0, y1);
    dc.DrawLine(x0, y1, x1, y1);
    dc.DrawLine(x1, y1, x1, y0);
    dc.DrawLine(x1, y0, x0, y0);
    dc.DrawLine(x0, y0, r.x + 6, r.y - 1);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawLine(x0, y0, x0, y1);
}

// Every line is measured before layout because each line's offset depends on the size of the one
// before it. The font must therefore already be set on dc.
void DrawTabText(wxDC& dc, unsigned orientation, unsigned position, const TabPreviewFit& fit, int shift,
                 double lineSpacing, const std::vector<wxString>& lines)
{
    std::vector<TabLineSize> sizes;
    sizes.reserve(lines.size());
    for (const wxString& line : lines) {
        sizes.push_back(MeasureTabLine(dc, orientation, line));
    }
    const TabLineLayout layout = LayoutTabLines(orientation, sizes, lineSpacing);
    for (size_t k = 0; k < lines.size(); ++k) {
        const TabPixelPoint at = PlaceTabLine(orientation, position, fit, shift, layout, k, sizes[k]);
        DrawTabLine(dc, orientation, lines[k], at, sizes[k]);
    }
}

}  // namespace

const wxBrush& TabBrush(unsigned index)
{
    // Built on the first call from the colour table in tab-brushes.def, which is expected to hold
    // kTabBrushCount entries.
    static const std::array<wxBrush, kTabBrushCount> brushes = {{
#define TAB_BRUSH(r, g, b) wxBrush(wxColour(r, g, b), wxBRUSHSTYLE_SOLID),
#include "tab-brushes.def"
#undef TAB_BRUSH
    }};
    return brushes[index % kTabBrushCount];
}

void DrawTabPreview(wxDC& dc, const wxRect& rect, unsigned char orientation, unsigned char position,
                    ePDLPageSize page, unsigned long unitsPerMm, uint32_t tabHeight, int32_t textShift,
                    double lineSpacing, unsigned char bold, unsigned char italic, double fontSize,
                    const char* fontName, const wxString& text, int mode)
{
    // The window is cleared first, so every early return below leaves it blank or with the shape
    // alone.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.Clear();
    TabSheetSizes sheets{};
    TabPreviewFit fit{};
    // The negated comparison also rejects a NaN font size. Each failure returns before anything is
    // drawn.
    if (!fontName || !(fontSize > 0) || !GetTabSheetSizes(page, unitsPerMm, sheets) ||
        !FitTabPreview(rect.x, rect.y, rect.width, rect.height, tabHeight, sheets, fit)) {
        return;
    }
    // The shape is drawn before the font is checked, so an unknown font or a bad orientation still
    // shows the tab without text.
    DrawTabShape(dc, rect, fit, mode);
    if (mode == kTabPreviewSheetEdge) {
        return;
    }

    const PDLTabFontEntry* font = GetTabSettingsFont(fontName);
    if (!font || !font->displayName || orientation > kTabTextVertical || position > kTabTextBottom) {
        return;
    }
    const bool utf8 = font->notUTF8 == 0;
    // fit.scale is in pixels per caller unit, which TabFontPixelSize combines with the point size
    // and unitsPerMm.
    dc.SetFont(MakeTabFont(dc, TabFontPixelSize(fit.scale, fontSize, unitsPerMm), TabFontScreenFace(*font),
                           bold == 1, italic == 1, utf8));
    dc.SetTextForeground(*wxBLACK);
    dc.SetTextBackground(kTabCream);
    const std::vector<wxString> lines = SplitTabTextLines(PrepareTabText(text, *font));

    const wxPoint tab[] = {{fit.x0, fit.y1}, {fit.x1, fit.y1}, {fit.x1, fit.y0}, {fit.x0, fit.y0}};
    // Clipping to the tab's rectangle cuts off text that runs past the tab. textShift is converted
    // to pixels with the same scale as the tab.
    dc.SetDeviceClippingRegion(wxRegion(4, tab, wxODDEVEN_RULE));
    DrawTabText(dc, orientation, position, fit, PDRound<int>(textShift * fit.scale), lineSpacing, lines);
    dc.DestroyClippingRegion();
}

void DrawTabOutline(const ScaledTabOutline& outline, wxDC& dc)
{
    if (!dc.IsOk() || !outline.valid) {
        return;
    }
    wxPoint points[8];
    for (int k = 0; k < 8; ++k) {
        points[k] = wxPoint(outline.p[k].x, outline.p[k].y);
    }
    DrawPolygon(dc, points, 8);
}

wxSize DrawVerticalText(wxDC& dc, const wxString& text, const wxPoint& origin, bool measureOnly)
{
    struct Glyph {
        wxString text;
        wxCoord w, h, descent;
    };
    std::vector<Glyph> glyphs;
    int width = 0;
    // Each character is measured as its own glyph. The column is as wide as the widest glyph, and
    // every glyph is centred on the column's middle.
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        Glyph g{wxString(*it), 0, 0, 0};
        dc.GetTextExtent(g.text, &g.w, &g.h, &g.descent);
        width = std::max(width, static_cast<int>(g.w));
        glyphs.push_back(g);
    }
    const int centre = origin.x + width / 2;
    int y = origin.y;
    int height = 0;
    for (const Glyph& g : glyphs) {
        if (!measureOnly) {
            dc.DrawText(g.text, centre - g.w / 2, y);
        }
        // Glyphs are stacked by height less descent, and only the last one's descent is added at
        // the end. For example, three glyphs 14 high with a descent of 3 give 11 + 11 + 11 + 3 =
        // 36. Empty text gives 0 by 0.
        y += g.h - g.descent;
        height += g.h - g.descent;
    }
    if (!glyphs.empty()) {
        height += glyphs.back().descent;
    }
    return wxSize(width, height);
}

TabLabelBand DrawDimensionLabel(wxDC& dc, const wxFont& labelFont, const wxPoint& a, const wxPoint& b,
                                int labelX, const wxString& text, const wxSize& windowSize,
                                const TabLabelBand* earlier)
{
    // Both leader ends must lie left of the label column, and the column must lie inside a window
    // taller than one pixel. Otherwise nothing is drawn and {0, 0} is returned.
    if (!(a.x < labelX && b.x < labelX && labelX < windowSize.x && windowSize.y > 1)) {
        return {0, 0};
    }
    const wxFont saved = dc.GetFont();
    dc.SetFont(labelFont);
    dc.SetTextForeground(*wxBLACK);
    dc.SetTextBackground(*wxWHITE);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));

    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(text, &w, &h);
    // The earlier band is passed on as the {top, bottom} array that PlaceDimensionLabel reads.
    const int band[2] = {earlier ? earlier->top : 0, earlier ? earlier->bottom : 0};
    const int y = PlaceDimensionLabel(a.y, b.y, h, windowSize.y, earlier ? band : nullptr);
    if (y < 0) {
        dc.SetFont(saved);
        return {0, 0};
    }
    // The leader lines stop 10 pixels before the label.
    dc.SetClippingRegion(0, 0, labelX - 10, windowSize.y);
    // Both leaders meet at the label's vertical middle.
    dc.DrawLine(a, wxPoint(labelX, y + h / 2));
    dc.DrawLine(b, wxPoint(labelX, y + h / 2));
    dc.DestroyClippingRegion();
    dc.DrawText(text, labelX, y);
    // The caller's font is restored on every path that changed it.
    dc.SetFont(saved);
    return {y, y + h};
}

void DrawTabPositionPreview(wxDC& dc, const wxSize& size, const wxFont& labelFont, ePDLPageSize page,
                            unsigned long unitsPerMm, uint32_t spaceAbove, uint32_t spaceBelow,
                            uint32_t tabHeight, uint16_t positions, unsigned current,
                            const wxString& aboveText, const wxString& heightText,
                            const wxString& belowText)
{
    dc.Clear();
    const TabStack stack{page, unitsPerMm, spaceAbove, spaceBelow, tabHeight, positions};
    TabStackFrame frame{};
    if (!labelFont.IsOk() || !GetTabStackFrame(stack, size.x, size.y, frame)) {
        return;
    }
    // From the last position up, so that the first lies on top.
    for (unsigned i = positions; i-- > 0;) {
        // current is 1-based, so i + 1 is compared. A current of 0 leaves every sheet plain.
        const int shape = i + 1 == current ? kTabShapePulledOut : kTabShapePlain;
        ScaledTabOutline outline = BuildStackOutline(stack, frame, i, shape);
        // A tab taller than two pixels loses one pixel at its top and bottom. This keeps the edges
        // of neighbouring tabs apart.
        if (outline.p[3].y - outline.p[4].y > 2) {
            outline.p[4].y += 1;
            outline.p[3].y -= 1;
        }
        SetPenAndBrush(dc, *wxLIGHT_GREY, 1, wxBrush(*wxLIGHT_GREY, wxBRUSHSTYLE_SOLID));
        // The grey shadow goes one pixel right and down, beneath the sheet's own fill and outline.
        DrawTabOutline(OffsetTabOutline(outline, 1, 1), dc);
        SetPenAndBrush(dc, *wxBLACK, 1, TabBrush(i));
        DrawTabOutline(outline, dc);
    }

    // The labels' column sits at 40 percent of the width less 4. For example, a width of 300 gives
    // 116.
    const int labelX = (4 * size.x) / 10 - 4;
    // A leader starts 4 pixels right of the tab's outer edge, at whichever of its two outer points
    // lies further right.
    const auto leaderX = [](const ScaledTabOutline& o) { return std::max(o.p[4].x, o.p[3].x) + 4; };
    TabLabelBand aboveBand{0, 0};
    if (!aboveText.empty()) {
        // Label outlines always use the pulled-out shape, so the leaders do not move with the
        // current position.
        const ScaledTabOutline o = BuildStackOutline(stack, frame, 0, kTabShapePulledOut);
        const int x = leaderX(o);
        aboveBand = DrawDimensionLabel(dc, labelFont, wxPoint(x, o.p[6].y), wxPoint(x, o.p[5].y), labelX,
                                       aboveText, size, nullptr);
    }
    if (!belowText.empty()) {
        // GetTabStackFrame has refused zero positions, so positions - 1u is the index of the last
        // sheet.
        const ScaledTabOutline o = BuildStackOutline(stack, frame, positions - 1u, kTabShapePulledOut);
        const int x = leaderX(o);
        DrawDimensionLabel(dc, labelFont, wxPoint(x, o.p[2].y), wxPoint(x, o.p[0].y), labelX, belowText, size,
                           nullptr);
    }
    // The height label is measured on the middle sheet; for example, 5 positions give index 2. It
    // needs at least two positions and keeps clear of the above label only when that label was
    // drawn.
    if (!heightText.empty() && positions >= 2) {
        const ScaledTabOutline o = BuildStackOutline(stack, frame, (positions - 1u) / 2, kTabShapePulledOut);
        const int x = leaderX(o);
        const bool keepClear = aboveBand.top != 0 && aboveBand.bottom != 0;
        DrawDimensionLabel(dc, labelFont, wxPoint(x, o.p[4].y), wxPoint(x, o.p[3].y), labelX, heightText, size,
                           keepClear ? &aboveBand : nullptr);
    }
}

unsigned HitTestTabPosition(const wxSize& size, ePDLPageSize page, unsigned long unitsPerMm,
                            uint32_t spaceAbove, uint32_t spaceBelow, uint32_t tabHeight, uint16_t positions,
                            const wxPoint& point, unsigned current)
{
    const TabStack stack{page, unitsPerMm, spaceAbove, spaceBelow, tabHeight, positions};
    // The tolerance is the system's double-click distance on each axis.
    return HitTestTabStack(stack, size.x, size.y, point.x, point.y, current,
                           wxSystemSettings::GetMetric(wxSYS_DCLICK_X), wxSystemSettings::GetMetric(wxSYS_DCLICK_Y));
}
