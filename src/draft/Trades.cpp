/*
 * Lists the players and unused draft slots two fantasy teams could trade, checks a proposed trade
 * and writes it. refusal and message give the quick checks and their user text. execute repeats
 * them, then in one Transaction it rereads DraftBook's faults, the pick due and every player and
 * pick of both sides through sideChange. Only when nothing has changed does it hand each item to
 * the other team and commit. describe builds the summary line, and tradedAway uses teamOf's
 * per-player lookup to report drafted players now held by a team other than their slot's.
 */
#include "draft/Trades.h"

#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
#include "draft/DraftState.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork {

namespace {
// Ends the sideChange messages about a player who left a roster or a pick the draft passed.
const QString kWhileOpen = QStringLiteral(" while this screen was open.");
} // namespace

Trades::Trades(League& league) : m_league(league) {}

int Trades::duePick()
{
    // Read from the database on each call, so the answer follows picks made elsewhere.
    return DraftState::read(m_league.database()).duePick();
}

QList<RosterPlayer> Trades::roster(const QString& team)
{
    // Column 0 joins the names into "Last, First" for display. The separate name columns are kept
    // so teamOf and the trade writes can match on the exact stored names.
    QSqlQuery q = m_league.database().query(
        QStringLiteral("select [Last Name] || ', ' || [First Name], [NFL Team], [position], [Last Name], "
                       "[First Name] from [player info] where [year] = ? and [fantasy team name] = ? "
                       "order by [Last Name], [First Name]"),
        {m_league.season(), team});
    QList<RosterPlayer> result;
    while (q.next())
        result << RosterPlayer{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()};
    return result;
}

QList<DraftSlot> Trades::remainingPicks(const QString& team, int fromOverallPick)
{
    // A non-positive pick (0 once the draft is complete) or no team gives an empty list.
    if (fromOverallPick <= 0 || team.isEmpty())
        return {};
    // A slot already holding a player (a keeper's, or one entered out of
    // turn) is no pick to give away.
    QList<DraftSlot> result;
    // Walks every slot of the whole order, not one round. With fromOverallPick 14, slot 13 is left
    // out, and slot 14 is kept only if it is empty and its team matches by FantasyTeams::sameName.
    for (const DraftSlot& slot : DraftOrder(m_league.database()).allSlots()) {
        if (slot.overallPick >= fromOverallPick && !slot.hasPlayer() &&
            FantasyTeams::sameName(slot.fantasyTeam, team))
            result << slot;
    }
    return result;
}

Trades::Refusal Trades::refusal(const TradeSide& one, const TradeSide& two)
{
    // Checked in the enum's order, so the first failing reason wins: with no team on either side
    // the answer is NoTeam1.
    if (one.team.isEmpty())
        return Refusal::NoTeam1;
    if (two.team.isEmpty())
        return Refusal::NoTeam2;
    if (one.empty())
        return Refusal::NothingFromTeam1;
    if (two.empty())
        return Refusal::NothingFromTeam2;
    if (FantasyTeams::sameName(one.team, two.team))
        return Refusal::SameTeams;
    return Refusal::None;
}

