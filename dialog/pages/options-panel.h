// The Configure page: installed options and application settings.
#pragma once

#include "page-base.h"

class OptionsPanel : public Base4Panels {
public:
    OptionsPanel() = default;
    wxString GetPanelName() const override { return "OPTIONS"; }

private:
    wxDECLARE_DYNAMIC_CLASS(OptionsPanel);
};
