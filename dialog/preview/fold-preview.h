// The fold preview of the Finishing and Layout pages: one picture chosen by
// Fold, FoldDirection and Stitch (Trim belongs to the key but changes
// nothing), 131 x 86.
#pragma once

#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetFoldPreviewImage(const PDCoreData& record);

// The picture of a key, chosen afresh.
wxImage ComposeFoldPreview(const FoldPreviewKey& key);
