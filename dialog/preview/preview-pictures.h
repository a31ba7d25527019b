// The embedded pictures of the previews, by name: each is loaded on first use
// and kept for the process. A name that cannot be loaded is the null picture,
// kept as well; the step that needs it is skipped.
//
// The pictures come from the dialog's embedded resources (the "wxImage"
// objects of the resource documents). Tests and benchmarks may put another
// loader in their place, for example flat-colour pictures of the real sizes.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <functional>

using PreviewPictureLoader = std::function<wxImage(const wxString& name)>;

// The picture of that name, loaded once; the reference stays valid until the
// loader is replaced.
const wxImage& PreviewPicture(const char* name);

// The picture of that name loaded afresh and not kept: for pictures a
// composer needs only on a cache miss.
wxImage LoadPreviewPicture(const char* name);

// Replaces the loader (an empty one restores the embedded resources). Every
// picture loaded before is forgotten, and so are the pictures composed from
// them: see PreviewPictureGeneration.
void SetPreviewPictureLoader(PreviewPictureLoader loader);

// Grows by one with every change of the loader; keepers of composed pictures
// drop what they made under an older generation.
unsigned PreviewPictureGeneration();
