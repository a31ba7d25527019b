// The Layout page.
#pragma once

#include "page-base.h"

class LayoutPanel : public Base4Panels {
public:
    LayoutPanel() = default;
    wxString GetPanelName() const override { return "LAYOUT"; }

private:
    wxDECLARE_DYNAMIC_CLASS(LayoutPanel);
};
