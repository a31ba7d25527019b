/*
 * Chooses the fold picture from the fold-pictures.def table. The first row whose fold equals Fold
 * and whose stitch condition admits Stitch supplies an inside or outside name by FoldDirection. A
 * Fold of 0, no matching row or a picture that fails to load all give the plain sheet.
 */
#include "fold-preview.h"

#include <string>

#include "image-operations.h"
#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

enum StitchCondition { kAnyStitch, kStitched, kNotStitched };

struct FoldPicture {
    unsigned fold;
    StitchCondition stitch;
    const char* inside;
    const char* outside;
};

const FoldPicture kFoldPictures[] = {
#define FOLD_PICTURE(fold, stitch, inside, outside) {fold, stitch, inside, outside},
#include "fold-pictures.def"
#undef FOLD_PICTURE
};

constexpr unsigned kStitchOn = 1;
constexpr const char* kNoFold = "FOLDPREVIEW_IMG_NOFOLD";

bool StitchMatches(StitchCondition condition, unsigned stitch)
{
    // kStitched admits only Stitch 1; kNotStitched admits every other value, 0 and 2 alike.
    return condition == kAnyStitch || (condition == kStitched) == (stitch == kStitchOn);
}

const char* FoldSuffix(const FoldPreviewKey& key)
{
    const bool inside = key.FoldDirection.value == 0;
    for (const FoldPicture& row : kFoldPictures)
        if (row.fold == key.Fold.value && StitchMatches(row.stitch, key.Stitch.value))
            return inside ? row.inside : row.outside;
    // Becomes FOLDPREVIEW_IMG_NOFOLD, read through LoadPreviewPicture rather than the kept plain
    // sheet.
    return "NOFOLD";
}

}  // namespace

wxImage ComposeFoldPreview(const FoldPreviewKey& key)
{
    if (key.Fold.value == 0)
        return PreviewPicture(kNoFold);
    // Only the plain sheet is kept; the folded ones are read on every miss.
    static const std::string prefix = "FOLDPREVIEW_IMG_";
    const wxImage picture = LoadPreviewPicture((prefix + FoldSuffix(key)).c_str());
    return IsValidPicture(picture) ? picture : PreviewPicture(kNoFold);
}

wxImage GetFoldPreviewImage(const PDCoreData& record)
{
    return ProvidePreview<FoldPreviewKey>(record, ComposeFoldPreview);
}
