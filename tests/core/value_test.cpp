// Scaling, rounding, number texts, hexadecimal decoding and the bounded
// UTF-8 copy.
#include "value.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// ---------------------------------------------------------------- scaling

struct UnsignedScaleCase {
    const char* name;
    unsigned long value, divisor, multiplier, expected;
};

// Each row traces one rule. 1500·1/1000 = 1.5 rounds up to 2 because the divisor exceeds the
// multiplier. 7·3/2 = 10.5 becomes 10 because the multiplier is larger, so the result is
// truncated. 12503·1000/5000 = 2500.6 gives 2501. 4294967295·2 = 8589934590 keeps its low 32 bits,
// 4294967294. 0x100000005 is cut to 5 before scaling. A divisor of 0 yields 0.
TEST(ConvertFactorTest, UnsignedRoundsHalfUpWhenScalingDownAndTruncatesOtherwise) {
    const UnsignedScaleCase cases[] = {
        {"half rounds up", 1500, 1000, 1, 2},
        {"below half rounds down", 1499, 1000, 1, 1},
        {"scaling up truncates 21/2", 7, 2, 3, 10},
        {"equal units unchanged", 123456, 1000, 1000, 123456},
        {"no product overflow", 4000000000ul, 1000, 1000, 4000000000ul},
        {"largest value by largest factor", 4294967295ul, 4294967295ul, 4294967295ul,
         4294967295ul},
        {"points to micrometres", 72, 72, 25400, 25400},
        {"1/5000 mm to micrometres rounds", 12503, 5000, 1000, 2501},
        {"quotient keeps low 32 bits", 4294967295ul, 1, 2, 4294967294ul},
        {"argument keeps low 32 bits", 0x100000005ul, 1, 1, 5},
        {"divisor 0 gives 0", 5, 0, 1, 0},
        {"zero", 0, 1000, 1, 0},
    };
    // EXPECT rather than ASSERT lets every row run, and the streamed name identifies a failing
    // row.
    for (const auto& c : cases) {
        EXPECT_EQ(PDConvertFactor(c.value, c.divisor, c.multiplier), c.expected) << c.name;
    }
}

// The value and result are signed while both factors stay unsigned, so a long value selects the
// signed overload of the same call.
struct SignedScaleCase {
    const char* name;
    long value;
    unsigned long divisor, multiplier;
    long expected;
};

