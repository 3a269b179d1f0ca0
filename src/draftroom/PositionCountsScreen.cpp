/*
 * Builds the "Position Counts" dialog on the team-board base, with its draft toolbar. It has a
 * grid with one row per team and one column per position code, and a frame below giving each
 * position's drafted count and share of the league's drafted players. Positions the league does
 * not use keep their column and labels, hidden or greyed out, so a position's grid column is
 * always one plus its index in positionCodes(). reload() reads positionCounts for the league and
 * refills both the grid and the frame. The constructor calls it once, and the base class calls it
 * again each time the session signals draftReread.
 */
#include "draftroom/PositionCountsScreen.h"

#include "base/League.h"
#include "db/Positions.h"
#include "draftroom/TeamBoards.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

using namespace TeamBoards;

PositionCountsScreen::PositionCountsScreen(const DraftRoomContext& room, QWidget* parent)
    : TeamBoardScreen(room, true, parent)
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Position Counts"));

    auto* caption = makeCaption();
    caption->setText(QStringLiteral("Drafted/Starters Needed/Draftees Needed"));
    m_grid =
        makeGrid(QStringLiteral("SSDataGrid1"), QStringList{QStringLiteral("Team Name")} + positionCodes());
    const QFontMetrics metrics = m_grid->fontMetrics();
    // Column 0 is sized to a long sample team name plus 16 pixels of padding; the sample only sets
    // a width.
    m_grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("The Fighting Armadillos")) + 16);
    // The minimum width starts from the scroll bar, both frame edges, a 4-pixel margin and the
    // name column. Only visible position columns are added below, so unused positions do not widen
    // the screen.
    int width = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_grid->frameWidth() + 4 +
                m_grid->columnWidth(0);
    for (int c = 1; c < m_grid->columnCount(); ++c) {
        const QString code = positionCodes().at(c - 1);
        // The sample "00-00-00" fits three two-digit counts joined by dashes, the three figures
        // named in the caption.
        m_grid->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("00-00-00")) + 16);
        // The column is hidden rather than removed, so reload() can still place each cell at one
        // plus the code's index in positionCodes().
        m_grid->setColumnHidden(c, !inUse(room.league, code));
        if (!m_grid->isColumnHidden(c))
            width += m_grid->columnWidth(c);
    }
    m_grid->setMinimumWidth(width);
    // Room the screen gives beyond the counts goes to the names.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Twelve teams in view.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             12 * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());

    auto* frame = new QGroupBox(QStringLiteral("Drafted"), this);
    auto* cells = new QGridLayout(frame);
    auto* note = new QLabel(QStringLiteral("(Total,% of total)"), frame);
    cells->addWidget(note, 0, 0, 1, 3);
    int column = 0;
    int row = 1;
    // Positions are laid out six to a row, and each takes four layout columns: name, count, share
    // and a 16-pixel gap. For example, the seventh code lands in row 2, columns 0 to 3.
    for (const QString& code : positionCodes()) {
        auto* label = new QLabel(code + QLatin1Char(':'), frame);
        auto* count = new QLabel(frame);
        count->setObjectName(QStringLiteral("drafted_") + code);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* share = new QLabel(frame);
        share->setObjectName(QStringLiteral("share_") + code);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        share->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("100%")) + 4);
        // An unused position keeps its three labels, disabled, so the frame has the same shape in
        // every league.
        const bool used = inUse(room.league, code);
        for (QLabel* l : {label, count, share})
            l->setEnabled(used);
        cells->addWidget(label, row, column * 4);
        cells->addWidget(count, row, column * 4 + 1);
        cells->addWidget(share, row, column * 4 + 2);
        cells->setColumnMinimumWidth(column * 4 + 3, 16);
        m_drafted.insert(code, count);
        m_shares.insert(code, share);
        if (++column == 6) {
            column = 0;
            ++row;
        }
    }
    // The total goes at row + 1, below the last row that was started for positions.
    cells->addWidget(new QLabel(QStringLiteral("Total:"), frame), row + 1, 0);
    m_total = new QLabel(frame);
    m_total->setObjectName(QStringLiteral("drafted_total"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cells->addWidget(m_total, row + 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar());
    layout->addWidget(caption);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame);
    bottom->addStretch();
    bottom->addWidget(exitButton(), 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    reload();
    m_grid->setFocus();
}

void PositionCountsScreen::reload()
{
    // Each team row carries one cell text per entry of counts.positions, in that list's order.
    const LeagueCounts counts = positionCounts(m_room.league);
    // setRowCount sets the number of rows to the team count, and setItem then replaces every cell
    // it writes, so a reload leaves no stale text in the cells it fills.
    m_grid->setRowCount(int(counts.teams.size()));
    for (int row = 0; row < counts.teams.size(); ++row) {
        const TeamCounts& team = counts.teams.at(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(team.team));
        for (int i = 0; i < counts.positions.size(); ++i) {
            auto* item = new QTableWidgetItem(team.cells.at(i));
            item->setTextAlignment(Qt::AlignCenter);
            // counts.positions need not follow positionCodes() order, so each cell is placed by
            // looking up its own code's column.
            m_grid->setItem(row, 1 + int(positionCodes().indexOf(counts.positions.at(i))), item);
        }
    }
    for (const QString& code : positionCodes()) {
        // Every code in positionCodes() was given a count label and a share label in the
        // constructor, so both lookups find a label.
        m_drafted.value(code)->setText(QString::number(counts.drafted.value(code)));
        m_shares.value(code)->setText(counts.shareText(code));
    }
    m_total->setText(QString::number(counts.totalDrafted));
}

} // namespace vork
