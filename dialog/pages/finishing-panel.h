// The Finishing page.
#pragma once

#include "page-base.h"

class FinishingPanel : public Base4Panels {
public:
    FinishingPanel() = default;
    wxString GetPanelName() const override { return "FINISHING"; }

private:
    wxDECLARE_DYNAMIC_CLASS(FinishingPanel);
};
