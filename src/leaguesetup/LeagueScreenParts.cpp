/*
 * Holds shared parts of the league setup screens. There is a factory for fixed-width numeric
 * boxes, and a key filter that drops keystrokes carrying characters FantasyTeams rejects. A helper
 * widens a grid so no heading is cut, and a delegate limits cell editors to digits, with one
 * column also taking U.
 */
#include "leaguesetup/LeagueScreenParts.h"

#include "league/FantasyTeams.h"
#include "league/PositionLimits.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableWidget>

namespace vork {

NumericEdit* numberBox(const QString& name, NumericEdit::Kind kind, int digits, QWidget* parent)
{
    auto* edit = new NumericEdit(kind, digits, parent);
    edit->setObjectName(name);
    // Money boxes are 90 pixels wide and all other kinds 48.
    edit->setFixedWidth(kind == NumericEdit::Kind::Money ? 90 : 48);
    return edit;
}

bool TeamNameKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are checked; every other event goes on to the base filter.
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const QChar c : text) {
            if (FantasyTeams::isForbiddenCharacter(c))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void keepHeadingsWhole(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    // Starting from the current minimum means the minimum never shrinks. For example, hints of 80,
    // 120 and 70 over a minimum of 40 give 120 for every column.
    int widest = header->minimumSectionSize();
    for (int c = 0; c < grid->columnCount(); ++c)
        widest = std::max(widest, header->sectionSizeHint(c));
    header->setMinimumSectionSize(widest);
    // Room for every column at that width, and some for a first column sized to its contents.
    const int needed = widest * grid->columnCount() + 40 + 2 * grid->frameWidth() +
                       grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Only ever raises the minimum width, so an earlier larger minimum stands.
    grid->setMinimumWidth(std::max(grid->minimumWidth(), needed));
}

QWidget* LimitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Column 3 accepts digits or a single U or u, and filterMaxDraftees may further rewrite
        // what is typed. Every other column takes digits only, an empty cell included; a
        // three-column grid such as the bye-week grid never reaches column 3.
        if (index.column() == 3) {
            connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                const QString clean = PositionLimits::filterMaxDraftees(QString(), text);
                // The text is reset only when the filter changed it.
                if (clean != text)
                    line->setText(clean);
            });
            line->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*|[Uu]")), line));
        } else {
            line->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        }
    }
    return editor;
}

} // namespace vork
