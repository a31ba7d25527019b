#include "summary.h"

#include <type_traits>

#include "locale-text.h"
#include "localization.h"
#include "utf8.h"
#include "value.h"

namespace {

std::string Localized(ePDLLanguage language, unsigned long id)
{
    const UTF8Converter text(LocalizePDLFeature(language, id));
    return text.GetUTF8() != nullptr ? text.GetUTF8() : std::string();
}

// " (21.0x29.7 cm)" or " (8.27x11.69 Inch)"; nothing for another unit.
// Width and height are micrometres after the descriptors' scale.
std::string CustomSizeText(unsigned long width, unsigned long height, ePDLMeasureUnit unit, ePDLLanguage language)
{
    double divisor;
    unsigned char digits;
    unsigned long unitText;
    if (unit == ePDLMeasureUnit_Metric) {
        divisor = 10000.0;
        digits = 1;
        unitText = 538;
    } else if (unit == ePDLMeasureUnit_Imperial) {
        divisor = 25400.0;
        digits = 2;
        unitText = 376;
    } else {
        return std::string();
    }
    // The numbers follow the dialog's locale, as every number it shows.
    return " (" + PDLocaleText::PDtoString(static_cast<double>(width) / divisor, digits) + "x" +
           PDLocaleText::PDtoString(static_cast<double>(height) / divisor, digits) + " " +
           Localized(language, unitText) + ")";
}

unsigned long Micrometres(unsigned long stored, const PDLRange<unsigned long>& range)
{
    return PDConvertFactor(stored, range.denominator, 1000);
}

// The page size and target paper size lines: a standard size by its choice
// text, also an empty one; the custom value as its name and dimensions; any
// other value gives no line.
template <typename Size, typename Name, typename Width, typename Height>
void ConvertPaperSize(const Size& size, unsigned char customValue, const Name& name, const Width& width,
                      const Height& height, PDSummaryLines& lines, ePDLLanguage language, ePDLMeasureUnit unit)
{
    const PDLFeature& feature = Size::Descriptor();
    std::string caption = Localized(language, feature.title);
    if (caption.empty())
        return;
    if (size.value != customValue) {
        if (size.value < feature.count)
            lines.emplace_back(std::move(caption), GetLocalizedOption<unsigned char>(language, feature, size.value).first);
        return;
    }
    // The name comes from a record that may not have been verified: it is
    // read to its first NUL or the field's end, and a name that is not UTF-8
    // shows its bytes from 0x80 up as "?".
    char nameText[Name::kWidth + 1];
    std::string value = PDutf8cpy_s(nameText, PDtoString(name.text(), Name::kWidth).c_str(), sizeof nameText);
    value += CustomSizeText(Micrometres(width.Get(), Width::Descriptor()),
                            Micrometres(height.Get(), Height::Descriptor()), unit, language);
    lines.emplace_back(std::move(caption), std::move(value));
}

}  // namespace

template <>
const std::pair<const std::string, bool> GetLocalizedOption<unsigned char>(ePDLLanguage language,
                                                                           const PDLFeature& feature,
                                                                           unsigned char index)
{
    if (index >= feature.count || index >= PDL_MAX_CHOICES)
        return {std::string(), true};
    return {Localized(language, feature.choices[index].textId), true};
}

template <typename T>
void ConvertToSummaryFeature(const T& field, const PDCoreData&, const PDLFeature& feature, PDSummaryLines& lines,
                             ePDLLanguage language, ePDLMeasureUnit)
{
    std::string option = GetLocalizedOption<unsigned char>(language, feature, field.value).first;
    std::string caption = Localized(language, feature.title);
    if (!caption.empty() && !option.empty())
        lines.emplace_back(std::move(caption), std::move(option));
}

template <>
void ConvertToSummaryFeature<tCDPageSize>(const tCDPageSize& field, const PDCoreData& record, const PDLFeature&,
                                          PDSummaryLines& lines, ePDLLanguage language, ePDLMeasureUnit unit)
{
    ConvertPaperSize(field, ePDLPageSize_Custom, record.PageSizeName, record.CustomPageSizeWidth,
                     record.CustomPageSizeHeight, lines, language, unit);
}

template <>
void ConvertToSummaryFeature<tCDTargetPaperSize>(const tCDTargetPaperSize& field, const PDCoreData& record,
                                                 const PDLFeature&, PDSummaryLines& lines, ePDLLanguage language,
                                                 ePDLMeasureUnit unit)
{
    ConvertPaperSize(field, ePDLTargetPaperSize_Custom, record.TargetPaperSizeName, record.CustomTargetPaperSizeWidth,
                     record.CustomTargetPaperSizeHeight, lines, language, unit);
}

template <typename T, typename R>
void ConvertToSummaryRange(const T& field, const R& range, PDSummaryLines& lines, ePDLLanguage language,
                           ePDLMeasureUnit)
{
    std::string caption = Localized(language, range.title);
    // The value as stored, widened with its sign; the default is compared
    // before the division, so a value that rounds to the default's text
    // still gives a line.
    const auto stored = field.Get();
    if (static_cast<long long>(stored) == static_cast<long long>(range.defaultValue))
        return;
    const long long divisor = range.denominator != 0 ? range.denominator : 1;
    std::string value;
    if (std::is_signed<decltype(stored)>::value)
        value = PDtoString(static_cast<long>(static_cast<long long>(stored) / divisor));
    else
        value = PDtoString(static_cast<unsigned long>(static_cast<unsigned long long>(stored) /
                                                      static_cast<unsigned long long>(divisor)));
    lines.emplace_back(std::move(caption), std::move(value));
}

void PDBuildSummary(const PDCoreData& record, PDSummaryLines& lines, ePDLLanguage language, ePDLMeasureUnit unit)
{
    lines.clear();
#define SUMMARY_PAGE_SIZE(name) ConvertToSummaryFeature(record.name, record, sPDL##name, lines, language, unit);
#define SUMMARY_TARGET_SIZE(name) ConvertToSummaryFeature(record.name, record, sPDL##name, lines, language, unit);
#define SUMMARY_CHOICE(name) ConvertToSummaryFeature(record.name, record, sPDL##name, lines, language, unit);
#define SUMMARY_NUMBER(name) ConvertToSummaryRange(record.name, sPDL##name, lines, language, unit);
#include "summary-fields.def"
#undef SUMMARY_PAGE_SIZE
#undef SUMMARY_TARGET_SIZE
#undef SUMMARY_CHOICE
#undef SUMMARY_NUMBER
}
