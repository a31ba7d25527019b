// The Screen page: screening, frequency, angle, dot shape, print quality,
// density, tone curve, smoothing and CIE colour; "Acquire Printer Default"
// asks the printer for its tone curves and screen defaults, applies the
// defaults, and a caption then tells whether the settings still match them.
#pragma once

#include "host-manager.h"
#include "page-base.h"

class wxButton;
class wxStaticText;

class ScreenPanel : public Base4Panels {
public:
    ScreenPanel();
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;
    void AskPrinter() override;

    // Shows the match caption after a gather that brought defaults; hides
    // it otherwise.
    void UpdateDefaultsState();
    void OnGather(wxCommandEvent& event);
    const ScreenSettingsRecord& PrinterDefaults(unsigned entry) const { return printerDefaults_[entry & 1]; }
    bool Gathered() const { return gathered_; }

private:
    void OnScreenControlChanged(wxEvent& event);
    bool MatchesPrinterDefaults() const;

    PrinterDriverApp* app_ = nullptr;
    wxButton* gatherButton_ = nullptr;
    wxStaticText* resultCaption_ = nullptr;
    wxStaticText* defaultsStateCaption_ = nullptr;
    ScreenSettingsRecord printerDefaults_[2];
    bool gathered_ = false;

    wxDECLARE_DYNAMIC_CLASS(ScreenPanel);
};
