/*
 * Shows the stored projected standings in a four-column grid: ranking, team, projected points and
 * starters picked. The screen is built without the draft toolbar. fill() runs only from the
 * constructor and reload() does nothing, so a reread draft leaves the grid as it was first drawn.
 */
#include "draftroom/ProjectedStandingsScreen.h"

#include "draftroom/TeamBoards.h"
#include "ui/WindowRoutines.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

ProjectedStandingsScreen::ProjectedStandingsScreen(const DraftRoomContext& room, QWidget* parent)
    : TeamBoardScreen(room, false, parent)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Projected Standings"));
    m_grid = makeGrid(QStringLiteral("SSDataGrid1"),
                      {QStringLiteral("#"), QStringLiteral("Fantasy Team Name"),
                       QStringLiteral("Projected Fantasy Points"), QStringLiteral("Starters Picked")});
    const QFontMetrics metrics = m_grid->fontMetrics();
    const QStringList samples{QStringLiteral("000"), QStringLiteral("The Fighting Armadillos"),
                              QStringLiteral("Projected Fantasy Points"), QStringLiteral("Starters Picked")};
    // The minimum width starts from the scroll bar, both frame edges and a 4-pixel margin; each
    // column's width is added in the loop.
    int width = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_grid->frameWidth() + 4;
    for (int c = 0; c < samples.size(); ++c) {
        // Each column is sized to its sample text plus 20 pixels. The first sample fits a
        // three-digit ranking.
        m_grid->setColumnWidth(c, metrics.horizontalAdvance(samples.at(c)) + 20);
        width += m_grid->columnWidth(c);
    }
    m_grid->setMinimumWidth(width);
    // Width beyond the sums goes to the team-name column.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The height fits the header plus twelve rows.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             12 * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow({exitButton()}));
    fill();
    m_grid->setFocus();
}

void ProjectedStandingsScreen::fill()
{
    const QList<TeamBoards::StandingsRow> rows = TeamBoards::standings(m_room.league);
    m_grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const TeamBoards::StandingsRow& r = rows.at(row);
        // Projected points show two decimals: 123.4 reads "123.40".
        const QStringList cells{QString::number(r.ranking), r.team,
                                QString::number(r.predictedPoints, 'f', 2), r.startersPicked};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Ranking and points are right-aligned, and starters picked is centred.
            if (column == 0 || column == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (column == 3)
                item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(row, column, item);
        }
    }
    // The first row is selected so the keyboard has a current row; this is skipped when there are
    // no standings.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
}

} // namespace vork
