// Localized texts in nine languages and the detection of the user's
// language from the locale environment and the preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "../common/environment-helpers.h"
#include "localization.h"

namespace {

// Table column of each ePDLLanguage value, as the table is laid out.
constexpr unsigned kColumn[ePDLLanguage_Count] = {0, 1, 4, 2, 3, 5, 6, 7, 8};
// Column names for failure messages, in table order. The columns are not in ePDLLanguage order:
// kColumn sends language 2 (German, "de" in the code table) to column 4 and language 3 (French) to
// column 2.
const char* const kColumnName[kPDLLocalizationColumnCount] = {
    "English", "Japanese", "French", "Italian", "German", "Spanish", "TraditionalChinese", "SimplifiedChinese", "Korean"};

// Maps null to "<null>", so a null text can be compared and printed; building a std::wstring from
// a null pointer is undefined.
std::wstring Wide(const wchar_t* text) { return text == nullptr ? L"<null>" : text; }

// Id 24 is "On". German reading "Ein" rather than French "Activé" checks the column mapping. The
// loop compares each pointer with the table entry in the mapped column, and nine different words
// show that no two languages share a column.
TEST(LocalizePDLFeature, ReadsTheColumnOfEachLanguage) {
    EXPECT_EQ(Wide(LocalizePDLFeature(ePDLLanguage_German, 24)), L"Ein") << "German id 24 must not read French";
    EXPECT_EQ(Wide(LocalizePDLFeature(ePDLLanguage_French, 24)), L"Activ\u00e9");
    EXPECT_EQ(Wide(LocalizePDLFeature(ePDLLanguage_USEnglish, 24)), L"On");
    std::set<std::wstring> seen;
    for (unsigned language = 0; language < ePDLLanguage_Count; ++language) {
        const wchar_t* text = LocalizePDLFeature(static_cast<ePDLLanguage>(language), 24);
        EXPECT_EQ(text, PDLLocalizationTable[24][kColumn[language]]) << "language " << language;
        seen.insert(Wide(text));
    }
    EXPECT_EQ(seen.size(), 9u) << "each language has its own word for \"On\"";
}

// Values past the last language, up to 255, fall back to the English column.
TEST(LocalizePDLFeature, UnknownLanguagesReadEnglish) {
    for (unsigned language : {9u, 10u, 255u}) {
        EXPECT_EQ(LocalizePDLFeature(static_cast<ePDLLanguage>(language), 580), PDLLocalizationTable[580][0]);
    }
    EXPECT_EQ(Wide(LocalizePDLFeature(static_cast<ePDLLanguage>(9), 580)), L"Cancel");
}

// Ids past the table (836, 837 and the largest 32-bit value) and ids 344 to 347 all return one
// shared empty text, the same pointer each time. Ids 343, 528 and 592 are only required to be
// non-null and empty.
TEST(LocalizePDLFeature, MissingTextsGiveTheSharedEmptyText) {
    const wchar_t* empty = LocalizePDLFeature(ePDLLanguage_USEnglish, 836);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], L'\0');
    for (unsigned language = 0; language < ePDLLanguage_Count; ++language) {
        auto l = static_cast<ePDLLanguage>(language);
        for (unsigned long id : {836ul, 837ul, 4294967295ul, 344ul, 345ul, 346ul, 347ul}) {
            EXPECT_EQ(LocalizePDLFeature(l, id), empty) << "language " << language << ", id " << id;
        }
        for (unsigned long id : {343ul, 528ul, 592ul}) {
            ASSERT_NE(LocalizePDLFeature(l, id), nullptr);
            EXPECT_EQ(LocalizePDLFeature(l, id)[0], L'\0') << "language " << language << ", id " << id;
        }
    }
}

// A rule for each row: a null English entry means null in every language, an empty one means empty
// in every language, and any other means non-empty in every language. Pinning id 832's English
// text catches rows that have shifted.
TEST(PDLLocalizationTable, EveryLanguageHasATextWhereEnglishHasOne) {
    for (unsigned id = 0; id < kPDLLocalizationIdCount; ++id) {
        const wchar_t* english = PDLLocalizationTable[id][0];
        for (unsigned column = 1; column < kPDLLocalizationColumnCount; ++column) {
            const wchar_t* text = PDLLocalizationTable[id][column];
            if (english == nullptr) {
                EXPECT_EQ(text, nullptr) << kColumnName[column] << " id " << id;
            } else if (english[0] == L'\0') {
                EXPECT_TRUE(text != nullptr && text[0] == L'\0') << kColumnName[column] << " id " << id;
            } else {
                EXPECT_TRUE(text != nullptr && text[0] != L'\0') << kColumnName[column] << " id " << id;
            }
        }
    }
    EXPECT_EQ(Wide(PDLLocalizationTable[832][0]), L"Read User auth-Password");
}

