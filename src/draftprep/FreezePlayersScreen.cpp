/*
 * Lists the fantasy teams in draft-position order and, for the chosen team, its frozen players
 * with their season figures, read through Keepers. Choosing a row in the team grid runs showTeam,
 * which stores that team's name in m_team. Freeze, Un-Freeze All and the end of the freeze dialog
 * each reread that team with showTeam(). Freeze hands the chosen team and the keeper pricer to
 * FreezePlayerDialog. A right-click or Yearly Stats opens the stats of the current frozen row, and
 * Exit closes the window before it runs the leave callback.
 */
#include "draftprep/FreezePlayersScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Positions.h"
#include "draft/DraftOrder.h"
#include "stats/StatDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <memory>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kUnfreezeAllTitle = QStringLiteral("Un-Freeze All");

// Builds a read-only grid with no row numbers that selects one whole row at a time; the Tab key
// leaves the grid instead of moving between its cells.
QTableWidget* makeGrid(const QString& name, const QStringList& headings, QWidget* parent)
{
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    return grid;
}
} // namespace

FreezePlayersScreen::FreezePlayersScreen(League& league, Prompter& prompter, std::function<void()> leave,
                                         KeeperPricer pricer, QWidget* parent)
    : ManagedWindow(parent), m_league(league), m_prompter(prompter), m_leave(std::move(leave)),
      m_pricer(std::move(pricer))
{
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Freeze Players"));
    disableCloseCommand();

    m_teams = makeGrid(QStringLiteral("SSDataGrid2"), {QStringLiteral("Team name")}, this);
    m_teams->horizontalHeader()->setStretchLastSection(true);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("roster_caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_frozen = makeGrid(QStringLiteral("SSDataGrid1"),
                        {QStringLiteral("Player Name"), QStringLiteral("Pos"), QStringLiteral("NFL Team"),
                         QStringLiteral("FR"), QStringLiteral("Pass Yards"), QStringLiteral("Rush Yards"),
                         QStringLiteral("Rec Yards"), QStringLiteral("Pass TDs"), QStringLiteral("Rush TDs"),
                         QStringLiteral("Rec TDs"), QStringLiteral("FG"), QStringLiteral("EP"),
                         QStringLiteral("Fant Points"), QStringLiteral("Adj Points")},
                        this);
    m_frozen->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* note = new QLabel(
        QStringLiteral("NOTE:  This screen is used to freeze players without the loss of a draft pick.  To "
                       "freeze players that require the loss of a draft pick, use the 'View/Modify Draft "
                       "Order' option on the Draft Menu."),
        this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);
    auto* frNote =
        new QLabel(QStringLiteral("Under the heading 'FR' for each player listed above is the round "
                                  "he was frozen in, or 'F' if he was frozen without the loss of a "
                                  "pick."),
                   this);
    frNote->setObjectName(QStringLiteral("Label3"));
    frNote->setWordWrap(true);

    auto* freezeButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Freeze"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D4"), QStringLiteral("Yearly Stats"), this);
    auto* unfreezeButton = makeButton(QStringLiteral("Command3D3"), QStringLiteral("&Un-Freeze All"), this);
    auto* exitButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);

    auto* roster = new QVBoxLayout;
    roster->setSpacing(0);
    roster->addWidget(m_caption);
    roster->addWidget(m_frozen, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_teams);
    lists->addLayout(roster, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(freezeButton);
    buttons->addWidget(statsButton);
    buttons->addWidget(unfreezeButton);
    buttons->addStretch();
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(note);
    layout->addWidget(frNote);
    layout->addLayout(buttons);

    // A row of -1 means no current cell, and it is ignored so that the shown team stays as it was.
    connect(m_teams, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            showTeam(row);
    });
    // A right-click on a frozen row makes that row current and opens its yearly stats; a click
    // below the last row does nothing.
    connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_frozen->indexAt(at);
        if (!index.isValid())
            return;
        m_frozen->setCurrentCell(index.row(), index.column());
        yearlyStats();
    });
    connect(freezeButton, &QPushButton::clicked, this, &FreezePlayersScreen::freeze);
    connect(statsButton, &QPushButton::clicked, this, &FreezePlayersScreen::yearlyStats);
    connect(unfreezeButton, &QPushButton::clicked, this, &FreezePlayersScreen::unfreezeAll);
    connect(exitButton, &QPushButton::clicked, this, &FreezePlayersScreen::exitScreen);
    mapEnterEscape(this, nullptr, exitButton);

    // The first team is chosen at once so the roster is filled when the screen opens; with no
    // teams m_team stays empty and event() tries again on each activation.
    loadTeams();
    if (m_teams->rowCount() > 0)
        m_teams->setCurrentCell(0, 0);

    // Wide enough for every heading and the usual figures, tall enough for a full roster.
    const QFontMetrics metrics = m_frozen->fontMetrics();
    const int padding = 16;
    QHeaderView* header = m_frozen->horizontalHeader();
    int total = 0;
    // Each column takes the larger of its heading's hint and a sample text plus 16 pixels: a long
    // player name for the name column, "0000.0" for every other. The minimum width adds both
    // frames and a vertical scroll bar, and the minimum height fits the heading and 18 rows.
    for (int c = 0; c < ColumnCount; ++c) {
        int width = header->sectionSizeHint(c);
        if (c == NameColumn)
            width =
                std::max(width, metrics.horizontalAdvance(QStringLiteral("Houshmandzadeh, T.J.")) + padding);
        else
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("0000.0")) + padding);
        header->resizeSection(c, width);
        total += width;
    }
    const int scrollBar = m_frozen->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_frozen->setMinimumWidth(total + 2 * m_frozen->frameWidth() + scrollBar);
    m_frozen->setMinimumHeight(header->sizeHint().height() +
                               18 * m_frozen->verticalHeader()->defaultSectionSize() +
                               2 * m_frozen->frameWidth());
    // The team grid is fixed to the width of its widest name, measured with the roster grid's
    // font, so the roster grid takes all spare width.
    int teamWidth = m_teams->horizontalHeader()->sectionSizeHint(0);
    for (int row = 0; row < m_teams->rowCount(); ++row)
        teamWidth = std::max(teamWidth, metrics.horizontalAdvance(m_teams->item(row, 0)->text()) + padding);
    m_teams->setFixedWidth(teamWidth + 2 * m_teams->frameWidth() + scrollBar);
}

