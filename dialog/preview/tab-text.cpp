/*
 * Lays out the text of the single-tab preview without drawing it. It splits the text into lines,
 * stacks measured lines, places each line in the tab, and picks the font's pixel size and screen
 * face. For fonts not marked as UTF-8, it converts the text to Latin-1. DrawTabText measures every
 * line, calls LayoutTabLines once, then calls PlaceTabLine for each line with the same sizes.
 */
#include "tab-text.h"

#include <algorithm>
#include <string>

#include "coding.h"
#include "value.h"

namespace {

bool IsLineBreak(wxUniChar c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

std::vector<wxString> SplitTabTextLines(const wxString& text)
{
    std::vector<wxString> lines;
    wxString line;
    bool inLine = false;
    bool brokeAfterLine = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        // A run of CR and LF counts as a single break, so empty lines inside the text vanish. For
        // example, "A\r\n\nB" gives {"A", "B"}, "\nA" gives {"A"}, and empty text gives no lines.
        if (IsLineBreak(*it)) {
            if (inLine) {
                lines.push_back(line);
                line.clear();
                inLine = false;
                brokeAfterLine = true;
            }
            continue;
        }
        line += *it;
        inLine = true;
        brokeAfterLine = false;
    }
    if (inLine) {
        lines.push_back(line);
    } else if (brokeAfterLine) {
        lines.emplace_back();
    }
    return lines;
}

TabLineLayout LayoutTabLines(unsigned orientation, const std::vector<TabLineSize>& sizes, double spacing)
{
    TabLineLayout layout{{}, 0, 0};
    if (sizes.empty()) {
        return layout;
    }
    layout.offsets.push_back({0, 0});
    for (size_t k = 1; k < sizes.size(); ++k) {
        TabPixelPoint next = layout.offsets.back();
        const TabLineSize& previous = sizes[k - 1];
        if (orientation == kTabTextHorizontal) {
            next.y += PDRound<int>(previous.sy * spacing);
        } else if (orientation == kTabTextNormal) {
            next.x -= PDRound<int>(previous.sx * spacing);
        } else {
            next.x += PDRound<int>(previous.sx * spacing);
        }
        layout.offsets.push_back(next);
    }
    const TabPixelPoint& last = layout.offsets.back();
    if (orientation == kTabTextHorizontal) {
        for (const TabLineSize& size : sizes) {
            layout.blockWidth = std::max(layout.blockWidth, size.sx);
        }
        layout.blockHeight = last.y + sizes.back().sy;
    } else {
        layout.blockWidth = last.x + sizes.back().sx;
        for (const TabLineSize& size : sizes) {
            layout.blockHeight = std::max(layout.blockHeight, size.sy);
        }
    }
    return layout;
}

TabPixelPoint PlaceTabLine(unsigned orientation, unsigned position, const TabPreviewFit& fit, int shift,
                           const TabLineLayout& layout, size_t line, const TabLineSize& size)
{
    const TabPixelPoint offset = layout.offsets[line];
    // Horizontal text aligns the block and centres each line; turned text
    // centres the block and aligns each line by its own length.
    const bool horizontal = orientation == kTabTextHorizontal;
    const int across = horizontal ? size.sx : layout.blockWidth;
    const int along = horizontal ? layout.blockHeight : size.sy;
    TabPixelPoint at{};
    // The block is centred across the tab and then shifted. For example, x0 = 10, x1 = 70, an
    // across of 20 and a shift of 0 give x = 30.
    at.x = shift + ((fit.x0 + fit.x1) - across) / 2 + offset.x;
    switch (position) {
    case kTabTextTop:
        at.y = fit.y0 + offset.y;
        break;
    case kTabTextCenter:
        at.y = ((fit.y0 + fit.y1) - along) / 2 + offset.y;
        break;
    // Any position other than top or centre is aligned to the tab's bottom.
    default:
        at.y = fit.y1 - along + offset.y;
        break;
    }
    return at;
}

int TabFontPixelSize(double scale, double fontSize, unsigned long unitsPerMm)
{
    // Points to micrometres, to the caller's unit, to pixels.
    const double units = fontSize * 25400 / 72 * unitsPerMm / 1000;
    // For example, 12 points at 1000 units per mm make about 4233 units, and a scale of 0.02 gives
    // 85 pixels. Sizes below 1 are raised to 1.
    const int size = PDRound<int>(scale * units);
    if (size < 1) {
        return 1;
    }
    return size == 70 ? 71 : size;
}

wxString TabFontScreenFace(const PDLTabFontEntry& font)
{
    static const wxString mincho = wxString::FromUTF8("ヒラギノ明朝 Pro W3");
    static const wxString gothic = wxString::FromUTF8("ヒラギノ角ゴ Pro W3");
    // A null regular name counts as empty. Two regular names map to fixed screen faces, and any
    // other font uses its display name, or an empty face when that is null.
    const std::string name = font.regular ? font.regular : "";
    if (name == "Ryumin-Light") {
        return mincho;
    }
    if (name == "GothicBBB-Medium") {
        return gothic;
    }
    return font.displayName ? wxString(font.displayName) : wxString();
}

wxString PrepareTabText(const wxString& text, const PDLTabFontEntry& font)
{
    if (font.notUTF8 == 0) {
        return text;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The text's UTF-8 bytes are converted to Latin-1 and read back as ISO 8859-1. This matches
    // the encoding MakeTabFont sets for fonts that are not UTF-8.
    const std::string latin1 = PDUTF8ToIsoLatin1(std::string(utf8.data(), utf8.length()));
    return wxString(latin1.data(), wxConvISO8859_1, latin1.size());
}
