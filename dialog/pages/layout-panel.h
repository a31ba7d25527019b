// The Layout page: orientation, layout, two-sided printing, output and
// original size, imposition, binding, pages per sheet, gutter and creep (in
// the user's measuring unit), zoom, fit and full bleed, with the print, fold
// and collate previews. Choosing Booklet sets the booklet's finishing; a
// change of what decides the binding side moves the binding to the side
// that suits, when that keeps the user's change.
#pragma once

#include "page-base.h"

class PDVChoice;
class PDVRadioPanel;

class LayoutPanel : public Base4Panels {
public:
    LayoutPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;

    void ApplyBookletFinishing(wxEvent& event);
    void AdjustBindingSide(wxEvent& event);

private:
    PDVChoice* layoutChoice_ = nullptr;
    PDVChoice* targetPaperSizeChoice_ = nullptr;
    PDVChoice* pageSizeChoice_ = nullptr;
    PDVChoice* revSide2RRChoice_ = nullptr;
    PDVRadioPanel* imposDirPanel_ = nullptr;
    PDVRadioPanel* orientationPanel_ = nullptr;
    PDVChoice* nUpCountChoice_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LayoutPanel);
};
