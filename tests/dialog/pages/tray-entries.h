// Page-specific tray entries as the tests of the Page Settings page write
// them: the entry bytes by name, pages as typed, pages read back as text,
// a list stored in a record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "page-ranges.h"
#include "per-page-lists.h"
#include "record.h"

namespace tray_test {

// Byte values of the entry descriptors.
enum : unsigned { SameAsBody = 0, BlankSheet = 1, BlankBeforeFirst = 2, OneSided = 3, TwoSided = 4, Tab = 5 };
enum : unsigned { Auto = 0, Tray1 = 1, Tray2 = 2, LCT = 4, PITray1 = 6, PITray2 = 7 };
enum : unsigned { StapleNone = 1, LeftCorner = 2, RightCorner = 3, TwoStaples = 4, Corner = 5 };

inline PDRangeOf<PDTrayData> Entry(unsigned type, unsigned tray, unsigned sheets, const char* pages,
                                   unsigned staple = 0)
{
    PDRangeOf<PDTrayData> entry;
    entry.value.printType = static_cast<unsigned char>(type);
    entry.value.source = static_cast<unsigned char>(tray);
    entry.value.multipleInsertions = static_cast<unsigned char>(sheets);
    entry.value.staple = static_cast<unsigned char>(staple);
    PDValidatePagesString(pages, &entry.pages, kPDNoPageLimit);
    return entry;
}

inline std::string Pages(const PDRangeOf<PDTrayData>& entry)
{
    return PDRangesToString(entry.pages, nullptr, nullptr);
}

inline void Store(PDCoreData& record, const PDTrayList& list)
{
    std::memset(record.PageSpecificTrays.data, 0, tCDPageSpecificTrays::kWidth);
    ASSERT_TRUE(PDEncodeFromList(list, record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kWidth, nullptr));
}

}  // namespace tray_test
