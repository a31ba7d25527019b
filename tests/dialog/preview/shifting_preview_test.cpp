// The image-shift preview on flat-colour pictures of the real sizes: where
// the page outline, the front and back content land for a shift of either
// sign, which arrows are drawn, the content per layout, and the cache that
// tells shifts apart by sign only.
#include "shifting-preview.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flat-pictures.h"
#include "preview-provider.h"
#include "record-defaults.h"

namespace {

constexpr int32_t kMillimetre = 1000;   // the record's shifts are in micrometres

struct Shift {
    unsigned char type = 2, duplex = 0, frontBack = 0, nup = 0, layout = 0, orientation = 0;
    int32_t h = 0, v = 0, hb = 0, vb = 0;
};

PDCoreData RecordOf(const Shift& s)
{
    PDCoreData r;
    PDGetCoreDefaults(r);
    r.ImageShiftType.value = s.type;
    r.Duplex.value = s.duplex;
    r.ShiftFrontBack.value = s.frontBack;
    r.NUpCount.value = s.nup;
    r.Layout.value = s.layout;
    r.Orientation.value = s.orientation;
    r.HorizontalShift.Set(s.h);
    r.VerticalShift.Set(s.v);
    r.HorizontalShiftBack.Set(s.hb);
    r.VerticalShiftBack.Set(s.vb);
    return r;
}

wxImage Compose(const Shift& s)
{
    return ComposeShiftingPreview(ShiftingPreviewKey(RecordOf(s)));
}

const char* const kArrows[] = {"SHIFTING_IMG_APFL", "SHIFTING_IMG_APFR", "SHIFTING_IMG_APFT", "SHIFTING_IMG_APFB",
                               "SHIFTING_IMG_APBL", "SHIFTING_IMG_APBR", "SHIFTING_IMG_APBT", "SHIFTING_IMG_APBB",
                               "SHIFTING_IMG_ALFL", "SHIFTING_IMG_ALFR", "SHIFTING_IMG_ALFT", "SHIFTING_IMG_ALFB",
                               "SHIFTING_IMG_ALBL", "SHIFTING_IMG_ALBR", "SHIFTING_IMG_ALBT", "SHIFTING_IMG_ALBB"};

// Arrow i: transparent at its real size but for a 3 x 3 patch of its colour
// at (2 + 4i, 2), above where any content lands; the rest flat.
wxPoint ArrowPatch(size_t i)
{
    return wxPoint(2 + 4 * static_cast<int>(i), 2);
}

wxImage ShiftingPicture(const wxString& name)
{
    for (size_t i = 0; i < sizeof(kArrows) / sizeof(kArrows[0]); ++i)
        if (name == kArrows[i]) {
            wxImage arrow = FlatPicture(name);
            const FlatColour c = FlatColourOf(kArrows[i]);
            for (int y = 0; y < arrow.GetHeight(); ++y)
                for (int x = 0; x < arrow.GetWidth(); ++x) {
                    const bool in = wxRect(ArrowPatch(i), wxSize(3, 3)).Contains(x, y);
                    arrow.SetRGB(x, y, c.r, c.g, c.b);
                    arrow.SetAlpha(x, y, in ? 255 : 0);
                }
            return arrow;
        }
    return FlatPicture(name);
}

// The arrows on the canvas, in the order of the table.
std::vector<std::string> ArrowsOn(const wxImage& canvas)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < sizeof(kArrows) / sizeof(kArrows[0]); ++i) {
        const wxPoint at = ArrowPatch(i) + wxPoint(1, 1);
        if (PixelAt(canvas, at.x, at.y) == ColourOf(kArrows[i]))
            found.push_back(kArrows[i]);
    }
    return found;
}

class ShiftingPreview : public ::testing::Test {
protected:
    ShiftingPreview() { SetPreviewPictureLoader(ShiftingPicture); }
    ~ShiftingPreview() override { SetPreviewPictureLoader(nullptr); }
};

struct OffsetCase {
    const char* name;
    Shift shift;
    wxPoint front;                  // top-left of the front content (its marker)
    std::vector<wxPoint> backOnly;  // pixels where only the back content shows
    std::vector<wxPoint> white;     // pixels left white
    std::vector<std::string> arrows;
};

