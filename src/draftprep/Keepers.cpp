/*
 * Reads and changes keepers in the player info and draft picks tables. A keeper frozen without a
 * lost pick has round kKeeperRound and Frozen Round 0; freeze sets it, and unfreeze and
 * unfreezeAll clear it. A keeper frozen on a draft slot takes that slot's round and pick;
 * freezeOnSlot sets it. The methods that write return an empty string on success or a message to
 * show, and they recheck the player against the database inside a transaction before writing.
 */
#include "draftprep/Keepers.h"

#include "app/League.h"
#include "db/Database.h"
#include "draftroom/DraftSession.h"
#include "draftroom/OutsideChange.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork {

const QString Keepers::kFrozenWithLoss =
    QStringLiteral("This is a player who was frozen with the loss of a draft pick.  Please use "
                   "'View/Modify Draft Order' on the Draft Menu to Un-Freeze");
const QString Keepers::kNotFrozen = QStringLiteral("This player has not been frozen");

namespace {
bool isKeeperRound(const QVariant& round)
{
    // A null round, as for an undrafted player, is never the keeper round.
    return !round.isNull() && round.toInt() == Keepers::kKeeperRound;
}
} // namespace

Keepers::Keepers(League& league) : m_league(league) {}

QList<FrozenPlayer> Keepers::frozenPlayers(const QString& team)
{
    QSqlQuery q = m_league.database().query(
        QStringLiteral(
            "select [last name], [first name], [Last Name] || ', ' || [First Name] as [Player Name], "
            "[Position], [NFL Team], [Frozen Round], [round], [passing yards], [rushing yards], "
            "[receiving yards], [passing tds], [rushing tds], [receiving tds], [fields goals], "
            "[extra points], [Fantasy Points], [Adjusted Fantasy Points] from [player info] "
            "where [year] = ? and [fantasy team name] = ? and [Frozen] <> 0 "
            "order by [sort key], [fantasy points] desc"),
        {m_league.season(), team});
    QList<FrozenPlayer> result;
    while (q.next()) {
        FrozenPlayer p;
        p.lastName = q.value(0).toString();
        p.firstName = q.value(1).toString();
        p.name = q.value(2).toString();
        p.position = q.value(3).toString();
        p.nflTeam = q.value(4).toString();
        // A slot keeper whose pick was corrected may carry Frozen Round 0:
        // his round, not 99, says which kind he is.
        const QVariant frozenRound = q.value(5);
        const QVariant round = q.value(6);
        // For example, Frozen Round 3 with round 3 shows "3", Frozen Round 0 with round 5 shows
        // "5", and the keeper round or a null round shows "F". A null Frozen Round reads as 0
        // here.
        if (frozenRound.toInt() != 0 && !isKeeperRound(round))
            p.frozenRound = frozenRound.toString();
        else if (!round.isNull() && !isKeeperRound(round))
            p.frozenRound = round.toString();
        else
            p.frozenRound = QStringLiteral("F");
        // DT rows skip the stat columns and leave stats as FrozenPlayer sets them; for other
        // positions, query columns 7 to 14 fill the stats in order.
        if (p.position.trimmed().compare(QStringLiteral("DT"), Qt::CaseInsensitive) != 0) {
            for (int i = 0; i < int(p.stats.size()); ++i)
                p.stats[i] = q.value(7 + i).toInt();
        }
        p.fantasyPoints = q.value(15).toDouble();
        p.adjustedPoints = q.value(16).toDouble();
        result << p;
    }
    return result;
}

// Compares a player as a screen showed him with the database now: empty when he is still
// undrafted, otherwise a message that he is gone, became a keeper, or was picked.
QString Keepers::playerChange(const ListedPlayer& seen)
{
    const std::optional<ListedPlayer> now = DraftPicks(m_league).find(seen.lastName, seen.firstName);
    if (!now)
        return QStringLiteral("%1 was taken out of the player list by another program while this screen "
                              "was open.")
            .arg(seen.name);
    if (!now->drafted())
        return {};
    if (isKeeperRound(now->round))
        return QStringLiteral("%1 was frozen for %2 by another program while this screen was open.")
            .arg(seen.name, now->fantasyTeam);
    return OutsideChange::playerTaken(seen.name, now->fantasyTeam, now->overallPick);
}