// The last two texts: the caption of a printer query that only some of its
// parts answered, and the note that a per-page list has no room left.
TEST(PDLLocalizationTable, PartialAnswerAndFullListTextsInEveryLanguage) {
    struct Row {
        ePDLLanguage language;
        const wchar_t* partial;
        const wchar_t* full;
    } rows[] = {
        {ePDLLanguage_USEnglish, L"Partial Success", L"The list is full: no more entries can be added."},
        {ePDLLanguage_Japanese, L"一部成功", L"リストがいっぱいです。これ以上追加できません。"},
        {ePDLLanguage_German, L"Teilweise erfolgreich",
         L"Die Liste ist voll: Es können keine weiteren Einträge hinzugefügt werden."},
        {ePDLLanguage_French, L"Réussite partielle", L"La liste est pleine\u00a0: impossible d'ajouter d'autres entrées."},
        {ePDLLanguage_Italian, L"Riuscito in parte", L"L'elenco è pieno: non è possibile aggiungere altre voci."},
        {ePDLLanguage_Spanish, L"Parcialmente correcto", L"La lista está llena: no se pueden añadir más entradas."},
        {ePDLLanguage_TraditionalChinese, L"部分成功", L"清單已滿，無法再新增項目。"},
        {ePDLLanguage_SimplifiedChinese, L"部分成功", L"列表已满，无法再添加条目。"},
        {ePDLLanguage_Korean, L"일부 성공", L"목록이 가득 찼습니다. 더 이상 항목을 추가할 수 없습니다."},
    };
    for (const Row& row : rows) {
        // Read through LocalizePDLFeature rather than the table, so the language-to-column mapping
        // is covered as well as the texts.
        EXPECT_EQ(Wide(LocalizePDLFeature(row.language, 833)), row.partial) << row.language;
        EXPECT_EQ(Wide(LocalizePDLFeature(row.language, 834)), row.full) << row.language;
    }
}

TEST(PDLLocalizationTable, NoLanguageIsAnEnglishCopy) {
    // Paper names, weights, screen rulings and numbers read the same in many
    // languages; the words below never do.
    const unsigned words[] = {1, 11, 22, 24, 36, 76, 136, 362, 580};
    // A column counts as translated only if at least 450 ids differ from English. On top of that,
    // every listed word must differ, because a copied English word would not show up in the count
    // alone.
    for (unsigned column = 1; column < kPDLLocalizationColumnCount; ++column) {
        unsigned translated = 0;
        for (unsigned id = 0; id < kPDLLocalizationIdCount; ++id) {
            const wchar_t* english = PDLLocalizationTable[id][0];
            const wchar_t* text = PDLLocalizationTable[id][column];
            if (english != nullptr && text != nullptr && std::wcscmp(english, text) != 0) {
                ++translated;
            }
        }
        EXPECT_GE(translated, 450u) << kColumnName[column];
        for (unsigned id : words) {
            EXPECT_NE(Wide(PDLLocalizationTable[id][column]), Wide(PDLLocalizationTable[id][0]))
                << kColumnName[column] << " id " << id;
        }
    }
}

