/*
 * Draws the page numbers of the preview key's layout onto the two sheet pictures. DrawPageNumbers
 * picks the layout and fills a PageOrder, and LogicalPage maps each cell to a page. The cells
 * reach the sheets through PasteSheetPair or DrawNUpNumbers, where SelectPreviewCell trades
 * pictures between the sheets for reverse delivery order. Numbers of 10 and above are composed
 * from digit pictures and kept in a static map until the preview picture generation changes. For
 * two-sided printing the turned corners are drawn last, over the cells.
 */
#include "page-numbers.h"

#include <algorithm>
#include <map>
#include <string>

#include "preview-pictures.h"

namespace {

// Values of the key's Binding field as DrawPageNumbers compares them; CornerOf indexes its table
// by them too.
constexpr uint32_t kBindingLeft = 0;
constexpr uint32_t kBindingRight = 1;
constexpr uint32_t kBindingTop = 2;

// Composed numbers overlap their parts by this many columns (their
// transparent margins), the tens shifted 3 columns to the left.
constexpr int kNumberOverlap = 14;
constexpr int kTensShift = -3;

// Corner numbers are drawn at 70 % of their size, 16-up cell numbers at 75 %.
constexpr double kCornerNumberScale = 0.7;
constexpr double kSixteenUpNumberScale = 0.75;

struct NumberMap {
    std::map<uint32_t, wxImage> pictures;
    unsigned generation = 0;
};

// Clears the map once the preview picture generation has moved on, so numbers are composed again
// from the current digits; a reference PageNumberImage returned for 10 or above lasts only until
// then.
NumberMap& Numbers()
{
    static NumberMap numbers;
    if (numbers.generation != PreviewPictureGeneration()) {
        numbers.pictures.clear();
        numbers.generation = PreviewPictureGeneration();
    }
    return numbers;
}

// digit must be below 10; PageNumberImage passes only n < 10 or n % 10.
const wxImage& DigitImage(uint32_t digit)
{
    static const char* const kNames[10] = {
        "PRINTPREVIEW_IMG_NO0", "PRINTPREVIEW_IMG_NO1", "PRINTPREVIEW_IMG_NO2", "PRINTPREVIEW_IMG_NO3",
        "PRINTPREVIEW_IMG_NO4", "PRINTPREVIEW_IMG_NO5", "PRINTPREVIEW_IMG_NO6", "PRINTPREVIEW_IMG_NO7",
        "PRINTPREVIEW_IMG_NO8", "PRINTPREVIEW_IMG_NO9"};
    return PreviewPicture(kNames[digit]);
}

wxImage ComposeNumber(const wxImage& tens, const wxImage& units)
{
    const wxSize t = PictureSize(tens);
    const wxSize u = PictureSize(units);
    // Example: parts 20 wide give width 20 + 20 - 14 = 26; the tens, pasted at x -3, lose 3
    // columns, and the units start at 6. Two missing parts give -14 and the null picture.
    const int width = t.x + u.x - kNumberOverlap;
    const int height = std::max(t.y, u.y);
    if (width < 1 || height < 1)
        return wxImage();
    wxImage number(width, height, false);
    // ClearImage makes the uninitialised canvas transparent white, so only the digits' own pixels
    // show.
    ClearImage(number);
    // Centred vertically, truncated: heights 20 and 18 put the shorter part at y 1.
    PasteImage(tens, number, kTensShift, (height - t.y) / 2);
    PasteImage(units, number, width - u.x, (height - u.y) / 2);
    return number;
}

// n as given, without LogicalPage; the repeat layouts use it.
PreviewCell NumberPicture(uint32_t n, uint32_t alignment, bool turn = false)
{
    return PreviewCell{PageNumberImage(n), alignment, turn};
}

// The corner of the sheet that turns up, by binding side.
struct CornerLayout {
    const char* picture;
    uint32_t sheetAlignment;    // where the corner lies on the sheet
    uint32_t numberAlignment;   // where the number lies in the corner picture
};

// Bindings 0 to 2 index the table; any other gives nullptr and DrawTurnedCorners draws nothing.
const CornerLayout* CornerOf(uint32_t binding)
{
    static const CornerLayout kCorners[3] = {
        {"PRINTPREVIEW_IMG_EDTR", kAlignRight, kAlignBottom},                  // Left: top right
        {"PRINTPREVIEW_IMG_EDTL", 0, kAlignBottom | kAlignRight},              // Right: top left
        {"PRINTPREVIEW_IMG_EDBR", kAlignBottom | kAlignRight, 0},              // Top: bottom right
    };
    return binding < 3 ? &kCorners[binding] : nullptr;
}

// The corner picture's size at the sheet corner that sheetAlignment names for the binding.
wxRect CornerBox(uint32_t binding, const wxImage& sheet, const wxImage& corner)
{
    const int W = PictureSize(sheet).x, H = PictureSize(sheet).y;
    const int w = corner.GetWidth(), h = corner.GetHeight();
    switch (binding) {
    case kBindingLeft: return wxRect(W - w, 0, w, h);
    case kBindingRight: return wxRect(0, 0, w, h);
    default: return wxRect(W - w, H - h, w, h);
    }
}

// The numbers of the two back sides that the turned corners show.
struct CornerNumbers {
    bool drawn = false;
    uint32_t first = 0;
    uint32_t second = 0;
    bool halfTurn = false;
};

void DrawCornerNumber(const CornerLayout& layout, uint32_t binding, uint32_t number, bool halfTurn,
                      const wxImage& corner, wxImage& sheet)
{
    wxImage picture = ScaleImage(PageNumberImage(number), kCornerNumberScale);
    if (IsValidPicture(picture)) {
        // Rotate90(true) turns clockwise, so right binding turns the number a quarter clockwise
        // and the others counter-clockwise; mirroring both ways then makes the half turn. An
        // invalid number skips this, and only the bare corner is drawn.
        picture = picture.Rotate90(binding == kBindingRight);
        if (halfTurn)
            picture = picture.Mirror(false).Mirror(true);
    }
    wxImage turned = corner;
    PasteImageAligned(picture, turned, wxRect(0, 0, 67, 67), layout.numberAlignment, false);
    PasteImageAligned(turned, sheet, ImageBounds(sheet), layout.sheetAlignment, false);
}

void DrawTurnedCorners(SheetPair& pair, uint32_t binding, const CornerNumbers& numbers)
{
    const CornerLayout* layout = CornerOf(binding);
    if (layout == nullptr)
        return;
    const wxImage& corner = PreviewPicture(layout->picture);
    if (!IsValidPicture(corner))
        return;
    // Both sheets' corner boxes are cleared whichever number goes where, so nothing drawn there
    // before shows under the corner picture's transparent parts.
    ClearImageRect(CornerBox(binding, pair.first, corner), pair.first);
    ClearImageRect(CornerBox(binding, pair.second, corner), pair.second);
    // With exchange the first number goes onto the second sheet, as SelectPreviewCell exchanges
    // the cells.
    wxImage& firstTarget = pair.exchange ? pair.second : pair.first;
    wxImage& secondTarget = pair.exchange ? pair.first : pair.second;
    DrawCornerNumber(*layout, binding, numbers.first, numbers.halfTurn, corner, firstTarget);
    DrawCornerNumber(*layout, binding, numbers.second, numbers.halfTurn, corner, secondTarget);
}

// N-up cell grids: pages a side, columns, rows.
struct NUpGrid {
    uint32_t pages;
    uint32_t columns;
    uint32_t rows;
};

// Callers pass only 2 to 6. A portrait sheet gets more rows than columns for 3 and 4 up; 6 and any
// other count give 4 x 4.
NUpGrid GridOf(uint32_t nup, bool portraitSheet)
{
    switch (nup) {
    case 2: return {4, 2, 2};
    case 3: return portraitSheet ? NUpGrid{6, 2, 3} : NUpGrid{6, 3, 2};
    case 4: return portraitSheet ? NUpGrid{8, 2, 4} : NUpGrid{8, 4, 2};
    case 5: return {9, 3, 3};
    default: return {16, 4, 4};
    }
}

// The grid operation of each N-up count.
void PasteGrid(wxImage& sheet, bool portraitSheet, const wxRect& rect, const std::array<PreviewCell, 4>& cells)
{
    // portraitSheet becomes the layout's vertical, tall or columnsFirst flag, which matches the
    // rows and columns GridOf gives for that count.
    PasteSplit4(sheet, portraitSheet, rect, cells);
}
void PasteGrid(wxImage& sheet, bool portraitSheet, const wxRect& rect, const std::array<PreviewCell, 6>& cells)
{
    PasteGrid6(sheet, portraitSheet, rect, cells);
}
void PasteGrid(wxImage& sheet, bool portraitSheet, const wxRect& rect, const std::array<PreviewCell, 8>& cells)
{
    PasteSplit8(sheet, portraitSheet, rect, cells);
}
void PasteGrid(wxImage& sheet, bool portraitSheet, const wxRect& rect, const std::array<PreviewCell, 9>& cells)
{
    PasteGrid9(sheet, portraitSheet, rect, cells);
}
void PasteGrid(wxImage& sheet, bool portraitSheet, const wxRect& rect, const std::array<PreviewCell, 16>& cells)
{
    PasteSplit16(sheet, portraitSheet, rect, cells);
}

// The cells 1..N of the first sheet and b+1..b+N of the second, each sheet's
// cell k exchanged with the other's when the pair says so.
template <size_t N>
void DrawNUpNumbers(SheetPair& pair, const PageOrder& order, bool portraitSheet, bool duplex)
{
    // Only 16-up shrinks its numbers and centres the second sheet's; other counts put those
    // top-left.
    const bool scaled = N == 16;
    const uint32_t secondAlignment = scaled ? uint32_t{kAlignCentre} : 0u;
    // Example N = 4, duplex: the first sheet's back holds cells 5 to 8, so the second sheet shows
    // 9 to 12; simplex, 5 to 8.
    const uint32_t base = duplex ? 2 * N : N;
    std::array<PreviewCell, N> own, other;
    for (uint32_t k = 0; k < N; ++k) {
        own[k] = MakeCentredNumberCell(order, k + 1);
        other[k] = MakeNumberCell(order, base + k + 1, secondAlignment);
        if (scaled) {
            own[k].picture = ScaleImage(own[k].picture, kSixteenUpNumberScale);
            other[k].picture = ScaleImage(other[k].picture, kSixteenUpNumberScale);
        }
    }
    std::array<PreviewCell, N> firstCells, secondCells;
    for (size_t k = 0; k < N; ++k) {
        // Under exchange each sheet takes the other's pictures but keeps its own alignments.
        firstCells[k] = SelectPreviewCell(pair, own[k], other[k]);
        secondCells[k] = SelectPreviewCell(pair, other[k], own[k]);
    }
    PasteGrid(pair.first, portraitSheet, pair.content, firstCells);
    PasteGrid(pair.second, portraitSheet, pair.content, secondCells);
}

}  // namespace

