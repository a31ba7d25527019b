// The extended list's model without a window: out-of-range indices, the
// update lock, single and multiple selection, and the stable sort that keeps
// selection, current and anchor rows (and the caller's indices) with their
// rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "list-ctrl-ex-model.h"
#include "list-ctrl-sort.h"

namespace {

// A list of one text column with the given texts; each row's data is its
// starting index.
ListCtrlExModel TextList(const std::vector<const char*>& texts, uint32_t sortKind = kListSortText)
{
    // Each row's data is the row count before the append (0, 1, 2 …), so after a sort DataOrder
    // shows where every starting row went.
    ListCtrlExModel list;
    list.InsertColumn("name", 0, 80);
    // The sort kind is set before any rows are added; a null comparator is accepted here only
    // because this is a built-in kind (see ComparatorMustMatchTheSortKind).
    list.SetColumnSort(0, sortKind, nullptr);
    for (const char* text : texts) {
        const int row = list.AppendRow(static_cast<uintptr_t>(list.GetRowCount()));
        list.SetCellText(row, 0, wxString::FromUTF8(text));
    }
    return list;
}

// Reads the row data in display order; for example, texts b, a, c sorted ascending give {1, 0, 2}.
std::vector<uintptr_t> DataOrder(const ListCtrlExModel& list)
{
    std::vector<uintptr_t> order;
    for (int r = 0; r < list.GetRowCount(); ++r)
        order.push_back(list.GetRowData(r));
    return order;
}

TEST(ListModel, OutOfRangeIndicesAreIgnoredAndAnsweredWithDefaults)
{
    ListCtrlExModel list = TextList({"a", "b"});
    // Rows -1, 2 (one past the end), 1000 and INT32_MIN are crossed with columns -1, 0, 1 and
    // INT32_MAX.
    for (int row : {-1, 2, 1000, INT32_MIN}) {
        for (int column : {-1, 0, 1, INT32_MAX}) {
            if (row >= 0 && row < 2 && column == 0)
                continue;
            // Every setter returns false for a cell outside the list, and every getter answers
            // with a default: empty text, false, not editable.
            EXPECT_FALSE(list.SetCellText(row, column, "x")) << row << "," << column;
            EXPECT_FALSE(list.SetCellFlag(row, column, true));
            EXPECT_FALSE(list.SetCellKind(row, column, 3));
            EXPECT_EQ(list.GetCellText(row, column), "");
            EXPECT_FALSE(list.GetCellFlag(row, column));
            EXPECT_FALSE(list.IsCellEditable(row, column));
        }
        EXPECT_FALSE(list.SetRowData(row, 7));
        EXPECT_EQ(list.GetRowData(row), 0u);
        EXPECT_FALSE(list.IsRowEnabled(row));
        // deleted starts as true so that the check shows DeleteRow clears it for a row that does
        // not exist.
        bool deleted = true;
        list.DeleteRow(row, deleted);
        EXPECT_FALSE(deleted);
    }
    // With one column, 5, -1 and 1 are all out of range for the column calls and for SortBy.
    EXPECT_FALSE(list.SetColumnWidth(5, 10));
    EXPECT_FALSE(list.SetColumnTitle(-1, "t"));
    EXPECT_FALSE(list.DeleteColumn(1));
    EXPECT_FALSE(list.SortBy(1, 0));
    EXPECT_FALSE(list.SortBy(-1, 0));
    // A valid row with an out-of-range column reads kind 0.
    EXPECT_EQ(list.GetCellKind(0, 9), 0u);
    // After all the rejected calls, the row count and texts are unchanged.
    EXPECT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetCellText(1, 0), "b");
    EXPECT_FALSE(list.SelectRow(5, 3, true));
    EXPECT_EQ(list.GetSelectedCount(), 0);
}

TEST(ListModel, RowDataKeepsTheFullPointerWidth)
{
    ListCtrlExModel list = TextList({"b", "a"});
    // A value near UINTPTR_MAX and a real address check that row data keeps every bit; sorting
    // "b","a" swaps the rows, so their data must swap too.
    const uintptr_t high = static_cast<uintptr_t>(UINTPTR_MAX) - 5;
    int object = 0;
    list.SetRowData(0, high);
    list.SetRowData(1, reinterpret_cast<uintptr_t>(&object));
    list.SortBy(0, 0);
    EXPECT_EQ(list.GetRowData(0), reinterpret_cast<uintptr_t>(&object));
    EXPECT_EQ(list.GetRowData(1), high);
}

