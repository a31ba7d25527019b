// The dialog's own multi-column list window: a header of column buttons with
// sort arrows, rows of cells (text, check boxes, cells edited in place with a
// text field or a choice), an optional trailing new-row line, grid lines, the
// focus rectangle and the selection, all drawn by the window itself. Rows
// scroll by whole lines, columns by pixels. The rows, the selection and the
// sort live in ListCtrlExModel; this window draws them, scrolls, takes the
// mouse and the keyboard, opens the editors and sends the events.
//
// While an update lock is held, scroll-bar settings and refreshes are kept
// and applied once at the final unlock.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <vector>

#include "list-ctrl-ex-model.h"
#include "localized-list.h"

class PDVChoice;
class PDVTextCtrl;

// A notification of the list about one cell and, while it is edited, its
// editor.
class PDVListCtrlExEvent : public wxEvent {
public:
    PDVListCtrlExEvent(wxEventType type = wxEVT_NULL, wxObject* list = nullptr);
    PDVListCtrlExEvent(const PDVListCtrlExEvent& other) = default;
    wxEvent* Clone() const override { return new PDVListCtrlExEvent(*this); }

    uint32_t row = 0;
    uint32_t column = 0;
    PDVChoice* choice = nullptr;
    PDVTextCtrl* text = nullptr;
    bool veto = false;
};

// The selection changed (a command event with the list's id).
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, wxCommandEvent);
// The check flag of an editable check-box cell was flipped by the user.
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_CELL_TOGGLED, PDVListCtrlExEvent);
// The choice editor: before it opens (fill the choice, may veto), an item
// was chosen, closed without a choice.
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_BEGIN, PDVListCtrlExEvent);
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_COMMIT, PDVListCtrlExEvent);
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_CHOICE_END, PDVListCtrlExEvent);
// The text editor: before it takes the focus (may veto), after each key
// release, closed without commit, its text is to be taken over.
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_TEXT_BEGIN, PDVListCtrlExEvent);
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_TEXT_CHANGED, PDVListCtrlExEvent);
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_TEXT_END, PDVListCtrlExEvent);
wxDECLARE_EVENT(PDVEVT_LISTCTRLEX_TEXT_COMMIT, PDVListCtrlExEvent);

// A list control whose in-place editor the page holding it finishes (the
// page base, a floor above, knows the list only through this).
class ListEditorOwner {
public:
    virtual ~ListEditorOwner() = default;
    // 0: an open choice editor closes without its value, a text editor
    // commits and closes.
    virtual void UpdateEditor(int mode) = 0;
};

// The page base finishes the editors of its lists through ListEditorOwner.
class PDVListCtrlEx : public wxPanel, public ListEditorOwner, public LocalizedList {
public:
    using UserSort = ListUserSort;
    class PDVListCtrlExControlWrapper;

    // Holds an update lock of one list for its lifetime.
    class UpdateLocker {
    public:
        UpdateLocker() = default;
        ~UpdateLocker();
        UpdateLocker(const UpdateLocker&) = delete;
        UpdateLocker& operator=(const UpdateLocker&) = delete;

    private:
        friend class PDVListCtrlEx;
        PDVListCtrlEx* list_ = nullptr;
    };

