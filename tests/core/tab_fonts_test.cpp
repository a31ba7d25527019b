// The fonts of the tab texts: the list as the printer names its fonts, the
// look-ups by PostScript name, vertical text and UTF-8, and the default font
// per language, also for the language detected from the user's locale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "descriptors.h"
#include "localization.h"
#include "tab-fonts.h"

namespace {

std::string Narrow(const wchar_t* text)
{
    std::string result;
    for (; text && *text; ++text)
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    return result;
}

// The list is the table itself, not a copy: the pointer equals the first row, and count covers all
// 62 rows.
TEST(TabFontListTest, SixtyTwoFontsFromTheFirstRow)
{
    unsigned long count = 0;
    const PDLTabFontEntry* list = GetTabSettingsFontList(count);
    EXPECT_EQ(count, 62u);
    EXPECT_EQ(list, &PDLTabFontTable[0]);
    EXPECT_STREQ(list[0].regular, "Ryumin-Light");
    EXPECT_STREQ(list[count - 1].regular, "ZapfDingbats");
}

// Checks every row, with rows named 1-based in messages to match the row numbers used in the other
// tests.
TEST(TabFontListTest, EveryFontHasANameAndOnlyTheJapaneseFontsAreVerticalAndUTF8)
{
    std::set<std::string> regularNames;
    for (unsigned i = 0; i < kPDLTabFontCount; ++i) {
        const PDLTabFontEntry& font = PDLTabFontTable[i];
        const std::string row = "row " + std::to_string(i + 1) + " " + Narrow(font.displayName);
        ASSERT_NE(font.displayName, nullptr) << row;
        EXPECT_NE(font.displayName[0], L'\0') << row;
        ASSERT_NE(font.regular, nullptr) << row;
        // Regular names must be unique, since the look-up by name returns a single row.
        EXPECT_TRUE(regularNames.insert(font.regular).second) << row << " repeats " << font.regular;
        // The other faces may be empty strings but never null.
        EXPECT_NE(font.bold, nullptr) << row;
        EXPECT_NE(font.italic, nullptr) << row;
        EXPECT_NE(font.boldItalic, nullptr) << row;
        // Only the first two rows are treated as Japanese, so moving them from the top fails the
        // vertical and UTF-8 checks.
        const bool japanese = i < 2;
        EXPECT_EQ(font.verticalKind, japanese ? 2u : 0u) << row;
        EXPECT_EQ(font.notUTF8, japanese ? 0u : 1u) << row;
    }
}

TEST(TabFontListTest, RowsAsThePrinterNamesThem)
{
    // row is 1-based; an empty face name means the font has no such face.
    const struct {
        unsigned row;
        const wchar_t* display;
        const char *regular, *bold, *italic, *boldItalic;
    } cases[] = {
        {1, L"L \u30EA\u30E5\u30A6\u30DF\u30F3 L-KL", "Ryumin-Light", "", "", ""},
        {2, L"M \u4E2D\u30B4\u30B7\u30C3\u30AF BBB", "GothicBBB-Medium", "", "", ""},
        {3, L"Albertus MT", "AlbertusMT", "", "AlbertusMT-Italic", ""},
        {8, L"Arial", "ArialMT", "Arial-BoldMT", "Arial-ItalicMT", "Arial-BoldItalicMT"},
        {16, L"Clarendon", "Clarendon", "Clarendon-Bold", "", ""},
        {22, L"Courier", "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
        // The bold-italic face's name is shortened on the printer.
        {33, L"Helvetica Condensed", "Helvetica-Condensed", "Helvetica-Condensed-Bold",
         "Helvetica-Condensed-Oblique", "Helvetica-Condensed-BoldObl"},
        {37, L"Hoefler Text", "HoeflerText-Regular", "", "HoeflerText-Italic", ""},
        {52, L"Times", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
        // The light condensed font is served by the bold condensed faces.
        {55, L"Univers 47 CondensedLight", "Univers-CondensedBold", "", "Univers-CondensedBoldOblique", ""},
        {58, L"Univers Extended", "Univers-Extended", "Univers-BoldExt", "Univers-ExtendedObl",
         "Univers-BoldExtObl"},
        {60, L"Wingdings Regular", "Wingdings-Regular", "", "", ""},
        {61, L"ZapfChancery", "ZapfChancery-MediumItalic", "", "", ""},
        {62, L"ZapfDingbats", "ZapfDingbats", "", "", ""},
    };
    for (const auto& c : cases) {
        // Converts the 1-based row to the table index.
        const PDLTabFontEntry& font = PDLTabFontTable[c.row - 1];
        const std::string row = "row " + std::to_string(c.row);
        EXPECT_EQ(std::wstring(font.displayName), std::wstring(c.display)) << row;
        EXPECT_STREQ(font.regular, c.regular) << row;
        EXPECT_STREQ(font.bold, c.bold) << row;
        EXPECT_STREQ(font.italic, c.italic) << row;
        EXPECT_STREQ(font.boldItalic, c.boldItalic) << row;
    }
}

// Only an exact, case-sensitive match on a regular name finds a row; display names, other faces,
// prefixes, trailing blanks, empty and null all give nullptr.
TEST(TabFontLookupTest, ByRegularPostScriptNameOnly)
{
    const struct {
        const char* name;
        const char* font;
        int row;  // 0: none
    } cases[] = {
        {"PostScript name", "ArialMT", 8},
        {"display name is not a PostScript name", "Arial", 0},
        {"bold face is not a regular name", "Arial-BoldMT", 0},
        {"case matters", "arialmt", 0},
        {"a prefix is not the name", "Times", 0},
        {"trailing blank", "ArialMT ", 0},
        {"empty", "", 0},
        {"null", nullptr, 0},
        {"first row", "Ryumin-Light", 1},
        {"odd row", "Univers-CondensedBold", 55},
        {"last row", "ZapfDingbats", 62},
    };
    // row 0 in a case means no match is expected.
    for (const auto& c : cases) {
        const PDLTabFontEntry* font = GetTabSettingsFont(c.font);
        if (c.row == 0)
            EXPECT_EQ(font, nullptr) << c.name;
        else
            EXPECT_EQ(font, &PDLTabFontTable[c.row - 1]) << c.name;
    }
}

// Vertical text and UTF-8 hold only for the regular names of the first two rows; unknown, partial,
// empty and null names give false for both.
TEST(TabFontLookupTest, VerticalTextAndUTF8)
{
    const struct {
        const char* font;
        bool vertical, utf8;
    } cases[] = {
        {"Ryumin-Light", true, true},
        {"GothicBBB-Medium", true, true},
        {"Times-Roman", false, false},
        {"Courier", false, false},
        {"ArialMT", false, false},
        {"Arial", false, false},
        {"Ryumin", false, false},
        {"", false, false},
        {nullptr, false, false},
    };
    for (const auto& c : cases) {
        // Null is printed as "(null)" because a null pointer cannot build a std::string.
        const std::string name = c.font ? c.font : "(null)";
        EXPECT_EQ(CanHandleVerticalOrientation(c.font), c.vertical) << name;
        EXPECT_EQ(CanHandleUTF8(c.font), c.utf8) << name;
    }
}

// Japanese maps to the first row's font and every other value, including the out-of-range 10 and
// 255, maps to the same fallback.
TEST(TabFontDefaultTest, JapaneseGetsRyuminEveryOtherLanguageArial)
{
    const struct {
        unsigned language;
        const char* font;
    } cases[] = {
        {ePDLLanguage_USEnglish, "ArialMT"},
        {ePDLLanguage_Japanese, "Ryumin-Light"},
        {ePDLLanguage_German, "ArialMT"},
        {ePDLLanguage_French, "ArialMT"},
        {ePDLLanguage_Italian, "ArialMT"},
        {ePDLLanguage_Spanish, "ArialMT"},
        {ePDLLanguage_TraditionalChinese, "ArialMT"},
        {ePDLLanguage_SimplifiedChinese, "ArialMT"},
        {ePDLLanguage_Korean, "ArialMT"},
        {10, "ArialMT"},
        {255, "ArialMT"},
    };
    // The enum is built from plain numbers so values with no enumerator can be passed.
    for (const auto& c : cases)
        EXPECT_EQ(PDGetDefaultTabFont(static_cast<ePDLLanguage>(c.language)), c.font)
            << "language " << c.language;
    // 9 stands for the detected language.
    EXPECT_EQ(PDGetDefaultTabFont(ePDLLanguage_Count), PDGetDefaultTabFont(PDGetAutoDetectedLanguage()));
    // In this process the vertical font is the first row's regular name.
    EXPECT_EQ(GetValidVerticalFont(), "Ryumin-Light");
}

// The detected language is decided once per process, from the user's locale
// environment. Each case runs in a fresh process of this test program with
// that environment, and reports the default font and the vertical font.
void SetLocaleEnvironment(const char* language, const char* locale)
{
    // All four variables are set and overwritten, so whichever one the detection reads sees the
    // same locale.
    setenv("LANGUAGE", language, 1);
    setenv("LC_ALL", locale, 1);
    setenv("LC_MESSAGES", locale, 1);
    setenv("LANG", locale, 1);
}

// Prints to stderr because EXPECT_EXIT matches its pattern against the child's stderr, then exits
// with 0 for ExitedWithCode(0).
void ReportFontsAndExit()
{
    std::fprintf(stderr, "default=%s vertical=%s\n", PDGetDefaultTabFont(ePDLLanguage_Count).c_str(),
                 GetValidVerticalFont().c_str());
    std::exit(0);
}

class TabFontLocaleTest : public ::testing::Test {
protected:
    // The threadsafe style runs the test program again for each case, so the once-per-process
    // language detection happens in a fresh process with the environment the case sets.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A Japanese locale gives the first row's font both as the default and as the vertical font.
TEST_F(TabFontLocaleTest, JapaneseUserGetsRyuminForBoth)
{
    EXPECT_EXIT(
        {
            SetLocaleEnvironment("ja", "ja_JP.UTF-8");
            ReportFontsAndExit();
        },
        ::testing::ExitedWithCode(0), "default=Ryumin-Light vertical=Ryumin-Light");
}

// The other three variables are removed so they cannot override LANG; a Japanese LANG alone must
// still be detected.
TEST_F(TabFontLocaleTest, JapaneseFromTheLocaleAloneCounts)
{
    EXPECT_EXIT(
        {
            unsetenv("LANGUAGE");
            unsetenv("LC_ALL");
            unsetenv("LC_MESSAGES");
            setenv("LANG", "ja_JP.UTF-8", 1);
            ReportFontsAndExit();
        },
        ::testing::ExitedWithCode(0), "default=Ryumin-Light vertical=Ryumin-Light");
}

// An English locale moves the default to the fallback, but the vertical font stays the first
// row's.
TEST_F(TabFontLocaleTest, EnglishUserGetsArialAndTheFirstVerticalFont)
{
    EXPECT_EXIT(
        {
            SetLocaleEnvironment("en_US", "en_US.UTF-8");
            ReportFontsAndExit();
        },
        ::testing::ExitedWithCode(0), "default=ArialMT vertical=Ryumin-Light");
}

// A non-Japanese Asian locale gets the same fallback as English, not one of the vertical fonts.
TEST_F(TabFontLocaleTest, KoreanUserGetsArial)
{
    EXPECT_EXIT(
        {
            SetLocaleEnvironment("ko", "ko_KR.UTF-8");
            ReportFontsAndExit();
        },
        ::testing::ExitedWithCode(0), "default=ArialMT vertical=Ryumin-Light");
}

}  // namespace
