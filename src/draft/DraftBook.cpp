/*
 * Writes the draft's tables and, before a write, checks what another program changed since the
 * caller read them. Each writing method runs its SQL on m_db and then calls changed(), which
 * stores the DraftChange kind as an int tag. follow() turns the tags handed to its callback back
 * into DraftChange values. The checks return text for the user, or empty. Rules such as season,
 * auction and maximum draftees come from m_league, which only the League constructor sets; without
 * it the questions return empty. Moving slots shifts overall picks in draft picks and Player info
 * together and keeps draft info's due pick on its slot.
 */
#include "draft/DraftBook.h"

#include "base/League.h"
#include "db/AttachedCopy.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/BidRules.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"
#include "draft/OutsideChange.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork {

namespace {
const QString kWhileOpen = QStringLiteral(" while this screen was open.");

// The faults a running draft is halted on and the order screen mends (the
// book leaves them to the draft's own reading so that the order can still
// be put right), and those that stop nothing.
bool passedFault(DraftFault::Kind kind)
{
    // The order faults listed here are passed over, and any other kind passes only when
    // stopsNothing says so. faults() reports the kinds for which this returns false.
    switch (kind) {
    case DraftFault::Kind::DueSlotMissing:
    case DraftFault::Kind::DueSlotFilled:
    case DraftFault::Kind::DuplicateOverallPick:
    case DraftFault::Kind::RoundNotNumber:
    case DraftFault::Kind::MissingTeam:
        return true;
    default:
        return stopsNothing(kind);
    }
}

QVariant nullIfEmpty(const QString& text)
{
    // A null typed as a string, so the column gets NULL instead of empty text. Slots with no team
    // are stored this way.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}
} // namespace

DraftBook::DraftBook(League& league) : m_db(league.database()), m_league(&league) {}

DraftBook::DraftBook(Database& db) : m_db(db) {}

void DraftBook::changed(DraftChange change)
{
    // The tag is cast back to DraftChange in follow(), so both sides rely on the enum's numbering.
    m_db.noteChange(int(change));
}

int DraftBook::follow(Database& db, Follower follower)
{
    // Each tag of a commit is converted, and the follower is called once with all of them.
    return db.followCommits([follower = std::move(follower)](const QList<int>& tags) {
        QList<DraftChange> changes;
        for (int tag : tags)
            changes << DraftChange(tag);
        follower(changes);
    });
}

void DraftBook::unfollow(Database& db, int id)
{
    db.unfollowCommits(id);
}

QString DraftBook::faults()
{
    // The League remembers the database and the data version of its last clean check. The same
    // pair means nothing was committed since, so the fault scan is skipped.
    const qint64 version = m_db.dataVersion();
    if (m_league && m_league->draftCheckedDb == &m_db && m_league->draftCheckedVersion == version)
        return {};
    QStringList found;
    for (const DraftFault& fault : draftFaults(m_db)) {
        if (!passedFault(fault.kind))
            found << fault.message;
    }
    if (!found.isEmpty())
        return QStringLiteral("The draft stored in this league cannot be changed until it is put right "
                              "(Repair League on the File menu, or vork-cli repair, lists what it can "
                              "mend):\n\n") +
               found.join(QLatin1Char('\n'));
    // The check is cached only when it found nothing and there is a league. A faulty draft, or a
    // book without a league, is scanned on every call.
    if (m_league) {
        m_league->draftCheckedDb = &m_db;
        m_league->draftCheckedVersion = version;
    }
    return {};
}

QString DraftBook::slotChange(const DraftSlot& seen)
{
    // The slot is read now by its overall pick; if none is found, slotGone is reported.
    return slotChange(seen, DraftOrder(m_db).slot(seen.overallPick));
}

QString DraftBook::slotChange(const DraftSlot& seen, const std::optional<DraftSlot>& now)
{
    if (!now)
        return OutsideChange::slotGone(seen.overallPick);
    // Place is checked before player and team, so only the first difference found is reported.
    if (now->round != seen.round || now->roundPick != seen.roundPick)
        return OutsideChange::orderChanged(seen.overallPick);
    if (now->playerChosen != seen.playerChosen || now->lastName != seen.lastName ||
        now->firstName != seen.firstName)
        return seen.hasPlayer() ? OutsideChange::slotPlayerChanged(seen, *now)
                                : OutsideChange::slotFilled(*now);
    // Teams are compared with FantasyTeams::sameName, not with ==.
    if (!FantasyTeams::sameName(now->fantasyTeam, seen.fantasyTeam))
        return OutsideChange::slotTeamChanged(*now);
    return {};
}

QString DraftBook::playerChange(const PickedPlayer& player)
{
    // A row of any season with a non-empty team counts as taken. Only the first one is reported.
    QSqlQuery q = m_db.query(
        QStringLiteral("select [Fantasy Team Name], [overall pick] from [Player info] where [Last Name] = ? "
                       "and [First Name] = ? and [Fantasy Team Name] <> '' limit 1"),
        {player.lastName, player.firstName});
    if (q.next())
        return OutsideChange::playerTaken(player.displayName(), q.value(0).toString(), q.value(1));
    return {};
}

int DraftBook::season() const
{
    // A book without a league reads the season stored in the file.
    return m_league ? m_league->season() : storedSeason(m_db);
}

PickTerms DraftBook::terms(const QString& team, const QString& position, Cents bid)
{
    PickTerms t;
    t.team = team;
    t.position = position;
    t.bid = bid;
    const int season = this->season();
    // This counts the players at the position before this pick; maxDrafteesQuestion adds one for
    // it.
    t.count = m_db.scalar(QStringLiteral("SELECT count(*) as pos_count FROM [player info] where [year] = ? "
                                         "and [fantasy team name] = ? and [position] = ?"),
                          {season, team, position})
                  .toInt();
    // Outside auctions, remaining stays 0; bidQuestion returns empty there, so it is never
    // compared.
    if (m_league && m_league->auctionStyle)
        t.remaining = BidRules::remainingSalary(m_db, team, season);
    return t;
}

QString DraftBook::maxDrafteesQuestion(const PickTerms& t) const
{
    if (!m_league)
        return {};
    // The position is trimmed and upper-cased to find its limit. With a maximum of 2, a count of 2
    // gives 3 > 2 and asks; a count of 1 gives 2 ≤ 2 and passes.
    const DrafteeLimit max = m_league->maxDraftees.value(t.position.trimmed().toUpper());
    if (max.unlimited() || t.count + 1 <= max.count())
        return {};
    return QStringLiteral("You have exceeded the maximum number of draftees (%1) at %2\r\rOverride?")
        .arg(max.text(), t.position);
}

QString DraftBook::bidQuestion(const PickTerms& t) const
{
    if (!m_league || !m_league->auctionStyle)
        return {};
    const Cents minimum = m_league->minimumBid;
    // A minimum of 0 means there is no minimum. It is checked before the money left, so only one
    // question is asked.
    if (minimum > 0 && minimum > t.bid)
        return BidRules::kBelowMinimum;
    if (t.bid > t.remaining)
        return BidRules::kAboveRemaining;
    return {};
}

QString DraftBook::termsChange(const PickTerms& seen)
{
    // The figures are read again for the same team, position and bid.
    const PickTerms now = terms(seen.team, seen.position, seen.bid);
    // Reported only when the money changed and the bid now exceeds it. For example, a bid of 3000
    // seen against 5000 left and now against 2000 left is reported; now against 4000 left it
    // passes.
    if (now.remaining != seen.remaining && bidQuestion(now) == BidRules::kAboveRemaining)
        return QStringLiteral("The remaining salary of %1 was changed by another program (now %2) while "
                              "this screen was open.")
            .arg(seen.team, dollarText(now.remaining));
    // A correction (maximumAsked false) skips this. Otherwise it is reported when the count moved
    // and the question would now be asked.
    if (seen.maximumAsked && now.count != seen.count && !maxDrafteesQuestion(now).isEmpty())
        return QStringLiteral(
                   "%1 got another %2 through another program (now %3) while this screen was open.")
            .arg(seen.team, seen.position)
            .arg(now.count);
    return {};
}

void DraftBook::setDue(int overallPick)
{
    // There is no where clause, so every row of draft info gets the due pick; keepOneDraftPosition
    // leaves one row.
    m_db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {overallPick});
    changed(DraftChange::Moved);
}