    PDVListCtrlEx();
    ~PDVListCtrlEx() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxPanelNameStr);

    // Window overrides: deferred while locked.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void SetScrollbar(int orientation, int position, int thumb, int range, bool refresh = true) override;
    void SetScrollPos(int orientation, int position, bool refresh = true) override;
    int GetScrollPos(int orientation) const override;
    int GetScrollThumb(int orientation) const override;
    int GetScrollRange(int orientation) const override;
    bool ScrollLines(int lines) override;
    bool ScrollPages(int pages) override;
    bool SetFont(const wxFont& font) override;

    // Columns.
    int InsertColumn(const wxString& title, uint32_t alignment = 0, int width = -1);
    void SetColumnWidth(int column, int width);
    void AutoSizeColumns();
    void SetColumnTitle(int column, const wxString& title);
    void SetColumnEditable(int column, bool editable);
    void SetColumnEditorKind(int column, uint32_t kind);
    // The texts the column's choice editor offers: fitting the column to its
    // content (width -1) makes room for each, so that a choice made later
    // shows whole.
    void SetColumnChoiceTexts(int column, std::vector<wxString> texts);
    void SetColumnSort(int column, uint32_t kind, UserSort* comparator);
    void ShowColumn(int column, bool shown);
    void DeleteColumn(int column);
    int GetColumnCount() const { return model_.GetColumnCount(); }
    int GetColumnWidth(int column) const;
    bool IsColumnHidden(int column) const { return model_.IsColumnHidden(column); }
    bool IsColumnEditable(int column) const { return model_.IsColumnEditable(column); }

    // Rows and cells.
    int AppendRow(uintptr_t data = 0);
    int AppendTextRow(const wxString& text, uintptr_t data = 0);
    void DeleteRow(int row);
    void DeleteAllRows();
    int GetRowCount(bool includeNewRow = false) const { return model_.GetRowCount(includeNewRow); }
    bool IsNewRow(int row) const { return model_.IsNewRow(row); }
    void SetCellText(int row, int column, const wxString& text);
    void SetCellFlag(int row, int column, bool checked);
    void SetCellEditable(int row, int column, uint32_t editability);
    void SetCellKind(int row, int column, uint32_t kind);
    void SetCellBold(int row, int column, bool bold);
    void SetCellItalic(int row, int column, bool italic);
    void SetRowData(int row, uintptr_t data) { model_.SetRowData(row, data); }
    void SetRowColour(int row, const wxColour& colour);
    void SetRowImage(int row, uint32_t image);
    void EnableRow(int row, bool enabled);
    uintptr_t GetRowData(int row) const { return model_.GetRowData(row); }
    wxString GetCellText(int row, int column) const { return model_.GetCellText(row, column); }
    bool GetCellFlag(int row, int column) const { return model_.GetCellFlag(row, column); }
    uint32_t GetCellKind(int row, int column) const { return model_.GetCellKind(row, column); }
    bool IsCellBold(int row, int column) const { return model_.IsCellBold(row, column); }
    bool IsCellItalic(int row, int column) const { return model_.IsCellItalic(row, column); }
    wxColour GetRowColour(int row) const;
    bool IsRowEnabled(int row) const { return model_.IsRowEnabled(row); }
    bool IsCellEditable(int row, int column) const { return model_.IsCellEditable(row, column); }
    // The new-row line: the list is at least as wide as its text.
    void SetNewRowMode(uint32_t mode, const wxString& text);
    void SetNewRowText(const wxString& text);

    // What the application's language change reaches (LocalizedList).
    int AppendLocalizedColumn(const wxString& text, unsigned alignment) override;
    int GetLocalizedColumnCount() const override { return GetColumnCount(); }
    void SetLocalizedColumnCaption(int column, const wxString& text) override { SetColumnTitle(column, text); }
    void FitColumnsToContent() override { AutoSizeColumns(); }
    void SetLocalizedNewRowMode(unsigned mode, const wxString& text) override { SetNewRowMode(mode, text); }
    void SetLocalizedNewRowText(const wxString& text) override { SetNewRowText(text); }
    int AddImage(int index, const wxBitmap& bitmap);

    // Selection and current row.
    void SetSelectionMode(uint32_t mode);
    void SelectRow(int row, int how = 1, bool exclusive = false);
    void SelectRange(int from, int to, int how = 1);
    void SetCurrentRow(int row, bool alsoAnchor = false);
    int GetCurrentRow() const { return model_.GetCurrentRow(); }
    int GetAnchorRow() const { return model_.GetAnchorRow(); }
    bool IsRowSelected(int row) const { return model_.IsRowSelected(row); }
    int GetSelectedCount() const { return model_.GetSelectedCount(); }
    void GetSelectedRows(std::vector<int>& rows) const { model_.GetSelectedRows(rows); }
    void SendSelectionChanged();

    // Sorting.
    void SortBy(int column, int direction, std::vector<int>* extra = nullptr);
    void Resort(std::vector<int>* extra = nullptr);
    void ClearSort();

    // Scrolling and visibility.
    int GetFirstVisibleRow() const { return firstVisible_; }
    int GetLastVisibleRow() const;
    bool EnsureVisible(int row);
    int ScrollToRow(int row);

    void LockUpdates(UpdateLocker& locker);
    void UnlockUpdates();

    // Hit testing and the rest.
    void HitTest(int x, int y, int& row, int& column, bool& rowEnabled, bool& cellEditable) const;
    void ClickCell(int row, int column);
    void RefreshRow(int row);
    void SetShowHeader(bool show);
    void SetGridLines(bool on);
    void SetFullWidthRows(bool on);
    void SetEditorButtonsMode(uint32_t mode);

    // Editing.
    void UpdateEditor(int how) override;
    bool CanEditCell(int row, int column) const;
    void BeginTextEdit(int row, int column);
    void BeginChoiceEdit(int row, int column);
    PDVListCtrlExControlWrapper* GetActiveEditor() const { return editor_; }

    const ListCtrlExModel& Model() const { return model_; }

    // Geometry, in client pixels.
    int GetFontHeight() const;
    int GetHeaderHeight() const;
    int GetLineHeight(int line) const;
    bool GetRowRect(int line, wxRect& rect) const;
    bool GetCellRect(int line, int column, wxRect& rect) const;
    int HeaderColumnAt(int x, bool* nearEdge = nullptr) const;
    int LineAt(int x, int y) const;

