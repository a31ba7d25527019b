// The transparency interleave preview of the Cover page: no interleave, or
// interleave sheets blank or printed, by OHP and OHPPrinted, 47 x 49.
#pragma once

#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetOHPPreviewImage(const PDCoreData& record);

wxImage ComposeOHPPreview(const OHPPreviewKey& key);
