/*
 * Strings are kept as UTF-16 code units and converted to and from UTF-8, ASCII and Latin-1 here.
 * The C-string entry points decode strictly and fail on bad input, while CFStringCreateFromUTF8
 * decodes leniently, turning each bad byte into U+FFFD. Formatting runs CFStringCreateWithFormat,
 * then CFStringCreateWithFormatAndArguments, then Format, which hands each directive to snprintf,
 * and ends in CFStringCreateFromUTF8. Comparison goes unit by unit, optionally through simple case
 * folding.
 */
#include "CFString.h"

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>
#include <vector>

#include "cf-object-private.h"

namespace {

// Written in place of bytes or code units that cannot stand for a character.
constexpr char16_t kReplacement = 0xFFFD;

// Callers must pass a scalar value: no surrogate and nothing above 0x10FFFF. For U+1F600, c
// becomes 0xF600, giving 0xD800|0x3D = 0xD83D and 0xDC00|0x200 = 0xDE00.
void AppendCodePoint(std::u16string& units, uint32_t c) {
    if (c < 0x10000) {
        units.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 | c >> 10));
        units.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

// Reads one well-formed UTF-8 sequence at text[i]; returns its length, or 0
// when the bytes there do not form one.
size_t ReadSequence(const unsigned char* text, size_t length, size_t i, uint32_t& c) {
    // Requires i < length.
    unsigned char lead = text[i];
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    size_t count;
    uint32_t minimum;
    // 0xC0 and 0xC1 are refused because they can only start overlong two-byte forms. Leads from
    // 0xF5 up would exceed 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text does not count as one.
    if (length - i < count) {
        return 0;
    }
    for (size_t k = 1; k < count; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) {
            return 0;
        }
        c = c << 6 | (text[i + k] & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 yields 0, below 0x800), values past 0x10FFFF, and encoded
    // surrogates (ED A0 80 yields 0xD800).
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return count;
}

// Each byte that starts no valid sequence becomes one U+FFFD, and decoding resumes at the next
// byte. "a\xFFb" gives a, U+FFFD, b; a truncated E2 82 at the end gives two U+FFFD.
void DecodeLenient(const char* text, size_t length, std::u16string& units) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;) {
        uint32_t c = 0;
        size_t n = ReadSequence(bytes, length, i, c);
        if (n == 0) {
            units.push_back(kReplacement);
            ++i;
        } else {
            AppendCodePoint(units, c);
            i += n;
        }
    }
}

const CFStringObject* AsString(CFTypeRef ref) { return CFObjectAs<CFStringObject>(ref); }

// Simple case folding of one UTF-16 unit through the C library's Unicode
// tables (the C.UTF-8 locale), independent of the process locale.
char16_t FoldCase(char16_t unit) {
    // Created once, on the first call. When C.UTF-8 is not available, only A to Z are folded.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Surrogate halves are not characters, so they are left alone. Letters outside the BMP are
    // therefore never folded.
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return unit;
    }
    if (utf8 == static_cast<locale_t>(nullptr)) {
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
    }
    wint_t folded = towlower_l(static_cast<wint_t>(unit), utf8);
    // A folded value that needs two units would not fit, so the unit is kept.
    return folded <= 0xFFFF ? static_cast<char16_t>(folded) : unit;
}

// Orders by raw unit value, not code point, so surrogate pairs sort below U+E000 to U+FFFF. When
// one string is a prefix of the other, the shorter is less: "ab" < "abc".
CFComparisonResult CompareUnits(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength,
                                CFStringCompareFlags options) {
    const bool fold = (options & kCFCompareCaseInsensitive) != 0;
    size_t common = aLength < bLength ? aLength : bLength;
    for (size_t i = 0; i < common; ++i) {
        char16_t x = fold ? FoldCase(a[i]) : a[i];
        char16_t y = fold ? FoldCase(b[i]) : b[i];
        if (x != y) {
            return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
        }
    }
    if (aLength == bLength) {
        return kCFCompareEqualTo;
    }
    return aLength < bLength ? kCFCompareLessThan : kCFCompareGreaterThan;
}

// --- formatting -----------------------------------------------------------