void DraftBook::complete()
{
    setDue(DraftState::kComplete);
}

void DraftBook::setNotStarted()
{
    setDue(DraftState::kNotStarted);
}

void DraftBook::setClock(const DraftClock& clock)
{
    m_db.exec(
        QStringLiteral("update [draft info] set [clock pick] = ?, [clock started] = ?, [clock seconds] = ?, "
                       "[clock paused] = ?, [clock left] = ?"),
        {clock.overallPick, clock.startedMs, clock.seconds, clock.paused ? (clock.held ? 2 : 1) : 0,
         clock.left});
    changed(DraftChange::Clock);
}

QString DraftBook::clockChange(const DraftClock& seen)
{
    // Any difference from the stored clock, in any field DraftClock compares, counts as changed.
    if (DraftClock::read(m_db) == seen)
        return {};
    return QStringLiteral("The pick clock was changed by another program.");
}

void DraftBook::setOrderKind(const QString& kind)
{
    m_db.exec(QStringLiteral("update [draft info] set [draft order] = ?"), {kind});
    changed(DraftChange::Order);
}

void DraftBook::recordDraftPosition(int overallPick)
{
    m_db.exec(QStringLiteral("insert into [draft info] ([overall pick]) values (?)"), {overallPick});
    changed(DraftChange::Moved);
}

