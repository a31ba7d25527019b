#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr unsigned long kAllBits32 = 0xFFFFFFFFul;

bool IsBlank(unsigned char c) {
    // The white space of the C locale, whatever locale the process runs in.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The sign and digits of a decimal number as the C library's "%lld" and
// "%llu" conversions read them. overflow is set when the digits exceed 64
// bits; the magnitude is then not meaningful.
struct DecimalText {
    bool found = false;
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
};

DecimalText ReadDecimal(const std::string& text) {
    DecimalText result;
    // Like sscanf on c_str(): the text ends at its first NUL.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        result.negative = (*p == '-');
        ++p;
    }
    if (!IsDigit(*p)) {
        return result;
    }
    result.found = true;
    constexpr unsigned long long kMax = std::numeric_limits<unsigned long long>::max();
    for (; IsDigit(*p); ++p) {
        const unsigned digit = *p - '0';
        if (result.magnitude > (kMax - digit) / 10) {
            result.overflow = true;
        } else {
            result.magnitude = result.magnitude * 10 + digit;
        }
    }
    return result;
}

unsigned HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return 0;
}

// Length of the UTF-8 sequence that a byte starts; 1 for ASCII and for a
// continuation byte. Lead bytes from 0xF0 up count as four-byte leads.
unsigned SequenceLength(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// Well-formed UTF-8 (RFC 3629): no forbidden byte, no stray continuation
// byte, every lead byte followed by enough continuation bytes, and no
// overlong form, surrogate or value above 0x10FFFF (the second byte's range
// depends on the lead byte).
bool LooksLikeUTF8(const unsigned char* text) {
    while (*text != 0) {
        const unsigned char lead = *text;
        unsigned following = 0;
        unsigned char low = 0x80;   // the range of the second byte
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            following = 0;
        } else if (lead < 0xC2 || lead > 0xF4) {
            return false;  // stray continuation, 0xC0, 0xC1, 0xF5..0xFF
        } else if (lead < 0xE0) {
            following = 1;
        } else if (lead < 0xF0) {
            following = 2;
            if (lead == 0xE0) {
                low = 0xA0;  // below: overlong
            } else if (lead == 0xED) {
                high = 0x9F;  // above: surrogates
            }
        } else {
            following = 3;
            if (lead == 0xF0) {
                low = 0x90;  // below: overlong
            } else if (lead == 0xF4) {
                high = 0x8F;  // above: beyond 0x10FFFF
            }
        }
        ++text;
        for (unsigned i = 0; i < following; ++i, ++text) {
            if (!IsContinuation(*text) || (i == 0 && (*text < low || *text > high))) {
                return false;  // also stops at the NUL
            }
        }
    }
    return true;
}

}  // namespace

unsigned long PDConvertFactor(unsigned long value, unsigned long divisor,
                              unsigned long multiplier) {
    const uint64_t v = static_cast<uint32_t>(value);
    const uint64_t d = static_cast<uint32_t>(divisor);
    const uint64_t m = static_cast<uint32_t>(multiplier);
    if (d == 0) {
        return 0;
    }
    // At most (2^32 - 1)^2 + 2^31, which fits 64 bits.
    uint64_t product = v * m;
    if (d > m) {
        product += d / 2;
    }
    return static_cast<uint32_t>(product / d);
}

long PDConvertFactor(long value, unsigned long divisor, unsigned long multiplier) {
    const int64_t v = static_cast<int32_t>(static_cast<uint32_t>(value));
    const int64_t d = static_cast<uint32_t>(divisor);
    const int64_t m = static_cast<uint32_t>(multiplier);
    if (d == 0) {
        return 0;
    }
    // |v x m| <= 2^31 x (2^32 - 1), so even with d / 2 added the product
    // stays within int64.
    int64_t product = v * m;
    if (d > m) {
        product += (v >= 0) ? d / 2 : -(d / 2);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(product / d)));
}

template <>
unsigned long PDRound<unsigned long>(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double rounded = std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
    if (rounded <= 0) {
        return 0;
    }
    if (rounded >= static_cast<double>(kAllBits32)) {
        return kAllBits32;
    }
    return static_cast<unsigned long>(rounded);
}

template <>
int PDRound<int>(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr double kLowest = static_cast<double>(INT32_MIN);
    constexpr double kHighest = static_cast<double>(INT32_MAX);
    const double rounded = std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
    if (rounded >= kLowest && rounded <= kHighest) {
        return static_cast<int>(rounded);
    }
    const double truncated = std::trunc(v);
    if (truncated <= kLowest) {
        return INT32_MIN;
    }
    if (truncated >= kHighest) {
        return INT32_MAX;
    }
    return static_cast<int>(truncated);
}

