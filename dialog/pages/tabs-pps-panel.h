// The Tabs page: tab sheets at chosen pages of the job. The tab entries of
// the record's per-page list are shown as a tree (a row per entry's page and
// per inserted tab sheet); the Sections text and Update create, move and
// remove entries, the fields beside the tree edit the selected row, and a
// preview draws the selected tab with its tab setting.
//
// The page keeps a copy of the entries (tabs-pps-entries.h) built from the
// record when it is shown and writes the whole list back after each edit;
// it listens to no field. A list that would no longer fit the record is
// refused: the record keeps the last list that fitted, the page shows it
// again with a caption saying why.
#pragma once

#include "page-base.h"
#include "tab-tree.h"

class PDVChoice;
class PDVSpinCtrl;
class PDVTabListBox;
class PDVTextCtrl;
class wxButton;
class wxStaticText;

class TabsPPSPanel : public Base4Panels, public TabTreeSource {
public:
    TabsPPSPanel() = default;
    ~TabsPPSPanel() override;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;

    // ------------------------------------------------------------ the tree's source
    const TabTree& GetTabTree() const override { return tabTree_; }
    // Measured from the "tab a" heading in the tree's coordinates; 20 and 30
    // without the heading.
    int GetPreviewWidth() const override;
    int GetPreviewExtent() const override;

    // ------------------------------------------------------------ operations
    // Rebuilds the entries from the record and shows them.
    void ReloadTabTree();
    // Writes the entries into the record; false, the record and the tree
    // back to the last list that fitted, when they do not fit.
    bool StoreTabTree();
    // Shows the row's values in the fields and selects it (-1: none).
    void SelectRow(int row);
    // Removes tab (its entry's own: the entry) and selects the row above.
    void DeleteTabEntry(const PDTabSubData* tab, int row);
    int GetRowCount() const;
    int GetCurrentRow() const;
    // The caption of a refused list.
    wxStaticText* GetListFullCaption() const { return listFullCaption_; }

    // ------------------------------------------------------------ handlers
    void OnUpdate(wxCommandEvent& event);
    void OnCurrentPageChanged(wxEvent& event);
    void OnPageModeChanged(wxEvent& event);
    void OnInsertChanged(wxEvent& event);
    void OnInsertionsChanged(wxEvent& event);
    void OnTabTypeChanged(wxEvent& event);
    void OnTabPositionChanged(wxEvent& event);
    void OnTabTextChanged(wxEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnTreeLeftDown(wxMouseEvent& event);
    void OnTreeKeyDown(wxKeyEvent& event);
    // Every change of the tree's selection, by mouse or key, shows the row
    // reached, so that the next edit goes to that row.
    void OnTreeSelected(wxCommandEvent& event);
    void OnPaintTabPreview(wxPaintEvent& event);

protected:
    TabTree tabTree_;

private:
    // The row's entry and tab, null when the row shows none.
    TabPageEntry* EntryAt(int row);
    PDTabSubData* TabAt(int row);
    // The current row's entry or tab, with its bytes made what the fields
    // show: the user's edit writes them so.
    TabPageEntry* EditedEntry();
    PDTabSubData* EditedTab();
    void SetRowCount(int rows);
    void ShowSectionsText();
    void ShowListFull(bool shown);
    void RefreshPreview();
    void FillTabPositions(unsigned count);
    unsigned GetInsertionCount() const;
    bool ImageShiftOn() const;

    PrinterDriverApp* app_ = nullptr;
    PDVSpinCtrl* currentPageSpin_ = nullptr;
    PDVChoice* pageModeChoice_ = nullptr;
    PDVChoice* insertChoice_ = nullptr;
    PDVSpinCtrl* insertionsSpin_ = nullptr;
    PDVChoice* tabTypeChoice_ = nullptr;
    PDVChoice* tabPositionChoice_ = nullptr;
    PDVTextCtrl* tabText_ = nullptr;
    PDVTextCtrl* sectionsText_ = nullptr;
    PDVTabListBox* treeBox_ = nullptr;
    wxWindow* tabPreview_ = nullptr;
    wxButton* updateButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxStaticText* tab1Caption_ = nullptr;
    wxStaticText* listFullCaption_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TabsPPSPanel);
};
