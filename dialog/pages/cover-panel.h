// The Cover page.
#pragma once

#include "page-base.h"

class CoverPanel : public Base4Panels {
public:
    CoverPanel() = default;
    wxString GetPanelName() const override { return "COVER"; }

private:
    wxDECLARE_DYNAMIC_CLASS(CoverPanel);
};
