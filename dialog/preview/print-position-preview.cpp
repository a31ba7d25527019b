/*
 * Composes the print-position master from a copy of the tray picture. It pastes the grey patch at
 * the offset looked up for PrintPosition, then pastes the arrow over both.
 * GetPrintPositionPreviewImage serves the master through the fitted preview cache.
 */
#include "print-position-preview.h"

#include "image-operations.h"
#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

struct PatchOffset {
    unsigned position;
    int x;
    int y;
};

// The rows are filled from the .def file through the macro, one row per position.
const PatchOffset kPatchOffsets[] = {
#define PRINT_POSITION_OFFSET(position, x, y) {position, x, y},
#include "print-position-offsets.def"
#undef PRINT_POSITION_OFFSET
};

wxPoint PatchOffsetOf(unsigned position)
{
    for (const PatchOffset& row : kPatchOffsets)
        if (row.position == position)
            return wxPoint(row.x, row.y);
    // A position with no row puts the patch at the origin rather than failing.
    return wxPoint(0, 0);
}

}  // namespace

wxImage ComposePrintPositionPreview(const PrintPositionPreviewKey& key)
{
    // A copy: the first paste gives it pixels of its own, so the kept tray
    // picture never shows a patch.
    wxImage master = PreviewPicture("PRINTPOS_IMG_TRAY");
    const wxPoint offset = PatchOffsetOf(key.PrintPosition.value);
    PasteImage(PreviewPicture("PRINTPOS_IMG_GRAY"), master, offset.x, offset.y);
    PasteImage(PreviewPicture("PRINTPOS_IMG_ARROW"), master, 0, 0);
    return master;
}

wxImage GetPrintPositionPreviewImage(const PDCoreData& record, const wxSize& wanted)
{
    return ProvideFittedPreview<PrintPositionPreviewKey>(record, wanted, ComposePrintPositionPreview);
}
