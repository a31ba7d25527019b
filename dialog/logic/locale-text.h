// Numbers as the dialog shows them: in the C library's current locale,
// which follows the dialog's language.
#pragma once

#include <string>

namespace PDLocaleText {
// Fixed notation with decimals places (at most 16) and the decimal separator
// of the C library's current locale, which follows the dialog's language.
// The whole text of any value, however long.
std::string PDtoString(double value, unsigned char decimals);
}  // namespace PDLocaleText
