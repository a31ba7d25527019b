// Page ranges: the range type and its list operations, the page text
// clean-up, and the stored range list with its exact bytes.
#include "page-ranges.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <string>
#include <vector>

namespace {

// The range list functions under test take or fill this list type, and the case tables build their
// inputs as values of it.
typedef std::list<PDPageRange> Ranges;
// Byte buffers for the stored range lists and byte streams; Hex turns them into text so a failing
// comparison shows each byte.
typedef std::vector<unsigned char> Bytes;

// A list given as {from, to} pairs, stored exactly as given.
Ranges Make(std::initializer_list<std::pair<unsigned short, unsigned short>> pairs) {
    Ranges ranges;
    for (const auto& p : pairs) {
        // Fields are set one by one instead of through the two-argument constructor, which the
        // tests below show puts the bounds in order; only this way can a reversed pair such as {9,
        // 6} reach the functions under test.
        PDPageRange range;
        range.from = p.first;
        range.to = p.second;
        ranges.push_back(range);
    }
    return ranges;
}

// The stored bounds, without putting them in order.
std::string Raw(const Ranges& ranges) {
    std::string text;
    for (const PDPageRange& r : ranges) {
        // Prints from before to for each range, so a reversed range shows as stored, as [9,6]; an
        // empty list gives the empty string, which the case tables use for a list with no ranges.
        text += "[" + std::to_string(r.from) + "," + std::to_string(r.to) + "]";
    }
    return text;
}

std::string Hex(const Bytes& bytes) {
    // Upper-case hex digits indexed by nibble value, so the output matches the hex written in the
    // tests, as in "EE EE 80 02 00 05".
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        // A blank only goes between bytes, so one byte prints as two digits with no blank and an
        // empty buffer gives "".
        if (!text.empty()) {
            text += ' ';
        }
        // High nibble first: for 0xC0, 0xC0 >> 4 is 12 and picks 'C', then 0xC0 & 0xF is 0 and
        // picks '0'.
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// ---------------------------------------------------------------- the range type

TEST(PageRangeTest, ConstructionAndCopyPutBoundsInOrder) {
    // The two-argument constructor swaps reversed bounds, so (9, 3) stores from 3 and to 9.
    const PDPageRange made(9, 3);
    EXPECT_EQ(made.from, 3);
    EXPECT_EQ(made.to, 9);

    // Bounds assigned field by field stay reversed, here 12 and 4; the copy constructor and the
    // assignment operator are each expected to put them in order, giving 4 and 12.
    PDPageRange reversed;
    reversed.from = 12;
    reversed.to = 4;
    const PDPageRange copy(reversed);
    EXPECT_EQ(copy.from, 4);
    EXPECT_EQ(copy.to, 12);
    PDPageRange assigned;
    assigned = reversed;
    EXPECT_EQ(assigned.from, 4);
    EXPECT_EQ(assigned.to, 12);
}

TEST(PageRangeTest, OrderAndEqualityTakeBoundsInOrder) {
    PDPageRange reversed;
    reversed.from = 5;
    reversed.to = 2;
    // Equality compares the bounds after ordering them, so a stored [5,2] equals (2,5).
    EXPECT_TRUE(reversed == PDPageRange(2, 5));
    EXPECT_TRUE(PDPageRange(1, 9) < reversed);  // 1 < 2
    EXPECT_TRUE(reversed < PDPageRange(2, 6));  // same start, 5 < 6
    // Ordering is by lower bound, then by upper bound, both taken in order; two equal ranges are
    // neither less than the other, so the comparison is strict.
    EXPECT_FALSE(reversed < PDPageRange(2, 5));
    EXPECT_FALSE(PDPageRange(2, 5) < reversed);
    EXPECT_TRUE(PDPageRange(3, 3) < PDPageRange(4, 4));
}

TEST(PageRangeTest, ValidityIsPagesOneTo9999) {
    // Valid means both bounds lie in 1 to 9999 inclusive: a lower bound of 0 or an upper bound of
    // 10000 makes the range invalid.
    EXPECT_TRUE(PDPageRange(1, 9999).IsValid());
    EXPECT_FALSE(PDPageRange(0, 5).IsValid());
    EXPECT_FALSE(PDPageRange(3, 10000).IsValid());
}

TEST(PageRangeTest, FlagsLieAboveEveryPage) {
    // 0x4000 is 16384 and 0x8000 is 32768, both above the highest valid page 9999, so neither flag
    // bit is set in any valid page number.
    EXPECT_EQ(kPDRangeSinglePageFlag, 0x4000);
    EXPECT_EQ(kPDRangeOneRangeFlag, 0x8000);
}

// ---------------------------------------------------------------- shifting

TEST(PageRangeShiftTest, ZeroBoundsBecomeNAndOverflowBecomesZero) {
    // Adding n shifts both bounds of each range; 65534 + 3 would be 65537, which does not fit the
    // 16-bit bound, and the expected result is 0, not the wrapped value 1.
    Ranges ranges = Make({{0, 65534}});
    ranges += 3;
    EXPECT_EQ(Raw(ranges), "[3,0]");

    // 4 + 3 and 9 + 3 give [7,12]; 65532 + 3 is 65535 and still fits, while 65535 + 3 gives 0, so
    // the last range becomes [65535,0] and is not put back in order.
    ranges = Make({{4, 9}, {7, 7}, {65532, 65535}});
    ranges += 3;
    EXPECT_EQ(Raw(ranges), "[7,12][10,10][65535,0]");

    ranges = Make({{0, 5}});
    ranges += 0;
    EXPECT_EQ(Raw(ranges), "[0,5]") << "shifting by 0 changes nothing, also a 0 bound";
}

// ---------------------------------------------------------------- normalising

TEST(NormalizeRangesTest, SortsAndJoinsOverlappingAndTouchingRanges) {
    // Ranges join when they overlap or when one ends on the page just before the next starts, as
    // [1,3] and [4,5]; a gap of one page, as in [1,2] and [4,5], keeps them apart. The last case
    // shows 65534 and 65535 join without overflow and that 0 is kept although it is no valid page.
    const struct {
        const char* name;
        Ranges in;
        std::string out;
    } cases[] = {
        {"empty", Make({}), ""},
        {"one range", Make({{4, 8}}), "[4,8]"},
        {"bounds put in order", Make({{8, 4}}), "[4,8]"},
        {"sorted by start", Make({{7, 7}, {1, 2}, {4, 5}}), "[1,2][4,5][7,7]"},
        {"overlap joins", Make({{1, 3}, {2, 5}}), "[1,5]"},
        {"touching joins", Make({{1, 3}, {4, 5}}), "[1,5]"},
        {"nested is absorbed", Make({{1, 10}, {3, 4}}), "[1,10]"},
        {"duplicates", Make({{5, 5}, {5, 5}}), "[5,5]"},
        {"chain through a later overlap", Make({{4, 10}, {1, 3}, {5, 6}, {12, 12}}),
         "[1,10][12,12]"},
        {"reversed ranges overlapping", Make({{9, 6}, {7, 2}}), "[2,9]"},
        {"gap of one page stays", Make({{1, 2}, {4, 5}}), "[1,2][4,5]"},
        {"highest word value", Make({{65535, 65535}, {65534, 65534}, {0, 0}}), "[0,0][65534,65535]"},
    };
    for (const auto& c : cases) {
        Ranges ranges = c.in;
        // PDNormalizeRanges works in place, hence the copy. Worked case:
        // {4,10},{1,3},{5,6},{12,12} sorts to [1,3][4,10][5,6][12,12]; 3 and 4 touch, giving
        // [1,10], which then absorbs [5,6]; 12 lies past 11, so it stays apart.
        PDNormalizeRanges(ranges);
        EXPECT_EQ(Raw(ranges), c.out) << c.name;
    }
}

// ---------------------------------------------------------------- set operations

TEST(RangesIntersectTest, ClosedIntervalsWithBoundsInOrder) {
    // Ranges are closed intervals, so sharing page 3 is enough while touching ends with no shared
    // page is not; any range of one list meeting any range of the other counts, and an empty list
    // meets nothing.
    const struct {
        const char* name;
        Ranges a;
        Ranges b;
        bool intersect;
    } cases[] = {
        {"shared end page", Make({{1, 3}}), Make({{3, 5}}), true},
        {"touching only", Make({{1, 3}}), Make({{4, 5}}), false},
        {"inside", Make({{1, 10}}), Make({{5, 5}}), true},
        {"reversed bounds", Make({{9, 6}}), Make({{7, 7}}), true},
        {"later ranges meet", Make({{1, 1}, {20, 30}}), Make({{5, 6}, {25, 25}}), true},
        {"interleaved without meeting", Make({{1, 2}, {5, 6}}), Make({{3, 4}, {7, 8}}), false},
        {"one list empty", Make({}), Make({{1, 9999}}), false},
    };
    for (const auto& c : cases) {
        // Each pair is checked in both argument orders, so the answer must not depend on which
        // list comes first.
        EXPECT_EQ(PDDoRangesIntersect(c.a, c.b), c.intersect) << c.name;
        EXPECT_EQ(PDDoRangesIntersect(c.b, c.a), c.intersect) << c.name << " (swapped)";
    }
}

TEST(RemoveFromRangeTest, LeavesTheNormalisedRest) {
    // Removal takes whole pages out of the first list and the rest comes back normalised, as the
    // empty removal turning [5,1][4,8] into 1-8 shows: [1,10] less [3,4] and [8,8] leaves 1-2, 5-7
    // and 9-10. The removal list may be unsorted or wider than the list, and one removal may span
    // several ranges, as [4,9] cutting both [1,5] and [8,12].
    const struct {
        const char* name;
        Ranges ranges;
        Ranges remove;
        std::string rest;
    } cases[] = {
        {"holes", Make({{1, 10}}), Make({{3, 4}, {8, 8}}), "1-2,5-7,9-10"},
        {"everything", Make({{1, 10}}), Make({{1, 10}}), ""},
        {"more than everything", Make({{2, 3}}), Make({{1, 10}}), ""},
        {"nothing shared", Make({{1, 3}}), Make({{5, 6}}), "1-3"},
        {"ranges normalised first", Make({{5, 1}, {4, 8}}), Make({}), "1-8"},
        {"unsorted removal", Make({{1, 10}}), Make({{8, 9}, {2, 2}}), "1,3-7,10"},
        {"one removal over two ranges", Make({{1, 5}, {8, 12}}), Make({{4, 9}}), "1-3,10-12"},
        {"cut both ends", Make({{1, 10}}), Make({{1, 2}, {9, 10}}), "3-8"},
    };
    for (const auto& c : cases) {
        Ranges ranges = c.ranges;
        PDDoRemoveFromRange(ranges, c.remove);
        // The rest is read through PDRangesToString with default separators, "-" inside a range
        // and "," between ranges, and an empty rest prints as "".
        EXPECT_EQ(PDRangesToString(ranges, nullptr, nullptr), c.rest) << c.name;
    }
}

TEST(RangesEqualTest, StoredOrNormalisedComparison) {
    const Ranges split = Make({{1, 3}, {4, 4}});
    const Ranges whole = Make({{1, 4}});
    // Stored mode compares the lists range by range as they lie, so [1,3][4,4] differs from [1,4]
    // and both order and length matter; normalised mode compares them after sorting and joining.
    EXPECT_FALSE(PDAreRangesEqual(split, whole, eRangeCompareStored));
    EXPECT_TRUE(PDAreRangesEqual(split, whole, eRangeCompareNormalized));
    EXPECT_TRUE(PDAreRangesEqual(split, whole, static_cast<eRangeComparer>(7)))
        << "every mode but 0 compares normalised lists";

    EXPECT_TRUE(PDAreRangesEqual(Make({{1, 3}, {2, 5}}), Make({{1, 5}}), eRangeCompareNormalized));
    EXPECT_FALSE(PDAreRangesEqual(Make({{1, 2}, {5, 6}}), Make({{5, 6}, {1, 2}}), eRangeCompareStored))
        << "positions matter as stored";
    EXPECT_TRUE(PDAreRangesEqual(Make({{1, 2}, {5, 6}}), Make({{5, 6}, {1, 2}}), eRangeCompareNormalized));
    // A repeated [1,2] makes the stored lists differ in length, though both would normalise to
    // [1,2].
    EXPECT_FALSE(PDAreRangesEqual(Make({{1, 2}}), Make({{1, 2}, {1, 2}}), eRangeCompareStored));
    // Two empty lists are equal as stored.
    EXPECT_TRUE(PDAreRangesEqual(Make({}), Make({}), eRangeCompareStored));
}

TEST(CopyAllTest, AppendsOrReplaces) {
    const Ranges source = Make({{3, 4}, {9, 9}});
    Ranges target = Make({{1, 1}});
    // With false the source ranges are appended after the target's [1,1]; with true the target is
    // emptied first, so only the source's ranges remain.
    PDCopyAll(source, target, false);
    EXPECT_EQ(Raw(target), "[1,1][3,4][9,9]");
    PDCopyAll(source, target, true);
    EXPECT_EQ(Raw(target), "[3,4][9,9]");
}

// ---------------------------------------------------------------- text

TEST(RangesToStringTest, SeparatorsAndDefaults) {
    // A range whose bounds are equal prints as one number; any other prints lower bound, separator
    // and upper bound, with "-" when the separator is null.
    EXPECT_EQ(PDRangeToString(PDPageRange(7, 7), nullptr), "7");
    EXPECT_EQ(PDRangeToString(PDPageRange(2, 5), nullptr), "2-5");
    EXPECT_EQ(PDRangeToString(PDPageRange(2, 5), " to "), "2 to 5");
    const Ranges reversed = Make({{9, 4}});
    EXPECT_EQ(PDRangeToString(reversed.front(), nullptr), "4-9") << "lower bound first";

    const Ranges ranges = Make({{1, 3}, {5, 5}, {8, 10}});
    // Ranges are joined with "," by default; the second call gives the separator inside ranges
    // first and the one between ranges second.
    EXPECT_EQ(PDRangesToString(ranges, nullptr, nullptr), "1-3,5,8-10");
    EXPECT_EQ(PDRangesToString(ranges, "..", "; "), "1..3; 5; 8..10");
    EXPECT_EQ(PDRangesToString(Make({}), nullptr, nullptr), "");
    // The largest valid page prints in full.
    EXPECT_EQ(PDRangesToString(Make({{9999, 9999}}), nullptr, nullptr), "9999");
}

// One case of text cleaning: canonical is both the returned text and what PDRangesToString makes
// of the filled list, and list is that list's raw bounds as Raw prints them.
struct PagesCase {
    const char* name;
    std::string text;
    unsigned long maxPages;
    std::string canonical;
    std::string list;  // the output list as stored bounds
};

TEST(ValidatePagesStringTest, CleansParsesAndNormalises) {
    const unsigned long none = kPDNoPageLimit;
    // Letters and control characters are dropped before parsing, so "a1b2" reads as 12; blanks
    // between numbers separate them; numbers above 9999, even ones too long for any integer, clamp
    // to 9999; a backwards range is put in order. The limit is read as 32 bits, so 0x100000003
    // acts as 3.
    const PagesCase cases[] = {
        {"blanks around separators", " 3 - 1 ; 7,,9 ", none, "1-3,7,9", "[1,3][7,7][9,9]"},
        {"blank between numbers separates", "5 7", none, "5,7", "[5,5][7,7]"},
        {"overlap merged", "2-4,3-8,10", none, "2-8,10", "[2,8][10,10]"},
        {"neighbours merged", "9-10,11", none, "9-11", "[9,11]"},
        {"leading zeros", "0012", none, "12", "[12,12]"},
        {"above 9999 clamps", "12000", none, "9999", "[9999,9999]"},
        {"overflowing number clamps", "123456789012345678901234567890", none, "9999",
         "[9999,9999]"},
        {"single page range", "3-3,5", none, "3,5", "[3,3][5,5]"},
        {"removed zero leaves page 1", "5,0", none, "1,5", "[1,1][5,5]"},
        {"no number", "abc", none, "", ""},
        {"empty", "", none, "", ""},
        {"only white space", " \t\r\n\v\f", none, "", ""},
        {"only separators", ",;- ", none, "", ""},
        {"a lone zero", "0", none, "", ""},
        {"lowest pages dropped", "1-5", 3, "3-5", "[3,5]"},
        {"whole leading range dropped", "1,3,5", 2, "3,5", "[3,3][5,5]"},
        {"cut inside a later range", "1-2,5-9", 4, "6-9", "[6,9]"},
        {"limit above the page count", "1-5", 10, "1-5", "[1,5]"},
        {"limit 0 keeps nothing", "1-5", 0, "", ""},
        {"64-bit all ones is no limit", "1-9999", ULONG_MAX, "1-9999", "[1,9999]"},
        {"limit uses the low 32 bits", "1-5", 0x100000003ul, "3-5", "[3,5]"},
        {"reversed range", "7-2", none, "2-7", "[2,7]"},
        {"chained dashes take first and last", "1-8-3", none, "1-3", "[1,3]"},
        {"semicolons", "1;;2", none, "1-2", "[1,2]"},
        {"letters removed first", "a1b2,x4", none, "4,12", "[4,4][12,12]"},
        {"control characters removed", "1\t,\t3", none, "1,3", "[1,1][3,3]"},
        {"leading and trailing separators", ",-4-,", none, "4", "[4,4]"},
        {"separators cut in turn leave empty items", "-,;4;,-", none, "1,4", "[1,1][4,4]"},
        {"dash before a separator", "1-,2", none, "1-2", "[1,2]"},
        {"zero after a separator", "4,007", none, "4,7", "[4,4][7,7]"},
        {"zero inside a number stays", "100,1010", none, "100,1010", "[100,100][1010,1010]"},
    };
    for (const auto& c : cases) {
        // The output list starts with a dummy [42,42]; since no expected list keeps it, the
        // function must replace the caller's list rather than append to it.
        Ranges out = Make({{42, 42}});
        EXPECT_EQ(PDValidatePagesString(c.text, &out, c.maxPages), c.canonical) << c.name;
        // The raw list is checked when the case gives one, and also when the text comes out empty,
        // where list is empty too and the dummy must be gone.
        if (!c.list.empty() || c.canonical.empty()) {
            EXPECT_EQ(Raw(out), c.list) << c.name << ": the caller's list";
        }
        // The filled list must print as the returned text, so the two outputs agree.
        EXPECT_EQ(PDRangesToString(out, nullptr, nullptr), c.canonical) << c.name;
        EXPECT_EQ(PDValidatePagesString(c.text, nullptr, c.maxPages), c.canonical)
            << c.name << ": without a list";
    }
}

TEST(ValidatePagesStringTest, CanonicalTextIsAFixedPoint) {
    // Feeding the returned text back in must return it unchanged, so the canonical form is stable;
    // "12000-1", for one, clamps to 9999 and is put in order, and 1-9999 then reads back as
    // itself.
    for (const char* text : {" 3 - 1 ; 7,,9 ", "5,0", "2-4,3-8,10", "9 8 7-1", "12000-1"}) {
        const std::string once = PDValidatePagesString(text, nullptr, kPDNoPageLimit);
        EXPECT_EQ(PDValidatePagesString(once, nullptr, kPDNoPageLimit), once) << text;
    }
}

// ---------------------------------------------------------------- range lists

struct RangeBytesCase {
    const char* name;
    Ranges ranges;
    Bytes bytes;
};

// Each case pairs a list with its exact stored bytes; the write tests must produce these bytes and
// the read tests must read them back into the same ranges. A list of one single-page range takes 2
// bytes, one longer range 4, and a counted list 2 plus 2 for each single page and 4 for each
// longer range, as 8 bytes for [1,1][3,9].
const RangeBytesCase kRangeBytes[] = {
    {"one page", Make({{7, 7}}), {0xC0, 0x07}},
    {"one range", Make({{2, 5}}), {0x80, 0x02, 0x00, 0x05}},
    {"counted list", Make({{1, 1}, {3, 9}}), {0x00, 0x02, 0x40, 0x01, 0x00, 0x03, 0x00, 0x09}},
    {"empty list", Make({}), {0x00, 0x00}},
    {"highest page", Make({{9999, 9999}}), {0xE7, 0x0F}},
    {"three ranges", Make({{1, 9999}, {20, 20}, {30, 31}}),
     {0x00, 0x03, 0x00, 0x01, 0x27, 0x0F, 0x40, 0x14, 0x00, 0x1E, 0x00, 0x1F}},
};

TEST(RangeListWriteTest, ExactBytes) {
    for (const auto& c : kRangeBytes) {
        // Three guard bytes of 0xEE follow the expected length, and size is exactly that length,
        // so the list must fit with no slack and nothing may be written past it.
        Bytes buffer(c.bytes.size() + 3, 0xEE);
        unsigned long pos = 0;
        EXPECT_TRUE(PDWriteRangeToBuffer(c.ranges, buffer.data(), c.bytes.size(), pos)) << c.name;
        // pos advances by the bytes written; starting at 0, it ends at the list's length.
        EXPECT_EQ(pos, c.bytes.size()) << c.name;
        EXPECT_EQ(Hex(Bytes(buffer.begin(), buffer.begin() + c.bytes.size())), Hex(c.bytes)) << c.name;
        EXPECT_EQ(Hex(Bytes(buffer.begin() + c.bytes.size(), buffer.end())), "EE EE EE")
            << c.name << ": nothing written past the list";
    }
}

TEST(RangeListWriteTest, NullBufferMeasures) {
    for (const auto& c : kRangeBytes) {
        // With a null buffer nothing is written, but pos still advances by the list's length from
        // its start of 5, and the result is true when that end lies within size 100.
        unsigned long pos = 5;
        EXPECT_TRUE(PDWriteRangeToBuffer(c.ranges, nullptr, 100, pos)) << c.name;
        EXPECT_EQ(pos, 5 + c.bytes.size()) << c.name;
    }
    unsigned long pos = 0;
    EXPECT_FALSE(PDWriteRangeToBuffer(Make({{2, 5}}), nullptr, 3, pos)) << "4 bytes measured against 3";
    // pos still reaches 4 on failure, giving the size the list would need.
    EXPECT_EQ(pos, 4u);
}

TEST(RangeListWriteTest, ShortBufferWritesNothingPastSize) {
    const Ranges ranges = Make({{1, 1}, {3, 9}});
    // Every size below the 8 bytes needed fails, and pos ends at 8 whatever the size.
    for (unsigned long size = 0; size < 8; ++size) {
        Bytes buffer(10, 0xEE);
        unsigned long pos = 0;
        EXPECT_FALSE(PDWriteRangeToBuffer(ranges, buffer.data(), size, pos)) << "size " << size;
        EXPECT_EQ(pos, 8u) << "size " << size;
        const Bytes full = {0x00, 0x02, 0x40, 0x01, 0x00, 0x03, 0x00, 0x09};
        for (unsigned long i = 0; i < buffer.size(); ++i) {
            // Whole words only: a word that does not fit leaves both bytes.
            const bool stored = (i / 2) * 2 + 2 <= size;
            // With size 5, bytes 0 to 3 hold the first two words; the word at bytes 4 and 5 would
            // end at 6, past 5, so both stay 0xEE, as do bytes 8 and 9 past the list.
            EXPECT_EQ(buffer[i], stored ? full[i] : 0xEE) << "size " << size << ", byte " << i;
        }
    }
}

TEST(RangeListWriteTest, PositionOffsetAndHugePositionAreSafe) {
    Bytes buffer(6, 0xEE);
    // Writing starts at pos, so the first two bytes keep their 0xEE.
    unsigned long pos = 2;
    EXPECT_TRUE(PDWriteRangeToBuffer(Make({{2, 5}}), buffer.data(), 6, pos));
    EXPECT_EQ(Hex(buffer), "EE EE 80 02 00 05");

    pos = ULONG_MAX - 1;  // the word would wrap around the address space
    // The call must fail and leave all six bytes as they were.
    EXPECT_FALSE(PDWriteRangeToBuffer(Make({{7, 7}}), buffer.data(), 6, pos));
    EXPECT_EQ(Hex(buffer), "EE EE 80 02 00 05");
}

TEST(RangeListWriteTest, ListBeyondTheCountLimitIsReportedIncomplete) {
    Ranges ranges;
    // 0x8000 single-page ranges, pages 1 to 9999 over and over, are more than the stored count
    // takes: the count written is 0x7FFF, as bytes 7F FF, and pos covers the 2-byte count plus
    // 0x7FFF 2-byte entries, 65536 bytes, though the 0x10004-byte buffer has room for more; the
    // false result marks the list as incomplete.
    for (unsigned i = 0; i < 0x8000; ++i) {
        ranges.push_back(PDPageRange(static_cast<unsigned short>(i % 9999 + 1),
                                     static_cast<unsigned short>(i % 9999 + 1)));
    }
    Bytes buffer(0x10004, 0);
    unsigned long pos = 0;
    EXPECT_FALSE(PDWriteRangeToBuffer(ranges, buffer.data(), buffer.size(), pos));
    EXPECT_EQ(pos, 2u + 2u * 0x7FFF);
    EXPECT_EQ(buffer[0], 0x7F);
    EXPECT_EQ(buffer[1], 0xFF);
}

TEST(RangeListReadTest, ReadsTheWrittenBytesBack) {
    for (const auto& c : kRangeBytes) {
        // The list starts with [42,42] and the read ranges must follow it, so reading appends,
        // unlike PDValidatePagesString, which replaces.
        Ranges ranges = Make({{42, 42}});
        unsigned long pos = 0;
        EXPECT_TRUE(PDReadRangeFromBuffer(c.bytes.data(), c.bytes.size(), pos, ranges)) << c.name;
        // pos must end exactly at the list's length, neither short of it nor past it.
        EXPECT_EQ(pos, c.bytes.size()) << c.name;
        Ranges expected = Make({{42, 42}});
        expected.insert(expected.end(), c.ranges.begin(), c.ranges.end());
        EXPECT_EQ(Raw(ranges), Raw(expected)) << c.name << ": appended to the list";
    }
}

TEST(RangeListReadTest, DamagedAndShortInput) {
    // Invalid ranges, starting at 0, past 9999 or reversed, are skipped while their bytes are
    // still consumed, so the result stays true and pos reaches the buffer end. Where the input
    // ends early the cases fix the result and position exactly; pos may then lie past the buffer
    // length, as 4 and 6 for 3-byte buffers.
    const struct {
        const char* name;
        Bytes bytes;
        bool result;
        unsigned long pos;
        std::string ranges;
    } cases[] = {
        {"one range starting at 0 skipped", {0x80, 0x00, 0x00, 0x05}, true, 4, ""},
        {"one range past 9999 skipped", {0x80, 0x03, 0x27, 0x10}, true, 4, ""},
        {"one range reversed skipped", {0x80, 0x09, 0x00, 0x03}, true, 4, ""},
        {"one page 0 skipped", {0xC0, 0x00}, true, 2, ""},
        {"one-range word at the very end", {0x80, 0x02}, true, 2, ""},
        {"one-range word and one byte", {0x80, 0x02, 0x00}, false, 4, ""},
        {"counted list with invalid members",
         {0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x00, 0x03, 0x27, 0x10, 0x40, 0x08},
         true, 12, "[8,8]"},
        {"single page flag with both flags in a list", {0x00, 0x01, 0xC0, 0x05}, true, 4, ""},
        {"count says three, one present", {0x00, 0x03, 0x40, 0x04}, true, 4, "[4,4]"},
        {"count says two, second cut", {0x00, 0x02, 0x40, 0x04, 0x00, 0x06}, false, 8, "[4,4]"},
        {"last range cut after its first byte", {0x00, 0x01, 0x00}, false, 6, ""},
        {"empty buffer", {}, false, 2, ""},
        {"single byte", {0x80}, false, 2, ""},
    };
    for (const auto& c : cases) {
        // Each case reads into a fresh empty list, so Raw shows only what was read.
        Ranges ranges;
        unsigned long pos = 0;
        EXPECT_EQ(PDReadRangeFromBuffer(c.bytes.data(), c.bytes.size(), pos, ranges), c.result) << c.name;
        EXPECT_EQ(pos, c.pos) << c.name;
        EXPECT_EQ(Raw(ranges), c.ranges) << c.name;
    }
}

TEST(RangeListReadTest, NullBufferAndPositionPastTheEnd) {
    Ranges ranges;
    unsigned long pos = 0;
    EXPECT_FALSE(PDReadRangeFromBuffer(nullptr, 10, pos, ranges)) << "a null buffer holds nothing";
    EXPECT_TRUE(ranges.empty());

    const Bytes bytes = {0xC0, 0x07};
    // A start beyond the two bytes, or two below ULONG_MAX where adding a word would overflow,
    // must fail without adding ranges.
    pos = 5;
    EXPECT_FALSE(PDReadRangeFromBuffer(bytes.data(), bytes.size(), pos, ranges));
    EXPECT_TRUE(ranges.empty());
    pos = ULONG_MAX - 1;
    EXPECT_FALSE(PDReadRangeFromBuffer(bytes.data(), bytes.size(), pos, ranges));
    EXPECT_TRUE(ranges.empty());
}

// ---------------------------------------------------------------- byte streams

TEST(ByteStreamTest, WritesTextAndNul) {
    Bytes buffer(6, 0xEE);
    unsigned long pos = 1;
    // The text goes at pos with a NUL after it and pos moves past the NUL: from 1, "AB" fills
    // bytes 1 to 3 and pos ends at 4, while bytes 0, 4 and 5 keep 0xEE.
    EXPECT_TRUE(PDWriteToByteStream(std::string("AB"), buffer.data(), 6, pos));
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(Hex(buffer), "EE 41 42 00 EE EE");

    pos = 0;
    // An empty string still writes its NUL, one byte.
    EXPECT_TRUE(PDWriteToByteStream<std::string>(std::string(), buffer.data(), 6, pos));
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(buffer[0], 0x00);
}

TEST(ByteStreamTest, ShortBufferAndMeasuring) {
    Bytes buffer(5, 0xEE);
    unsigned long pos = 0;
    EXPECT_FALSE(PDWriteToByteStream(std::string("ABC"), buffer.data(), 3, pos)) << "no room for the NUL";
    // On failure the characters that fit are still written, and pos moves to where the NUL would
    // end, 3 + 1 = 4.
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(Hex(buffer), "41 42 43 EE EE");

    pos = 0;
    EXPECT_FALSE(PDWriteToByteStream(std::string("ABC"), buffer.data(), 2, pos));
    // A smaller size gives the same pos, so pos measures the need, not what was written.
    EXPECT_EQ(pos, 4u);

    pos = 7;
    // Measuring from 7 gives 7 + 5 + 1 = 13, equal to the size, so the text fits and the result is
    // true.
    EXPECT_TRUE(PDWriteToByteStream(std::string("hello"), nullptr, 13, pos));
    EXPECT_EQ(pos, 13u) << "a null buffer measures length + 1";
}

TEST(ByteStreamTest, ReadsUpToNulOrGivesTheFallback) {
    const Bytes terminated = {0x41, 0x42, 0x00};
    unsigned long pos = 0;
    // Reading stops at the NUL, and pos moves past it to 3.
    EXPECT_EQ(PDReadFromByteStream(terminated.data(), 3, pos, std::string("fb")), "AB");
    EXPECT_EQ(pos, 3u);

    const Bytes cut = {0x41, 0x42};
    pos = 0;
    // Without a NUL before the end the fallback comes back, and pos moves to the end of the
    // buffer.
    EXPECT_EQ(PDReadFromByteStream(cut.data(), 2, pos, std::string("fb")), "fb");
    EXPECT_EQ(pos, 2u);

    const Bytes two = {0x58, 0x00, 0x00, 0x59};
    pos = 0;
    // Successive reads walk the buffer: "X" ends at 2, the empty string between the two NULs ends
    // at 3, and "Y" without its NUL gives the fallback with pos 4.
    EXPECT_EQ(PDReadFromByteStream<std::string>(two.data(), 4, pos, std::string("fb")), "X");
    EXPECT_EQ(PDReadFromByteStream(two.data(), 4, pos, std::string("fb")), "");
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(PDReadFromByteStream(two.data(), 4, pos, std::string("fb")), "fb");
    EXPECT_EQ(pos, 4u);

    pos = 9;
    EXPECT_EQ(PDReadFromByteStream(two.data(), 4, pos, std::string("fb")), "fb");
    EXPECT_EQ(pos, 9u) << "a position past the end never moves back";
    pos = 0;
    // A null buffer also gives the fallback.
    EXPECT_EQ(PDReadFromByteStream(nullptr, 4, pos, std::string("fb")), "fb");
}

}  // namespace
