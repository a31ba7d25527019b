// The print preview composer on flat-colour pictures of the real sizes: the
// master, the content per layout and N-up, and the finishing marks land where
// the geometry puts them.
#include "page-numbers.h"
#include "print-preview.h"

#include <gtest/gtest.h>

#include "flat-pictures.h"
#include "preview-settings.h"

namespace {

using Settings = PreviewSettings;

// Every test turns its settings into the composer's key through the full record that RecordOf
// builds. The key therefore sees every field of that record, and not only the ones a test sets.
PrintPreviewKey KeyOf(const Settings& s)
{
    return PrintPreviewKey(RecordOf(s));
}

// The FlatPicturesScope member lasts for the whole of each TEST_F, so every composition in it
// draws the flat-colour pictures. MissingPicturesAreSkipped opens further scopes inside this one.
class PrintPreviewComposer : public ::testing::Test {
protected:
    FlatPicturesScope flat;
};

// A pixel in master coordinates, with the name of the picture whose flat colour must be on top
// there.
struct Probe {
    wxPoint at;
    const char* picture;
};

// Each probe is a separate EXPECT, so one run reports every misplaced picture rather than stopping
// at the first. A probe only shows which flat picture is topmost at one pixel, not where that
// picture's edges are.
void ExpectPixels(const wxImage& master, const std::vector<Probe>& probes, const char* name)
{
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(master, p.at.x, p.at.y), ColourOf(p.picture))
            << name << ": " << p.picture << " expected at " << p.at.x << "," << p.at.y;
}

TEST_F(PrintPreviewComposer, DefaultMasterHasTwoPortraitSheets)
{
    const wxImage master = ComposePrintPreview(KeyOf({}));
    // The portrait sheet is 193 x 265, as in the SheetContentRect test. The second sheet at (53,
    // 0) gives 53 + 193 = 246 for the width, and the first at (0, 57) gives 57 + 265 = 322 for the
    // height.
    ASSERT_EQ(master.GetSize(), wxSize(246, 322));
    // The first sheet at (0, 57), the second at (53, 0); the content (145 x
    // 212) at (24, 26) of each sheet, number 1 centred on the first and 2 at
    // the content's top-left on the second.
    ExpectPixels(master,
                 {{{52, 0}, "PRINTPREVIEW_IMG_2PAGEPORTRAIT"},
                  {{54, 1}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{1, 58}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{245, 56}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{243, 57}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{25, 57 + 26}, "PRINTPREVIEW_IMG_CONTENT_1_1_P"},
                  {{23, 57 + 27}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{24 + 144, 57 + 26 + 211}, "PRINTPREVIEW_IMG_CONTENT_1_1_P"},
                  {{82 + 1, 57 + 112 + 1}, "PRINTPREVIEW_IMG_NO1"},
                  {{53 + 9 + 1, 9 + 1}, "PRINTPREVIEW_IMG_NO2"},
                  {{53 + 24 + 40, 40}, "PRINTPREVIEW_IMG_CONTENT_1_1_P"}},
                 "default");
    // The flat content carries kMarker at its top-left. Finding it at the content's corner (24,
    // 26), rather than at the bottom right, shows that the picture was drawn unrotated.
    EXPECT_EQ(PixelAt(master, 24, 57 + 26), kMarker) << "the content is not turned";
}