// Example 123: the tens are the kept composition of 12, built from 1 and 2, and the units are
// digit 3. std::map keeps element references valid across emplace, so tens stays usable while
// later entries are added.
const wxImage& PageNumberImage(uint32_t n)
{
    if (n < 10)
        return DigitImage(n);
    NumberMap& numbers = Numbers();
    auto found = numbers.pictures.find(n);
    if (found != numbers.pictures.end())
        return found->second;
    const wxImage& tens = PageNumberImage(n / 10);
    const wxImage& units = PageNumberImage(n % 10);
    return numbers.pictures.emplace(n, ComposeNumber(tens, units)).first->second;
}

uint32_t LogicalPage(const PageOrder& order, uint32_t n)
{
    if (n == 0)
        return 0;
    const uint32_t per = order.columns * order.rows;
    // per cells make a side; odd sides are back sides, read backwards. Example per 4: cell 5
    // becomes 4 + (8 - 5) + 1 = 8, and cell 8 becomes 5. The nonzero checks keep the division
    // defined.
    if (order.rows != 0 && order.backSidesReversed && per != 0) {
        const uint32_t side = (n - 1) / per;
        if (side % 2 == 1)
            n = per * side + (per * (side + 1) - n) + 1;
    }
    // Each run of columns cells is read backwards. Columns 2: cell 3 (group 1, place 1) becomes 2
    // + 2 = 4. Columns 8 maps cell 8 to 1.
    if (order.reversed && order.columns != 0) {
        const uint32_t group = (n - 1) / order.columns;
        const uint32_t place = (n - 1) % order.columns + 1;
        n = group * order.columns + (order.columns - place + 1);
    }
    return n;
}

