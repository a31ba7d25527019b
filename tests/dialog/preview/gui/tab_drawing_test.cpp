// The tab previews drawn on memory bitmaps under a private X server: probes
// of the fills, lines and text, and screenshots of the previews in English
// and Japanese written into the build folder.
#include "tab-preview.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "gui-session.h"
#include "tab-text.h"

// Failures show colours as numbers.
void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

namespace {

// Tests the tab previews by drawing them onto white memory bitmaps and reading pixels back. Canvas
// provides the bitmap and context; TabPicture holds one DrawTabPreview call with defaults that
// each test changes a field at a time; InkIn, IsInk, At and AllWhite turn the image into counts,
// boxes and colours. TabPositionDrawingTest repeats this for the stacked position preview, using
// the library's own stack frame to find where each tab lies. The last test writes screenshots to
// LUMORA_SCREENSHOT_DIR for a person to look at. All lengths are in micrometres, so kMicrometres
// is the units-per-millimetre factor.
constexpr unsigned long kMicrometres = 1000;
const wxColour kWhite(255, 255, 255);

// A white bitmap with a memory context drawing on it.
class Canvas {
public:
    // The 24-bit depth gives a bitmap without alpha, so ConvertToImage yields plain RGB that At
    // and IsInk can read directly.
    Canvas(int width, int height) : bitmap_(width, height, 24)
    {
        // Clearing with the white brush makes every untouched pixel exactly kWhite, which AllWhite
        // relies on.
        dc_.SelectObject(bitmap_);
        dc_.SetBackground(*wxWHITE_BRUSH);
        dc_.Clear();
    }
    wxDC& dc() { return dc_; }
    // What has been drawn so far.
    wxImage Image()
    {
        // The bitmap is released from the context before conversion and selected again afterwards,
        // so drawing can continue on the same canvas after a snapshot.
        dc_.SelectObject(wxNullBitmap);
        wxImage image = bitmap_.ConvertToImage();
        dc_.SelectObject(bitmap_);
        return image;
    }

private:
    // bitmap_ is declared before dc_, so it is built first and destroyed last; the context thus
    // lets go of the bitmap before the bitmap goes away.
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool IsInk(const wxImage& image, int x, int y)
{
    // A pixel counts as ink when its channels average below 110: black (0,0,0) qualifies, while
    // light grey (192,192,192, sum 576) and white do not.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110;
}

// The bounding box of the dark pixels within area; empty when there are none.
struct Ink {
    int count = 0;
    wxRect box;
};
Ink InkIn(const wxImage& image, const wxRect& area)
{
    Ink ink;
    // The extremes start outside any possible coordinate so the first ink pixel sets all four.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    // The area is clipped to the image, so callers may pass rectangles that run past the edges.
    for (int y = std::max(area.y, 0); y < std::min(area.GetBottom() + 1, image.GetHeight()); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.GetRight() + 1, image.GetWidth()); ++x) {
            if (IsInk(image, x, y)) {
                ++ink.count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (ink.count > 0) {
        // Built from two corners, the box is inclusive: ink only at x 10 and x 14 gives a width of
        // 5.
        ink.box = wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }
    return ink;
}

bool AllWhite(const wxImage& image, const wxRect& area)
{
    // Unlike InkIn this does not clip, so area must lie inside the image.
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x) {
            if (At(image, x, y) != kWhite) {
                return false;
            }
        }
    }
    return true;
}

// One tab preview: a 20 mm tab in micrometres drawn into a 200 x 212
// rectangle is 200 pixels high (0.01 pixel a micrometre) and 125 wide, at
// x 6 to 131 and y 6 to 206.
struct TabPicture {
    wxRect rect{0, 0, 200, 212};
    unsigned char orientation = kTabTextHorizontal;
    unsigned char position = kTabTextCenter;
    ePDLPageSize page = ePDLPageSize_ZVA4Tab;
    unsigned long unitsPerMm = kMicrometres;
    int32_t shift = 0;
    double spacing = 1.0;
    double points = 16;   // 56 pixels at this scale
    const char* font = "ArialMT";
    wxString text = "Tab";
    int mode = kTabPreviewFull;
    unsigned char bold = 0;