void DraftBook::keepOneDraftPosition()
{
    // The row with the lowest rowid is kept.
    m_db.exec(
        QStringLiteral("delete from [draft info] where rowid <> (select min(rowid) from [draft info])"));
    changed(DraftChange::Moved);
}

void DraftBook::showSlotPlayer(qint64 slotRowId, const QString& name)
{
    m_db.exec(QStringLiteral("update [draft picks] set [player chosen] = ? where rowid = ?"),
              {name, slotRowId});
    changed(DraftChange::Picks);
}

void DraftBook::place(const DraftSlot& slot, const PickedPlayer& player, const QString& team, Cents bid,
                      Frozen frozen)
{
    // The mark is 1 for Kept, -1 for Corrected and 0 otherwise. It is written to both tables.
    const int mark = frozen == Frozen::Kept ? 1 : frozen == Frozen::Corrected ? -1 : 0;
    // Only Kept writes Frozen Round; the other branch leaves it as it was.
    if (frozen == Frozen::Kept) {
        // A keeper frozen with the loss of a pick remembers the round he costs.
        m_db.exec(
            QStringLiteral("Update [player info] set [bid_amount] = ?, [Frozen Round] = ?, [Frozen] = 1, "
                           "[round] = ?, [overall pick] = ?, [Fantasy Team Name] = ? "
                           "where [last name] = ? and [first name] = ?"),
            {dollarsOf(bid), slot.round, slot.round, slot.overallPick, team, player.lastName,
             player.firstName});
    } else {
        m_db.exec(
            QStringLiteral("Update [player info] set [bid_amount] = ?, [frozen] = ?, [round] = ?, "
                           "[overall pick] = ?, [Fantasy Team Name] = ? where [last name] = ? and "
                           "[first name] = ?"),
            {dollarsOf(bid), mark, slot.round, slot.overallPick, team, player.lastName, player.firstName});
    }
    // The slot is found by overall pick and takes the team as well, which makes an auction's buyer
    // the slot's team.
    m_db.exec(
        QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = ?, "
                       "[NFL Team] = ?, [position] = ?, [frozen] = ?, [fantasy team] = ? "
                       "where [overall pick] = ?"),
        {player.lastName, player.firstName, player.displayName(), player.nflTeam, player.position, mark, team,
         slot.overallPick});
    changed(DraftChange::Picks);
}

void DraftBook::release(const QString& lastName, const QString& firstName)
{
    // Every season's row of that name is freed, and Frozen Round is cleared too.
    m_db.exec(QStringLiteral("Update [player info] set [Frozen Round] = NULL, [Frozen] = 0, [round] = NULL, "
                             "[overall pick] = NULL, [Fantasy Team Name] = NULL, [bid_amount] = Null "
                             "where [last name] = ? and [first name] = ?"),
              {lastName, firstName});
    changed(DraftChange::Picks);
}

