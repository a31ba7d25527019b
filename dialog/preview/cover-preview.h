// The cover preview of the Cover page: the first pages of the job with the
// front cover (left) beside the last pages with the back cover (right), each
// part chosen by its cover tray, printed flag and post-inserter tray; 158 x
// 158 with the embedded parts. The sheet counts of the post inserter belong
// to the key but change nothing.
#pragma once

#include <wx/image.h>

#include <string>

#include "preview-cache.h"
#include "record.h"

wxImage GetCoverPreviewImage(const PDCoreData& record);

// The picture of a key, composed afresh; the null picture when a part cannot
// be loaded.
wxImage ComposeCoverPreview(const CoverPreviewKey& key);

// The names of the front and back parts.
std::string FrontCoverPartName(const CoverPreviewKey& key);
std::string BackCoverPartName(const CoverPreviewKey& key);
