// The model of the extended list control, apart from its window: columns,
// rows of cells, the selection with its current and anchor rows, the sort
// state, the trailing new-row line, the line geometry and the update lock.
// The window (list-ctrl-ex.h) draws it, scrolls it and turns its answers
// ("the selection changed", "this row needs a redraw") into events and
// repaints.
//
// Indices are signed: -1 stands for "none". Every setter ignores a row or a
// column out of range and every getter answers it with its default; nothing
// out of range is ever used as an index. A row's data word is the page's own
// (an index or a pointer of its model) and is kept at full pointer width.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The page's comparator of a column of sort kind 3: Compare(a, b, descending)
// is true when the row with data a belongs before the row with data b in
// ascending order. The list swaps the arguments for the descending order
// itself.
class ListUserSort {
public:
    virtual ~ListUserSort() = default;
    virtual ListUserSort* Clone() const = 0;
    virtual bool Compare(uintptr_t a, uintptr_t b, bool descending) const = 0;
};

enum ListCellKind : uint32_t {
    kListCellText = 0,
    kListCellTextEditor = 1,
    kListCellChoiceEditor = 2,
    kListCellCheckBox = 3,
};

enum ListSortKind : uint32_t {
    kListSortText = 0,
    kListSortNumeric = 1,
    kListSortPageRanges = 2,
    kListSortUser = 3,
};

struct ListColumn {
    uint32_t alignment = 0;   // 0 left, 1 centre, 2 right
    int32_t width = 0;
    wxString title;
    uint32_t sortKind = kListSortText;
    uint32_t editorKind = kListCellText;
    std::shared_ptr<ListUserSort> comparator;   // owned by the column
    bool editable = true;
    // What the column's choice editor may put into its cells: fitting the
    // column to its content makes room for each of them.
    std::vector<wxString> choiceTexts;
};

struct ListCell {
    uint32_t kind = kListCellText;
    uint32_t editability = 0;   // 0 the column's flag, 1 editable, other values not
    bool checked = false;
    wxString text;
    bool bold = false;
    bool italic = false;
};

struct ListRow {
    std::vector<ListCell> cells;
    uintptr_t data = 0;
    wxColour background;   // invalid: the system window colour
    bool disabled = false;
    uint32_t image = 0xFFFFFFFFu;
};

// One deferred scroll-bar setting of the update lock.
struct DeferredScrollbar {
    enum Kind { kNone = 0, kFull = 1, kPosition = 2 };
    int kind = kNone;
    int position = 0;
    int thumb = 0;
    int range = 0;
};

// What the final unlock leaves the window to do.
struct UnlockWork {
    DeferredScrollbar horizontal;
    DeferredScrollbar vertical;
    bool refresh = false;
    bool erase = false;
};

// The update lock: a nesting count; while it is above 0, scroll-bar settings
// and refresh requests are kept instead of applied.
class ListUpdateLock {
public:
    static constexpr int kHorizontal = 4;   // the toolkit's orientation values
    static constexpr int kVertical = 8;

    bool IsLocked() const { return count_ > 0; }
    void Lock() { ++count_; }
    // True (with the work to do) only for the final unlock; unlocking an
    // unlocked list does nothing.
    bool Unlock(UnlockWork& work);

    // Each answers true when the call was kept (the list is locked).
    bool DeferScrollbar(int orientation, int position, int thumb, int range);
    bool DeferScrollPos(int orientation, int position);
    bool DeferRefresh(bool erase);
    // The deferred answers: false when the window's own value holds.
    bool DeferredPosition(int orientation, int& position) const;
    bool DeferredThumb(int orientation, int& thumb) const;
    bool DeferredRange(int orientation, int& range) const;

private:
    DeferredScrollbar* Record(int orientation);
    const DeferredScrollbar* Record(int orientation) const;

    int count_ = 0;
    bool pending_ = false;
    bool erase_ = false;
    DeferredScrollbar horizontal_;
    DeferredScrollbar vertical_;
};

class ListCtrlExModel {
public:
    ListCtrlExModel() = default;

    // Columns.
    int InsertColumn(const wxString& title, uint32_t alignment, int32_t width);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    bool IsColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    const ListColumn* Column(int column) const { return IsColumn(column) ? &columns_[column] : nullptr; }
    bool SetColumnWidth(int column, int32_t width);
    bool SetColumnTitle(int column, const wxString& title);
    bool SetColumnEditable(int column, bool editable);
    bool SetColumnEditorKind(int column, uint32_t kind);
    bool SetColumnChoiceTexts(int column, std::vector<wxString> texts);
    // Kind 3 needs a comparator and the other kinds none; otherwise nothing
    // changes (and the comparator is deleted). Takes ownership.
    bool SetColumnSort(int column, uint32_t kind, ListUserSort* comparator);
    bool ShowColumn(int column, bool shown);
    bool DeleteColumn(int column);
    bool IsColumnHidden(int column) const;
    bool IsColumnEditable(int column) const;
    std::vector<int> VisibleColumns() const;
    int TotalWidth() const;