QString Keepers::freeze(const ListedPlayer& seen, const QString& team, Cents bid)
{
    // An already drafted player is refused before any transaction opens. Inside it, the team name
    // takes its stored spelling from FantasyTeams, and a change by another program returns a
    // message without reaching commit.
    if (seen.drafted())
        return DraftSession::kAlreadyPicked;
    Database& db = m_league.database();
    Transaction transaction(db);
    const std::optional<QString> stored = FantasyTeams(db).find(team);
    if (!stored)
        return FantasyTeams::missingMessage(team);
    if (QString change = playerChange(seen); !change.isEmpty())
        return change;
    // The bid is written in dollars; Frozen Round 0 with kKeeperRound and kKeeperOverallPick marks
    // a keeper without a lost pick.
    db.exec(QStringLiteral("Update [player info] set [bid_amount] = ?, [Frozen Round] = 0, [Frozen] = 1, "
                           "[round] = ?, [overall pick] = ?, [Fantasy Team Name] = ? "
                           "where [last name] = ? and [first name] = ?"),
            {dollarsOf(bid), kKeeperRound, kKeeperOverallPick, *stored, seen.lastName, seen.firstName});
    transaction.commit();
    return {};
}

QString Keepers::unfreezeRefusal(const ListedPlayer& player)
{
    // Only a player in the keeper round can be freed here; a frozen player in any other round lost
    // a pick and is refused with kFrozenWithLoss.
    if (isKeeperRound(player.round))
        return {};
    return player.frozen ? kFrozenWithLoss : kNotFrozen;
}

QString Keepers::unfreeze(const ListedPlayer& seen)
{
    if (QString refusal = unfreezeRefusal(seen); !refusal.isEmpty())
        return refusal;
    Database& db = m_league.database();
    Transaction transaction(db);
    // Another program may have freed him or put him on a slot since.
    const std::optional<ListedPlayer> now = DraftPicks(m_league).find(seen.lastName, seen.firstName);
    if (!now)
        return kNotFrozen;
    // The same test runs again on the database row, since the screen's copy may be out of date.
    if (QString refusal = unfreezeRefusal(*now); !refusal.isEmpty())
        return refusal;
    // Frozen Round keeps its 0.
    db.exec(QStringLiteral("Update [player info] set [Fantasy Team Name] = Null, [round] = Null, "
                           "[overall pick] = Null, [Frozen] = 0, [bid_amount] = Null "
                           "where [last name] = ? and [first name] = ?"),
            {seen.lastName, seen.firstName});
    transaction.commit();
    return {};
}

// Clears the keepers without a lost pick of every team in one statement; slot keepers stay, as
// their round differs or their Frozen Round is not 0.
int Keepers::unfreezeAll()
{
    // Round 99 too: a slot keeper put there by "Correct Pick" may carry Frozen Round 0.
    return m_league.database().exec(
        QStringLiteral("Update [player info] set [Fantasy Team Name] = Null, [round] = Null, "
                       "[overall pick] = Null, [bid_amount] = Null, [Frozen] = 0 "
                       "where [Frozen] <> 0 and [Frozen Round] = 0 and [round] = ?"),
        {kKeeperRound});
}

// Checks the player and slot as shown before a transaction opens, then rereads the slot by overall
// pick and the player under the transaction. The player takes the slot's round as both Frozen
// Round and round, with a bid of 0. The slot's draft picks row gets his names, NFL team and
// position and is marked frozen, and both writes commit together.
QString Keepers::freezeOnSlot(const DraftSlot& seen, const ListedPlayer& player)
{
    if (player.drafted())
        return DraftSession::kAlreadyPicked;
    if (seen.hasPlayer())
        return DraftPicks::kSlotHasPlayer;
    if (seen.fantasyTeam.isEmpty())
        return DraftPicks::kSlotHasNoTeam;
    Database& db = m_league.database();
    Transaction transaction(db);
    // The slot as the screen showed it, read again under the write lock:
    // another program may have filled it, moved it or given it to another team.
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    if (QString change = DraftOrder::slotChange(seen, slot); !change.isEmpty())
        return change;
    if (QString change = playerChange(player); !change.isEmpty())
        return change;
    db.exec(
        QStringLiteral("Update [player info] set [bid_amount] = 0, [Frozen Round] = ?, [Frozen] = 1, "
                       "[round] = ?, [overall pick] = ?, [Fantasy Team Name] = ? "
                       "where [last name] = ? and [first name] = ?"),
        {slot->round, slot->round, slot->overallPick, slot->fantasyTeam, player.lastName, player.firstName});
    db.exec(QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = ?, "
                           "[NFL Team] = ?, [position] = ?, [frozen] = 1 where [overall pick] = ?"),
            {player.lastName, player.firstName, player.picked().displayName(), player.nflTeam,
             player.position, slot->overallPick});
    transaction.commit();
    return {};
}

} // namespace vork
