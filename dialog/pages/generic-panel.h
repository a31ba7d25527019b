// The Basic page: paper, orientation, tray, staple, punch and the quick-print buttons.
#pragma once

#include "page-base.h"

class GenericPanel : public Base4Panels {
public:
    GenericPanel() = default;
    wxString GetPanelName() const override { return "GENERIC"; }

private:
    wxDECLARE_DYNAMIC_CLASS(GenericPanel);
};