TEST(ListModel, CellSettersReportOnlyARealChangeAndFillMissingCells)
{
    ListCtrlExModel list;
    list.InsertColumn("a", 0, 10);
    list.InsertColumn("b", 0, 10);
    // Column 1's editor kind is what a cell of that column reads as until the cell has its own
    // kind.
    list.SetColumnEditorKind(1, kListCellCheckBox);
    list.AppendRow(0);
    EXPECT_EQ(list.GetCellKind(0, 1), kListCellCheckBox) << "a missing cell reads as the column's kind";
    // Setters return true only when the value really changes, so a second identical call returns
    // false.
    EXPECT_TRUE(list.SetCellFlag(0, 1, true));
    EXPECT_FALSE(list.SetCellFlag(0, 1, true));
    // Setting cell (0,1) also created cell (0,0), with the text kind.
    ASSERT_NE(list.Cell(0, 0), nullptr) << "cells up to the column were added";
    EXPECT_EQ(list.Cell(0, 0)->kind, kListCellText);
    EXPECT_TRUE(list.IsCellEditable(0, 1));
    list.SetColumnEditable(1, false);
    EXPECT_FALSE(list.IsCellEditable(0, 1));
    // A cell setting of 1 makes the cell editable even though the column is not, while 7 reads as
    // not editable.
    list.SetCellEditable(0, 1, 1);
    EXPECT_TRUE(list.IsCellEditable(0, 1));
    list.SetCellEditable(0, 1, 7);
    EXPECT_FALSE(list.IsCellEditable(0, 1));
}

TEST(ListModel, ComparatorMustMatchTheSortKind)
{
    // Never's Compare always returns false; each test passes a freshly allocated comparator to
    // SetColumnSort.
    struct Never : ListUserSort {
        ListUserSort* Clone() const override { return new Never; }
        bool Compare(uintptr_t, uintptr_t, bool) const override { return false; }
    };
    ListCtrlExModel list = TextList({"a"});
    // The user sort kind needs a comparator, and a built-in kind refuses one; a refused call
    // leaves the previous kind in place.
    EXPECT_FALSE(list.SetColumnSort(0, kListSortUser, nullptr));
    EXPECT_FALSE(list.SetColumnSort(0, kListSortText, new Never));
    EXPECT_EQ(list.Column(0)->sortKind, kListSortText);
    EXPECT_TRUE(list.SetColumnSort(0, kListSortUser, new Never));
    EXPECT_EQ(list.Column(0)->sortKind, kListSortUser);
}

TEST(ListModel, DeletingRowsMovesTheSelectionButNotCurrentAndAnchor)
{
    ListCtrlExModel list = TextList({"a", "b", "c", "d"});
    // Rows 1 and 3 are selected, and the last SelectRow leaves 3 as the stored current row.
    list.SelectRow(1, 1, false);
    list.SelectRow(3, 3, false);
    bool deleted = false;
    // Deleting selected row 1 returns true; row 3 moves down to index 2, but the stored current
    // row keeps the value 3.
    EXPECT_TRUE(list.DeleteRow(1, deleted)) << "a selected row is deselected first";
    std::vector<int> selected;
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({2}));
    EXPECT_EQ(list.StoredCurrentRow(), 3);
    // Deleting unselected row 0 returns false, yet the selection still moves from 2 to 1.
    EXPECT_FALSE(list.DeleteRow(0, deleted));
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({1}));
}

