// Per-page lists for the tests of the Tabs page: entries made in a line or
// two, and a record's PageSpecificTrays written and read back as they are.
#pragma once

#include <gtest/gtest.h>

#include <list>

#include "per-page-lists.h"
#include "record.h"
#include "tabs-pps-entries.h"

namespace tab_lists {

inline PDTabSubData Inserted(unsigned char type, const char* text, unsigned char position = 0)
{
    PDTabSubData tab;
    tab.tabType = type;
    tab.tabPosition = position;
    tab.SetText(text);
    return tab;
}

// An entry of print type on from..to, on tray 2 (a byte the Tabs page never
// edits).
inline PDRangeOf<PDTrayData> TrayOn(unsigned char printType, unsigned short from, unsigned short to)
{
    PDRangeOf<PDTrayData> entry;
    entry.value.printType = printType;
    entry.value.source = 2;
    entry.pages.push_back(PDPageRange(from, to));
    return entry;
}

inline PDRangeOf<PDTrayData> TabOn(unsigned short page, const char* text = "")
{
    PDRangeOf<PDTrayData> entry = TrayOn(ePDLPPSPrintType_Tab, page, page);
    entry.value.tab.SetText(text);
    return entry;
}

// The entry with its own tab's page mode and insert, and those tabs inserted.
inline PDRangeOf<PDTrayData> WithTabs(PDRangeOf<PDTrayData> entry, unsigned char pageMode, unsigned char insert,
                                      const std::list<PDTabSubData>& tabs)
{
    entry.value.tab.pageMode = pageMode;
    entry.value.tab.insert = insert;
    entry.value.insertions = tabs;
    return entry;
}

inline void Put(PDCoreData& record, const PDTrayList& list)
{
    ASSERT_TRUE(EncodeTabTrayList(list, record.PageSpecificTrays.bytes()));
}

// In the stored order.
inline PDTrayList Stored(const PDCoreData& record)
{
    PDTrayList list;
    PDDecodeToList(record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kSize, list, false);
    return list;
}

}  // namespace tab_lists
