#pragma once

#include "draft/DraftOrder.h"

#include <QList>
#include <QMap>
#include <QString>

namespace vork {

struct League;

// A player on a fantasy team's roster, as the trade lists show him.
struct RosterPlayer
{
    QString name; // "Last, First"
    QString nflTeam;
    QString position;
    QString lastName;
    QString firstName;
};

// What one team gives in a trade.
struct TradeSide
{
    QString team;
    QList<RosterPlayer> players;
    QList<DraftSlot> picks;

    bool empty() const { return players.isEmpty() && picks.isEmpty(); }
};

// Swaps drafted players and unused picks between two fantasy teams while a
// draft runs. A player keeps his round, overall pick, bid and frozen mark
// (his slot keeps the team that drafted him); a pick changes only its team.
class Trades
{
public:
    // Why a trade cannot be made, in the order it is checked.
    enum class Refusal
    {
        None,
        NoTeam1,
        NoTeam2,
        NothingFromTeam1,
        NothingFromTeam2,
        SameTeams
    };

    explicit Trades(League& league);

    // The pick now due; 0 once the draft is complete (no pick is left to trade).
    int duePick();
    // The team's players of the current season, by last and first name.
    QList<RosterPlayer> roster(const QString& team);
    // The team's unused slots from `fromOverallPick` on (the pick due); none
    // when the draft is complete (0).
    QList<DraftSlot> remainingPicks(const QString& team, int fromOverallPick);

    static Refusal refusal(const TradeSide& one, const TradeSide& two);
    static QString message(Refusal refusal);

    // The swap, in one transaction. Under the write lock every player and
    // pick is read again: a player who left the team's roster, or a pick
    // another program used, moved or gave away meanwhile refuses the trade
    // with what changed, and nothing is written.
    QString execute(const TradeSide& one, const TradeSide& two);
    // What a trade did, for the user: "Traded: Brees, Drew and pick 14 from
    // Team 1 to Team 2; Manning, Peyton from Team 2 to Team 1."
    static QString describe(const TradeSide& one, const TradeSide& two);
    // The team each drafted player of the slots is with now, where that is
    // not the slot's (he was traded), by overall pick.
    QMap<int, QString> tradedAway(const QList<DraftSlot>& order);

private:
    QString sideChange(const TradeSide& side, int duePick);
    // The fantasy team the player of this season is with, empty when none.
    QString teamOf(const QString& lastName, const QString& firstName);

    League& m_league;
};

} // namespace vork
