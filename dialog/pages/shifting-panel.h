// The Image Shift page: whose shift settings the printer uses, the front
// and back shifts in the user's measuring unit, the print position, and the
// shifted-page and print-position previews. Every control is a binding;
// which are enabled follows the application's rules.
#pragma once

#include "page-base.h"

class ShiftingPanel : public Base4Panels {
public:
    ShiftingPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;

private:
    void OnPaintShiftingPreview(wxPaintEvent& event);
    void OnPaintPrintPositionPreview(wxPaintEvent& event);

    wxDECLARE_DYNAMIC_CLASS(ShiftingPanel);
};