// printf of one conversion whose argument has already been fetched.
template <typename T>
void AppendPrintf(std::string& out, const std::string& directive, T value) {
    // First measures the output, then prints it. A result of zero (empty output) or a negative one
    // (error) appends nothing.
    int needed = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (needed <= 0) {
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    // The terminator snprintf wrote is left out.
    out.append(buffer.data(), static_cast<size_t>(needed));
}

// Goes through UTF-16 so the UTF-8 output matches CFEncodeUTF8. Wide values that are surrogates or
// above 0x10FFFF become U+FFFD.
void AppendWide(std::string& out, const wchar_t* text) {
    std::u16string units;
    for (; *text != L'\0'; ++text) {
        uint32_t c = static_cast<uint32_t>(*text);
        AppendCodePoint(units, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c);
    }
    std::string utf8;
    CFEncodeUTF8(units, utf8, false);
    out += utf8;
}

// Each directive is rebuilt from its flags, width and precision. The argument is then fetched with
// the type its length modifier calls for, and the directive is printed by snprintf. Text outside
// directives is copied byte for byte.
std::string Format(const std::string& format, va_list arguments) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        if (ch != '%') {
            out.push_back(ch);
            ++i;
            continue;
        }
        // Kept so an unfinished or unknown directive can be copied out as written.
        size_t start = i++;
        std::string directive = "%";
        while (i < format.size() && std::strchr("-+ #0'", format[i]) != nullptr) {
            directive.push_back(format[i++]);
        }
        // A '*' takes the next int argument, in order, and writes it into the directive as digits:
        // "%*d" with 5 and 42 becomes "%5d" printing "   42".
        auto readCount = [&]() {
            if (i < format.size() && format[i] == '*') {
                ++i;
                directive += std::to_string(va_arg(arguments, int));
                return;
            }
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                directive.push_back(format[i++]);
            }
        };
        readCount();
        if (i < format.size() && format[i] == '.') {
            directive.push_back(format[i++]);
            readCount();
        }
        std::string length;
        while (i < format.size() && std::strchr("hlLqjzt", format[i]) != nullptr) {
            length.push_back(format[i++]);
        }
        // The format ended inside a directive, so the rest is copied unchanged: "50%" stays "50%".
        if (i >= format.size()) {
            out.append(format, start, std::string::npos);
            break;
        }
        char conversion = format[i++];
        switch (conversion) {
        case '%':
            out.push_back('%');
            break;
        case '@': {
            // An object is written as its Describe text; a null object prints "(null)".
            CFTypeRef object = va_arg(arguments, CFTypeRef);
            out += object == nullptr ? std::string("(null)") : CFObjectOf(object)->Describe();
            break;
        }
        case 'd':
        case 'i':
            if (length == "l") {
                AppendPrintf(out, directive + "ld", va_arg(arguments, long));
            } else if (length == "ll" || length == "q" || length == "j") {
                AppendPrintf(out, directive + "lld", va_arg(arguments, long long));
            } else if (length == "z" || length == "t") {
                AppendPrintf(out, directive + "td", va_arg(arguments, ptrdiff_t));
            } else {
                // Other modifiers, such as h or hh, pass through with an int argument, because
                // short and char arguments arrive promoted to int.
                AppendPrintf(out, directive + length + "d", va_arg(arguments, int));
            }
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            if (length == "l") {
                AppendPrintf(out, directive + "l" + conversion, va_arg(arguments, unsigned long));
            } else if (length == "ll" || length == "q" || length == "j") {
                AppendPrintf(out, directive + "ll" + conversion, va_arg(arguments, unsigned long long));
            } else if (length == "z" || length == "t") {
                AppendPrintf(out, directive + "z" + conversion, va_arg(arguments, size_t));
            } else {
                AppendPrintf(out, directive + length + conversion, va_arg(arguments, unsigned int));
            }
            break;
        case 'c':
            if (length == "l") {
                // %lc takes a wint_t and is written as UTF-8 rather than as a single byte.
                wchar_t wide[2] = {static_cast<wchar_t>(va_arg(arguments, wint_t)), L'\0'};
                AppendWide(out, wide);
            } else {
                out.push_back(static_cast<char>(va_arg(arguments, int)));
            }
            break;
        case 's':
            if (length == "l") {
                const wchar_t* text = va_arg(arguments, const wchar_t*);
                AppendWide(out, text == nullptr ? L"(null)" : text);
            } else {
                const char* text = va_arg(arguments, const char*);
                // Width and precision still apply. For %s the precision counts bytes, so it can
                // split a UTF-8 sequence; the lenient decode later turns that into U+FFFD.
                AppendPrintf(out, directive + "s", text == nullptr ? "(null)" : text);
            }
            break;
        case 'p':
            AppendPrintf(out, directive + "p", va_arg(arguments, void*));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == "L") {
                AppendPrintf(out, directive + "L" + conversion, va_arg(arguments, long double));
            } else {
                AppendPrintf(out, directive + conversion, va_arg(arguments, double));
            }
            break;
        // The pointer is still taken so that the arguments after it stay aligned.
        case 'n':
            // Never writes through the pointer.
            (void)va_arg(arguments, void*);
            break;
        default:
            // Unknown conversion: kept as written, no argument taken.
            out.append(format, start, i - start);
            break;
        }
    }
    return out;
}

}  // namespace

