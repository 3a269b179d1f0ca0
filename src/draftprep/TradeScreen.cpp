/*
 * A modal screen on which two fantasy teams trade drafted players and remaining picks. Each Side
 * holds a team chooser, a roster grid and a picks grid, together with the lists those grids were
 * filled from, and choosing a team reloads only that side. Execute turns the selected rows into
 * two TradeSides, checks Trades::refusal first, then runs the trade and reloads both sides with
 * nothing selected. A timer polls the database's data version. When another program has committed
 * a change, it reloads both sides and keeps the selection, matched by player name and overall
 * pick.
 */
#include "draftprep/TradeScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kError = QStringLiteral("Error");

QTableWidget* makeGrid(const QString& name, const QStringList& captions, QWidget* parent)
{
    // The grid gets one column per caption and starts with no rows.
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click adds a row to the trade or takes it out again.
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void fillRow(QTableWidget* grid, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c));
        // Items are enabled and selectable but not editable, which matches the grid's
        // NoEditTriggers.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, c, item);
    }
}

QList<int> selectedRows(const QTableWidget* grid)
{
    QList<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        rows << index.row();
    // Sorting returns rows in grid order, whatever the click order. Since the grids are filled in
    // list order, each row number is also an index into side.players or side.openPicks.
    std::sort(rows.begin(), rows.end());
    return rows;
}
} // namespace

TradeScreen::TradeScreen(League& league, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_trades(league)
{
    setObjectName(QStringLiteral("Trade"));
    setWindowTitle(QStringLiteral("Trade"));
    setModal(true);

    buildSide(m_one, QStringLiteral("First_Team"), QStringLiteral("SSDataGrid1"),
              QStringLiteral("SSDataGrid3"));
    buildSide(m_two, QStringLiteral("second_team"), QStringLiteral("SSDataGrid2"),
              QStringLiteral("SSDataGrid4"));
    // Both choosers list the same team names and start with nothing chosen (index -1), so
    // currentText is empty until the user picks a team.
    const QStringList teams = DraftOrder(league.database()).teamNames();
    for (Side* side : {&m_one, &m_two}) {
        side->team->addItems(teams);
        side->team->setCurrentIndex(-1);
        // The lambda keeps a pointer to the member Side, which lives as long as the dialog.
        // Changing teams discards that side's selection.
        connect(side->team, &QComboBox::currentIndexChanged, this,
                [this, side] { runCommand(m_prompter, m_league, [&] { loadSide(*side, false); }); });
    }

    auto* instruction = new QLabel(
        QStringLiteral("Click on the players and/or draft picks to trade and press Execute"), this);
    auto* executeButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("Execute"), this);
    auto* exitButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    connect(executeButton, &QPushButton::clicked, this, &TradeScreen::execute);
    connect(exitButton, &QPushButton::clicked, this, &TradeScreen::reject);

    auto* grid = new QGridLayout;
    int column = 0;
    for (Side* side : {&m_one, &m_two}) {
        auto* teamRow = new QHBoxLayout;
        auto* label = new QLabel(column == 0 ? QStringLiteral("Team &1:") : QStringLiteral("Team &2:"), this);
        label->setBuddy(side->team);
        teamRow->addWidget(label);
        teamRow->addWidget(side->team, 1);
        grid->addLayout(teamRow, 0, column);
        grid->addWidget(side->rosterFrame, 1, column);
        grid->addWidget(side->picksFrame, 2, column);
        ++column;
    }
    // Extra height is split three parts to the rosters and two parts to the picks.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(instruction);
    layout->addLayout(buttonRow({executeButton, exitButton}));
    // No button is given for Enter; only Escape is mapped, to the exit button.
    mapEnterEscape(this, nullptr, exitButton);
    resize(980, 680);

    // The first load also records the data version that the timer compares against.
    reload(false);
    auto* follow = new QTimer(this);
    follow->setInterval(kFollowIntervalMs);
    connect(follow, &QTimer::timeout, this, &TradeScreen::followOtherPrograms);
    follow->start();
    placeAcrossTop(this);
}

void TradeScreen::buildSide(Side& side, const QString& teamName, const QString& rosterName,
                            const QString& picksName)
{
    side.team = new QComboBox(this);
    side.team->setObjectName(teamName);
    side.team->setMinimumContentsLength(18);
    side.rosterFrame = new QGroupBox(this);
    side.roster = makeGrid(rosterName,
                           {QStringLiteral("Player Name"), QStringLiteral("NFL Team"), QStringLiteral("Pos"),
                            QStringLiteral("Last Name"), QStringLiteral("First Name")},
                           side.rosterFrame);
    side.roster->setColumnWidth(0, 150);
    side.roster->setColumnWidth(1, 65);
    side.roster->setColumnWidth(2, 40);
    side.roster->setColumnWidth(3, 100);
    (new QVBoxLayout(side.rosterFrame))->addWidget(side.roster);
    side.picksFrame = new QGroupBox(this);
    side.picks = makeGrid(
        picksName, {QStringLiteral("Round"), QStringLiteral("Overall Pick"), QStringLiteral("Round Pick")},
        side.picksFrame);
    side.picks->setColumnWidth(0, 90);
    side.picks->setColumnWidth(1, 110);
    (new QVBoxLayout(side.picksFrame))->addWidget(side.picks);
}

