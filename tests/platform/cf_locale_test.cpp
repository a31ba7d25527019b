// The locale's measurement system comes from the C library's
// LC_MEASUREMENT category of the environment.
#include <gtest/gtest.h>

#include <locale.h>
#include <string>

#include "CFLocale.h"
#include "CFString.h"
#include "../common/environment-helpers.h"

namespace {

std::string MeasurementSystem() {
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFTypeRef system = CFLocaleGetValue(locale, kCFLocaleMeasurementSystem);
    char text[32] = "<none>";
    if (CFGetTypeID(system) == CFStringGetTypeID()) {
        CFStringGetCString(static_cast<CFStringRef>(system), text, sizeof text, kCFStringEncodingUTF8);
    }
    CFRelease(locale);
    return text;
}

// True when the C library can build the named locale for all categories. newlocale gives null for
// a name it cannot load, and a built locale is freed at once because only its existence matters.
bool Installed(const char* name) {
    locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    freelocale(locale);
    return true;
}

struct MeasurementCase {
    const char* name;
    lumora_test::Variables environment;
    const char* expected;
};

class CFLocaleMeasurement : public ::testing::TestWithParam<MeasurementCase> {};

TEST_P(CFLocaleMeasurement, FollowsTheEnvironment) {
    // This runs before the environment changes. A missing locale falls back to Metric, so without
    // this check the U.S. cases would fail with a wrong value instead of this message.
    ASSERT_TRUE(Installed("en_US.UTF-8") && Installed("de_DE.UTF-8"))
        << "the locales en_US.UTF-8 and de_DE.UTF-8 are missing: run scripts/setup.sh";
    lumora_test::ScopedEnvironment environment(GetParam().environment);
    EXPECT_EQ(MeasurementSystem(), GetParam().expected);
}

// The cases follow POSIX precedence: LC_ALL overrides LC_MEASUREMENT, which overrides LANG. No
// variables, the C locale and a locale that is not installed all give Metric.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFLocaleMeasurement,
    ::testing::Values(
        MeasurementCase{"UsMeasurement", {{"LC_MEASUREMENT", "en_US.UTF-8"}}, "U.S."},
        MeasurementCase{"GermanMeasurement", {{"LC_MEASUREMENT", "de_DE.UTF-8"}}, "Metric"},
        MeasurementCase{"UsLang", {{"LANG", "en_US.UTF-8"}}, "U.S."},
        MeasurementCase{"MeasurementBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_MEASUREMENT", "de_DE.UTF-8"}}, "Metric"},
        MeasurementCase{"AllBeforeMeasurement", {{"LC_ALL", "en_US.UTF-8"}, {"LC_MEASUREMENT", "de_DE.UTF-8"}}, "U.S."},
        MeasurementCase{"NothingSetIsMetric", {}, "Metric"},
        MeasurementCase{"CLocaleIsMetric", {{"LC_ALL", "C"}}, "Metric"},
        MeasurementCase{"LocaleNotInstalledIsMetric", {{"LC_MEASUREMENT", "xx_YY.UTF-8"}}, "Metric"}),
    [](const ::testing::TestParamInfo<MeasurementCase>& info) { return std::string(info.param.name); });

// An unknown key and a null locale both give null instead of a value.
TEST(CFLocale, UnknownKeysHaveNoValue) {
    CFLocaleRef locale = CFLocaleCopyCurrent();
    EXPECT_EQ(CFLocaleGetValue(locale, CFSTR("kCFLocaleCurrencyCodeKey")), nullptr);
    EXPECT_EQ(CFLocaleGetValue(nullptr, kCFLocaleMeasurementSystem), nullptr);
    CFRelease(locale);
}

}  // namespace
