// The Workflow page.
#pragma once

#include "page-base.h"

class WorkflowPanel : public Base4Panels {
public:
    WorkflowPanel() = default;
    wxString GetPanelName() const override { return "WORKFLOW"; }

private:
    wxDECLARE_DYNAMIC_CLASS(WorkflowPanel);
};
