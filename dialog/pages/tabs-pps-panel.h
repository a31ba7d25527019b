// The Tabs page: tabs per page.
#pragma once

#include <list>

#include "page-base.h"
#include "per-page-lists.h"

// One entry of the page's tab list: its own tab, the tab sheets it inserts
// (in display order) and the pages it applies to.
struct TabPageEntry {
    PDTabSubData tab;
    std::list<PDTabSubData> tabs;
    std::list<PDPageRange> pages;
};
typedef std::list<TabPageEntry> TabTree;

class TabsPPSPanel : public Base4Panels {
public:
    TabsPPSPanel() = default;
    wxString GetPanelName() const override { return "TABSPPS"; }

    // The entries in display order.
    const TabTree& GetTabTree() const { return tabTree_; }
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
    // The x position of the page's tab preview in its parent, and the size
    // of its pictures; 20 and 30 while the page has no preview.
    virtual int GetPreviewWidth() const { return 20; }
    virtual int GetPreviewExtent() const { return 30; }

protected:
    TabTree tabTree_;

private:
    void Locate(int row, const TabPageEntry** entryOut, const PDTabSubData** tabOut) const
    {
        if (row < 0)
            return;
        for (const TabPageEntry& entry : tabTree_) {
            const bool withTabs = entry.tab.insert == 1 || entry.tab.insert == 2;
            const int tabs = withTabs ? static_cast<int>(entry.tabs.size()) : 0;
            if (row <= tabs) {
                const PDTabSubData* tab = &entry.tab;
                const int pageRow = entry.tab.insert == 1 ? tabs : 0;
                if (row != pageRow) {
                    int index = entry.tab.insert == 1 ? row : row - 1;
                    auto it = entry.tabs.begin();
                    std::advance(it, index);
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

    wxDECLARE_DYNAMIC_CLASS(TabsPPSPanel);
};
