/*
 * Holds the extended list's data apart from its drawing: columns with titles, widths, editing and
 * sort settings; rows of cells; the selection with its current and anchor rows; the sort state;
 * and row heights. Most setters return whether anything changed. Cells are created on demand up to
 * the column written, and each new cell takes its column's editor kind. ListUpdateLock counts
 * nested locks, stores scrollbar and refresh requests while locked, and hands them over once, when
 * the last lock is released. LineHeight feeds LastVisibleRow and GreatestFirstRow, which fit rows
 * into an area of pixels.
 */
#include "list-ctrl-ex-model.h"

#include <algorithm>
#include <utility>

// ---- update lock ----------------------------------------------------------

DeferredScrollbar* ListUpdateLock::Record(int orientation)
{
    // Each of the two known orientations has its own record; any other value gives null.
    if (orientation == kHorizontal)
        return &horizontal_;
    if (orientation == kVertical)
        return &vertical_;
    return nullptr;
}

const DeferredScrollbar* ListUpdateLock::Record(int orientation) const
{
    // The const overload reuses the non-const one and changes nothing.
    return const_cast<ListUpdateLock*>(this)->Record(orientation);
}

bool ListUpdateLock::Unlock(UnlockWork& work)
{
    // Unlocking a lock that is not held does nothing and returns false.
    if (count_ <= 0)
        return false;
    // Only the outermost unlock returns true. For example, after two locks the first Unlock leaves
    // the count at 1 and returns false.
    if (--count_ > 0)
        return false;
    // The deferred work is copied out before the whole lock resets to its default, which clears
    // the count, both records and the refresh flags.
    work.horizontal = horizontal_;
    work.vertical = vertical_;
    work.refresh = pending_;
    work.erase = erase_;
    *this = ListUpdateLock();
    return true;
}

bool ListUpdateLock::DeferScrollbar(int orientation, int position, int thumb, int range)
{
    // A false result means nothing was deferred.
    if (!IsLocked())
        return false;
    // An unknown orientation still returns true but records nothing.
    if (DeferredScrollbar* record = Record(orientation))
        *record = DeferredScrollbar{DeferredScrollbar::kFull, position, thumb, range};
    return true;
}

bool ListUpdateLock::DeferScrollPos(int orientation, int position)
{
    if (!IsLocked())
        return false;
    if (DeferredScrollbar* record = Record(orientation)) {
        record->position = position;
        // A kFull record keeps its kind, so the thumb and range stored earlier survive a later
        // position change.
        if (record->kind == DeferredScrollbar::kNone)
            record->kind = DeferredScrollbar::kPosition;
    }
    return true;
}

bool ListUpdateLock::DeferRefresh(bool erase)
{
    if (!IsLocked())
        return false;
    pending_ = true;
    // Erase stays requested once any deferred refresh asked for it.
    erase_ = erase_ || erase;
    return true;
}

bool ListUpdateLock::DeferredPosition(int orientation, int& position) const
{
    // Nothing counts as deferred while unlocked.
    const DeferredScrollbar* record = IsLocked() ? Record(orientation) : nullptr;
    if (record == nullptr || record->kind == DeferredScrollbar::kNone)
        return false;
    position = record->position;
    return true;
}

bool ListUpdateLock::DeferredThumb(int orientation, int& thumb) const
{
    const DeferredScrollbar* record = IsLocked() ? Record(orientation) : nullptr;
    // Only a full record has a thumb and range; a position-only record yields none.
    if (record == nullptr || record->kind != DeferredScrollbar::kFull)
        return false;
    thumb = record->thumb;
    return true;
}

bool ListUpdateLock::DeferredRange(int orientation, int& range) const
{
    const DeferredScrollbar* record = IsLocked() ? Record(orientation) : nullptr;
    if (record == nullptr || record->kind != DeferredScrollbar::kFull)
        return false;
    range = record->range;
    return true;
}

// ---- columns ----------------------------------------------------------------