// --- shared helpers ----------------------------------------------------------

bool CFDecodeUTF8(const char* text, size_t length, std::u16string& units) {
    // Strict: fails at the first malformed sequence. units is cleared first, so on failure it
    // holds only what was decoded before that point.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    units.clear();
    for (size_t i = 0; i < length;) {
        uint32_t c = 0;
        size_t n = ReadSequence(bytes, length, i, c);
        if (n == 0) {
            return false;
        }
        AppendCodePoint(units, c);
        i += n;
    }
    return true;
}

// A high unit followed by a low unit is combined: D83D DE00 gives 0x1F600 and the bytes F0 9F 98
// 80. A lone surrogate makes strict mode fail, leaving text partly filled; otherwise it becomes
// U+FFFD (EF BF BD).
bool CFEncodeUTF8(const std::u16string& units, std::string& text, bool strict) {
    text.clear();
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (strict) {
                return false;
            }
            c = kReplacement;
        }
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | c >> 6));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | c >> 12));
            text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | c >> 18));
            text.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// Null or a non-string gives an empty string.
std::string CFStringToUTF8(CFTypeRef text) {
    std::string utf8;
    if (const CFStringObject* s = AsString(text)) {
        CFEncodeUTF8(s->units, utf8, false);
    }
    return utf8;
}

// Never fails, whatever the bytes, because bad bytes become U+FFFD. The caller owns the new
// object.
CFStringRef CFStringCreateFromUTF8(const std::string& text) {
    std::u16string units;
    DecodeLenient(text.data(), text.size(), units);
    return new CFStringObject(std::move(units));
}

// Compares exact units, with no case folding, and only against another string.
bool CFStringObject::Equals(const CFObject& other) const {
    const CFStringObject* s = CFObjectAs<CFStringObject>(&other);
    return s != nullptr && s->units == units;
}

CFHashCode CFStringObject::Hash() const { return std::hash<std::u16string>()(units); }

std::string CFStringObject::Describe() const { return CFStringToUTF8(this); }

// --- public interface --------------------------------------------------------

CFTypeID CFStringGetTypeID() { return kCFObjectTypeString; }

// A null text gives null. UTF-8 is decoded strictly, so any malformed byte gives null. ASCII
// refuses bytes from 0x80 up. Latin-1 maps each byte to the unit of the same value. Any other
// encoding gives null.
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding) {
    if (text == nullptr) {
        return nullptr;
    }
    size_t length = std::strlen(text);
    std::u16string units;
    switch (encoding) {
    case kCFStringEncodingUTF8:
        if (!CFDecodeUTF8(text, length, units)) {
            return nullptr;
        }
        break;
    case kCFStringEncodingASCII:
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                return nullptr;
            }
            units.push_back(c);
        }
        break;
    case kCFStringEncodingISOLatin1:
        for (size_t i = 0; i < length; ++i) {
            units.push_back(static_cast<unsigned char>(text[i]));
        }
        break;
    default:
        return nullptr;
    }
    return new CFStringObject(std::move(units));
}

