#include "cover-preview.h"

#include <algorithm>

#include "image-operations.h"
#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

constexpr unsigned kCoverPrinted = 1;

// "COVER_IMG_" + OFF, PRINTED or BLANK + "PI" with a post-inserter tray +
// the side letter.
std::string CoverPartName(unsigned tray, unsigned printed, unsigned insertTray, char side)
{
    static const std::string prefix = "COVER_IMG_";
    const char* state = tray == 0 ? "OFF" : printed == kCoverPrinted ? "PRINTED" : "BLANK";
    return prefix + state + (insertTray != 0 ? "PI" : "") + side;
}

}  // namespace

std::string FrontCoverPartName(const CoverPreviewKey& key)
{
    return CoverPartName(key.FrontCoverTray.value, key.FrontCoverPrinted.value, key.PIFrontCoverTray.value, 'F');
}

std::string BackCoverPartName(const CoverPreviewKey& key)
{
    return CoverPartName(key.BackCoverTray.value, key.BackCoverPrinted.value, key.PIBackCoverTray.value, 'B');
}

wxImage ComposeCoverPreview(const CoverPreviewKey& key)
{
    // The parts are read on every miss, not kept.
    const wxImage front = LoadPreviewPicture(FrontCoverPartName(key).c_str());
    const wxImage back = LoadPreviewPicture(BackCoverPartName(key).c_str());
    // A missing part leaves no picture; the cache stores the transparent
    // pixel for it, as for every other preview that failed.
    if (!IsValidPicture(front) || !IsValidPicture(back))
        return wxImage();
    const wxSize f = front.GetSize();
    const wxSize b = back.GetSize();
    const int height = std::max(f.y, b.y);
    const int width = f.x + b.x;
    wxImage canvas(width, height, false);
    ClearImage(canvas);
    PasteImage(front, canvas, 0, (height - f.y) / 2);
    PasteImage(back, canvas, width - b.x, (height - b.y) / 2);
    return canvas;
}

wxImage GetCoverPreviewImage(const PDCoreData& record)
{
    return ProvidePreview<CoverPreviewKey>(record, ComposeCoverPreview);
}
