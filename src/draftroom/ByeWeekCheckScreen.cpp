/*
 * Shows one chosen team as a grid with a row per position in use and a column per week. Each cell
 * holds the text of a ByeWeekCell from TeamBoards::byeWeeks, and cells whose needed count is above
 * zero are red with white text. TeamBoardScreen supplies the toolbar, team chooser, caption, grid
 * maker and exit button, and the screen opens on the team on the clock.
 */
#include "draftroom/ByeWeekCheckScreen.h"

#include "base/League.h"
#include "draftroom/TeamBoards.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

using namespace TeamBoards;

const QColor ByeWeekCheckScreen::kNeeded = QColor(Qt::red);

ByeWeekCheckScreen::ByeWeekCheckScreen(const DraftRoomContext& room, QWidget* parent)
    : TeamBoardScreen(room, true, parent)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Bye Week Check"));

    auto* chooser = makeTeamChooser();
    chooser->addStretch();
    auto* caption = makeCaption();
    caption->setText(QStringLiteral("Drafted/Available That Week/Starters Needed That Week"));
    // The first heading is blank because that column holds the position code; weeks 1 to kWeeks
    // follow.
    QStringList headings{QString()};
    for (int week = 1; week <= kWeeks; ++week)
        headings << QString::number(week);
    m_grid = makeGrid(QStringLiteral("SSDataGrid1"), headings);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    const QFontMetrics metrics = m_grid->fontMetrics();
    m_grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("QB")) + 16);
    // The minimum width is the position column, both frame edges and 4 pixels, plus every week
    // column sized for "00-00-0" and 12 pixels. This is why the horizontal scroll bar can be
    // switched off.
    int width = m_grid->columnWidth(0) + 2 * m_grid->frameWidth() + 4;
    for (int c = 1; c < m_grid->columnCount(); ++c) {
        m_grid->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("00-00-0")) + 12);
        width += m_grid->columnWidth(c);
    }
    m_grid->setMinimumWidth(width);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every position in view without scrolling.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             int(positionsInUse(room.league).size()) *
                                 m_grid->verticalHeader()->defaultSectionSize() +
                             2 * m_grid->frameWidth());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar());
    layout->addLayout(chooser);
    layout->addWidget(caption);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow({exitButton()}));

    chooseTeam(teamOnTheClock(room));
    m_teams->setFocus();
}

void ByeWeekCheckScreen::reload()
{
    chooseTeam({});
}

void ByeWeekCheckScreen::showTeam()
{
    // The row count is reset on every show, so a team with fewer rows drops the previous team's
    // extra rows.
    const QList<ByeWeekRow> rows = byeWeeks(m_room.league, currentTeam());
    m_grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const ByeWeekRow& r = rows.at(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(r.position));
        for (int week = 0; week < kWeeks; ++week) {
            // Weeks are indexed from 0 in the row data but sit one column to the right of the
            // position column.
            const ByeWeekCell& cell = r.weeks[size_t(week)];
            auto* item = new QTableWidgetItem(cell.text());
            item->setTextAlignment(Qt::AlignCenter);
            if (cell.needed > 0) {
                item->setBackground(kNeeded);
                item->setForeground(QColor(Qt::white));
            }
            m_grid->setItem(row, 1 + week, item);
        }
    }
}

} // namespace vork