int ListCtrlExModel::InsertColumn(const wxString& title, uint32_t alignment, int32_t width)
{
    ListColumn column;
    column.title = title;
    column.alignment = alignment;
    column.width = width;
    columns_.push_back(column);
    // Columns are only appended, so the new column's index is always the last one.
    return GetColumnCount() - 1;
}

bool ListCtrlExModel::SetColumnWidth(int column, int32_t width)
{
    if (!IsColumn(column))
        return false;
    columns_[column].width = width;
    return true;
}

bool ListCtrlExModel::SetColumnTitle(int column, const wxString& title)
{
    if (!IsColumn(column))
        return false;
    columns_[column].title = title;
    return true;
}

bool ListCtrlExModel::SetColumnEditable(int column, bool editable)
{
    if (!IsColumn(column))
        return false;
    columns_[column].editable = editable;
    return true;
}

bool ListCtrlExModel::SetColumnChoiceTexts(int column, std::vector<wxString> texts)
{
    if (!IsColumn(column))
        return false;
    columns_[column].choiceTexts = std::move(texts);
    return true;
}

bool ListCtrlExModel::SetColumnEditorKind(int column, uint32_t kind)
{
    if (!IsColumn(column))
        return false;
    columns_[column].editorKind = kind;
    return true;
}

bool ListCtrlExModel::SetColumnSort(int column, uint32_t kind, ListUserSort* comparator)
{
    // The comparator is owned from this line on, so a rejected comparator is deleted when the call
    // returns. A comparator must be given exactly when kind is kListSortUser.
    std::shared_ptr<ListUserSort> owned(comparator);
    if (!IsColumn(column) || (kind == kListSortUser) != (comparator != nullptr))
        return false;
    columns_[column].sortKind = kind;
    columns_[column].comparator = owned;
    return true;
}

bool ListCtrlExModel::ShowColumn(int column, bool shown)
{
    // The call returns false when the column is already in the requested state.
    if (!IsColumn(column) || IsColumnHidden(column) != shown)
        return false;
    // Here the column is known to be in hidden_, so the find below always succeeds.
    if (shown)
        hidden_.erase(std::find(hidden_.begin(), hidden_.end(), column));
    else
        hidden_.push_back(column);
    return true;
}

bool ListCtrlExModel::DeleteColumn(int column)
{
    if (!IsColumn(column))
        return false;
    columns_.erase(columns_.begin() + column);
    // The deleted column's index is dropped from hidden_, and the indexes after it move down to
    // follow their columns.
    hidden_.erase(std::remove(hidden_.begin(), hidden_.end(), column), hidden_.end());
    for (int& index : hidden_)
        if (index > column)
            --index;
    // Rows may hold fewer cells than there are columns, and only rows that reach the column lose a
    // cell.
    for (ListRow& row : rows_)
        if (static_cast<int>(row.cells.size()) > column)
            row.cells.erase(row.cells.begin() + column);
    // The sort is cleared rather than shifted when the deleted column is the sort column or comes
    // before it. For example, a sort on column 3 is cleared when column 1 is deleted.
    if (sortColumn_ >= column) {
        sortColumn_ = -1;
        sortDirection_ = 0;
    }
    return true;
}

bool ListCtrlExModel::IsColumnHidden(int column) const
{
    return std::find(hidden_.begin(), hidden_.end(), column) != hidden_.end();
}

bool ListCtrlExModel::IsColumnEditable(int column) const
{
    return IsColumn(column) && columns_[column].editable;
}

std::vector<int> ListCtrlExModel::VisibleColumns() const
{
    std::vector<int> visible;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (!IsColumnHidden(c))
            visible.push_back(c);
    return visible;
}

int ListCtrlExModel::TotalWidth() const
{
    int total = 0;
    for (int c : VisibleColumns())
        total += columns_[c].width;
    return total;
}

bool ListCtrlExModel::CheckSortColumn()
{
    // Nothing changes when there is no sort or the sort column still exists and is visible, so
    // true means the sort was reset.
    if (sortColumn_ < 0 || (IsColumn(sortColumn_) && !IsColumnHidden(sortColumn_)))
        return false;
    sortColumn_ = -1;
    sortDirection_ = 0;
    return true;
}

