// UTF-8 <-> wide text and the two-form text holder.
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first call, with no target and size 0, counts the wide characters. The buffer is then
// prefilled with '#' so that a missing NUL or a wrong count shows, and the second call must report
// the same count.
std::wstring Decode(const std::string& utf8) {
    const unsigned long count = UTF8Converter::decode_utf8(nullptr, utf8.c_str(), 0);
    std::vector<wchar_t> wide(count + 1, L'#');
    EXPECT_EQ(UTF8Converter::decode_utf8(wide.data(), utf8.c_str(), count + 1), count)
        << "counting and writing disagree";
    EXPECT_EQ(wide[count], L'\0');
    return std::wstring(wide.data(), count);
}

// The first call measures the UTF-8 bytes. The second call writes into a '#'-filled buffer of
// exactly length + 1 and must return the same length and end with a NUL.
std::string Encode(const std::wstring& wide) {
    const unsigned long length = UTF8Converter::encode_utf8(nullptr, wide.c_str(), 0);
    std::vector<char> utf8(length + 1, '#');
    EXPECT_EQ(UTF8Converter::encode_utf8(utf8.data(), wide.c_str(), length + 1), length)
        << "measuring and writing disagree";
    EXPECT_EQ(utf8[length], '\0');
    return std::string(utf8.data(), length);
}

// Five- and six-byte forms and surrogate values decode. Overlong forms give one '?' per byte of
// the form. A cut sequence gives one '?' per byte before the interrupting byte, which is then
// decoded on its own. FE and FF leads give one '?'. The single-character results above 0xFFFF
// assume a 32-bit wchar_t.
TEST(DecodeUtf8Test, WellFormedAndMalformedSequences) {
    const struct {
        const char* name;
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"ASCII", "Tab 1", L"Tab 1"},
        {"two bytes", "caf\xC3\xA9", L"caf\u00E9"},
        {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"surrogate value decodes", "\xED\xA0\x80", std::wstring(1, wchar_t(0xD800))},
        {"five-byte form", "\xF8\x88\x80\x80\x80", std::wstring(1, wchar_t(0x200000))},
        {"six-byte form, largest value", "\xFD\xBF\xBF\xBF\xBF\xBF",
         std::wstring(1, wchar_t(0x7FFFFFFF))},
        {"overlong NUL", "\xC0\x80", L"??"},
        {"overlong slash, three bytes", "\xE0\x80\xAF", L"???"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", L"????"},
        {"overlong five bytes", "\xF8\x87\xBF\xBF\xBF", L"?????"},
        {"overlong six bytes", "\xFC\x83\xBF\xBF\xBF\xBF", L"??????"},
        {"smallest two-byte value", "\xC2\x80", L"\u0080"},
        {"cut by a letter", "\xE2\x82" "a", L"??a"},
        {"cut by a new lead", "\xE2\x82\xC3\xA9", L"??\u00E9"},
        {"cut by the end", "ab\xF0\x9F\x98", L"ab???"},
        {"lead alone", "\xC3", L"?"},
        {"stray continuation bytes", "\x80\xBF" "a", L"??a"},
        {"FE lead", "\xFE\x80" "a", L"??a"},
        {"FF lead", "\xFF", L"?"},
        {"FF before a full sequence", "\xFF\xC3\xA9", L"?\u00E9"},
        {"empty", "", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.utf8), c.wide) << c.name;
    }
}

// size counts target slots including the NUL, and written counts the characters before it. The two
// extra '#' slots show any write past size; in the overlong case, only two of the three '?' fit in
// size 3.
TEST(DecodeUtf8Test, TargetSizeBoundsTheCharactersWritten) {
    const struct {
        const char* name;
        std::string utf8;
        unsigned long size;
        unsigned long written;
        std::wstring expected;  // the written characters before the NUL
    } cases[] = {
        {"room for all", "ab\xE2\x82\xAC", 4, 3, L"ab\u20AC"},
        {"one short", "ab\xE2\x82\xAC", 3, 2, L"ab"},
        {"size 1 gives only the NUL", "abc", 1, 0, L""},
        {"question marks are cut too", "\xE0\x80\xAF", 3, 2, L"??"},
    };
    for (const auto& c : cases) {
        std::vector<wchar_t> target(c.size + 2, L'#');
        EXPECT_EQ(UTF8Converter::decode_utf8(target.data(), c.utf8.c_str(), c.size), c.written)
            << c.name;
        EXPECT_EQ(std::wstring(target.data(), c.written), c.expected) << c.name;
        EXPECT_EQ(target[c.written], L'\0') << c.name;
        EXPECT_EQ(target[c.size], L'#') << c.name << ": wrote past size";
    }
}