void DraftBook::emptySlot(int overallPick, bool andTeam)
{
    // Both forms reset frozen to 0; only andTeam clears the team.
    m_db.exec(andTeam ? QStringLiteral("Update [draft picks] set [last name] = NULL, [first name] = NULL, "
                                       "[player chosen] = NULL, [NFL Team] = NULL, [position] = NULL, "
                                       "[frozen] = 0, [fantasy team] = NULL where [overall pick] = ?")
                      : QStringLiteral("Update [draft picks] set [last name] = NULL, [first name] = NULL, "
                                       "[player chosen] = NULL, [NFL Team] = NULL, [position] = NULL, "
                                       "[frozen] = 0 where [overall pick] = ?"),
              {overallPick});
    changed(DraftChange::Picks);
}

void DraftBook::freezeKeeper(const PickedPlayer& player, const QString& team, Cents bid)
{
    // Round 99 together with Frozen Round 0 and a non-zero Frozen is what unfreezeAllKeepers
    // selects.
    m_db.exec(QStringLiteral("Update [player info] set [bid_amount] = ?, [Frozen Round] = 0, [Frozen] = 1, "
                             "[round] = ?, [overall pick] = ?, [Fantasy Team Name] = ? "
                             "where [last name] = ? and [first name] = ?"),
              {dollarsOf(bid), kKeeperRound, kKeeperOverallPick, team, player.lastName, player.firstName});
    changed(DraftChange::Keepers);
}

void DraftBook::unfreezeKeeper(const PickedPlayer& player)
{
    // Frozen Round keeps its 0.
    m_db.exec(QStringLiteral("Update [player info] set [Fantasy Team Name] = Null, [round] = Null, "
                             "[overall pick] = Null, [Frozen] = 0, [bid_amount] = Null "
                             "where [last name] = ? and [first name] = ?"),
              {player.lastName, player.firstName});
    changed(DraftChange::Keepers);
}

void DraftBook::keepImportedPlayer(const QString& lastName, const QString& firstName, const QString& team)
{
    // Frozen -1 with round 99 and Frozen Round 0 means unfreezeAllKeepers frees these players too;
    // the bid is 0, not null.
    m_db.exec(QStringLiteral("update [player info] set [fantasy team name] = ?, [frozen] = -1, [round] = ?, "
                             "[overall pick] = ?, [frozen round] = 0, [bid_amount] = 0 "
                             "where [last name] = ? and [first name] = ?"),
              {team, kKeeperRound, kKeeperOverallPick, lastName, firstName});
    changed(DraftChange::Keepers);
}

int DraftBook::unfreezeAllKeepers()
{
    // Round 99 too: a slot keeper put there by "Correct Pick" may carry Frozen Round 0.
    const int freed =
        m_db.exec(QStringLiteral("Update [player info] set [Fantasy Team Name] = Null, [round] = "
                                 "Null, [overall pick] = Null, [bid_amount] = Null, [Frozen] = 0 "
                                 "where [Frozen] <> 0 and [Frozen Round] = 0 and [round] = ?"),
                  {kKeeperRound});
    // exec returns the number of rows changed; nothing is announced when none were freed.
    if (freed > 0)
        changed(DraftChange::Keepers);
    return freed;
}

void DraftBook::giveRosterPlayer(const PickedPlayer& player, const QString& team)
{
    // Only the season's rows change, unlike place and release, which change every season's row of
    // the name.
    m_db.exec(QStringLiteral("update [player info] set [fantasy team name] = ? where [year] = ? and "
                             "[last name] = ? and [first name] = ?"),
              {team, season(), player.lastName, player.firstName});
    changed(DraftChange::Picks);
}

void DraftBook::priceAllPlayers(double dollars)
{
    // The value is in dollars, not cents, and only the season's rows are priced.
    m_db.exec(QStringLiteral("update [player info] set bid_amount = ? where %1").arg(seasonFilter(season())),
              {dollars});
    changed(DraftChange::Picks);
}

void DraftBook::pricePlayer(qint64 rowId, const QVariant& dollars)
{
    // Passing a null QVariant clears the price.
    m_db.exec(QStringLiteral("update [player info] set bid_amount = ? where rowid = ?"), {dollars, rowId});
    changed(DraftChange::Picks);
}

void DraftBook::releaseForNewDraft(bool auction)
{
    // Frozen players keep their team and round; only the auction form clears bids.
    m_db.exec(auction ? QStringLiteral("Update [Player info] set [Fantasy Team Name] = Null, [round] = Null, "
                                       "[overall pick] = Null, [bid_amount] = Null where [frozen] = 0")
                      : QStringLiteral("Update [Player info] set [Fantasy Team Name] = Null, [round] = Null, "
                                       "[overall pick] = Null where [frozen] = 0"));
    // Frozen slots keep their player, and every slot keeps its team.
    m_db.exec(
        QStringLiteral("update [draft picks] set [last name] = null, [first name] = null, [player chosen] = "
                       "null, [nfl team] = null, [position] = null where [frozen] = 0"));
    changed(DraftChange::Picks);
}