// ---- rows and cells -------------------------------------------------------------

int ListCtrlExModel::AppendRow(uintptr_t data)
{
    ListRow row;
    row.data = data;
    rows_.push_back(std::move(row));
    return static_cast<int>(rows_.size()) - 1;
}

bool ListCtrlExModel::DeleteRow(int row, bool& deleted)
{
    deleted = false;
    if (!IsRow(row))
        return false;
    // The row is taken out of the selection before the erase, and the remaining indexes are
    // shifted down after it. For example, a selection of {2, 5} with row 3 deleted becomes {2, 4}.
    const bool changed = RemoveFromSelection(row);
    rows_.erase(rows_.begin() + row);
    for (int& index : selection_)
        if (index > row)
            --index;
    deleted = true;
    return changed;
}

void ListCtrlExModel::DeleteAllRows()
{
    rows_.clear();
    selection_.clear();
    current_ = -1;
}

int ListCtrlExModel::GetRowCount(bool includeNewRow) const
{
    // The extra line is the new row, and it is counted unless the new-row mode is 4.
    return static_cast<int>(rows_.size()) + (includeNewRow && newRowMode_ != 4 ? 1 : 0);
}

ListCell* ListCtrlExModel::EnsureCell(int row, int column)
{
    if (!IsRow(row) || !IsColumn(column))
        return nullptr;
    std::vector<ListCell>& cells = rows_[row].cells;
    // Missing cells are filled in up to the column, so a cell's index equals its column. Each new
    // cell takes its own column's editor kind.
    while (static_cast<int>(cells.size()) <= column) {
        ListCell cell;
        cell.kind = columns_[cells.size()].editorKind;
        cells.push_back(cell);
    }
    return &cells[column];
}

const ListCell* ListCtrlExModel::Cell(int row, int column) const
{
    // This lookup never creates cells; a missing cell means the defaults apply.
    if (!IsRow(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size()))
        return nullptr;
    return &rows_[row].cells[column];
}

template <typename V>
bool ListCtrlExModel::SetCellField(int row, int column, V ListCell::*field, const V& value)
{
    ListCell* cell = EnsureCell(row, column);
    // Cells are created even when the value turns out equal and false is returned.
    if (cell == nullptr || cell->*field == value)
        return false;
    cell->*field = value;
    return true;
}

bool ListCtrlExModel::SetCellText(int row, int column, const wxString& text)
{
    return SetCellField(row, column, &ListCell::text, text);
}

bool ListCtrlExModel::SetCellFlag(int row, int column, bool checked)
{
    return SetCellField(row, column, &ListCell::checked, checked);
}

bool ListCtrlExModel::SetCellEditable(int row, int column, uint32_t editability)
{
    return SetCellField(row, column, &ListCell::editability, editability);
}

bool ListCtrlExModel::SetCellKind(int row, int column, uint32_t kind)
{
    return SetCellField(row, column, &ListCell::kind, kind);
}

bool ListCtrlExModel::SetCellBold(int row, int column, bool bold)
{
    return SetCellField(row, column, &ListCell::bold, bold);
}

bool ListCtrlExModel::SetCellItalic(int row, int column, bool italic)
{
    return SetCellField(row, column, &ListCell::italic, italic);
}

bool ListCtrlExModel::SetRowData(int row, uintptr_t data)
{
    if (!IsRow(row))
        return false;
    rows_[row].data = data;
    return true;
}

bool ListCtrlExModel::SetRowColour(int row, const wxColour& colour)
{
    if (!IsRow(row) || rows_[row].background == colour)
        return false;
    rows_[row].background = colour;
    return true;
}

bool ListCtrlExModel::SetRowImage(int row, uint32_t image)
{
    if (!IsRow(row) || rows_[row].image == image)
        return false;
    rows_[row].image = image;
    return true;
}

