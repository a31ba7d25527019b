// The Paper page: the trays' media and the printer's papers.
#pragma once

#include "page-base.h"

class PaperPanel : public Base4Panels {
public:
    PaperPanel() = default;
    wxString GetPanelName() const override { return "PAPER"; }

private:
    wxDECLARE_DYNAMIC_CLASS(PaperPanel);
};
