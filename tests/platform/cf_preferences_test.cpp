// Preferences: the preferred languages from the locale environment, and
// values from the preferences files of a temporary home.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "CoreFoundation.h"
#include "../common/environment-helpers.h"

namespace {

// "AppleLanguages" as "a,b,c"; "<none>" for no value, "<not an array>".
std::string Languages() {
    // The value is looked up for the current user across every application and host. As a Copy
    // call, its result is owned here and released once the text is built. A null result returns
    // before any release is needed.
    CFPropertyListRef value = CFPreferencesCopyValue(CFSTR("AppleLanguages"), kCFPreferencesAnyApplication,
                                                     kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
    if (value == nullptr) {
        return "<none>";
    }
    std::string text;
    // A non-array value is reported instead of being cast. A file that stores AppleLanguages as a
    // single string therefore shows up as "<not an array>" rather than being walked as a list.
    if (CFGetTypeID(value) != CFArrayGetTypeID()) {
        text = "<not an array>";
    } else {
        CFArrayRef list = static_cast<CFArrayRef>(value);
        for (CFIndex i = 0; i < CFArrayGetCount(list); ++i) {
            // Each element is taken to be a string. A tag that does not fit in 63 bytes plus the
            // NUL fails to convert, and the zeroed buffer then adds an empty entry.
            char tag[64] = {};
            CFStringGetCString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(list, i)), tag, sizeof tag,
                               kCFStringEncodingUTF8);
            // The comma goes before every tag except the first, so three tags give "a,b,c" with no
            // trailing comma.
            text += (i == 0 ? "" : ",") + std::string(tag);
        }
    }
    CFRelease(value);
    return text;
}

// Holds one environment and the AppleLanguages text it must produce. The name becomes the test's
// name through the lambda passed to the instantiation.
struct LanguagesCase {
    const char* name;
    lumora_test::Variables environment;
    const char* expected;
};

class AppleLanguagesFromEnvironment : public ::testing::TestWithParam<LanguagesCase> {};

TEST_P(AppleLanguagesFromEnvironment, ListsTheLanguageTags) {
    lumora_test::TemporaryFolder home;
    lumora_test::Variables environment = GetParam().environment;
    // HOME points at an empty temporary folder, so no preferences file is found and the list has
    // to come from the locale variables. A global preferences file would otherwise take precedence
    // over them.
    environment.push_back({"HOME", home.Path()});
    lumora_test::ScopedEnvironment scope(environment);
    EXPECT_EQ(Languages(), GetParam().expected);
}

// The cases encode these rules. The codeset after "." and the modifier after "@" are dropped, and
// "_" becomes "-", so "de_DE.UTF-8" gives "de-DE". zh_CN maps to zh-Hans, while zh_TW and zh_SG
// keep their region. The LANGUAGE colon list beats LANG, and its empty and C entries are skipped.
// A LANGUAGE of only C falls back to LANG. LC_ALL beats LC_MESSAGES, which beats LANG, and an
// empty LC_ALL is skipped. C, C.UTF-8, POSIX or nothing set give no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppleLanguagesFromEnvironment,
    ::testing::Values(
        LanguagesCase{"LangWithCodeset", {{"LANG", "de_DE.UTF-8"}}, "de-DE"},
        LanguagesCase{"TraditionalChinese", {{"LANG", "zh_TW.UTF-8"}}, "zh-TW"},
        LanguagesCase{"SingaporeChinese", {{"LANG", "zh_SG"}}, "zh-SG"},
        LanguagesCase{"MainlandChineseIsSimplified", {{"LANG", "zh_CN.GB18030"}}, "zh-Hans"},
        LanguagesCase{"Modifier", {{"LANG", "sr_RS@latin"}}, "sr-RS"},
        LanguagesCase{"LanguageList", {{"LANGUAGE", "fr_CA:en"}, {"LANG", "de_DE.UTF-8"}}, "fr-CA,en"},
        LanguagesCase{"LanguageListSkipsEmptyAndC", {{"LANGUAGE", ":nl::C:ja"}}, "nl,ja"},
        LanguagesCase{"LanguageListOfOnlyCFallsBack", {{"LANGUAGE", "C"}, {"LANG", "it_IT.UTF-8"}}, "it-IT"},
        LanguagesCase{"AllBeforeMessages", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, "es-ES"},
        LanguagesCase{"MessagesBeforeLang", {{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "ko-KR"},
        LanguagesCase{"EmptyAllIsSkipped", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja-JP"},
        LanguagesCase{"ShortEntryIsKept", {{"LANGUAGE", "x:ko"}}, "x,ko"},
        LanguagesCase{"CLocaleNamesNone", {{"LANG", "C.UTF-8"}}, "<none>"},
        LanguagesCase{"PosixNamesNone", {{"LC_ALL", "POSIX"}}, "<none>"},
        LanguagesCase{"NothingSet", {}, "<none>"}),
    [](const ::testing::TestParamInfo<LanguagesCase>& info) { return std::string(info.param.name); });

// Creates Library and Library/Preferences under home. mkdir errors are not checked, so a second
// call for the same home finds the folders already there and still writes its file.
void WritePreferences(const std::string& home, const std::string& domain, const std::string& body) {
    ::mkdir((home + "/Library").c_str(), 0700);
    ::mkdir((home + "/Library/Preferences").c_str(), 0700);
    // The body is wrapped in a bare plist and dict with no DOCTYPE line. On failure, ASSERT_TRUE
    // in a void helper ends only this helper, and the calling test goes on.
    ASSERT_TRUE(lumora_test::WriteFile(home + "/Library/Preferences/" + domain + ".plist",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                                           body + "</dict>\n</plist>\n"));
}

// The file says it,en and LANG says de_DE, so the expected "it,en" shows that a stored
// AppleLanguages wins over the locale environment.
TEST(CFPreferences, TheGlobalPreferencesFileComesBeforeTheEnvironment) {
    lumora_test::TemporaryFolder home;
    WritePreferences(home.Path(), ".GlobalPreferences",
                     "<key>AppleLanguages</key><array><string>it</string><string>en</string></array>\n");
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}, {"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(Languages(), "it,en");
}

TEST(CFPreferences, FileValuesComeAsTheFileHasThem) {
    lumora_test::TemporaryFolder home;
    // A string where an array is expected is handed back as stored. Neither the environment nor a
    // conversion to a one-element list takes its place.
    WritePreferences(home.Path(), ".GlobalPreferences", "<key>AppleLanguages</key><string>de</string>\n");
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}, {"LANG", "fr_FR.UTF-8"}});
    EXPECT_EQ(Languages(), "<not an array>");
}

