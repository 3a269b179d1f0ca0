/*
 * Lists and finds the players the league can draft, and enters, corrects and removes picks in
 * slots the draft has reached or passed. Every read of player info goes through listFilter, so the
 * season, the Team QB rule and positions whose maximum allows none apply alike to lists, lookups
 * and the drafted check. The pick changes first refuse cheaply on the slot as the caller saw it.
 * They then open a transaction, read the slot again through DraftOrder, have DraftBook compare it
 * along with the player and the terms, and only then release or place players and commit.
 */
#include "draft/DraftPicks.h"

#include "base/League.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftBook.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"

#include <QSqlQuery>

namespace vork {

const QString DraftPicks::kSlotHasPlayer =
    QStringLiteral("A player has already been chosen for this pick.  You must remove the pick first.");
const QString DraftPicks::kSlotHasNoTeam =
    QStringLiteral("You must enter a fantasy team for this draft slot first.");
const QString DraftPicks::kOnlyEarlierSlots =
    QStringLiteral("You can only enter picks for draft slots prior to the current overall pick");
const QString DraftPicks::kNoPlayerChosen = QStringLiteral("A player has not been chosen for this pick");

namespace {
// The select ends in a space so that the where clause can follow it, and listed reads the columns
// by these positions.
const QString kListColumns = QStringLiteral(
    "select [Last Name] || ', ' || [First Name] as [Player Name], [Position], [NFL Team], [Fantasy Team "
    "Name], "
    "[Last Name], [First Name], [round], [overall pick], [Bye Week], [bid_amount], [Frozen] from [player "
    "info] ");

// Round, overall pick and bye week stay QVariants so that a NULL can still be told apart; a NULL
// bid gives no amount, and any other bid is turned into cents.
ListedPlayer listed(const QSqlQuery& q)
{
    return {q.value(0).toString(),
            q.value(1).toString(),
            q.value(2).toString(),
            q.value(3).toString(),
            q.value(4).toString(),
            q.value(5).toString(),
            q.value(6),
            q.value(7),
            q.value(8),
            q.value(9).isNull() ? std::nullopt : std::optional<Cents>(centsOf(q.value(9).toDouble())),
            q.value(10).toInt() != 0};
}
} // namespace

DraftPicks::DraftPicks(League& league) : m_league(league) {}

// The players the league drafts: the season's rows, the Team QB rule, and
// no position whose maximum is 0.
QString DraftPicks::listFilter(QVariantList& params) const
{
    // Parameters are appended in placeholder order, so a caller's own placeholders that come
    // before this clause must already be in params.
    QString where =
        QStringLiteral("%1 and %2").arg(teamQbFilter(m_league.teamQB), seasonFilter(m_league.season()));
    for (const QString& code : positionCodes()) {
        // A position the league's limits leave out is not filtered.
        if (const auto limit = m_league.maxDraftees.constFind(code);
            limit != m_league.maxDraftees.constEnd() && !limit->allowsAny()) {
            where += QStringLiteral(" and [Position] <> ?");
            params << code;
        }
    }
    return where;
}

QList<ListedPlayer> DraftPicks::players()
{
    QVariantList params;
    const QString where = listFilter(params);
    QList<ListedPlayer> result;
    QSqlQuery q = m_league.database().query(kListColumns + QStringLiteral("where ") + where +
                                                QStringLiteral(" order by [last name],[first name]"),
                                            params);
    while (q.next())
        result << listed(q);
    return result;
}

std::optional<ListedPlayer> DraftPicks::find(const QString& lastName, const QString& firstName)
{
    // The name parameters come first because their placeholders come before the filter in the
    // query.
    QVariantList params{lastName.trimmed(), firstName.trimmed()};
    const QString where = listFilter(params);
    QSqlQuery q = m_league.database().query(
        kListColumns + QStringLiteral("where [Last Name] = ? and [First Name] = ? and ") + where, params);
    // Only the first matching row is used.
    if (!q.next())
        return std::nullopt;
    return listed(q);
}

std::optional<ListedPlayer> DraftPicks::findByName(const QString& name)
{
    // Splits at the first comma: "Smith, John" looks up "Smith" and " John", which find trims to
    // "John"; a name without a comma finds nothing.
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return find(name.left(comma), name.mid(comma + 1));
}

// Asks DraftBook to phrase the maximum-draftees question from the team's pick terms at this
// position.
QString DraftPicks::maxDrafteesQuestion(const QString& team, const QString& position)
{
    DraftBook book(m_league);
    return book.maxDrafteesQuestion(book.terms(team, position, 0));
}

// The checks run in order, so a slot with a player reports that before a missing team; a complete
// draft accepts any slot, otherwise with the draft at 25, slot 24 passes and slot 25 is refused.
QString DraftPicks::earlierSlotRefusal(const DraftSlot& slot, const DraftCursor& cursor)
{
    if (slot.hasPlayer())
        return kSlotHasPlayer;
    if (slot.fantasyTeam.isEmpty())
        return kSlotHasNoTeam;
    if (!cursor.complete && slot.overallPick >= cursor.overallPick)
        return kOnlyEarlierSlots;
    return {};
}

// A player the league's filter leaves out is not found, and so counts as not drafted.
bool DraftPicks::drafted(const PickedPlayer& player)
{
    const std::optional<ListedPlayer> row = find(player.lastName, player.firstName);
    return row && row->drafted();
}

QString DraftPicks::changeSince(DraftBook& book, const DraftSlot& seen, const PickedPlayer& player,
                                const std::optional<PickTerms>& terms, std::optional<DraftSlot>& slot)
{
    // What the screen showed, read again under the write lock.
    slot = DraftOrder(m_league.database()).slot(seen.overallPick);
    // All three refusals are computed before the loop looks at them, and the first non-empty one
    // wins; terms are compared only when given, and slot is set even on a refusal.
    for (const QString& refusal :
         {book.faults(), DraftBook::slotChange(seen, slot), book.playerChange(player)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    return terms ? book.termsChange(*terms) : QString();
}

QString DraftPicks::enterEarlierPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents,
                                     const std::optional<PickTerms>& terms)
{
    Database& db = m_league.database();
    // These checks use the slot as the caller saw it and run outside the transaction; changeSince
    // checks again under the lock.
    if (seen.hasPlayer())
        return kSlotHasPlayer;
    if (seen.fantasyTeam.isEmpty())
        return kSlotHasNoTeam;
    if (drafted(player))
        return DraftSession::kAlreadyPicked;
    Transaction transaction(db);
    DraftBook book(m_league);
    std::optional<DraftSlot> slot;
    if (QString refusal = changeSince(book, seen, player, terms, slot); !refusal.isEmpty())
        return refusal;
    // Only a slot the draft has passed: the one due belongs to the draft's own move.
    const DraftState state = DraftState::read(db);
    if (!state.isComplete() && seen.overallPick >= state.duePick())
        return kOnlyEarlierSlots;
    // The pick goes to the team the slot holds now, with the caller's bid.
    book.place(*slot, player, slot->fantasyTeam, bidCents);
    transaction.commit();
    return {};
}

QString DraftPicks::correctRefusal(const DraftSlot& slot)
{
    // Empty when the slot holds a player, which is the only case where a correction is allowed.
    return slot.hasPlayer() ? QString() : kNoPlayerChosen;
}

QString DraftPicks::correctPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents,
                                const std::optional<PickTerms>& terms)
{
    Database& db = m_league.database();
    if (!seen.hasPlayer())
        return kNoPlayerChosen;
    // The replacement player must itself be undrafted.
    if (drafted(player))
        return DraftSession::kAlreadyPicked;
    Transaction transaction(db);
    DraftBook book(m_league);
    std::optional<DraftSlot> slot;
    if (QString refusal = changeSince(book, seen, player, terms, slot); !refusal.isEmpty())
        return refusal;
    // The old player is free again; a frozen slot's new player is marked as
    // corrected (-1: the column holds no empty value).
    book.release(slot->lastName, slot->firstName);
    book.place(*slot, player, slot->fantasyTeam, bidCents,
               slot->frozen ? DraftBook::Frozen::Corrected : DraftBook::Frozen::No);
    transaction.commit();
    return {};
}

QString DraftPicks::removePick(const DraftSlot& seen)
{
    Database& db = m_league.database();
    if (!seen.hasPlayer())
        return kNoPlayerChosen;
    Transaction transaction(db);
    // Only the slot is compared here, not a player or terms, since nothing new is placed.
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    if (QString change = DraftBook::slotChange(seen, slot); !change.isEmpty())
        return change;
    // Taking a pick away is how a hand-edited draft is put right, so the
    // stored draft's faults do not stop it.
    DraftBook book(m_league);
    // The player the slot holds now is released, and then the slot is emptied.
    book.release(slot->lastName, slot->firstName);
    book.emptySlot(slot->overallPick, false);
    transaction.commit();
    return {};
}

} // namespace vork
