// The texts of the printer's PPD file as the print system shows them: for the
// user's language libcups localizes the groups, options, choices and the
// custom size, and every one of those texts must be the localized text table's
// text for the setting, so that the PPD and the dialog say the same. The texts
// are written by resources/tools/ppd-texts.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "descriptors.h"
#include "localization.h"
#include "ppd-test-support.h"
#include "utf8.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct Language {
    const char* name;
    ePDLLanguage language;
    const char* locale;  // LANG of the user
};

const Language kEnglish = {"English", ePDLLanguage_USEnglish, "C"};
const Language kTranslated[] = {
    {"Japanese", ePDLLanguage_Japanese, "ja_JP.UTF-8"},
    {"French", ePDLLanguage_French, "fr_FR.UTF-8"},
    {"Italian", ePDLLanguage_Italian, "it_IT.UTF-8"},
    {"German", ePDLLanguage_German, "de_DE.UTF-8"},
    {"Spanish", ePDLLanguage_Spanish, "es_ES.UTF-8"},
    {"TraditionalChinese", ePDLLanguage_TraditionalChinese, "zh_TW.UTF-8"},
    {"SimplifiedChinese", ePDLLanguage_SimplifiedChinese, "zh_CN.UTF-8"},
    {"Korean", ePDLLanguage_Korean, "ko_KR.UTF-8"},
};

// One shown text of the PPD: what it belongs to and the text.
struct Shown {
    char kind;        // G group, O option, C choice, X custom size, P its parameter
    std::string key;  // the keyword, and the choice or parameter after a space
    std::string text;
};