TEST(CFPreferences, MalformedFileIsIgnored) {
    lumora_test::TemporaryFolder home;
    // The array and its string are never closed, so the file does not parse. The expected "fr-FR"
    // shows the reader then falls back to LANG instead of failing.
    WritePreferences(home.Path(), ".GlobalPreferences", "<key>AppleLanguages</key><array><string>it");
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}, {"LANG", "fr_FR.UTF-8"}});
    EXPECT_EQ(Languages(), "fr-FR");
}

TEST(CFPreferences, ApplicationDomainThenGlobalDomain) {
    lumora_test::TemporaryFolder home;
    // Zoom is in both domains (150 and 90), and Units is only in the global one. The lookup for
    // the application domain must therefore give 150 from its own file and "cm" from the global
    // file.
    WritePreferences(home.Path(), "com.example.viewer", "<key>Zoom</key><integer>150</integer>\n");
    WritePreferences(home.Path(), ".GlobalPreferences", "<key>Zoom</key><integer>90</integer>\n"
                                                        "<key>Units</key><string>cm</string>\n");
    lumora_test::ScopedEnvironment scope({{"HOME", home.Path()}});

    CFPropertyListRef zoom = CFPreferencesCopyValue(CFSTR("Zoom"), CFSTR("com.example.viewer"),
                                                    kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
    int value = 0;
    // The integer element comes back as a CFNumber. The ASSERT stops the test before
    // CFNumberGetValue could be handed any other type.
    ASSERT_EQ(CFGetTypeID(zoom), CFNumberGetTypeID());
    CFNumberGetValue(static_cast<CFNumberRef>(zoom), kCFNumberIntType, &value);
    EXPECT_EQ(value, 150);
    CFRelease(zoom);

    CFPropertyListRef units = CFPreferencesCopyValue(CFSTR("Units"), CFSTR("com.example.viewer"),
                                                     kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
    EXPECT_TRUE(CFEqual(units, CFSTR("cm")));
    CFRelease(units);

    // A domain name cannot reach outside the preferences folder: the file
    // beside it is not read, the global value stands.
    ASSERT_TRUE(lumora_test::WriteFile(home.Path() + "/Library/escape.plist",
                                       "<plist version=\"1.0\"><dict><key>Zoom</key><integer>7</integer></dict></plist>"));
    // Joined to the preferences folder, "../escape" would name Library/escape.plist, which holds
    // Zoom 7. The expected 90 is the global value, so that file is not read and the lookup falls
    // through to the global domain.
    CFPropertyListRef escaped = CFPreferencesCopyValue(CFSTR("Zoom"), CFSTR("../escape"), kCFPreferencesCurrentUser,
                                                       kCFPreferencesAnyHost);
    ASSERT_EQ(CFGetTypeID(escaped), CFNumberGetTypeID());
    CFNumberGetValue(static_cast<CFNumberRef>(escaped), kCFNumberIntType, &value);
    EXPECT_EQ(value, 90);
    CFRelease(escaped);

    // Although both files hold Zoom, the expected null for kCFPreferencesAnyUser shows that the
    // files under HOME are read for the current user only.
    EXPECT_EQ(CFPreferencesCopyValue(CFSTR("Zoom"), CFSTR("com.example.viewer"), kCFPreferencesAnyUser,
                                     kCFPreferencesAnyHost),
              nullptr);
}

}  // namespace