TEST(ListModel, UpdateLockDefersScrollBarsAndOneRefresh)
{
    // Locks nest: only the Unlock that matches the first Lock returns true and fills the
    // UnlockWork.
    ListUpdateLock lock;
    EXPECT_FALSE(lock.DeferRefresh(false)) << "unlocked: applied at once";
    UnlockWork work;
    EXPECT_FALSE(lock.Unlock(work)) << "unlocking an unlocked list does nothing";
    lock.Lock();
    lock.Lock();
    EXPECT_TRUE(lock.DeferScrollPos(ListUpdateLock::kVertical, 3));
    int value = -1;
    EXPECT_TRUE(lock.DeferredPosition(ListUpdateLock::kVertical, value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(lock.DeferredRange(ListUpdateLock::kVertical, value)) << "a position only keeps no range";
    // A full scrollbar (position 5, thumb 10, range 40) followed by a position-only 7 merge into
    // kind kFull with position 7, as checked after the unlock.
    EXPECT_TRUE(lock.DeferScrollbar(ListUpdateLock::kVertical, 5, 10, 40));
    EXPECT_TRUE(lock.DeferScrollPos(ListUpdateLock::kVertical, 7));
    EXPECT_TRUE(lock.DeferScrollbar(2, 1, 1, 1)) << "other orientations are dropped";
    EXPECT_FALSE(lock.DeferredPosition(2, value));
    EXPECT_TRUE(lock.DeferScrollPos(ListUpdateLock::kHorizontal, 12));
    // Fifty refresh requests collapse into a single refresh; because request 20 asked for erasing,
    // erase is set.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(lock.DeferRefresh(i == 20));
    EXPECT_FALSE(lock.Unlock(work)) << "the inner unlock does nothing";
    EXPECT_TRUE(lock.IsLocked());
    ASSERT_TRUE(lock.Unlock(work));
    EXPECT_EQ(work.vertical.kind, DeferredScrollbar::kFull);
    EXPECT_EQ(work.vertical.position, 7);
    EXPECT_EQ(work.vertical.thumb, 10);
    EXPECT_EQ(work.vertical.range, 40);
    EXPECT_EQ(work.horizontal.kind, DeferredScrollbar::kPosition);
    EXPECT_EQ(work.horizontal.position, 12);
    EXPECT_TRUE(work.refresh);
    EXPECT_TRUE(work.erase) << "one request asked for erasing";
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_FALSE(lock.DeferredPosition(ListUpdateLock::kVertical, value)) << "the deferred state is cleared";
    // A lock with nothing deferred unlocks with no refresh.
    lock.Lock();
    ASSERT_TRUE(lock.Unlock(work));
    EXPECT_FALSE(work.refresh) << "no request, no refresh";
}

TEST(ListModel, SingleAndMultipleSelection)
{
    ListCtrlExModel list = TextList({"a", "b", "c", "d", "e"});
    EXPECT_EQ(list.GetCurrentRow(), 4) << "an unset current row reads as the last row";
    // Three rows are selected before switching to mode 1.
    EXPECT_TRUE(list.SelectRow(0, 1, false));
    EXPECT_TRUE(list.SelectRow(2, 1, false));
    EXPECT_TRUE(list.SelectRow(3, 1, false));
    EXPECT_EQ(list.GetSelectedCount(), 3);
    // Switching to mode 1 keeps only one selected row, and SetSelectionMode returns true because
    // the selection shrank.
    EXPECT_TRUE(list.SetSelectionMode(1)) << "the selection shrank";
    std::vector<int> selected;
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({0})) << "the row selected first stays";
    EXPECT_TRUE(list.SelectRow(4, 3, false));
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({4})) << "single mode: a second row replaces the first";
    EXPECT_EQ(list.GetCurrentRow(), 4);
    EXPECT_EQ(list.GetAnchorRow(), 4);

    // In mode 2, with row 1 disabled, the range 0 to 3 adds 0, 2 and 3 after the 4 already
    // selected; the current row moves to 3 and the anchor stays 4.
    list.SetSelectionMode(2);
    bool unused = false;
    list.EnableRow(1, false, unused);
    EXPECT_TRUE(list.SelectRange(0, 3, 2));
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({4, 0, 2, 3})) << "a disabled row is never selected";
    EXPECT_EQ(list.GetCurrentRow(), 3);
    EXPECT_EQ(list.GetAnchorRow(), 4);
    EXPECT_FALSE(list.SelectRange(0, 3, 1)) << "nothing to change";

    // A click makes one row the only selected, shift+click selects the range
    // from the anchor, command+click flips one row.
    list.MoveCurrentRow(2, false, false, 2);
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({2}));
    // A shift click from anchor 2 to row 4 selects 2, 3 and 4 and keeps 2 as the anchor.
    list.MoveCurrentRow(4, true, false, 2);
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({2, 3, 4}));
    EXPECT_EQ(list.GetAnchorRow(), 2);
    list.MoveCurrentRow(3, false, true, 2);
    EXPECT_FALSE(list.IsRowSelected(3));
    // A command+shift click from anchor 2 to row 0 covers rows 0 to 2: row 1 is disabled and row 2
    // is already selected, so only 0 is appended.
    list.MoveCurrentRow(0, true, true, 2);
    list.GetSelectedRows(selected);
    EXPECT_EQ(selected, std::vector<int>({2, 4, 0})) << "command+shift adds the range";

    // Mode 0 holds no selection: there is no current row, SelectRow fails, and SetCurrentRow
    // stores nothing.
    EXPECT_TRUE(list.SetSelectionMode(0));
    EXPECT_EQ(list.GetCurrentRow(), -1);
    EXPECT_FALSE(list.SelectRow(1, 3, false));
    list.SetCurrentRow(2, false);
    EXPECT_EQ(list.StoredCurrentRow(), -1) << "mode 0 stores no current row";
}

