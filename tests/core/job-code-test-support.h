// What the job code tests share: golden files of PostScript blocks compared
// byte for byte, and records with page-specific trays and chapters.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>

#include "checksum.h"
#include "page-ranges.h"
#include "per-page-lists.h"
#include "record-defaults.h"
#include "record.h"

namespace job_code_test {

// A golden file of tests/data/ps. The placeholder @PDVERSION@ stands for the
// version string, which carries the schema checksum.
inline std::string Golden(const std::string& name)
{
    std::ifstream in(std::string(LUMORA_TEST_DATA_DIR) + "/ps/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const std::string placeholder = "@PDVERSION@";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), PDGetCoreDataVersionString());
    return text;
}

// A line with its CR and LF made visible.
inline std::string Visible(const std::string& line)
{
    std::string text;
    for (char c : line) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

// Splits after every LF, keeping the line ends.
inline std::list<std::string> Lines(const std::string& text)
{
    std::list<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// Exact comparison that names the first line that differs.
inline ::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const std::list<std::string> want = Lines(expected);
    const std::list<std::string> got = Lines(actual);
    auto w = want.begin();
    auto g = got.begin();
    unsigned line = 1;
    while (w != want.end() && g != got.end() && *w == *g) {
        ++w;
        ++g;
        ++line;
    }
    return ::testing::AssertionFailure()
           << "first difference in line " << line << "\n  expected: "
           << (w == want.end() ? std::string("<end>") : Visible(*w))
           << "\n  actual:   " << (g == got.end() ? std::string("<end>") : Visible(*g));
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& actual)
{
    const std::string expected = Golden(name);
    if (expected.empty())
        return ::testing::AssertionFailure() << "golden file " << name << " missing or empty";
    return SameBytes(expected, actual);
}

// The default record of this process (its page and tab defaults follow the
// locale the tests run in).
inline std::unique_ptr<PDCoreData> DefaultRecord()
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    return record;
}

inline std::list<PDPageRange> Pages(unsigned short from, unsigned short to)
{
    return std::list<PDPageRange>{PDPageRange(from, to)};
}

inline PDTabSubData Tab(unsigned char pageMode, unsigned char tabType, unsigned char insert,
                        unsigned char number, const std::string& text)
{
    PDTabSubData tab;
    tab.pageMode = pageMode;
    tab.tabType = tabType;
    tab.insert = insert;
    tab.tabPosition = number;
    tab.SetText(text);
    return tab;
}

inline PDRangeOf<PDTrayData> TrayEntry(unsigned char printType, unsigned char source,
                                       const std::list<PDPageRange>& pages)
{
    PDRangeOf<PDTrayData> entry;
    entry.value.printType = printType;
    entry.value.source = source;
    entry.pages = pages;
    return entry;
}

inline PDRangeOf<PDTrayData> TabEntry(const PDTabSubData& tab, const std::list<PDPageRange>& pages)
{
    PDRangeOf<PDTrayData> entry = TrayEntry(ePDLPPSPrintType_Tab, ePDLPPSSource_Auto, pages);
    entry.value.tab = tab;
    return entry;
}

inline void SetPageSpecificTrays(PDCoreData& record, const PDTrayList& list)
{
    EXPECT_TRUE(PDEncodeFromList(list, record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, nullptr));
}

inline void SetChapters(PDCoreData& record, const std::list<PDPageRange>& chapters)
{
    record.ChapterMode.value = ePDLChapterMode_True;
    unsigned long pos = 0;
    EXPECT_TRUE(PDWriteRangeToBuffer(chapters, record.ChapterPages.bytes(), tCDChapterPages::kSize, pos));
}

}  // namespace job_code_test
