// The Basic page: the sheet (size and orientation, shown only), the tray,
// staple and punch, and three quick-print buttons. Each button stands for a
// preset (simplex, duplex, booklet); its face previews what the settings
// become under the preset, with the resulting paper's name; the button of
// the preset the settings already match is marked. A click applies the
// preset and closes the dialog as OK does.
#pragma once

#include <wx/gdicmn.h>

#include "installable-options.h"
#include "page-base.h"
#include "preview-cache.h"
#include "record.h"

class PDVBitmapButton;
class PDVChoice;
class PDVRadioPanel;

class GenericPanel : public Base4Panels {
public:
    enum Preset { Simplex, Duplex, Booklet, PresetCount };

    GenericPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;

    // Applies the preset to record (through the engine, with options; a
    // value that needs a missing option is left out) and, with an
    // application, to its record through the dialog's setters. Returns
    // whether test matches the preset (true without a test; false when
    // record, test and app are all null).
    static bool ApplyPreset(Preset preset, PDCoreData* record, const PDCoreData* test, PrinterDriverApp* app,
                            const PDInstallableOptions& options);

    // Gives the focus to the button of the first preset (Booklet, Duplex,
    // Simplex) the application's record matches.
    void FocusCurrentPresetButton();
    // Redraws the buttons' faces and marks (when code holds a value change).
    void DrawPresetButtons(ControlChangeBase* data, unsigned code, unsigned argument);
    PDVBitmapButton* PresetButton(Preset preset) const { return buttons_[preset]; }

private:
    // The preset that the application's record matches first, or
    // PresetCount for none.
    Preset MatchingPreset() const;
    void UpdateQuickButtonsState();
    void OnPresetButton(wxCommandEvent& event);
    void OnPresetButtonSize(wxSizeEvent& event);
    // Moves the binding side along with a new paper or orientation when the
    // move keeps them (runs after the binding's own handler).
    void FollowBinding(wxEvent& event);

    PDVChoice* pageSizeChoice_ = nullptr;
    PDVRadioPanel* orientationPanel_ = nullptr;
    PDVChoice* stapleChoice_ = nullptr;
    PDVChoice* punchChoice_ = nullptr;
    PDVBitmapButton* buttons_[PresetCount] = {};
    // What each button's face shows now: redrawn only when this changes.
    struct Face {
        bool drawn = false;
        wxSize area;
        PrintPreviewKey key;
        wxString badge;
    };
    Face faces_[PresetCount];

    wxDECLARE_DYNAMIC_CLASS(GenericPanel);
};

// Announce the record's page size or orientation as changed without
// changing it: the controls return to the record's value.
void NotifyPageSizeChanged(PrinterDriverApp& app);
void NotifyOrientationChanged(PrinterDriverApp& app);
