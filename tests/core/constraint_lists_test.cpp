// The paper-size and media constraint lists, through IsPageSizeAllowed and
// IsMediaDataAllowed: every list against every size and feed direction, and
// every list against every media component.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "constraint-checks.h"
#include "descriptors.h"
#include "paper.h"

namespace {

// What a list says about one size: refused in every direction ('x'), only in
// direction 1 or 2 ('1', '2'), or not named ('.').
typedef std::map<std::string, char> Refusals;

// Parses the sizes of a list as the printer's documentation writes them:
// "A3 (2), A6, ..., custom size".
Refusals Parse(const std::string& text)
{
    // Splits the text at commas, strips leading spaces and reads an optional " (d)" suffix as the
    // direction character. For "A3 (2)" the bracket is found at index 2, so how becomes '2' and
    // the name is cut to "A3". A name given twice keeps its last marking, and a text with no items
    // gives an empty map.
    Refusals result;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Only leading spaces are removed. The tables put one space after each comma and none
        // before it, so names keep their inner spaces, as in "custom size".
        while (!item.empty() && item.front() == ' ')
            item.erase(item.begin());
        // Without a bracketed direction the size counts as refused in every direction.
        char how = 'x';
        const size_t bracket = item.find(" (");
        if (bracket != std::string::npos) {
            // Only the single character after " (" is read, so a direction must be one digit.
            how = item[bracket + 2];
            item.erase(bracket);
        }
        result[item] = how;
    }
    return result;
}

// One row of the paper-size table: the list number, cast to the list enum inside the test, and the
// sizes it refuses, in the format Parse reads.
struct ListCase {
    unsigned list;
    const char* sizes;
};

