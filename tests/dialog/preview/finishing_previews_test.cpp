// The fold, collate, print position, forms, cover and transparency
// previews: which pictures each provider asks the loader for and hands out,
// on flat-colour pictures of the real sizes, and the compositions of the
// cover and the print position.
#include "collate-preview.h"
#include "cover-preview.h"
#include "fold-preview.h"
#include "forms-preview.h"
#include "ohp-preview.h"
#include "print-position-preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flat-pictures.h"
#include "preview-provider.h"
#include "record-defaults.h"

namespace {

// Flat pictures through a loader that writes down every name asked for. A
// new scope starts with nothing loaded and every preview cache empty.
class RecordingPictures {
public:
    // Checks which named picture each finishing preview provider asks its loader for and returns.
    // The pictures are flat single-colour ones of the real sizes, so a colour identifies the
    // picture handed out. RecordingPictures installs a loader that logs every name and can fail
    // chosen names, and ExpectChoices runs a table of record changes through one provider, each
    // case in its own scope. Further tests compose the cover from two parts side by side, count
    // rereads across cache misses, and build the print position from synthetic tray, grey and
    // arrow layers that PatchOf locates by colour.
    explicit RecordingPictures(std::vector<std::string> missing = {})
    {
        // The lambda holds this, so the loader has to be removed before the object dies, which the
        // destructor does; missing is held by value.
        SetPreviewPictureLoader([this, missing](const wxString& name) {
            const std::string n = name.ToStdString();
            // Every request is logged, failed ones included, so Count also sees names that were
            // asked for but not given.
            asked.push_back(n);
            return std::find(missing.begin(), missing.end(), n) != missing.end() ? wxImage() : FlatPicture(name);
        });
    }
    ~RecordingPictures() { SetPreviewPictureLoader(nullptr); }

    size_t Count(const std::string& name) const { return std::count(asked.begin(), asked.end(), name); }

    // Kept in request order; the cover test compares the whole sequence.
    std::vector<std::string> asked;
};

PDCoreData DefaultRecord()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}

// A flat picture shows its own colour away from its marker corner.
FlatColour ShownColour(const wxImage& picture)
{
    // (1, 1) rather than (0, 0), which holds kMarker as the cover test shows at each part's
    // top-left.
    return PixelAt(picture, 1, 1);
}

struct ChoiceCase {
    const char* name;
    std::function<void(PDCoreData&)> settings;
    const char* picture;
};

// For every case in a fresh picture scope: the provider asked for the
// picture and handed it out.
void ExpectChoices(const std::vector<ChoiceCase>& cases, wxImage (*provider)(const PDCoreData&))
{
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scope per case starts with empty caches, so the single read counted belongs to
        // this case alone.
        RecordingPictures pictures;
        PDCoreData record = DefaultRecord();
        c.settings(record);
        const wxImage shown = provider(record);
        EXPECT_EQ(pictures.Count(c.picture), 1u);
        // A size mismatch returns from ExpectChoices, so the cases after it are not run.
        ASSERT_EQ(shown.GetSize(), RealPictureSizes().at(c.picture));
        // The colour shows the picture actually returned, whatever names were requested.
        EXPECT_EQ(ShownColour(shown), ColourOf(c.picture));
    }
}

