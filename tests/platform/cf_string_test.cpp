// Strings: UTF-8 in and out, lengths in UTF-16 units, comparison, format.
#include <gtest/gtest.h>

#include <string>

#include "CFString.h"

namespace {

// The UTF-8 text of a string, "<null>" for null, "<failed>" when it does
// not convert.
std::string Text(CFStringRef text) {
    // Null prints as "<null>", and a string that does not fit into 511 bytes plus a NUL prints as
    // "<failed>". Expectations can therefore compare plain text.
    if (text == nullptr) {
        return "<null>";
    }
    char buffer[512];
    return CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "<failed>";
}

// length is the expected count of UTF-16 units, and -1 means creation must give null.
struct Utf8Case {
    const char* name;
    const char* bytes;
    CFIndex length;  // UTF-16 units; -1: refused
};

class CFStringFromUTF8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CFStringFromUTF8, KeepsWellFormedTextAndRefusesTheRest) {
    const Utf8Case& c = GetParam();
    CFStringRef text = CFStringCreateWithCString(nullptr, c.bytes, kCFStringEncodingUTF8);
    // A refused input must produce no string at all, not a string with replaced characters.
    if (c.length < 0) {
        EXPECT_EQ(text, nullptr);
        return;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CFStringGetLength(text), c.length);
    // Every accepted case must convert back to exactly the bytes it was made from.
    EXPECT_EQ(Text(text), c.bytes) << "the text must come back unchanged";
    CFRelease(text);
}

// Each two-byte sequence counts as one unit, so the TwoByte case's 7 bytes give 5 units, while a
// four-byte sequence takes two units. That literal is split before "e" because a \x escape would
// otherwise swallow the following hex digit. The refused cases are named after their malformation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFStringFromUTF8,
    ::testing::Values(Utf8Case{"Empty", "", 0}, Utf8Case{"Ascii", "Letter", 6},
                      Utf8Case{"TwoByte", "Gr\xC3\xB6\xC3\x9F" "e", 5}, Utf8Case{"Euro", "\xE2\x82\xAC", 1},
                      Utf8Case{"Emoji_IsASurrogatePair", "\xF0\x9F\x98\x80", 2},
                      Utf8Case{"OverlongNul", "\xC0\x80", -1}, Utf8Case{"Surrogate", "\xED\xA0\x80", -1},
                      Utf8Case{"CutSequence", "ab\xE2\x82", -1}, Utf8Case{"StrayContinuation", "\x80", -1},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", -1}, Utf8Case{"Latin1Byte", "\xE9", -1}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(CFString, GetCStringNeedsRoomForTheNul) {
    // Three ASCII bytes plus a three-byte sequence make 6 bytes, so the buffer needs 7 to hold the
    // NUL as well.
    CFStringRef text = CFStringCreateWithCString(nullptr, "A4 \xE2\x82\xAC", kCFStringEncodingUTF8);  // 6 bytes
    char buffer[8] = "xxxxxxx";
    // A size of 6 leaves no room for the NUL, so the call fails. Per the next check, it must also
    // overwrite the "x" in buffer[0] with a NUL.
    EXPECT_FALSE(CFStringGetCString(text, buffer, 6, kCFStringEncodingUTF8));
    EXPECT_EQ(buffer[0], '\0') << "a failed conversion leaves an empty text";
    EXPECT_TRUE(CFStringGetCString(text, buffer, 7, kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer, "A4 \xE2\x82\xAC");
    // The three-byte sequence has no ASCII form, so this conversion fails.
    EXPECT_FALSE(CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingASCII));
    // The string is 4 UTF-16 units long, and the size bound for that length must cover the 6 bytes
    // actually needed.
    EXPECT_GE(CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), kCFStringEncodingUTF8), 6);
    CFRelease(text);

    // A lone surrogate has no UTF-8 form.
    const uint16_t lone[] = {0x41, 0xD800};
    CFStringRef broken = CFStringCreateWithCharacters(nullptr, lone, 2);
    EXPECT_FALSE(CFStringGetCString(broken, buffer, sizeof buffer, kCFStringEncodingUTF8));
    CFRelease(broken);
}

TEST(CFString, Latin1AndAsciiEncodings) {
    // Each Latin-1 byte above 0x7F becomes a two-byte UTF-8 sequence, so the 5 input bytes come
    // out as 7.
    CFStringRef latin = CFStringCreateWithCString(nullptr, "Gr\xF6\xDF" "e", kCFStringEncodingISOLatin1);
    EXPECT_EQ(Text(latin), "Gr\xC3\xB6\xC3\x9F" "e");
    CFRelease(latin);
    // ASCII rejects bytes above 0x7F, and a null C string gives null rather than an empty string.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "Gr\xF6\xDF" "e", kCFStringEncodingASCII), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
}

struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    CFStringCompareFlags options;
    CFComparisonResult expected;
};

class CFStringCompareTable : public ::testing::TestWithParam<CompareCase> {};

// Each pair is compared with the given options and must give the expected order.
TEST_P(CFStringCompareTable, ComparesUnitByUnit) {
    const CompareCase& c = GetParam();
    CFStringRef a = CFStringCreateWithCString(nullptr, c.a, kCFStringEncodingUTF8);
    CFStringRef b = CFStringCreateWithCString(nullptr, c.b, kCFStringEncodingUTF8);
    EXPECT_EQ(CFStringCompare(a, b, c.options), c.expected);
    CFRelease(a);
    CFRelease(b);
}

// Without options, code units decide: "m" (0x6D) sorts after "M" (0x4D), and "U" (0x55) after "M",
// so "U.S." is greater than "Metric". A string that is a prefix of the other is less.
// Case-insensitive comparison must also fold non-ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFStringCompareTable,
    ::testing::Values(CompareCase{"Equal", "Metric", "Metric", 0, kCFCompareEqualTo},
                      CompareCase{"CaseMatters", "metric", "Metric", 0, kCFCompareGreaterThan},
                      CompareCase{"CaseIgnored", "metric", "METRIC", kCFCompareCaseInsensitive, kCFCompareEqualTo},
                      CompareCase{"CaseIgnoredBeyondAscii", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89",
                                  kCFCompareCaseInsensitive, kCFCompareEqualTo},
                      CompareCase{"PrefixIsLess", "zh", "zh-Hans", 0, kCFCompareLessThan},
                      CompareCase{"LongerIsGreater", "zh-Hant", "zh", 0, kCFCompareGreaterThan},
                      CompareCase{"UsIsNotMetric", "U.S.", "Metric", 0, kCFCompareGreaterThan}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(CFString, CompareWithOptionsReadsTheRangeOfTheFirstString) {
    CFStringRef canada = CFStringCreateWithCString(nullptr, "fr-CA", kCFStringEncodingUTF8);
    CFStringRef one = CFStringCreateWithCString(nullptr, "f", kCFStringEncodingUTF8);
    // Only the given range of the first string is compared, against the whole second string. Units
    // 0..1 of "fr-CA" are "fr", and units 3..4 are "CA".
    EXPECT_EQ(CFStringCompareWithOptions(canada, CFSTR("fr"), CFRangeMake(0, 2), 0), kCFCompareEqualTo);
    EXPECT_EQ(CFStringCompareWithOptions(canada, CFSTR("CA"), CFRangeMake(3, 2), 0), kCFCompareEqualTo);
    // A range reaching past the end is cut to the string.
    EXPECT_EQ(CFStringCompareWithOptions(one, CFSTR("fr"), CFRangeMake(0, 2), 0), kCFCompareLessThan);
    // A start past the end leaves an empty range, which compares equal to the empty string.
    EXPECT_EQ(CFStringCompareWithOptions(one, CFSTR(""), CFRangeMake(7, 2), 0), kCFCompareEqualTo);
    CFRelease(canada);
    CFRelease(one);
}

TEST(CFString, FormatTakesPrintfConversionsAndObjects) {
    CFStringRef name = CFStringCreateWithCString(nullptr, "Gr\xC3\xB6\xC3\x9F" "e", kCFStringEncodingUTF8);
    // %5.2f gives "595.28", which is six characters, so width 5 adds no padding. %-3s pads "a" on
    // the right to "a  ". %.*s takes 2 from the arguments and cuts "abc" to "ab". %x of 255 gives
    // "ff". %@ inserts the object's text, and %ls converts the wide string to UTF-8.
    CFStringRef made = CFStringCreateWithFormat(nullptr, nullptr,
                                                CFSTR("%s|%d|%5.2f|%@|%lu|%ls|%%|%-3s|%.*s|%x"), "/home/anna", -7,
                                                595.2756, name, 4294967295ul, L"\u20AC", "a", 2, "abc", 255u);
    EXPECT_EQ(Text(made), "/home/anna|-7|595.28|Gr\xC3\xB6\xC3\x9F" "e|4294967295|\xE2\x82\xAC|%|a  |ab|ff");
    CFRelease(made);
    CFRelease(name);

    CFStringRef nothing = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%s/%@"), static_cast<const char*>(nullptr),
                                                   static_cast<CFTypeRef>(nullptr));
    // A null C string and a null object both print as "(null)".
    EXPECT_EQ(Text(nothing), "(null)/(null)");
    CFRelease(nothing);
    // A null format string gives no string at all.
    EXPECT_EQ(CFStringCreateWithFormat(nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