void DraftBook::releaseForNewOrder(bool keepBids)
{
    // Keepers frozen without the loss of a pick (round 99) stay on their
    // team; players with no round are untouched.
    m_db.exec(keepBids
                  ? QStringLiteral("Update [Player info] set [Fantasy Team Name] = Null, [round] = Null, "
                                   "[overall pick] = Null, [Frozen] = 0, [Frozen Round] = Null "
                                   "where [round] <> 99")
                  : QStringLiteral("Update [Player info] set [Fantasy Team Name] = Null, [round] = Null, "
                                   "[overall pick] = Null, [Frozen] = 0, [Frozen Round] = Null, "
                                   "[bid_amount] = Null where [round] <> 99"));
    changed(DraftChange::Picks);
}

void DraftBook::replaceOrder(const QList<NewSlot>& rows)
{
    // Player info is not changed here.
    m_db.exec(QStringLiteral("delete from [draft picks]"));
    addSlots(rows);
}

void DraftBook::importOrder(const QString& schema)
{
    m_db.exec(QStringLiteral("delete from [draft picks]"));
    // The attached file's slots are copied, then emptied of players; their teams stay.
    AttachedCopy::appendRows(m_db, QStringLiteral("draft picks"), schema);
    m_db.exec(QStringLiteral("update [draft picks] set [player chosen] = null, [nfl team] = null, "
                             "[position] = null, [frozen] = 0, [last name] = null, [first name] = null"));
    // Draft info is replaced from the other file too, then reset below.
    m_db.exec(QStringLiteral("delete from [draft info]"));
    AttachedCopy::appendRows(m_db, QStringLiteral("draft info"), schema);
    // Not started: the other file's clock counted for a slot of its own draft.
    m_db.exec(
        QStringLiteral("update [draft info] set [overall pick] = 0, [clock pick] = 0, [clock started] = 0, "
                       "[clock seconds] = 0, [clock paused] = 0, [clock left] = 0"));
    // Both the order and the position changed, so both kinds are announced.
    changed(DraftChange::Order);
    changed(DraftChange::Moved);
}

void DraftBook::addSlots(const QList<NewSlot>& rows)
{
    // One prepared statement is run for each row; new slots are not frozen, and an empty team is
    // stored as NULL.
    Statement insert(m_db, QStringLiteral("insert into [draft picks] ([round], [round pick], [overall pick], "
                                          "[fantasy team], [frozen]) values (?, ?, ?, ?, 0)"));
    for (const NewSlot& slot : rows)
        insert.run({slot.round, slot.roundPick, slot.overallPick, nullIfEmpty(slot.team)});
    changed(DraftChange::Order);
}

namespace {
// Moves every overall pick from `from` on by `by` (±1), with the players
// drafted there (every season's row) and the slot due while the draft runs.
// Overall picks are unique, so the rows pass through negative numbers
// instead of colliding with their neighbours half-way.
void movePicks(Database& db, int from, int by)
{
    // Example: picks 5, 6 and 7, from 6 by +1. Step one turns 6 into -7 and 7 into -8; step two
    // turns them into 7 and 8, so no two rows ever hold the same number.
    db.exec(QStringLiteral("update [draft picks] set [overall pick] = -([overall pick] + ?) "
                           "where [overall pick] >= ?"),
            {by, from});
    db.exec(
        QStringLiteral("update [draft picks] set [overall pick] = -[overall pick] where [overall pick] < 0"));
    // Only drafted players are moved. Round-99 keepers are excluded because their overall pick of
    // 9999 would otherwise shift.
    db.exec(QStringLiteral("update [Player info] set [overall pick] = [overall pick] + ? "
                           "where [overall pick] >= ? and [Fantasy Team Name] <> '' and [round] <> 99"),
            {by, from});
    // A due pick before `from` stays; one at or after it follows its slot.
    const DraftState state = DraftState::read(db);
    if (state.inProgress() && state.duePick() >= from)
        db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {state.duePick() + by});
}