TEST(FinishingPreviews, FoldPictureByFoldStitchAndDirection)
{
    const auto fold = [](unsigned f, unsigned direction, unsigned stitch, unsigned trim) {
        return [=](PDCoreData& r) {
            r.Fold.value = static_cast<unsigned char>(f);
            r.FoldDirection.value = static_cast<unsigned char>(direction);
            r.Stitch.value = static_cast<unsigned char>(stitch);
            r.Trim.value = static_cast<unsigned char>(trim);
        };
    };
    // Arguments are fold, direction, stitch, trim. Fold 1 gives the left-inside z picture even
    // with direction 1, stitch 2 gives the unstitched half-outside picture, and the unknown fold 9
    // gives the flat sheet.
    ExpectChoices({{"off", fold(0, 1, 1, 1), "FOLDPREVIEW_IMG_NOFOLD"},
                   {"z-fold 1 outside stays inside", fold(1, 1, 0, 0), "FOLDPREVIEW_IMG_ZLEFTINSIDE"},
                   {"z-fold 2", fold(2, 0, 0, 0), "FOLDPREVIEW_IMG_ZRIGHTINSIDE"},
                   {"letter inside", fold(3, 0, 0, 0), "FOLDPREVIEW_IMG_MULTILETTERINSIDE"},
                   {"letter outside", fold(3, 2, 0, 0), "FOLDPREVIEW_IMG_MULTILETTEROUTSIDE"},
                   {"centre stitched outside", fold(4, 1, 1, 0), "FOLDPREVIEW_IMG_STAPLEHALFOUTSIDE"},
                   {"centre stitched inside", fold(4, 0, 1, 0), "FOLDPREVIEW_IMG_STAPLEHALFINSIDE"},
                   {"centre trimmed inside", fold(4, 0, 0, 1), "FOLDPREVIEW_IMG_HALFINSIDE"},
                   {"centre stitch 2 outside", fold(4, 1, 2, 0), "FOLDPREVIEW_IMG_HALFOUTSIDE"},
                   {"unknown fold", fold(9, 0, 0, 0), "FOLDPREVIEW_IMG_NOFOLD"}},
                  GetFoldPreviewImage);
}

TEST(FinishingPreviews, MissingFoldPictureFallsBackToTheFlatSheet)
{
    RecordingPictures pictures({"FOLDPREVIEW_IMG_ZLEFTINSIDE"});
    PDCoreData record = DefaultRecord();
    record.Fold.value = 1;
    // Fold 1 asks for the missing picture and the no-fold picture is shown in its place.
    EXPECT_EQ(ShownColour(GetFoldPreviewImage(record)), ColourOf("FOLDPREVIEW_IMG_NOFOLD"));
}

TEST(FinishingPreviews, CollateAndTransparencyPictures)
{
    const auto collate = [](unsigned v) { return [=](PDCoreData& r) { r.Collate.value = static_cast<unsigned char>(v); }; };
    // Collate values other than 1, here 7, show the sort picture.
    ExpectChoices({{"sort", collate(0), "COLLATEPREVIEW_IMG_SORT"},
                   {"group", collate(1), "COLLATEPREVIEW_IMG_GROUP"},
                   {"unknown", collate(7), "COLLATEPREVIEW_IMG_SORT"}},
                  GetCollatePreviewImage);
    const auto ohp = [](unsigned tray, unsigned printed) {
        return [=](PDCoreData& r) {
            r.OHP.value = static_cast<unsigned char>(tray);
            r.OHPPrinted.value = static_cast<unsigned char>(printed);
        };
    };
    // Tray 0 is off whatever the printed flag; printed 0 gives interleaved, and both 1 and 2 give
    // printed.
    ExpectChoices({{"off", ohp(0, 1), "OHP_IMG_OFF"},
                   {"tray 3 blank", ohp(3, 0), "OHP_IMG_INTERLEAVED"},
                   {"tray 1 printed", ohp(1, 1), "OHP_IMG_PRINTED"},
                   {"tray 2 printed 2", ohp(2, 2), "OHP_IMG_PRINTED"}},
                  GetOHPPreviewImage);
}

TEST(FinishingPreviews, FormsPictureByFormPatternAndCount)
{
    const auto form = [](uint32_t id, unsigned pattern, uint32_t count) {
        return [=](PDCoreData& r) {
            r.JobForm.Set(id);
            r.FormPrintPattern.value = static_cast<unsigned char>(pattern);
            r.JobFormPageCount.Set(count);
        };
    };
    // Id 0xFFFFFFFF means no form even with a count, while id 0 is a form. Count 0 shows as 1,
    // repeat counts from 2 up share one picture, pattern 3 acts like the once pattern 1, and once
    // counts from 4 up share FORMS_IMG_ONCEN.
    ExpectChoices({{"no form", form(0xFFFFFFFF, 1, 5), "FORMS_IMG_NONE"},
                   {"repeated 0", form(7, 0, 0), "FORMS_IMG_REPEAT1"},
                   {"repeated 1", form(7, 0, 1), "FORMS_IMG_REPEAT1"},
                   {"repeated 2", form(7, 0, 2), "FORMS_IMG_REPEAT2"},
                   {"repeated max", form(0, 0, 0xFFFFFFFF), "FORMS_IMG_REPEAT2"},
                   {"once 0", form(7, 1, 0), "FORMS_IMG_ONCE1"},
                   {"once 1", form(7, 1, 1), "FORMS_IMG_ONCE1"},
                   {"once 2", form(7, 1, 2), "FORMS_IMG_ONCE2"},
                   {"once 3", form(7, 3, 3), "FORMS_IMG_ONCE3"},
                   {"once 4", form(7, 1, 4), "FORMS_IMG_ONCEN"},
                   {"once many", form(0x80000000, 1, 0xFFFFFFFF), "FORMS_IMG_ONCEN"}},
                  GetFormsPreviewImage);
}

