// The Page Settings page: trays per page.
#pragma once

#include "page-base.h"

class TraysPPSPanel : public Base4Panels {
public:
    TraysPPSPanel() = default;
    wxString GetPanelName() const override { return "TRAYSPPS"; }
    bool InitAtCreation() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(TraysPPSPanel);
};
