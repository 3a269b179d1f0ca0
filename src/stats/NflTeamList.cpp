/*
 * A combo box over a two-column model of NFL team codes and names, loaded once from the database.
 * The popup is a table showing both columns, while the box itself shows and searches only the code
 * column. It starts with no team chosen; code() reads the choice and choose() selects by code.
 */
#include "stats/NflTeamList.h"

#include "stats/StatRecords.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace vork {

NflTeamList::NflTeamList(Database& db, QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("nfl_team"));
    auto* model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({QStringLiteral("NFL Team Code"), QStringLiteral("NFL Team Name")});
    for (const StatRecords::ListEntry& team : StatRecords::nflTeams(db))
        model->appendRow({new QStandardItem(team.code), new QStandardItem(team.name)});
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setShowGrid(false);
    setModel(model);
    setView(view);
    // Column 0 is what the box displays and what findText searches.
    setModelColumn(0);
    setMinimumContentsLength(6);
    // No team is chosen, so code() returns an empty string until one is.
    setCurrentIndex(-1);
}

QString NflTeamList::code() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

bool NflTeamList::choose(const QString& code)
{
    // Qt::MatchFixedString compares the whole text without regard to case, so a lower-case code
    // still finds its entry.
    const int at = findText(code, Qt::MatchFixedString);
    if (at < 0)
        return false;
    setCurrentIndex(at);
    return true;
}

void NflTeamList::showPopup()
{
    // Wide enough for both columns, whatever the box's own width.
    auto* table = static_cast<QTableView*>(view());
    table->resizeColumnsToContents();
    // The total width of the columns, plus the scroll bar and a small margin.
    const int width =
        table->horizontalHeader()->length() + table->verticalScrollBar()->sizeHint().width() + 8;
    view()->setMinimumWidth(width);
    QComboBox::showPopup();
}

} // namespace vork
