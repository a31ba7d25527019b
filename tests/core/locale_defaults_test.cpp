// The locale's default measuring unit and page size, read from the
// LC_MEASUREMENT category of the environment.
#include <gtest/gtest.h>

#include <locale.h>
#include <string>

#include "../common/environment-helpers.h"
#include "locale-defaults.h"

namespace {

// newlocale succeeds only when the data for that locale is present; the locale is freed right away
// because this only checks whether it exists.
bool Installed(const char* name) {
    locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    freelocale(locale);
    return true;
}

struct DefaultsCase {
    const char* name;
    lumora_test::Variables environment;
    ePDLMeasureUnit unit;
    ePDLPageSize page;
};

class LocaleDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(LocaleDefaults, FollowTheMeasurementSystem) {
    // Fails at once with a hint, because a missing locale would otherwise quietly produce the
    // metric and A4 fallback and look like a wrong answer.
    ASSERT_TRUE(Installed("en_US.UTF-8") && Installed("de_DE.UTF-8"))
        << "the locales en_US.UTF-8 and de_DE.UTF-8 are missing: run scripts/setup.sh";
    // A fresh process, because the defaults are decided once per process (see
    // AreDecidedOnceForTheProcess) and each case needs its own environment.
    std::string result = lumora_test::RunInFreshProcess(GetParam().environment, [] {
        // The page size is asked first: it must fill the unit itself.
        ePDLPageSize page = PDGetDefaultPageSize(ePDLDefaultRequester_PlatformData);
        ePDLMeasureUnit unit = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings);
        return std::to_string(unit) + " " + std::to_string(page);
    });
    EXPECT_EQ(result, std::to_string(GetParam().unit) + " " + std::to_string(GetParam().page));
}

// LC_ALL wins over LC_MEASUREMENT; with no locale, or one that is not installed, the result is
// metric and A4.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleDefaults,
    ::testing::Values(
        DefaultsCase{"UsLocale", {{"LC_MEASUREMENT", "en_US.UTF-8"}}, ePDLMeasureUnit_Imperial, ePDLPageSize_Letter},
        DefaultsCase{"GermanLocale", {{"LC_MEASUREMENT", "de_DE.UTF-8"}}, ePDLMeasureUnit_Metric, ePDLPageSize_A4},
        DefaultsCase{"UsLang", {{"LANG", "en_US.UTF-8"}}, ePDLMeasureUnit_Imperial, ePDLPageSize_Letter},
        DefaultsCase{"AllOverridesMeasurement",
                     {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MEASUREMENT", "en_US.UTF-8"}},
                     ePDLMeasureUnit_Metric,
                     ePDLPageSize_A4},
        DefaultsCase{"NoLocale", {}, ePDLMeasureUnit_Metric, ePDLPageSize_A4},
        DefaultsCase{"LocaleNotInstalled", {{"LANG", "xx_YY.UTF-8"}}, ePDLMeasureUnit_Metric, ePDLPageSize_A4}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

TEST(LocaleDefaults, AreDecidedOnceForTheProcess) {
    std::string result = lumora_test::RunInFreshProcess({{"LC_MEASUREMENT", "en_US.UTF-8"}}, [] {
        ePDLMeasureUnit unit = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings);
        ::setenv("LC_MEASUREMENT", "de_DE.UTF-8", 1);
        return std::to_string(unit) + " " + std::to_string(PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings)) +
               " " + std::to_string(PDGetDefaultPageSize(ePDLDefaultRequester_Settings));
    });
    // The unit twice and then the page, all from the first decision: the same imperial unit, then
    // Letter, which is 18 in the table above.
    EXPECT_EQ(result, "1 1 18");
}

}  // namespace