bool ListCtrlExModel::EnableRow(int row, bool enabled, bool& selectionChanged)
{
    selectionChanged = false;
    if (!IsRow(row) || rows_[row].disabled == !enabled)
        return false;
    // Disabling a row also drops it from the selection, and the out flag reports whether that
    // happened.
    if (!enabled)
        selectionChanged = RemoveFromSelection(row);
    rows_[row].disabled = !enabled;
    return true;
}

uintptr_t ListCtrlExModel::GetRowData(int row) const
{
    return IsRow(row) ? rows_[row].data : 0;
}

wxString ListCtrlExModel::GetCellText(int row, int column) const
{
    const ListCell* cell = Cell(row, column);
    return cell != nullptr && IsColumn(column) ? cell->text : wxString();
}

bool ListCtrlExModel::GetCellFlag(int row, int column) const
{
    const ListCell* cell = Cell(row, column);
    return cell != nullptr && IsColumn(column) && cell->checked;
}

uint32_t ListCtrlExModel::GetCellKind(int row, int column) const
{
    if (!IsColumn(column))
        return 0;
    const ListCell* cell = Cell(row, column);
    // Without a cell the column's editor kind applies.
    return cell != nullptr ? cell->kind : columns_[column].editorKind;
}

bool ListCtrlExModel::IsCellBold(int row, int column) const
{
    const ListCell* cell = Cell(row, column);
    return cell != nullptr && IsColumn(column) && cell->bold;
}

bool ListCtrlExModel::IsCellItalic(int row, int column) const
{
    const ListCell* cell = Cell(row, column);
    return cell != nullptr && IsColumn(column) && cell->italic;
}

wxColour ListCtrlExModel::GetRowColour(int row) const
{
    return IsRow(row) ? rows_[row].background : wxColour();
}

bool ListCtrlExModel::IsRowEnabled(int row) const
{
    return IsRow(row) && !rows_[row].disabled;
}

bool ListCtrlExModel::IsCellEditable(int row, int column) const
{
    // The new row is not stored, so it is tested before IsRow and is always editable.
    if (IsNewRow(row))
        return true;
    if (!IsRow(row) || !IsColumn(column))
        return false;
    const ListCell* cell = Cell(row, column);
    // Editability 0 follows the column, 1 means editable, and any other value means not editable.
    const uint32_t editability = cell != nullptr ? cell->editability : 0;
    if (editability == 0)
        return columns_[column].editable;
    return editability == 1;
}

bool ListCtrlExModel::SetNewRowMode(uint32_t mode, const wxString& text)
{
    // The result is true only when the new row appears or disappears, that is, when mode 4 is on
    // exactly one side. A change of text alone reports false.
    const bool switched = (mode == 4) != (newRowMode_ == 4);
    newRowMode_ = mode;
    newRowText_ = text;
    return switched;
}

// ---- selection --------------------------------------------------------------------

bool ListCtrlExModel::AddToSelection(int row)
{
    // A row is never added twice.
    if (std::find(selection_.begin(), selection_.end(), row) != selection_.end())
        return false;
    selection_.push_back(row);
    return true;
}

bool ListCtrlExModel::RemoveFromSelection(int row)
{
    auto it = std::find(selection_.begin(), selection_.end(), row);
    if (it == selection_.end())
        return false;
    selection_.erase(it);
    return true;
}

int ListCtrlExModel::Limit(int row) const
{
    const int last = static_cast<int>(rows_.size()) - 1;
    // An out-of-range row maps to the last row. For example, with 5 rows, Limit(-1) is 4, Limit(9)
    // is 4 and Limit(2) is 2; with no rows the result is -1.
    return row < 0 || row > last ? last : row;
}

bool ListCtrlExModel::SetSelectionMode(uint32_t mode)
{
    selectionMode_ = mode;
    const size_t before = selection_.size();
    // Mode 0 allows no selection, and mode 1 keeps only the first selected entry.
    if (mode == 0) {
        selection_.clear();
        current_ = -1;
    } else if (mode == 1 && selection_.size() > 1) {
        selection_.resize(1);
    }
    // The result is true only when rows were dropped from the selection.
    return selection_.size() < before;
}

