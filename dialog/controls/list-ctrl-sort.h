// Sorting the rows of the extended list control: the order of two rows by a
// column (the built-in sort kinds and the page's comparator) and a stable
// top-down merge sort that carries row indices (selection, current and
// anchor rows, the caller's own) along with their rows.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "list-ctrl-ex-model.h"
#include "page-ranges.h"

// The order of two rows by one column and direction.
class ListRowOrder {
public:
    ListRowOrder(const ListColumn& column, int columnIndex, int direction);
    // Reads the numbers or page ranges of the rows' texts once, before a
    // sort of rows by their indices.
    void Prepare(const std::vector<ListRow>& rows);
    // Whether row x (of the first half) must follow row y (of the second);
    // ix and iy are their indices in the prepared rows.
    bool MustFollow(const ListRow& x, const ListRow& y, size_t ix, size_t iy) const;

private:
    int CompareCells(const ListRow& x, const ListRow& y, size_t ix, size_t iy) const;

    int column_;
    int direction_;
    uint32_t sortKind_;
    uint32_t editorKind_;
    const ListUserSort* comparator_;
    std::vector<double> numbers_;
    std::vector<std::list<PDPageRange>> ranges_;
};

// Sorts rows stably; every index in tracked that names a row (0 to size - 1)
// is replaced by the row's new position, others are left alone.
void SortListRows(std::vector<ListRow>& rows, ListRowOrder& order, std::vector<int>& tracked);
