// The Tab Settings page.
#pragma once

#include "page-base.h"

class TabSettingsPanel : public Base4Panels {
public:
    TabSettingsPanel() = default;
    wxString GetPanelName() const override { return "TABSETTINGS"; }

private:
    wxDECLARE_DYNAMIC_CLASS(TabSettingsPanel);
};