TEST(ListModel, EmptyListHasNoCurrentRow)
{
    // An empty list has no current or anchor row, SortBy on it succeeds, and SelectRange(-1, 0, 1)
    // changes nothing.
    ListCtrlExModel list = TextList({});
    EXPECT_EQ(list.GetCurrentRow(), -1);
    EXPECT_EQ(list.GetAnchorRow(), -1);
    EXPECT_TRUE(list.SortBy(0, 1));
    EXPECT_FALSE(list.SelectRange(-1, 0, 1));
}

TEST(ListModel, StableSortKeepsSelectionCurrentAnchorAndExtraWithTheirRows)
{
    // Texts b, a, b, c, a, b with data 0 to 5.
    ListCtrlExModel list = TextList({"b", "a", "b", "c", "a", "b"});
    list.SelectRow(2, 1, false);   // "b" #2
    list.SelectRow(4, 1, false);   // "a" #4
    list.SetCurrentRow(3, false);  // "c" #3
    list.SelectRow(5, 0, false);
    list.SetCurrentRow(3, false);
    ASSERT_TRUE(list.SetCurrentRow(0, true));
    list.SetCurrentRow(3, false);   // anchor "b" #0, current "c" #3
    // The extra indices are remapped like the rows: row 5 (data 5) moves to 4 and row 1 (data 1)
    // moves to 0, while -1 and 99 are not rows and are left as they are.
    std::vector<int> extra = {5, 1, -1, 99};
    ASSERT_TRUE(list.SortBy(0, 0, &extra));
    // Ascending: the a's (1, 4), then the b's (0, 2, 5), then c (3); each group keeps its starting
    // order.
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({1, 4, 0, 2, 5, 3})) << "ties keep their order";
    std::vector<int> selected;
    list.GetSelectedRows(selected);
    // Data 2 is now at index 3 and data 4 at index 1, still in the order they were selected.
    EXPECT_EQ(selected, std::vector<int>({3, 1})) << "selection order is kept";
    EXPECT_EQ(list.GetRowData(list.GetCurrentRow()), 3u);
    EXPECT_EQ(list.GetRowData(list.GetAnchorRow()), 0u);
    EXPECT_EQ(extra, std::vector<int>({4, 0, -1, 99})) << "indices of no row are left alone";

    ASSERT_TRUE(list.SortBy(0, 1));
    // Descending reverses the groups but not the ties: c (3), the b's (0, 2, 5), the a's (1, 4).
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({3, 0, 2, 5, 1, 4})) << "descending, ties still stable";
    EXPECT_EQ(list.GetRowData(list.GetCurrentRow()), 3u);
}

TEST(ListModel, SortKindsOrderTextsNumbersAndPageRanges)
{
    struct Case {
        uint32_t kind;
        std::vector<const char*> texts;
        std::vector<uintptr_t> ascending;
    };
    // Text: "" comes first and "B" comes before "a". Numeric: x falls between -1.5 and 2abc, and
    // 2abc comes before 9 and 10. Page ranges: rows order by their first page, "" first. Full
    // width: the full-width 10 sorts after 3-4, as a number.
    const Case cases[] = {
        {kListSortText, {"b", "B", "a", ""}, {3, 1, 2, 0}},
        {kListSortNumeric, {"10", "9", "x", "-1.5", "2abc"}, {3, 2, 4, 1, 0}},
        {kListSortPageRanges, {"5-7", "1,9", "1-3", "", "2"}, {3, 1, 2, 4, 0}},
        // Full-width digits and dash read as the page fields read them.
        {kListSortPageRanges, {"\uff11\uff10", "3\uff0d4", "2"}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        ListCtrlExModel list = TextList(c.texts, c.kind);
        list.SortBy(0, 0);
        EXPECT_EQ(DataOrder(list), c.ascending) << "kind " << c.kind;
    }
}

TEST(ListModel, CheckBoxRowsSortLastUncheckedBeforeChecked)
{
    // Rows 1, 3 and 4 become check boxes and only row 1 is checked: ascending puts a and c first,
    // then unchecked y and z, then checked x; descending reverses that whole order.
    ListCtrlExModel list = TextList({"c", "x", "a", "y", "z"});
    for (int row : {1, 3, 4})
        list.SetCellKind(row, 0, kListCellCheckBox);
    list.SetCellFlag(1, 0, true);
    list.SortBy(0, 0);
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({2, 0, 3, 4, 1}));
    list.SortBy(0, 1);
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({1, 3, 4, 0, 2}));
}

