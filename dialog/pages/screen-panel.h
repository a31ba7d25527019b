// The Screen page.
#pragma once

#include "page-base.h"

class ScreenPanel : public Base4Panels {
public:
    ScreenPanel() = default;
    wxString GetPanelName() const override { return "SCREEN"; }

private:
    wxDECLARE_DYNAMIC_CLASS(ScreenPanel);
};
