// The Finishing page: paper tray and the paper loaded in it, output tray,
// binding side, staple, punch, the fold group (fold, folding direction,
// stitch, trim), face up, reverse order, collation, divided output and
// offset, with the print, fold and collate previews. The page keeps no
// state: its windows follow the record through the dispatch alone.
#pragma once

#include "page-base.h"

class FinishingPanel : public Base4Panels {
public:
    FinishingPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    // The paper names come from the printer once the page is on the screen.
    void AskPrinter() override { AskForPaperNames(); }

private:
    wxDECLARE_DYNAMIC_CLASS(FinishingPanel);
};
