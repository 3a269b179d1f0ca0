/*
 * Builds and edits the draft order stored in draft picks and time limits, reading slots through
 * one shared column list and writing rows through DraftBook. A new order is laid out in newSlots
 * from the teams' draft positions and the order kind, then handed to DraftBook to replace the old
 * rows, while build also writes one time limit per round. Slot and round edits open a transaction,
 * read the slot again, compare it with what the caller saw through slotProblem, and return the
 * first refusal before anything is written; only then do they change rows and commit.
 * FirstRoundNumbering drives the one-by-one first-round numbering on top of DraftOrder's draft
 * position calls.
 */
#include "draft/DraftOrder.h"

#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
#include "draft/DraftState.h"
#include "draft/OutsideChange.h"
#include "league/FantasyTeams.h"

#include <QHash>
#include <QSqlQuery>

namespace vork {

namespace {
// The column order here is the index order slotOf reads, round at 0 and frozen at 9; a column
// moved here must move there too.
const QString kSlotColumns = QStringLiteral(
    "[round], [round pick], [overall pick], [fantasy team], [player chosen], [last name], [first name], "
    "[nfl team], [position], [frozen]");

// Maps one row selected with kSlotColumns; frozen is true for any nonzero value.
DraftSlot slotOf(const QSqlQuery& q)
{
    DraftSlot s;
    s.round = q.value(0).toInt();
    s.roundPick = q.value(1).toInt();
    s.overallPick = q.value(2).toInt();
    s.fantasyTeam = q.value(3).toString();
    s.playerChosen = q.value(4).toString();
    s.lastName = q.value(5).toString();
    s.firstName = q.value(6).toString();
    s.nflTeam = q.value(7).toString();
    s.position = q.value(8).toString();
    s.frozen = q.value(9).toInt() != 0;
    return s;
}
} // namespace

const QString DraftOrder::kPlayerAlreadyPicked = QStringLiteral(
    "You can't change the fantasy team since this team already picked - Use the 'Correct Pick' option.");
const QString DraftOrder::kCopyToDraftedRound =
    QStringLiteral("You can't copy to a round that has drafted players");
const QString DraftOrder::kCopyDifferentSize =
    QStringLiteral("You can only copy to a round that has the same number of draft picks.");

// Manual, and any value outside the four named cases, reads as "Manual".
QString orderKindName(OrderKind kind)
{
    switch (kind) {
    case OrderKind::Switchback:
        return QStringLiteral("Switchback");
    case OrderKind::Sequential:
        return QStringLiteral("Sequential");
    case OrderKind::Random:
        return QStringLiteral("Random");
    case OrderKind::Manual:
        break;
    }
    return QStringLiteral("Manual");
}

// Compares the trimmed name with each kind's stored name, ignoring case: " random " gives Random,
// and an unknown name gives nothing.
std::optional<OrderKind> orderKindFromName(const QString& name)
{
    for (OrderKind kind :
         {OrderKind::Switchback, OrderKind::Sequential, OrderKind::Random, OrderKind::Manual}) {
        if (orderKindName(kind).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

DraftOrder::DraftOrder(Database& db) : m_db(db) {}

int DraftOrder::teamCount()
{
    return m_db.scalar(QStringLiteral("SELECT count(*) as numteams FROM [fantasy team names]")).toInt();
}

bool DraftOrder::hasOrder()
{
    return m_db.scalar(QStringLiteral("select count(*) from [draft picks]")).toInt() > 0;
}

int DraftOrder::slotCount()
{
    return m_db.scalar(QStringLiteral("select count(*) from [draft picks]")).toInt();
}

// Empty up to kMaxPicks: with 997 slots, one more gives 998 and passes, while two more give 999
// and are refused.
QString DraftOrder::picksProblem(int picks)
{
    if (picks <= kMaxPicks)
        return {};
    return QStringLiteral("A draft can have at most %1 picks; this order would have %2.")
        .arg(kMaxPicks)
        .arg(picks);
}

QString DraftOrder::addSlotProblem()
{
    return picksProblem(slotCount() + 1);
}

// A copied round adds as many slots as the source round holds, so an unknown round adds none.
QString DraftOrder::addRoundProblem(int sourceRound)
{
    return picksProblem(slotCount() + int(round(sourceRound).size()));
}

// max over an empty table is NULL, which toInt turns into 0.
int DraftOrder::totalRounds()
{
    return m_db.scalar(QStringLiteral("select max([round]) from [draft picks]")).toInt();
}

QList<DraftSlot> DraftOrder::round(int round)
{
    QList<DraftSlot> result;
    QSqlQuery q =
        m_db.query(QStringLiteral("select %1 from [draft picks] where [round] = ? order by [overall pick]")
                       .arg(kSlotColumns),
                   {round});
    while (q.next())
        result << slotOf(q);
    return result;
}

QList<DraftSlot> DraftOrder::allSlots()
{
    QList<DraftSlot> result;
    QSqlQuery q =
        m_db.query(QStringLiteral("select %1 from [draft picks] order by [overall pick]").arg(kSlotColumns));
    while (q.next())
        result << slotOf(q);
    return result;
}

std::optional<DraftSlot> DraftOrder::slot(int overallPick)
{
    QSqlQuery q =
        m_db.query(QStringLiteral("select %1 from [draft picks] where [overall pick] = ?").arg(kSlotColumns),
                   {overallPick});
    if (!q.next())
        return std::nullopt;
    return slotOf(q);
}

// min over no matching rows is NULL, so an order where every slot has a team gives nothing; a NULL
// or an empty team both count as unassigned.
std::optional<int> DraftOrder::firstUnassignedSlot()
{
    const QVariant first = m_db.scalar(QStringLiteral(
        "select min([overall pick]) from [draft picks] where [fantasy team] is null or [fantasy team] = ''"));
    if (first.isNull())
        return std::nullopt;
    return first.toInt();
}

QStringList DraftOrder::teamNames()
{
    return FantasyTeams(m_db).names();
}

// The boolean sort key puts numbered teams first, by number, and the unnumbered ones after them in
// rowid order.
QStringList DraftOrder::teamsByDraftPosition()
{
    QStringList names;
    QSqlQuery q = m_db.query(QStringLiteral("select [Team name] from [fantasy team names] "
                                            "order by [draft position] is null, [draft position], rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void DraftOrder::clearDraftPositions()
{
    m_db.exec(QStringLiteral("update [fantasy team names] set [draft position] = Null"));
}

void DraftOrder::setDraftPosition(const QString& team, int position)
{
    m_db.exec(QStringLiteral("update [fantasy team names] set [draft position] = ? where [Team name] = ?"),
              {position, team});
}

// A NULL draft position reads as 0, which FirstRoundNumbering takes as not yet numbered.
int DraftOrder::draftPosition(const QString& team)
{
    return m_db
        .scalar(QStringLiteral("select [draft position] from [fantasy team names] where [Team name] = ?"),
                {team})
        .toInt();
}

// All steps share one transaction, so a failure in any of them leaves the old order, the players
// and the time limits as they were.
void DraftOrder::build(OrderKind kind, int rounds, int timePerPick, RandomSource& random)
{
    Transaction transaction(m_db);
    DraftBook book(m_db);
    book.replaceOrder(newSlots(kind, rounds, random));
    book.releaseForNewOrder(kind == OrderKind::Manual);
    book.setNotStarted();
    book.setOrderKind(orderKindName(kind));
    writeTimeLimits(rounds, timePerPick);
    transaction.commit();
}

void DraftOrder::buildAuction(int rounds)
{
    // Manual slots never draw a number, so this source only fills the parameter and its seed does
    // not matter.
    SystemRandomSource unused(0);
    DraftBook book(m_db);
    book.replaceOrder(newSlots(OrderKind::Manual, rounds, unused));
    book.releaseForNewOrder(true);
    book.setNotStarted();
    book.setOrderKind(QStringLiteral("Auction"));
    writeTimeLimits(rounds, 0);
}

QList<DraftBook::NewSlot> DraftOrder::newSlots(OrderKind kind, int rounds, RandomSource& random)
{
    // Random first numbers every team 1..N in teamNames order, so that teamAt below finds a team
    // for each number drawn.
    if (kind == OrderKind::Random) {
        clearDraftPositions();
        int position = 0;
        for (const QString& team : teamNames())
            setDraftPosition(team, ++position);
    }
    const int teams = teamCount();
    // The team of each first-round slot; a slot no team holds stays empty.
    QHash<int, QString> teamAt;
    if (kind != OrderKind::Manual) {
        // Rows come newest first and insert replaces, so when two teams share a draft position,
        // the one earliest in the table keeps the slot.
        QSqlQuery q = m_db.query(QStringLiteral("select [draft position], [Team name] from [fantasy team "
                                                "names] where [draft position] is not null "
                                                "order by rowid desc"));
        while (q.next())
            teamAt.insert(q.value(0).toInt(), q.value(1).toString());
    }
    QList<DraftBook::NewSlot> rows;
    int overall = 0;
    for (int r = 1; r <= rounds; ++r) {
        QList<int> drawn;
        for (int p = 1; p <= teams; ++p) {
            int slot = p;
            // Switchback reverses even rounds: with 4 teams, in round 2 p = 1 takes the team at
            // position 4 and p = 4 takes the team at position 1.
            if (kind == OrderKind::Switchback && r % 2 == 0)
                slot = teams - p + 1;
            // Random draws until it gets a number not yet drawn this round, so no position is used
            // twice in a round; with 0 teams the inner loop never runs.
            if (kind == OrderKind::Random) {
                do
                    slot = random.oneTo(teams);
                while (drawn.contains(slot));
                drawn << slot;
            }
            // Round pick p and overall give the slot's place; only the team comes from the
            // mirrored or drawn position, and a position no team holds gives an empty name.
            rows << DraftBook::NewSlot{r, p, ++overall,
                                       kind == OrderKind::Manual ? QString() : teamAt.value(slot)};
        }
    }
    return rows;
}

// Every old time limit goes first, then rounds 1..rounds all get the same limit, capped at
// kMaxTimePerPick, so 40000 is stored as 32000.
void DraftOrder::writeTimeLimits(int rounds, int timePerPick)
{
    m_db.exec(QStringLiteral("delete from [time limits]"));
    Statement insert(m_db,
                     QStringLiteral("insert into [time limits] ([round], [time_per_pick]) values (?, ?)"));
    for (int r = 1; r <= rounds; ++r)
        insert.run({r, std::min(timePerPick, kMaxTimePerPick)});
}

QString DraftOrder::noSlotMessage(int overallPick)
{
    return QStringLiteral("There is no draft slot at Overall Pick #%1").arg(overallPick);
}

// There are four cases: gone and seen means another program deleted the slot, gone and unseen
// means the number is bad, present and seen is compared by DraftBook, and present and unseen is no
// problem.
QString DraftOrder::slotProblem(int overallPick, const std::optional<DraftSlot>& seen,
                                const std::optional<DraftSlot>& at)
{
    if (!at)
        return seen ? OutsideChange::slotGone(overallPick) : noSlotMessage(overallPick);
    return seen ? DraftBook::slotChange(*seen, at) : QString();
}

QString DraftOrder::addSlot(int overallPick, const std::optional<DraftSlot>& seen)
{
    Transaction transaction(m_db);
    DraftBook book(m_db);
    const std::optional<DraftSlot> at = slot(overallPick);
    // The checks run in this order, all before any write: the slot itself, then the stored draft's
    // faults, then the kMaxPicks limit.
    if (QString problem = slotProblem(overallPick, seen, at); !problem.isEmpty())
        return problem;
    if (QString refusal = book.faults(); !refusal.isEmpty())
        return refusal;
    if (QString problem = addSlotProblem(); !problem.isEmpty())
        return problem;
    book.insertSlotBefore(*at);
    transaction.commit();
    return {};
}

QString DraftOrder::deleteSlot(int overallPick, const std::optional<DraftSlot>& seen)
{
    Transaction transaction(m_db);
    const std::optional<DraftSlot> at = slot(overallPick);
    if (QString problem = slotProblem(overallPick, seen, at); !problem.isEmpty())
        return problem;
    // Deleting a slot is one way to put a hand-edited order right, so the
    // stored draft's faults do not stop it.
    DraftBook(m_db).deleteSlot(*at);
    transaction.commit();
    return {};
}

QString DraftOrder::setTeam(int overallPick, const QString& team, const std::optional<DraftSlot>& seen)
{
    Transaction transaction(m_db);
    const std::optional<DraftSlot> at = slot(overallPick);
    if (QString problem = slotProblem(overallPick, seen, at); !problem.isEmpty())
        return problem;
    // A slot that holds a player keeps its team; changing it goes through correcting the pick.
    if (at->hasPlayer())
        return kPlayerAlreadyPicked;
    // The team is written as FantasyTeams stores it, not as it was typed.
    const std::optional<QString> stored = FantasyTeams(m_db).find(team);
    if (!stored)
        return FantasyTeams::missingMessage(team);
    DraftBook(m_db).giveSlot(overallPick, *stored);
    transaction.commit();
    return {};
}

bool DraftOrder::validRound(int round)
{
    // Without an order totalRounds is 0, so no round is valid.
    return round >= 1 && round <= totalRounds();
}

DraftOrder::AddedRound DraftOrder::addRound(int sourceRound)
{
    Transaction transaction(m_db);
    DraftBook book(m_db);
    AddedRound added;
    if (added.refusal = book.faults(); !added.refusal.isEmpty())
        return added;
    // The new round's number and overall picks continue after the current maxima: after 3 rounds
    // of 10 ending at overall 30, round 4 gets 31..40, so firstOverall is 31, lastOverall 40 and
    // slotCount 10.
    added.round = totalRounds() + 1;
    int next = m_db.scalar(QStringLiteral("select max([overall pick]) from [draft picks]")).toInt() + 1;
    added.firstOverall = next;
    QList<DraftBook::NewSlot> rows;
    // Each new slot keeps the team of the source slot in the same place; an empty or unknown
    // source round adds no slots and leaves lastOverall at 0.
    for (const DraftSlot& s : round(sourceRound)) {
        rows << DraftBook::NewSlot{added.round, ++added.slotCount, next, s.fantasyTeam};
        added.lastOverall = next++;
    }
    book.addSlots(rows);
    // The statement is insert or replace because a time limit row for the new round number may
    // already exist.
    m_db.exec(QStringLiteral("insert or replace into [time limits] ([round], [time_per_pick]) values (?, ?)"),
              {added.round, timeLimit(sourceRound)});
    // A completed draft is made due at the new round's first slot so that drafting resumes; an
    // empty round reopens nothing.
    if (DraftState::read(m_db).isComplete() && added.slotCount > 0) {
        book.setDue(added.firstOverall);
        added.reopened = true;
    }
    transaction.commit();
    return added;
}

void DraftOrder::deleteRounds(int count)
{
    Transaction transaction(m_db);
    // keep is the last round left: 15 rounds with count 2 give keep 13, which removes rounds 14
    // and 15.
    const int keep = totalRounds() - count;
    DraftBook(m_db).deleteRoundsAfter(keep);
    m_db.exec(QStringLiteral("delete from [time limits] where [round] > ?"), {keep});
    transaction.commit();
}

QString DraftOrder::copyRound(int source, int target)
{
    Transaction transaction(m_db);
    DraftBook book(m_db);
    if (QString refusal = book.faults(); !refusal.isEmpty())
        return refusal;
    // Any chosen player in the target refuses the copy, and this is checked before the sizes are
    // compared.
    if (m_db.scalar(QStringLiteral("select count(*) from [draft picks] where [round] = ? "
                                   "and [player chosen] <> ''"),
                    {target})
            .toInt() > 0)
        return kCopyToDraftedRound;
    const QList<DraftSlot> from = round(source);
    const QList<DraftSlot> to = round(target);
    if (from.size() != to.size())
        return kCopyDifferentSize;
    if (to.isEmpty())
        return {};
    // The source is read before the target is deleted, so a round copied
    // onto itself comes back as it was.
    const int timePerPick = timeLimit(source);
    // The target keeps its overall numbers, counted on from its first slot: copying a 10-slot
    // round 1 onto a round 3 that starts at 21 writes round 3, picks 1..10, overalls 21..30, with
    // round 1's teams.
    const int base = to.first().overallPick;
    QList<DraftBook::NewSlot> rows;
    for (qsizetype i = 0; i < from.size(); ++i)
        rows << DraftBook::NewSlot{target, int(i) + 1, base + int(i), from.at(i).fantasyTeam};
    book.replaceRound(target, rows);
    // The target's limit is deleted and written again rather than updated, so a target without a
    // row gets one.
    m_db.exec(QStringLiteral("delete from [time limits] where [round] = ?"), {target});
    m_db.exec(QStringLiteral("insert into [time limits] ([round], [time_per_pick]) values (?, ?)"),
              {target, timePerPick});
    transaction.commit();
    return {};
}

int DraftOrder::timeLimit(int round)
{
    // A round without a row reads NULL, which toInt makes 0.
    return m_db.scalar(QStringLiteral("select [time_per_pick] from [time limits] where [round] = ?"), {round})
        .toInt();
}

int DraftOrder::setTimeLimit(int round, int seconds)
{
    // The value is clamped both ways, so -5 stores 0 and 40000 stores 32000, and the caller gets
    // back what was stored.
    const int stored = std::clamp(seconds, 0, kMaxTimePerPick);
    m_db.exec(QStringLiteral("update [time limits] set [time_per_pick] = ? where [round] = ?"),
              {stored, round});
    return stored;
}

const QString FirstRoundNumbering::kAlreadyNumbered =
    QStringLiteral("This team already has a draft pick number");

// The team count is read once, and clearing every position first makes each team read 0 in
// draftPosition until it is chosen.
FirstRoundNumbering::FirstRoundNumbering(DraftOrder& order) : m_order(order), m_teams(order.teamCount())
{
    m_order.clearDraftPositions();
}

// With 4 teams, the fourth accepted team is written 4, m_next becomes 5 and the result is
// Complete; every later call is Ignored.
FirstRoundNumbering::Result FirstRoundNumbering::choose(const QString& team)
{
    if (complete())
        return Result::Ignored;
    if (m_order.draftPosition(team) != 0)
        return Result::AlreadyHasOne;
    // Counted only once written: a failed write must not skip a number.
    m_order.setDraftPosition(team, m_next);
    ++m_next;
    return complete() ? Result::Complete : Result::Numbered;
}

QString FirstRoundNumbering::statusText() const
{
    return complete() ? QStringLiteral("1st Round Draft Order Set")
                      : QStringLiteral("Double click on team with draft pick %1").arg(m_next);
}

} // namespace vork
