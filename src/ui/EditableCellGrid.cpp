/*
 * Makes Tab and Shift+Tab step through the grid's editable cells in reading order, wrapping at
 * either end. Every other move is left to the table.
 */
#include "ui/EditableCellGrid.h"

namespace vork {

QModelIndex EditableCellGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if ((action != MoveNext && action != MovePrevious) || rowCount() == 0)
        return QTableWidget::moveCursor(action, modifiers);
    const int columns = columnCount();
    const int cells = rowCount() * columns;
    const QModelIndex current = currentIndex();
    int at = current.isValid() ? current.row() * columns + current.column() : -1;
    const int step = action == MoveNext ? 1 : -1;
    for (int i = 0; i < cells; ++i) {
        // The double modulo wraps both ways. With 6 cells, stepping back from 0 gives 5, the last
        // cell. With no current cell, `at` starts at -1, so Tab lands on cell 0 first.
        at = ((at + step) % cells + cells) % cells;
        const QModelIndex index = model()->index(at / columns, at % columns);
        if (model()->flags(index) & Qt::ItemIsEditable)
            return index;
    }
    return current;
}

} // namespace vork
