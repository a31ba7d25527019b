// The collation preview of the Finishing and Layout pages: sorted sets or
// grouped pages by Collate, 107 x 43.
#pragma once

#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetCollatePreviewImage(const PDCoreData& record);

wxImage ComposeCollatePreview(const CollatePreviewKey& key);
