#pragma once

#include <QTableWidget>

namespace vork {

// A grid whose Tab and Shift+Tab move between the cells the user can edit,
// passing over locked columns (names, codes, computed values).
class EditableCellGrid : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

} // namespace vork
