// The Stamp page: the date stamp, page numbering and set numbering.
#pragma once

#include "page-base.h"

class PostProcessingPanel : public Base4Panels {
public:
    PostProcessingPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;

private:
    wxDECLARE_DYNAMIC_CLASS(PostProcessingPanel);
};