bool ListCtrlExModel::SelectRow(int row, int how, bool exclusive)
{
    if (rows_.empty() || selectionMode_ == 0)
        return false;
    // how 0 deselects and any other value selects; 2 and 3 also move the current row, and 3 moves
    // the anchor too.
    const bool selecting = how != 0;
    bool changed = false;
    const bool valid = IsRowEnabled(row);
    // Exclusive drops every other row, and row -1 clears the whole selection.
    if (exclusive && (valid || row == -1)) {
        const size_t before = selection_.size();
        selection_.erase(std::remove_if(selection_.begin(), selection_.end(), [row](int r) { return r != row; }),
                         selection_.end());
        changed = selection_.size() != before;
    }
    if (valid && IsRowSelected(row) != selecting) {
        if (selectionMode_ == 1 && !selection_.empty()) {
            selection_.clear();
            changed = true;
        }
        // The call comes before || changed, so it always runs even when changed is already true.
        changed = (selecting ? AddToSelection(row) : RemoveFromSelection(row)) || changed;
    }
    if (how == 2 || how == 3) {
        // The current row moves even to a disabled row or to -1.
        current_ = row;
        if (how == 3)
            anchor_ = row;
    }
    return changed;
}

bool ListCtrlExModel::SelectRange(int from, int to, int how)
{
    if ((from == -1 && to == -1) || rows_.empty() || selectionMode_ == 0)
        return false;
    // Each end is clamped, so -1 at only one end means the last row.
    from = Limit(from);
    to = Limit(to);
    const bool selecting = how != 0;
    bool changed = false;
    if (selectionMode_ == 1) {
        // In single mode only the to row counts.
        if (IsRowEnabled(to) && IsRowSelected(to) != selecting) {
            changed = !selection_.empty();
            selection_.clear();
            if (selecting)
                changed = AddToSelection(to) || changed;
        }
    } else {
        // The walk includes both ends in either direction and skips disabled rows. For example,
        // from 5 to 2 it visits 5, 4, 3, 2.
        const int step = from <= to ? 1 : -1;
        for (int r = from;; r += step) {
            if (IsRowEnabled(r) && IsRowSelected(r) != selecting)
                changed = (selecting ? AddToSelection(r) : RemoveFromSelection(r)) || changed;
            if (r == to)
                break;
        }
    }
    if (how == 2 || how == 3) {
        current_ = to;
        if (how == 3)
            anchor_ = to;
    }
    return changed;
}

bool ListCtrlExModel::SetCurrentRow(int row, bool alsoAnchor)
{
    // In mode 0 both the current row and the anchor are forced to -1.
    if (selectionMode_ == 0) {
        row = -1;
        alsoAnchor = true;
    }
    const bool allEqual = row == current_ && row == anchor_;
    const bool changed = row != current_;
    current_ = row;
    if (alsoAnchor)
        anchor_ = row;
    // Moving only the anchor also counts as a change. For example, with current 3 and anchor 1,
    // SetCurrentRow(3, true) returns true.
    return changed || (alsoAnchor && !allEqual);
}

int ListCtrlExModel::GetCurrentRow() const
{
    if (selectionMode_ == 0 || rows_.empty())
        return -1;
    // A current row of -1 or a stale index maps to the last row.
    return Limit(current_);
}

int ListCtrlExModel::GetAnchorRow() const
{
    if (selectionMode_ == 0 || rows_.empty())
        return -1;
    return Limit(anchor_);
}