// Portrait sheet, 1 page: outline 145 x 200 at (50, 61); the content fills the
// layer; step 16, back offset m = 3.
TEST_F(ShiftingPreview, ContentAndArrowsFollowTheSigns)
{
    const int mm5 = 5 * kMillimetre;
    Shift right;
    right.h = mm5;
    Shift left;
    left.h = -mm5;
    Shift plainShift = right;
    plainShift.type = 0;
    Shift down;
    down.v = mm5;
    Shift duplexSame = right;
    duplexSame.duplex = 1;
    Shift duplexOwn;
    duplexOwn.duplex = 1;
    duplexOwn.frontBack = 1;
    duplexOwn.hb = mm5;
    duplexOwn.vb = -mm5;
    Shift duplexOwnTwo = duplexOwn;   // any value but 0 is the back's own shift
    duplexOwnTwo.frontBack = 2;
    Shift ownButSimplex = duplexOwn;
    ownButSimplex.duplex = 0;

    const std::vector<OffsetCase> kCases = {
        // 16 + (262 - 145) / 2 = 74; white right of 74 + 145.
        {"+5 mm", right, {74, 61}, {}, {{219, 100}}, {"SHIFTING_IMG_APFR"}},
        // -16 + (230 - 145) / 2 = 26; the outline shows right of the content.
        {"-5 mm", left, {26, 61}, {}, {{195, 100}}, {"SHIFTING_IMG_APFL"}},
        {"not the driver's values", plainShift, {74, 61}, {}, {{219, 100}}, {}},
        // 16 + (338 - 200) / 2 = 85.
        {"down", down, {50, 85}, {}, {{100, 285}}, {"SHIFTING_IMG_APFB"}},
        // Back at 19 + (265 - 145) / 2 = 79, 3 + (325 - 200) / 2 = 65.
        {"duplex, same shift", duplexSame, {74, 61}, {{223, 264}}, {{224, 150}, {150, 265}},
         {"SHIFTING_IMG_APFR", "SHIFTING_IMG_APBR"}},
        // Back mirrored: -13 + (233 - 145) / 2 = 31, -13 + (309 - 200) / 2 = 41.
        {"duplex, own back shift", duplexOwn, {50, 61}, {{31, 41}, {31, 240}}, {{30, 100}, {100, 40}},
         {"SHIFTING_IMG_APBL", "SHIFTING_IMG_APBT"}},
        {"duplex, own back shift 2", duplexOwnTwo, {50, 61}, {{31, 41}, {31, 240}}, {{30, 100}, {100, 40}},
         {"SHIFTING_IMG_APBL", "SHIFTING_IMG_APBT"}},
        {"simplex ignores the back", ownButSimplex, {50, 61}, {}, {{49, 100}, {100, 60}}, {}},
    };
    const FlatColour content = ColourOf("SHIFTING_IMG_CONTENT_1_1_P");
    for (const OffsetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxImage canvas = Compose(c.shift);
        ASSERT_EQ(canvas.GetSize(), wxSize(246, 322));
        EXPECT_EQ(PixelAt(canvas, c.front.x, c.front.y), kMarker);
        EXPECT_EQ(PixelAt(canvas, c.front.x + 144, c.front.y + 199), content);
        for (const wxPoint& p : c.backOnly)
            EXPECT_EQ(PixelAt(canvas, p.x, p.y) == content || PixelAt(canvas, p.x, p.y) == kMarker, true)
                << "back content expected at " << p.x << "," << p.y;
        for (const wxPoint& p : c.white)
            EXPECT_EQ(PixelAt(canvas, p.x, p.y), (FlatColour{255, 255, 255})) << p.x << "," << p.y;
        EXPECT_EQ(canvas.GetAlpha(0, 321), 255) << "the canvas is opaque";
        EXPECT_EQ(ArrowsOn(canvas), c.arrows);
    }
    // The page outline where the content leaves it.
    EXPECT_EQ(PixelAt(Compose(right), 50, 61), kMarker);
    EXPECT_EQ(PixelAt(Compose(right), 60, 100), ColourOf("SHIFTING_IMG_PORTRAIT"));
}

