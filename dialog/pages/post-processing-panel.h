// The Stamp page.
#pragma once

#include "page-base.h"

class PostProcessingPanel : public Base4Panels {
public:
    PostProcessingPanel() = default;
    wxString GetPanelName() const override { return "POSTPROCESSING"; }

private:
    wxDECLARE_DYNAMIC_CLASS(PostProcessingPanel);
};
