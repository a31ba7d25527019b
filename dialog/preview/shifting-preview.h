// The image-shift preview of the Shifting page: the page outline with the
// content lines of the N-up layout moved the way the front shift goes; for
// two-sided jobs the back content, moved the way the back shift goes, behind
// the page; with the driver's own shift values, arrows in the directions of
// the shifts. Only the sign of a shift counts, never its amount. The master
// (246 x 322, or 322 x 246 on a landscape sheet) is fitted to the wanted
// size.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "preview-cache.h"
#include "record.h"

wxImage GetShiftingPreviewImage(const PDCoreData& record, const wxSize& wanted);

// The master of a key, composed afresh.
wxImage ComposeShiftingPreview(const ShiftingPreviewKey& key);