// -1500/1000 = -1.5 goes away from zero to -2, but -7·3/2 = -10.5 goes toward zero to -10 because
// it scales up. INT32_MIN·4294967295 equals -2^63 + 2^31, whose low 32 bits read back as
// INT32_MIN. INT32_MIN/4294967295 is just past -0.5, so it rounds to -1. The argument 0xFFFFFFFF
// is read as the int32 -1.
TEST(ConvertFactorTest, SignedRoundsHalvesAwayFromZeroWhenScalingDown) {
    const SignedScaleCase cases[] = {
        {"negative half away from zero", -1500, 1000, 1, -2},
        {"negative below half", -1499, 1000, 1, -1},
        {"positive half", 1500, 1000, 1, 2},
        {"positive below half", 1499, 1000, 1, 1},
        {"scaling up truncates toward zero", -7, 2, 3, -10},
        {"equal units", -2540, 2540, 2540, -2540},
        {"smallest int32 by largest factor keeps low 32 bits",
         -2147483647l - 1, 1, 4294967295ul, -2147483648l},
        {"smallest int32 scaled down", -2147483647l - 1, 4294967295ul, 1, -1},
        {"argument is the int32 of the low bits", 0xFFFFFFFFl, 1, 1, -1},
        {"divisor 0 gives 0", -5, 0, 1, 0},
    };
    // The loop reports each failing row by its name, as the unsigned test does.
    for (const auto& c : cases) {
        EXPECT_EQ(PDConvertFactor(c.value, c.divisor, c.multiplier), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- rounding

TEST(RoundTest, UnsignedLongRoundsHalvesAwayFromZeroAndSaturates) {
    // This is the same table layout as the scaling cases, but it holds a double input and the
    // unsigned result expected from it.
    const struct {
        const char* name;
        double value;
        unsigned long expected;
    } cases[] = {
        {"half rounds up", 2.5, 3},
        {"below half", 2.4999, 2},
        {"negative saturates at 0", -3.7, 0},
        {"small negative", -0.4, 0},
        {"above 32 bits saturates", 5e9, 4294967295ul},
        {"largest exact", 4294967295.0, 4294967295ul},
        {"just below largest", 4294967294.4, 4294967294ul},
        {"infinity", HUGE_VAL, 4294967295ul},
        {"minus infinity", -HUGE_VAL, 0},
        {"not a number", std::nan(""), 0},
        {"points to micrometres", 10.0 * 25400 / 72, 3528},
    };
    // The template argument chooses the result type and its bounds: values below 0, NaN and minus
    // infinity give 0, and anything from 2^32 up gives 4294967295. The last row is 10·25400/72 =
    // 3527.78, which rounds to 3528.
    for (const auto& c : cases) {
        EXPECT_EQ(PDRound<unsigned long>(c.value), c.expected) << c.name;
    }
}

// 2147483647.6 would round to 2147483648, which does not fit, so the truncated 2147483647 is
// expected. Values beyond the int32 range, such as 5e9 or infinity, saturate instead, and NaN
// gives 0.
TEST(RoundTest, IntRoundsHalvesAwayFromZeroAndFallsBackToTruncation) {
    const struct {
        const char* name;
        double value;
        int expected;
    } cases[] = {
        {"half rounds up", 2.5, 3},
        {"negative half rounds down", -2.5, -3},
        {"below half", 2.4999, 2},
        {"small negative", -0.4, 0},
        {"rounding would overflow: truncated", 2147483647.6, 2147483647},
        {"lowest exact", -2147483648.0, INT32_MIN},
        {"above 32 bits saturates", 5e9, INT32_MAX},
        {"below 32 bits saturates", -5e9, INT32_MIN},
        {"infinity", HUGE_VAL, INT32_MAX},
        {"not a number", std::nan(""), 0},
    };
    // This is the same loop with int as the target type.
    for (const auto& c : cases) {
        EXPECT_EQ(PDRound<int>(c.value), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- numbers to text

TEST(ToStringTest, IntegersArePlainDecimalOfTheirLow32Bits) {
    EXPECT_EQ(PDtoString(-42l), "-42");
    EXPECT_EQ(PDtoString(2147483647l), "2147483647");
    EXPECT_EQ(PDtoString(-2147483647l - 1), "-2147483648");
    // Only the low 32 bits of a long count, read as int32, so 0xFFFFFFFF prints as -1.
    EXPECT_EQ(PDtoString(0xFFFFFFFFl), "-1");
    EXPECT_EQ(PDtoString(-7), "-7");
    EXPECT_EQ(PDtoString(0), "0");
    EXPECT_EQ(PDtoString(4294967295ul), "4294967295");
    // Unsigned values are printed from their low 32 bits without a sign, so an all-ones unsigned
    // long prints as 4294967295.
    EXPECT_EQ(PDtoString(static_cast<unsigned long>(-1l)), "4294967295");
    EXPECT_EQ(PDtoString(4294967295u), "4294967295");
    EXPECT_EQ(PDtoString(17u), "17");
}

// A digit count above 16 is cut to 16. Halves follow printf: 2.5 with no digits gives "2", and
// -1.25 with one digit gives "-1.2". The integer part is never shortened, as the 1e20 row shows.
TEST(ToStringTest, DoubleUsesFixedNotationWithAtMost16Decimals) {
    const struct {
        const char* name;
        double value;
        unsigned char digits;
        const char* expected;
    } cases[] = {
        {"one digit", 2.0, 1, "2.0"},
        {"no digits rounds half to even like printf", 2.5, 0, "2"},
        {"negative", -1.25, 1, "-1.2"},
        {"thirty digits become sixteen", 0.1, 30, "0.1000000000000000"},
        {"sixteen digits", 1.0 / 3, 16, "0.3333333333333333"},
        {"large value is not cut", 1e20, 2, "100000000000000000000.00"},
        {"tab geometry", 595.2756, 4, "595.2756"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDtoString(c.value, c.digits), c.expected) << c.name;
    }
    // The expected length is one sign, the 309 integer digits of DBL_MAX, the point and 16
    // decimals, because 255 requested digits are cut to 16.
    EXPECT_EQ(PDtoString(-DBL_MAX, 255).size(), 1u + 309u + 1u + 16u) << "largest value";
}

// snprintf runs in the C locale that the test starts in, so it gives the point-separated text that
// PDtoString must match byte for byte.
TEST(ToStringTest, DoubleWritesWhatPrintfWritesInTheCLocale) {
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.675, 1e-7, 123456789.987654321,
                                  1e300, 5e-324, -DBL_MAX, 25400.0 / 72};
    // The fixed seed makes the 2000 generated values the same on every run.
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // A 32-bit value shifted to about ±2^31 and divided by 1 to 100000 gives values with
        // varied fractional parts and magnitudes.
        values.push_back((static_cast<double>(seed) - 2147483648.0) / ((seed >> 7) % 100000 + 1));
    }
    // 400 bytes holds the longest text, -DBL_MAX with 16 decimals, which is 327 characters plus
    // the NUL.
    char expected[400];
    for (double value : values) {
        for (int digits = 0; digits <= 16; ++digits) {
            std::snprintf(expected, sizeof expected, "%.*f", digits, value);
            // ASSERT stops at the first mismatch, so one fault does not flood the output across
            // the 2000·17 comparisons.
            ASSERT_EQ(PDtoString(value, static_cast<unsigned char>(digits)), expected)
                << "value " << value << " with " << digits << " digits";
        }
    }
}

// A locale whose decimal separator is a comma: an installed one, or one
// built into a scratch folder when the machine has none.
class CommaLocale {
public:
    // Installed names are tried first. Only if none of them gives a comma is a German locale
    // compiled with localedef into a scratch folder. If mkdtemp or localedef fails, Active stays
    // false and the test using this class skips.
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
            if (Use(name)) {
                return;
            }
        }
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array and not a
        // literal pointer.
        char folder[] = "/tmp/lumora-locale-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return;
        }
        m_folder = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 " + m_folder +
                                    "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // glibc's setlocale searches LOCPATH, which points it at the locale just compiled in
            // the scratch folder.
            setenv("LOCPATH", m_folder.c_str(), 1);
            Use("de_DE.UTF-8");
        }
    }
    // LC_ALL is reset to "C" so later tests see a decimal point again. LOCPATH and the folder are
    // only undone when the constructor created them.
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (!m_folder.empty()) {
            unsetenv("LOCPATH");
            std::system(("rm -rf " + m_folder).c_str());
        }
    }
    bool Active() const { return m_active; }