// 2 pages on a portrait job: a landscape sheet (322 x 246, outline 200 x 145
// at (61, 50), step 13) with the portrait 2-page content side by side in the
// halves of {9, 9, 182, 127}: at layer x 2 and 93.
TEST_F(ShiftingPreview, TwoUpCanvasIsLandscapeWithTwoContents)
{
    Shift twoUp;
    twoUp.nup = 1;
    twoUp.h = kMillimetre;
    const wxImage canvas = Compose(twoUp);
    ASSERT_EQ(canvas.GetSize(), wxSize(322, 246));
    // Step x 9: 9 + (331 - 200) / 2 = 74.
    EXPECT_EQ(PixelAt(canvas, 74 + 2, 50), kMarker);
    EXPECT_EQ(PixelAt(canvas, 74 + 93, 50), kMarker);
    EXPECT_EQ(PixelAt(canvas, 74 + 93 + 104, 50 + 144), ColourOf("SHIFTING_IMG_CONTENT_1_2_P"));
    EXPECT_EQ(PixelAt(canvas, 74, 60), ColourOf("SHIFTING_IMG_LANDSCAPELINES"));
    EXPECT_EQ(PixelAt(canvas, 61, 50), kMarker) << "the landscape outline";
    EXPECT_EQ(ArrowsOn(canvas), (std::vector<std::string>{"SHIFTING_IMG_ALFR"}));

    Shift booklet16 = twoUp;   // a layout wins over 16 pages a sheet
    booklet16.layout = 2;
    booklet16.nup = 6;
    const wxImage booklet = Compose(booklet16);
    ASSERT_EQ(booklet.GetSize(), wxSize(322, 246));
    EXPECT_EQ(PixelAt(booklet, 74 + 93, 50), kMarker);
    EXPECT_TRUE(ColoursIn(booklet, wxRect(0, 0, 322, 246)).count(ColourOf("SHIFTING_IMG_CONTENT_1_16_L")) == 0);
}

// The content picture of every N-up row shows on the canvas.
TEST_F(ShiftingPreview, ContentPictureOfEveryRow)
{
    struct Row {
        unsigned char nup, orientation;
        const char* content;
    };
    const Row kRows[] = {{2, 0, "SHIFTING_IMG_CONTENT_1_4_P"},  {3, 0, "SHIFTING_IMG_CONTENT_1_8_P"},
                         {4, 1, "SHIFTING_IMG_CONTENT_1_8_L"},  {5, 0, "SHIFTING_IMG_CONTENT_1_8_P"},
                         {6, 0, "SHIFTING_IMG_CONTENT_1_16_P"}, {0, 1, "SHIFTING_IMG_CONTENT_1_1_L"},
                         {9, 0, "SHIFTING_IMG_CONTENT_1_1_P"}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.content);
        Shift s;
        s.nup = row.nup;
        s.orientation = row.orientation;
        const wxImage canvas = Compose(s);
        EXPECT_EQ(ColoursIn(canvas, wxRect(wxPoint(0, 0), canvas.GetSize())).count(ColourOf(row.content)), 1u);
    }
}

TEST_F(ShiftingPreview, ShiftsOfOneSignShareAnEntry)
{
    auto& cache = PreviewCacheOf<FittedPreviewImageCache<ShiftingPreviewKey>>();
    Shift s;
    s.h = 5 * kMillimetre;
    const wxImage five = GetShiftingPreviewImage(RecordOf(s), wxSize(247, 323));
    s.h = 10 * kMillimetre;
    const wxImage ten = GetShiftingPreviewImage(RecordOf(s), wxSize(247, 323));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_TRUE(five.IsSameAs(ten));
    s.h = 0;
    GetShiftingPreviewImage(RecordOf(s), wxSize(247, 323));
    EXPECT_EQ(cache.Size(), 2u);
}

TEST_F(ShiftingPreview, MissingSheetPictureGivesTheTransparentPixel)
{
    SetPreviewPictureLoader([](const wxString& name) {
        return name == "PRINTPREVIEW_IMG_2PAGEPORTRAIT" ? wxImage() : ShiftingPicture(name);
    });
    EXPECT_FALSE(Compose(Shift()).IsOk());
    const wxImage shown = GetShiftingPreviewImage(RecordOf(Shift()), wxSize(2, 2));
    ASSERT_EQ(shown.GetSize(), wxSize(1, 1));
    EXPECT_EQ(shown.GetAlpha(0, 0), 0);
}

}  // namespace
