// Bytes of the record shown as text: well-formed UTF-8 as it is, and every
// ill-formed sequence as one replacement character, so that the toolkit
// never hands the system a text it refuses.
#include <gtest/gtest.h>

#include <string>

#include "shown-text.h"

namespace {

struct Case {
    const char* what;
    std::string bytes;
    std::u32string shown;
};

TEST(ShownUtf8Text, BadSequencesBecomeOneReplacementEach)
{
    const Case cases[] = {
        {"plain", "Ab", U"Ab"},
        {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", U"\u00E9\u3042\U0001F600"},
        {"encoded surrogate pair", "A\xED\xA0\xBD\xED\xB8\x80" "B", U"A\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDB"},
        {"lone Latin-1 byte", "Caf\xE9!", U"Caf\uFFFD!"},
        {"cut short at the end", "x\xE3\x81", U"x\uFFFD"},
        {"cut short by a letter", "\xE3\x81" "a", U"\uFFFDa"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "\x80" "a\xBF", U"\uFFFDa\uFFFD"},
        {"largest value", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"control characters stay", "\x01\x7F", U"\x01\x7F"},
    };
    for (const Case& c : cases) {
        const wxString shown = ShownUtf8Text(c.bytes.data(), c.bytes.size());
        std::u32string got;
        for (wxUniChar ch : shown)
            got += static_cast<char32_t>(ch.GetValue());
        EXPECT_EQ(got, c.shown) << c.what;
        EXPECT_EQ(IsWellFormedUtf8(c.bytes.data(), c.bytes.size()), std::string(shown.utf8_str()) == c.bytes)
            << c.what;
    }
    EXPECT_EQ(ShownUtf8Text(nullptr), wxString());
    EXPECT_EQ(ShownUtf8Text("x\xED\xA0\x80"), wxString::FromUTF8("x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
}

// What a file shared with programs that read XML can carry: the noncharacters
// U+FFFE and U+FFFF, encoded surrogate halves and bytes of no character made
// such a file unreadable for them, and control characters have no place in
// a name.
TEST(XmlTextCharacters, DropsWhatXmlForbidsAndControlCharacters)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string kept;
    } cases[] = {
        {"plain", "A b", "A b"},
        {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "ab"},
        {"the characters beside them stay", "\xEF\xBF\xBD\xEF\xB7\x90\xF0\x9F\xBF\xBE",
         "\xEF\xBF\xBD\xEF\xB7\x90\xF0\x9F\xBF\xBE"},
        {"lone and paired surrogate halves", "x\xED\xA0\x80y\xED\xA0\xBD\xED\xB8\x80" "z", "xyz"},
        {"bytes of no character", "Caf\xE9\xC0\xAF\xE3\x81!", "Caf!"},
        {"control characters", std::string("\t1\n2\r3\x01\x1F\x7F") + '\0' + "4", "1234"},
        {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlTextCharacters(c.bytes.data(), c.bytes.size()), c.kept) << c.what;
    EXPECT_EQ(XmlTextCharacters(nullptr, 3), "");
}

// Printers' papers and typed names of nothing but invisible characters
// (a zero width space, a word joiner, a Hangul filler...) were stored and
// listed as papers without a name: Unicode's White_Space and
// Default_Ignorable_Code_Point characters show nothing, nor do control
// characters. Their neighbours, and anything else, show.
TEST(IsInvisibleText, WhiteSpaceDefaultIgnorablesAndControlsAloneShowNothing)
{
    const struct {
        const char* what;
        std::string bytes;
        bool invisible;
    } cases[] = {
        {"nothing", "", true},
        {"zero width space U+200B", "\xE2\x80\x8B", true},
        {"word joiner U+2060", "\xE2\x81\xA0", true},
        {"zero width no-break space U+FEFF", "\xEF\xBB\xBF", true},
        {"Hangul filler U+3164", "\xE3\x85\xA4", true},
        {"halfwidth Hangul filler U+FFA0", "\xEF\xBE\xA0", true},
        {"Hangul choseong filler U+115F", "\xE1\x85\x9F", true},
        {"Mongolian vowel separator U+180E", "\xE1\xA0\x8E", true},
        {"combining grapheme joiner U+034F", "\xCD\x8F", true},
        {"left-to-right and right-to-left marks U+200E U+200F", "\xE2\x80\x8E\xE2\x80\x8F", true},
        {"soft hyphen U+00AD", "\xC2\xAD", true},
        {"variation selector 16 U+FE0F", "\xEF\xB8\x8F", true},
        {"tag space and variation selector 256 U+E0020 U+E01EF", "\xF3\xA0\x80\xA0\xF3\xA0\x87\xAF", true},
        {"last default ignorable U+E0FFF", "\xF3\xA0\x8F\xBF", true},
        {"musical end phrase U+1D17A", "\xF0\x9D\x85\xBA", true},
        {"blanks and controls", std::string(" \t\r\n\x01\x7F") + "\xC2\xA0\xE3\x80\x80\xC2\x85", true},
        {"every kind at once", "\xE2\x80\x8B \xE3\x85\xA4\xEF\xBB\xBF\xE3\x80\x80\xCD\x8F", true},
        {"a letter among them", "\xE2\x80\x8B" "A\xE2\x81\xA0", false},
        {"a Hangul syllable after the filler", "\xE1\x85\x9F\xEA\xB0\x80", false},
        {"hyphen U+2010 after the marks", "\xE2\x80\x90", false},
        {"U+3165, after the filler", "\xE3\x85\xA5", false},
        {"U+FFA1, after the halfwidth filler", "\xEF\xBE\xA1", false},
        {"U+180A, before the Mongolian selectors", "\xE1\xA0\x8A", false},
        {"U+034E, before the joiner", "\xCD\x8E", false},
        {"U+1D17B, after the musical controls", "\xF0\x9D\x85\xBB", false},
        {"U+E1000, after the last default ignorable", "\xF3\xA0\x80\x80\xF3\xA1\x80\x80", false},
        {"an ill-formed byte, shown as U+FFFD", " \xFF", false},
        {"U+FFFF", "\xEF\xBF\xBF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInvisibleText(c.bytes), c.invisible) << c.what;
        EXPECT_EQ(IsInvisibleText(c.bytes.data(), c.bytes.size()), c.invisible) << c.what;
    }
    EXPECT_TRUE(IsInvisibleText(nullptr, 4));
}

}  // namespace
