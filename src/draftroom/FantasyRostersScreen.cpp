/*
 * A team board showing one fantasy team's roster with projected stats, a count per position and,
 * in auction leagues, the remaining salary. The constructor builds the grid and the counts, then
 * picks a team through the TeamBoardScreen base. showTeam asks roster for the current team in the
 * sort the radio buttons choose, and fill writes the grid, the counts and the salary. fill keeps
 * the rows so that Yearly Stats, from the button or a right-click, finds the selected player's
 * names.
 */
#include "draftroom/FantasyRostersScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "db/Positions.h"
#include "draft/BidRules.h"
#include "stats/StatDialogs.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

using namespace TeamBoards;

// Grid columns by index; the Column enum below and the order of the cells in fill must both match
// this order.
const QStringList FantasyRostersScreen::kColumns{
    QStringLiteral("Player Name"), QStringLiteral("Pos"),         QStringLiteral("NFL Team"),
    QStringLiteral("Round"),       QStringLiteral("Bye"),         QStringLiteral("Pass Yds"),
    QStringLiteral("Rush Yds"),    QStringLiteral("Rec Yds"),     QStringLiteral("Pass TDs"),
    QStringLiteral("Rsh TDs"),     QStringLiteral("Rec TDs"),     QStringLiteral("FG"),
    QStringLiteral("EP"),          QStringLiteral("Fant Points"), QStringLiteral("Adj FP"),
    QStringLiteral("Last Name"),   QStringLiteral("First Name"),  QStringLiteral("Bid Amount")};

namespace {
// Indices into kColumns: columns 5 to 12 hold the eight counting stats, 13 and 14 the points, and
// 15 and 16 the split names.
enum Column
{
    kName = 0,
    kRound = 3,
    kBye = 4,
    kFirstStat = 5,
    kPoints = 13,
    kAdjusted = 14,
    kBid = 17,
};

} // namespace

FantasyRostersScreen::FantasyRostersScreen(const DraftRoomContext& room, QWidget* parent)
    : TeamBoardScreen(room, true, parent)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Fantasy Rosters (with projected stats)"));
    const bool auction = room.league.auctionStyle;

    auto* top = makeTeamChooser();
    if (auction) {
        // Created only in auction leagues; fill writes to it only when it exists.
        m_salary = new QLabel(this);
        m_salary->setObjectName(QStringLiteral("remaining_salary"));
        m_salary->setFrameShape(QFrame::Panel);
        m_salary->setFrameShadow(QFrame::Sunken);
        m_salary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for the largest dollar text, plus 12 pixels of margin.
        m_salary->setMinimumWidth(m_salary->fontMetrics().horizontalAdvance(QStringLiteral("$000,000.00")) +
                                  12);
        top->addSpacing(16);
        top->addWidget(new QLabel(QStringLiteral("Remaining Salary:"), this));
        top->addWidget(m_salary);
    }
    top->addStretch();
    auto* sortFrame = new QGroupBox(QStringLiteral("Sort By"), this);
    m_byPosition = new QRadioButton(QStringLiteral("Position"), sortFrame);
    m_byPosition->setObjectName(QStringLiteral("sort_position"));
    m_byRound = new QRadioButton(QStringLiteral("Round"), sortFrame);
    m_byRound->setObjectName(QStringLiteral("sort_round"));
    m_byPosition->setChecked(true);
    auto* sortRow = new QHBoxLayout(sortFrame);
    sortRow->addWidget(m_byPosition);
    sortRow->addWidget(m_byRound);
    top->addWidget(sortFrame);
    // Either sort option redraws the current team at once, with errors handled by runCommand.
    for (QRadioButton* option : {m_byPosition, m_byRound})
        connect(option, &QRadioButton::clicked, this,
                [this] { runCommand(m_room.prompter, m_room.league, [this] { showTeam(); }); });

    m_caption = makeCaption();
    m_list = makeGrid(QStringLiteral("SSDataGrid1"), kColumns);
    // The Bid column shows only in an auction, and Adj FP only outside one.
    m_list->setColumnHidden(kBid, !auction);
    m_list->setColumnHidden(kAdjusted, auction);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = m_list->rowAt(at.y());
        // A right-click below the last row is ignored; on a row, it selects that row and opens the
        // player's yearly stats.
        if (row < 0)
            return;
        m_list->selectRow(row);
        yearlyStats();
    });
    // Wide enough for long names and every column; fifteen rows in view.
    {
        const QFontMetrics metrics = m_list->fontMetrics();
        // The starting width covers the vertical scroll bar, the frame on both sides and 4 pixels.
        int width = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_list->frameWidth() + 4;
        for (int c = 0; c < m_list->columnCount(); ++c) {
            // kName + 15 and kName + 16 are Last Name and First Name. Each column gets the width
            // of its header or of a sample of its widest content, whichever is wider, plus 16.
            const QString sample = c == kName        ? QStringLiteral("Houshmandzadeh, Thomas J.")
                                   : c == kName + 15 ? QStringLiteral("Houshmandzadeh")
                                   : c == kName + 16 ? QStringLiteral("Christopher")
                                   : c == kBid       ? QStringLiteral("$000,000.00")
                                   : c == kPoints    ? QStringLiteral("0000.00")
                                                     : QStringLiteral("0000");
            const int header = metrics.horizontalAdvance(kColumns.at(c));
            m_list->setColumnWidth(c, std::max(header, metrics.horizontalAdvance(sample)) + 16);
            // Only visible columns add to the minimum width, so the hidden Bid or Adj FP column
            // takes no room.
            if (!m_list->isColumnHidden(c))
                width += m_list->columnWidth(c);
        }
        m_list->setMinimumWidth(width);
        // Header height, fifteen default rows and both frames: with a 25-pixel header, 30-pixel
        // rows and a 1-pixel frame, that is 25 + 450 + 2 = 477.
        m_list->setMinimumHeight(m_list->horizontalHeader()->sizeHint().height() +
                                 15 * m_list->verticalHeader()->defaultSectionSize() +
                                 2 * m_list->frameWidth());
    }

    // The team's count per position; positions the league does not use are greyed.
    auto* countFrame = new QGroupBox(QStringLiteral("Player Count"), this);
    auto* counts = new QHBoxLayout(countFrame);
    for (const QString& code : positionCodes()) {
        auto* label = new QLabel(code + QLatin1Char(':'), countFrame);
        auto* value = new QLabel(QStringLiteral("0"), countFrame);
        value->setObjectName(QStringLiteral("count_") + code);
        // Room for a two-digit count, plus 4 pixels.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 4);
        const bool used = inUse(room.league, code);
        label->setEnabled(used);
        value->setEnabled(used);
        counts->addWidget(label);
        counts->addWidget(value);
        counts->addSpacing(6);
        // Keyed by position code, which fill uses to set each count.
        m_counts.insert(code, value);
    }
    counts->addStretch();
    counts->addWidget(new QLabel(QStringLiteral("Total Players:"), countFrame));
    m_total = new QLabel(QStringLiteral("0"), countFrame);
    m_total->setObjectName(QStringLiteral("total_players"));
    counts->addWidget(m_total);

    auto* statsButton = makeButton(QStringLiteral("Command3D4"), QStringLiteral("Yearly Stats"), this);
    connect(statsButton, &QPushButton::clicked, this, &FantasyRostersScreen::yearlyStats);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar());
    layout->addLayout(top);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    layout->addWidget(countFrame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statsButton);
    buttons->addStretch();
    buttons->addWidget(exitButton());
    layout->addLayout(buttons);

    // Outside an auction the team on the clock; in one, the user's choice.
    chooseTeam(teamOnTheClock(room));
    m_list->setFocus();
}