private:
    // Only LC_NUMERIC is changed. A locale that exists but whose decimal point is not exactly ","
    // counts as a failure, so the caller goes on to the next name.
    bool Use(const char* name) {
        m_active = std::setlocale(LC_NUMERIC, name) != nullptr &&
                   std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        return m_active;
    }
    bool m_active = false;
    // This stays empty unless a scratch folder was made, and the destructor keys its cleanup on
    // that.
    std::string m_folder;
};

TEST(ToStringTest, DoubleWritesAPointUnderACommaLocaleAndLeavesTheLocaleAlone) {
    CommaLocale comma;
    if (!comma.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma can be had on this machine";
    }
    // The name is copied into a std::string because the pointer setlocale returns can be
    // overwritten by later setlocale calls.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    char formatted[32];
    // This checks that printf really writes a comma now, so the point expected below proves
    // PDtoString does not follow the active locale.
    std::snprintf(formatted, sizeof formatted, "%.1f", 2.5);
    ASSERT_STREQ(formatted, "2,5") << "the locale does not use a comma";

    EXPECT_EQ(PDtoString(2.0, 1), "2.0");
    EXPECT_EQ(PDtoString(0.1, 30), "0.1000000000000000");
    EXPECT_EQ(PDtoString(-1234.5678, 2), "-1234.57");

    // The locale name is unchanged and printf still writes a comma, so PDtoString left the global
    // locale as it found it.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    std::snprintf(formatted, sizeof formatted, "%.1f", 2.5);
    EXPECT_STREQ(formatted, "2,5");
}

