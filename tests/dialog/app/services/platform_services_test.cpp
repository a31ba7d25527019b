// Weight texts in the user's unit and number texts in the dialog's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "localization.h"
#include "platform-services.h"

namespace {

// Id 616 ("50-61 g/m2") maps to 706 ("14-16 lb") in column 5, the same class in another unit. Ids
// not in the searched columns, such as 128 or 705, come back unchanged, and so does any id asked
// for column 11, which is past the table.
TEST(WeightLabels, GiveTheSameClassInTheAskedUnit)
{
    EXPECT_EQ(GetWeightLabelInUnit(616, 5), 706u);
    EXPECT_STREQ(LocalizePDLFeature(static_cast<ePDLLanguage>(0), 616), L"50-61 g/m2");
    EXPECT_STREQ(LocalizePDLFeature(static_cast<ePDLLanguage>(0), 706), L"14-16 lb");
    EXPECT_EQ(GetWeightLabelInUnit(633, 0), 615u) << "an id of the first kilogram column";
    EXPECT_EQ(GetWeightLabelInUnit(632, 10), 812u);
    for (unsigned column = 0; column < 11; ++column)
        EXPECT_EQ(GetWeightLabelInUnit(128, column), 128u) << column;
    EXPECT_EQ(GetWeightLabelInUnit(705, 0), 705u) << "a pound id is outside the table's first columns";
    EXPECT_EQ(GetWeightLabelInUnit(616, 11), 616u);
}

TEST(LocaleNumbers, HaveAtMostSixteenDecimalsAndAnyLength)
{
    // The decimals are padded with zeros and capped at 16, so asking 17 for a third still gives 16
    // threes. Rounding -0.125 to 0 decimals keeps the minus sign.
    EXPECT_EQ(PDLocaleText::PDtoString(2.5, 2), "2.50");
    EXPECT_EQ(PDLocaleText::PDtoString(1.0 / 3, 17), "0.3333333333333333");
    EXPECT_EQ(PDLocaleText::PDtoString(-0.125, 0), "-0");
    // The largest double has 309 integer digits, so with the point and 16 decimals the text is 326
    // characters long; the negative one adds a sign.
    const std::string huge = PDLocaleText::PDtoString(std::numeric_limits<double>::max(), 16);
    EXPECT_EQ(huge.size(), 309u + 1 + 16) << "far beyond any fixed buffer";
    EXPECT_EQ(huge.substr(0, 6), "179769");
    EXPECT_EQ(PDLocaleText::PDtoString(-std::numeric_limits<double>::max(), 3).size(), 1u + 309 + 1 + 3);
}

TEST(LocaleNumbers, FollowTheDecimalSeparatorOfTheDialogsLocale)
{
    // The locale name is copied into a string because setlocale may reuse its returned buffer. It
    // is restored at the end so later tests keep the previous separator.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale";
    EXPECT_EQ(PDLocaleText::PDtoString(2.5, 1), "2,5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
