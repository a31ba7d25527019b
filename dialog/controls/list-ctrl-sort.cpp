/*
 * Sorts list rows by one column. SortListRows first has ListRowOrder::Prepare read each row's
 * number or page ranges once. It then merge-sorts an array of original row indices, asking
 * MustFollow for each pair, and moves the rows into that order. While the rows move, every tracked
 * index is rewritten to its row's new position. ListCtrlExModel::SortBy uses this to carry the
 * selection, the current row, the anchor row and the caller's own indices through a sort.
 */
#include "list-ctrl-sort.h"

#include <algorithm>
#include <cwchar>
#include <list>
#include <string>

#include "page-range-text.h"
#include "page-ranges.h"

namespace {

const wxString& CellText(const ListRow& row, int column)
{
    // Rows with fewer cells than the column index read as this empty text, so short rows sort like
    // empty cells.
    static const wxString empty;
    return column < static_cast<int>(row.cells.size()) ? row.cells[column].text : empty;
}

double LeadingNumber(const wxString& text)
{
    // wcstod reads only a leading number and gives 0 when there is none, so "12 pages" sorts as 12
    // and "abc" as 0.
    const std::wstring wide = text.ToStdWstring();
    return std::wcstod(wide.c_str(), nullptr);
}

// Read as the page-range fields read them: full-width digits count.
std::list<PDPageRange> PageRanges(const wxString& text)
{
    std::list<PDPageRange> ranges;
    // No page limit is passed, so large page numbers still count. The return value is not used;
    // only the ranges filled into the list matter.
    PDValidatePagesWxString(text, &ranges, kPDNoPageLimit);
    return ranges;
}

template <typename T>
int ThreeWay(const T& a, const T& b)
{
    // Uses only operator<, so any type with a less-than works; equal or unordered values give 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

ListRowOrder::ListRowOrder(const ListColumn& column, int columnIndex, int direction)
    : column_(columnIndex),
      direction_(direction),
      sortKind_(column.sortKind),
      editorKind_(column.editorKind),
      comparator_(column.comparator.get())
{
}

// Must run before any MustFollow on a numeric or page-range column, because CompareCells indexes
// numbers_ and ranges_ by the rows' original positions. Other sort kinds cache nothing.
void ListRowOrder::Prepare(const std::vector<ListRow>& rows)
{
    if (sortKind_ == kListSortNumeric) {
        numbers_.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            numbers_[i] = LeadingNumber(CellText(rows[i], column_));
    } else if (sortKind_ == kListSortPageRanges) {
        ranges_.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            ranges_[i] = PageRanges(CellText(rows[i], column_));
    }
}

int ListRowOrder::CompareCells(const ListRow& x, const ListRow& y, size_t ix, size_t iy) const
{
    const bool hasX = column_ < static_cast<int>(x.cells.size());
    const bool hasY = column_ < static_cast<int>(y.cells.size());
    // A missing cell takes the column's editor kind, so in a check-box column a short row still
    // counts as an unchecked check box.
    const uint32_t kx = hasX ? x.cells[column_].kind : editorKind_;
    const uint32_t ky = hasY ? y.cells[column_].kind : editorKind_;
    // A check-box cell and any other cell are ordered by their kind values alone, so the two
    // groups never mix.
    if ((kx == kListCellCheckBox) != (ky == kListCellCheckBox))
        return ThreeWay(kx, ky);
    if (kx == kListCellCheckBox) {
        const bool cx = hasX && x.cells[column_].checked;
        const bool cy = hasY && y.cells[column_].checked;
        // Unchecked sorts before checked.
        return ThreeWay(cx, cy);
    }
    switch (sortKind_) {
    case kListSortNumeric:
        return ThreeWay(numbers_[ix], numbers_[iy]);
    case kListSortPageRanges: {
        const std::list<PDPageRange>& ax = ranges_[ix];
        const std::list<PDPageRange>& ay = ranges_[iy];
        // Range lists are ordered element by element with PDPageRange's operator<; a list that is
        // a prefix of the other comes first.
        if (std::lexicographical_compare(ax.begin(), ax.end(), ay.begin(), ay.end()))
            return -1;
        return std::lexicographical_compare(ay.begin(), ay.end(), ax.begin(), ax.end()) ? 1 : 0;
    }
    default: {
        // A plain wxString comparison, with no locale or case folding.
        const int order = CellText(x, column_).compare(CellText(y, column_));
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    }
}

bool ListRowOrder::MustFollow(const ListRow& x, const ListRow& y, size_t ix, size_t iy) const
{
    // Direction 0 asks the comparator with the rows swapped and false; any other direction asks
    // with x, y and true.
    if (sortKind_ == kListSortUser && comparator_ != nullptr)
        return direction_ == 0 ? comparator_->Compare(y.data, x.data, false)
                               : comparator_->Compare(x.data, y.data, true);
    const int order = CompareCells(x, y, ix, iy);
    // Direction 0 is ascending: with numbers 3 and 5 the order is -1, so 3 stays first. A tie
    // never makes x follow, which keeps equal rows in their old order.
    return direction_ == 0 ? order > 0 : order < 0;
}

namespace {

// Sorts positions [begin, end) of order (indices into rows), stably.
void MergeSort(std::vector<int>& order, std::vector<int>& scratch, size_t begin, size_t end,
               const std::vector<ListRow>& rows, const ListRowOrder& rule)
{
    if (end - begin < 2)
        return;
    const size_t middle = begin + (end - begin) / 2;
    MergeSort(order, scratch, begin, middle, rows, rule);
    MergeSort(order, scratch, middle, end, rows, rule);
    size_t a = begin;
    size_t b = middle;
    size_t out = begin;
    while (a < middle && b < end) {
        // Equal rows take the left half's row first; this keeps the sort stable.
        if (rule.MustFollow(rows[order[a]], rows[order[b]], order[a], order[b]))
            scratch[out++] = order[b++];
        else
            scratch[out++] = order[a++];
    }
    while (a < middle)
        scratch[out++] = order[a++];
    while (b < end)
        scratch[out++] = order[b++];
    // scratch is used only at the same positions [begin, end), so one buffer the size of order
    // serves every level of the recursion.
    std::copy(scratch.begin() + begin, scratch.begin() + end, order.begin() + begin);
}

}  // namespace

void SortListRows(std::vector<ListRow>& rows, ListRowOrder& order, std::vector<int>& tracked)
{
    order.Prepare(rows);
    const size_t count = rows.size();
    std::vector<int> sorted(count);
    for (size_t i = 0; i < count; ++i)
        sorted[i] = static_cast<int>(i);
    std::vector<int> scratch(count);
    MergeSort(sorted, scratch, 0, count, rows, order);

    std::vector<int> position(count);
    std::vector<ListRow> moved;
    moved.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // position inverts sorted. For keys [5, 3, 4] ascending, sorted is [1, 2, 0], so position
        // is [2, 0, 1] and a tracked index 0 becomes 2.
        position[sorted[i]] = static_cast<int>(i);
        moved.push_back(std::move(rows[sorted[i]]));
    }
    // The moved-from rows left in the old vector are dropped by the swap.
    rows.swap(moved);
    for (int& index : tracked)
        if (index >= 0 && static_cast<size_t>(index) < count)
            index = position[index];
}

// The list model's sort: the current and anchor rows and the caller's indices
// ride along in the selection array while the rows move.
bool ListCtrlExModel::SortBy(int column, int direction, std::vector<int>* extra)
{
    if (!IsColumn(column))
        return false;
    sortColumn_ = column;
    sortDirection_ = direction;
    // selected marks where the real selection ends, so the three parts can be split apart again
    // after the sort.
    const size_t selected = selection_.size();
    selection_.push_back(current_);
    selection_.push_back(anchor_);
    if (extra != nullptr)
        selection_.insert(selection_.end(), extra->begin(), extra->end());
    ListRowOrder order(columns_[column], column, direction);
    SortListRows(rows_, order, selection_);
    // extra has as many entries as were appended, so the copy refills it in place. A -1 current or
    // anchor row is not a row index and comes back unchanged.
    if (extra != nullptr)
        std::copy(selection_.begin() + selected + 2, selection_.end(), extra->begin());
    current_ = selection_[selected];
    anchor_ = selection_[selected + 1];
    selection_.resize(selected);
    return true;
}
