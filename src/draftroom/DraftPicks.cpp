/*
 * Reads and changes the picks of a draft apart from its forward move: it lists the players the
 * league drafts, finds one by name, asks about a position's maximum, and enters, corrects or
 * removes the player of a slot. Each write method checks the slot as the screen saw it, opens a
 * transaction, reads the slot and the player again, and only then updates both the player info row
 * and the draft picks row. A refusal comes back as the text to show; an empty string means the
 * change was made.
 */
#include "draftroom/DraftPicks.h"

#include "app/League.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draftprep/DraftOrder.h"
#include "draftroom/OutsideChange.h"
#include "league/DraftState.h"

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
// The column order here is the order listed() reads by index, 0 through 10, so a column added or
// moved here must be matched there.
const QString kListColumns = QStringLiteral(
    "select [Last Name] || ', ' || [First Name] as [Player Name], [Position], [NFL Team], [Fantasy Team "
    "Name], "
    "[Last Name], [First Name], [round], [overall pick], [Bye Week], [bid_amount], [Frozen] from [player "
    "info] ");

// Round, overall pick, bye week and bid are passed on as raw QVariants, Null included; Frozen
// counts as set for any nonzero value.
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
            q.value(9),
            q.value(10).toInt() != 0};
}
} // namespace

DraftPicks::DraftPicks(League& league) : m_league(league) {}

// The players the league drafts: the season's rows, the Team QB rule, and
// no position whose maximum is 0.
QString DraftPicks::listFilter(QVariantList& params) const
{
    // Parameters are appended after whatever the caller already put in `params`, so the caller's
    // own placeholders must come before this clause in the query, as find() arranges.
    QString where = QStringLiteral("%1 and %2").arg(teamQbFilter(m_league.teamQB), seasonFilter());
    for (const QString& code : positionCodes()) {
        bool number = false;
        // A position is dropped only when its maximum parses as the integer 0: " 0 " trims to "0"
        // and is excluded, while "U" or an empty value fails to parse, leaves `number` false and
        // keeps the position listed.
        if (m_league.maxDraftees.value(code).trimmed().toInt(&number) == 0 && number) {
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
    // Both names are trimmed, and these two parameters precede the ones listFilter adds, matching
    // the placeholder order of the query below; only the first matching row is used.
    QVariantList params{lastName.trimmed(), firstName.trimmed()};
    const QString where = listFilter(params);
    QSqlQuery q = m_league.database().query(
        kListColumns + QStringLiteral("where [Last Name] = ? and [First Name] = ? and ") + where, params);
    if (!q.next())
        return std::nullopt;
    return listed(q);
}

std::optional<ListedPlayer> DraftPicks::findByName(const QString& name)
{
    // The name is split at its first comma: "Smith, John" looks up "Smith" and " John", which
    // find() trims to "John"; a name without a comma finds nothing.
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return find(name.left(comma), name.mid(comma + 1));
}

QString DraftPicks::maxDrafteesQuestion(const QString& team, const QString& position)
{
    // The maximum is looked up by the upper-cased position, while the count below uses the
    // position as passed; "U" in any case never asks.
    const QString max = m_league.maxDraftees.value(position.toUpper()).trimmed();
    if (max.compare(QStringLiteral("U"), Qt::CaseInsensitive) == 0)
        return {};
    const int count =
        m_league.database()
            .scalar(QStringLiteral("SELECT count(*) as pos_count FROM [player info] where [year] = ? "
                                   "and [fantasy team name] = ? and [position] = ?"),
                    {m_league.season(), team, position})
            .toInt();
    // With a maximum of 3 and 3 already at the position, 4 <= 3 fails and the question is
    // returned; a maximum that is not a number reads as 0, so it asks at every pick.
    if (count + 1 <= max.toInt())
        return {};
    return QStringLiteral("You have exceeded the maximum number of draftees (%1) at %2\r\rOverride?")
        .arg(max, position);
}

QString DraftPicks::earlierSlotRefusal(const DraftSlot& slot, const DraftCursor& cursor)
{
    // Checks run in this order, so a filled slot reports kSlotHasPlayer even without a team; the
    // slot due and later ones are refused unless the draft is complete.
    if (slot.hasPlayer())
        return kSlotHasPlayer;
    if (slot.fantasyTeam.isEmpty())
        return kSlotHasNoTeam;
    if (!cursor.complete && slot.overallPick >= cursor.overallPick)
        return kOnlyEarlierSlots;
    return {};
}

bool DraftPicks::drafted(const PickedPlayer& player)
{
    const std::optional<ListedPlayer> row = find(player.lastName, player.firstName);
    return row && row->drafted();
}

QString DraftPicks::playerChange(const PickedPlayer& player)
{
    const std::optional<ListedPlayer> row = find(player.lastName, player.firstName);
    if (!row || !row->drafted())
        return {};
    // Non-empty only when the player's row now names a fantasy team, built from that team and the
    // overall pick holding him.
    return OutsideChange::playerTaken(player.displayName(), row->fantasyTeam, row->overallPick);
}

QString DraftPicks::enterEarlierPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents)
{
    Database& db = m_league.database();
    // These first checks use only what the screen saw; the same conditions are checked again below
    // against the stored rows.
    if (seen.hasPlayer())
        return kSlotHasPlayer;
    if (seen.fantasyTeam.isEmpty())
        return kSlotHasNoTeam;
    if (drafted(player))
        return DraftSession::kAlreadyPicked;
    Transaction transaction(db);
    // What the screen showed, read again under the write lock.
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    // slotChange compares the shown slot with its stored state and returns any difference as the
    // refusal text, before any update has run.
    if (QString change = DraftOrder::slotChange(seen, slot); !change.isEmpty())
        return change;
    if (QString change = playerChange(player); !change.isEmpty())
        return change;
    // Only a slot the draft has passed: the one due belongs to the draft's own move.
    const DraftState state = DraftState::read(db);
    // The due slot itself is refused too: overall pick 12 while 12 is due gives kOnlyEarlierSlots.
    if (!state.isComplete() && seen.overallPick >= state.duePick())
        return kOnlyEarlierSlots;
    // Both rows take the round, overall pick and team from the slot as just re-read, not from what
    // the screen showed.
    db.exec(QStringLiteral("Update [player info] set [bid_amount] = ?, [round] = ?, [overall pick] = ?, "
                           "[Fantasy Team Name] = ? where [last name] = ? and [first name] = ?"),
            {dollarsOf(bidCents), slot->round, slot->overallPick, slot->fantasyTeam, player.lastName,
             player.firstName});
    db.exec(QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = ?, "
                           "[NFL Team] = ?, [position] = ? where [overall pick] = ?"),
            {player.lastName, player.firstName, player.displayName(), player.nflTeam, player.position,
             slot->overallPick});
    transaction.commit();
    return {};
}

