#pragma once

#include "core/Money.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace vork {

class Database;

// The pick clock as the board shows it. It runs in the program that runs
// the draft, which hands it over; a board of another program's draft shows
// none.
struct BoardClock
{
    int secondsLeft = -1; // of the slot due; negative: no clock shown
    bool paused = false;
};

// What one card of the draft board shows.
struct BoardCard
{
    // Marks a keeper's card and the keepers' rows. Not "K": that is the
    // kicker's code, which a card shows beside it.
    static const QString kKeeperMark;

    int overallPick = 0; // 0 on a keeper row
    int round = 0;
    int roundPick = 0;
    QString team; // the team the slot (or keeper) belongs to
    QString lastName;
    QString firstName;
    QString position;
    QString nflTeam;
    bool keeper = false;  // a frozen slot, or kept without the loss of a pick
    bool onClock = false; // the slot due
    bool skipped = false; // passed by with nobody chosen
    // The slot is not the column team's own (it was traded, or the column
    // was full): the card names its team.
    bool awayFromColumn = false;
    std::optional<Cents> price; // what the buyer paid, in an auction
    QString tradedTo;           // the team the player is with now, when traded away

    bool hasPlayer() const { return !lastName.isEmpty() || !firstName.isEmpty(); }
    // "1.05": round and round pick, as boards show a slot; the keeper mark
    // on a keeper row.
    QString pickLabel() const;
    QString playerName() const;
};

// The whole draft as the board shows it: one column per team in draft
// position order, rows for the keepers kept without a pick, then one row per
// round. In an auction a column holds what its team bought, in the order
// bought, and slots nobody has bought are not shown. Read only; it never
// writes.
class DraftBoardModel
{
public:
    // Reads the board of the league file; `season` selects the keepers' rows.
    static DraftBoardModel read(Database& db, int season);

    const QStringList& teams() const { return m_teams; }
    int columnCount() const { return int(m_teams.size()); }
    int rowCount() const { return m_keeperRows + m_rounds; }
    int keeperRows() const { return m_keeperRows; }
    int rounds() const { return m_rounds; }
    // The keeper mark for a keeper row, else the round.
    QString rowLabel(int row) const;
    // The card at `row`, `column`; null where the team has no slot.
    const BoardCard* card(int row, int column) const;
    // Where the card of an overall pick lies.
    std::optional<std::pair<int, int>> cellOf(int overallPick) const;

    // The slot due, 0 when none is (not started, complete, or halted).
    int dueOverall() const { return m_due; }
    bool complete() const { return m_complete; }
    // The latest pick made in draft order (keepers of frozen slots aside).
    const std::optional<BoardCard>& lastPick() const { return m_lastPick; }
    const QString& orderKind() const { return m_orderKind; }
    // An auction: the buyer's column, prices, no slot on the clock.
    bool auction() const { return m_auction; }
    // The money a column's team has left to bid with; only in an auction.
    std::optional<Cents> remaining(int column) const;

private:
    void place(QList<BoardCard> slotsOfRound, int row);
    // Each bought player under his buyer, below the keepers.
    void placeBought(const QList<BoardCard>& bought);

    QStringList m_teams;
    int m_rounds = 0;
    int m_keeperRows = 0;
    QList<std::optional<BoardCard>> m_cells; // row by row
    int m_due = 0;
    bool m_complete = false;
    std::optional<BoardCard> m_lastPick;
    QString m_orderKind;
    bool m_auction = false;
    QList<Cents> m_remaining; // by column, in an auction
};

} // namespace vork