PreviewCell MakeNumberCell(const PageOrder& order, uint32_t cell, uint32_t alignment)
{
    return PreviewCell{PageNumberImage(LogicalPage(order, cell)), alignment, false};
}

PreviewCell MakeCentredNumberCell(const PageOrder& order, uint32_t cell)
{
    return MakeNumberCell(order, cell, kAlignCentre);
}

PreviewCell SelectPreviewCell(const SheetPair& pair, const PreviewCell& own, const PreviewCell& other)
{
    if (!pair.exchange)
        return own;
    return PreviewCell{other.picture, own.alignment, own.turn};
}

void PasteSheetPair(SheetPair& pair, const PreviewCell& f1, const PreviewCell& f2, const PreviewCell& s1,
                    const PreviewCell& s2)
{
    PasteSplit2(pair.first, pair.vertical, pair.content, SelectPreviewCell(pair, f1, s1),
                SelectPreviewCell(pair, f2, s2));
    PasteSplit2(pair.second, pair.vertical, pair.content, SelectPreviewCell(pair, s1, f1),
                SelectPreviewCell(pair, s2, f2));
}

void ClearImageRect(const wxRect& rect, wxImage& picture)
{
    if (!IsValidPicture(picture))
        return;
    const int W = picture.GetWidth(), H = picture.GetHeight();
    // The origin is clamped into the picture, and the width and height are cut at its right and
    // bottom edges.
    const int x = std::min(std::max(rect.x, 0), W);
    const int y = std::min(std::max(rect.y, 0), H);
    const int width = std::min(rect.width, W - x);
    const int height = std::min(rect.height, H - y);
    if (width <= 0 || height <= 0)
        return;
    // MakeExclusive comes first, so writing leaves other holders of the same pixel data unchanged.
    MakeExclusive(picture);
    unsigned char* data = picture.GetData();
    unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    for (int row = y; row < y + height; ++row) {
        // Colour is 3 bytes a pixel and alpha 1 byte, row by row; zeros in both give transparent
        // black.
        const size_t start = static_cast<size_t>(row) * W + x;
        std::fill_n(data + start * 3, static_cast<size_t>(width) * 3, 0);
        if (alpha != nullptr)
            std::fill_n(alpha + start, width, 0);
    }
}

