// The Version page.
#pragma once

#include "page-base.h"

class AboutPanel : public Base4Panels {
public:
    AboutPanel() = default;
    wxString GetPanelName() const override { return "ABOUT"; }

private:
    wxDECLARE_DYNAMIC_CLASS(AboutPanel);
};
