// The form pattern preview of the Forms page: the form on every page or on
// the first pages only, by JobForm, FormPrintPattern and JobFormPageCount,
// 158 x 91.
#pragma once

#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetFormsPreviewImage(const PDCoreData& record);

wxImage ComposeFormsPreview(const FormsPreviewKey& key);
