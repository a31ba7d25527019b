/*
 * Formats a double in fixed notation with two snprintf calls: the first measures the text, the
 * second writes it into a buffer one longer for the terminator.
 */
#include "locale-text.h"

#include <cstdio>

namespace PDLocaleText {

std::string PDtoString(double value, unsigned char decimals)
{
    const int places = decimals > 16 ? 16 : decimals;
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", places, value);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace PDLocaleText