TEST_F(PrintPreviewComposer, BookletTurnsTheSheetLandscape)
{
    Settings booklet;
    booklet.layout = 2;
    const wxImage master = ComposePrintPreview(KeyOf(booklet));
    // The sheets swap axes: 57 + 265 = 322 wide and 53 + 193 = 246 high.
    ASSERT_EQ(master.GetSize(), wxSize(322, 246));
    // First sheet at (0, 53), second at (57, 0); halves {9, 9, 123, 175} and
    // {132, 9, 123, 175} with the 107 x 156 content centred.
    ExpectPixels(master,
                 {{{1, 54}, "PRINTPREVIEW_IMG_LANDSCAPE"},
                  {{58, 1}, "PRINTPREVIEW_IMG_LANDSCAPE"},
                  {{56, 0}, "PRINTPREVIEW_IMG_2PAGELANDSCAPE"},
                  {{17 + 1, 53 + 18 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_2_P"},
                  {{17 + 106, 53 + 18 + 155}, "PRINTPREVIEW_IMG_CONTENT_1_2_P"},
                  {{130, 53 + 60}, "PRINTPREVIEW_IMG_LANDSCAPE"},
                  {{140 + 1, 53 + 18 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_2_P"},
                  {{57 + 140 + 1, 18 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_2_P"}},
                 "booklet");
}

TEST_F(PrintPreviewComposer, SixUpNarrowsTheContentButNotTheMarks)
{
    Settings six;
    six.nup = 3;
    six.orientation = 1;   // landscape pages, portrait sheet
    const wxImage master = ComposePrintPreview(KeyOf(six));
    // The content rectangle comes from GetSheetContentRect with 3. Its cells are 175 / 2 = 87 wide
    // and 186 / 3 = 62 high, so the 73 x 48 content sits at 9 + (87 - 73) / 2 = 16 and 39 + (62 -
    // 48) / 2 = 46. The probe at y 20 lies above the narrowed band, so the sheet shows there.
    ASSERT_EQ(master.GetSize(), wxSize(246, 322));
    // Content {9, 39, 175, 186}: 3 rows x 2 columns of 73 x 48, the first at (16, 46).
    ExpectPixels(master,
                 {{{16 + 1, 57 + 46 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_8_L"},
                  {{15, 57 + 47}, "PRINTPREVIEW_IMG_PORTRAIT"},
                  {{96 + 7 + 1, 57 + 46 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_8_L"},
                  {{16 + 1, 57 + 39 + 2 * 62 + 7 + 1}, "PRINTPREVIEW_IMG_CONTENT_1_8_L"},
                  {{20, 57 + 20}, "PRINTPREVIEW_IMG_PORTRAIT"}},
                 "6-up");

    six.punch = 1;   // 2 holes along the left edge of the plain rectangle
    const wxImage punched = ComposePrintPreview(KeyOf(six));
    // The punch mark starts at (9, 9), the corner of the inset rectangle and not y 39 of the
    // narrowed one. x 30 is already past the mark, so it shows the sheet.
    ExpectPixels(punched, {{{9 + 1, 57 + 9 + 1}, "PRINTPREVIEW_IMG_P2P_LR"}, {{30, 57 + 10}, "PRINTPREVIEW_IMG_PORTRAIT"}},
                 "6-up punched");
}

TEST_F(PrintPreviewComposer, TwoRepeatReverseTurnsTheCellOfTheReversedSide)
{
    Settings repeat;
    repeat.layout = 5;
    for (unsigned char side : {0, 1}) {
        repeat.revSide = side;
        const wxImage master = ComposePrintPreview(KeyOf(repeat));
        // The 107 x 156 content at (17, 18) and (140, 18) of the landscape first
        // sheet at (0, 53); a turned cell has its marker at the bottom right.
        const bool firstTurned = side == 0;
        EXPECT_EQ(PixelAt(master, 17, 53 + 18) == kMarker, !firstTurned) << int(side);
        EXPECT_EQ(PixelAt(master, 17 + 106, 53 + 18 + 155) == kMarker, firstTurned) << int(side);
        EXPECT_EQ(PixelAt(master, 140, 53 + 18) == kMarker, firstTurned) << int(side);
        EXPECT_EQ(PixelAt(master, 140 + 106, 53 + 18 + 155) == kMarker, !firstTurned) << int(side);
    }
}

TEST_F(PrintPreviewComposer, MarksFollowTheBindingSide)
{
    struct Case {
        const char* name;
        Settings settings;
        wxPoint atOnFirstSheet;
        const char* picture;
    };
    // Only these four fields differ from the default settings, so each case isolates how binding
    // and orientation steer one mark.
    const auto with = [](unsigned char orientation, unsigned char binding, unsigned char punch,
                         unsigned char staple) {
        Settings s;
        s.orientation = orientation;
        s.binding = binding;
        s.punch = punch;
        s.staple = staple;
        return s;
    };
    // Points are given relative to the first sheet. 184 is 9 + 175, the right edge of the portrait
    // content rectangle, and the picture expected there depends on the binding as well as on the
    // punch or staple value.
    const Case cases[] = {
        {"3 holes, top binding", with(0, 2, 2, 0), {9 + 80, 9 + 5}, "PRINTPREVIEW_IMG_P3P_T"},
        {"2 holes, left binding", with(0, 0, 1, 0), {9 + 5, 9 + 100}, "PRINTPREVIEW_IMG_P2P_LR"},
        {"4 holes, right binding", with(0, 1, 3, 0), {184 - 5, 9 + 100}, "PRINTPREVIEW_IMG_P4P_LR"},
        {"multi punch, landscape, top", with(1, 2, 4, 0), {9 + 100, 9 + 5}, "PRINTPREVIEW_IMG_P10L_T"},
        {"corner staple 3, top binding", with(0, 2, 0, 3), {9 + 5, 9 + 5}, "PRINTPREVIEW_IMG_S1P_L"},
        {"right staple, top binding", with(0, 2, 0, 2), {9 + 5, 9 + 5}, "PRINTPREVIEW_IMG_S1P_R"},
        {"right staple, left binding", with(0, 0, 0, 2), {9 + 5, 9 + 5}, "PRINTPREVIEW_IMG_S1P_L"},
        {"left staple, right binding", with(0, 1, 0, 1), {9 + 5, 9 + 5}, "PRINTPREVIEW_IMG_S1P_R"},
        {"left staple, landscape", with(1, 0, 0, 1), {9 + 5, 9 + 5}, "PRINTPREVIEW_IMG_S1L_L"},
        {"two staples, left binding", with(0, 0, 0, 4), {9 + 5, 9 + 100}, "PRINTPREVIEW_IMG_S2P_LR"},
        {"two staples, right binding", with(0, 1, 0, 4), {184 - 5, 9 + 100}, "PRINTPREVIEW_IMG_S2P_LR"},
        {"two staples, landscape top", with(1, 2, 0, 4), {9 + 100, 9 + 5}, "PRINTPREVIEW_IMG_S2L_T"},
    };
    for (const Case& c : cases) {
        const wxImage master = ComposePrintPreview(KeyOf(c.settings));
        // A 322-high master holds portrait sheets, with the first at y 57, as in the default test.
        // Otherwise the sheets are landscape and the first is at y 53, as in the booklet test.
        const int firstSheetY = master.GetHeight() == 322 ? 57 : 53;
        EXPECT_EQ(PixelAt(master, c.atOnFirstSheet.x, firstSheetY + c.atOnFirstSheet.y), ColourOf(c.picture))
            << c.name;
    }
}

TEST_F(PrintPreviewComposer, StitchRunsAlongTheFold)
{
    Settings booklet;
    booklet.layout = 2;
    booklet.stitch = 1;
    // Landscape sheet: the staple strip fitted to 10 x 174, centred in the
    // content at (127, 9).
    const wxImage landscape = ComposePrintPreview(KeyOf(booklet));
    // The strip is centred in the landscape content rectangle {9, 9, 247, 175}: 9 + (247 - 10) / 2
    // = 127 and 9 + (175 - 174) / 2 = 9. Its 10 columns run from 127 to 136, so x 126 and x 137
    // show the sheet and x 120 shows the first half's content.
    ExpectPixels(landscape,
                 {{{127 + 5, 53 + 9 + 90}, "PRINTPREVIEW_IMG_S2P_LR"},
                  {{57 + 127 + 5, 40}, "PRINTPREVIEW_IMG_S2P_LR"},
                  {{120, 53 + 9 + 90}, "PRINTPREVIEW_IMG_CONTENT_1_2_P"},
                  {{126, 53 + 9 + 90}, "PRINTPREVIEW_IMG_LANDSCAPE"},
                  {{137, 53 + 9 + 90}, "PRINTPREVIEW_IMG_LANDSCAPE"}},
                 "landscape");

    Settings plain;
    plain.stitch = 1;
    // Portrait sheet: the 247 x 15 strip at (-27, 125) crosses the whole sheet.
    const wxImage portrait = ComposePrintPreview(KeyOf(plain));
    // Centred the same way in {9, 9, 175, 247}: 9 + (175 - 247) / 2 = -27 and 9 + (247 - 15) / 2 =
    // 125. The strip is cut at both sheet edges, x 0 and x 192, and y 124 lies just above it.
    ExpectPixels(portrait,
                 {{{0, 57 + 130}, "PRINTPREVIEW_IMG_S2L_T"},
                  {{192, 57 + 130}, "PRINTPREVIEW_IMG_S2L_T"},
                  {{0, 57 + 124}, "PRINTPREVIEW_IMG_PORTRAIT"}},
                 "portrait");
}

TEST_F(PrintPreviewComposer, MissingPicturesAreSkipped)
{
    {
        FlatPicturesScope noSheet("PRINTPREVIEW_IMG_PORTRAIT");
        const wxImage master = ComposePrintPreview(KeyOf({}));
        ASSERT_EQ(master.GetSize(), wxSize(246, 322));
        // Without the sheet picture the canvas keeps its full size. The count of exactly two
        // colours checks that no sheet, content or page number was drawn onto it.
        EXPECT_EQ(ColoursIn(master, ImageBounds(master)).size(), 2u) << "the bare canvas";
    }
    {
        FlatPicturesScope noContent("PRINTPREVIEW_IMG_CONTENT_1_1_P");
        const wxImage master = ComposePrintPreview(KeyOf({}));
        // (30, 97) lies inside the content area that starts at (24, 83). With the content picture
        // missing, the sheet shows through there.
        EXPECT_EQ(PixelAt(master, 30, 57 + 40), ColourOf("PRINTPREVIEW_IMG_PORTRAIT"));
    }
}

TEST(PrintPreviewPictures, ContentSetsExistForTheirPageCountsOnly)
{
    FlatPicturesScope flat;
    // Content pictures exist only for 1, 2, 4, 8 and 16 pages; the boolean picks one of the two
    // variants.
    for (unsigned pages : {1u, 2u, 4u, 8u, 16u}) {
        EXPECT_TRUE(GetPrintContentImage(pages, true).IsOk()) << pages;
        EXPECT_TRUE(GetShiftingContentImage(pages, false).IsOk()) << pages;
    }
    // This matches the 107 x 156 content that the booklet test centres in each half.
    EXPECT_EQ(GetPrintContentImage(2, false).GetSize(), wxSize(107, 156));
    EXPECT_EQ(GetShiftingContentImage(16, true).GetSize(), wxSize(55, 40));
    EXPECT_EQ(GetTwoPageSheetImage(true).GetSize(), wxSize(322, 246));
    // Counts between and beyond the supported ones give an image that is not IsOk, for either
    // variant.
    for (unsigned pages : {0u, 3u, 6u, 9u, 17u}) {
        EXPECT_FALSE(GetPrintContentImage(pages, false).IsOk()) << pages;
        EXPECT_FALSE(GetShiftingContentImage(pages, true).IsOk()) << pages;
    }
}

TEST(SheetContentRect, InsetsAndNarrowsForSixPages)
{
    const wxImage portrait(193, 265), landscape(265, 193);
    // The plain inset is 9 pixels on every side: 193 - 18 = 175 and 265 - 18 = 247.
    EXPECT_EQ(GetSheetContentRect(portrait, 0, 0), wxRect(9, 9, 175, 247));
    // With 3, the long side is narrowed from 247 to 186 and starts 30 pixels further in, at 39. On
    // a landscape sheet the narrowing moves to x.
    EXPECT_EQ(GetSheetContentRect(portrait, 0, 3), wxRect(9, 39, 175, 186));
    EXPECT_EQ(GetSheetContentRect(landscape, 0, 3), wxRect(39, 9, 186, 175));
    // A second argument of 2 keeps the plain inset even with 3.
    EXPECT_EQ(GetSheetContentRect(landscape, 2, 3), wxRect(9, 9, 247, 175));
}

}  // namespace