QString DraftPicks::correctRefusal(const DraftSlot& slot)
{
    return slot.hasPlayer() ? QString() : kNoPlayerChosen;
}

QString DraftPicks::correctPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents)
{
    Database& db = m_league.database();
    if (!seen.hasPlayer())
        return kNoPlayerChosen;
    // The new player must be free; re-entering the player the slot already holds is refused here
    // because he counts as drafted.
    if (drafted(player))
        return DraftSession::kAlreadyPicked;
    Transaction transaction(db);
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    if (QString change = DraftOrder::slotChange(seen, slot); !change.isEmpty())
        return change;
    if (QString change = playerChange(player); !change.isEmpty())
        return change;
    // The slot's frozen state passes to the new player as -1 or 0 in both tables.
    const int frozen = slot->frozen ? -1 : 0;
    db.exec(QStringLiteral(
                "Update [player info] set [bid_amount] = ?, [frozen] = ?, [round] = ?, [overall pick] = ?, "
                "[Fantasy Team Name] = ? where [last name] = ? and [first name] = ?"),
            {dollarsOf(bidCents), frozen, slot->round, slot->overallPick, slot->fantasyTeam, player.lastName,
             player.firstName});
    db.exec(QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = ?, "
                           "[NFL Team] = ?, [position] = ?, [frozen] = ? where [overall pick] = ?"),
            {player.lastName, player.firstName, player.displayName(), player.nflTeam, player.position, frozen,
             slot->overallPick});
    // The old player is free again; his frozen flag is cleared (0: the
    // column holds no empty value).
    db.exec(QStringLiteral(
                "Update [player info] set [Fantasy Team Name] = Null, [round] = Null, [overall pick] = "
                "Null, [frozen] = 0, [bid_amount] = Null where [last name] = ? and [first name] = ?"),
            {slot->lastName, slot->firstName});
    transaction.commit();
    return {};
}

QString DraftPicks::removePick(const DraftSlot& seen)
{
    Database& db = m_league.database();
    if (!seen.hasPlayer())
        return kNoPlayerChosen;
    Transaction transaction(db);
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(seen.overallPick);
    if (QString change = DraftOrder::slotChange(seen, slot); !change.isEmpty())
        return change;
    // The old player's row is released before the slot's player columns are emptied, both inside
    // this transaction; the slot keeps its round, overall pick and team, and frozen goes back to
    // 0.
    DraftOrder(db).releasePlayer(slot->lastName, slot->firstName);
    db.exec(QStringLiteral(
                "Update [draft picks] set [last name] = NULL, [first name] = NULL, [player chosen] = NULL, "
                "[NFL Team] = NULL, [position] = NULL, [frozen] = 0 where [overall pick] = ?"),
            {slot->overallPick});
    transaction.commit();
    return {};
}

} // namespace vork
