/*
 * Picks the interleave picture by OHP, then OHPPrinted, and passes that composer to ProvidePreview
 * under OHPPreviewKey.
 */
#include "ohp-preview.h"

#include "preview-pictures.h"
#include "preview-provider.h"

wxImage ComposeOHPPreview(const OHPPreviewKey& key)
{
    if (key.OHP.value == 0)
        return PreviewPicture("OHP_IMG_OFF");
    return PreviewPicture(key.OHPPrinted.value != 0 ? "OHP_IMG_PRINTED" : "OHP_IMG_INTERLEAVED");
}

wxImage GetOHPPreviewImage(const PDCoreData& record)
{
    return ProvidePreview<OHPPreviewKey>(record, ComposeOHPPreview);
}