    void Draw(wxDC& dc) const
    {
        // 20000 is the tab's 20 mm in micrometres; with the 200-pixel-high drawing that gives the
        // 0.01 pixel a micrometre of the comment above.
        DrawTabPreview(dc, rect, orientation, position, page, unitsPerMm, 20000, shift, spacing, bold, 0, points,
                       font, text, mode);
    }
};
// Inside the outline at x 6 to 131 and y 6 to 206, two pixels clear of the lines, so text probes
// do not count the black border as ink.
const wxRect kTabInside(8, 8, 122, 196);

class TabDrawingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Each toolkit assertion collected during the test becomes a failure of its own here, so a
        // drawing call that trips one fails even when all pixels match.
        for (const std::string& text : TakeToolkitAsserts()) {
            ADD_FAILURE() << "toolkit assertion: " << text;
        }
    }
    // The default size equals TabPicture's default rectangle; tests that move the rectangle pass a
    // larger canvas.
    static wxImage Picture(const TabPicture& picture, int width = 200, int height = 212)
    {
        Canvas canvas(width, height);
        picture.Draw(canvas.dc());
        return canvas.Image();
    }
};

}  // namespace

TEST_F(TabDrawingTest, OnlyClearsWhenTheTabCannotBeDrawn)
{
    // Each case changes one default that makes the tab undrawable: a page without tabs, a zero
    // factor, no font, a zero size, or a rectangle only 12 pixels high.
    const struct {
        const char* name;
        TabPicture picture;
    } cases[] = {
        {"plain A4", [] { TabPicture p; p.page = ePDLPageSize_A4; return p; }()},
        {"factor 0", [] { TabPicture p; p.unitsPerMm = 0; return p; }()},
        {"no font name", [] { TabPicture p; p.font = nullptr; return p; }()},
        {"font size 0", [] { TabPicture p; p.points = 0; return p; }()},
        {"rectangle too low", [] { TabPicture p; p.rect.height = 12; return p; }()},
        {"sheet edge on plain A4", [] { TabPicture p; p.page = ePDLPageSize_A4; p.mode = kTabPreviewSheetEdge; return p; }()},
    };
    for (const auto& c : cases) {
        Canvas canvas(200, 212);
        // Painting the canvas red first means an all-white result proves the call cleared the
        // area, rather than simply drawing nothing.
        canvas.dc().SetBrush(*wxRED_BRUSH);
        canvas.dc().DrawRectangle(0, 0, 200, 212);
        c.picture.Draw(canvas.dc());
        EXPECT_TRUE(AllWhite(canvas.Image(), wxRect(0, 0, 200, 212))) << c.name;
    }
}

TEST_F(TabDrawingTest, TabAndSheetEdgeAreFilledOutlinedAndShadowed)
{
    TabPicture picture;
    // With no text, the probes below see only fills, outline and shadow.
    picture.text = "";
    const wxImage image = Picture(picture);
    EXPECT_EQ(At(image, 70, 100), kTabCream) << "the tab";
    EXPECT_EQ(At(image, 2, 100), kTabCream) << "the sheet's edge";
    EXPECT_EQ(At(image, 131, 100), *wxBLACK) << "the tab's outer edge";
    EXPECT_EQ(At(image, 70, 206), *wxBLACK) << "the tab's lower edge";
    // The shadow is accepted one or two pixels beyond the 131 edge, so either offset passes.
    EXPECT_TRUE(At(image, 132, 100) == *wxLIGHT_GREY || At(image, 133, 100) == *wxLIGHT_GREY) << "shadow";
    EXPECT_EQ(At(image, 180, 100), kWhite) << "beside the tab";
}

TEST_F(TabDrawingTest, SheetEdgeModeDrawsNoTab)
{
    TabPicture picture;
    picture.mode = kTabPreviewSheetEdge;
    const wxImage image = Picture(picture);
    EXPECT_EQ(At(image, 2, 100), kTabCream);
    // In sheet-edge mode the outline stands at x 6, where the tab would begin, with the shadow
    // just beyond it.
    EXPECT_EQ(At(image, 6, 100), *wxBLACK);
    EXPECT_TRUE(At(image, 7, 100) == *wxLIGHT_GREY || At(image, 8, 100) == *wxLIGHT_GREY);
    EXPECT_TRUE(AllWhite(image, wxRect(10, 0, 190, 212))) << "neither tab nor text";
}

