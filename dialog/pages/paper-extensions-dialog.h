// The small modal dialog in which the user defines a custom paper size: a
// name, a width and a height in millimetres, centimetres, inches or points,
// kept within the printer's custom size limits; and the length-to-text
// helpers it shows the size with.
//
// Lengths inside the dialog are counts of 1/5000 mm ("dialog units"): 1 mm
// is 5000, 1 inch 127000, 1 pt 1764. The unit last chosen and the size last
// accepted are kept for the process: the next dialog opens with them.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "spin-model.h"

class PDVCheckBox;
class PDVRadioButton;
class PDVSpinCtrl;
class PDVTextCtrl;
class PrinterDriverApp;
class ControlChangeBase;
class wxButton;
class wxStaticText;
class wxWindow;

enum eCustomPaperUnit : unsigned {
    eCustomPaperUnit_mm = 1,
    eCustomPaperUnit_cm = 2,
    eCustomPaperUnit_inch = 3,
    eCustomPaperUnit_pt = 4,
};

class PaperExtensionsDialog : public wxDialog {
public:
    static constexpr uint32_t kUnitsPerMm = 5000;

    // How lengths show in one unit: decimal places, the unit's size in
    // dialog units and the arrow steps that make one unit.
    struct UnitFormat {
        uint32_t minPlaces;
        uint32_t maxPlaces;
        uint32_t unitSize;
        uint32_t stepsPerUnit;
    };
    // The format of a unit; a code that is no unit counts as millimetres.
    static const UnitFormat& GetUnitFormat(unsigned unit);
    // The unit the next dialog opens in (the first dialog's argument, then
    // the user's last choice); 0 before the first dialog.
    static unsigned GetCurrentUnit();

    // Not created: what the toolkit's factory builds.
    PaperExtensionsDialog();
    // unit: the unit of the first dialog of the process (later dialogs open
    // in the unit the user chose last).
    PaperExtensionsDialog(wxWindow* parent, PrinterDriverApp* app, unsigned unit);
    ~PaperExtensionsDialog() override;

    bool IsCreated() const { return created_; }
    // wxID_OK after OK (or Return while OK is enabled), wxID_CANCEL after
    // Cancel, closing, or without an application.
    int ShowModal() override;
    // Stores what OK accepted (the size and name below); false when the
    // paper could not be stored: the dialog then stays open and says so.
    // Without it OK only closes the dialog.
    void SetStoreFunction(std::function<bool()> store) { store_ = std::move(store); }
    // The accepted size and name, valid after wxID_OK.
    uint32_t GetPaperWidth() const { return width_; }
    uint32_t GetPaperHeight() const { return height_; }
    wxString GetPaperName() const { return paperName_; }

    // The radio buttons, spins and labels after a unit change (with
    // unitChanged), the OK button's state, the four size labels.
    void UpdateControls(bool unitChanged);
    // Unit name and limits in the current unit beside the spins.
    void UpdateUnitLabels();
    // Whether OK may store the name: something the custom paper list can
    // store (StorableCustomPaperName) and no paper of the application's
    // list bears it.
    bool IsNameAllowed(const wxString& name) const;

private:
    void InitMembers(PrinterDriverApp* app, unsigned unit);
    bool Create(wxWindow* parent, unsigned unit);
    void OnValueChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // The store function, with the busy cursor shown while it runs.
    bool StoreWithBusyCursor();
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnLanguageChanged(const wxString& text, ControlChangeBase* data);
    // Cuts what was typed last (before the caret) until the name fits the
    // bytes the custom paper list keeps.
    void FitNameToStoredBytes();
    void ShowNotStored(bool shown);
    void WrapNotStored();

    uint32_t width_ = 0;
    uint32_t height_ = 0;
    wxString paperName_;
    PrinterDriverApp* app_ = nullptr;
    wxStaticText* widthUnit_ = nullptr;
    wxStaticText* heightUnit_ = nullptr;
    wxStaticText* sizeLabels_[4] = {};          // mm, cm, inch, pt
    PDVRadioButton* unitButtons_[4] = {};       // mm, cm, inch, pt
    PDVSpinCtrl* widthSpin_ = nullptr;
    PDVSpinCtrl* heightSpin_ = nullptr;
    PDVTextCtrl* nameText_ = nullptr;
    wxButton* okButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxStaticText* notStored_ = nullptr;
    std::function<bool()> store_;
    bool created_ = false;
    bool nameRefused_ = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(PaperExtensionsDialog);
};

// A length of 1/unitsPerMm mm in a unit, rounded to whole micrometres first.
wxString FormatLength(uint32_t length, uint32_t unitsPerMm, const PaperExtensionsDialog::UnitFormat& format);
// "(width x height)" in the unit, set only when the label differs.
void SetSizeLabel(wxWindow* label, uint32_t width, uint32_t height, uint32_t unitsPerMm,
                  const PaperExtensionsDialog::UnitFormat& format);
// Sets a check box or radio button without an event; true when its state
// changed (false for null).
bool SetCheckedIfChanged(PDVCheckBox* box, bool checked);
bool SetCheckedIfChanged(PDVRadioButton* button, bool checked);
