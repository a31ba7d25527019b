// The Cover page: header page tray; for the front and the back cover the
// tray, whether it is printed, its named paper, the post-inserter tray and
// its sheet count; the transparency interleave tray and whether its sheets
// are printed; with the cover and interleave previews. Every control works
// through its binding: the page adds only the paper-name lists and the
// previews.
#pragma once

#include "page-base.h"

class CoverPanel : public Base4Panels {
public:
    CoverPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    // The paper names come from the printer once the page is on the screen.
    void AskPrinter() override { AskForPaperNames(); }

    void OnPaintCoverPreview(wxPaintEvent& event);
    void OnPaintOHPPreview(wxPaintEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(CoverPanel);
};