protected:
    // Opens the item list of the choice editor at a screen position and
    // returns the chosen item, or -1 when it was dismissed.
    virtual int PopUpChoice(PDVChoice* choice, const wxPoint& screenPosition);

private:
    friend class PDVListCtrlExControlWrapper;

    struct CellHit {
        int row = -1;
        int column = -1;
        bool enabled = false;
        bool editable = false;
    };
    CellHit HitAt(const wxPoint& at) const;

    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);

    void PaintRow(wxDC& dc, int line, const wxRect& rect, const wxPoint& pointer);
    void PaintHeader(wxDC& dc, const wxRect& rect, const wxPoint& pointer);
    void DrawFittedText(wxDC& dc, const wxString& text, const wxRect& rect, int alignment, int colourMode,
                        bool bold, bool italic);
    int TextWidth(const wxString& text) const;
    void FitNewRowText();
    int ImageHeight(uint32_t image) const;
    int AreaHeight() const;
    int GreatestFirstRow(int line) const;
    void UpdateVerticalBar();
    void UpdateHorizontalBar();
    void UpdateColumnLayout();
    void SetHorizontalPosition(int position);
    void RefreshHeader();
    void RefreshRowIf(bool changed, int row);
    void ClearRowHover();
    void AfterSelection(bool changed);
    void MoveCurrent(int row, bool shift, bool toggle, int how);
    void ToggleCheckCell(int row, int column);
    void SendCellEvent(wxEventType type, int row, int column, PDVChoice* choice, PDVTextCtrl* text,
                       bool* veto = nullptr);
    bool PlaceEditor(int row, int column, wxRect& rect);
    // Where a cell's editor lies: on the cell (column 0's for the new-row
    // line), fitted to the client area.
    bool GetEditorRect(int row, int column, wxRect& rect) const;
    // Moves the open editor onto its cell as the list lies now.
    void FollowEditor();
    void ForgetEditor(PDVListCtrlExControlWrapper* wrapper);

    ListCtrlExModel model_;
    bool showHeader_ = false;
    bool gridLines_ = false;
    bool fullWidthRows_ = false;
    int firstVisible_ = 0;
    int hover_ = 0;
    int hoverRow_ = -1;
    int resizing_ = -1;
    uint32_t editorButtonsMode_ = 0;
    // The least width the list was created with (-1: none).
    int givenMinWidth_ = -1;
    mutable int fontHeight_ = 0;
    std::vector<std::unique_ptr<wxBitmap>> images_;
    PDVListCtrlExControlWrapper* editor_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PDVListCtrlEx);
    wxDECLARE_EVENT_TABLE();
};

// Creates lists from the dialog resources (class "PDVListCtrlEx").
class PDVListCtrlExXmlHandler : public wxXmlResourceHandler {
public:
    PDVListCtrlExXmlHandler();
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVListCtrlExXmlHandler);
};
