// Base64, hexadecimal, Latin-1 and the small PostScript line builders.
#include "coding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Size of the round-trip record; 24027 is divisible by 3, so its Base64 text has no padding.
constexpr unsigned long kRecordSize = 24027;

// Views the string's characters as bytes without copying; the pointer is valid only while the
// string lives.
const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Decodes into a buffer four bytes longer than size, filled with 0xEE, and checks that every byte
// past the returned count is untouched, which catches writes beyond what the decoder reports; only
// the counted bytes are returned.
std::string Decoded(const std::string& base64, unsigned long size, unsigned long* count) {
    std::vector<unsigned char> target(size + 4, 0xEE);
    *count = PDBase64Decode(base64, target.data(), size);
    for (unsigned long i = *count; i < target.size(); ++i) {
        EXPECT_EQ(target[i], 0xEE) << "byte " << i << " written beyond the count";
    }
    return std::string(target.begin(), target.begin() + *count);
}

// ---------------------------------------------------------------- Base64

TEST(Base64EncodeTest, StandardAlphabetWithPadding) {
    // Each case pairs a byte string with its expected text; for the all-ones case, 0xFB 0xFF 0xBF
    // split into the six-bit values 62, 63, 62, 63, which give +/+/.
    const struct {
        const char* name;
        std::string data;
        std::string base64;
    } cases[] = {
        {"three bytes", "abc", "YWJj"},
        {"two bytes, one pad", "ab", "YWI="},
        {"one byte, two pads", "a", "YQ=="},
        {"empty", "", ""},
        {"RFC 4648 foobar", "foobar", "Zm9vYmFy"},
        {"RFC 4648 fooba", "fooba", "Zm9vYmE="},
        {"all ones uses + and /", "\xFB\xFF\xBF", "+/+/"},
        {"zero bytes", std::string(4, '\0'), "AAAAAA=="},
        {"the 12-byte installed options",
         std::string("\x00\x00\x00\x01\x02\x00\x01\x00\x00\x01\x00\x00", 12),
         "AAAAAQIAAQAAAQAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDBase64Encode(Bytes(c.data), c.data.size()), c.base64) << c.name;
    }
    // A null pointer gives the empty text even with a nonzero length.
    EXPECT_EQ(PDBase64Encode(nullptr, 3), "");
}

TEST(Base64EncodeTest, EveryByteValueMatchesAKnownText) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    // 256 bytes give 344 characters: 85 full groups of three make 340, and the single byte left
    // over adds four more with two pads.
    const std::string text = PDBase64Encode(Bytes(all), all.size());
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(text.substr(0, 24), "AAECAwQFBgcICQoLDA0ODxAR");
    // The last 24 characters encode bytes 240 to 255: five full groups and one byte with two pads.
    EXPECT_EQ(text.substr(320), "8PHy8/T19vf4+fr7/P3+/w==");
    unsigned long count = 0;
    EXPECT_EQ(Decoded(text, 256, &count), all);
}

// size is the target's capacity, count the decoder's expected return, and bytes what it must leave
// in the target.
struct DecodeCase {
    const char* name;
    std::string base64;
    unsigned long size;
    unsigned long count;
    std::string bytes;
};