// Letters to change, add or drop to turn one text into the other.
size_t EditDistance(const std::wstring& a, const std::wstring& b) {
    // Levenshtein distance kept in one row: before the step for character i, row[j] holds the
    // distance between the first i - 1 characters of a and the first j of b, and diagonal keeps
    // the old row[j - 1]. For example, "cat" and "cut" give 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // Takes the cheapest of dropping a[i - 1], adding b[j - 1], or changing one into the
            // other, which is free when they are equal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Printer-trade words that a reader must not take for one another.
TEST(PDLLocalizationTable, TradeTermsStayApart) {
    // Ids 150 and 219 must differ by at least three edits in every language. Because find of an
    // empty text returns 0, not npos, an empty stapling word (id 36) also fails the staple check.
    // Id 348 must equal id 319 exactly.
    for (unsigned column = 1; column < kPDLLocalizationColumnCount; ++column) {
        const std::wstring bypass = Wide(PDLLocalizationTable[150][column]);
        const std::wstring stacker = Wide(PDLLocalizationTable[219][column]);
        EXPECT_GE(EditDistance(bypass, stacker), 3u) << kColumnName[column] << ": bypass tray and stacker";
        // Stapling is not called by the word of the binding position.
        const std::wstring staple = Wide(PDLLocalizationTable[36][column]);
        const std::wstring binding = Wide(PDLLocalizationTable[28][column]);
        EXPECT_EQ(binding.find(staple), std::wstring::npos) << kColumnName[column] << ": staple and binding";
        // The Finishing group's title names finishing, as the Finishing page
        // does, not the end of a task.
        EXPECT_EQ(Wide(PDLLocalizationTable[348][column]), Wide(PDLLocalizationTable[319][column]))
            << kColumnName[column] << ": finishing group title";
    }
}

TEST(PDLLanguageCodeTable, ListsTheCodesInTableOrder) {
    // Rows 6 and 7 both carry "zh"; row 6 is Simplified Chinese, so only its variants tell the two
    // rows apart.
    const char* codes[] = {"en", "ja", "de", "fr", "it", "es", "zh", "zh", "ko"};
    for (unsigned row = 0; row < kPDLLanguageCodeCount; ++row) {
        EXPECT_STREQ(PDLLanguageCodeTable[row].code, codes[row]) << "row " << row;
    }
    EXPECT_EQ(PDLLanguageCodeTable[6].language, ePDLLanguage_SimplifiedChinese);
    EXPECT_STREQ(PDLLanguageCodeTable[7].variants[3], "zh-TW");
    EXPECT_STREQ(PDLLanguageCodeTable[7].variants[4], "");
}

// ---------------------------------------------------------------- detection

struct DetectionCase {
    const char* name;
    lumora_test::Variables environment;
    ePDLLanguage expected;
};

// HOME points to an empty temporary folder, so no preferences file is found and only the locale
// variables decide. A fresh process is needed because detection is fixed once per process.
std::string DetectIn(const lumora_test::Variables& environment) {
    lumora_test::TemporaryFolder home;  // no preferences file
    lumora_test::Variables variables = environment;
    variables.push_back({"HOME", home.Path()});
    return lumora_test::RunInFreshProcess(variables, [] { return std::to_string(PDGetAutoDetectedLanguage()); });
}

class LanguageDetection : public ::testing::TestWithParam<DetectionCase> {};

// The cases show that the first entry of LANGUAGE the table knows wins, with unknown entries and
// one-letter entries skipped. LC_ALL is taken before LANG. Regions are ignored except for Chinese,
// and C, or nothing known at all, gives US English.
TEST_P(LanguageDetection, TakesTheFirstKnownLanguageOfTheUser) {
    EXPECT_EQ(DetectIn(GetParam().environment), std::to_string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageDetection,
    ::testing::Values(
        DetectionCase{"CanadianFrenchThenEnglish", {{"LANGUAGE", "fr_CA:en"}}, ePDLLanguage_French},
        DetectionCase{"DutchThenJapanese", {{"LANGUAGE", "nl:ja"}}, ePDLLanguage_Japanese},
        DetectionCase{"MainlandChinese", {{"LANG", "zh_CN.UTF-8"}}, ePDLLanguage_SimplifiedChinese},
        DetectionCase{"SingaporeChinese", {{"LANG", "zh_SG.UTF-8"}}, ePDLLanguage_SimplifiedChinese},
        DetectionCase{"TaiwanChinese", {{"LANG", "zh_TW.UTF-8"}}, ePDLLanguage_TraditionalChinese},
        DetectionCase{"HongKongChinese", {{"LC_MESSAGES", "zh_HK.UTF-8"}}, ePDLLanguage_TraditionalChinese},
        // Plain "zh" falls through the Simplified row to the last "zh" row.
        DetectionCase{"PlainChinese", {{"LANGUAGE", "zh"}}, ePDLLanguage_TraditionalChinese},
        DetectionCase{"BritishEnglish", {{"LANG", "en_GB.UTF-8"}}, ePDLLanguage_USEnglish},
        DetectionCase{"GermanLocale", {{"LANG", "de_DE.UTF-8"}}, ePDLLanguage_German},
        DetectionCase{"AllBeforeLang", {{"LC_ALL", "ko_KR.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, ePDLLanguage_Korean},
        DetectionCase{"ItalianSwiss", {{"LANGUAGE", "it_CH"}}, ePDLLanguage_Italian},
        DetectionCase{"PortugueseAndDutchOnly", {{"LANGUAGE", "pt:nl"}}, ePDLLanguage_USEnglish},
        DetectionCase{"ShortEntryIsSkipped", {{"LANGUAGE", "x:es"}}, ePDLLanguage_Spanish},
        DetectionCase{"CLocale", {{"LANG", "C.UTF-8"}}, ePDLLanguage_USEnglish},
        DetectionCase{"NothingSet", {}, ePDLLanguage_USEnglish}),
    [](const ::testing::TestParamInfo<DetectionCase>& info) { return std::string(info.param.name); });

struct PreferenceCase {
    const char* name;
    const char* value;  // the plist value of AppleLanguages
    ePDLLanguage expected;
};

class LanguageDetectionFromPreferences : public ::testing::TestWithParam<PreferenceCase> {};

// LANG is Korean here, yet unusable AppleLanguages values give US English, not Korean: once the
// preferences file exists, the cases show that LANG is no longer consulted.
TEST_P(LanguageDetectionFromPreferences, IgnoresWhatItCannotUse) {
    lumora_test::TemporaryFolder home;
    ::mkdir((home.Path() + "/Library").c_str(), 0700);
    ::mkdir((home.Path() + "/Library/Preferences").c_str(), 0700);
    // Stops if the file cannot be written, since without it LANG's Korean would be detected and
    // the case would fail for a different reason. The results of the mkdir calls are only checked
    // through this write.
    ASSERT_TRUE(lumora_test::WriteFile(home.Path() + "/Library/Preferences/.GlobalPreferences.plist",
                                       std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                                   "<dict><key>AppleLanguages</key>") +
                                           GetParam().value + "</dict></plist>\n"));
    std::string result = lumora_test::RunInFreshProcess({{"HOME", home.Path()}, {"LANG", "ko_KR.UTF-8"}},
                                                 [] { return std::to_string(PDGetAutoDetectedLanguage()); });
    EXPECT_EQ(result, std::to_string(GetParam().expected));
}

// Chinese is told apart by script ("zh-Hans", "zh-Hant"). "FR" in capitals is skipped, so "it"
// wins, and non-string entries are passed over. A value that is not an array, or an empty array,
// gives US English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageDetectionFromPreferences,
    ::testing::Values(
        PreferenceCase{"SimplifiedByScript", "<array><string>zh-Hans</string></array>", ePDLLanguage_SimplifiedChinese},
        PreferenceCase{"TraditionalByScript", "<array><string>zh-Hant</string></array>",
                       ePDLLanguage_TraditionalChinese},
        PreferenceCase{"CodesAreCaseSensitive", "<array><string>FR</string><string>it</string></array>",
                       ePDLLanguage_Italian},
        PreferenceCase{"EmptyAndOneLetterEntries", "<array><string></string><string>d</string></array>",
                       ePDLLanguage_USEnglish},
        PreferenceCase{"NonStringEntriesSkipped", "<array><integer>7</integer><true/><string>ja</string></array>",
                       ePDLLanguage_Japanese},
        PreferenceCase{"StringInsteadOfArray", "<string>de</string>", ePDLLanguage_USEnglish},
        PreferenceCase{"DictionaryInsteadOfArray", "<dict><key>de</key><string>de</string></dict>",
                       ePDLLanguage_USEnglish},
        PreferenceCase{"EmptyArray", "<array/>", ePDLLanguage_USEnglish}),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) { return std::string(info.param.name); });

TEST(LanguageDetection, IsDecidedOnceForTheProcess) {
    lumora_test::TemporaryFolder home;
    std::string result = lumora_test::RunInFreshProcess({{"HOME", home.Path()}, {"LANG", "ja_JP.UTF-8"}}, [] {
        ePDLLanguage first = PDGetAutoDetectedLanguage();
        ::setenv("LANG", "de_DE.UTF-8", 1);
        ePDLLanguage second = PDGetAutoDetectedLanguage();
        return std::to_string(first) + " " + std::to_string(second);
    });
    // Both results are the Japanese value: changing LANG after the first detection does not change
    // the answer.
    EXPECT_EQ(result, "1 1");
}

}  // namespace
