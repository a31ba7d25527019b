// The settings window: the section strip of fifteen picture buttons between
// two arrows, the page area holding the fifteen pages of which one is
// visible, and the OK and Cancel buttons. Built once from the resource object
// "MainDialogAsDialog", kept for the life of the application and run modally
// at every opening.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <vector>

#include "main-window.h"

class Base4Panels;
class PDVBitmapButton;
class PDVComboBox;
class PDVToolsScroller;
class PrinterDriverApp;
class wxButton;
class wxMouseEvent;
class wxPanel;
class wxSizerItem;
class wxUpdateUIEvent;

class MainDialog : public wxDialog, public MainWindow {
public:
    // One entry of the section table.
    struct Section {
        wxString buttonName;   // the section's button in the strip
        wxString frameName;    // the page's panel in the resource document
        wxString pageClass;    // the page's run-time class name
        unsigned labelId;      // the button's label text id
        Base4Panels* page = nullptr;
        wxSizerItem* sizerItem = nullptr;
        bool initialised = false;
    };

    enum class Transfer { Load, Store };

    MainDialog();   // for the class registry only
    MainDialog(PrinterDriverApp* app, wxWindow* parent);
    ~MainDialog() override;

    PrinterDriverApp* GetApp() const override { return app_; }
    wxDialog* GetDialog() override { return this; }
    // The current section's page when it is shown.
    Base4Panels* GetVisiblePanel() const;
    const std::vector<Section>& GetSections() const { return sections_; }
    const Section* GetCurrentSection() const { return current_; }
    // Accepts and closes (cancel false).
    void CloseDialog(bool cancel);
    // Scrolls the strip to a position in scroll units (pixels), then updates
    // the arrows.
    void ScrollStripTo(int position) override;
    // Shows a section's page; false when it cannot be shown.
    bool ShowSection(size_t index);
    bool ShowFirstSection();
    // Grows the dialog until the shown page fits, never past a 1280 x 800
    // screen or the display; the shown section's button stays in view.
    void FitShownPage() override;
    int LargestPageWidth() const override;

    int ShowModal() override;
    void EndModal(int result) override;
    // OK's check: only a text field the user can see and edit on an opened
    // page may refuse its text; that page is then shown and the field takes
    // the focus.
    bool Validate() override;

    // Restores or stores the seven global identification values.
    static void TransferGlobalSettings(Transfer direction, PrinterDriverApp* app);

protected:
    wxSize DoGetBestSize() const override;

private:
    void CreatePages();
    // The printer's questions of a shown page, in its waits: the installed
    // options the opening found none stored of first, then the page's own.
    void AskPrinter(Base4Panels* page);
    void SizeSectionButtons(const std::vector<PDVBitmapButton*>& buttons);
    void ConnectWheelForwarding(wxWindow* window);
    bool IsStripWindow(wxWindow* window) const;
    void ScrollStripBy(int delta);
    void UpdateArrows();
    void KeepShownSectionInView();

    void OnSectionButton(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    std::vector<Section> sections_;
    Section* current_ = nullptr;
    PDVToolsScroller* strip_ = nullptr;
    wxPanel* client_ = nullptr;
    PDVBitmapButton* previous_ = nullptr;
    PDVBitmapButton* next_ = nullptr;
    PrinterDriverApp* app_ = nullptr;
    PDVComboBox* savedSettings_ = nullptr;
    wxButton* loadButton_ = nullptr;
    wxButton* saveButton_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(MainDialog);
};
