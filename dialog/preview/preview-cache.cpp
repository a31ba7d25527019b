#include "preview-cache.h"

#include "record-defaults.h"

namespace {

// The default record, built on the first construction of any key.
const PDCoreData& DefaultRecord()
{
    static const PDCoreData record = [] {
        PDCoreData defaults;
        PDGetCoreDefaults(defaults);
        return defaults;
    }();
    return record;
}

// Every field byte equal; the keys are packed, so there is no padding.
template <typename Key>
bool KeyEquals(const Key& a, const Key& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(Key)) == 0;
}

// The sign of a stored signed 32-bit number: -1, 0 or 1.
int SignClass(const PDNumberField<int32_t>& field)
{
    const int32_t value = field.Get();
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// The image-shift picture shows only which way each shift goes, so shifts of
// the same sign share one picture.
bool KeyEquals(const ShiftingPreviewKey& a, const ShiftingPreviewKey& b)
{
    return a.Duplex.value == b.Duplex.value && a.ImageShiftType.value == b.ImageShiftType.value &&
           a.ShiftFrontBack.value == b.ShiftFrontBack.value && a.NUpCount.value == b.NUpCount.value &&
           a.Layout.value == b.Layout.value && a.Orientation.value == b.Orientation.value &&
           SignClass(a.HorizontalShift) == SignClass(b.HorizontalShift) &&
           SignClass(a.VerticalShift) == SignClass(b.VerticalShift) &&
           SignClass(a.HorizontalShiftBack) == SignClass(b.HorizontalShiftBack) &&
           SignClass(a.VerticalShiftBack) == SignClass(b.VerticalShiftBack);
}

}  // namespace

// Construction (zeroed, then each field copied as stored), equality and the
// field-list builder of every key.
#define PREVIEW_KEY_BEGIN(key, builder)                                                \
    key::key() : key(DefaultRecord()) {}                                               \
    bool key::operator==(const key& other) const { return KeyEquals(*this, other); }   \
    key::key(const PDCoreData& record)                                                 \
    {                                                                                  \
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
#define PREVIEW_KEY_FIELD(field) field = record.field;
#define PREVIEW_KEY_END() }
#include "preview-keys.def"
#undef PREVIEW_KEY_BEGIN
#undef PREVIEW_KEY_FIELD
#undef PREVIEW_KEY_END

#define PREVIEW_KEY_BEGIN(key, builder)                              \
    void builder(const PDCoreData& record, PreviewFieldList& fields) \
    {
#define PREVIEW_KEY_FIELD(field) fields.push_back(&record.field);
#define PREVIEW_KEY_END() }
#include "preview-keys.def"
#undef PREVIEW_KEY_BEGIN
#undef PREVIEW_KEY_FIELD
#undef PREVIEW_KEY_END

size_t PictureBytes(const wxImage& picture)
{
    if (!picture.IsOk())
        return 0;
    const size_t pixels = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
    return pixels * (picture.HasAlpha() ? 4 : 3);
}

wxImage TransparentPixel()
{
    wxImage pixel(1, 1, true);
    ClearImage(pixel);
    return pixel;
}
