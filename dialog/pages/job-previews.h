// The previews the Layout and Finishing pages share, found by the page's
// prefix: the print preview with the paper's name and size below it
// (PREFIX_IMG_PREVIEW), the fold picture (PREFIX_IMG_FOLD) and the collate
// picture (PREFIX_IMG_COLLATE). Each is painted from the application's
// record and repainted when a field it shows changes; a window missing from
// the description is skipped.
#pragma once

#include <initializer_list>

#include "page-base.h"

void ConnectJobPreviews(Base4Panels& page);

// The named windows of the page show and enable as the fold group (stitch,
// trim, fold, folding direction) does together.
void FollowFoldGroup(Base4Panels& page, std::initializer_list<const char*> names);