std::string PDtoString(long value) {
    return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

std::string PDtoString(int value) {
    return std::to_string(value);
}

std::string PDtoString(unsigned long value) {
    return std::to_string(static_cast<uint32_t>(value));
}

std::string PDtoString(unsigned int value) {
    return std::to_string(value);
}

std::string PDtoString(double value, unsigned char digits) {
    constexpr int kMaxDigits = 16;
    const int precision = digits > kMaxDigits ? kMaxDigits : digits;
    // The largest double has 309 integer digits; with sign, point and 16
    // decimals this is far from the buffer's end.
    char buffer[400];
    // to_chars writes what printf's "%.*f" writes in the "C" locale and reads
    // no locale at all, so no process-wide setting is touched.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (written.ec != std::errc()) {
        return std::string();
    }
    return std::string(buffer, written.ptr);
}

std::string PDtoString(const char* text, unsigned long length) {
    const unsigned long length32 = static_cast<uint32_t>(length);
    if (text == nullptr || length32 == 0) {
        return std::string();
    }
    if (length32 == kAllBits32) {
        return std::string(text);
    }
    const void* nul = std::memchr(text, 0, length32);
    const size_t count = nul ? static_cast<const char*>(nul) - text : length32;
    return std::string(text, count);
}

std::pair<long long, bool> PDFromStringS(const std::string& text) {
    const DecimalText number = ReadDecimal(text);
    if (!number.found || number.overflow) {
        return {0, false};
    }
    constexpr unsigned long long kMaxPositive = std::numeric_limits<long long>::max();
    if (number.negative) {
        if (number.magnitude > kMaxPositive + 1) {
            return {0, false};
        }
        if (number.magnitude == kMaxPositive + 1) {
            return {std::numeric_limits<long long>::min(), true};
        }
        return {-static_cast<long long>(number.magnitude), true};
    }
    if (number.magnitude > kMaxPositive) {
        return {0, false};
    }
    return {static_cast<long long>(number.magnitude), true};
}

std::pair<unsigned long long, bool> PDFromStringU(const std::string& text) {
    const DecimalText number = ReadDecimal(text);
    if (!number.found || number.overflow) {
        return {0, false};
    }
    // Unsigned negation is modulo 2^64: "-1" is all bits set.
    return {number.negative ? 0ull - number.magnitude : number.magnitude, true};
}

template <>
bool PDfromString<char*, char*>(const std::string& text, char* target, unsigned long size) {
    if (target == nullptr || size == 0) {
        return false;
    }
    const size_t count = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), count);
    target[count] = 0;
    return true;
}

template <>
bool PDfromString<unsigned char*, unsigned char*>(const std::string& text,
                                                  unsigned char* target, unsigned long size) {
    if (target == nullptr || size == 0 || text.size() % 2 != 0) {
        return false;
    }
    PDHexDecode(text, target, size);
    return true;
}

unsigned long PDHexDecode(const std::string& text, unsigned char* target, unsigned long size) {
    if (text.size() % 2 != 0 || target == nullptr || size == 0) {
        return 0;
    }
    unsigned long written = 0;
    for (size_t i = 0; i + 1 < text.size() && written < size; i += 2) {
        target[written++] =
            static_cast<unsigned char>(HexDigitValue(text[i]) << 4 | HexDigitValue(text[i + 1]));
    }
    return written;
}

char* PDutf8cpy_s(char* target, const char* source, unsigned long size) {
    if (target == nullptr) {
        return target;
    }
    if (source == nullptr || size == 0) {
        std::memset(target, 0, size);
        return target;
    }
    const unsigned char* from = reinterpret_cast<const unsigned char*>(source);
    unsigned char* to = reinterpret_cast<unsigned char*>(target);
    const unsigned long room = size - 1;
    unsigned long copied = 0;
    if (LooksLikeUTF8(from)) {
        while (copied < room && from[copied] != 0) {
            // A multi-byte character goes whole or not at all.
            if (from[copied] >= 0xC0 && copied + SequenceLength(from[copied]) > room) {
                break;
            }
            to[copied] = from[copied];
            ++copied;
        }
    } else {
        for (; copied < room && from[copied] != 0; ++copied) {
            to[copied] = from[copied] >= 0x80 ? '?' : from[copied];
        }
    }
    std::memset(to + copied, 0, size - copied);
    return target;
}