TEST_F(TabDrawingTest, RectangleLowerInTheWindowKeepsTheLinesInside)
{
    TabPicture picture;
    picture.rect = wxRect(0, 80, 200, 212);
    // The canvas is 300 high so the rectangle moved down by 80 still fits.
    const wxImage image = Picture(picture, 200, 300);
    // The outline reaches one pixel above the rectangle; nothing goes higher.
    EXPECT_TRUE(AllWhite(image, wxRect(0, 0, 200, 79)));
    // y 100 is 20 pixels into the moved rectangle, inside the cream sheet edge.
    EXPECT_EQ(At(image, 20, 100), kTabCream);
    picture.mode = kTabPreviewSheetEdge;
    EXPECT_TRUE(AllWhite(Picture(picture, 200, 300), wxRect(0, 0, 200, 79)));
}

TEST_F(TabDrawingTest, TextOfEveryOrientationStaysOnTheTab)
{
    // The loop takes the orientation values as consecutive from 0 up to kTabTextVertical.
    for (unsigned char orientation = 0; orientation <= kTabTextVertical; ++orientation) {
        TabPicture picture;
        picture.orientation = orientation;
        picture.text = "Tab\nTwo";
        const wxImage image = Picture(picture);
        EXPECT_GT(InkIn(image, kTabInside).count, 50) << "orientation " << int(orientation);
        // x 134 onwards lies beyond both the tab's edge and its shadow, so any ink there is text
        // that escaped the tab.
        EXPECT_EQ(InkIn(image, wxRect(134, 0, 66, 212)).count, 0) << "orientation " << int(orientation);
        // Shifted far to the right the text is clipped away entirely.
        picture.shift = 200000;
        const wxImage shifted = Picture(picture);
        EXPECT_EQ(InkIn(shifted, kTabInside).count, 0) << "orientation " << int(orientation);
        EXPECT_EQ(InkIn(shifted, wxRect(134, 0, 66, 212)).count, 0) << "orientation " << int(orientation);
    }
}

TEST_F(TabDrawingTest, TurnedTextReadsDownwardsOrUpwards)
{
    // The bar of a "T" ends up on the right when the line reads downwards and
    // on the left when it reads upwards.
    const struct {
        const char* name;
        unsigned char orientation;
        bool barOnRight;
    } cases[] = {{"normal", kTabTextNormal, true}, {"flipped", kTabTextFlipped, false}};
    for (const auto& c : cases) {
        TabPicture picture;
        picture.orientation = c.orientation;
        picture.text = "T";
        const wxImage image = Picture(picture);
        const Ink ink = InkIn(image, kTabInside);
        ASSERT_GT(ink.count, 0) << c.name;
        // Three-pixel strips at the left and right ends of the letter's box: the strip holding the
        // bar spans the letter's full height, the stem's end strip only its width.
        const Ink left = InkIn(image, wxRect(ink.box.x, ink.box.y, 3, ink.box.height));
        const Ink right = InkIn(image, wxRect(ink.box.GetRight() - 2, ink.box.y, 3, ink.box.height));
        EXPECT_EQ(right.box.height > left.box.height, c.barOnRight) << c.name;
    }
}

TEST_F(TabDrawingTest, PositionPlacesTheTextOnTheTab)
{
    int tops[3] = {};
    int bottoms[3] = {};
    for (unsigned char position = 0; position <= kTabTextBottom; ++position) {
        TabPicture picture;
        picture.position = position;
        picture.text = "H";
        const Ink ink = InkIn(Picture(picture), kTabInside);
        ASSERT_GT(ink.count, 0);
        tops[position] = ink.box.y;
        bottoms[position] = ink.box.GetBottom();
    }
    // The tab runs from y 6 to 206, so top text must start within 30 pixels of the upper edge and
    // bottom text end within 30 of the lower one.
    EXPECT_LT(tops[kTabTextTop], 6 + 30);
    EXPECT_GT(bottoms[kTabTextBottom], 206 - 30);
    // 106 is the midpoint of 6 and 206; the text's centre may be 10 pixels off either way.
    EXPECT_NEAR((tops[kTabTextCenter] + bottoms[kTabTextCenter]) / 2, 106, 10);
}

