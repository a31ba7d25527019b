// What the tab tree of the Tabs page reads from its page: the page's entries
// and, per row of the tree, the entry and the tab shown there, and where the
// page's tab preview lies.
#pragma once

#include <iterator>
#include <list>

#include "per-page-lists.h"

// One entry of the page's tab list: its own tab, the tab sheets it inserts
// (in display order) and the pages it applies to.
struct TabPageEntry {
    PDTabSubData tab;
    std::list<PDTabSubData> tabs;
    std::list<PDPageRange> pages;
    // The rest of the record's entry (tray, paper, finishing), which the
    // page never edits and writes back as it was.
    PDTrayData stored;
    // Set when the page shows the entry cut down to a plain tab (Tab Image
    // Shift): stored then also holds the entry's own and inserted tabs as
    // the record has them, and only the pages and the tab type go back.
    bool cutDown = false;
};
typedef std::list<TabPageEntry> TabTree;

// The rows of an entry: its page row, and its inserted tabs when they go
// before (insert 1) or after (2) it.
inline int TabRowsOf(const TabPageEntry& entry)
{
    const bool withTabs = entry.tab.insert == 1 || entry.tab.insert == 2;
    return 1 + (withTabs ? static_cast<int>(entry.tabs.size()) : 0);
}

class TabTreeSource {
public:
    virtual ~TabTreeSource() = default;

    // The entries in display order.
    virtual const TabTree& GetTabTree() const = 0;
    // The entry and the tab shown on a row (the entry's own tab on its page
    // row); null for a negative row or one past the last. An entry whose
    // tabs go before it (insert 1) shows its tab rows and then its page row,
    // one whose tabs go after it (2) its page row and then its tab rows, any
    // other only its page row.
    const TabPageEntry* GetPageEntryAtRow(int row) const
    {
        const TabPageEntry* entry = nullptr;
        Locate(row, &entry, nullptr);
        return entry;
    }
    const PDTabSubData* GetTabEntryAtRow(int row) const
    {
        const PDTabSubData* tab = nullptr;
        Locate(row, nullptr, &tab);
        return tab;
    }
    // Where the first tab column starts in the tree, and the width of one
    // tab column (the second starts at their sum).
    virtual int GetPreviewWidth() const = 0;
    virtual int GetPreviewExtent() const = 0;

private:
    void Locate(int row, const TabPageEntry** entryOut, const PDTabSubData** tabOut) const
    {
        if (row < 0)
            return;
        for (const TabPageEntry& entry : GetTabTree()) {
            const int tabs = TabRowsOf(entry) - 1;
            if (row <= tabs) {
                const PDTabSubData* tab = &entry.tab;
                const int pageRow = entry.tab.insert == 1 ? tabs : 0;
                if (row != pageRow) {
                    auto it = entry.tabs.begin();
                    std::advance(it, entry.tab.insert == 1 ? row : row - 1);
                    tab = &*it;
                }
                if (entryOut != nullptr)
                    *entryOut = &entry;
                if (tabOut != nullptr)
                    *tabOut = tab;
                return;
            }
            row -= tabs + 1;
        }
    }
};