// The sizes each list refuses, as the printer's constraint tables give them.
const ListCase kListCases[] = {
    {0, "ZVLetterTab, ZVA4Tab, A6, B6, ISOB6"},
    {1, "A6, B6, ISOB6, Postcard"},
    {2, "A3 (2), A5 (1), A6, B4 (2), B6, ISOB4 (2), ISOB5 (1), ISOB6, Postcard, SRA4 (2), Tabloid (2), 9x11 (1), "
        "Legal (2), Statement (1), 8125x1325 (2), 8x13 (2), FanFoldGermanLegal (2), 825x13 (2), 8K (2), ZVA3W (2), "
        "ZVA5W (1), ZVB4W (2), ZVISOB4W (2), ZVISOB5W (1), ZVTabloidW (2), ZVStatementW (1)"},
    {3, "A3 (2), A6, B4 (2), B6, ISOB4 (2), ISOB6, Postcard, SRA4 (2), Tabloid (2), 9x11 (1), Legal (2), "
        "8125x1325 (2), 8x13 (2), FanFoldGermanLegal (2), 825x13 (2), ZVA3W, ZVA4W, ZVA5W, ZVB4W, ZVB5W, ZVISOB4W, "
        "ZVISOB5W, ZVTabloidW, ZVLetterW, ZVStatementW, 8K (2), ZVLetterTab, ZVA4Tab, custom size"},
    {4, "A3, A5, A6, B4, B5, B6, ISOB4, ISOB5, ISOB6, Postcard, SRA4, Tabloid, 9x11, Legal, Statement, 8125x1325, "
        "8x13, FanFoldGermanLegal, 825x13, ZVA3W, ZVA4W, ZVA5W, ZVB4W, ZVB5W, ZVISOB4W, ZVISOB5W, ZVTabloidW, "
        "ZVLetterW, ZVStatementW, 8K, 16K, ZVLetterTab, ZVA4Tab, custom size"},
    {5, "A6, B6, ISOB6, Postcard"},
    {6, "A5, A6, B6, ISOB4, ISOB5, ISOB6, Postcard, SRA4, 9x11, Statement, 8125x1325, 8x13, FanFoldGermanLegal, "
        "825x13, ZVA3W, ZVA4W, ZVA5W, ZVB4W, ZVB5W, ZVISOB4W, ZVISOB5W, ZVTabloidW, ZVLetterW, ZVStatementW, "
        "ZVLetterTab, ZVA4Tab, custom size"},
    {7, "A3, A5, A6, B4, B5, B6, ISOB4, ISOB5, ISOB6, Postcard, SRA4, Tabloid, 9x11, Legal, Statement, 8125x1325, "
        "8x13, FanFoldGermanLegal, 825x13, ZVA3W, ZVA4W, ZVA5W, ZVB4W, ZVB5W, ZVISOB4W, ZVISOB5W, ZVTabloidW, "
        "ZVLetterW, ZVStatementW, 8K, 16K, ZVLetterTab, ZVA4Tab, custom size"},
    {8, "A5, A6, B5, B6, ISOB5, ISOB6, Postcard, 9x11, Statement, 8125x1325, 8x13, FanFoldGermanLegal, 825x13, "
        "ZVA5W, ZVB5W, ZVISOB5W, ZVStatementW, 16K, ZVLetterTab, ZVA4Tab"},
    {9, "A6, B6, ISOB6, A3, B4, ISOB4, A4, B5, ISOB5, A5, Postcard, Tabloid, Legal, Letter, 9x11, Statement, "
        "8125x1325, 8x13, FanFoldGermanLegal, 825x13, 8K, 16K, ZVLetterTab, ZVA4Tab, SRA4"},
    {10, "custom size"},
    {11, "A3 (2), A4 (1), A5, A6, B4 (2), B5 (1), B6, ISOB4 (2), ISOB5 (1), ISOB6, Postcard, SRA4, Tabloid (2), "
         "9x11 (1), Legal, Letter (1), Statement, 8125x1325, 8x13, FanFoldGermanLegal, 825x13, ZVA3W, ZVA4W, ZVA5W, "
         "ZVB4W, ZVB5W, ZVISOB4W, ZVISOB5W, ZVTabloidW, ZVLetterW, ZVStatementW, 8K (2), ZVLetterTab, ZVA4Tab, "
         "custom size"},
    {12, "A3 (2), A4 (1), A5, A6, B4 (2), B5 (1), B6, ISOB4, ISOB5, ISOB6, Postcard, SRA4, Tabloid (2), "
         "9x11 (1), Legal, Letter (1), Statement, 8125x1325, 8x13, FanFoldGermanLegal, 825x13, ZVA3W, ZVA4W, ZVA5W, "
         "ZVB4W, ZVB5W, ZVISOB4W, ZVISOB5W, ZVTabloidW, ZVLetterW, ZVStatementW, 8K (2), ZVLetterTab, ZVA4Tab, "
         "custom size"},
    {13, "A3, A5, A6, B4, B6, ISOB4, ISOB6, Postcard, SRA4, Tabloid, Legal, Statement, 8125x1325, 8x13, "
         "FanFoldGermanLegal, 825x13, ZVA3W, ZVA5W, ZVB4W, ZVISOB4W, ZVTabloidW, ZVStatementW, 8K"},
    {14, "A5, A6, B5, B6, ISOB5, ISOB6, Postcard, Statement, ZVA5W, ZVB5W, ZVISOB5W, ZVStatementW"},
    {15, "A3, A6, B4, B6, ISOB4, ISOB6, Postcard, SRA4, Tabloid, Legal, 8125x1325, 8x13, FanFoldGermanLegal, "
         "825x13, ZVA3W, ZVB4W, ZVISOB4W, ZVTabloidW, 8K, ZVLetterTab, ZVA4Tab, custom size"},
    {16, "A6, B6, ISOB6, Postcard, ZVLetterTab, ZVA4Tab, custom size"},
    {17, "A6, B6, ISOB6"},
    {18, ""},
    {1000, ""},
};

// Builds the final page size that a list is tested against. A standard size given with no width
// takes its width and height from PDGetPaperSizeExtensions, so the list sees that size's real
// dimensions. Custom values and explicit widths are kept as passed, which lets the custom checks
// use any dimensions, 0 x 0 included.
PDFinalPageSize Sheet(uint32_t pageSize, uint32_t direction, uint32_t width = 0, uint32_t height = 0)
{
    PDFinalPageSize sheet;
    sheet.pageSize = pageSize;
    sheet.feedDirection = direction;
    sheet.width = width;
    sheet.height = height;
    if (pageSize < ePDLPageSize_Custom && width == 0) {
        unsigned int w = 0, h = 0;
        PDGetPaperSizeExtensions(static_cast<ePDLPageSize>(pageSize), w, h, 1000);
        sheet.width = w;
        sheet.height = h;
    }
    return sheet;
}