// The shown texts of the PPD for a user of the locale, as libcups localizes
// them. libcups reads only the translations of the user's language, so each
// language is read in a process of its own.
std::vector<Shown> ShownTexts(const char* locale)
{
    const std::string dump = lumora_test::RunInChild({{"LANG", locale}}, [] {
        std::ostringstream out;
        PPDFileHolder ppd(ppdOpenFile(LUMORA_PPD_FILE));
        if (!ppd || ppdLocalize(ppd.get()) != 0)
            return std::string();
        auto line = [&out](char kind, const std::string& key, const char* text) {
            out << kind << '\x1f' << key << '\x1f' << (text != nullptr ? text : "") << '\n';
        };
        for (int g = 0; g < ppd->num_groups; ++g) {
            const ppd_group_t& group = ppd->groups[g];
            line('G', group.name, group.text);
            for (int o = 0; o < group.num_options; ++o) {
                const ppd_option_t& option = group.options[o];
                line('O', option.keyword, option.text);
                for (int c = 0; c < option.num_choices; ++c)
                    line('C', std::string(option.keyword) + " " + option.choices[c].choice, option.choices[c].text);
            }
        }
        for (int g = 0; g < ppd->num_groups; ++g)
            for (int o = 0; o < ppd->groups[g].num_options; ++o) {
                ppd_coption_t* custom = ppdFindCustomOption(ppd.get(), ppd->groups[g].options[o].keyword);
                if (custom == nullptr)
                    continue;
                line('X', custom->keyword, ppdFindChoice(custom->option, "Custom")->text);
                for (ppd_cparam_t* param = ppdFirstCustomParam(custom); param != nullptr;
                     param = ppdNextCustomParam(custom))
                    line('P', std::string(custom->keyword) + " " + param->name, param->text);
            }
        return out.str();
    });
    std::vector<Shown> shown;
    std::istringstream in(dump);
    std::string row;
    while (std::getline(in, row)) {
        const size_t first = row.find('\x1f');
        const size_t second = row.find('\x1f', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        shown.push_back({row[0], row.substr(first + 1, second - first - 1), row.substr(second + 1)});
    }
    return shown;
}

// A table text as the PPD carries it: without the spaces at its ends, and
// in English written in 7-bit characters, as the PPD's own texts must be.
std::string PPDForm(ePDLLanguage language, unsigned long id)
{
    const UTF8Converter utf8(LocalizePDLFeature(language, id));
    std::string text = utf8.GetUTF8() != nullptr ? utf8.GetUTF8() : "";
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (language == ePDLLanguage_USEnglish)
        for (size_t at; (at = text.find("\u00b0")) != std::string::npos;)
            text.replace(at, std::strlen("\u00b0"), " degrees");
    return text;
}

// The text id the settings give a shown text; PDL_NO_TEXT when they give
// none (groups, the custom size, choices and titles without a caption).
uint32_t SettingsTextId(const Shown& shown)
{
    const size_t space = shown.key.find(' ');
    const std::string keyword = shown.key.substr(0, space);
    // The page region is the page size's twin.
    const PDLFeature* descriptor = DescriptorOf(keyword == "PageRegion" ? "PageSize" : keyword);
    if (descriptor == nullptr)
        return PDL_NO_TEXT;
    if (shown.kind == 'O')
        return descriptor->title;
    if (shown.kind != 'C')
        return PDL_NO_TEXT;
    const std::string choice = shown.key.substr(space + 1);
    for (unsigned i = 0; i < descriptor->count; ++i)
        if (descriptor->choices[i].ppd != nullptr && choice == descriptor->choices[i].ppd)
            return descriptor->choices[i].textId;
    return PDL_NO_TEXT;
}

// The ids whose English text is the English text shown.
std::set<unsigned long> IdsOfEnglish(const std::string& english)
{
    std::set<unsigned long> ids;
    for (unsigned long id = 0; id < kPDLLocalizationIdCount; ++id)
        if (!english.empty() && PPDForm(ePDLLanguage_USEnglish, id) == english)
            ids.insert(id);
    return ids;
}

// What the print system shows nowhere: the custom page size's parameters
// that it fills itself, which keep their names, and the custom choice that
// libcups gives the page region, the page size's twin.
bool IsHiddenText(const Shown& shown)
{
    return shown.key == "PageSize WidthOffset" || shown.key == "PageSize HeightOffset" ||
           shown.key == "PageSize Orientation" || shown.key == "PageRegion Custom";
}

std::string Describe(const Shown& shown) { return std::string(1, shown.kind) + " " + shown.key; }

TEST(PPDTexts, EnglishTextsAreTheSettingsTexts)
{
    const std::vector<Shown> english = ShownTexts(kEnglish.locale);
    ASSERT_GT(english.size(), 400u);
    for (const Shown& shown : english) {
        if (IsHiddenText(shown))
            continue;
        const uint32_t id = SettingsTextId(shown);
        if (id != PDL_NO_TEXT)
            EXPECT_EQ(shown.text, PPDForm(ePDLLanguage_USEnglish, id)) << Describe(shown) << " (text " << id << ")";
        else
            EXPECT_FALSE(IdsOfEnglish(shown.text).empty())
                << Describe(shown) << ": \"" << shown.text << "\" is no text of the table";
    }
}

TEST(PPDTexts, TheMediaWeightsShowTheirWeightRanges)
{
    std::map<std::string, std::string> texts;
    for (const Shown& shown : ShownTexts(kEnglish.locale))
        texts[shown.key] = shown.text;
    EXPECT_EQ(texts["ZQMediaWeight Thin2"], "40-49 g/m2");
    EXPECT_EQ(texts["ZQMediaWeight Thick8"], "245-300 g/m2");
    EXPECT_EQ(texts["ZQWaitMode"], PPDForm(ePDLLanguage_USEnglish, sPDLWaitMode.title));
}

TEST(PPDTexts, NamesItsEightTranslations)
{
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    ppd_attr_t* languages = ppdFindAttr(ppd.get(), "cupsLanguages", nullptr);
    ASSERT_NE(languages, nullptr);
    EXPECT_STREQ(languages->value, "ja fr it de es zh_TW zh_CN ko");
}

class PPDTranslation : public ::testing::TestWithParam<Language> {};

// Every text a user of the language sees is the table's text of that
// language for the setting; where the settings give no id, the one of the
// English text shown.
TEST_P(PPDTranslation, EveryTextIsTheTablesText)
{
    const Language& language = GetParam();
    const std::vector<Shown> english = ShownTexts(kEnglish.locale);
    const std::vector<Shown> translated = ShownTexts(language.locale);
    ASSERT_EQ(translated.size(), english.size());
    int localized = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        const Shown& shown = translated[i];
        ASSERT_EQ(shown.key, english[i].key);
        if (IsHiddenText(shown))
            continue;
        localized += shown.text != english[i].text;
        const uint32_t id = SettingsTextId(shown);
        if (id != PDL_NO_TEXT) {
            EXPECT_EQ(shown.text, PPDForm(language.language, id)) << Describe(shown) << " (text " << id << ")";
            continue;
        }
        std::set<std::string> allowed;
        for (unsigned long match : IdsOfEnglish(english[i].text))
            allowed.insert(PPDForm(language.language, match));
        EXPECT_TRUE(allowed.count(shown.text))
            << Describe(shown) << ": \"" << shown.text << "\" is not the text of \"" << english[i].text << "\"";
    }
    // Not left in English: most texts differ (sizes and numbers may not).
    EXPECT_GT(localized, static_cast<int>(english.size()) / 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, PPDTranslation, ::testing::ValuesIn(kTranslated),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

}  // namespace
