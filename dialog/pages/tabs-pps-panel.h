// The Tabs page: tabs per page.
#pragma once

#include "page-base.h"

class TabsPPSPanel : public Base4Panels {
public:
    TabsPPSPanel() = default;
    wxString GetPanelName() const override { return "TABSPPS"; }

private:
    wxDECLARE_DYNAMIC_CLASS(TabsPPSPanel);
};