// Runs once per kListCases row. Each instance is named List followed by its number.
class PaperSizeLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(PaperSizeLists, RefuseExactlyTheirSizesInTheirDirections) {
    // For every standard size and each feed direction 0 to 2, the result of IsPageSizeAllowed is
    // compared with the parsed table. The custom size is checked after that, and last the test
    // confirms that every table name matched a size.
    const ListCase& c = GetParam();
    const Refusals refusals = Parse(c.sizes);
    const auto list = static_cast<ePaperSizeConstraintListType>(c.list);
    unsigned named = 0;
    for (unsigned page = 0; page < ePDLPageSize_Count; ++page) {
        // The sizes are named by their target paper size choices.
        const std::string name = sPDLTargetPaperSize.choices[page + 1].name;
        const auto found = refusals.find(name);
        const char how = found == refusals.end() ? '.' : found->second;
        // Counting the names that are found lets the final check catch a table name that matches
        // no size. Such a name would otherwise just leave its size expected as allowed.
        named += found != refusals.end();
        for (uint32_t direction = 0; direction <= 2; ++direction) {
            // Worked case for "A3 (2)": direction 0 and direction 1 are expected allowed and
            // direction 2 refused. An unnamed size ('.') stays allowed in all three directions.
            // Direction 0 is refused only by an 'x'.
            bool expected = true;
            if (how == 'x')
                expected = false;
            else if (how == '1' || how == '2')
                expected = direction == 0 || direction != static_cast<uint32_t>(how - '0');
            EXPECT_EQ(IsPageSizeAllowed(Sheet(page, direction), list), expected)
                << "list " << c.list << ", " << name << ", direction " << direction;
        }
    }
    // The custom size: refused in every direction when named, whatever its size.
    const bool customNamed = refusals.count("custom size") != 0;
    named += customNamed;
    // The custom size is tried with three dimension pairs (large, 1 x 1 and 0 x 0), and all three
    // are expected to behave alike. Whether the custom size is refused depends on whether the list
    // names it, not on its width and height.
    for (uint32_t direction = 0; direction <= 2; ++direction) {
        for (const auto& size : {std::make_pair(150000u, 200000u), std::make_pair(1u, 1u), std::make_pair(0u, 0u)}) {
            EXPECT_EQ(IsPageSizeAllowed(Sheet(ePDLPageSize_Custom, direction, size.first, size.second), list),
                      !customNamed)
                << "list " << c.list << ", custom " << size.first << " x " << size.second << ", direction "
                << direction;
        }
    }
    // named counts each standard size and the custom size at most once. It equals the map's size
    // only when every parsed name is one of them.
    EXPECT_EQ(named, refusals.size()) << "every size of the table is a known size";
}

// Each instance is named after its list number, so a failing test name shows which list failed.
INSTANTIATE_TEST_SUITE_P(Lists, PaperSizeLists, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             return "List" + std::to_string(info.param.list);
                         });

TEST(PaperSizeLists, AnyOtherSizeValueCountsAsTheCustomSize) {
    // 35 and every value above it: the custom size, which list 10 refuses.
    for (uint32_t size : {35u, 36u, 255u, 256u + ePDLPageSize_A4, 0xFFFFFFFFu}) {
        // Under TrayAuto, which the comment above ties to list 10, every such value is refused,
        // while under Trays it passes. The value 256 + A4 would read as A4 if it were cut to a
        // byte, and A4 is not named by that list, so the expected refusal shows that the value is
        // not cut.
        EXPECT_FALSE(IsPageSizeAllowed(Sheet(size, 0, 150000, 200000), ePaperSizeConstraintList_TrayAuto)) << size;
        EXPECT_TRUE(IsPageSizeAllowed(Sheet(size, 0, 150000, 200000), ePaperSizeConstraintList_Trays)) << size;
    }
}

// Lists GBCPunch and MultiLetterFold must come back as one pointer, and the value Count must give
// no list at all. Every real list must end with an entry of size 0, and its earlier entries must
// keep their values in range.
TEST(PaperSizeLists, EveryListEndsAndListsFourAndSevenAreOne) {
    EXPECT_EQ(PDGetPaperSizeConstraintList(ePaperSizeConstraintList_GBCPunch),
              PDGetPaperSizeConstraintList(ePaperSizeConstraintList_MultiLetterFold));
    EXPECT_EQ(PDGetPaperSizeConstraintList(ePaperSizeConstraintList_Count), nullptr);
    for (unsigned list = 0; list < ePaperSizeConstraintList_Count; ++list) {
        const PDPaperSizeConstraint* entry = PDGetPaperSizeConstraintList(static_cast<ePaperSizeConstraintListType>(list));
        ASSERT_NE(entry, nullptr) << list;
        // A zero size ends the walk, so size 0 can never be a real entry of a list.
        for (; entry->size != 0; ++entry) {
            EXPECT_LE(entry->size, 36u) << list;
            // A direction above 2 would fall outside the three directions that the list test above
            // walks.
            EXPECT_LE(entry->direction, 2u) << list;
            // Every list of this printer has an empty box.
            EXPECT_EQ(entry->minWidth + entry->minHeight + entry->maxWidth + entry->maxHeight, 0u) << list;
        }
    }
}

// ---------------------------------------------------------------- media

struct MediaListCase {
    // The media list number, cast to the list enum inside the test. Row 99 sits in the table with
    // no refusals, like row 8.
    unsigned list;
    const char* weights;  // the weights the list refuses, by choice name
    bool prepunched;      // refuses prepunched paper
};