// The font's size is a pixel size: 16 points on this tab are 56 pixels, so a
// capital H (0.72 of the size in the stand-in face) is about 40 pixels high.
// Taken as points at the screen's 96 dpi it would be 54.
TEST_F(TabDrawingTest, FontHasThePixelHeightOfTheScaledTab)
{
    TabPicture picture;
    picture.text = "H";
    const Ink ink = InkIn(Picture(picture), kTabInside);
    // The bounds 37 to 44 surround the expected 40 and exclude the 54 of a point-sized font.
    EXPECT_GE(ink.box.height, 37);
    EXPECT_LE(ink.box.height, 44);
}

TEST_F(TabDrawingTest, VerticalTextIsAColumnAndMeasuresWhatItDraws)
{
    Canvas canvas(100, 300);
    canvas.dc().SetFont(wxFontInfo(20).FaceName("Helvetica"));
    // The last argument true only measures; the next call draws the same text and must report the
    // same size.
    const wxSize measured = DrawVerticalText(canvas.dc(), "ABC", wxPoint(10, 10), true);
    EXPECT_TRUE(AllWhite(canvas.Image(), wxRect(0, 0, 100, 300))) << "measuring draws nothing";
    const wxSize drawn = DrawVerticalText(canvas.dc(), "ABC", wxPoint(10, 10), false);
    EXPECT_EQ(measured, drawn);
    EXPECT_GT(drawn.y, 2 * drawn.x) << "three characters on top of each other";
    const Ink ink = InkIn(canvas.Image(), wxRect(0, 0, 100, 300));
    // The box is widened by one pixel to allow for anti-aliased edges just outside the measured
    // size.
    EXPECT_TRUE(wxRect(10, 10, drawn.x, drawn.y).Inflate(1).Contains(ink.box));
    EXPECT_EQ(DrawVerticalText(canvas.dc(), "", wxPoint(0, 0), true), wxSize(0, 0));
}

TEST_F(TabDrawingTest, DimensionLabelHasLeaderLinesEndingBeforeIt)
{
    Canvas canvas(300, 200);
    const wxFont before = canvas.dc().GetFont();
    const wxFont label = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const TabLabelBand band = DrawDimensionLabel(canvas.dc(), label, wxPoint(20, 20), wxPoint(20, 180), 150,
                                                 "Tab Height", wxSize(300, 200), nullptr);
    // A band's height is bottom minus top; a zero height would mean no label was drawn.
    const int h = band.bottom - band.top;
    ASSERT_GT(h, 0);
    // The ends at y 20 and 180 are centred on 100, so the label's band sits centred in the
    // 200-pixel window.
    EXPECT_NEAR(band.top, (200 - h) / 2, 1);
    EXPECT_EQ(canvas.dc().GetFont(), before) << "the former font is set again";
    const wxImage image = canvas.Image();
    // The label column starts at x 150; the leader lines must show at x 130 to 134 and stop 10
    // pixels before it.
    EXPECT_GT(InkIn(image, wxRect(130, 0, 5, 200)).count, 0) << "leader lines";
    EXPECT_EQ(InkIn(image, wxRect(141, 0, 9, 200)).count, 0) << "10 pixels free before the label";
    EXPECT_GT(InkIn(image, wxRect(150, band.top, 150, h)).count, 0) << "the label";

    // Passing the first band asks the call to place the new label clear of it, at least 8 pixels
    // below.
    const TabLabelBand moved = DrawDimensionLabel(canvas.dc(), label, wxPoint(20, 20), wxPoint(20, 180), 150,
                                                  "Tab Height", wxSize(300, 200), &band);
    EXPECT_GE(moved.top, band.bottom + 8) << "kept clear of the earlier label";

    Canvas other(300, 200);
    // The second end at x 160 lies right of the label column at 150, so nothing is drawn and the
    // band stays zero.
    const TabLabelBand none = DrawDimensionLabel(other.dc(), label, wxPoint(20, 20), wxPoint(160, 180), 150,
                                                 "Tab Height", wxSize(300, 200), nullptr);
    EXPECT_EQ(none.top, 0);
    EXPECT_EQ(none.bottom, 0);
    EXPECT_TRUE(AllWhite(other.Image(), wxRect(0, 0, 300, 200))) << "an end right of the label column";
}

// The position preview of a set of three 20 mm tabs on A4 Tab paper, in a
// 400 x 310 window: the sheets' right edges are at x 12, their tabs reach to
// x 25 (31 pulled out), the labels stand at x 156.
class TabPositionDrawingTest : public TabDrawingTest {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 310;

