// The Paper page: the media loaded in the six paper sources (type, weight,
// colour, prepunched of Auto, the three trays, the large capacity tray and
// the bypass tray), "Acquire Tray and Paper Data" (the trays' papers, the
// printer's paper catalog and its custom papers), the papers the dialog
// offers as page sizes, the catalog names the other pages offer, and
// "Add Custom Size…", which runs the custom paper dialog.
#pragma once

#include <wx/string.h>

#include <deque>
#include <list>

#include "host-manager.h"
#include "page-base.h"
#include "platform-paper.h"
#include "printer-driver-app.h"

class PaperExtensionsDialog;
class PDVCheckBox;
class PDVChoice;
class PDVListCtrlEx;
class PDVListCtrlExEvent;
class wxButton;
class wxStaticText;

class PaperPanel : public Base4Panels {
public:
    // The sources in the order of the page's rows; the trays a gather
    // reports are Tray1 to MBT, in this order.
    enum Source { kAuto, kTray1, kTray2, kTray3, kLCT, kMBT, kSourceCount };

    PaperPanel();
    ~PaperPanel() override;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    // Empties the result caption.
    void OnPageShown() override;
    void AskPrinter() override;

    // Listeners.
    void UpdateTrayRows(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnLanguageChanged(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnWeightUnitChanged(ControlChangeBase* data, unsigned code, unsigned argument);
    void UpdateOriginTexts(const wxString& text, ControlChangeBase* data);

    void FillPaperSizesList(const std::list<PDPageSizeData>& papers);
    void FillPaperNamesList(const std::list<PaperCatalogEntry>& entries);

    // The button handlers.
    void OnGather(wxCommandEvent& event);
    void OnAddCustomSize(wxCommandEvent& event);
    void OnPaperNameShowToggled(PDVListCtrlExEvent& event);

    // The kept custom paper dialog while it runs (null otherwise).
    PaperExtensionsDialog* GetCustomPaperDialog() const { return customDialog_; }

private:
    struct SourceRow {
        const char* name;     // "Auto", "Tray1", ... as the control names carry it
        unsigned textId;
        wxStaticText* caption = nullptr;
        // The captions of the paper size and the paper name the last gather
        // reported.
        wxStaticText* size = nullptr;
        wxStaticText* paperName = nullptr;
        PDVChoice* type = nullptr;
        PDVChoice* weight = nullptr;
        PDVChoice* color = nullptr;
        PDVCheckBox* prepunched = nullptr;
        // The text id of the size caption the last gather showed; none while
        // the printer names the size itself (its name is no text of ours).
        unsigned sizeTextId = static_cast<unsigned>(-1);
        // The printer's whole names of the size (without a text id) and of
        // the paper, which the captions may show cut.
        wxString printerSize{};
        wxString printerPaper{};
    };
    template <typename Type, typename Weight, typename Color, typename Prepunched>
    void BindSource(SourceRow& row, Type& type, Weight& weight, Color& color, Prepunched& prepunched);
    // Gives every source's size and name caption the size of the widest
    // paper size the dialog names in its language.
    void SizeTrayCaptions();
    // Narrows the captions while the page is wider than the dialog may
    // become, the name captions first, and shows the trays' texts cut to
    // their width.
    void FitTrayCaptions();
    // Narrows one column's captions (the size or the name captions) from
    // width towards floor while the page, whose sizer now needs need
    // pixels, is wider than room; returns the width kept and updates need.
    int NarrowTrayColumn(bool names, int width, int floor, int room, int& need);
    void SetTrayColumnWidth(bool names, int width);
    void ApplyTrayReports(const TrayPaperInfo* trays);
    void ShowTrayTexts();
    // Adds the custom paper dialog's paper to the user's list; false when
    // the list cannot be read, written or locked.
    bool StoreCustomSizeOfDialog();
    void AddCustomSizeFromDialog();
    void CloseCustomPaperDialog();

    PrinterDriverApp* app_ = nullptr;
    // The catalog the names list shows (the application's count).
    unsigned namesRevision_ = 0;
    SourceRow sources_[kSourceCount];
    // The width of the size captions and of the name captions, in pixels.
    int sizeCaptionWidth_ = 0;
    int nameCaptionWidth_ = 0;
    // The captions' size as their texts ask it, before any narrowing.
    wxSize trayCaptionSize_{};
    // The headers above the size and the name captions.
    wxWindow* sizeHeader_ = nullptr;
    wxWindow* nameHeader_ = nullptr;
    wxStaticText* result_ = nullptr;
    wxButton* gather_ = nullptr;
    wxButton* addCustomSize_ = nullptr;
    PaperExtensionsDialog* customDialog_ = nullptr;

    PDVListCtrlEx* sizesList_ = nullptr;
    int sizeName_ = -1, widthCm_ = -1, heightCm_ = -1, widthInch_ = -1, heightInch_ = -1, origin_ = -1;
    PDVListCtrlEx* namesList_ = nullptr;
    int number_ = -1, paperName_ = -1, type_ = -1, weight_ = -1, color_ = -1, prepunched_ = -1, show_ = -1;
    // The catalog rows' own copies of their entries (the rows' data point
    // here): a later catalog never leaves a row pointing into freed memory.
    std::deque<PaperCatalogEntry> rowEntries_;

    wxString printerOrigin_, customOrigin_, standardOrigin_;

    wxDECLARE_DYNAMIC_CLASS(PaperPanel);
};