KeeperPricer FreezePlayersScreen::defaultPricer()
{
    // The default wraps BidAmountDialog::ask, so that dialog prices each keeper unless the caller
    // passes another pricer.
    return [](League& league, Prompter& prompter, const QString& playerName, const QString& team,
              QWidget* parent) { return BidAmountDialog::ask(league, prompter, playerName, team, parent); };
}

bool FreezePlayersScreen::event(QEvent* event)
{
    // While no team is chosen, as when the league had no teams at construction, each activation
    // reloads the list and picks the first team, which fills m_team through showTeam.
    if (event->type() == QEvent::WindowActivate && m_team.isEmpty()) {
        loadTeams();
        if (m_teams->rowCount() > 0)
            m_teams->setCurrentCell(0, 0);
    }
    return ManagedWindow::event(event);
}

void FreezePlayersScreen::loadTeams()
{
    QStringList names;
    // names is only filled when the read completes; otherwise the grid below is cleared to no
    // rows.
    runCommand(m_prompter, m_league, [&] { names = DraftOrder(m_league.database()).teamsByDraftPosition(); });
    // Signals are blocked so that rebuilding the rows does not call showTeam on each change;
    // callers set the current cell afterwards.
    const QSignalBlocker quiet(m_teams);
    m_teams->setRowCount(0);
    m_teams->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row)
        m_teams->setItem(row, 0, new QTableWidgetItem(names.at(row)));
}

void FreezePlayersScreen::showTeam(int row)
{
    // A row outside the grid, such as the default -1, keeps m_team, so showTeam() rereads the
    // chosen team after a change.
    if (row >= 0 && row < m_teams->rowCount())
        m_team = m_teams->item(row, 0)->text();
    m_caption->setText(QStringLiteral("Frozen Players on the roster of ") + m_team);
    // Clearing first means a failed read leaves an empty roster, not the previous team's players.
    m_players.clear();
    if (!m_team.isEmpty())
        runCommand(m_prompter, m_league, [this] { m_players = Keepers(m_league).frozenPlayers(m_team); });
    // Setting the count to zero first drops the old items before the new rows are made.
    m_frozen->setRowCount(0);
    m_frozen->setRowCount(int(m_players.size()));
    for (int r = 0; r < m_players.size(); ++r) {
        const FrozenPlayer& p = m_players.at(r);
        // Cells follow the Column order: four text fields, then each stat, then the two point
        // totals with one decimal, for example 12.34 shown as "12.3". The loop below reads
        // ColumnCount cells, so the stats must fill the eight stat columns.
        QStringList cells{p.name, p.position, p.nflTeam, p.frozenRound};
        for (int stat : p.stats)
            cells << QString::number(stat);
        cells << QString::number(p.fantasyPoints, 'f', 1) << QString::number(p.adjustedPoints, 'f', 1);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // From FR on, every column is right-aligned; name, position and NFL team stay
            // left-aligned.
            if (c >= FrozenRoundColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_frozen->setItem(r, c, item);
        }
    }
    if (m_frozen->rowCount() > 0)
        m_frozen->setCurrentCell(0, 0);
}

void FreezePlayersScreen::freeze()
{
    // Nothing happens until a team is chosen.
    if (m_team.isEmpty())
        return;
    std::unique_ptr<FreezePlayerDialog> dialog;
    {
        BusyCursor busy;
        // The dialog is built under a busy cursor inside runCommand; if that does not complete,
        // dialog stays null and no dialog runs.
        runCommand(m_prompter, m_league, [&] {
            dialog = std::make_unique<FreezePlayerDialog>(m_league, m_prompter, m_team, m_pricer, this);
        });
    }
    if (dialog)
        dialog->exec();
    // The roster is reread however the dialog ended, since it stays open for many freezes.
    showTeam();
}

void FreezePlayersScreen::unfreezeAll()
{
    // Any answer but Yes leaves every keeper in place.
    if (m_prompter.ask(
            QStringLiteral("This option will Un-Freeze all the players who where frozen without the "
                           "loss of a draft pick.  Are you sure you want to Un-Freeze these "
                           "players?"),
            kUnfreezeAllTitle) != Answer::Yes)
        return;
    {
        BusyCursor busy;
        // This frees keepers without a lost pick on every team, not only the shown one; the shown
        // roster is then reread.
        runCommand(m_prompter, m_league, [this] { Keepers(m_league).unfreezeAll(); });
    }
    showTeam();
}

void FreezePlayersScreen::yearlyStats()
{
    const int row = m_frozen->currentRow();
    // Nothing opens when no row is current or the player's position has no yearly stats.
    if (row < 0 || row >= m_players.size() || !hasYearlyStats(m_players.at(row).position))
        return;
    // A copy: the window runs events while it is up.
    const FrozenPlayer p = m_players.at(row);
    showYearlyStats(m_league, m_prompter, p.lastName, p.firstName, this);
}

void FreezePlayersScreen::exitScreen()
{
    // A local copy of the callback is taken so that the call does not rely on the member once the
    // window has been closed.
    const std::function<void()> leave = m_leave;
    closeByProgram();
    if (leave)
        leave();
}

} // namespace vork
