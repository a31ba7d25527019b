// The page numbers of the print preview on flat-colour pictures of the real
// sizes: which number lands in which cell, and the turned corners.
#include "page-numbers.h"

#include <gtest/gtest.h>

#include "flat-pictures.h"
#include "preview-settings.h"

namespace {

// The colour that FlatColourOf gives for digit d's picture name, so the digits drawn in a region
// can be told apart by colour.
FlatColour Digit(int d)
{
    return FlatColourOf("PRINTPREVIEW_IMG_NO" + std::to_string(d));
}

// Each test holds a FlatPicturesScope, constructed before the test body runs and destroyed after
// it.
class PageNumbers : public ::testing::Test {
protected:
    FlatPicturesScope flat;
};

TEST_F(PageNumbers, ComposedNumbersOverlapTheirDigits)
{
    // The sizes fit a 14-pixel overlap between neighbouring digits. The one is 29 wide and the two
    // 33, so 12 is 29 + 33 − 14 = 48 wide, and the two starts at x = 15.
    const wxImage& twelve = PageNumberImage(12);
    ASSERT_EQ(twelve.GetSize(), wxSize(48, 41));
    EXPECT_EQ(PixelAt(twelve, 0, 5), Digit(1));    // column 3 of the one
    EXPECT_EQ(PixelAt(twelve, 14, 5), Digit(1));
    EXPECT_EQ(PixelAt(twelve, 15, 0), kMarker);     // the two starts at x = 15
    EXPECT_EQ(PixelAt(twelve, 16, 5), Digit(2));
    // The three is 32 wide, so 13 is 29 + 32 − 14 = 47 wide. It is as high as its taller digit,
    // and the shorter one leaves its bottom row blank.
    EXPECT_EQ(PageNumberImage(13).GetSize(), wxSize(47, 42));
    EXPECT_EQ(PixelAt(PageNumberImage(13), 14, 41).r, 255) << "the one (41 high) sits at y = 0";
    // The same reference comes back, so composed numbers are kept and later calls reuse them.
    EXPECT_EQ(&PageNumberImage(12), &twelve) << "kept, not composed again";
    EXPECT_EQ(PageNumberImage(123).GetSize(), wxSize(48 + 32 - 14, 42));
}

TEST_F(PageNumbers, AMissingDigitGivesNoPictureOfNoWidth)
{
    // With the one's picture absent, numbers made only of ones give the null picture. The absent
    // one counts as zero wide, and the overlap is still taken off, so 12 is 0 + 33 − 14 = 19 wide.
    FlatPicturesScope withoutOne("PRINTPREVIEW_IMG_NO1");
    EXPECT_FALSE(PageNumberImage(1).IsOk());
    EXPECT_FALSE(PageNumberImage(11).IsOk());
    const wxImage& twelve = PageNumberImage(12);   // lacks the one
    ASSERT_EQ(twelve.GetSize(), wxSize(19, 41));
    EXPECT_EQ(PixelAt(twelve, 10, 10), Digit(2));
}

// With reversed order over 8 pages and no grid, cell c maps to 9 − c. With a 2 × 2 grid and the
// last flag set, cells 5 to 8 run backwards within their block of four (5 → 8, 8 → 5). Cells
// outside a full block, zero grid sizes and cell 0 map to themselves.
TEST(LogicalPage, MapsCellsToPages)
{
    struct Case {
        PageOrder order;
        std::vector<uint32_t> cells, pages;
    };
    const Case cases[] = {
        {{true, 8, 0, false}, {1, 3, 6, 8}, {8, 6, 3, 1}},
        {{false, 2, 2, true}, {1, 4, 5, 6, 7, 8, 9}, {1, 4, 8, 7, 6, 5, 9}},
        {{true, 2, 2, true}, {5, 6, 7}, {7, 8, 5}},
        {{false, 2, 2, false}, {7}, {7}},
        {{true, 0, 0, false}, {3}, {3}},
        {{false, 0, 2, true}, {3}, {3}},
        {{true, 4, 0, false}, {0}, {0}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(LogicalPage(c.order, c.cells[i]), c.pages[i])
                << "reversed " << c.order.reversed << " columns " << c.order.columns << " rows " << c.order.rows
                << " cell " << c.cells[i];
}

TEST(ClearImageRect, ClampsToThePicture)
{
    wxImage picture(10, 10, false);
    picture.SetRGB(wxRect(0, 0, 10, 10), 9, 9, 9);
    picture.InitAlpha();
    // The rectangle (7, −3, 10, 5) is clamped to columns 7 to 9. Rows run from 0 and keep the full
    // height of 5, so rows 0 to 4 are cleared. A cleared pixel gets red 0 and alpha 0.
    ClearImageRect(wxRect(7, -3, 10, 5), picture);
    EXPECT_EQ(picture.GetAlpha(7, 0), 0);
    EXPECT_EQ(picture.GetRed(9, 1), 0);
    EXPECT_EQ(picture.GetAlpha(9, 4), 0) << "the height is not cut by the clamped part";
    EXPECT_EQ(picture.GetAlpha(9, 5), 255);
    EXPECT_EQ(picture.GetAlpha(6, 0), 255);
    // A rectangle starting past the right edge, a zero width and a null picture must all be
    // handled without effect.
    ClearImageRect(wxRect(12, 0, 5, 5), picture);
    ClearImageRect(wxRect(0, 0, 0, 5), picture);
    wxImage none;
    ClearImageRect(wxRect(0, 0, 5, 5), none);
    EXPECT_EQ(ImageBounds(picture), wxRect(0, 0, 10, 10));
}

// Two blank sheets with page numbers of a record drawn on them.
struct Sheets {
    wxImage first, second;
};

Sheets Draw(const PDCoreData& record, bool portraitSheet)
{
    const char* name = portraitSheet ? "PRINTPREVIEW_IMG_PORTRAIT" : "PRINTPREVIEW_IMG_LANDSCAPE";
    Sheets sheets{FlatPicture(name), FlatPicture(name)};
    // The content area leaves a 9-pixel margin on each side of the sheet picture.
    const wxRect content(9, 9, sheets.first.GetWidth() - 18, sheets.first.GetHeight() - 18);
    DrawPageNumbers(sheets.first, sheets.second, content, PrintPreviewKey(record), portraitSheet);
    return sheets;
}

PDCoreData Record(unsigned char layout, unsigned char nup, unsigned char binding, bool duplex, bool reverse = false,
                  bool nto1 = false)
{
    PreviewSettings s;
    s.layout = layout;
    s.nup = nup;
    s.binding = binding;
    s.duplex = duplex ? 1 : 0;
    s.imposDir = reverse ? 1 : 0;
    s.nto1 = nto1 ? 1 : 0;
    // The shown fields are applied over the defaults, and every other setting keeps its default
    // value.
    return RecordOf(s);
}

// The numbers expected in a box of a sheet: present and absent digit colours.
struct Expect {
    const char* what;
    bool firstSheet;
    wxRect box;
    std::vector<int> present;
    std::vector<int> absent;
};

// Each expectation collects the distinct colours inside its box. It requires each listed present
// digit to be there and each listed absent digit to be missing.
void Check(const Sheets& sheets, const std::vector<Expect>& expectations, const char* name)
{
    for (const Expect& e : expectations) {
        const std::set<FlatColour> colours = ColoursIn(e.firstSheet ? sheets.first : sheets.second, e.box);
        for (int d : e.present)
            EXPECT_TRUE(colours.count(Digit(d))) << name << ": " << e.what << " lacks " << d;
        for (int d : e.absent)
            EXPECT_FALSE(colours.count(Digit(d))) << name << ": " << e.what << " shows " << d;
    }
}

// Binding values passed to Record: 0 left, 1 right and 2 top, as the corner names in
// TurnedCornersFollowTheBindingSide show.
constexpr unsigned char kLeft = 0, kRight = 1, kTop = 2;

TEST_F(PageNumbers, BookletWithDuplexShowsOuterPagesAndTheirBacks)
{
    // Landscape sheet 265 x 193, halves {9, 9, 123, 175} and {132, 9, 123, 175};
    // the corner (67 x 67) at the top right.
    const wxRect leftCentre(9 + 45, 9 + 66, 33, 41), rightCentre(132 + 47, 9 + 67, 29, 41);
    const wxRect leftCorner(9, 9, 35, 41), rightCorner(132, 9, 35, 41), corner(198, 0, 67, 67);
    // With forward order, the first sheet's halves show 8 and 1 and the second's show 6 and 3. The
    // turned corner shows the back page, 2 and then 4. Reverse order swaps the first sheet's
    // halves and changes the corners to 7 and 5.
    Check(Draw(Record(2, 0, kLeft, true), false),
          {{"first left", true, leftCentre, {8}, {}},
           {"first right", true, rightCentre, {1}, {}},
           {"second left", false, leftCorner, {6}, {}},
           {"second right", false, rightCorner, {3}, {}},
           {"first corner", true, corner, {2}, {4, 7, 5}},
           {"second corner", false, corner, {4}, {2, 7, 5}}},
          "forward");
    Check(Draw(Record(2, 0, kLeft, true, true), false),
          {{"first left", true, leftCentre, {1}, {8}},
           {"first right", true, rightCentre, {8}, {1}},
           {"first corner", true, corner, {7}, {2}},
           {"second corner", false, corner, {5}, {4}}},
          "reverse");
}

TEST_F(PageNumbers, BookletAndAdhesiveBindingWithoutDuplexShowNothing)
{
    for (unsigned char layout : {1, 2}) {
        const Sheets sheets = Draw(Record(layout, 0, kLeft, false), false);
        // Without duplex, layouts 1 and 2 draw no digits or corners. Only the sheet colour and the
        // marker colour remain.
        EXPECT_EQ(ColoursIn(sheets.first, ImageBounds(sheets.first)).size(), 2u) << int(layout);   // sheet, marker
        EXPECT_EQ(ColoursIn(sheets.second, ImageBounds(sheets.second)).size(), 2u) << int(layout);
    }
}

TEST_F(PageNumbers, FourUpWithTopBindingReadsTheBackSideBackwards)
{
    // Portrait sheet 193 x 265, cells of 87 x 123; the corner at the bottom right.
    const wxRect corner(126, 198, 67, 67);
    // Front cells show 1 to 4, centred. Back cells show 9 to 12 at the top-left of each cell, told
    // apart by which digit colours appear. The front corner shows 6, and the back corner shows 14,
    // made of a one and a four.
    Check(Draw(Record(0, 2, kTop, true), true),
          {{"first cell 1", true, wxRect(38, 50, 29, 41), {1}, {}},
           {"first cell 2", true, wxRect(96 + 27, 50, 33, 41), {2}, {}},
           {"first cell 3", true, wxRect(38, 132 + 40, 32, 42), {3}, {}},
           {"first cell 4", true, wxRect(96 + 26, 132 + 41, 35, 41), {4}, {}},
           {"second cell 1", false, wxRect(9, 9, 33, 42), {9}, {}},
           {"second cell 2", false, wxRect(96, 9, 48, 42), {1, 0}, {}},
           {"second cell 3", false, wxRect(9, 132, 48, 41), {1}, {0, 2}},
           {"second cell 4", false, wxRect(96, 132, 48, 41), {1, 2}, {}},
           {"first corner", true, corner, {6}, {4, 1}},
           {"second corner", false, corner, {1, 4}, {6}}},
          "4-up");
}

TEST_F(PageNumbers, ReverseDeliveryExchangesTheSheets)
{
    const wxRect centre(80, 112, 33, 41), topLeft(9, 9, 33, 42);
    // With reverse delivery on a simplex job, page 2 is on the first sheet and page 1 on the
    // second. With duplex, page 3 is on the first sheet with 4 in its corner, and page 1 with 2.
    Check(Draw(Record(0, 0, kLeft, false, false, true), true),
          {{"first centre", true, centre, {2}, {1}}, {"second top left", false, topLeft, {1}, {2}}}, "simplex");
    const wxRect corner(126, 0, 67, 67);
    Check(Draw(Record(0, 0, kLeft, true, false, true), true),
          {{"first centre", true, centre, {3}, {1}},
           {"second top left", false, topLeft, {1}, {3}},
           {"first corner", true, corner, {4}, {2}},
           {"second corner", false, corner, {2}, {4}}},
          "duplex");
}

TEST_F(PageNumbers, TurnedCornersFollowTheBindingSide)
{
    struct Case {
        unsigned char binding;
        wxRect corner;
    };
    // Portrait sheet, one page a sheet, duplex: the back of page 1 is 2.
    const Case cases[] = {{kLeft, {126, 0, 67, 67}}, {kRight, {0, 0, 67, 67}}, {kTop, {126, 198, 67, 67}}};
    for (const Case& c : cases) {
        const Sheets sheets = Draw(Record(0, 0, c.binding, true), true);
        const std::set<FlatColour> colours = ColoursIn(sheets.first, c.corner);
        EXPECT_TRUE(colours.count(ColourOf(c.binding == kLeft    ? "PRINTPREVIEW_IMG_EDTR"
                                           : c.binding == kRight ? "PRINTPREVIEW_IMG_EDTL"
                                                                 : "PRINTPREVIEW_IMG_EDBR")))
            << int(c.binding);
        EXPECT_TRUE(colours.count(Digit(2))) << int(c.binding);
    }
    // Without the top-right corner picture, the corner region holds only the sheet colour, so no
    // digit is drawn there either.
    FlatPicturesScope noCorner("PRINTPREVIEW_IMG_EDTR");
    const Sheets bare = Draw(Record(0, 0, kLeft, true), true);
    EXPECT_EQ(ColoursIn(bare.first, wxRect(126, 0, 67, 67)).size(), 1u);
}

TEST_F(PageNumbers, SixteenUpDrawsThreeQuarterNumbersCentredOnBothSheets)
{
    // Portrait sheet, the last cell {139, 193, 43, 61}: 16 at 75 % is 36 x 31,
    // centred.
    const Sheets sheets = Draw(Record(0, 6, kLeft, false), true);
    const wxRect lastCell(139, 193, 43, 61);
    const std::set<FlatColour> first = ColoursIn(sheets.first, lastCell);
    EXPECT_TRUE(first.count(Digit(1)) && first.count(Digit(6)));
    // The second sheet's cell 16 shows 32, centred: nothing at its top-left.
    const std::set<FlatColour> second = ColoursIn(sheets.second, lastCell);
    EXPECT_TRUE(second.count(Digit(3)) && second.count(Digit(2)));
    // A 3 × 3 box at the cell's top-left holds only the sheet colour, which shows that the 32 is
    // centred rather than placed at the corner.
    EXPECT_EQ(ColoursIn(sheets.second, wxRect(lastCell.x, lastCell.y, 3, 3)).size(), 1u);
}

}  // namespace