bool ListCtrlExModel::IsRowSelected(int row) const
{
    // Disabled rows are never reported as selected, even when they are listed in selection_.
    return selectionMode_ != 0 && IsRowEnabled(row) &&
           std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

bool ListCtrlExModel::MoveCurrentRow(int row, bool shift, bool toggle, int how)
{
    current_ = row;
    // Shift or toggle keep the anchor, so a range can grow from it.
    if (!shift && !toggle)
        anchor_ = row;
    bool changed = false;
    if (shift) {
        // Shift alone replaces the selection with the range from the anchor to the current row,
        // while shift with toggle adds that range.
        if (!toggle)
            changed = SelectRow(-1, 0, true);
        changed = SelectRange(anchor_, current_, 2) || changed;
    } else if (how == 0) {
        if (!toggle)
            changed = SelectRow(current_, 3, true);
    } else if (!toggle) {
        // how 1 adds the row to the selection, and any other how selects it exclusively.
        changed = SelectRow(current_, 3, how != 1);
    } else if (IsRowSelected(current_)) {
        // With toggle the current row flips between selected and not selected.
        changed = SelectRow(current_, 0, false);
    } else {
        changed = SelectRow(current_, 3, false);
    }
    return changed;
}

// ---- sort state -----------------------------------------------------------------

bool ListCtrlExModel::Resort(std::vector<int>* extra)
{
    // Without a sort column there is nothing to redo.
    if (sortColumn_ < 0)
        return false;
    return SortBy(sortColumn_, sortDirection_, extra);
}

void ListCtrlExModel::ClearSort()
{
    sortColumn_ = -1;
    sortDirection_ = 0;
}

void ListCtrlExModel::HeaderClick(int column, bool commandKey)
{
    if (!IsColumn(column))
        return;
    if (commandKey) {
        ClearSort();
        return;
    }
    // Clicking the sort column flips the direction between 1 and 0, and another column keeps the
    // current direction. For example, column 2 with direction 0 goes to 1, then back to 0; a later
    // click on column 4 sorts it with 0.
    const int direction = column == sortColumn_ ? (sortDirection_ != 0 ? 0 : 1) : sortDirection_;
    SortBy(column, direction);
}

// ---- geometry ---------------------------------------------------------------------

int ListCtrlExModel::LineHeight(int line, int fontHeight, const ImageHeight& imageHeight) const
{
    if (IsNewRow(line))
        return fontHeight + 6;
    if (!IsRow(line))
        return 0;
    const ListRow& row = rows_[line];
    // A row is the font height plus 6 pixels. For example, a font of 13 gives 19.
    int height = fontHeight + 6;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // Only the first non-text column counts, because the loop breaks there, and a check box
        // raises the height to at least 10.
        const uint32_t kind = c < static_cast<int>(row.cells.size()) ? row.cells[c].kind : columns_[c].editorKind;
        if (kind != kListCellText) {
            if (kind == kListCellCheckBox)
                height = std::max(height, 10);
            break;
        }
    }
    // Image 0xFFFFFFFF, a missing callback or a negative image height leave the height as it is;
    // otherwise the image height plus 6 applies when larger.
    if (row.image != 0xFFFFFFFFu && imageHeight) {
        const int image = imageHeight(row.image);
        if (image >= 0)
            height = std::max(height, image + 6);
    }
    return height;
}

int ListCtrlExModel::LastVisibleRow(int first, int area, int fontHeight, const ImageHeight& imageHeight) const
{
    const int lines = GetRowCount(true);
    int used = 0;
    int last = first;
    for (int line = first; line < lines; ++line) {
        used += LineHeight(line, fontHeight, imageHeight);
        // The first row always counts, even when it is taller than the area. For example, with an
        // area of 50 and rows of 20 starting at 0: the sums are 20, 40, then 60, so the result is
        // 1.
        if (used > area)
            return line == first ? first : last;
        last = line;
    }
    // When every row from first fits, the result is the last line, but never less than first.
    return lines > 0 ? std::max(first, lines - 1) : first;
}

int ListCtrlExModel::GreatestFirstRow(int line, int area, int fontHeight, const ImageHeight& imageHeight) const
{
    const int lines = GetRowCount(true);
    // The line is clamped to the count, and a line equal to the count adds a height of 0.
    line = std::min(line, lines);
    if (line < 0)
        return 0;
    // A line taller than the whole area gives line + 1.
    if (line < lines && LineHeight(line, fontHeight, imageHeight) > area)
        return line + 1;
    int sum = 0;
    int r = line;
    for (; r >= 0; --r) {
        const int height = r < lines ? LineHeight(r, fontHeight, imageHeight) : 0;
        if (sum + height > area)
            break;
        sum += height;
    }
    return r + 1;
}
