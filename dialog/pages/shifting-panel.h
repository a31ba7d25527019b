// The Image Shift page.
#pragma once

#include "page-base.h"

class ShiftingPanel : public Base4Panels {
public:
    ShiftingPanel() = default;
    wxString GetPanelName() const override { return "SHIFTING"; }

private:
    wxDECLARE_DYNAMIC_CLASS(ShiftingPanel);
};