    // The three lengths are passed exactly as in the class comment's stack; positions is the
    // number of tabs, and current selects the one pulled out.
    static wxImage Preview(uint16_t positions, unsigned current, const wxString& above, const wxString& height,
                           const wxString& below)
    {
        Canvas canvas(kWidth, kHeight);
        DrawTabPositionPreview(canvas.dc(), wxSize(kWidth, kHeight), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                               ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, 20000, positions, current, above,
                               height, below);
        return canvas.Image();
    }
    // A point of tab index i, as laid out for the window, three quarters of
    // the way out, where the sheet pulled out by half the tab does not reach.
    static wxPoint TabMiddle(uint16_t positions, unsigned i)
    {
        // The point is computed with the library's own stack layout for the same window, so it
        // follows any change in scaling without hard-coded pixels.
        const TabStack stack{ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, 20000, positions};
        TabStackFrame frame{};
        EXPECT_TRUE(GetTabStackFrame(stack, kWidth, kHeight, frame));
        const ScaledTabOutline o = BuildStackOutline(stack, frame, i, kTabShapePlain);
        // x lies three quarters of the way from outline point 2 to point 3, y midway between
        // points 3 and 4.
        return wxPoint(o.p[2].x + 3 * (o.p[3].x - o.p[2].x) / 4, (o.p[4].y + o.p[3].y) / 2);
    }
};

TEST_F(TabPositionDrawingTest, SheetsTakeTheirBrushesAndTheCurrentIsPulledOut)
{
    // current 2 pulls out index 1, the same one-based numbering the hit test returns, where 0
    // means none.
    const wxImage image = Preview(3, 2, "", "", "");
    for (unsigned i = 0; i < 3; ++i) {
        const wxPoint middle = TabMiddle(3, i);
        EXPECT_EQ(At(image, middle.x, middle.y), TabBrush(i).GetColour()) << "tab " << i;
    }
    // At x 5 all sheets overlap, so the colour shows which one is painted last.
    EXPECT_EQ(At(image, 5, 150), TabBrush(0).GetColour()) << "the first sheet lies on top";
    // Only the current tab reaches beyond x 26.
    EXPECT_EQ(At(image, 28, TabMiddle(3, 1).y), TabBrush(1).GetColour());
    EXPECT_EQ(At(image, 28, TabMiddle(3, 0).y), kWhite);
    EXPECT_EQ(At(image, 28, TabMiddle(3, 2).y), kWhite);
    // From x 40 to the right edge nothing is drawn when all three label texts are empty.
    EXPECT_TRUE(AllWhite(image, wxRect(40, 0, kWidth - 40, kHeight))) << "no labels without texts";
    EXPECT_EQ(TabBrush(13).GetColour(), TabBrush(2).GetColour()) << "brushes repeat every 11 positions";
}

TEST_F(TabPositionDrawingTest, LabelsShowTheirTextsAndTheHeightNeedsTwoTabs)
{
    const wxRect labels(156, 0, kWidth - 156, kHeight);
    // Only the x 156 label column is counted, so ink from the sheets does not enter the
    // comparison.
    const Ink all = InkIn(Preview(3, 0, "Space Above", "Tab Height", "Space Below"), labels);
    const Ink noHeight = InkIn(Preview(3, 0, "Space Above", "", "Space Below"), labels);
    EXPECT_GT(all.count, noHeight.count);
    EXPECT_GT(noHeight.count, 0);
    const Ink single = InkIn(Preview(1, 0, "Space Above", "Tab Height", "Space Below"), labels);
    const Ink singleNoHeight = InkIn(Preview(1, 0, "Space Above", "", "Space Below"), labels);
    // With a single tab an empty or full height text must give the same ink, so the height label
    // is left out.
    EXPECT_EQ(single.count, singleNoHeight.count) << "no height label for a single tab";
}

TEST_F(TabPositionDrawingTest, NothingButClearForBadInput)
{
    const wxImage plain = [] {
        Canvas canvas(kWidth, kHeight);
        // A4 has no tabs, so all three labels and sheets must be left out too.
        DrawTabPositionPreview(canvas.dc(), wxSize(kWidth, kHeight), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                               ePDLPageSize_A4, kMicrometres, 10000, 10000, 20000, 3, 0, "a", "b", "c");
        return canvas.Image();
    }();
    EXPECT_TRUE(AllWhite(plain, wxRect(0, 0, kWidth, kHeight)));
    Canvas low(kWidth, 10);
    // At 10 pixels high the stack cannot be scaled positively, and the window is only cleared.
    DrawTabPositionPreview(low.dc(), wxSize(kWidth, 10), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                           ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, 20000, 3, 0, "a", "b", "c");
    EXPECT_TRUE(AllWhite(low.Image(), wxRect(0, 0, kWidth, 10))) << "window too low for a positive scale";
}

