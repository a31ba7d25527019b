// The picture operations of the previews on small synthetic pictures, pixel
// by pixel. No display needed.
#include "image-operations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One pixel as four bytes, with memberwise equality so that EXPECT_EQ can compare a whole pixel at
// once.
struct Rgba {
    unsigned char r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Prints a pixel as four numbers, so a failed EXPECT_EQ shows readable values instead of raw
// characters.
std::ostream& operator<<(std::ostream& out, const Rgba& p)
{
    return out << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// A picture of one colour; alpha < 0: no alpha channel.
wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b, int alpha = -1)
{
    // The picture is made without clearing, so the SetRGB over the whole rectangle is what gives
    // every pixel its colour.
    wxImage picture(w, h, false);
    picture.SetRGB(wxRect(0, 0, w, h), r, g, b);
    if (alpha >= 0) {
        // InitAlpha only adds the channel; the loop then writes the requested alpha into every
        // pixel, whatever InitAlpha filled in.
        picture.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
    return picture;
}

// Every pixel tells its own coordinates: red = x, green = y.
wxImage Coordinates(int w, int h)
{
    // The casts keep only the low byte, so the coordinates read back exactly only for sides up to
    // 256; blue is fixed at 7, which the paste tests expect to see.
    wxImage picture(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7);
    return picture;
}

// A picture without an alpha channel reads as alpha 255, so opaque and alpha pictures can be
// compared with the same Rgba values.
Rgba At(const wxImage& p, int x, int y)
{
    return {p.GetRed(x, y), p.GetGreen(x, y), p.GetBlue(x, y),
            static_cast<unsigned char>(p.HasAlpha() ? p.GetAlpha(x, y) : 255)};
}

// A fresh picture has no alpha, so ClearImage turns it into transparent white (see the ClearImage
// test); empty regions of a canvas therefore read as alpha 0.
wxImage Canvas(int w, int h)
{
    wxImage canvas(w, h, true);
    ClearImage(canvas);
    return canvas;
}

// The result is the part of the source, in source coordinates, that lands on the destination. At
// (−3, −4) the source columns 3 to 9 and rows 4 to 9 land, giving (3, 4, 7, 6). At (15, 15) only
// the 5 × 5 top-left block fits.
TEST(ClipPasteRect, KeepsThePartThatLandsOnTheDestination)
{
    const wxImage source = Coordinates(10, 10);
    const wxImage destination(20, 20, true);
    struct Case {
        int x, y;
        wxRect expected;
    };
    const Case cases[] = {
        {-3, -4, wxRect(3, 4, 7, 6)},
        {15, 15, wxRect(0, 0, 5, 5)},
        {5, 5, wxRect(0, 0, 10, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipPasteRect(source, destination, c.x, c.y), c.expected) << c.x << "," << c.y;
    // A paste that lands wholly outside only needs an empty width or height, so these checks
    // require a value below 1 rather than exactly zero.
    EXPECT_LT(ClipPasteRect(source, destination, 20, 0).width, 1);
    EXPECT_LT(ClipPasteRect(source, destination, 0, 25).height, 1);
}

// Destination pixel (0, 0) receives source pixel (3, 4), so its red is 3 and its green is 4.
// Destination (6, 5) receives source (9, 9), the source's last pixel. Destination (7, 5) lies past
// the source's right edge and keeps the grey.
TEST(PasteImage, ClippedPastesCopyTheOverlappingPixelsOnly)
{
    const wxImage source = Coordinates(10, 10);
    wxImage destination = Filled(20, 20, 200, 200, 200);
    PasteImage(source, destination, -3, -4);
    EXPECT_EQ(At(destination, 0, 0), (Rgba{3, 4, 7, 255}));
    EXPECT_EQ(At(destination, 6, 5), (Rgba{9, 9, 7, 255}));
    EXPECT_EQ(At(destination, 7, 5), (Rgba{200, 200, 200, 255}));
    EXPECT_EQ(At(destination, 6, 6), (Rgba{200, 200, 200, 255}));

    wxImage corner = Filled(20, 20, 200, 200, 200);
    PasteImage(source, corner, 15, 15);
    // At (15, 15), destination pixel (19, 19) is source pixel (4, 4). Column 14 lies left of the
    // paste.
    EXPECT_EQ(At(corner, 19, 19), (Rgba{4, 4, 7, 255}));
    EXPECT_EQ(At(corner, 14, 15), (Rgba{200, 200, 200, 255}));

    wxImage outside = Filled(20, 20, 200, 200, 200);
    PasteImage(source, outside, 20, 0);
    // A paste that lands outside the destination and a paste of a null picture must both leave the
    // destination as it was.
    PasteImage(wxImage(), outside, 0, 0);
    EXPECT_EQ(At(outside, 19, 0), (Rgba{200, 200, 200, 255}));
}

TEST(PasteImage, LeavesOtherHoldersOfTheDestinationAlone)
{
    wxImage destination = Filled(4, 4, 10, 10, 10);
    // wxImage copies share their data by reference count. The paste must therefore write into data
    // of its own, so the copy keeps red 10.
    const wxImage shared = destination;
    PasteImage(Filled(2, 2, 90, 90, 90), destination, 0, 0);
    EXPECT_EQ(At(destination, 0, 0).r, 90);
    EXPECT_EQ(At(shared, 0, 0).r, 10);
}

// Each case pastes one red pixel, with the given alpha, at (1, 1) of a 3 × 3 destination. In the
// last case a transparent source leaves the destination colour scaled by the destination alpha:
// 200 × 128 / 255 ≈ 100 and 100 × 128 / 255 ≈ 50. So the stored colour is never divided by the
// resulting alpha.
TEST(PasteImage, BlendsAlphaWithoutDividingByTheResult)
{
    struct Case {
        const char* name;
        int sourceAlpha;
        Rgba destination;
        Rgba expected;
    };
    // Red source over various destination pixels.
    const Case cases[] = {
        {"half over transparent keeps half the colour", 128, {255, 255, 255, 0}, {128, 0, 0, 128}},
        {"opaque replaces", 255, {0, 90, 0, 40}, {255, 0, 0, 255}},
        {"transparent over opaque changes nothing", 0, {0, 90, 30, 255}, {0, 90, 30, 255}},
        {"transparent over half darkens", 0, {200, 100, 51, 128}, {100, 50, 25, 128}},
    };
    for (const Case& c : cases) {
        wxImage destination = Filled(3, 3, c.destination.r, c.destination.g, c.destination.b, c.destination.a);
        PasteImage(Filled(1, 1, 255, 0, 0, c.sourceAlpha), destination, 1, 1);
        EXPECT_EQ(At(destination, 1, 1), c.expected) << c.name;
        // Pixel (0, 0) lies outside the 1 × 1 paste and must keep its original value.
        EXPECT_EQ(At(destination, 0, 0), c.destination) << c.name;
    }
}

// Pasting an alpha source gives an opaque destination an alpha channel. The pixels the paste does
// not cover read as fully opaque, with alpha 255.
TEST(PasteImage, AlphaSourceKeepsADestinationWithoutAlpha)
{
    wxImage destination = Filled(4, 4, 0, 0, 200);
    PasteImage(Filled(2, 2, 255, 0, 0, 255), destination, 0, 0);
    ASSERT_TRUE(destination.HasAlpha());
    EXPECT_EQ(At(destination, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(destination, 3, 3), (Rgba{0, 0, 200, 255}));
}

// The magenta pixel is the source's mask colour, so it is skipped and the canvas there stays
// transparent white. The red pixel is copied and made opaque.
TEST(PasteImage, MaskColourIsNeitherCopiedNorMadeOpaque)
{
    wxImage source = Filled(2, 1, 255, 0, 255);
    source.SetRGB(1, 0, 255, 0, 0);
    source.SetMaskColour(255, 0, 255);
    wxImage canvas = Canvas(2, 1);
    PasteImage(source, canvas, 0, 0);
    EXPECT_EQ(At(canvas, 0, 0), (Rgba{255, 255, 255, 0}));
    EXPECT_EQ(At(canvas, 1, 0), (Rgba{255, 0, 0, 255}));

    // The same mask colour on both: the mask pixel is copied and stays masked.
    wxImage masked = Filled(2, 1, 1, 2, 3);
    // When the destination has no alpha and the same mask colour, the magenta pixel is copied as
    // is. It therefore still matches the destination's mask.
    masked.SetMaskColour(255, 0, 255);
    PasteImage(source, masked, 0, 0);
    EXPECT_EQ(At(masked, 0, 0), (Rgba{255, 0, 255, 255}));
}

TEST(PasteImage, AlphaSourceWithAMaskOfItsOwnStillPastes)
{
    // The mask colour is honoured even though the source also has an alpha channel: the opaque
    // magenta pixel at (0, 0) is not pasted.
    wxImage source = Filled(2, 1, 255, 0, 255, 255);
    source.SetRGB(1, 0, 0, 128, 0);
    source.SetMaskColour(255, 0, 255);
    wxImage canvas = Canvas(2, 1);
    PasteImage(source, canvas, 0, 0);
    EXPECT_EQ(At(canvas, 0, 0), (Rgba{255, 255, 255, 0}));
    EXPECT_EQ(At(canvas, 1, 0), (Rgba{0, 128, 0, 255}));
}

// The source's top-left pixel is marked, so that a half turn shows.
wxImage Marked(int w, int h)
{
    // The grey is opaque (alpha 255), so any pasted pixel shows alpha 255 on a transparent canvas.
    wxImage picture = Filled(w, h, 50, 50, 50, 255);
    picture.SetRGB(0, 0, 250, 0, 0);
    return picture;
}

// Per the table, for a 10 × 6 picture in the rectangle (10, 10, 40, 30), alignment 1 gives x = 10
// + (40 − 10) / 2 = 25, and 2 gives x = 10 + 40 − 10 = 40. Alignment 16 gives y = 10 + (30 − 6) /
// 2 = 22, and 32 gives y = 10 + 30 − 6 = 34. With a half turn, the marked pixel moves to the
// opposite corner of the pasted picture.
TEST(PasteImageAligned, PlacesByTheBitsAndMirrorsThemOnAHalfTurn)
{
    const wxRect rect(10, 10, 40, 30);
    struct Case {
        uint32_t alignment;
        bool turn;
        wxPoint origin;   // top-left corner of the pasted picture
    };
    const Case cases[] = {
        {0, false, {10, 10}},  {1, false, {25, 10}},  {2, false, {40, 10}},  {3, false, {40, 10}},
        {16, false, {10, 22}}, {17, false, {25, 22}}, {32, false, {10, 34}}, {34, false, {40, 34}},
        {34, true, {10, 10}},  {0, true, {40, 34}},   {17, true, {25, 22}},  {3, true, {40, 10}},
        {1, true, {25, 34}},   {16, true, {40, 22}},  {2, true, {10, 34}},
    };
    for (const Case& c : cases) {
        wxImage canvas = Canvas(60, 50);
        PasteImageAligned(Marked(10, 6), canvas, rect, c.alignment, c.turn);
        // A half turn moves the top-left pixel of the 10 × 6 picture to its bottom-right, at
        // offset (9, 5).
        const wxPoint mark = c.turn ? c.origin + wxPoint(9, 5) : c.origin;
        EXPECT_EQ(At(canvas, mark.x, mark.y), (Rgba{250, 0, 0, 255})) << c.alignment << " turn " << c.turn;
        // The pixel just left of the origin must still be transparent, which proves that the
        // picture starts exactly at the expected x.
        EXPECT_EQ(At(canvas, c.origin.x - 1, c.origin.y).a, 0) << c.alignment << " turn " << c.turn;
    }
}

TEST(PasteImageAligned, LargerPicturesStickOutOnBothSides)
{
    wxImage canvas = Canvas(30, 30);
    // A 20 × 20 picture centred on a 10 × 10 rectangle at (10, 10) starts at 10 + (10 − 20) / 2 =
    // 5, so it covers 5 to 24 on both axes.
    PasteCentred(Filled(20, 20, 9, 9, 9, 255), canvas, wxRect(10, 10, 10, 10), false);
    EXPECT_EQ(At(canvas, 5, 5).a, 255);
    EXPECT_EQ(At(canvas, 4, 4).a, 0);
    EXPECT_EQ(At(canvas, 24, 24).a, 255);
}

// Halves and thirds truncate. Width 101 gives halves of 50, leaving column 100 uncovered. Thirds
// of 100 are 33, so the bottom-right third starts at 2 × 33 = 66 and pixel 99 is left over.
// BottomHalf of height 11 is 5 high and starts at 6 + 5 = 11.
TEST(SubRectangles, TruncateAndLeaveTheRemainderUncovered)
{
    const wxRect r(0, 0, 101, 50);
    EXPECT_EQ(LeftHalf(r), wxRect(0, 0, 50, 50));
    EXPECT_EQ(RightHalf(r), wxRect(50, 0, 50, 50));
    const wxRect square(0, 0, 100, 100);
    EXPECT_EQ(RightThird(BottomThird(square)), wxRect(66, 66, 33, 33));
    EXPECT_EQ(CentreThird(MiddleThird(square)), wxRect(33, 33, 33, 33));
    EXPECT_EQ(BottomHalf(wxRect(4, 6, 10, 11)), wxRect(4, 11, 10, 5));
}

// Cells of 2 x 2 pixel pictures, colour i + 1 in red, placed top-left in
// their cells: the cell origins in reading order show 1, 2, 3...
template <size_t N>
std::array<PreviewCell, N> NumberedCells()
{
    std::array<PreviewCell, N> cells;
    for (size_t i = 0; i < N; ++i)
        cells[i] = PreviewCell{Filled(2, 2, static_cast<unsigned char>(i + 1), 0, 0, 255), 0, false};
    return cells;
}

// Transparent pixels count as 0. Cell numbers start at 1, so an empty cell can never look like a
// filled one.
std::vector<int> RedAt(const wxImage& canvas, const std::vector<wxPoint>& points)
{
    std::vector<int> reds;
    for (const wxPoint& p : points)
        reds.push_back(canvas.GetAlpha(p.x, p.y) == 0 ? 0 : canvas.GetRed(p.x, p.y));
    return reds;
}

TEST(SplitPastes, FillTheCellsInReadingOrder)
{
    const wxRect r(0, 0, 120, 120);
    {
        wxImage canvas = Canvas(121, 50);
        const auto c = NumberedCells<2>();
        // Side by side, a 101-wide rectangle splits at 50. Stacked, 50 rows split at 25. The
        // second paste goes onto the same canvas, so (0, 0) now shows cell 2.
        PasteSplit2(canvas, false, wxRect(0, 0, 101, 50), c[0], c[1]);
        EXPECT_EQ(RedAt(canvas, {{0, 0}, {50, 0}}), (std::vector<int>{1, 2}));
        PasteSplit2(canvas, true, wxRect(0, 0, 101, 50), c[1], c[0]);
        EXPECT_EQ(RedAt(canvas, {{0, 0}, {0, 25}}), (std::vector<int>{2, 1}));
    }
    {
        wxImage canvas = Canvas(120, 120);
        PasteSplit4(canvas, false, r, NumberedCells<4>());
        EXPECT_EQ(RedAt(canvas, {{0, 0}, {60, 0}, {0, 60}, {60, 60}}), (std::vector<int>{1, 2, 3, 4}));
    }
    for (bool vertical : {true, false}) {
        wxImage canvas = Canvas(120, 120);
        // In a 120 × 120 rectangle, the vertical flag gives 2 columns of 4 rows (60 × 30 cells).
        // Without it there are 4 columns of 2 rows (30 × 60 cells).
        PasteSplit8(canvas, vertical, r, NumberedCells<8>());
        const std::vector<wxPoint> cells =
            vertical ? std::vector<wxPoint>{{0, 0}, {60, 0}, {0, 30}, {60, 30}, {0, 60}, {60, 60}, {0, 90}, {60, 90}}
                     : std::vector<wxPoint>{{0, 0}, {30, 0}, {60, 0}, {90, 0}, {0, 60}, {30, 60}, {60, 60}, {90, 60}};
        EXPECT_EQ(RedAt(canvas, cells), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << vertical;
    }
    for (bool vertical : {true, false}) {
        wxImage canvas = Canvas(120, 120);
        // Sixteen cells are 30 × 30 with either flag, and the reading order is the same.
        PasteSplit16(canvas, vertical, r, NumberedCells<16>());
        std::vector<wxPoint> cells;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                cells.push_back({column * 30, row * 30});
        EXPECT_EQ(RedAt(canvas, cells), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}))
            << vertical;
    }
    for (bool tall : {true, false}) {
        wxImage canvas = Canvas(120, 120);
        // The tall flag gives 2 columns of 3 rows (60 × 40 cells). Without it there are 3 columns
        // of 2 rows (40 × 60 cells).
        PasteGrid6(canvas, tall, r, NumberedCells<6>());
        const std::vector<wxPoint> cells =
            tall ? std::vector<wxPoint>{{0, 0}, {60, 0}, {0, 40}, {60, 40}, {0, 80}, {60, 80}}
                 : std::vector<wxPoint>{{0, 0}, {40, 0}, {80, 0}, {0, 60}, {40, 60}, {80, 60}};
        EXPECT_EQ(RedAt(canvas, cells), (std::vector<int>{1, 2, 3, 4, 5, 6})) << tall;
    }
    for (bool columnsFirst : {true, false}) {
        wxImage canvas = Canvas(120, 120);
        PasteGrid9(canvas, columnsFirst, r, NumberedCells<9>());
        EXPECT_EQ(RedAt(canvas, {{0, 0}, {40, 0}, {80, 0}, {0, 40}, {40, 40}, {80, 40}, {0, 80}, {40, 80}, {80, 80}}),
                  (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST(SplitPastes, TheFlagSetsThePasteOrderWherePicturesOverlap)
{
    // 50-pixel pictures in 30-pixel cells: the second cell's picture reaches
    // down and the fourth's right into the fifth cell, which stays empty.
    auto cells = NumberedCells<9>();
    for (auto& c : cells)
        c.picture = Filled(50, 50, c.picture.GetRed(0, 0), 0, 0, 255);
    cells[4].picture = wxImage();
    wxImage rows = Canvas(90, 90);
    PasteGrid9(rows, false, wxRect(0, 0, 90, 90), cells);
    EXPECT_EQ(rows.GetRed(35, 35), 4);
    wxImage columns = Canvas(90, 90);
    PasteGrid9(columns, true, wxRect(0, 0, 90, 90), cells);
    EXPECT_EQ(columns.GetRed(35, 35), 2);
}

TEST(SamePastes, CentreOnePictureInEveryCellWithItsOwnTurn)
{
    wxImage canvas = Canvas(100, 40);
    // Each cell is 50 × 40, so the 10 × 6 picture is centred at (0 + 20, 17) in the first cell and
    // at (50 + 20, 17) in the second.
    PasteSameSplit2(Marked(10, 6), canvas, false, wxRect(0, 0, 100, 40), {false, true});
    EXPECT_EQ(At(canvas, 20, 17), (Rgba{250, 0, 0, 255}));       // cell 1: mark top-left
    EXPECT_EQ(At(canvas, 70 + 9, 17 + 5), (Rgba{250, 0, 0, 255}));   // cell 2: turned
}

// The picture is scaled, up or down, to fit one pixel inside the box on the limiting side. So 200
// × 100 in 101 × 101 becomes 100 × 50. For 15 × 247 in 175 × 175 the height becomes 174 and the
// width 15 × 174 / 247 ≈ 10.6, which gives 10. A box 1 wide or 0 high leaves no room and gives 0 ×
// 0, and so does a null picture.
TEST(FitSize, FitsOnePixelInsideTheLimitingSide)
{
    struct Case {
        wxSize picture, box, expected;
    };
    const Case cases[] = {
        {{200, 100}, {101, 101}, {100, 50}}, {{100, 200}, {101, 101}, {50, 100}},
        {{100, 100}, {201, 101}, {100, 100}}, {{50, 25}, {101, 101}, {100, 50}},
        {{15, 247}, {175, 175}, {10, 174}},   {{246, 322}, {1, 300}, {0, 0}},
        {{246, 322}, {300, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitSize(wxImage(c.picture.x, c.picture.y), c.box), c.expected)
            << c.picture.x << "x" << c.picture.y << " in " << c.box.x << "x" << c.box.y;
    EXPECT_EQ(FitSize(wxImage(), wxSize(100, 100)), wxSize(0, 0));
}

TEST(FitImage, SharesAnUnchangedPictureAndGivesNullForAnEmptyBox)
{
    const wxImage picture = Filled(100, 100, 1, 2, 3);
    wxImage out;
    // The fitted size equals the picture's own size, so the output shares the picture's data
    // instead of holding a scaled copy.
    EXPECT_EQ(FitImage(picture, wxSize(101, 200), out), wxSize(100, 100));
    EXPECT_TRUE(out.IsSameAs(picture));
    EXPECT_EQ(FitImage(picture, wxSize(51, 51), out), wxSize(50, 50));
    EXPECT_EQ(out.GetSize(), wxSize(50, 50));
    // A 1 × 1 box fits to nothing, and the output becomes the null picture.
    FitImage(picture, wxSize(1, 1), out);
    EXPECT_FALSE(out.IsOk());
}

TEST(RescaleImage, SmoothsWithTheCubicBSpline)
{
    // The weights at 0 and ±1 add up to 4/6 + 2 × 1/6 = 1, so a flat picture keeps its exact
    // colour and alpha after resampling, as the 13 × 3 check below shows.
    EXPECT_DOUBLE_EQ(SplineWeight(0), 4.0 / 6);
    EXPECT_DOUBLE_EQ(SplineWeight(1), 1.0 / 6);
    EXPECT_DOUBLE_EQ(SplineWeight(-1), 1.0 / 6);
    EXPECT_DOUBLE_EQ(SplineWeight(2), 0);

    // One white pixel in black, resampled to the same size: 255 x 4/6 x 4/6
    // in its place, 255 x 1/6 x 4/6 beside it.
    wxImage dot = Filled(5, 5, 0, 0, 0);
    dot.SetRGB(2, 2, 255, 255, 255);
    const wxImage same = RescaleImage(dot, 5, 5);
    EXPECT_EQ(same.GetRed(2, 2), 113);
    EXPECT_EQ(same.GetRed(3, 2), 28);
    // Diagonally, the weight is 1/6 on both axes: 255 × 1/6 × 1/6 ≈ 7.1, which gives 7.
    EXPECT_EQ(same.GetRed(3, 3), 7);
    EXPECT_EQ(same.GetRed(0, 0), 0);
    // A source without alpha gives a result without alpha.
    EXPECT_FALSE(same.HasAlpha());

    const wxImage flat = RescaleImage(Filled(7, 5, 30, 60, 90, 200), 13, 3);
    ASSERT_EQ(flat.GetSize(), wxSize(13, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(At(flat, x, y), (Rgba{30, 60, 90, 200})) << x << "," << y;
}

TEST(RescaleImage, TurnsAMaskIntoAlpha)
{
    wxImage masked = Filled(4, 4, 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    // Every source pixel has the mask colour, so every resampled pixel, (4, 4) among them, comes
    // out fully transparent.
    const wxImage result = RescaleImage(masked, 8, 8);
    ASSERT_TRUE(result.HasAlpha());
    EXPECT_FALSE(result.HasMask());
    EXPECT_EQ(result.GetAlpha(4, 4), 0);
    EXPECT_TRUE(masked.HasMask()) << "the caller's picture keeps its mask";
}

TEST(RescaleImage, GivesTheNullPictureForNothingToResample)
{
    EXPECT_FALSE(RescaleImage(wxImage(), 10, 10).IsOk());
    EXPECT_FALSE(RescaleImage(Filled(4, 4, 1, 1, 1), 0, 10).IsOk());
    EXPECT_FALSE(RescaleImage(Filled(4, 4, 1, 1, 1), 10, -1).IsOk());
    // Half of 1 × 1 leaves no pixels, so the result is null. For 33 × 42 at 0.75, 24.75 and 31.5
    // become 24 and 31.
    EXPECT_FALSE(ScaleImage(Filled(1, 1, 1, 1, 1), 0.5).IsOk());
    EXPECT_EQ(ScaleImage(Filled(33, 42, 1, 1, 1), 0.75).GetSize(), wxSize(24, 31));
}

TEST(PDRoundByte, RoundsHalvesAwayAndKeepsTheTopOfTheRange)
{
    struct Case {
        double x;
        int expected;
    };
    // Results are clamped to the byte range: 255.7 stays 255, and −0.5, which rounds away to −1,
    // becomes 0.
    const Case cases[] = {{0.0, 0},   {1.5, 2},   {254.49, 254}, {254.5, 255},
                          {255.7, 255}, {-0.4, 0}, {-0.5, 0},     {113.33, 113}};
    for (const Case& c : cases)
        EXPECT_EQ(PDRound<unsigned char>(c.x), c.expected) << c.x;
}

TEST(ClearImage, MakesTransparentWhiteOnceOnly)
{
    wxImage plain = Filled(2, 2, 1, 2, 3);
    // A picture without alpha becomes transparent white. One that already has alpha is left
    // untouched, which is why Canvas can rely on ClearImage to give a cleared picture.
    ClearImage(plain);
    EXPECT_EQ(At(plain, 1, 1), (Rgba{255, 255, 255, 0}));
    wxImage withAlpha = Filled(2, 2, 1, 2, 3, 77);
    ClearImage(withAlpha);
    EXPECT_EQ(At(withAlpha, 1, 1), (Rgba{1, 2, 3, 77}));
}

}  // namespace