// The length caps the bytes read and the first NUL ends the text earlier. A null text gives "".
// Both 0xFFFFFFFF and an all-ones 64-bit length mean the whole text up to its NUL.
TEST(ToStringTest, TextTakesAtMostLengthBytesUpToTheFirstNul) {
    // The NUL at index 3 hides "def" even with length 7.
    const char bytes[7] = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
    // With no NUL anywhere, reading must stop at the length, 3.
    const char unterminated[3] = {'x', 'y', 'z'};
    const struct {
        const char* name;
        const char* text;
        unsigned long length;
        std::string expected;
    } cases[] = {
        {"stops at the NUL", bytes, 7, "abc"},
        {"fewer bytes than the text", bytes, 2, "ab"},
        {"unterminated within length", unterminated, 3, "xyz"},
        {"length 0", bytes, 0, ""},
        {"null text", nullptr, 5, ""},
        {"null text, whole", nullptr, 0xFFFFFFFFul, ""},
        {"all 32 bits set: whole text", "a longer text", 0xFFFFFFFFul, "a longer text"},
        {"all 64 bits set: whole text", "a longer text", static_cast<unsigned long>(-1),
         "a longer text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDtoString(c.text, c.length), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- text to numbers

TEST(FromStringTest, SignedReadsLeadingBlanksSignAndDigits) {
    // The result pairs the value with a success flag. Failure gives 0 and false: no digits, a
    // blank or second sign after the sign, or a value outside the long long range. Reading stops
    // at the first non-digit, so "0x1F" reads 0 and succeeds, while a leading NUL ends the text at
    // once.
    const struct {
        const char* name;
        std::string text;
        long long value;
        bool ok;
    } cases[] = {
        {"plain", "42", 42, true},
        {"negative", "-17", -17, true},
        {"plus sign", "+5", 5, true},
        {"leading white space", " \t\r\n\v\f12", 12, true},
        {"trailing unit ignored", "12 mm", 12, true},
        {"trailing letters ignored", "7abc", 7, true},
        {"leading zeros", "0007", 7, true},
        {"largest", "9223372036854775807", 9223372036854775807ll, true},
        {"smallest", "-9223372036854775808", -9223372036854775807ll - 1, true},
        {"one above largest", "9223372036854775808", 0, false},
        {"one below smallest", "-9223372036854775809", 0, false},
        {"far out of range", "123456789012345678901234567890", 0, false},
        {"empty", "", 0, false},
        {"letters first", "abc", 0, false},
        {"sign alone", "-", 0, false},
        {"blank between sign and digits", "- 5", 0, false},
        {"two signs", "+-5", 0, false},
        {"hexadecimal reads the 0", "0x1F", 0, true},
        {"ends at an inner NUL", std::string("\0" "5", 2), 0, false},
    };
    for (const auto& c : cases) {
        const auto result = PDFromStringS(c.text);
        EXPECT_EQ(result.first, c.value) << c.name;
        EXPECT_EQ(result.second, c.ok) << c.name;
    }
}

TEST(FromStringTest, UnsignedReadsLikeTheSignedFormAndNegatesModulo2To64) {
    // A minus sign negates modulo 2^64. "-1" becomes 2^64-1, and "-18446744073709551615" becomes
    // 2^64-(2^64-1) = 1. The magnitude itself must fit in 64 bits, and a text of blanks only
    // fails.
    const struct {
        const char* name;
        std::string text;
        unsigned long long value;
        bool ok;
    } cases[] = {
        {"plain", "4294967295", 4294967295ull, true},
        {"minus one is all bits", "-1", 18446744073709551615ull, true},
        {"minus largest is one", "-18446744073709551615", 1, true},
        {"largest", "18446744073709551615", 18446744073709551615ull, true},
        {"one above largest", "18446744073709551616", 0, false},
        {"negative out of range", "-18446744073709551616", 0, false},
        {"low bits of a field are the caller's", "256", 256, true},
        {"trailing characters ignored", " 300dpi", 300, true},
        {"empty", "", 0, false},
        {"blank only", "   ", 0, false},
        {"letters first", "x1", 0, false},
    };
    for (const auto& c : cases) {
        const auto result = PDFromStringU(c.text);
        EXPECT_EQ(result.first, c.value) << c.name;
        EXPECT_EQ(result.second, c.ok) << c.name;
    }
}

TEST(FromStringTest, TextIntoABufferIsAlwaysTerminated) {
    // At most size-1 bytes are copied, then a NUL. Bytes after the NUL keep their '#'. The cut
    // ignores UTF-8: size 5 keeps 4 bytes, splitting the second three-byte character.
    const struct {
        const char* name;
        std::string text;
        unsigned long size;
        std::string expected;  // all bytes of the 8-byte buffer
    } cases[] = {
        {"fits with room", "abc", 8, std::string("abc\0#####", 8)},
        {"fits exactly with its NUL", "abcdefg", 8, std::string("abcdefg\0", 8)},
        {"one too long is cut", "abcdefgh", 8, std::string("abcdefg\0", 8)},
        {"much too long is cut", "abcdefghijkl", 4, std::string("abc\0####", 8)},
        {"size 1 gives the empty text", "abc", 1, std::string("\0#######", 8)},
        {"empty text", "", 8, std::string("\0#######", 8)},
        {"inner NUL copied as it is", std::string("a\0b", 3), 8, std::string("a\0b\0####", 8)},
        {"cut inside a UTF-8 character", "\xE2\x82\xAC\xE2\x82\xAC", 5,
         std::string("\xE2\x82\xAC\xE2\0###", 8)},
    };
    for (const auto& c : cases) {
        char buffer[8];
        // Filling with '#' beforehand shows exactly which bytes the call wrote.
        std::memset(buffer, '#', sizeof buffer);
        // The extra parentheses are needed because the comma in the template arguments would
        // otherwise split the macro's arguments.
        EXPECT_TRUE((PDfromString<char*, char*>(c.text, buffer, c.size))) << c.name;
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.expected) << c.name;
    }
}

// A null buffer or size 0 gives false, and the buffer keeps all four '#'.
TEST(FromStringTest, TextIntoNoBufferIsRefused) {
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_FALSE((PDfromString<char*, char*>("abc", nullptr, 4)));
    EXPECT_FALSE((PDfromString<char*, char*>("abc", buffer, 0)));
    EXPECT_EQ(std::string(buffer, 4), "####");
}

TEST(FromStringTest, HexTextIntoABuffer) {
    // Hex pairs become bytes until size is reached. An odd length or size 0 is refused before
    // anything is written. An empty text succeeds without writing.
    const struct {
        const char* name;
        std::string text;
        unsigned long size;
        bool ok;
        std::vector<unsigned char> expected;  // all four bytes of the buffer
    } cases[] = {
        {"decodes", "0aFf", 4, true, {0x0A, 0xFF, 0xEE, 0xEE}},
        {"stops at size", "01020304", 2, true, {0x01, 0x02, 0xEE, 0xEE}},
        {"odd length is refused", "0aF", 4, false, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"size 0 is refused", "0a", 0, false, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"empty text writes nothing", "", 4, true, {0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        // 0xEE marks bytes the call left untouched.
        std::vector<unsigned char> buffer(4, 0xEE);
        EXPECT_EQ((PDfromString<unsigned char*, unsigned char*>(c.text, buffer.data(), c.size)),
                  c.ok)
            << c.name;
        EXPECT_EQ(buffer, c.expected) << c.name;
    }
    // A null buffer is refused even with a nonzero size.
    EXPECT_FALSE((PDfromString<unsigned char*, unsigned char*>("00", nullptr, 4)));
}

TEST(HexDecodeTest, PairsBecomeBytesAndBadDigitsCountAsZero) {
    // The call returns the number of bytes written. A non-hex digit counts as 0, so "zG" gives
    // 0x00 and "g7" gives 0x07. An odd length writes nothing. The 22 digits of "every digit" would
    // make 11 bytes, but size 8 stops the count at 8.
    const struct {
        const char* name;
        std::string text;
        unsigned long size;
        unsigned long written;
        std::vector<unsigned char> expected;  // the first four bytes of the buffer
    } cases[] = {
        {"mixed case", "0aFf", 8, 2, {0x0A, 0xFF, 0xEE, 0xEE}},
        {"odd length", "0aF", 8, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"not hex digits", "zG", 8, 1, {0x00, 0xEE, 0xEE, 0xEE}},
        {"one bad nibble", "g7", 8, 1, {0x07, 0xEE, 0xEE, 0xEE}},
        {"size 1 stops after one byte", "0aFf", 1, 1, {0x0A, 0xEE, 0xEE, 0xEE}},
        {"size 0", "0aFf", 0, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"every digit", "0123456789ABCDEFabcdef", 8, 8, {0x01, 0x23, 0x45, 0x67}},
        {"empty", "", 8, 0, {0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& c : cases) {
        // Eight bytes give room for the "every digit" row, while only the first four are compared.
        std::vector<unsigned char> buffer(8, 0xEE);
        EXPECT_EQ(PDHexDecode(c.text, buffer.data(), c.size), c.written) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4), c.expected)
            << c.name;
    }
    // A null buffer writes nothing and returns 0.
    EXPECT_EQ(PDHexDecode("0a", nullptr, 8), 0u);
}

TEST(HexDecodeTest, SizeBoundsTheWrite) {
    std::vector<unsigned char> buffer(6, 0xEE);
    // 16 digits would give 8 bytes, but size 4 stops at 4, and bytes 5 and 6 stay 0xEE.
    EXPECT_EQ(PDHexDecode("0102030405060708", buffer.data(), 4), 4u);
    EXPECT_EQ(buffer, (std::vector<unsigned char>{1, 2, 3, 4, 0xEE, 0xEE}));
}

// ---------------------------------------------------------------- bounded UTF-8 copy

struct CopyCase {
    const char* name;
    const char* source;
    unsigned long size;
    // The expected text spans all size bytes, so the zero fill after the copied text is checked
    // too.
    std::string expected;  // every byte of the target, up to size
};

// At most size-1 bytes of text are copied. A character that does not fit whole is dropped, and the
// rest of the target up to size is zeroed. The call returns the target. For example, "ab" plus a
// three-byte character in size 4 leaves room for 3 bytes, so only "ab" is kept, followed by two
// zeros.
TEST(Utf8CopyTest, CopiesWholeCharactersAndZeroFills) {
    const CopyCase cases[] = {
        {"three-byte character does not fit", "ab\xE2\x82\xAC", 4, std::string("ab\0\0", 4)},
        {"three-byte character fits", "ab\xE2\x82\xAC", 6, std::string("ab\xE2\x82\xAC\0", 6)},
        {"two-byte character does not fit", "abc\xC3\xA9", 5, std::string("abc\0\0", 5)},
        {"two-byte character fits exactly", "abc\xC3\xA9", 6, std::string("abc\xC3\xA9\0", 6)},
        {"four-byte character", "\xF0\x9F\x98\x80x", 5, std::string("\xF0\x9F\x98\x80\0", 5)},
        {"four-byte character one short", "\xF0\x9F\x98\x80x", 4, std::string("\0\0\0\0", 4)},
        {"ASCII cut", "abcdef", 4, std::string("abc\0", 4)},
        {"short text zero-padded", "ab", 6, std::string("ab\0\0\0\0", 6)},
        {"size 1", "abc", 1, std::string("\0", 1)},
        {"empty source", "", 3, std::string("\0\0\0", 3)},
        {"null source clears", nullptr, 4, std::string("\0\0\0\0", 4)},
        {"smallest three-byte form", "\xE0\xA0\x80", 4, std::string("\xE0\xA0\x80\0", 4)},
        {"last character before the surrogates", "\xED\x9F\xBF", 4, std::string("\xED\x9F\xBF\0", 4)},
        {"smallest four-byte form", "\xF0\x90\x80\x80", 5, std::string("\xF0\x90\x80\x80\0", 5)},
        {"largest character", "\xF4\x8F\xBF\xBF", 5, std::string("\xF4\x8F\xBF\xBF\0", 5)},
    };
    for (const auto& c : cases) {
        // Two '#' guard bytes past size reveal any write beyond the limit.
        std::vector<char> target(c.size + 2, '#');
        EXPECT_EQ(PDutf8cpy_s(target.data(), c.source, c.size), target.data()) << c.name;
        EXPECT_EQ(std::string(target.data(), c.size), c.expected) << c.name;
        EXPECT_EQ(std::string(target.data() + c.size, 2), "##") << c.name << ": wrote past size";
    }
}

TEST(Utf8CopyTest, TextThatIsNotUtf8GetsQuestionMarks) {
    // Each rejected byte becomes one '?' while ASCII is kept. Once the source holds any malformed
    // sequence, even well-formed characters in it turn into '?' per byte, as the two "valid ...
    // replaced too" rows show. Each '?' is one byte, so the cut falls at size-1 as with ASCII.
    const CopyCase cases[] = {
        {"Latin-1 byte", "\xE9", 4, std::string("?\0\0\0", 4)},
        {"Latin-1 word", "caf\xE9!", 8, std::string("caf?!\0\0\0", 8)},
        {"stray continuation byte", "a\x80" "b", 4, std::string("a?b\0", 4)},
        {"C0 lead", "\xC0\x80", 4, std::string("??\0\0", 4)},
        {"C1 lead", "\xC1\xBF", 4, std::string("??\0\0", 4)},
        {"F5 lead", "\xF5\x80\x80\x80", 5, std::string("????\0", 5)},
        {"FF byte", "x\xFF", 3, std::string("x?\0", 3)},
        {"two-byte lead cut by the end", "ab\xC3", 4, std::string("ab?\0", 4)},
        {"three-byte lead with one continuation", "\xE2\x82z", 4, std::string("??z\0", 4)},
        {"valid character before a bad byte is replaced too", "\xC3\xA9\xFF", 4,
         std::string("???\0", 4)},
        {"cut at size - 1 like ASCII", "\xE9\xE9\xE9\xE9", 3, std::string("??\0", 3)},
        // Only well-formed UTF-8 (RFC 3629) is copied as it is.
        {"overlong line feed", "a\xE0\x80\x8A" "b", 6, std::string("a???b\0", 6)},
        {"overlong three-byte slash", "\xE0\x80\xAF", 4, std::string("???\0", 4)},
        {"first surrogate", "\xED\xA0\x80", 4, std::string("???\0", 4)},
        {"last surrogate", "\xED\xBF\xBF", 4, std::string("???\0", 4)},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 5, std::string("????\0", 5)},
        {"above 0x10FFFF", "\xF4\x90\x80\x80", 5, std::string("????\0", 5)},
        {"surrogate after valid text", "\xC3\xA9\xED\xA0\x80", 6, std::string("?????\0", 6)},
    };
    for (const auto& c : cases) {
        std::vector<char> target(c.size + 2, '#');
        PDutf8cpy_s(target.data(), c.source, c.size);
        EXPECT_EQ(std::string(target.data(), c.size), c.expected) << c.name;
        EXPECT_EQ(std::string(target.data() + c.size, 2), "##") << c.name << ": wrote past size";
    }
}

// A null target returns null, and size 0 returns the target with both bytes still '#'.
TEST(Utf8CopyTest, NullTargetOrSizeZeroWritesNothing) {
    EXPECT_EQ(PDutf8cpy_s(nullptr, "abc", 4), nullptr);
    char target[2] = {'#', '#'};
    EXPECT_EQ(PDutf8cpy_s(target, "abc", 0), target);
    EXPECT_EQ(std::string(target, 2), "##");
}

TEST(Utf8CopyTest, FillsAFixedNameFieldOfTheRecord) {
    // 127 bytes of text at most in a 128-byte name field: a name of 63
    // two-byte characters and one more does not fit its last character.
    std::string name;
    for (int i = 0; i < 64; ++i) {
        name += "\xC3\xA9";
    }
    std::array<char, 128> field;
    field.fill('#');
    // The whole field size is passed, so the call reserves the last byte and zero-fills everything
    // after the 126 copied bytes.
    PDutf8cpy_s(field.data(), name.c_str(), field.size());
    // std::string stops at the first zero, so this compares exactly the 63 characters, 126 bytes,
    // that were kept.
    EXPECT_EQ(std::string(field.data()), name.substr(0, 126));
    EXPECT_EQ(field[126], 0);
    EXPECT_EQ(field[127], 0);
}

}  // namespace