TEST(Base64DecodeTest, PaddingAndTargetSize) {
    // A short final group after a full one still yields three bytes, from the bits present with
    // zeros for the rest; for Ym, the values 24 and 38 give 0x62, then 0x60 from the leftover
    // bits, then 0. The target size caps the count in every case.
    const DecodeCase cases[] = {
        {"one pad", "YWI=", 10, 2, "ab"},
        {"two pads", "YQ==", 10, 1, "a"},
        {"no pad", "YWJj", 10, 3, "abc"},
        {"target smaller than the data", "YWJj", 2, 2, "ab"},
        {"size 0", "YWJj", 0, 0, ""},
        {"several groups", "Zm9vYmFy", 10, 6, "foobar"},
        {"several groups, cut", "Zm9vYmFy", 4, 4, "foob"},
        {"several groups, pad", "Zm9vYmE=", 10, 5, "fooba"},
        {"short last group gives three bytes", "Zm9vYm", 10, 6, std::string("foob`\0", 6)},
        {"one character in the last group", "YWJjY", 10, 6, std::string("abc`\0\0", 6)},
    };
    for (const auto& c : cases) {
        unsigned long count = 0;
        EXPECT_EQ(Decoded(c.base64, c.size, &count), c.bytes) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST(Base64DecodeTest, BlanksLineEndsAndInnerPadsAreSkipped) {
    // Blanks, line ends, pads before the end, bytes above 0x7F and characters outside the standard
    // alphabet, the URL-safe - and _ among them, are passed over instead of ending the decode.
    const DecodeCase cases[] = {
        {"CR LF after", "YWJj\r\n", 10, 3, "abc"},
        {"blank inside", "YW Jj", 10, 3, "abc"},
        {"inner pad", "YW=Jj", 10, 3, "abc"},
        {"line ends inside and after", "Zm9v\r\nYmFy\r\n", 10, 6, "foobar"},
        {"pad then line end", "YWI=\n", 10, 2, "ab"},
        {"two pads then blanks", "YQ==  \t", 10, 1, "a"},
        {"tab before the text", "\tYWJj", 10, 3, "abc"},
        {"bytes above 0x7F skipped", "YW\xC3\xA9Jj", 10, 3, "abc"},
        {"junk inside, last three clean: no cleaning pass", "Y!WJj", 10, 3, "abc"},
        {"URL-safe characters are junk", "YW-_Jj", 10, 3, "abc"},
    };
    for (const auto& c : cases) {
        unsigned long count = 0;
        EXPECT_EQ(Decoded(c.base64, c.size, &count), c.bytes) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST(Base64DecodeTest, ShortTextGivesNothing) {
    // A text with fewer than four alphabet characters decodes to nothing, whatever blanks or line
    // ends follow it.
    const DecodeCase cases[] = {
        {"three characters", "YWJ", 10, 0, ""},
        {"two characters", "YQ", 10, 0, ""},
        {"empty", "", 10, 0, ""},
        {"three characters and two line ends", "YWJ\n\n", 10, 0, ""},
        {"three characters and CR LF CR LF", "YWJ\r\n\r\n", 10, 0, ""},
        {"blanks only", "      ", 10, 0, ""},
    };
    for (const auto& c : cases) {
        unsigned long count = 0;
        EXPECT_EQ(Decoded(c.base64, c.size, &count), c.bytes) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

TEST(Base64DecodeTest, NullTargetOnlyCounts) {
    // With a null target the decoder only returns how many bytes it would write, still capped by
    // size, as the 4 for the eight-character text shows.
    EXPECT_EQ(PDBase64Decode("YWJj", nullptr, 10), 3u);
    EXPECT_EQ(PDBase64Decode("YWI=", nullptr, 10), 2u);
    EXPECT_EQ(PDBase64Decode("Zm9vYmFy", nullptr, 4), 4u);
}

// Long texts decode whole groups at a time; a stray character anywhere, a
// pad, a short end or a small target must give what the character-by-
// character reading gives: the bytes of the text without the stray
// characters, cut at the target's size.
TEST(Base64DecodeTest, StrayCharactersAndCutsAnywhereInALongText) {
    // Bytes i*37+11 wrap at 256 to give varied values; lengths 39, 38 and 40 leave no pad, one pad
    // and two pads.
    std::string data;
    for (int i = 0; i < 40; ++i) {
        data.push_back(static_cast<char>(i * 37 + 11));
    }
    for (size_t length : {size_t(39), size_t(38), size_t(40)}) {  // no pad, one, two
        const std::string bytes = data.substr(0, length);
        const std::string text = PDBase64Encode(Bytes(bytes), bytes.size());
        // Every insertion point from before the first character to after the last is tried with
        // each kind of stray, the empty one serving as a control.
        for (size_t at = 0; at <= text.size(); ++at) {
            for (const char* stray : {"", "\n", " ", "=", "\xC3\xA9", "-"}) {
                const std::string withStray = text.substr(0, at) + stray + text.substr(at);
                // The sizes cover zero, sizes inside the first groups, and sizes around the data's
                // length, including past it.
                for (unsigned long size : {0ul, 1ul, 2ul, 3ul, 4ul, 20ul, 36ul, 37ul, 38ul, 39ul, 40ul, 41ul}) {
                    SCOPED_TRACE("length " + std::to_string(length) + ", stray at " + std::to_string(at) +
                                 ", size " + std::to_string(size));
                    unsigned long count = 0;
                    const std::string want = bytes.substr(0, std::min<size_t>(size, bytes.size()));
                    // A stray pad in the last group ends the data early: only
                    // compare where the text's own end stays as it was.
                    if (std::string(stray) == "=" && at + 4 > text.size()) {
                        continue;
                    }
                    EXPECT_EQ(Decoded(withStray, size, &count), want);
                    EXPECT_EQ(count, want.size());
                    // The counting-only call must report the same count as the decode that writes.
                    EXPECT_EQ(PDBase64Decode(withStray, nullptr, size), want.size());
                }
            }
        }
    }
}

TEST(Base64Test, AWholeRecordSurvivesTheRoundTrip) {
    std::vector<unsigned char> record(kRecordSize);
    // A xorshift generator with shifts 13, 17 and 5 fills the record with bytes that are the same
    // on every run.
    unsigned state = 0x2545F491u;
    for (auto& byte : record) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state);
    }
    // The first and last bytes are pinned to 0x00 and 0xFF so that both extremes sit at the
    // record's edges.
    record[0] = 0x00;
    record[kRecordSize - 1] = 0xFF;

    const std::string text = PDBase64Encode(record.data(), record.size());
    // 8009 groups of three bytes give 8009 × 4 = 32036 characters with no pad.
    ASSERT_EQ(text.size(), 32036u);
    EXPECT_EQ(text.find('='), std::string::npos);
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              std::string::npos);

    std::vector<unsigned char> restored(kRecordSize + 16, 0xEE);
    EXPECT_EQ(PDBase64Decode(text, restored.data(), kRecordSize), kRecordSize);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), restored.begin()));
    // The byte just past the record size still holds 0xEE, so the decoder stopped at size.
    EXPECT_EQ(restored[kRecordSize], 0xEE);

    // The ticket carries the text in chunks of 255 characters; joined with
    // line ends it still decodes to the record.
    std::string wrapped;
    // Each 255-character chunk gets CR LF after it; 125 full chunks and a last one of 161
    // characters cover the 32036.
    for (size_t at = 0; at < text.size(); at += 255) {
        wrapped += text.substr(at, 255) + "\r\n";
    }
    std::vector<unsigned char> again(kRecordSize, 0);
    EXPECT_EQ(PDBase64Decode(wrapped, again.data(), kRecordSize), kRecordSize);
    EXPECT_EQ(again, record);

    // A record cut short, or too long, does not decode to the record size.
    EXPECT_EQ(PDBase64Decode(text.substr(0, 32032), nullptr, kRecordSize), 24024u);
    // Four more characters add three bytes, and all are counted because the size allows three more
    // than the record.
    EXPECT_EQ(PDBase64Decode(text + "YWJj", nullptr, kRecordSize + 3), kRecordSize + 3);
}

