// The text of the tab preview: line splitting, stacking and placing lines,
// the font's pixel size and the screen faces; no display.
#include "tab-text.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

// Each run of CR and LF characters counts as one break, whatever its mix: a run at the start is
// dropped, a run at the end adds one empty line, and text that is empty or only breaks gives no
// lines at all.
TEST(TabTextLinesTest, SplitsAtRunsOfLineBreaks)
{
    const struct {
        const char* name;
        const char* text;
        std::vector<wxString> lines;
    } cases[] = {
        {"CR LF CR LF is one break", "A\r\n\r\nB", {"A", "B"}},
        {"a trailing break adds an empty line", "A\n", {"A", ""}},
        {"trailing breaks add one empty line", "A\r\n\r", {"A", ""}},
        {"breaks at the start are skipped", "\n\rA\nB", {"A", "B"}},
        {"single line", "Chapter 1", {"Chapter 1"}},
        {"empty text", "", {}},
        {"breaks only", "\r\n\n", {}},
    };
    for (const auto& c : cases) {
        // The case name is streamed into the failure message so that a failing row of the table
        // can be told apart from the others.
        EXPECT_EQ(SplitTabTextLines(wxString::FromUTF8(c.text)), c.lines) << c.name;
    }
}

TEST(TabTextLayoutTest, StacksLinesAlongTheirDirection)
{
    // Each size is the line's extent across, then down: 10 across and 40 down for the first line.
    // The stacking advance uses the first value across and the second down.
    const std::vector<TabLineSize> sizes = {{10, 40}, {12, 30}, {8, 50}};
    const struct {
        const char* name;
        unsigned orientation;
        std::vector<int> ox, oy;
        int bw, bh;
    } cases[] = {
        // Advances are the previous line's size times 1.5, rounded: 15, 18 across; 60, 45 down.
        {"normal goes leftwards", kTabTextNormal, {0, -15, -33}, {0, 0, 0}, -25, 50},
        {"flipped goes rightwards", kTabTextFlipped, {0, 15, 33}, {0, 0, 0}, 41, 50},
        {"vertical goes rightwards", kTabTextVertical, {0, 15, 33}, {0, 0, 0}, 41, 50},
        {"horizontal goes downwards", kTabTextHorizontal, {0, 0, 0}, {0, 60, 105}, 12, 155},
    };
    for (const auto& c : cases) {
        const TabLineLayout layout = LayoutTabLines(c.orientation, sizes, 1.5);
        // This is an ASSERT and not an EXPECT, so the loop below never indexes past a shorter
        // offsets vector.
        ASSERT_EQ(layout.offsets.size(), 3u) << c.name;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(layout.offsets[k].x, c.ox[k]) << c.name << " line " << k;
            EXPECT_EQ(layout.offsets[k].y, c.oy[k]) << c.name << " line " << k;
        }
        EXPECT_EQ(layout.blockWidth, c.bw) << c.name;
        EXPECT_EQ(layout.blockHeight, c.bh) << c.name;
    }
    // No line sizes give no offsets, not a single empty line.
    EXPECT_TRUE(LayoutTabLines(kTabTextNormal, {}, 1.0).offsets.empty());
}