TEST(ListModel, PageComparatorGetsSwappedArgumentsWhenDescending)
{
    // ByData orders rows by the last decimal digit of their data and records the descending flag
    // of each call.
    struct ByData : ListUserSort {
        ListUserSort* Clone() const override { return new ByData(*this); }
        bool Compare(uintptr_t a, uintptr_t b, bool descending) const override
        {
            flags->push_back(descending);
            return a % 10 < b % 10;
        }
        std::vector<bool>* flags;
    };
    std::vector<bool> flags;
    ListCtrlExModel list = TextList({"", "", ""});
    // The last digits are 3, 1 and 2, so ascending gives 21, 32, 13 and descending gives 13, 32,
    // 21.
    list.SetRowData(0, 13);
    list.SetRowData(1, 21);
    list.SetRowData(2, 32);
    auto* comparator = new ByData;
    comparator->flags = &flags;
    ASSERT_TRUE(list.SetColumnSort(0, kListSortUser, comparator));
    list.SortBy(0, 0);
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({21, 32, 13}));
    EXPECT_EQ(flags.front(), false);
    flags.clear();
    list.SortBy(0, 1);
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({13, 32, 21}));
    EXPECT_EQ(flags.front(), true);
}

TEST(ListModel, HeaderClicksToggleTheDirection)
{
    ListCtrlExModel list = TextList({"b", "a", "c"});
    list.InsertColumn("second", 0, 10);
    // The first click sorts column 0 ascending: b, a, c becomes {1, 0, 2}. A second click on the
    // same column makes it descending.
    list.HeaderClick(0, false);
    EXPECT_EQ(list.GetSortDirection(), 0) << "ascending before the first sort";
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({1, 0, 2}));
    list.HeaderClick(0, false);
    EXPECT_EQ(list.GetSortDirection(), 1);
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({2, 0, 1}));
    list.HeaderClick(1, false);
    EXPECT_EQ(list.GetSortColumn(), 1);
    EXPECT_EQ(list.GetSortDirection(), 1) << "another column keeps the direction";
    // A command click clears the sort column but keeps the current order, and Resort then has
    // nothing to sort by.
    list.HeaderClick(0, true);
    EXPECT_EQ(list.GetSortColumn(), -1) << "the command key clears the sort";
    EXPECT_EQ(DataOrder(list), std::vector<uintptr_t>({2, 0, 1})) << "without reordering";
    EXPECT_FALSE(list.Resort());
    list.HeaderClick(0, false);
    // Hiding the sort column makes CheckSortColumn clear the sort and return true.
    list.ShowColumn(0, false);
    EXPECT_TRUE(list.CheckSortColumn()) << "a hidden sort column clears the sort";
    list.HeaderClick(1, false);
    list.DeleteColumn(0);
    EXPECT_EQ(list.GetSortColumn(), -1) << "deleting a column before the sort column clears it";
}

TEST(ListModel, LineGeometry)
{
    ListCtrlExModel list = TextList({"a", "b", "c", "d"});
    const auto noImage = [](uint32_t) { return -1; };
    // The line height is 6 more than the given height: 14 gives 20 and 2 gives 8.
    EXPECT_EQ(list.LineHeight(0, 14, noImage), 20);
    EXPECT_EQ(list.LineHeight(0, 2, noImage), 8);
    list.SetCellKind(1, 0, kListCellCheckBox);
    // A check-box row given height 2 is 10 high, taller than the 8 of a text row.
    EXPECT_EQ(list.LineHeight(1, 2, noImage), 10);
    list.SetRowImage(2, 0);
    // A row image of height 32 gives 38; the other geometry calls pass noImage, so every row there
    // is 20 high.
    EXPECT_EQ(list.LineHeight(2, 14, [](uint32_t) { return 32; }), 38);
    // Four rows of 20 in an area of 50: rows 0 and 1 fit.
    EXPECT_EQ(list.LastVisibleRow(0, 50, 14, noImage), 1);
    // Rows 2 and 3 together take 40 of 50, so 2 is the greatest first row that still shows row 3.
    EXPECT_EQ(list.GreatestFirstRow(3, 50, 14, noImage), 2);
    // New-row mode adds one line after the rows, counted only by GetRowCount(true).
    list.SetNewRowMode(2, "new");
    EXPECT_EQ(list.GetRowCount(true), 5);
    EXPECT_TRUE(list.IsNewRow(4));
    EXPECT_EQ(list.GreatestFirstRow(4, 50, 14, noImage), 3);
    // When one line (20) is taller than the area (10), the answer is 5, the line count including
    // the new-row line.
    EXPECT_EQ(list.GreatestFirstRow(4, 10, 14, noImage), 5) << "a line taller than the area";
    EXPECT_TRUE(list.IsCellEditable(4, 0)) << "the new-row line";
    EXPECT_FALSE(list.IsRowEnabled(4));
}

}  // namespace
