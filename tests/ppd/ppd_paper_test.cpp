// The paper sizes of the PPD file against the engine's paper table: every
// standard size with its dimensions, imageable area and page device code,
// and the custom page size with the engine's limits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "descriptors.h"
#include "paper.h"
#include "ppd-test-support.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The file writes lengths in points with at most two decimals.
constexpr double kRounding = 0.005 + 1e-9;

// There are 72 points and 25400 micrometres to the inch: 210000 µm gives 210000 × 72 / 25400 =
// 595.2756 points.
double Points(uint32_t micrometres)
{
    return micrometres * 72.0 / 25400.0;
}

std::string SizeName(ePDLPageSize size)
{
    // Indexes the choices by the enum value, so each size's enum must equal its position in
    // sPDLPageSize.choices.
    return sPDLPageSize.choices[size].ppd;
}

class PPDPaperSizes : public ::testing::TestWithParam<PDLPaperSize> {};

TEST_P(PPDPaperSizes, DimensionsAndImageableArea)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    const PDLPaperSize& row = GetParam();
    ppd_size_t* size = ppdPageSize(ppd.get(), SizeName(row.size).c_str());
    ASSERT_NE(size, nullptr);
    EXPECT_STREQ(size->name, SizeName(row.size).c_str());
    EXPECT_NEAR(size->width, Points(row.width), kRounding);
    EXPECT_NEAR(size->length, Points(row.height), kRounding);
    // The imageable area is inset by the edge margin on every side: a width of 595.28 gives left
    // 12 and right 583.28.
    EXPECT_NEAR(size->left, kPPDEdgeMargin, kRounding);
    EXPECT_NEAR(size->bottom, kPPDEdgeMargin, kRounding);
    EXPECT_NEAR(size->right, Points(row.width) - kPPDEdgeMargin, kRounding);
    EXPECT_NEAR(size->top, Points(row.height) - kPPDEdgeMargin, kRounding);
}

TEST_P(PPDPaperSizes, PageSizeAndRegionCodeSetTheSize)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    const PDLPaperSize& row = GetParam();
    ppd_size_t* size = ppdPageSize(ppd.get(), SizeName(row.size).c_str());
    ASSERT_NE(size, nullptr);
    for (const char* keyword : {"PageSize", "PageRegion"}) {
        ppd_choice_t* choice = ppdFindChoice(ppdFindOption(ppd.get(), keyword), SizeName(row.size).c_str());
        ASSERT_NE(choice, nullptr) << keyword;
        float width = 0, height = 0;
        char rest[64] = "";
        // All three conversions must succeed, so text must follow the closing bracket; %63 keeps
        // that text within the 64-byte buffer.
        ASSERT_EQ(std::sscanf(choice->code, "<</PageSize [%f %f]%63[^\n]", &width, &height, rest), 3)
            << choice->code;
        // The widths parsed from the code must equal, within float rounding, the ones libcups read
        // for the size.
        EXPECT_FLOAT_EQ(width, size->width) << keyword;
        EXPECT_FLOAT_EQ(height, size->length) << keyword;
        EXPECT_STREQ(rest, " /ImagingBBox null>>setpagedevice") << keyword;
    }
}

INSTANTIATE_TEST_SUITE_P(EngineTable, PPDPaperSizes, ::testing::ValuesIn(PDLPaperSizeTable),
                         [](const ::testing::TestParamInfo<PDLPaperSize>& info) {
                             // Each test is named "Size" followed by the choice's name.
                             std::string name = sPDLPageSize.choices[info.param.size].name;
                             return "Size" + name;
                         });

TEST(PPDPaper, NoSizeBeyondTheEngineTableButCustom)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    int standard = 0;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const std::string name = ppd->sizes[i].name;
        // The custom size sits in the size list but not in the engine table.
        if (name == "Custom")
            continue;
        bool found = false;
        for (const PDLPaperSize& row : PDLPaperSizeTable)
            found = found || name == SizeName(row.size);
        EXPECT_TRUE(found) << name;
        ++standard;
    }
    // Every size name is in the table, and the number of non-custom sizes equals the table's
    // count, so the file neither drops nor adds a size.
    EXPECT_EQ(standard, static_cast<int>(kPDLPaperSizeCount));
    ppd_option_t* pageSize = ppdFindOption(ppd.get(), "PageSize");
    ppd_option_t* pageRegion = ppdFindOption(ppd.get(), "PageRegion");
    ASSERT_NE(pageSize, nullptr);
    ASSERT_NE(pageRegion, nullptr);
    // libcups adds the custom choice to both.
    EXPECT_EQ(pageSize->num_choices, static_cast<int>(kPDLPaperSizeCount) + 1);
    EXPECT_EQ(pageRegion->num_choices, static_cast<int>(kPDLPaperSizeCount) + 1);
}

TEST(PPDPaper, CustomSizeHasTheEngineLimits)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    ASSERT_TRUE(ppd->variable_sizes);
    const PDPaperDimensions smallest = PDGetMinimumCustomPaperSize(1000);
    const PDPaperDimensions largest = PDGetMaximumCustomPaperSize(1000);
    EXPECT_NEAR(ppd->custom_min[0], Points(smallest.width), kRounding);
    EXPECT_NEAR(ppd->custom_min[1], Points(smallest.height), kRounding);
    EXPECT_NEAR(ppd->custom_max[0], Points(largest.width), kRounding);
    EXPECT_NEAR(ppd->custom_max[1], Points(largest.height), kRounding);
    // All four custom margins must equal the edge margin of the standard sizes.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(ppd->custom_margins[i], kPPDEdgeMargin) << i;

    ppd_choice_t* custom = ppdFindChoice(ppdFindOption(ppd.get(), "PageSize"), "Custom");
    ASSERT_NE(custom, nullptr);
    ppd_attr_t* code = ppdFindAttr(ppd.get(), "CustomPageSize", "True");
    ASSERT_NE(code, nullptr);
    // The five custom parameters arrive as width, height, two offsets and orientation; the three
    // pops leave width and height, and "5 -2 roll" moves them past "<<", "/PageSize" and "[" into
    // the array.
    EXPECT_STREQ(code->value, "pop pop pop <</PageSize [5 -2 roll] /ImagingBBox null>>setpagedevice");
}

TEST(PPDPaper, CustomSizeOfTheDriversChoiceText)
{
    // The custom page size as the settings name it: "Custom." width "x"
    // height in points with four decimals.
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    // A4 as the settings name it: Points(210000) gives 595.2756 and Points(297000) gives 841.8898.
    ppd_size_t* size = ppdPageSize(ppd.get(), "Custom.595.2756x841.8898");
    ASSERT_NE(size, nullptr);
    EXPECT_NEAR(size->width, 595.2756, 1e-3);
    EXPECT_NEAR(size->length, 841.8898, 1e-3);
    EXPECT_NEAR(size->left, kPPDEdgeMargin, kRounding);
    // The tolerance is 1e-3, because the dimensions come from a name written with four decimals.
    EXPECT_NEAR(size->top, 841.8898 - kPPDEdgeMargin, 1e-3);
}

}  // namespace