// The weights use the same Parse as the sizes, so only their names count here, and no direction
// marking appears.
const MediaListCase kMediaCases[] = {
    {0, "Thin2, Thick8", false},
    {1, "Thick3, Thick4, Thick5, Thick6, Thick7, Thick8, Thin, Thin2", false},
    {2, "Thin, Thin2, Normal, Thick7, Thick8", true},
    {3, "Thick8", false},
    {4, "Thick3, Thick4, Thick5, Thick6, Thick7, Thick8, Thin, Thin2", false},
    {5, "Thick4, Thick5, Thick6, Thick7, Thick8, Thin, Thin2", false},
    {6, "Thick4, Thick5, Thick6, Thick7, Thick8, Thin, Thin2", false},
    {7, "Thin2", false},
    {8, "", false},
    {99, "", false},
};

// Runs once per kMediaCases row, named in the same way as the paper-size lists.
class MediaLists : public ::testing::TestWithParam<MediaListCase> {};

TEST_P(MediaLists, RefuseTheirWeightsAndPrepunchedPaperWhateverTheRest) {
    const MediaListCase& c = GetParam();
    const Refusals weights = Parse(c.weights);
    const auto list = static_cast<eMediaDataConstraintListType>(c.list);
    // The weight runs up to and including Count, which is never a named weight, so that value is
    // never refused for its weight.
    for (uint32_t weight = 0; weight <= ePDLMediaWeightAuto_Count; ++weight) {
        const bool weightNamed =
            weight < ePDLMediaWeightAuto_Count && weights.count(sPDLMediaWeightAuto.choices[weight].name) != 0;
        for (uint32_t prepunched = 0; prepunched <= ePDLMediaPrepunchedAuto_Count; ++prepunched) {
            // Prepunched paper is refused only when the row refuses it and the value is True.
            // False and Count always pass the prepunched part.
            const bool prepunchedRefused = c.prepunched && prepunched == ePDLMediaPrepunchedAuto_True;
            // Type and colour never matter: every entry names a weight or the
            // prepunched flag.
            for (uint32_t type : {0u, 3u, static_cast<uint32_t>(ePDLMediaTypeAuto_Count)}) {
                for (uint32_t color : {1u, static_cast<uint32_t>(ePDLMediaColorAuto_Count)}) {
                    // The aggregate fields are given in the order type, weight, colour,
                    // prepunched.
                    const PDMediaData media = {type, weight, color, prepunched};
                    const bool allNotSet = type == ePDLMediaTypeAuto_Count && weight == ePDLMediaWeightAuto_Count &&
                                           color == ePDLMediaColorAuto_Count &&
                                           prepunched == ePDLMediaPrepunchedAuto_Count;
                    // Example for list 3: weight Thick8 is expected refused with any type, colour
                    // and prepunched value, and weight Normal is expected allowed.
                    const bool expected = allNotSet || !(weightNamed || prepunchedRefused);
                    EXPECT_EQ(IsMediaDataAllowed(media, list), expected)
                        << "list " << c.list << ", type " << type << ", weight " << weight << ", colour " << color
                        << ", prepunched " << prepunched;
                }
            }
        }
    }
}

// Each instance is named List followed by its media list number.
INSTANTIATE_TEST_SUITE_P(Lists, MediaLists, ::testing::ValuesIn(kMediaCases),
                         [](const ::testing::TestParamInfo<MediaListCase>& info) {
                             return "List" + std::to_string(info.param.list);
                         });

// The stapling list refuses Thick8 and allows Normal, both on plain, white, unpunched paper.
TEST(MediaLists, TheExamplesOfTheStaplingList) {
    const auto staple = eMediaDataConstraintList_Staple;
    EXPECT_FALSE(IsMediaDataAllowed({ePDLMediaTypeAuto_Plain, ePDLMediaWeightAuto_Thick8, ePDLMediaColorAuto_White,
                                     ePDLMediaPrepunchedAuto_False},
                                    staple));
    EXPECT_TRUE(IsMediaDataAllowed({ePDLMediaTypeAuto_Plain, ePDLMediaWeightAuto_Normal, ePDLMediaColorAuto_White,
                                    ePDLMediaPrepunchedAuto_False},
                                   staple));
    // The not-set media must pass lists 0 to 9, which includes 9, a value the table above does not
    // list.
    for (unsigned list = 0; list < 10; ++list)
        EXPECT_TRUE(IsMediaDataAllowed(kPDMediaNotSet, static_cast<eMediaDataConstraintListType>(list))) << list;
}

}  // namespace
