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

}  // namespace