// A null source gives 0. Size 0 writes nothing, not even the NUL.
TEST(DecodeUtf8Test, NullSourceAndSizeZero) {
    wchar_t target[2] = {L'#', L'#'};
    EXPECT_EQ(UTF8Converter::decode_utf8(target, nullptr, 2), 0u);
    EXPECT_EQ(UTF8Converter::decode_utf8(nullptr, nullptr, 0), 0u);
    EXPECT_EQ(UTF8Converter::decode_utf8(target, "abc", 0), 0u);
    EXPECT_EQ(target[0], L'#');
}

// Characters take 1 to 4 bytes. Values above 0x10FFFF become one '?'. Bit 31 is cleared before
// encoding, so 0x800000E9 encodes as U+00E9. Surrogate values are encoded as they are.
TEST(EncodeUtf8Test, CharactersTakeOneToFourBytes) {
    const struct {
        const char* name;
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {"ASCII", L"A4", "A4"},
        {"largest one-byte", std::wstring(1, wchar_t(0x7F)), "\x7F"},
        {"two bytes", L"\u00E9", "\xC3\xA9"},
        {"largest two-byte", std::wstring(1, wchar_t(0x7FF)), "\xDF\xBF"},
        {"euro sign", L"\u20AC", "\xE2\x82\xAC"},
        {"surrogate value encoded as it is", std::wstring(1, wchar_t(0xDC00)), "\xED\xB0\x80"},
        {"four bytes", L"\U0001F600", "\xF0\x9F\x98\x80"},
        {"largest character", std::wstring(1, wchar_t(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
        {"beyond Unicode", std::wstring(1, wchar_t(0x110000)), "?"},
        {"top bit cleared first", std::wstring(1, wchar_t(0x800000E9)), "\xC3\xA9"},
        {"empty", L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.wide), c.utf8) << c.name;
    }
}

// The encoder never writes part of a character. The euro sign needs 3 bytes plus the NUL, so size
// 3 gives only the NUL and size 4 fits it.
TEST(EncodeUtf8Test, StopsBeforeACharacterThatLeavesNoRoomForTheNul) {
    const struct {
        const char* name;
        std::wstring wide;
        unsigned long size;
        unsigned long written;
        std::string expected;
    } cases[] = {
        {"euro in 3 bytes writes only the NUL", L"\u20AC", 3, 0, ""},
        {"euro in 4 bytes", L"\u20AC", 4, 3, "\xE2\x82\xAC"},
        {"stops before the character that does not fit", L"a\u00E9b", 3, 1, "a"},
        {"size 1", L"abc", 1, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<char> target(c.size + 2, '#');
        EXPECT_EQ(UTF8Converter::encode_utf8(target.data(), c.wide.c_str(), c.size), c.written)
            << c.name;
        EXPECT_EQ(std::string(target.data(), c.written), c.expected) << c.name;
        EXPECT_EQ(target[c.written], '\0') << c.name;
        EXPECT_EQ(target[c.size], '#') << c.name << ": wrote past size";
    }
    // Size 0 leaves the target untouched, and a null source gives 0.
    char target[1] = {'#'};
    EXPECT_EQ(UTF8Converter::encode_utf8(target, L"abc", 0), 0u);
    EXPECT_EQ(target[0], '#') << "size 0 writes nothing";
    EXPECT_EQ(UTF8Converter::encode_utf8(target, nullptr, 1), 0u);
}

TEST(EncodeUtf8Test, EveryCharacterSurvivesTheRoundTrip) {
    std::wstring all;
    // The loop steps by 1 below 0x800 and by 97 above it, which samples every encoded length while
    // keeping the string small. It starts at 1 because a NUL would end the string. Surrogate
    // values are included, since both directions pass them through.
    for (wchar_t c = 1; c < 0x110000; c += (c < 0x800 ? 1 : 97)) {
        all.push_back(c);
    }
    EXPECT_EQ(Decode(Encode(all)), all);
}

// WideCharLen counts characters up to the NUL and gives 0 for a null pointer.
TEST(WideCharLenTest, CountsUpToTheNul) {
    EXPECT_EQ(WideCharLen(L"abc"), 3u);
    EXPECT_EQ(WideCharLen(L""), 0u);
    EXPECT_EQ(WideCharLen(nullptr), 0u);
}

// Constructing from either form fills both forms.
TEST(UTF8ConverterTest, HoldsBothForms) {
    const UTF8Converter fromUtf8("Fa\xC3\xA7" "ade \xE2\x82\xAC");
    EXPECT_STREQ(fromUtf8.GetUTF8(), "Fa\xC3\xA7" "ade \xE2\x82\xAC");
    EXPECT_STREQ(fromUtf8.GetWide(), L"Fa\u00E7ade \u20AC");

    const UTF8Converter fromWide(L"Fa\u00E7ade \u20AC");
    EXPECT_STREQ(fromWide.GetUTF8(), "Fa\xC3\xA7" "ade \xE2\x82\xAC");
    EXPECT_STREQ(fromWide.GetWide(), L"Fa\u00E7ade \u20AC");
}

// Empty or null input leaves both forms null, not empty strings, so callers must check for null
// before use.
TEST(UTF8ConverterTest, EmptyOrNullTextHoldsTwoNullForms) {
    const UTF8Converter holders[] = {
        UTF8Converter(""), UTF8Converter(static_cast<const char*>(nullptr)),
        UTF8Converter(L""), UTF8Converter(static_cast<const wchar_t*>(nullptr))};
    for (const auto& holder : holders) {
        EXPECT_EQ(holder.GetUTF8(), nullptr);
        EXPECT_EQ(holder.GetWide(), nullptr);
    }
}

// The UTF-8 form keeps the malformed bytes as given, while the wide form shows '?' for them.
TEST(UTF8ConverterTest, MalformedUtf8KeepsTheBytesAndDecodesToQuestionMarks) {
    const UTF8Converter holder("a\xFF");
    EXPECT_STREQ(holder.GetUTF8(), "a\xFF");
    EXPECT_STREQ(holder.GetWide(), L"a?");
}

// AssignWide and AssignUTF8 replace one form and null the other. EncodeUTF8 and DecodeWide rebuild
// a form from the text passed in, even the holder's own buffer. Empty input to either gives null.
TEST(UTF8ConverterTest, MembersReplaceTheForms) {
    UTF8Converter holder("abc");
    holder.AssignWide(L"\u00E9t\u00E9");
    EXPECT_EQ(holder.GetUTF8(), nullptr);
    EXPECT_STREQ(holder.GetWide(), L"\u00E9t\u00E9");
    holder.EncodeUTF8(holder.GetWide());
    EXPECT_STREQ(holder.GetUTF8(), "\xC3\xA9t\xC3\xA9");

    holder.AssignUTF8("xy");
    EXPECT_STREQ(holder.GetUTF8(), "xy");
    EXPECT_EQ(holder.GetWide(), nullptr);
    holder.DecodeWide(holder.GetUTF8());
    EXPECT_STREQ(holder.GetWide(), L"xy");

    holder.DecodeWide("");
    EXPECT_EQ(holder.GetWide(), nullptr);
    holder.EncodeUTF8(L"");
    EXPECT_EQ(holder.GetUTF8(), nullptr);
}

// Passing the holder's own buffer back into an Assign call keeps the text.
TEST(UTF8ConverterTest, AssigningItsOwnTextIsSafe) {
    UTF8Converter holder("same");
    holder.AssignUTF8(holder.GetUTF8());
    EXPECT_STREQ(holder.GetUTF8(), "same");
    holder.AssignWide(L"wide");
    holder.AssignWide(holder.GetWide());
    EXPECT_STREQ(holder.GetWide(), L"wide");
}

// Copies own separate buffers, so the pointers differ and later changes to the original do not
// reach the copy. Self-assignment keeps the text, assigning an empty holder gives two nulls, and
// moving keeps the text.
TEST(UTF8ConverterTest, CopiesAreDeep) {
    UTF8Converter original("\xC3\xA9t\xC3\xA9");
    UTF8Converter copy(original);
    EXPECT_NE(copy.GetUTF8(), original.GetUTF8());
    EXPECT_NE(copy.GetWide(), original.GetWide());

    original.AssignUTF8("changed");
    EXPECT_STREQ(copy.GetUTF8(), "\xC3\xA9t\xC3\xA9");
    EXPECT_STREQ(copy.GetWide(), L"\u00E9t\u00E9");

    UTF8Converter assigned(L"other");
    assigned = copy;
    EXPECT_STREQ(assigned.GetUTF8(), "\xC3\xA9t\xC3\xA9");
    assigned = assigned;
    EXPECT_STREQ(assigned.GetWide(), L"\u00E9t\u00E9");

    UTF8Converter empty("");
    assigned = empty;
    EXPECT_EQ(assigned.GetUTF8(), nullptr);
    EXPECT_EQ(assigned.GetWide(), nullptr);

    UTF8Converter moved(std::move(copy));
    EXPECT_STREQ(moved.GetUTF8(), "\xC3\xA9t\xC3\xA9");

    std::vector<UTF8Converter> many(3, UTF8Converter("x"));
    many.push_back(UTF8Converter(L"y"));
    EXPECT_STREQ(many[0].GetWide(), L"x");
    EXPECT_STREQ(many[3].GetUTF8(), "y");
}

}  // namespace
