// The Forms page.
#pragma once

#include "page-base.h"

class FormsPanel : public Base4Panels {
public:
    FormsPanel() = default;
    wxString GetPanelName() const override { return "FORMS"; }
    bool InitAtCreation() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(FormsPanel);
};