QString Trades::message(Refusal refusal)
{
    // The paired reasons share one text, so the user sees what to fix, not which side is at fault.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoTeam1:
    case Refusal::NoTeam2:
        return QStringLiteral("Please choose the teams that are trading");
    case Refusal::NothingFromTeam1:
    case Refusal::NothingFromTeam2:
        return QStringLiteral("Please highlight the players to trade");
    case Refusal::SameTeams:
        return QStringLiteral("The teams trading can not be the same");
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

QString Trades::describe(const TradeSide& one, const TradeSide& two)
{
    // Players come first, then "pick N" for each slot. With two or more items the last gets "and
    // ", and commas join only three or more. One player and pick 14 gives "Brees, Drew and pick
    // 14"; two players and a pick give "A, B, and pick 14".
    const auto given = [](const TradeSide& from, const QString& to) {
        QStringList what;
        for (const RosterPlayer& player : from.players)
            what << player.name;
        for (const DraftSlot& slot : from.picks)
            what << QStringLiteral("pick %1").arg(slot.overallPick);
        if (what.size() > 1)
            what.last() = QStringLiteral("and ") + what.last();
        return QStringLiteral("%1 from %2 to %3")
            .arg(what.join(what.size() > 2 ? QStringLiteral(", ") : QStringLiteral(" ")), from.team, to);
    };
    return QStringLiteral("Traded: ") + given(one, two.team) + QStringLiteral("; ") + given(two, one.team) +
           QLatin1Char('.');
}

QString Trades::teamOf(const QString& lastName, const QString& firstName)
{
    // An empty result means the player is on no team this season, as tradedAway and sideChange
    // rely on.
    return m_league.database()
        .scalar(QStringLiteral("select [fantasy team name] from [player info] where [year] = ? and "
                               "[last name] = ? and [first name] = ?"),
                {m_league.season(), lastName, firstName})
        .toString();
}

QMap<int, QString> Trades::tradedAway(const QList<DraftSlot>& order)
{
    QMap<int, QString> result;
    for (const DraftSlot& slot : order) {
        // A slot with no last name holds no drafted player and has nothing to look up.
        if (slot.lastName.isEmpty())
            continue;
        const QString now = teamOf(slot.lastName, slot.firstName);
        // A player with no team now is not counted as traded. If slot 14 is Team A's but its
        // player is now with Team B, the map gets {14: "Team B"}.
        if (!now.isEmpty() && !FantasyTeams::sameName(now, slot.fantasyTeam))
            result.insert(slot.overallPick, now);
    }
    return result;
}

QString Trades::sideChange(const TradeSide& side, int duePick)
{
    // The first player no longer with the giving team ends the check with a message naming him.
    for (const RosterPlayer& player : side.players) {
        if (!FantasyTeams::sameName(teamOf(player.lastName, player.firstName), side.team))
            return QStringLiteral("%1 left the roster of %2 through another program")
                       .arg(player.name, side.team) +
                   kWhileOpen;
    }
    DraftOrder order(m_league.database());
    for (const DraftSlot& seen : side.picks) {
        // The slot is reread inside the caller's transaction. It may be gone (nullopt), and
        // DraftBook::slotChange words any difference from the slot the screen showed.
        const std::optional<DraftSlot> now = order.slot(seen.overallPick);
        if (QString change = DraftBook::slotChange(seen, now); !change.isEmpty())
            return change;
        // An unchanged pick is still refused once the draft has reached it. With pick 20 due,
        // offering pick 14 is refused, and so is any pick once the draft is complete (due pick 0).
        if (duePick <= 0 || seen.overallPick < duePick)
            return QStringLiteral("Pick %1 was passed by the draft in another program")
                       .arg(seen.overallPick) +
                   kWhileOpen;
    }
    return {};
}

QString Trades::execute(const TradeSide& one, const TradeSide& two)
{
    // The checks that need no database run first, before a transaction is opened.
    if (const Refusal r = refusal(one, two); r != Refusal::None)
        return message(r);
    Database& db = m_league.database();
    // Opened before the rereads so the checks and the writes see the same data. Every early return
    // leaves it without a commit.
    Transaction transaction(db);
    DraftBook book(m_league);
    if (QString refusal = book.faults(); !refusal.isEmpty())
        return refusal;
    const int duePick = DraftState::read(db).duePick();
    // Both sides are fully checked before anything is written, so a trade is never half made.
    for (const TradeSide* side : {&one, &two}) {
        if (QString change = sideChange(*side, duePick); !change.isEmpty())
            return change;
    }
    // Players move with their names, position and NFL team; picks move by overall pick only.
    const auto give = [&](const TradeSide& from, const QString& to) {
        for (const RosterPlayer& player : from.players)
            book.giveRosterPlayer({player.lastName, player.firstName, player.position, player.nflTeam}, to);
        for (const DraftSlot& slot : from.picks)
            book.giveSlot(slot.overallPick, to);
    };
    // The side lists were captured before the swap, so the second call moves only what team two
    // gave, not what it just received.
    give(one, two.team);
    give(two, one.team);
    // Committed only after both sides are written; the empty string tells the caller the trade
    // went through.
    transaction.commit();
    return {};
}

} // namespace vork