struct CoverCase {
    const char* name;
    // Tray, printed flag and inserter tray per side; front and back are the part names expected.
    unsigned frontTray, frontPrinted, insertFront, backTray, backPrinted, insertBack;
    const char* front;
    const char* back;
};

PDCoreData CoverRecord(const CoverCase& c)
{
    PDCoreData r = DefaultRecord();
    r.FrontCoverTray.value = static_cast<unsigned char>(c.frontTray);
    r.FrontCoverPrinted.value = static_cast<unsigned char>(c.frontPrinted);
    r.PIFrontCoverTray.value = static_cast<unsigned char>(c.insertFront);
    r.BackCoverTray.value = static_cast<unsigned char>(c.backTray);
    r.BackCoverPrinted.value = static_cast<unsigned char>(c.backPrinted);
    r.PIBackCoverTray.value = static_cast<unsigned char>(c.insertBack);
    return r;
}

TEST(FinishingPreviews, CoverPartsSideBySide)
{
    // Tray 0 is off, any non-zero inserter tray picks the PI variant, and printed 2 is shown as
    // blank.
    const CoverCase kCases[] = {
        {"none", 0, 0, 0, 0, 0, 0, "COVER_IMG_OFFF", "COVER_IMG_OFFB"},
        {"inserter front only", 0, 1, 1, 0, 0, 0, "COVER_IMG_OFFPIF", "COVER_IMG_OFFB"},
        {"blank front", 2, 0, 0, 0, 0, 0, "COVER_IMG_BLANKF", "COVER_IMG_OFFB"},
        {"printed back with inserter", 0, 0, 0, 5, 1, 2, "COVER_IMG_OFFF", "COVER_IMG_PRINTEDPIB"},
        {"printed 2 counts as blank", 1, 2, 0, 1, 1, 0, "COVER_IMG_BLANKF", "COVER_IMG_PRINTEDB"},
        {"both with inserter", 1, 1, 2, 3, 0, 1, "COVER_IMG_PRINTEDPIF", "COVER_IMG_BLANKPIB"},
    };
    for (const CoverCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingPictures pictures;
        const wxImage cover = GetCoverPreviewImage(CoverRecord(c));
        // Exactly two reads: the front part first, then the back.
        EXPECT_EQ(pictures.asked, (std::vector<std::string>{c.front, c.back}));
        ASSERT_EQ(cover.GetSize(), wxSize(158, 158));
        EXPECT_EQ(PixelAt(cover, 0, 0), kMarker);
        // (91, 80) lies in the front part and the back starts at x = 92, so the front is 92 pixels
        // wide and the back 158 − 92 = 66.
        EXPECT_EQ(PixelAt(cover, 91, 80), ColourOf(c.front));
        EXPECT_EQ(PixelAt(cover, 92, 0), kMarker) << "the back part starts at x = 92";
        EXPECT_EQ(PixelAt(cover, 157, 157), ColourOf(c.back));
    }
}

