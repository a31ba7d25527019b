/*
 * Picks one of two fixed pictures by Collate and serves it through ProvidePreview with the
 * record's CollatePreviewKey; Collate 1 gives the group picture, any other value the sort picture.
 */
#include "collate-preview.h"

#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

constexpr unsigned kCollateGroup = 1;

}  // namespace

wxImage ComposeCollatePreview(const CollatePreviewKey& key)
{
    return PreviewPicture(key.Collate.value == kCollateGroup ? "COLLATEPREVIEW_IMG_GROUP"
                                                             : "COLLATEPREVIEW_IMG_SORT");
}

wxImage GetCollatePreviewImage(const PDCoreData& record)
{
    return ProvidePreview<CollatePreviewKey>(record, ComposeCollatePreview);
}
