// The Configure page: which options the printer has installed (set by hand
// or asked of the printer), and the dialog's preferences (keyring use,
// measuring unit, paper-weight unit, language) beside the job's enhanced
// security. The options and the preferences take effect, and are stored,
// at once, whether the dialog ends with OK or not.
#pragma once

#include "page-base.h"

class PDVCheckBox;
class wxButton;
class wxStaticText;

class OptionsPanel : public Base4Panels {
public:
    OptionsPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    // The first showing in each opening of the dialog asks the printer.
    void OnPageShown() override;
    void AskPrinter() override;
    void OnPageHidden() override;
    // Asks the printer for its installed options (the button's handler).
    void OnGather(wxCommandEvent& event);

private:
    PrinterDriverApp* app_ = nullptr;
    PDVCheckBox* normalize_ = nullptr;
    wxButton* gather_ = nullptr;
    wxStaticText* result_ = nullptr;
    // The page is the shown one; this opening of the dialog has asked.
    bool shown_ = false;
    bool askedThisOpening_ = false;

    wxDECLARE_DYNAMIC_CLASS(OptionsPanel);
};
