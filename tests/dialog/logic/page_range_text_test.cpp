// The page-range texts of the dialog's fields in wide text: ranges written
// out, and typed page lists read the way the page fields filter them.
#include "page-range-text.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

// Builds the list in the order the pairs are given, so a test controls the order
// PDRangesToWxString writes.
std::list<PDPageRange> Ranges(std::initializer_list<std::pair<unsigned, unsigned>> pairs)
{
    std::list<PDPageRange> ranges;
    for (const auto& pair : pairs) {
        PDPageRange range;
        range.from = pair.first;
        range.to = pair.second;
        ranges.push_back(range);
    }
    return ranges;
}

// Flattens ranges into pairs so that EXPECT_EQ can compare them with a case's expectation and
// print both on failure.
std::vector<std::pair<unsigned, unsigned>> Pairs(const std::list<PDPageRange>& ranges)
{
    std::vector<std::pair<unsigned, unsigned>> pairs;
    for (const PDPageRange& range : ranges)
        pairs.emplace_back(range.from, range.to);
    return pairs;
}

}  // namespace

TEST(PageRangeText, RangesAreWrittenInListOrder)
{
    // A range whose ends are equal is written as one number, so {5,5} gives "5". Ranges are not
    // sorted, so {9,9},{2,4} gives "9,2-4". An empty list gives an empty text.
    EXPECT_EQ(PDRangesToWxString(Ranges({{1, 3}, {5, 5}, {8, 10}})), "1-3,5,8-10");
    EXPECT_EQ(PDRangesToWxString(Ranges({{9, 9}, {2, 4}})), "9,2-4");
    EXPECT_EQ(PDRangesToWxString(Ranges({})), "");
}

TEST(PageRangeText, TypedPagesAreFilteredClampedMergedAndCut)
{
    struct Case {
        const char* name;
        const char* typed;   // UTF-8
        unsigned long maxPages;
        const char* text;
        std::vector<std::pair<unsigned, unsigned>> ranges;
    } cases[] = {
        {"plain", "3,1-2; 7", kPDNoPageLimit, "1-3,7", {{1, 3}, {7, 7}}},
        {"full-width digits and dash", "\xef\xbc\x91\xef\xbc\x90\xef\xbc\x8d\xef\xbc\x91\xef\xbc\x92", kPDNoPageLimit,
         "10-12", {{10, 12}}},
        {"letters dropped", "p5a-b6", kPDNoPageLimit, "5-6", {{5, 6}}},
        {"cut from the lowest", "1-10", 3, "8-10", {{8, 10}}},
        {"nothing readable", "abc", kPDNoPageLimit, "", {}},
    };
    // "plain" shows that 3 and 1-2 merge into 1-3, with semicolons and blanks accepted as
    // separators. "cut from the lowest" shows that a limit of 3 on 1-10 keeps the highest pages,
    // 8-10.
    for (const Case& c : cases) {
        std::list<PDPageRange> ranges;
        EXPECT_EQ(PDValidatePagesWxString(wxString::FromUTF8(c.typed), &ranges, c.maxPages), c.text) << c.name;
        EXPECT_EQ(Pairs(ranges), c.ranges) << c.name;
        // Passing no list must still return the same text, so the list out-parameter is optional.
        EXPECT_EQ(PDValidatePagesWxString(wxString::FromUTF8(c.typed), nullptr, c.maxPages), c.text) << c.name;
    }
}