// The slot due went with deleted slots: every slot left lies before it.
void completeWhenDueGone(Database& db)
{
    const DraftState state = DraftState::read(db);
    // The draft completes when no slot holds the due pick any more.
    if (state.inProgress() && !DraftOrder(db).slot(state.duePick()))
        db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {DraftState::kComplete});
}
} // namespace

void DraftBook::insertSlotBefore(const DraftSlot& at)
{
    // The shift frees at.overallPick for the new row.
    movePicks(m_db, at.overallPick, 1);
    // Only the rest of the same round is renumbered; later rounds keep their round picks.
    m_db.exec(QStringLiteral("update [draft picks] set [round pick] = [round pick] + 1 "
                             "where [round] = ? and [round pick] >= ?"),
              {at.round, at.roundPick});
    m_db.exec(QStringLiteral("insert into [draft picks] ([round], [overall pick], [round pick], [frozen], "
                             "[fantasy team]) values (?, ?, ?, 0, Null)"),
              {at.round, at.overallPick, at.roundPick});
    changed(DraftChange::Order);
}

void DraftBook::deleteSlot(const DraftSlot& at)
{
    // The slot is deleted first, then its player is released, then the gap is closed from the next
    // pick by -1.
    m_db.exec(QStringLiteral("delete from [draft picks] where [overall pick] = ?"), {at.overallPick});
    if (at.hasPlayer())
        release(at.lastName, at.firstName);
    movePicks(m_db, at.overallPick + 1, -1);
    m_db.exec(QStringLiteral("update [draft picks] set [round pick] = [round pick] - 1 "
                             "where [round] = ? and [round pick] > ?"),
              {at.round, at.roundPick});
    // This runs after the shift, which may already have moved the due pick.
    completeWhenDueGone(m_db);
    changed(DraftChange::Order);
}

void DraftBook::deleteRoundsAfter(int keep)
{
    // The players drafted on the slots that go are free again: no slot
    // would hold them otherwise.
    QSqlQuery held = m_db.query(QStringLiteral("select [last name], [first name] from [draft picks] where "
                                               "[round] > ? and ifnull([player chosen], '') <> ''"),
                                {keep});
    QList<std::pair<QString, QString>> players;
    while (held.next())
        players.append({held.value(0).toString(), held.value(1).toString()});
    // The select is ended before release() writes to Player info.
    held = QSqlQuery();
    for (const auto& [lastName, firstName] : players)
        release(lastName, firstName);
    m_db.exec(QStringLiteral("delete from [draft picks] where [round] > ?"), {keep});
    completeWhenDueGone(m_db);
    changed(DraftChange::Order);
}

void DraftBook::replaceRound(int round, const QList<NewSlot>& rows)
{
    // The round's slots are deleted and new ones added; players are not released here.
    m_db.exec(QStringLiteral("delete from [draft picks] where [round] = ?"), {round});
    addSlots(rows);
}

void DraftBook::giveSlot(int overallPick, const QString& team)
{
    // An empty team is stored as NULL.
    m_db.exec(QStringLiteral("update [draft picks] set [fantasy team] = ? where [overall pick] = ?"),
              {nullIfEmpty(team), overallPick});
    changed(DraftChange::Order);
}

QString DraftBook::renameTeam(Database& db, const QString& oldName, const QString& newName)
{
    FantasyTeams teams(db);
    QString stored;
    // `stored` receives the old name as it is stored, and that name is the one the updates below
    // match.
    if (QString refusal = teams.renameRefusal(oldName, newName, &stored); !refusal.isEmpty())
        return refusal;
    // The team name, slots, players and announcement go in one transaction, committed only at the
    // end.
    Transaction transaction(db);
    const QString name = newName.trimmed();
    teams.writeName(stored, name);
    // A book without a league is made only so that changed() records the kind on this database.
    DraftBook book(db);
    // collate binary matches only the exact stored spelling, whatever collation the column has.
    book.m_db.exec(
        QStringLiteral("update [draft picks] set [fantasy team] = ? where [fantasy team] = ? collate binary"),
        {name, stored});
    book.m_db.exec(
        QStringLiteral("update [player info] set [fantasy team name] = ? where [fantasy team name] = "
                       "? collate binary"),
        {name, stored});
    book.changed(DraftChange::Teams);
    transaction.commit();
    return {};
}

} // namespace vork
