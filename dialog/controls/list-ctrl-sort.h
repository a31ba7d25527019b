// Sorting the rows of the extended list control: the order of two rows by a
// column (the built-in sort kinds and the page's comparator) and a stable
// top-down merge sort that carries row indices (selection, current and
// anchor rows, the caller's own) along with their rows.
#pragma once

#include <cstdint>
#include <vector>

#include "list-ctrl-ex-model.h"

// The order of two rows by one column and direction.
class ListRowOrder {
public:
    ListRowOrder(const ListColumn& column, int columnIndex, int direction);
    // Whether row x (of the first half) must follow row y (of the second).
    bool MustFollow(const ListRow& x, const ListRow& y) const;

private:
    int CompareCells(const ListRow& x, const ListRow& y) const;

    int column_;
    int direction_;
    uint32_t sortKind_;
    uint32_t editorKind_;
    const ListUserSort* comparator_;
};

// Sorts rows stably; every index in tracked that names a row (0 to size - 1)
// is replaced by the row's new position, others are left alone.
void SortListRows(std::vector<ListRow>& rows, const ListRowOrder& order, std::vector<int>& tracked);
