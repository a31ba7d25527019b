// The Tabs page: tabs per page.
#pragma once

#include "page-base.h"
#include "tab-tree.h"

class TabsPPSPanel : public Base4Panels, public TabTreeSource {
public:
    TabsPPSPanel() = default;
    wxString GetPanelName() const override { return "TABSPPS"; }

    const TabTree& GetTabTree() const override { return tabTree_; }
    // 20 and 30 while the page has no tab preview.
    int GetPreviewWidth() const override { return 20; }
    int GetPreviewExtent() const override { return 30; }

protected:
    TabTree tabTree_;

private:
    wxDECLARE_DYNAMIC_CLASS(TabsPPSPanel);
};