wxRect ImageBounds(const wxImage& picture)
{
    return wxRect(wxPoint(0, 0), PictureSize(picture));
}

void DrawPageNumbers(wxImage& first, wxImage& second, const wxRect& content, const PrintPreviewKey& key,
                     bool portraitSheet)
{
    // Layout values above 5 count as 0. m is the second sheet's front in the one-page and repeat
    // layouts: 3 in duplex, because page 2 is the first sheet's back.
    const bool duplex = key.Duplex.value == 1;
    const uint32_t layout = key.Layout.value > 5 ? 0 : key.Layout.value;
    const uint32_t nup = key.NUpCount.value;
    const uint32_t binding = key.Binding.value;
    const bool reverse = key.ImposDir.value == 1;
    const bool landscapeDocument = key.Orientation.value == 1;
    const uint32_t revSide = key.RevSide2RR.value;
    const uint32_t m = duplex ? 3 : 2;

    SheetPair pair{first, second, portraitSheet, content, key.Nto1.value == 1};
    PageOrder order;
    order.reversed = reverse;
    order.backSidesReversed = duplex && binding == kBindingTop;
    CornerNumbers corners;

    // Simplex booklets draw neither numbers nor corners. With Reverse and 8 columns, cell 8 maps
    // to page 1.
    if (layout == 2) {   // Booklet
        order.columns = duplex ? 8 : 4;
        if (duplex) {
            PasteSheetPair(pair, MakeCentredNumberCell(order, 8), MakeCentredNumberCell(order, 1),
                           MakeNumberCell(order, 6, 0), MakeNumberCell(order, 3, 0));
            // Right binding, or left binding on a portrait sheet, shows the backs of cells 7 and
            // 5; otherwise those of 2 and 4.
            const bool backOfSeven = binding == kBindingRight || (binding == kBindingLeft && portraitSheet);
            corners = {true, LogicalPage(order, backOfSeven ? 7 : 2), LogicalPage(order, backOfSeven ? 5 : 4), false};
        }
    } else if (layout == 1) {   // AdhBinding
        order.columns = duplex ? 4 : 2;
        if (duplex) {
            // With 4 columns, cells 8 and 5 form the second group, which Reverse reads as 5 and 8.
            PasteSheetPair(pair, MakeCentredNumberCell(order, 4), MakeCentredNumberCell(order, 1),
                           MakeNumberCell(order, 8, 0), MakeNumberCell(order, 5, 0));
            const bool backOfThree = binding == kBindingRight || (binding == kBindingLeft && portraitSheet);
            // The corner numbers turn half round on a portrait sheet unless bound at the top, and
            // on a landscape sheet only when bound at the top.
            const bool halfTurn = portraitSheet ? binding != kBindingTop : binding == kBindingTop;
            corners = {true, LogicalPage(order, backOfThree ? 3 : 2), LogicalPage(order, backOfThree ? 7 : 6),
                       halfTurn};
        }
    } else if (layout == 3 || (layout == 0 && nup == 1)) {   // 2in1, two pages a sheet
        // A portrait sheet stacks its two cells; a landscape sheet puts them side by side.
        order.columns = portraitSheet ? 1 : 2;
        order.rows = portraitSheet ? 2 : 1;
        // Reverse with a landscape document puts cell 2 first. b is the cell count before the
        // second sheet, 4 in duplex.
        const bool swapped = reverse && landscapeDocument;
        const uint32_t b = duplex ? 4 : 2;
        const uint32_t a1 = swapped ? 2 : 1, a2 = swapped ? 1 : 2;
        PasteSheetPair(pair, MakeCentredNumberCell(order, a1), MakeCentredNumberCell(order, a2),
                       MakeNumberCell(order, b + a1, 0), MakeNumberCell(order, b + a2, 0));
        // Example: a landscape sheet bound right shows cells 4 and 8 in its corners; swapped turns
        // these into 3 and 7.
        const bool fourAndEight = portraitSheet ? binding == kBindingTop : binding == kBindingRight;
        uint32_t c1 = fourAndEight ? 4 : 3, c2 = fourAndEight ? 8 : 7;
        if (swapped) {
            c1 = c1 == 3 ? 4 : 3;
            c2 = c2 == 7 ? 8 : 7;
        }
        corners = {duplex, LogicalPage(order, c1), LogicalPage(order, c2), false};
    } else if (layout == 4) {   // 2Repeat
        PasteSheetPair(pair, NumberPicture(1, kAlignCentre), NumberPicture(1, kAlignCentre), NumberPicture(m, 0),
                       NumberPicture(m, 0));
        corners = {duplex, 2, 4, false};
    } else if (layout == 5) {   // 2RepeatReverse
        // RevSide 0 or 2 turns each sheet's first cell; any other value turns the second.
        const bool firstTurned = revSide == 0 || revSide == 2;
        PasteSheetPair(pair, NumberPicture(1, kAlignCentre, firstTurned), NumberPicture(1, kAlignCentre, !firstTurned),
                       NumberPicture(m, 0, firstTurned), NumberPicture(m, 0, !firstTurned));
        const bool turnOnLeftOrTop =
            (!landscapeDocument && binding == kBindingRight) || (landscapeDocument && binding != kBindingTop);
        const bool halfTurn = turnOnLeftOrTop ? (revSide == 0 || revSide == 2) : (revSide == 1 || revSide == 3);
        corners = {duplex, 2, 4, halfTurn};
    } else if (nup >= 2 && nup <= 6) {   // N-up
        const NUpGrid grid = GridOf(nup, portraitSheet);
        order.columns = grid.columns;
        order.rows = grid.rows;
        switch (grid.pages) {
        case 4: DrawNUpNumbers<4>(pair, order, portraitSheet, duplex); break;
        case 6: DrawNUpNumbers<6>(pair, order, portraitSheet, duplex); break;
        case 8: DrawNUpNumbers<8>(pair, order, portraitSheet, duplex); break;
        case 9: DrawNUpNumbers<9>(pair, order, portraitSheet, duplex); break;
        default: DrawNUpNumbers<16>(pair, order, portraitSheet, duplex); break;
        }
        // k is the cell whose back the corner shows. Example 2-up, top binding: k = 4 - 2 + 1 = 3,
        // and back cell 4 + 3 = 7 maps to page 6 through backSidesReversed.
        const uint32_t k = binding == kBindingLeft    ? 1
                           : binding == kBindingRight ? grid.columns
                                                      : grid.pages - grid.columns + 1;
        corners = {duplex, LogicalPage(order, grid.pages + k), LogicalPage(order, 3 * grid.pages + k), false};
    } else {   // one page a sheet
        const wxImage& own = PageNumberImage(1);
        const wxImage& other = PageNumberImage(m);
        // Exchange swaps only the pictures: the first sheet's number stays centred and the
        // second's stays top-left.
        PasteImageAligned(pair.exchange ? other : own, first, content, kAlignCentre, false);
        PasteImageAligned(pair.exchange ? own : other, second, content, 0, false);
        corners = {duplex, 2, 4, false};
    }

    // Corners come last, so clearing their boxes wipes whatever the cells drew there.
    if (duplex && corners.drawn)
        DrawTurnedCorners(pair, binding, corners);
}