// Null units or a negative length give an empty string. Units are copied as they are, lone
// surrogates included.
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const uint16_t* units, CFIndex length) {
    if (units == nullptr || length < 0) {
        length = 0;
    }
    std::u16string text;
    for (CFIndex i = 0; i < length; ++i) {
        text.push_back(static_cast<char16_t>(units[i]));
    }
    return new CFStringObject(std::move(text));
}

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef, CFTypeRef, CFStringRef format,
                                                 va_list arguments) {
    // A null or non-string format gives null; the format-options argument is not used.
    if (AsString(format) == nullptr) {
        return nullptr;
    }
    // Formatting works on a copy, so the caller's va_list is not advanced.
    va_list copy;
    va_copy(copy, arguments);
    std::string text = Format(CFStringToUTF8(format), copy);
    va_end(copy);
    return CFStringCreateFromUTF8(text);
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef allocator, CFTypeRef formatOptions,
                                     CFStringRef format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CFStringRef made = CFStringCreateWithFormatAndArguments(allocator, formatOptions, format, arguments);
    va_end(arguments);
    return made;
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef text) {
    const CFStringObject* s = AsString(text);
    return s == nullptr ? nullptr : new CFStringObject(s->units);
}

// Counts UTF-16 units, so a character outside the BMP counts as 2.
CFIndex CFStringGetLength(CFStringRef text) {
    const CFStringObject* s = AsString(text);
    return s == nullptr ? 0 : static_cast<CFIndex>(s->units.size());
}

// An index out of range gives 0, which cannot be told apart from a real U+0000 unit.
uint16_t CFStringGetCharacterAtIndex(CFStringRef text, CFIndex index) {
    const CFStringObject* s = AsString(text);
    if (s == nullptr || index < 0 || static_cast<size_t>(index) >= s->units.size()) {
        return 0;
    }
    return s->units[static_cast<size_t>(index)];
}

// For example, 10 units need at most 30 UTF-8 bytes. The terminator is not included. The other
// encodings take one byte per unit.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
    if (length < 0) {
        return 0;
    }
    // A UTF-16 unit takes at most three UTF-8 bytes (a surrogate pair, two
    // units, takes four).
    return encoding == kCFStringEncodingUTF8 ? length * 3 : length;
}

// Whenever the buffer is usable, it holds an empty string on every failure. The encoded bytes plus
// their terminator must fit: 5 bytes need a bufferSize of at least 6. In UTF-8 a lone surrogate
// makes the call fail.
Boolean CFStringGetCString(CFStringRef text, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
    const CFStringObject* s = AsString(text);
    if (buffer == nullptr || bufferSize <= 0) {
        return false;
    }
    buffer[0] = '\0';
    if (s == nullptr) {
        return false;
    }
    std::string bytes;
    switch (encoding) {
    case kCFStringEncodingUTF8:
        if (!CFEncodeUTF8(s->units, bytes, true)) {
            return false;
        }
        break;
    case kCFStringEncodingASCII:
    case kCFStringEncodingISOLatin1:
        for (char16_t unit : s->units) {
            if (unit >= (encoding == kCFStringEncodingASCII ? 0x80 : 0x100)) {
                return false;
            }
            bytes.push_back(static_cast<char>(unit));
        }
        break;
    default:
        return false;
    }
    if (static_cast<CFIndex>(bytes.size()) >= bufferSize) {
        return false;
    }
    std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    return true;
}

// Null or a non-string sorts before any string; two of them compare equal.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options) {
    const CFStringObject* x = AsString(a);
    const CFStringObject* y = AsString(b);
    if (x == nullptr || y == nullptr) {
        return x == y ? kCFCompareEqualTo : (x == nullptr ? kCFCompareLessThan : kCFCompareGreaterThan);
    }
    return CompareUnits(x->units.data(), x->units.size(), y->units.data(), y->units.size(), options);
}

CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options) {
    const CFStringObject* x = AsString(a);
    const CFStringObject* y = AsString(b);
    if (x == nullptr || y == nullptr) {
        return x == y ? kCFCompareEqualTo : (x == nullptr ? kCFCompareLessThan : kCFCompareGreaterThan);
    }
    // A range reaching outside a is cut to the part inside it.
    const CFIndex size = static_cast<CFIndex>(x->units.size());
    // The range is clamped to a: with a size of 5, location 3 and length 10 give first 3 and count
    // 2. Location 7 gives first 5 and count 0, so an empty part of a is compared.
    CFIndex first = rangeOfA.location < 0 ? 0 : (rangeOfA.location > size ? size : rangeOfA.location);
    CFIndex count = rangeOfA.length < 0 ? 0 : rangeOfA.length;
    if (count > size - first) {
        count = size - first;
    }
    return CompareUnits(x->units.data() + first, static_cast<size_t>(count), y->units.data(),
                        y->units.size(), options);
}