TEST_F(TabPositionDrawingTest, HitTestUsesTheSystemTolerance)
{
    for (unsigned i = 0; i < 3; ++i) {
        // The tab points from TabMiddle must hit tab i as i + 1.
        EXPECT_EQ(HitTestTabPosition(wxSize(kWidth, kHeight), ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000,
                                     20000, 3, TabMiddle(3, i), 0),
                  i + 1);
    }
    // x 300 lies in the label area, away from any tab, so it returns 0.
    EXPECT_EQ(HitTestTabPosition(wxSize(kWidth, kHeight), ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, 20000,
                                 3, wxPoint(300, 150), 0),
              0u);
    EXPECT_EQ(HitTestTabPosition(wxSize(kWidth, kHeight), ePDLPageSize_ZVA4Tab, 0, 10000, 10000, 20000, 3,
                                 TabMiddle(3, 0), 0),
              0u)
        << "a factor of 0 hits nothing";
}

// Screenshots of the tab previews, looked at by a person: each orientation
// of a two-line text, and the position preview with its labels.
namespace {

void WriteScreenshot(const char* name, const char* font, const wxString& text, const wxString (&labels)[3])
{
    // Each orientation gets a 150-pixel column; four of them and the 400-pixel position preview
    // make up the 1000-pixel-wide sheet.
    constexpr int kTab = 150;
    Canvas canvas(4 * kTab + 400, 320);
    for (unsigned char orientation = 0; orientation <= kTabTextVertical; ++orientation) {
        // Each orientation is drawn on a canvas of its own and pasted in, so no preview can spill
        // into its neighbour's column.
        Canvas one(kTab, 310);
        TabPicture picture;
        picture.rect = wxRect(0, 0, kTab, 310);
        picture.orientation = orientation;
        // Horizontal text is centred, the turned ones start at the top, so each layout shows in a
        // typical use.
        picture.position = orientation == kTabTextHorizontal ? kTabTextCenter : kTabTextTop;
        picture.points = 5;
        picture.spacing = 1.2;
        picture.font = font;
        picture.text = text;
        picture.Draw(one.dc());
        canvas.dc().DrawBitmap(wxBitmap(one.Image()), orientation * kTab, 5);
    }
    Canvas stack(400, 310);
    // Five tabs with the third pulled out, plus all three labels in the given language.
    DrawTabPositionPreview(stack.dc(), wxSize(400, 310), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                           ePDLPageSize_ZVA4Tab, kMicrometres, 10000, 10000, 20000, 5, 2, labels[0], labels[1],
                           labels[2]);
    canvas.dc().DrawBitmap(wxBitmap(stack.Image()), 4 * kTab, 5);
    // The file goes to LUMORA_SCREENSHOT_DIR under the given name, not to the build folder used by
    // the probes.
    const wxString path = wxString(LUMORA_SCREENSHOT_DIR) + "/" + name;
    EXPECT_TRUE(canvas.Image().SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

}  // namespace

TEST_F(TabDrawingTest, WritesScreenshotsInEnglishAndJapanese)
{
    // Saving as PNG needs the PNG handler; it is added only when absent so that no second copy is
    // registered.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const wxString english[3] = {"Space Above", "Tab Height", "Space Below"};
    WriteScreenshot("tab-preview-en.png", "ArialMT", "Chapter 1\nIntroduction", english);
    const wxString japanese[3] = {wxString::FromUTF8("上の余白"), wxString::FromUTF8("タブの高さ"),
                                  wxString::FromUTF8("下の余白")};
    // Ryumin-Light and GothicBBB-Medium are passed as font names for the Japanese text, so both
    // faces appear in the screenshots.
    WriteScreenshot("tab-preview-ja.png", "Ryumin-Light", wxString::FromUTF8("第1章\n概要"), japanese);
    WriteScreenshot("tab-preview-ja-gothic.png", "GothicBBB-Medium", wxString::FromUTF8("第2章\n設定"), japanese);
}