// ---------------------------------------------------------------- hexadecimal

TEST(HexEncodeTest, TwoUpperCaseDigitsPerByte) {
    const unsigned char bytes[] = {0x00, 0xAB, 0x0F};
    // Each byte becomes two upper-case digits with a leading zero, so three bytes give six
    // characters; a zero length or a null pointer gives the empty text.
    EXPECT_EQ(PDHexEncode(bytes, 3), "00AB0F");
    EXPECT_EQ(PDHexEncode(bytes, 0), "");
    EXPECT_EQ(PDHexEncode(nullptr, 3), "");
    const unsigned char checksum[] = {0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(PDHexEncode(checksum, 4), "DEADBEEF");

    // HexEncode formats a single byte value the same way.
    EXPECT_EQ(HexEncode(0x00), "00");
    EXPECT_EQ(HexEncode(0x7E), "7E");
    EXPECT_EQ(HexEncode(0xF1), "F1");
    EXPECT_EQ(HexEncode(0xFF), "FF");
}

// ---------------------------------------------------------------- Latin-1

TEST(IsoLatin1Test, ConvertsOnlyTextThatHasALatin1Form) {
    // As the cases show, conversion happens only when the text up to its first NUL is valid UTF-8
    // and every character is below U+0100; it then ends at that NUL. Otherwise the whole input
    // comes back unchanged, inner NUL included.
    const struct {
        const char* name;
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"cafe with accent", "caf\xC3\xA9", "caf\xE9"},
        {"ASCII unchanged", "Tab 12", "Tab 12"},
        {"empty", "", ""},
        {"smallest two-byte character", "\xC2\x80", "\x80"},
        {"largest Latin-1 character", "\xC3\xBF", "\xFF"},
        {"German text", "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e"},
        {"euro sign keeps the text", "5 \xE2\x82\xAC caf\xC3\xA9", "5 \xE2\x82\xAC caf\xC3\xA9"},
        {"U+0100 keeps the text", "\xC4\x80", "\xC4\x80"},
        {"Latin-1 input is not UTF-8", "caf\xE9", "caf\xE9"},
        {"overlong form is not UTF-8", "\xC1\xA9", "\xC1\xA9"},
        {"cut sequence is not UTF-8", "caf\xC3", "caf\xC3"},
        {"stray continuation", "a\xA9", "a\xA9"},
        {"ends at an inner NUL", std::string("\xC3\xA9\0\xC3\xA9", 5), "\xE9"},
        {"inner NUL, invalid after it", std::string("\xC3\xA9\0\xFF", 4), "\xE9"},
        {"invalid before the NUL keeps all",
         std::string("\xFF\0x", 3), std::string("\xFF\0x", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDUTF8ToIsoLatin1(c.utf8), c.expected) << c.name;
    }
}

TEST(IsoLatin1Test, EveryLatin1CharacterConverts) {
    std::string utf8;
    std::string latin1;
    // Zero is left out because an inner NUL ends the conversion; the two-byte forms are 0xC0 |
    // c>>6 and 0x80 | the low six bits, so 0xE9 gives C3 A9.
    for (int c = 1; c < 256; ++c) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else {
            utf8.push_back(static_cast<char>(0xC0 | c >> 6));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        latin1.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(PDUTF8ToIsoLatin1(utf8), latin1);
}

TEST(IsoLatin1Test, LeavesTheProcessLocaleAlone) {
    // The test switches to a UTF-8 locale and checks that the conversion leaves it as it was; at
    // the end it restores the C locale so later tests see the default.
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::string before = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(PDUTF8ToIsoLatin1("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(PDUTF8ToIsoLatin1("\xE2\x82\xAC"), "\xE2\x82\xAC");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    std::setlocale(LC_ALL, "C");
}

// ---------------------------------------------------------------- replace-all

TEST(ReplaceAllTest, ReplacesUntilNoOccurrenceIsLeft) {
    // Replacing repeats until the search is gone, so occurrences that a replacement creates are
    // replaced as well: aaab becomes aab, then ab, then b. When the replacement contains the
    // search, only one pass runs, and an empty search changes nothing.
    const struct {
        const char* name;
        std::string text, search, replacement, expected;
    } cases[] = {
        {"CR CR LF becomes one LF", "a\r\r\nb", "\r\n", "\n", "a\nb"},
        {"CR LF everywhere", "1\r\n2\r\n3", "\r\n", "\n", "1\n2\n3"},
        {"LF CR", "a\n\rb\n\r", "\n\r", "\n", "a\nb\n"},
        {"lone CR", "a\rb\r", "\r", "\n", "a\nb\n"},
        {"created occurrences replaced", "aaab", "ab", "b", "b"},
        {"chain to the left", "xxxxy", "xy", "y", "y"},
        {"created across the right edge", "abbb", "ab", "a", "a"},
        {"replacement longer", "a-b-c", "-", "::", "a::b::c"},
        {"nothing found", "abc", "x", "y", "abc"},
        {"empty text", "", "a", "b", ""},
        {"empty search changes nothing", "abc", "", "x", "abc"},
        {"replacement holds the search: one pass", "a.b.", ".", "..", "a..b.."},
        {"replacement equals the search", "abab", "ab", "ab", "abab"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        PDStringReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(ReplaceAllTest, LineEndNormalisationOfTabText) {
    // Order matters: CR LF goes first, then LF CR, then lone CR. In CR CR LF, the first CR and the
    // new LF form another pair, so one LF is left; if lone CR went first, CR LF would become two
    // LFs.
    std::string text = "Line 1\r\nLine 2\n\rLine 3\rLine 4\r\r\n";
    PDStringReplaceAll(text, "\r\n", "\n");
    PDStringReplaceAll(text, "\n\r", "\n");
    PDStringReplaceAll(text, "\r", "\n");
    EXPECT_EQ(text, "Line 1\nLine 2\nLine 3\nLine 4\n");
}

// ---------------------------------------------------------------- PostScript lines

TEST(PSArrayLineTest, ArrayDefinitionLine) {
    // The line is a slash, the name, the items in brackets with single blanks, def and CR LF;
    // empty items are left out, and a null or empty name gives the empty text.
    const struct {
        const char* name;
        const char* arrayName;
        std::string first, second, expected;
    } cases[] = {
        {"two items", "TABsets_pagex", "10", "20", "/TABsets_pagex [ 10 20 ] def\r\n"},
        {"no items", "TABsets_pagex", "", "", "/TABsets_pagex [ ] def\r\n"},
        {"first only", "n", "(a)", "", "/n [ (a) ] def\r\n"},
        {"second only", "n", "", "(b)", "/n [ (b) ] def\r\n"},
        {"null name", nullptr, "1", "2", ""},
        {"empty name", "", "1", "2", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDPSArrayLine(c.arrayName, c.first, c.second), c.expected) << c.name;
    }
}

TEST(PSCommentsFormatTest, PlainOrHexadecimalValue) {
    // A value of letters and digits is written as it is, and any other value as angle-bracketed
    // upper-case hex of its bytes; a null or empty value leaves it blank, and a null key gives the
    // empty text.
    const struct {
        const char* name;
        const char* key;
        const char* value;
        std::string expected;
    } cases[] = {
        {"letters and digits as they are", "Copies", "2", "%%TARVO-Copies: 2\r\n"},
        {"blank makes it hexadecimal", "Title", "a b", "%%TARVO-Title: <612062>\r\n"},
        {"null value", "Title", nullptr, "%%TARVO-Title: \r\n"},
        {"empty value", "Title", "", "%%TARVO-Title: \r\n"},
        {"bytes above 0x7F", "User", "J\xC3\xB6rg", "%%TARVO-User: <4AC3B67267>\r\n"},
        {"parenthesis", "K", "(x)", "%%TARVO-K: <287829>\r\n"},
        {"null key", nullptr, "2", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDPSCommentsFormat(c.key, c.value), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- log line

TEST(ReleaseLogLineTest, AppendsTimeAndBase64OfTheTextWithItsNul) {
    char path[] = "/tmp/lumora-log-XXXXXX";
    // mkstemp replaces the six X characters with a unique name and creates the file; it is closed
    // at once so that the logger can open it by path.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);

    // Each call appends one line; the second shows that an empty text still logs its terminating
    // NUL.
    PDReleaseLogLine("ab", path);
    PDReleaseLogLine("", path);

    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::remove(path);

    std::string first, second;
    std::getline(content, first);
    std::getline(content, second);
    // Reaching end of file right after two lines means exactly two lines were written.
    EXPECT_TRUE(content.peek() == EOF);
    // "YYYY MM DD HH:MM:SS - " is 22 characters.
    ASSERT_EQ(first.size(), 22u + 4u);
    // The blank at offset 4 and the dash separator at offset 19 check the fixed-width layout of
    // the time stamp.
    EXPECT_EQ(first.substr(4, 1), " ");
    EXPECT_EQ(first.substr(19, 3), " - ");
    EXPECT_EQ(first.substr(22), "YWIA");  // "ab" and its NUL
    ASSERT_EQ(second.size(), 22u + 4u);
    EXPECT_EQ(second.substr(22), "AA==");  // the NUL alone
}

TEST(ReleaseLogLineTest, NoPathOrAnUnopenableFileWritesNothing) {
    PDReleaseLogLine("ab", nullptr);
    PDReleaseLogLine("ab", "");
    // The folder does not exist, so the file cannot be opened, and the check that follows confirms
    // no file appeared.
    PDReleaseLogLine("ab", "/nonexistent-folder/lumora.log");
    EXPECT_NE(access("/nonexistent-folder/lumora.log", F_OK), 0);
}

// ---------------------------------------------------------------- byte buffer

TEST(ByteBufferTest, AllocateReplacesTheBlock) {
    PDByteBuffer buffer;
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 0u);

    // With 1 as the second argument, the new eight-byte block reads as zero bytes.
    char* first = buffer.Allocate(8, 1);
    EXPECT_EQ(buffer.data, first);
    EXPECT_EQ(buffer.size, 8u);
    EXPECT_EQ(std::string(first, 8), std::string(8, '\0'));

    // Allocating again replaces the block, and size follows the latest request.
    char* second = buffer.Allocate(3, 1);
    EXPECT_EQ(buffer.data, second);
    EXPECT_EQ(buffer.size, 3u);

    // A zero-size allocation still leaves a non-null block; only Release returns the buffer to
    // null and zero.
    buffer.Allocate(0, 1);
    EXPECT_EQ(buffer.size, 0u);
    EXPECT_NE(buffer.data, nullptr);

    buffer.Release();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 0u);
}

TEST(ByteBufferTest, CopiesAreDeepAndMovesTakeTheBlock) {
    PDByteBuffer original;
    // The four bytes hold abc and its NUL, so the STREQ checks below can read the data as a C
    // string.
    std::memcpy(original.Allocate(4, 0), "abc", 4);

    // The copy owns a separate block, so writing X into the original leaves the copy at abc.
    PDByteBuffer copy(original);
    EXPECT_NE(copy.data, original.data);
    EXPECT_EQ(copy.size, 4u);
    original.data[0] = 'X';
    EXPECT_STREQ(copy.data, "abc");

    PDByteBuffer assigned;
    assigned.Allocate(16, 1);
    // Copy-assignment over an existing 16-byte block takes the source's size of 4 and its
    // contents.
    assigned = original;
    EXPECT_STREQ(assigned.data, "Xbc");
    EXPECT_EQ(assigned.size, 4u);

    PDByteBuffer empty;
    // Assigning an empty buffer leaves the target null with size 0, not with an empty block.
    assigned = empty;
    EXPECT_EQ(assigned.data, nullptr);
    EXPECT_EQ(assigned.size, 0u);

    char* block = original.data;
    // Moving hands over the same block pointer and leaves the source null and zero-sized.
    PDByteBuffer moved(std::move(original));
    EXPECT_EQ(moved.data, block);
    EXPECT_EQ(original.data, nullptr);
    EXPECT_EQ(original.size, 0u);

    // The vector's fill constructor copies the buffer three times, and each copy reads as abc.
    std::vector<PDByteBuffer> many(3, copy);
    EXPECT_STREQ(many[2].data, "abc");
}

}  // namespace