    // Rows.
    int AppendRow(uintptr_t data);
    // The answer tells whether the selection changed (the row was selected).
    bool DeleteRow(int row, bool& deleted);
    void DeleteAllRows();
    int GetRowCount(bool includeNewRow = false) const;
    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
    bool IsNewRow(int row) const { return newRowMode_ != 4 && row == static_cast<int>(rows_.size()); }
    const ListRow* Row(int row) const { return IsRow(row) ? &rows_[row] : nullptr; }

    // Cell setters: true when the value changed (the row needs a redraw).
    bool SetCellText(int row, int column, const wxString& text);
    bool SetCellFlag(int row, int column, bool checked);
    bool SetCellEditable(int row, int column, uint32_t editability);
    bool SetCellKind(int row, int column, uint32_t kind);
    bool SetCellBold(int row, int column, bool bold);
    bool SetCellItalic(int row, int column, bool italic);
    bool SetRowData(int row, uintptr_t data);
    bool SetRowColour(int row, const wxColour& colour);
    bool SetRowImage(int row, uint32_t image);
    // Disabling deselects the row first; selectionChanged tells whether it did.
    bool EnableRow(int row, bool enabled, bool& selectionChanged);

    uintptr_t GetRowData(int row) const;
    wxString GetCellText(int row, int column) const;
    bool GetCellFlag(int row, int column) const;
    uint32_t GetCellKind(int row, int column) const;
    bool IsCellBold(int row, int column) const;
    bool IsCellItalic(int row, int column) const;
    wxColour GetRowColour(int row) const;   // invalid: the system window colour
    bool IsRowEnabled(int row) const;
    bool IsCellEditable(int row, int column) const;
    const ListCell* Cell(int row, int column) const;

    // The trailing new-row line: modes 0 to 3 show it, 4 does not. The answer
    // tells whether the line was switched on or off.
    bool SetNewRowMode(uint32_t mode, const wxString& text);
    void SetNewRowText(const wxString& text) { newRowText_ = text; }
    uint32_t GetNewRowMode() const { return newRowMode_; }
    const wxString& GetNewRowText() const { return newRowText_; }

    // Selection (answers: whether the selection changed).
    bool SetSelectionMode(uint32_t mode);
    uint32_t GetSelectionMode() const { return selectionMode_; }
    bool SelectRow(int row, int how, bool exclusive);
    bool SelectRange(int from, int to, int how);
    // Takes the row out of the selection, whatever its state.
    bool DeselectRow(int row) { return RemoveFromSelection(row); }
    // True when a redraw is due.
    bool SetCurrentRow(int row, bool alsoAnchor);
    int GetCurrentRow() const;
    int GetAnchorRow() const;
    int StoredCurrentRow() const { return current_; }
    int StoredAnchorRow() const { return anchor_; }
    bool IsRowSelected(int row) const;
    int GetSelectedCount() const { return static_cast<int>(selection_.size()); }
    void GetSelectedRows(std::vector<int>& rows) const { rows = selection_; }
    // Moves the current row as the keyboard (how 0), the space bar (1) or a
    // click (2) does, with shift and the command key (toggle).
    bool MoveCurrentRow(int row, bool shift, bool toggle, int how);

    // Sorting. extra: row indices that follow their rows (updated in place).
    bool SortBy(int column, int direction, std::vector<int>* extra = nullptr);
    bool Resort(std::vector<int>* extra = nullptr);
    void ClearSort();
    // A click on a header button: the same column toggles the direction;
    // with the command key the sort is cleared without reordering.
    void HeaderClick(int column, bool commandKey);
    int GetSortColumn() const { return sortColumn_; }
    int GetSortDirection() const { return sortDirection_; }
    // The sort column is no longer a visible column: the sort is cleared
    // (true).
    bool CheckSortColumn();

    // Line geometry: heights of the rows and the new-row line for a font
    // height; imageHeight answers the height of an image index (-1: none).
    using ImageHeight = std::function<int(uint32_t)>;
    int LineHeight(int line, int fontHeight, const ImageHeight& imageHeight) const;
    int LastVisibleRow(int first, int area, int fontHeight, const ImageHeight& imageHeight) const;
    int GreatestFirstRow(int line, int area, int fontHeight, const ImageHeight& imageHeight) const;

    ListUpdateLock& Lock() { return lock_; }
    const ListUpdateLock& Lock() const { return lock_; }

private:
    ListCell* EnsureCell(int row, int column);
    template <typename V>
    bool SetCellField(int row, int column, V ListCell::*field, const V& value);
    bool AddToSelection(int row);
    bool RemoveFromSelection(int row);
    int Limit(int row) const;

    std::vector<ListColumn> columns_;
    std::vector<int> hidden_;
    std::vector<ListRow> rows_;
    std::vector<int> selection_;
    uint32_t selectionMode_ = 2;
    uint32_t newRowMode_ = 4;
    wxString newRowText_;
    int current_ = -1;
    int anchor_ = -1;
    int sortColumn_ = -1;
    int sortDirection_ = 0;
    ListUpdateLock lock_;
};
