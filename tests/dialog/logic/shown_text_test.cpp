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

}  // namespace
