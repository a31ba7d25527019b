// The print position preview of the Shifting page: a paper stack in its tray
// with the printed area as a grey patch on the top sheet, moved to the left or
// right by PrintPosition, and the feed direction arrow. The 250 x 250 master
// is fitted to the wanted size.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetPrintPositionPreviewImage(const PDCoreData& record, const wxSize& wanted);

// The master of a key, composed afresh.
wxImage ComposePrintPositionPreview(const PrintPositionPreviewKey& key);
