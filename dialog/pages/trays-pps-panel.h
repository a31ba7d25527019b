// The Page Settings page: the page-specific settings of the job (blank
// sheets, one- or two-sided pages, another tray or paper, staple and punch
// per page, sheets from the post inserter) as a list edited in place, and
// the chapter start pages. The record's PageSpecificTrays is the list's
// only truth: every committed edit stores the whole list, and the list is
// built again from the record whenever the page is shown.
//
// Each row's data word is the id of an entry the page owns (entries_), so
// a row never points at freed memory and the page's end frees every entry.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "page-base.h"
#include "trays-pps-rules.h"

class PDVChoice;
class PDVListCtrlEx;
class PDVListCtrlExEvent;
class PDVTextCtrl;
class wxButton;
class wxStaticText;

class TraysPPSPanel : public Base4Panels {
public:
    TraysPPSPanel() = default;
    ~TraysPPSPanel() override;

    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;
    void AskPrinter() override;
    void OnSettingsApplied() override;
    void OnDialogClosing() override;
    bool InitAtCreation() const override { return true; }

    // ------------------------------------------------------------ the list
    // The row's entry; null without one.
    PDTrayEntry* GetRowEntry(int row);
    // The entries the page shows, read from the record (whole, whatever
    // Tab Image Shift says).
    void DecodeEntries(PDTrayList& list) const;
    // Stores the entries (with the ones the page does not show) when they
    // fit the record's field; otherwise the record keeps its list, the
    // page shows that list again and says the list is full. True when
    // stored.
    bool StoreEntries(const PDTrayList& entries);
    void CollectEntries(PDTrayList& list);
    void FillList(const PDTrayList& entries);
    void UpdateRowTexts(int row);
    void UpdateRowStates(int row, const PDTrayEntry* pending);
    void UpdateButtons();
    void SetupColumns();
    bool CorrectEntry(PDTrayEntry& entry, unsigned what);
    void ApplyEntryToOthers(int& row);
    void ApplyEntryChange(PDTrayEntry& entry, unsigned what, int row, bool isNew);
    void CorrectEntriesForBody();
    void DeleteAllRows();
    int DeleteSelectedRows();
    // The entry's id in a row, 0 for none.
    uintptr_t EntryIdOfRow(int row) const;
    // Whether the last refused store's caption is shown.
    bool IsListFullShown() const;

    // The column indexes (-1 until created).
    int PageColumn() const { return pageColumn_; }
    int TypeColumn() const { return typeColumn_; }
    int TrayColumn() const { return trayColumn_; }
    int PaperNameColumn() const { return paperNameColumn_; }
    int SheetsColumn() const { return sheetsColumn_; }
    int PunchColumn() const { return punchColumn_; }
    int StapleColumn() const { return stapleColumn_; }
    int FinishStaplingColumn() const { return finishStaplingColumn_; }
    PDVListCtrlEx* GetList() const { return list_; }

    // ------------------------------------------------------------ choice fillers
    void FillTypeChoice(int row, PDVChoice* choice);
    void FillTrayChoice(int row, PDVChoice* choice);
    void FillSheetsChoice(int row, PDVChoice* choice);
    void FillPunchChoice(int row, PDVChoice* choice);
    void FillStapleChoice(int row, PDVChoice* choice);
    void FillPaperNameChoice(int row, PDVChoice* choice);

    // ------------------------------------------------------------ handlers
    void OnChapterPagesChanged(wxEvent& event);
    void OnChapterPagesNotification(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnSelectionChanged(wxCommandEvent& event);
    void OnPageNumberEdit(PDVListCtrlExEvent& event);
    void OnChoiceEdit(PDVListCtrlExEvent& event);
    void OnCellActivated(PDVListCtrlExEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnDeleteSelected(wxCommandEvent& event);
    void OnDeleteAll(wxCommandEvent& event);
    void OnBodyFinishingChanged(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnInstalledOptionsChanged(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnLanguageChanged(const wxString& text, ControlChangeBase* data);

private:
    trays_pps::TrayRules Rules() const;
    // The entry a filler works on: the row's, or a default one for the
    // new-row line and for no row (-1) (held in scratch).
    PDTrayEntry* FillerEntry(int row, PDTrayEntry& scratch);
    // Fills the choice with the feature's choices, the entry's field
    // selected and the hidden values left out; false (nothing filled)
    // without an entry, or for a tab entry unless offeredOnTabs.
    bool FillFeatureChoice(int row, PDVChoice* choice, const PDLFeature& feature, unsigned char PDTrayData::*field,
                           bool offeredOnTabs, const std::vector<unsigned>& hidden);
    // The columns fitted to their cells and to every text their choices
    // offer, in the language shown now.
    void FitColumns();
    uintptr_t AdoptEntry(const PDTrayEntry& entry);
    void FreeRowEntry(int row);
    void DeleteRowWithEntry(int row);
    // Decodes and fills: the page's refresh.
    void Refill();
    void ShowListFull(bool shown);
    // Stores the list as given (the hidden entries included) when it fits;
    // the page's own listeners leave the list alone meanwhile.
    bool StoreWholeList(const PDTrayList& whole);
    void DeleteSelectedAndStore();
    // The body's or the options' change: columns set up, entries repaired,
    // the list shown again when the page is visible.
    void RepairAfterChange(unsigned code);

    PrinterDriverApp* app_ = nullptr;
    PDVTextCtrl* chapterPagesText_ = nullptr;
    PDVListCtrlEx* list_ = nullptr;
    bool storing_ = false;
    int pageColumn_ = -1;
    int typeColumn_ = -1;
    int trayColumn_ = -1;
    int paperNameColumn_ = -1;
    int sheetsColumn_ = -1;
    int punchColumn_ = -1;
    int stapleColumn_ = -1;
    int finishStaplingColumn_ = -1;
    wxButton* deleteSelectedButton_ = nullptr;
    wxButton* deleteAllButton_ = nullptr;
    wxStaticText* listFullCaption_ = nullptr;

    std::map<uintptr_t, PDTrayEntry> entries_;
    uintptr_t nextEntryId_ = 1;

    wxDECLARE_DYNAMIC_CLASS(TraysPPSPanel);
};
