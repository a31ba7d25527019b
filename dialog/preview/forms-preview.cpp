/*
 * Names the form pattern picture: none when JobForm is kPDNoForm, otherwise the first row of the
 * forms-pictures.def table whose pattern matches FormPrintPattern and whose range holds
 * JobFormPageCount.
 */
#include "forms-preview.h"

#include <cstdint>

#include "per-page-lists.h"
#include "preview-pictures.h"
#include "preview-provider.h"

namespace {

enum FormPattern { kRepeated, kOnce };

struct FormsPicture {
    FormPattern pattern;
    uint32_t least;
    uint32_t most;
    const char* name;
};

const FormsPicture kFormsPictures[] = {
#define FORMS_PICTURE(pattern, least, most, name) {pattern, least, most, name},
#include "forms-pictures.def"
#undef FORMS_PICTURE
};

const char* FormsPictureName(const FormsPreviewKey& key)
{
    if (static_cast<uint32_t>(key.JobForm.Get()) == kPDNoForm)
        return "FORMS_IMG_NONE";
    // FormPrintPattern 0 means repeated; every other value is treated as once.
    const FormPattern pattern = key.FormPrintPattern.value == 0 ? kRepeated : kOnce;
    const auto count = static_cast<uint32_t>(key.JobFormPageCount.Get());
    // Ranges are inclusive at both ends, so least 2 and most 4 take counts 2, 3 and 4; where rows
    // overlap, the earlier one wins.
    for (const FormsPicture& row : kFormsPictures)
        if (row.pattern == pattern && count >= row.least && count <= row.most)
            return row.name;
    return "FORMS_IMG_NONE";   // not reached: the rows cover every count
}

}  // namespace

wxImage ComposeFormsPreview(const FormsPreviewKey& key)
{
    return PreviewPicture(FormsPictureName(key));
}

wxImage GetFormsPreviewImage(const PDCoreData& record)
{
    return ProvidePreview<FormsPreviewKey>(record, ComposeFormsPreview);
}
