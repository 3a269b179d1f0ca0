#pragma once

#include "ui/NumericEdit.h"

#include <QObject>
#include <QStyledItemDelegate>

class QTableWidget;

namespace vork {

// Pieces the league setup screens share.

NumericEdit* numberBox(const QString& name, NumericEdit::Kind kind, int digits, QWidget* parent);

// The team-name boxes drop the keystrokes a team name may not hold; pasted
// text is left to the validation, which says what is wrong with it.
class TeamNameKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// No column of a grid is narrower than the widest heading, so no heading is
// ever cut; a window too small for the grid scrolls it instead.
void keepHeadingsWhole(QTableWidget* grid);

// Grid cells that take digits only, and in column 3 also "U" (u typed is U).
class LimitDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace vork
