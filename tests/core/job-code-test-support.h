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

#include "../common/same-bytes.h"
#include "checksum.h"
#include "page-ranges.h"
#include "per-page-lists.h"
#include "record-defaults.h"
#include "record.h"

namespace job_code_test {

using lumora_test::SameBytes;
using lumora_test::Visible;

// A golden file of tests/data/ps. The placeholder @PDVERSION@ stands for the
// version string, which carries the schema checksum.
inline std::string Golden(const std::string& name)
{
    std::string text = lumora_test::ReadBytes(std::string(LUMORA_TEST_DATA_DIR) + "/ps/" + name);
    const std::string placeholder = "@PDVERSION@";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), PDGetCoreDataVersionString());
    return text;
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