QString FantasyRostersScreen::listCaption() const
{
    return m_caption->text();
}

void FantasyRostersScreen::reload()
{
    chooseTeam({});
}

void FantasyRostersScreen::showTeam()
{
    const QString team = currentTeam();
    m_caption->setText(QStringLiteral("Roster for ") + team);
    fill(roster(m_room.league, team, m_byRound->isChecked() ? RosterSort::Round : RosterSort::Position));
}

void FantasyRostersScreen::fill(const TeamRoster& roster)
{
    // Kept so that yearlyStats can map the grid's current row back to a player; the grid's rows
    // and m_rows share indices.
    m_rows = roster.rows;
    const auto number = [](double value) { return QString::number(value, 'f', 2); };
    m_list->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const RosterRow& r = m_rows.at(row);
        // Cells go in kColumns order: five text columns, then one per stat, the points, the
        // adjusted points, the split names and the bid. Eight stats fill columns 5 to 12; any
        // other count would shift the later cells out from under their headers.
        QStringList cells{r.playerName, r.position, r.nflTeam, r.round, r.byeWeek.toString()};
        for (int stat : r.stats)
            cells << QString::number(stat);
        cells << number(r.fantasyPoints) << number(r.adjustedPoints) << r.lastName << r.firstName
              << dollarText(r.bid);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Numeric columns, from Round through Adj FP and also Bid, are right-aligned; the
            // name, position and NFL team stay left-aligned.
            if (column == kRound || column == kBye || (column >= kFirstStat && column <= kAdjusted) ||
                column == kBid)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(row, column, item);
        }
    }
    // The first row starts selected, so Yearly Stats has a player without a click.
    if (!m_rows.isEmpty())
        m_list->selectRow(0);
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
        it.value()->setText(QString::number(roster.countByPosition.value(it.key())));
    m_total->setText(QString::number(roster.totalPlayers));
    if (m_salary)
        m_salary->setText(roster.remainingSalary ? dollarText(*roster.remainingSalary) : QString());
}

void FantasyRostersScreen::yearlyStats()
{
    const int row = m_list->currentRow();
    // Nothing happens when no row is selected or when the position has no yearly stats.
    if (row < 0 || row >= m_rows.size() || !hasYearlyStats(m_rows.at(row).position))
        return;
    showYearlyStats(m_room.league, m_room.prompter, m_rows.at(row).lastName, m_rows.at(row).firstName, this);
    // Focus returns to the grid after the stats dialog.
    m_list->setFocus();
}

} // namespace vork