void TradeScreen::loadSide(Side& side, bool keep)
{
    // With no team chosen, the roster list is empty, but remainingPicks is still asked for the
    // empty team name.
    const QString team = side.team->currentText();
    QSet<QString> keptPlayers;
    QSet<int> keptPicks;
    // The selection is captured by player name and overall pick before the lists are replaced,
    // because the same player or pick may land on a different row.
    if (keep) {
        for (int row : selectedRows(side.roster))
            keptPlayers << side.players.at(row).name;
        for (int row : selectedRows(side.picks))
            keptPicks << side.openPicks.at(row).overallPick;
    }
    side.players = team.isEmpty() ? QList<RosterPlayer>{} : m_trades.roster(team);
    // Only picks from the currently due pick onward are offered for trading.
    side.openPicks = m_trades.remainingPicks(team, m_trades.duePick());
    side.rosterFrame->setTitle(QStringLiteral("Roster for ") + team);
    side.picksFrame->setTitle(QStringLiteral("Remaining Picks for ") + team);

    // Because the grid uses MultiSelection, each selectRow below adds to the selection; clearing
    // first leaves only the kept rows selected.
    side.roster->clearSelection();
    side.roster->setRowCount(int(side.players.size()));
    for (int row = 0; row < side.players.size(); ++row) {
        const RosterPlayer& p = side.players.at(row);
        fillRow(side.roster, row, {p.name, p.nflTeam, p.position, p.lastName, p.firstName});
        if (keptPlayers.contains(p.name))
            side.roster->selectRow(row);
    }
    side.picks->clearSelection();
    side.picks->setRowCount(int(side.openPicks.size()));
    for (int row = 0; row < side.openPicks.size(); ++row) {
        const DraftSlot& s = side.openPicks.at(row);
        fillRow(side.picks, row,
                {QString::number(s.round), QString::number(s.overallPick), QString::number(s.roundPick)});
        if (keptPicks.contains(s.overallPick))
            side.picks->selectRow(row);
    }
}

void TradeScreen::reload(bool keep)
{
    runCommand(m_prompter, m_league, [&] {
        // The version is read before loading. A change committed while the sides load therefore
        // still differs from m_seenVersion, and the next poll reloads again.
        m_seenVersion = m_league.database().dataVersion();
        loadSide(m_one, keep);
        loadSide(m_two, keep);
    });
}

TradeSide TradeScreen::chosen(const Side& side) const
{
    // The team comes from the chooser text and may be empty, which Trades::refusal reports as
    // NoTeam2 or another refusal.
    TradeSide result{side.team->currentText(), {}, {}};
    for (int row : selectedRows(side.roster))
        result.players << side.players.at(row);
    for (int row : selectedRows(side.picks))
        result.picks << side.openPicks.at(row);
    return result;
}

void TradeScreen::execute()
{
    const TradeSide one = chosen(m_one);
    const TradeSide two = chosen(m_two);
    // The refusal check touches no database, so a refused trade keeps every selection for
    // correction.
    const Trades::Refusal refusal = Trades::refusal(one, two);
    if (refusal != Trades::Refusal::None) {
        m_prompter.show({Trades::message(refusal), kError, Icon::Warning});
        // The focus moves to the control the refusal points at; any other refusal sends it to the
        // first team's chooser.
        switch (refusal) {
        case Trades::Refusal::NoTeam2:
            m_two.team->setFocus();
            break;
        case Trades::Refusal::NothingFromTeam1:
            m_one.roster->setFocus();
            break;
        case Trades::Refusal::NothingFromTeam2:
            m_two.roster->setFocus();
            break;
        default:
            m_one.team->setFocus();
            break;
        }
        return;
    }
    QString change;
    {
        BusyCursor busy;
        // A failed command returns before the reload, leaving the selections in place.
        if (!runCommand(m_prompter, m_league, [&] { change = m_trades.execute(one, two); }))
            return;
    }
    // A non-empty text from execute means the trade was not made, and the warning says so.
    if (!change.isEmpty())
        m_prompter.show({change + QStringLiteral(" Nothing was traded."), kError, Icon::Warning});
    else
        m_prompter.inform(Trades::describe(one, two), QStringLiteral("Trade"));
    // After either outcome the lists are read fresh and nothing stays selected.
    reload(false);
}

void TradeScreen::followOtherPrograms()
{
    // Polling pauses while other work is in progress or the screen is hidden.
    if (WorkInProgress::active() || !isVisible())
        return;
    qint64 version = 0;
    // Only this version read is guarded directly, so a passing lock neither shows an error nor
    // stops the timer; the reload itself reports errors through runCommand.
    try {
        version = m_league.database().dataVersion();
    } catch (const DbError&) {
        return; // locked for a moment, or closed: the next look tries again
    }
    if (version != m_seenVersion)
        reload(true);
}

} // namespace vork
