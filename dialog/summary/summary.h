// The settings summary that the print dialog shows for the driver's panel:
// one (caption, value) pair of UTF-8 text per line, in a given language and
// measuring unit. The export PDConvertToSummary takes the language and unit
// from the application and calls PDBuildSummary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "descriptors.h"
#include "record.h"

typedef std::pair<std::string, std::string> PDSummaryLine;
typedef std::vector<PDSummaryLine> PDSummaryLines;

// Empties lines, then appends the summary of record. The record is read
// only; a value that names no choice of its feature (a record that was never
// verified) gives no line.
void PDBuildSummary(const PDCoreData& record, PDSummaryLines& lines, ePDLLanguage language,
                    ePDLMeasureUnit unit);

// The localized text of choice `index` of a feature, and true. An index that
// names no choice gives the empty text.
template <typename T>
const std::pair<const std::string, bool> GetLocalizedOption(ePDLLanguage language, const PDLFeature& feature,
                                                            T index);
template <>
const std::pair<const std::string, bool> GetLocalizedOption<unsigned char>(ePDLLanguage language,
                                                                           const PDLFeature& feature,
                                                                           unsigned char index);

// The line of one choice field: caption and choice text, appended when both
// are non-empty. The page size and target paper size have their own forms.
template <typename T>
void ConvertToSummaryFeature(const T& field, const PDCoreData& record, const PDLFeature& feature,
                             PDSummaryLines& lines, ePDLLanguage language, ePDLMeasureUnit unit);

// The line of one number field: appended when the stored value differs from
// the range's default, as the value divided by the scale denominator.
template <typename T, typename R>
void ConvertToSummaryRange(const T& field, const R& range, PDSummaryLines& lines, ePDLLanguage language,
                           ePDLMeasureUnit unit);