TEST(TabTextLayoutTest, PlacesLinesOnTheTab)
{
    // The fit holds the scale and the tab's left, top, right and bottom edges in pixels: 70 - 10 =
    // 60 across and 220 - 20 = 200 down.
    const TabPreviewFit fit{1.0, 10, 20, 70, 220};   // 60 x 200 pixels
    const std::vector<TabLineSize> sizes = {{20, 80}, {10, 40}};
    // Turned lines stack across at offsets 0 and 20, so the block is 20 + 10 = 30 wide and as tall
    // as the longest line, 80. Stacked lines go down at 0 and 80, so the block is 80 + 40 = 120
    // tall and 20 wide.
    const TabLineLayout turned = LayoutTabLines(kTabTextFlipped, sizes, 1.0);        // block 30 x 80
    const TabLineLayout stacked = LayoutTabLines(kTabTextHorizontal, sizes, 1.0);    // block 20 x 120
    const struct {
        const char* name;
        unsigned orientation, position;
        // The cases hold references to the two layouts above, which outlive the table.
        const TabLineLayout& layout;
        size_t line;
        int shift;
        TabPixelPoint expected;
    } cases[] = {
        {"turned, top", kTabTextFlipped, kTabTextTop, turned, 1, 0, {25 + 20, 20}},
        {"turned, centre, by its own length", kTabTextFlipped, kTabTextCenter, turned, 1, 0, {45, 100}},
        {"turned, bottom, by its own length", kTabTextFlipped, kTabTextBottom, turned, 1, 0, {45, 180}},
        {"turned, shifted right", kTabTextFlipped, kTabTextTop, turned, 0, 7, {32, 20}},
        {"horizontal, each line centred", kTabTextHorizontal, kTabTextTop, stacked, 1, 0, {35, 100}},
        {"horizontal, block centred", kTabTextHorizontal, kTabTextCenter, stacked, 0, 0, {30, 60}},
        {"horizontal, block at the bottom", kTabTextHorizontal, kTabTextBottom, stacked, 1, 0, {35, 180}},
    };
    for (const auto& c : cases) {
        const TabPixelPoint at = PlaceTabLine(c.orientation, c.position, fit, c.shift, c.layout, c.line,
                                              sizes[c.line]);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(TabFontSizeTest, PointsBecomePixelsOfTheScaledTab)
{
    const struct {
        const char* name;
        double scale, points;
        unsigned long unitsPerMm;
        int expected;
    } cases[] = {
        // 12 pt = 4233.3 um; at 0.005 pixels per um that is 21.2 pixels.
        {"micrometres", 0.005, 12, 1000, 21},
        {"record units", 0.005 / 2.54, 12, 2540, 21},
        {"below one pixel", 0.00001, 12, 1000, 1},
        {"70 is read as the default size", 70.0 / (10 * 25400.0 / 72), 10, 1000, 71},
        {"69 stays", 69.0 / (10 * 25400.0 / 72), 10, 1000, 69},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TabFontPixelSize(c.scale, c.points, c.unitsPerMm), c.expected) << c.name;
    }
}

TEST(TabFontFaceTest, ScreenFacesAndTexts)
{
    // The two Japanese settings fonts and the two Latin ones each map to the face name the screen
    // asks for.
    EXPECT_EQ(TabFontScreenFace(*GetTabSettingsFont("Ryumin-Light")), wxString::FromUTF8("ヒラギノ明朝 Pro W3"));
    EXPECT_EQ(TabFontScreenFace(*GetTabSettingsFont("GothicBBB-Medium")), wxString::FromUTF8("ヒラギノ角ゴ Pro W3"));
    EXPECT_EQ(TabFontScreenFace(*GetTabSettingsFont("ArialMT")), "Arial");
    EXPECT_EQ(TabFontScreenFace(*GetTabSettingsFont("Times-Roman")), "Times");

    const wxString japanese = wxString::FromUTF8("第1章");
    // Japanese text with a Japanese font, and Latin text with non-ASCII letters with a Latin font,
    // both come back from PrepareTabText equal to what went in.
    EXPECT_EQ(PrepareTabText(japanese, *GetTabSettingsFont("Ryumin-Light")), japanese);
    EXPECT_EQ(PrepareTabText(wxString::FromUTF8("Größe"), *GetTabSettingsFont("ArialMT")),
              wxString::FromUTF8("Größe"))
        << "Latin-1 text passes through its Latin-1 form unchanged";
}

// The tests' font configuration stands in a free face for every face a tab
// font asks for, so that drawings are the same on every machine.
TEST(TabFontFaceTest, TestFontConfigurationPinsEveryTabFace)
{
    // The source directory macro is joined to the literal at compile time.
    const std::string conf = LUMORA_SOURCE_DIR "/tests/dialog/preview/fonts.conf";
    // A fresh configuration holds only what the test's file loads. FcTrue makes parse errors count
    // as failure, and the ASSERT then stops the test.
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    // The lambda resolves a face the way drawing would. The pattern goes through the file's
    // substitution rules and then the defaults, both of which FcFontMatch needs first. It returns
    // the family of the best match, or an empty string when there is none.
    const auto matchedFamily = [config](const wxString& face) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.utf8_str().data()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        std::string family;
        FcChar8* value = nullptr;
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
            // The family is copied into the std::string before the match is destroyed, because the
            // value points into the match.
            family = reinterpret_cast<const char*>(value);
        }
        if (match) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return family;
    };
    EXPECT_EQ(matchedFamily(TabFontScreenFace(*GetTabSettingsFont("Ryumin-Light"))), "Noto Serif CJK JP");
    EXPECT_EQ(matchedFamily(TabFontScreenFace(*GetTabSettingsFont("GothicBBB-Medium"))), "Noto Sans CJK JP");
    unsigned long count = 0;
    const PDLTabFontEntry* fonts = GetTabSettingsFontList(count);
    // Each entry from index 2 on must resolve to a family other than DejaVu Sans, which the test
    // treats as an unpinned fallback. Entries 0 and 1 are not checked in this loop.
    for (unsigned long k = 2; k < count; ++k) {
        const wxString face = TabFontScreenFace(fonts[k]);
        EXPECT_NE(matchedFamily(face), "DejaVu Sans") << face << " falls back instead of being pinned";
    }
    FcConfigDestroy(config);
}
