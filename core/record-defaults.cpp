/*
 * Builds and checks job settings records field by field, driven by the field list in
 * record-fields.def. DefaultRecord zero-fills one static record on first use, writes the current
 * schema word and gives each field its default through DefaultField; PDGetCoreDefaults copies that
 * record out. PDVerifyCoreData replaces a record of another schema with the defaults, otherwise
 * walks the fields in schema order through VerifyInOrder, where each check resets an invalid field
 * to its default and reports false. Specializations replace the generic defaults for the page
 * size, both tab paper sizes, both tab heights and both tab font names.
 */
#include "record-defaults.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "checksum.h"
#include "locale-defaults.h"
#include "tab-fonts.h"
#include "value.h"

namespace {

// Tray media fields use the value equal to their choice count for "not set".
template <typename T>
struct AllowsNotSet : std::false_type {};
// A field marked here is checked by VerifyFeatureAndAllowInvalid instead of VerifyFeature, so a
// value equal to the choice count is kept.
#define PD_NOT_SET_ALLOWED(name) \
    template <>                  \
    struct AllowsNotSet<tCD##name> : std::true_type {};
// Marks the four media fields of one tray; it is applied to each of the five trays below.
#define PD_TRAY_MEDIA(tray)                    \
    PD_NOT_SET_ALLOWED(MediaType##tray)        \
    PD_NOT_SET_ALLOWED(MediaWeight##tray)      \
    PD_NOT_SET_ALLOWED(MediaColor##tray)       \
    PD_NOT_SET_ALLOWED(MediaPrepunched##tray)
PD_TRAY_MEDIA(Tray1)
PD_TRAY_MEDIA(Tray2)
PD_TRAY_MEDIA(Tray3)
PD_TRAY_MEDIA(LCT)
PD_TRAY_MEDIA(MBT)
#undef PD_TRAY_MEDIA
#undef PD_NOT_SET_ALLOWED

// The tab defaults follow the paper family of the locale's default size.
bool DefaultIsInch()
{
    // Both tab paper defaults and both tab height defaults take their inch or metric form from
    // this one test.
    return PDIsInchPaperFamily(PDGetDefaultPageSize(ePDLDefaultRequester(0)));
}

template <typename T>
void CopyDefaultText(T& field, const char* text)
{
    // The field's width is passed as the bound of the copy.
    PDutf8cpy_s(field.text(), text, T::kWidth);
}

}  // namespace

bool PDIsInchPaperFamily(unsigned pageSize)
{
    // Sizes below 11 wrap to huge values that fail the bit < 22 test, which also keeps the shift
    // in range. For example, pageSize 11 tests bit 0, and pageSize 33 gives bit 22 and is false.
    unsigned bit = pageSize - 11u;  // wraps for sizes below 11
    return bit < 22u && ((0x2E01FFu >> bit) & 1u) != 0;
}

// --- default writers -------------------------------------------------------

template <typename T>
void GetCoreDefaultsFeature(T& field, const PDLFeature& descriptor)
{
    // A form id ignores its descriptor and is set to all ones; every other choice takes the
    // descriptor's default index.
    if constexpr (T::kKind == PDFieldKind::FormId)
        field.Set(0xFFFFFFFFu);
    else
        field.value = descriptor.defaultChoice;
}

template <>
void GetCoreDefaultsFeature<tCDPageSize>(tCDPageSize& field, const PDLFeature&)
{
    // The locale's default page size, cut to the one-byte choice index.
    field.value = static_cast<unsigned char>(PDGetDefaultPageSize(ePDLDefaultRequester(0)));
}

template <>
void GetCoreDefaultsFeature<tCDTab1PageSize>(tCDTab1PageSize& field, const PDLFeature&)
{
    // Letter Tab for an inch default page size, otherwise A4 Tab.
    field.value = DefaultIsInch() ? ePDLTab1PageSize_ZVLetterTab : ePDLTab1PageSize_ZVA4Tab;
}

template <>
void GetCoreDefaultsFeature<tCDTab2PageSize>(tCDTab2PageSize& field, const PDLFeature&)
{
    field.value = DefaultIsInch() ? ePDLTab2PageSize_ZVLetterTab : ePDLTab2PageSize_ZVA4Tab;
}

template <typename T, typename D>
void GetCoreDefaultsRange(T& field, const D& descriptor)
{
    // Cut to the field's width: the low byte or the low 16 bits.
    field.Set(static_cast<decltype(field.Get())>(descriptor.defaultValue));
}

namespace {

template <typename T>
void TabHeightDefault(T& field, const PDLRange<unsigned long>& descriptor)
{
    // 34.3 mm on inch tab paper, 40.3 mm on A4 tab paper, in the field's unit.
    double mm = DefaultIsInch() ? 34.3 : 40.3;
    // The millimetres are scaled by the descriptor's denominator and rounded; with a denominator
    // of 10, A4 tab paper gives 403 and inch tab paper gives 343.
    field.Set(static_cast<uint32_t>(PDRound<unsigned long>(descriptor.denominator * mm)));
}

}  // namespace

template <>
void GetCoreDefaultsRange<tCDTab1Height, PDLRange<unsigned long>>(tCDTab1Height& field,
                                                                  const PDLRange<unsigned long>& d)
{
    TabHeightDefault(field, d);
}

template <>
void GetCoreDefaultsRange<tCDTab2Height, PDLRange<unsigned long>>(tCDTab2Height& field,
                                                                  const PDLRange<unsigned long>& d)
{
    TabHeightDefault(field, d);
}

template <typename T, typename D>
void GetCoreDefaultsArray(T& field, const D& descriptor)
{
    // The zero fill comes first, so copied text is followed only by zeros and a list field is left
    // all zero.
    std::memset(field.data, 0, T::kWidth);
    if constexpr (T::kKind == PDFieldKind::List) {
        return;  // the empty list
    } else if constexpr (std::is_same<D, PDLFeature>::value) {
        // Text backed by a feature takes the ppd name of the default choice; with no choices or no
        // ppd name the field stays all zero.
        const char* ppd = descriptor.count > 0 ? descriptor.choices[descriptor.defaultChoice].ppd : nullptr;
        if (ppd)
            CopyDefaultText(field, ppd);
    } else {
        std::string text = PDLDefaultText(descriptor);
        CopyDefaultText(field, text.c_str());
    }
}

template <>
void GetCoreDefaultsArray<tCDTab1FontName, PDLString>(tCDTab1FontName& field, const PDLString&)
{
    // Both tab font fields take the same default font, asked for with the language count value.
    CopyDefaultText(field, PDGetDefaultTabFont(ePDLLanguage(ePDLLanguage_Count)).c_str());
}

template <>
void GetCoreDefaultsArray<tCDTab2FontName, PDLString>(tCDTab2FontName& field, const PDLString&)
{
    CopyDefaultText(field, PDGetDefaultTabFont(ePDLLanguage(ePDLLanguage_Count)).c_str());
}

// --- checks ----------------------------------------------------------------

template <typename T>
bool VerifyFeature(T& field, const PDLFeature& descriptor, const PDCoreData&)
{
    // Any index below the count is a real choice; anything else is replaced by the default index.
    if (field.value < descriptor.count)
        return true;
    GetCoreDefaultsFeature(field, descriptor);
    return false;
}

// The custom size counts only with both custom dimensions set; a value above
// the custom one is never valid.
template <>
bool VerifyFeature<tCDPageSize>(tCDPageSize& field, const PDLFeature& descriptor, const PDCoreData& record)
{
    if (field.value < descriptor.count)
        return true;
    // An index at or beyond the count survives only when it is the custom one and both custom
    // dimensions are nonzero; with a width of 0 it falls back to the default.
    if (field.value == ePDLPageSize_Custom && record.CustomPageSizeWidth.Get() != 0 &&
        record.CustomPageSizeHeight.Get() != 0)
        return true;
    GetCoreDefaultsFeature(field, descriptor);
    return false;
}

template <>
bool VerifyFeature<tCDTargetPaperSize>(tCDTargetPaperSize& field, const PDLFeature& descriptor,
                                       const PDCoreData& record)
{
    if (field.value < descriptor.count)
        return true;
    if (field.value == ePDLTargetPaperSize_Custom && record.CustomTargetPaperSizeWidth.Get() != 0 &&
        record.CustomTargetPaperSizeHeight.Get() != 0)
        return true;
    GetCoreDefaultsFeature(field, descriptor);
    return false;
}

template <typename T>
bool VerifyFeatureAndAllowInvalid(T& field, const PDLFeature& descriptor, const PDCoreData&)
{
    // The value equal to the count is the "not set" value. With 5 choices, 5 passes and 6 is
    // reset.
    if (field.value <= descriptor.count)
        return true;
    GetCoreDefaultsFeature(field, descriptor);
    return false;
}

template <typename T, typename D>
bool VerifyRange(T& field, const D& descriptor, const PDCoreData&)
{
    // Compared in the signedness of the descriptor, on the 32-bit value.
    auto value = field.Get();
    if constexpr (std::is_same<D, PDLRange<long>>::value) {
        // The stored bits are read as int32_t, so the bytes FF FF FF FF become -1 and are compared
        // against a negative minimum correctly.
        long v = static_cast<int32_t>(value);
        if (v >= descriptor.minimum && v <= descriptor.maximum)
            return true;
    } else {
        unsigned long v = static_cast<uint32_t>(value);
        if (v >= descriptor.minimum && v <= descriptor.maximum)
            return true;
    }
    // A value outside the range gets the descriptor's default, cut to the field's width.
    GetCoreDefaultsRange(field, descriptor);
    return false;
}

template <typename T, typename D>
bool VerifyArray(T& field, const D& descriptor, unsigned long size, const PDCoreData&)
{
    if constexpr (T::kKind == PDFieldKind::List) {
        (void)size;
        return true;  // any bytes are a list; its decoders cope
    } else {
        // Text is valid only when its last byte is NUL, so that it is terminated inside the field.
        if (size == 0 || field.data[size - 1] == 0)
            return true;
        GetCoreDefaultsArray(field, descriptor);
        return false;
    }
}

// --- whole record ----------------------------------------------------------

namespace {

// The default of one field, by its kind.
template <typename T>
void DefaultField(T& field)
{
    // The U8, U16, U32 and I32 kinds all fall through to the range default.
    if constexpr (T::kKind == PDFieldKind::Choice || T::kKind == PDFieldKind::FormId)
        GetCoreDefaultsFeature(field, T::Descriptor());
    else if constexpr (T::kKind == PDFieldKind::Text || T::kKind == PDFieldKind::List)
        GetCoreDefaultsArray(field, T::Descriptor());
    else
        GetCoreDefaultsRange(field, T::Descriptor());
}

// The check of one field, by its kind; the form ids are not checked.
template <typename T>
bool VerifyField(T& field, const PDCoreData& record)
{
    // Form ids pass unchecked, whatever bytes they hold.
    if constexpr (T::kKind == PDFieldKind::FormId)
        return true;
    else if constexpr (T::kKind == PDFieldKind::Choice && AllowsNotSet<T>::value)
        return VerifyFeatureAndAllowInvalid(field, T::Descriptor(), record);
    else if constexpr (T::kKind == PDFieldKind::Choice)
        return VerifyFeature(field, T::Descriptor(), record);
    else if constexpr (T::kKind == PDFieldKind::Text || T::kKind == PDFieldKind::List)
        return VerifyArray(field, T::Descriptor(), T::kWidth, record);
    else
        return VerifyRange(field, T::Descriptor(), record);
}

PDCoreData& DefaultRecord()
{
    // Built on the first call only; every later call returns the same record.
    static PDCoreData record;
    static bool filled = false;
    if (!filled) {
        std::memset(static_cast<void*>(&record), 0, sizeof record);
        // The schema word is written before the fields, so the copy handed out passes the schema
        // test of PDVerifyCoreData.
        PDSetSchemaWord(record, PDGetCoreDataVersion());
// Expands to one DefaultField call per field, in schema order.
#define PD_FIELD(offset, name, width, kind, desc) DefaultField(record.name);
#include "record-fields.def"
#undef PD_FIELD
        filled = true;
    }
    return record;
}

}  // namespace

void PDGetCoreDefaults(PDCoreData& record)
{
    record = DefaultRecord();
}

namespace {

// Checks one field in schema order. The size choices are checked after
// their custom dimensions, not before: a custom size repaired to 0 then
// resets the choice in the same call, so a repaired record verifies again
// unchanged.
template <typename T>
void VerifyInOrder(T& field, PDCoreData& record, bool& valid)
{
    // VerifyField is evaluated before valid so that every field is checked and repaired even after
    // an earlier failure; in the reverse order && would skip it.
    valid = VerifyField(field, record) && valid;
}
// These exact-match overloads win over the template, so the two size choices are skipped at their
// own schema positions.
void VerifyInOrder(tCDPageSize&, PDCoreData&, bool&) {}
void VerifyInOrder(tCDTargetPaperSize&, PDCoreData&, bool&) {}
void VerifyInOrder(tCDCustomPageSizeHeight& field, PDCoreData& record, bool& valid)
{
    valid = VerifyField(field, record) && valid;
    // PageSize is checked here, after its custom height has been repaired, so its custom test sees
    // the final dimensions.
    valid = VerifyField(record.PageSize, record) && valid;
}
void VerifyInOrder(tCDCustomTargetPaperSizeHeight& field, PDCoreData& record, bool& valid)
{
    valid = VerifyField(field, record) && valid;
    valid = VerifyField(record.TargetPaperSize, record) && valid;
}

}  // namespace

bool PDVerifyCoreData(PDCoreData& record)
{
    // A schema mismatch replaces the whole record without checking any field.
    if (PDGetSchemaWord(record) != PDGetCoreDataVersion()) {
        PDGetCoreDefaults(record);
        return false;
    }
    bool valid = true;
#define PD_FIELD(offset, name, width, kind, desc) VerifyInOrder(record.name, record, valid);
#include "record-fields.def"
#undef PD_FIELD
    return valid;
}