// Parts of other heights are centred vertically on a transparent canvas.
TEST(FinishingPreviews, CoverCentresPartsOfOtherHeights)
{
    SetPreviewPictureLoader([](const wxString& name) {
        // The back part is cut to 66 × 100, full width but short of the 158 height, with its
        // marker corner kept at the top-left.
        return name == "COVER_IMG_OFFB" ? FlatPicture(name).GetSubImage(wxRect(0, 0, 66, 100)) : FlatPicture(name);
    });
    const wxImage cover = GetCoverPreviewImage(DefaultRecord());
    SetPreviewPictureLoader(nullptr);
    ASSERT_EQ(cover.GetSize(), wxSize(158, 158));
    // (158 − 100) / 2 = 29: rows 0 to 28 are transparent, the part fills rows 29 to 128, and row
    // 129 is transparent again.
    EXPECT_EQ(cover.GetAlpha(92, 28), 0);
    EXPECT_EQ(PixelAt(cover, 92, 29), kMarker);
    EXPECT_EQ(PixelAt(cover, 157, 128), ColourOf("COVER_IMG_OFFB"));
    EXPECT_EQ(cover.GetAlpha(157, 129), 0);
}

// Mended: a missing part gave an opaque white pixel where every other failed
// preview gives a transparent one.
TEST(FinishingPreviews, MissingCoverPartGivesTheTransparentPixel)
{
    for (const char* missing : {"COVER_IMG_OFFF", "COVER_IMG_OFFB"}) {
        SCOPED_TRACE(missing);
        RecordingPictures pictures({missing});
        const wxImage cover = GetCoverPreviewImage(DefaultRecord());
        // Either missing part gives a 1 × 1 image with alpha 0 instead of a partial cover.
        ASSERT_EQ(cover.GetSize(), wxSize(1, 1));
        ASSERT_TRUE(cover.HasAlpha());
        EXPECT_EQ(cover.GetAlpha(0, 0), 0);
    }
}

// The cover parts and the folded sheets are read on every miss; the other
// pictures once.
TEST(FinishingPreviews, PerMissPicturesAreReadAgainOthersOnce)
{
    RecordingPictures pictures;
    PDCoreData record = DefaultRecord();
    GetCoverPreviewImage(record);
    // A larger PIFrontSheets changes the cache key but not the parts chosen, so this miss reads
    // COVER_IMG_OFFF again; the decltype cast keeps the sum in the field's own type.
    record.PIFrontSheets.Set(static_cast<decltype(record.PIFrontSheets.Get())>(record.PIFrontSheets.Get() + 1));   // another key, same parts
    GetCoverPreviewImage(record);
    // Same record again: a hit that reads nothing, so the count stays 2.
    GetCoverPreviewImage(record);   // a hit
    EXPECT_EQ(pictures.Count("COVER_IMG_OFFF"), 2u);

    record.Fold.value = 3;
    GetFoldPreviewImage(record);
    // Trim changes the key but not the letter-inside picture, so the fold sheet is read a second
    // time.
    record.Trim.value = static_cast<unsigned char>(record.Trim.value + 1);
    GetFoldPreviewImage(record);
    EXPECT_EQ(pictures.Count("FOLDPREVIEW_IMG_MULTILETTERINSIDE"), 2u);

    record.Collate.value = 0;
    GetCollatePreviewImage(record);
    // Collate 5 is a new key that still shows sort, yet the sort picture is read only once over
    // both misses.
    record.Collate.value = 5;
    GetCollatePreviewImage(record);
    EXPECT_EQ(pictures.Count("COLLATEPREVIEW_IMG_SORT"), 1u);
}

// Synthetic print-position layers: an opaque tray, a 40 x 40 grey patch at
// (100, 100) on a transparent layer, an arrow patch at (10, 10).
const FlatColour kTray = {200, 180, 160};
const FlatColour kGrey = {90, 90, 90};
const FlatColour kArrow = {20, 40, 200};

// With fill null the layer is transparent apart from the opaque patch; with fill set every pixel
// is opaque.
wxImage Layer(const FlatColour* fill, const wxRect& patch, const FlatColour& colour)
{
    wxImage layer(250, 250, false);
    layer.InitAlpha();
    const FlatColour background = fill ? *fill : FlatColour{255, 255, 255};
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            const bool in = patch.Contains(x, y);
            const FlatColour c = in ? colour : background;
            layer.SetRGB(x, y, c.r, c.g, c.b);
            layer.SetAlpha(x, y, in || fill ? 255 : 0);
        }
    return layer;
}

