// The fold, collate, print position, forms, cover, transparency and
// image-shift previews composed from the real embedded artwork, compared
// with the golden pictures in tests/data/preview (golden-pictures.h). Every
// run writes a contact sheet of them into the build folder, to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "collate-preview.h"
#include "cover-preview.h"
#include "fold-preview.h"
#include "forms-preview.h"
#include "golden-pictures.h"
#include "ohp-preview.h"
#include "preview-pictures.h"
#include "print-position-preview.h"
#include "record-defaults.h"
#include "shifting-preview.h"

namespace {

// Renders each finishing preview from the real embedded artwork and compares it with its golden
// picture. Cases holds a fixed list whose entries pair a name, a change to a default record and a
// composer; Composer adapts a composing function that takes a key built from the record. The test
// applies each entry's change to a fresh default record, composes, checks the result against the
// golden picture of that name, and keeps the picture for one contact sheet written after all
// cases.
constexpr int32_t kFiveMillimetres = 5000;   // micrometres

// name is what ExpectMatchesGolden looks the golden picture up by; settings edits a default record
// and compose turns it into the picture.
struct GoldenCase {
    const char* name;
    std::function<void(PDCoreData&)> settings;
    std::function<wxImage(const PDCoreData&)> compose;
};

// Key is deduced from the composer's parameter, so each preview's own key type is built from the
// record on every call; the returned function holds only the function pointer.
template <typename Key>
std::function<wxImage(const PDCoreData&)> Composer(wxImage (*compose)(const Key&))
{
    return [compose](const PDCoreData& record) { return compose(Key(record)); };
}

// type goes into ImageShiftType; h and v are the horizontal and vertical shifts, in the
// micrometres of kFiveMillimetres.
void Shift(PDCoreData& r, unsigned type, int32_t h, int32_t v)
{
    r.ImageShiftType.value = static_cast<unsigned char>(type);
    r.HorizontalShift.Set(h);
    r.VerticalShift.Set(v);
}

const std::vector<GoldenCase>& Cases()
{
    // These locals are rebuilt on every call, but only the first call copies them into the static
    // list below; later calls return that same list.
    const auto fold = Composer(ComposeFoldPreview);
    const auto cover = Composer(ComposeCoverPreview);
    const auto forms = Composer(ComposeFormsPreview);
    const auto shifting = Composer(ComposeShiftingPreview);
    static const std::vector<GoldenCase> cases = {
        {"fold-off", [](PDCoreData&) {}, fold},
        {"fold-z-left", [](PDCoreData& r) { r.Fold.value = 1; }, fold},
        {"fold-letter-outside",
         [](PDCoreData& r) {
             r.Fold.value = 3;
             r.FoldDirection.value = 1;
         },
         fold},
        {"fold-half-stitched",
         [](PDCoreData& r) {
             r.Fold.value = 4;
             r.Stitch.value = 1;
         },
         fold},
        {"collate-sort", [](PDCoreData& r) { r.Collate.value = 0; }, Composer(ComposeCollatePreview)},
        {"collate-group", [](PDCoreData& r) { r.Collate.value = 1; }, Composer(ComposeCollatePreview)},
        {"print-position-left", [](PDCoreData& r) { r.PrintPosition.value = 0; },
         Composer(ComposePrintPositionPreview)},
        {"print-position-right", [](PDCoreData& r) { r.PrintPosition.value = 2; },
         Composer(ComposePrintPositionPreview)},
        {"forms-none", [](PDCoreData& r) { r.JobForm.Set(0xFFFFFFFF); }, forms},
        {"forms-repeat-2",
         [](PDCoreData& r) {
             r.JobForm.Set(7);
             r.FormPrintPattern.value = 0;
             r.JobFormPageCount.Set(2);
         },
         forms},
        {"forms-once-3",
         [](PDCoreData& r) {
             r.JobForm.Set(7);
             r.FormPrintPattern.value = 1;
             r.JobFormPageCount.Set(3);
         },
         forms},
        {"cover-off", [](PDCoreData&) {}, cover},
        {"cover-printed-blank",
         [](PDCoreData& r) {
             // Different trays and printed flags on each side, so the two halves of the cover show
             // different parts.
             r.FrontCoverTray.value = 1;
             r.FrontCoverPrinted.value = 1;
             r.BackCoverTray.value = 2;
             r.BackCoverPrinted.value = 0;
         },
         cover},
        {"cover-inserter-both",
         [](PDCoreData& r) {
             r.PIFrontCoverTray.value = 1;
             r.FrontCoverTray.value = 1;
             r.FrontCoverPrinted.value = 0;
             r.PIBackCoverTray.value = 2;
             r.BackCoverTray.value = 3;
             r.BackCoverPrinted.value = 1;
         },
         cover},
        {"ohp-off", [](PDCoreData& r) { r.OHP.value = 0; }, Composer(ComposeOHPPreview)},
        {"ohp-interleaved",
         [](PDCoreData& r) {
             r.OHP.value = 3;
             r.OHPPrinted.value = 0;
         },
         Composer(ComposeOHPPreview)},
        {"ohp-printed",
         [](PDCoreData& r) {
             r.OHP.value = 1;
             r.OHPPrinted.value = 1;
         },
         Composer(ComposeOHPPreview)},
        {"shifting-plain", [](PDCoreData& r) { Shift(r, 2, 0, 0); }, shifting},
        {"shifting-right", [](PDCoreData& r) { Shift(r, 2, kFiveMillimetres, 0); }, shifting},
        {"shifting-left-up-no-arrows", [](PDCoreData& r) { Shift(r, 0, -kFiveMillimetres, -kFiveMillimetres); },
         shifting},
        {"shifting-duplex-own-back",
         [](PDCoreData& r) {
             // With Duplex and ShiftFrontBack set the back has its own offsets; here they differ
             // from the front's only in the sign of the vertical shift.
             Shift(r, 2, kFiveMillimetres, kFiveMillimetres);
             r.Duplex.value = 1;
             r.ShiftFrontBack.value = 1;
             r.HorizontalShiftBack.Set(kFiveMillimetres);
             r.VerticalShiftBack.Set(-kFiveMillimetres);
         },
         shifting},
        {"shifting-2up-duplex",
         [](PDCoreData& r) {
             Shift(r, 2, -kFiveMillimetres, 0);
             r.NUpCount.value = 1;
             r.Duplex.value = 1;
         },
         shifting},
        {"shifting-6up-landscape",
         [](PDCoreData& r) {
             Shift(r, 2, 0, kFiveMillimetres);
             r.NUpCount.value = 3;
             r.Orientation.value = 1;
         },
         shifting},
        {"shifting-16up-duplex",
         [](PDCoreData& r) {
             Shift(r, 2, kFiveMillimetres, -kFiveMillimetres);
             r.NUpCount.value = 6;
             r.Duplex.value = 1;
         },
         shifting},
    };
    return cases;
}

TEST(FinishingPreviewGolden, RealArtworkMatchesTheGoldenPictures)
{
    // A null loader selects the embedded pictures rather than any flat test pictures.
    SetPreviewPictureLoader(nullptr);   // the embedded pictures
    std::vector<wxImage> pictures;
    for (const GoldenCase& c : Cases()) {
        // A fresh default record for each case keeps one case's settings out of the next.
        PDCoreData record;
        PDGetCoreDefaults(record);
        c.settings(record);
        const wxImage actual = c.compose(record);
        // Kept before the comparison, so the contact sheet still shows a picture that fails to
        // match.
        pictures.push_back(actual);
        ExpectMatchesGolden(c.name, actual);
    }
    // Written once after the loop, so one sheet holds every case in list order.
    WriteContactSheet("finishing-preview-contact-sheet", pictures);
}

}  // namespace
