/*
 * Reads a team's frozen players and freezes or frees keepers. Every write follows the same order:
 * cheap checks on the caller's copies, then a Transaction on the league database, a DraftBook and
 * its faults, a fresh read of the player (and slot) compared with what the caller saw, and only
 * then the write and the commit. Any non-empty text returned on the way leaves the transaction
 * uncommitted. An empty QString means the write was made. playerChange is the shared re-read of a
 * player, and it turns a difference into the text the user is told.
 */
#include "draft/Keepers.h"

#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
#include "draft/DraftSession.h"
#include "draft/OutsideChange.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork {

const QString Keepers::kFrozenWithLoss =
    QStringLiteral("This is a player who was frozen with the loss of a draft pick.  Please use "
                   "'View/Modify Draft Order' on the Draft Menu to Un-Freeze");
const QString Keepers::kNotFrozen = QStringLiteral("This player has not been frozen");

namespace {
// A null round is never the keeper round, whatever toInt would make of it.
bool isKeeperRound(const QVariant& round)
{
    return !round.isNull() && round.toInt() == Keepers::kKeeperRound;
}
} // namespace

Keepers::Keepers(League& league) : m_league(league) {}

QList<FrozenPlayer> Keepers::frozenPlayers(const QString& team)
{
    // Columns are read back by index below, so the order of this select list and the indexes 0 to
    // 16 must change together. Only rows of the current season with a non-zero Frozen flag are
    // returned.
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
        // Worked cases: Frozen Round 3 with round 3 gives "3"; Frozen Round 0 with round 5 (a
        // corrected slot keeper) gives "5"; any row on the keeper round gives "F", and so does
        // Frozen Round 0 with a null round.
        if (frozenRound.toInt() != 0 && !isKeeperRound(round))
            p.frozenRound = frozenRound.toString();
        else if (!round.isNull() && !isKeeperRound(round))
            p.frozenRound = round.toString();
        else
            p.frozenRound = QStringLiteral("F");
        // For a DT row, stats keeps its zero initialisation. The position is trimmed and compared
        // without regard to case.
        if (p.position.trimmed().compare(QStringLiteral("DT"), Qt::CaseInsensitive) != 0) {
            // Fills the stats array in order from columns 7 to 14.
            for (int i = 0; i < int(p.stats.size()); ++i)
                p.stats[i] = q.value(7 + i).toInt();
        }
        p.fantasyPoints = q.value(15).toDouble();
        p.adjustedPoints = q.value(16).toDouble();
        result << p;
    }
    return result;
}

// Looks the player up again by last and first name. Not found gives the removal text. Found but
// undrafted gives empty. Drafted on the keeper round gives the freeze text with his team. Any
// other drafted player gives OutsideChange::playerTaken with his overall pick.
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

// A player the caller already saw drafted is refused before the database is touched. The remaining
// checks run under the transaction in order: book faults, the team, the player, then the terms.
QString Keepers::freeze(const ListedPlayer& seen, const QString& team, Cents bid,
                        const std::optional<PickTerms>& terms)
{
    if (seen.drafted())
        return DraftSession::kAlreadyPicked;
    Database& db = m_league.database();
    Transaction transaction(db);
    DraftBook book(m_league);
    if (QString refusal = book.faults(); !refusal.isEmpty())
        return refusal;
    // The name that FantasyTeams returns, not `team` as passed, is the one written by
    // freezeKeeper.
    const std::optional<QString> stored = FantasyTeams(db).find(team);
    if (!stored)
        return FantasyTeams::missingMessage(team);
    if (QString change = playerChange(seen); !change.isEmpty())
        return change;
    // Without terms the figures are not compared, so a caller that asked no questions writes on
    // the current figures.
    if (terms) {
        if (QString change = book.termsChange(*terms); !change.isEmpty())
            return change;
    }
    book.freezeKeeper(seen.picked(), *stored, bid);
    transaction.commit();
    return {};
}

// Only a player on the keeper round can be freed here. A player off that round whose frozen flag
// is set holds a slot and gets kFrozenWithLoss; anyone else gets kNotFrozen.
QString Keepers::unfreezeRefusal(const ListedPlayer& player)
{
    if (isKeeperRound(player.round))
        return {};
    return player.frozen ? kFrozenWithLoss : kNotFrozen;
}

// The same rule is checked twice. First it runs on the caller's copy, before any transaction. Then
// it runs on the copy re-read under the transaction.
QString Keepers::unfreeze(const ListedPlayer& seen)
{
    if (QString refusal = unfreezeRefusal(seen); !refusal.isEmpty())
        return refusal;
    Database& db = m_league.database();
    Transaction transaction(db);
    DraftBook book(m_league);
    if (QString refusal = book.faults(); !refusal.isEmpty())
        return refusal;
    // Another program may have freed him or put him on a slot since.
    const std::optional<ListedPlayer> now = DraftPicks(m_league).find(seen.lastName, seen.firstName);
    if (!now)
        return kNotFrozen;
    if (QString refusal = unfreezeRefusal(*now); !refusal.isEmpty())
        return refusal;
    book.unfreezeKeeper(seen.picked());
    transaction.commit();
    return {};
}

// No Transaction or faults check is made here; all of it is left to DraftBook.
int Keepers::unfreezeAll()
{
    return DraftBook(m_league).unfreezeAllKeepers();
}

// The slot and player checks first use the caller's copies, so an obvious refusal costs no
// transaction.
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
    DraftBook book(m_league);
    // The slot as the screen showed it, read again under the write lock:
    // another program may have filled it, moved it or given it to another team.
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    // All three texts are built before any is tested, so the player query runs even when the book
    // reports a fault. The first non-empty text in this order is returned.
    for (const QString& refusal : {book.faults(), DraftBook::slotChange(seen, slot), playerChange(player)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    // The write uses the re-read slot and its current team, with bid 0, marked Kept.
    book.place(*slot, player.picked(), slot->fantasyTeam, 0, DraftBook::Frozen::Kept);
    transaction.commit();
    return {};
}

} // namespace vork