wxImage PrintPositionLayer(const wxString& name)
{
    // The default wxRect is empty, so the tray layer is kTray in every pixel.
    if (name == "PRINTPOS_IMG_TRAY")
        return Layer(&kTray, wxRect(), kTray);
    if (name == "PRINTPOS_IMG_GRAY")
        return Layer(nullptr, wxRect(100, 100, 40, 40), kGrey);
    if (name == "PRINTPOS_IMG_ARROW")
        return Layer(nullptr, wxRect(10, 10, 5, 5), kArrow);
    return wxImage();
}

// The bounds and pixel count of a colour.
struct Patch {
    wxRect bounds;
    size_t pixels = 0;
};

Patch PatchOf(const wxImage& picture, const FlatColour& colour)
{
    Patch patch;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (PixelAt(picture, x, y) == colour) {
                // The first match starts the bounds and later ones grow them; with the pixel count
                // this tells whether a colour forms one solid block.
                patch.bounds = patch.pixels == 0 ? wxRect(x, y, 1, 1) : patch.bounds.Union(wxRect(x, y, 1, 1));
                ++patch.pixels;
            }
    return patch;
}

TEST(FinishingPreviews, PrintPositionMovesTheOneGreyPatch)
{
    SetPreviewPictureLoader(PrintPositionLayer);
    // 251 × 251 leaves the 250-pixel layers at their own size.
    const wxSize natural(251, 251);   // fitted to the master's own size
    struct Move {
        unsigned position;
        wxPoint at;
    };
    // Back and forth: every pass leaves one patch, where the position puts it.
    const Move kMoves[] = {{1, {100, 100}}, {0, {90, 106}}, {2, {110, 94}}, {0, {90, 106}},
                           {1, {100, 100}}, {7, {100, 100}}, {2, {110, 94}}};
    PDCoreData record = DefaultRecord();
    // Position 1 and the unknown 7 leave the patch at (100, 100); 0 moves it by (−10, +6) and 2 by
    // (+10, −6).
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.position);
        record.PrintPosition.value = static_cast<unsigned char>(m.position);
        const wxImage shown = GetPrintPositionPreviewImage(record, natural);
        ASSERT_EQ(shown.GetSize(), wxSize(250, 250));
        const Patch grey = PatchOf(shown, kGrey);
        // Exactly 1600 grey pixels within 40 × 40 bounds means no patch from an earlier pass was
        // left behind.
        EXPECT_EQ(grey.pixels, 40u * 40u);
        EXPECT_EQ(grey.bounds, wxRect(m.at, wxSize(40, 40)));
        EXPECT_EQ(PatchOf(shown, kArrow).bounds, wxRect(10, 10, 5, 5));
        // 250 × 250 − 1600 − 25 = 60875: every pixel that is neither grey nor arrow shows the
        // tray.
        EXPECT_EQ(PatchOf(shown, kTray).pixels, 250u * 250u - 40u * 40u - 25u);
    }
    // The tray picture still has no grey, so each composition drew on a copy of it.
    EXPECT_EQ(PatchOf(PreviewPicture("PRINTPOS_IMG_TRAY"), kGrey).pixels, 0u) << "the kept tray was drawn on";
    SetPreviewPictureLoader(nullptr);
}

TEST(FinishingPreviews, PrintPositionWithoutTrayIsTransparentAndFitted)
{
    SetPreviewPictureLoader([](const wxString& name) {
        return name == "PRINTPOS_IMG_TRAY" ? wxImage() : PrintPositionLayer(name);
    });
    // Without the tray the result is still a valid image, transparent at its corner.
    const wxImage none = GetPrintPositionPreviewImage(DefaultRecord(), wxSize(30, 30));
    ASSERT_TRUE(none.IsOk());
    EXPECT_EQ(none.GetAlpha(0, 0), 0);
    SetPreviewPictureLoader(PrintPositionLayer);
    // A request of 126 × 200 comes back as 125 × 125.
    EXPECT_EQ(GetPrintPositionPreviewImage(DefaultRecord(), wxSize(126, 200)).GetSize(), wxSize(125, 125));
    SetPreviewPictureLoader(nullptr);
}

}  // namespace
