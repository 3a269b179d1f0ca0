/*
 * Checks a league's draft records against one another and against the season's player list, and
 * mends the faults it can mend without losing anything. draftFaults runs its checks in a fixed
 * order, and each check appends DraftFault entries to one shared list: the stored draft position,
 * the due slot, repeated and non-whole overall picks, unknown teams, slots against the player
 * list, listed players drafted to slots not theirs, and bids and salaries. mendDraft holds a
 * transaction while it works. It rewrites names shown on slots where the player list confirms
 * them, merges identical repeated position rows, and resets the position when it is unreadable or
 * points at a wrong slot. It reads the faults again between these steps. DraftMending carries what
 * was found, what was mended and what is left, and reportLines turns all of it into text.
 */
#include "draft/DraftFaults.h"

#include "db/Database.h"
#include "db/Positions.h"
#include "db/SchemaVersion.h"
#include "draft/DraftBook.h"
#include "draft/DraftState.h"
#include "league/FantasyTeams.h"

#include <algorithm>
#include <initializer_list>
#include <QHash>
#include <QSqlQuery>

namespace vork {

namespace {

// A slot holds a pick when a player was chosen for it in the draft; a frozen
// player was placed before the draft and the draft passes the slot by.
const QString kHoldsPick =
    QStringLiteral("ifnull([frozen], 0) = 0 and trim(ifnull([player chosen], '')) <> ''");

// Reads every slot numbered `due`. If any of them does not hold a pick, the due slot can be picked
// and nothing is reported. Otherwise no rows gives DueSlotMissing, and rows that all hold picks
// give DueSlotFilled.
void dueSlotFaults(Database& db, int due, QList<DraftFault>& faults)
{
    QSqlQuery rows = db.query(QStringLiteral("select [player chosen], (%1) from [draft picks] "
                                             "where [overall pick] = ?")
                                  .arg(kHoldsPick),
                              {due});
    bool found = false;
    QString holder;
    while (rows.next()) {
        if (!rows.value(1).toBool())
            return; // a slot still to pick (a duplicate of it is reported below)
        // When several slots share the number, only the player of the first row read is named.
        if (!found)
            holder = rows.value(0).toString();
        found = true;
    }
    if (!found)
        faults << DraftFault{
            DraftFault::Kind::DueSlotMissing, due,
            QStringLiteral("The draft points at pick %1, which is not in the draft order.").arg(due)};
    else
        faults << DraftFault{
            DraftFault::Kind::DueSlotFilled, due,
            QStringLiteral("The draft points at pick %1, which already holds %2.").arg(due).arg(holder)};
}

// Gives one fault for each overall pick number that two or more slots share, in pick order; slots
// with a null number are left out.
void duplicateFaults(Database& db, QList<DraftFault>& faults)
{
    QSqlQuery q = db.query(QStringLiteral("select [overall pick], count(*) from [draft picks] "
                                          "where [overall pick] is not null group by [overall pick] "
                                          "having count(*) > 1 order by [overall pick]"));
    while (q.next()) {
        const int pick = q.value(0).toInt();
        faults << DraftFault{
            DraftFault::Kind::DuplicateOverallPick, pick,
            QStringLiteral("Pick %1 appears %2 times in the draft order.").arg(pick).arg(q.value(1).toInt())};
    }
}

// Text, blob and null rounds are reported. A null or blank round gets the "no round" message,
// while a round such as '3a' gets the "not a whole number" one.
void roundFaults(Database& db, QList<DraftFault>& faults)
{
    // The round column takes whole numbers as integers; anything else was
    // written around the order's rules. A whole real is harmless: it reads as
    // the same number.
    QSqlQuery q = db.query(QStringLiteral(
        "select [overall pick], [round] from [draft picks] where not (typeof([round]) = 'integer' or "
        "(typeof([round]) = 'real' and [round] = cast([round] as integer))) order by [overall pick]"));
    while (q.next()) {
        const int pick = q.value(0).toInt();
        // A null round is read as an empty string so that it takes the "no round" message.
        const QString round = q.value(1).isNull() ? QString() : q.value(1).toString();
        faults << DraftFault{DraftFault::Kind::RoundNotNumber, pick,
                             round.trimmed().isEmpty()
                                 ? QStringLiteral("Pick %1 has no round number.").arg(pick)
                                 : QStringLiteral("Pick %1 has the round '%2', which is not a whole number.")
                                       .arg(pick)
                                       .arg(round)};
    }
}

void teamFaults(Database& db, QList<DraftFault>& faults)
{
    // Each spelling once, so that a team deleted from a long order is one
    // fault, not one per slot. Case is kept apart here and judged below as
    // FantasyTeams::find judges it (the column's NOCASE folds only A to Z).
    QSqlQuery q = db.query(
        QStringLiteral("select [fantasy team], min([overall pick]), count(*) from [draft picks] "
                       "where [fantasy team] is not null group by [fantasy team] collate binary order by 2"));
    // The team names are read once for every spelling checked below.
    const QStringList teams = FantasyTeams(db).names();
    // Tries an exact match of the trimmed name first, and only then FantasyTeams::sameName against
    // each team.
    const auto exists = [&teams](const QString& name) {
        const QString wanted = name.trimmed();
        if (teams.contains(wanted))
            return true;
        for (const QString& team : teams) {
            if (FantasyTeams::sameName(team, wanted))
                return true;
        }
        return false;
    };
    while (q.next()) {
        const QString team = q.value(0).toString();
        // No team: an auction slot before its bid, or a slot not yet given out.
        if (team.trimmed().isEmpty() || exists(team))
            continue;
        // Rows are ordered by column 2, the lowest slot with this spelling, and that slot is the
        // one the fault is filed under.
        const int pick = q.value(1).toInt();
        // Counts the other slots with the same spelling. A count of 3 at pick 5 gives "Pick 5 and
        // 2 other picks belong".
        const int others = q.value(2).toInt() - 1;
        const QString whose = others == 0
                                  ? QStringLiteral("Pick %1 belongs").arg(pick)
                                  : QStringLiteral("Pick %1 and %2 other %3 belong")
                                        .arg(pick)
                                        .arg(others)
                                        .arg(others == 1 ? QStringLiteral("pick") : QStringLiteral("picks"));
        faults << DraftFault{
            DraftFault::Kind::MissingTeam, pick,
            QStringLiteral("%1 to the fantasy team '%2', which does not exist.").arg(whose, team)};
    }
}

// The keeper's round: a player frozen without the loss of a pick.
constexpr int kKeeperRound = 99;

// What the checks need of the league's settings.
struct LeagueFacts
{
    // Stays 0 when the league's current year is 0 or there is no league info row.
    int season = 0; // the rows of Player info the draft is of
    bool auction = false;
};

// Only the first league info row by rowid is read. With no row, the season stays 0 and the draft
// is not treated as an auction.
LeagueFacts leagueFacts(Database& db)
{
    LeagueFacts facts;
    QSqlQuery q = db.query(
        QStringLiteral("select [current year], [auction_style] from [league info] order by rowid limit 1"));
    if (q.next()) {
        if (q.value(0).toInt() != 0)
            facts.season = q.value(0).toInt();
        facts.auction = q.value(1).toInt() != 0;
    }
    return facts;
}

// Null or blank values print as "nothing", so a list of repeated positions shows each entry.
QString shown(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty() ? QStringLiteral("nothing")
                                                                  : value.toString();
}

// Adds at most one fault for the stored position's problem, filed under pick 0 because it belongs
// to no slot.
void positionFaults(const StoredDraftState& stored, QList<DraftFault>& faults)
{
    using Problem = StoredDraftState::Problem;
    // The first stored value is used in the messages, or an empty string when there is none.
    const QString value = stored.values.isEmpty() ? QString() : stored.values.first().toString();
    switch (stored.problem) {
    case Problem::None:
        return;
    case Problem::NoRow:
        faults << DraftFault{DraftFault::Kind::DraftPositionMissing, 0,
                             QStringLiteral("The league has no record of where its draft stands.")};
        return;
    case Problem::Empty:
        faults << DraftFault{DraftFault::Kind::DraftPositionMissing, 0,
                             QStringLiteral("The league's record of where its draft stands is empty.")};
        return;
    case Problem::NotWhole:
        faults << DraftFault{DraftFault::Kind::DraftPositionNotNumber, 0,
                             QStringLiteral("The league's record of where its draft stands holds '%1', "
                                            "which is not a whole number.")
                                 .arg(value)};
        return;
    case Problem::OutOfRange:
        faults << DraftFault{DraftFault::Kind::DraftPositionOutOfRange, 0,
                             QStringLiteral("The league's record of where its draft stands holds %1; it "
                                            "must be a pick from 1 to 998, 0 before the draft or 999 "
                                            "once it is complete.")
                                 .arg(value)};
        return;
    case Problem::SeveralRows: {
        QStringList values;
        for (const QVariant& v : stored.values)
            values << shown(v);
        faults << DraftFault{DraftFault::Kind::DraftPositionRepeated, 0,
                             QStringLiteral("The league records where its draft stands %1 times (%2); it "
                                            "must do so once.")
                                 .arg(stored.values.size())
                                 .arg(values.join(QStringLiteral(", ")))};
        return;
    }
    }
}

// Names compare as the columns do: A to Z without regard to case.
QString nameKey(const QString& last, const QString& first)
{
    // The newline keeps the two names apart, so "Ab" + "c" does not match "A" + "bc".
    QString key = last + QLatin1Char('\n') + first;
    // Only ASCII capitals are folded; every other character is left as it is.
    for (QChar& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

// A slot that names a player, with his row of the season if there is one.
struct SlotReading
{
    // The slot's row, which mendPlayerChosen uses to rewrite the shown name.
    qint64 rowid = 0;
    int overallPick = 0;
    QString playerChosen; // trimmed
    QString lastName;
    QString firstName;
    bool slotFrozen = false;
    bool listed = false; // the season has a row of him
    QString team;        // trimmed; empty when free
    // Round and pick stay as QVariant so that a null can be told apart from 0.
    QVariant round;
    QVariant pick;
    bool playerFrozen = false;

    bool named() const { return !lastName.trimmed().isEmpty(); }
    QString name() const { return lastName + QStringLiteral(", ") + firstName; }
    bool keeper() const { return !round.isNull() && round.toInt() == kKeeperRound; }
    // The player list has him drafted at this very slot.
    bool agrees() const
    {
        // The player must have a row, be on a team, not be a keeper, and have his overall pick
        // equal this slot's number.
        return listed && !team.isEmpty() && !keeper() && !pick.isNull() && pick.toInt() == overallPick;
    }
    // Compares case-insensitively with "Last, First", so "smith, john" agrees with the name Smith,
    // John.
    bool chosenAgrees() const { return playerChosen.compare(name(), Qt::CaseInsensitive) == 0; }
};

// Left-joins each slot to the season's player row with the same last and first name, with a null
// first name on the slot read as empty. A slot with no such row still comes back, with listed
// false. Only slots that show a chosen player or a last name are read.
QList<SlotReading> readSlots(Database& db, int season)
{
    QSqlQuery q = db.query(
        QStringLiteral(
            "select d.rowid, d.[overall pick], trim(ifnull(d.[player chosen], '')), "
            "ifnull(d.[last name], ''), ifnull(d.[first name], ''), ifnull(d.[frozen], 0), "
            "p.[Last Name] is not null, "
            "trim(ifnull(p.[Fantasy Team Name], '')), p.[round], p.[overall pick], ifnull(p.[Frozen], 0) "
            "from [draft picks] d left join [Player info] p on p.[Year] = ? and "
            "p.[Last Name] = d.[last name] and p.[First Name] = ifnull(d.[first name], '') "
            "where trim(ifnull(d.[player chosen], '')) <> '' or trim(ifnull(d.[last name], '')) <> '' "
            "order by d.[overall pick]"),
        {season});
    QList<SlotReading> readings;
    while (q.next()) {
        SlotReading s;
        s.rowid = q.value(0).toLongLong();
        s.overallPick = q.value(1).toInt();
        s.playerChosen = q.value(2).toString();
        s.lastName = q.value(3).toString();
        s.firstName = q.value(4).toString();
        s.slotFrozen = q.value(5).toInt() != 0;
        s.listed = q.value(6).toBool();
        s.team = q.value(7).toString();
        s.round = q.value(8);
        s.pick = q.value(9);
        s.playerFrozen = q.value(10).toInt() != 0;
        readings << s;
    }
    return readings;
}

// True only for a non-null value from DraftState::kFirstPick to DraftState::kLastPick.
bool draftedPick(const QVariant& pick)
{
    return !pick.isNull() && pick.toInt() >= DraftState::kFirstPick && pick.toInt() <= DraftState::kLastPick;
}

// Checks each slot in turn and stops at the first fault found among these: no name, the player on
// several slots, not listed, free, a keeper, or drafted elsewhere. A mismatch in the chosen
// player's name is reported beside these and does not stop the checks. The frozen marks are
// compared only when the player list agrees with the slot.
void slotPlayerFaults(const QList<SlotReading>& readings, int season, QList<DraftFault>& faults)
{
    // Where each player stands, for the players on more than one slot.
    QHash<QString, QList<int>> picksOf;
    // Collected before the checks so that a repeated player is known at every one of his slots.
    for (const SlotReading& s : readings) {
        if (s.named())
            picksOf[nameKey(s.lastName, s.firstName)] << s.overallPick;
    }
    const auto fault = [&faults](DraftFault::Kind kind, int pick, const QString& message) {
        faults << DraftFault{kind, pick, message};
    };
    using Kind = DraftFault::Kind;
    for (const SlotReading& s : readings) {
        const int pick = s.overallPick;
        if (!s.named()) {
            fault(Kind::PlayerChosenMismatch, pick,
                  QStringLiteral("Pick %1 shows %2 as chosen but names no player.")
                      .arg(pick)
                      .arg(s.playerChosen));
            continue;
        }
        const QString name = s.name();
        if (s.playerChosen.isEmpty())
            fault(Kind::PlayerChosenMismatch, pick,
                  QStringLiteral("Pick %1 holds %2 but shows no player chosen.").arg(pick).arg(name));
        else if (!s.chosenAgrees())
            fault(Kind::PlayerChosenMismatch, pick,
                  QStringLiteral("Pick %1 holds %2 but shows %3 as chosen.")
                      .arg(pick)
                      .arg(name, s.playerChosen));
        const QList<int>& standsOn = picksOf.value(nameKey(s.lastName, s.firstName));
        if (standsOn.size() > 1) {
            // Once, at his first slot.
            if (standsOn.first() == pick) {
                QStringList picks;
                for (int p : standsOn)
                    picks << QString::number(p);
                fault(Kind::PlayerOnTwoSlots, pick,
                      QStringLiteral("%1 stands on more than one pick: %2.")
                          .arg(name, picks.join(QStringLiteral(", "))));
            }
            // A player on several slots gets no further checks, since it is not clear which slot
            // is his.
            continue;
        }
        if (!s.listed) {
            fault(Kind::SlotPlayerFree, pick,
                  QStringLiteral("Pick %1 holds %2, who is not in the player list for %3.")
                      .arg(pick)
                      .arg(name)
                      .arg(season));
            continue;
        }
        if (s.team.isEmpty()) {
            fault(Kind::SlotPlayerFree, pick,
                  QStringLiteral("Pick %1 holds %2, who is free in the player list.").arg(pick).arg(name));
            continue;
        }
        if (s.keeper()) {
            fault(Kind::KeeperOnSlot, pick,
                  QStringLiteral("%1 is kept by %2 without the loss of a pick, yet also stands on pick %3.")
                      .arg(name, s.team)
                      .arg(pick));
            continue;
        }
        if (!s.agrees()) {
            // One drafted at another pick is named from that pick, below.
            if (!draftedPick(s.pick))
                fault(Kind::SlotPlayerElsewhere, pick,
                      QStringLiteral("Pick %1 holds %2, whom the player list has on %3 at no pick.")
                          .arg(pick)
                          .arg(name, s.team));
            continue;
        }
        if (s.slotFrozen && !s.playerFrozen)
            fault(Kind::FrozenOnOneSide, pick,
                  QStringLiteral("Pick %1 is marked frozen, but its player %2 is not.").arg(pick).arg(name));
        else if (!s.slotFrozen && s.playerFrozen)
            fault(Kind::FrozenOnOneSide, pick,
                  QStringLiteral("%1 is marked frozen, but his pick %2 is not.").arg(name).arg(pick));
    }
}

// Players the season's list has drafted at a pick whose slot is not theirs.
void draftedPlayerFaults(Database& db, int season, QList<DraftFault>& faults)
{
    // Takes each player of the season who is on a team and has an integer pick in the draft's
    // range, where no slot with that number names him. For each, it reads how many slots have that
    // number, who the first of them holds (the last and first name, else the chosen player, else
    // empty), and the lowest slot that names him.
    QSqlQuery q = db.query(
        QStringLiteral(
            "select p.[Last Name], p.[First Name], trim(p.[Fantasy Team Name]), p.[overall pick], "
            "(select count(*) from [draft picks] d where d.[overall pick] = p.[overall pick]), "
            "(select coalesce(nullif(trim(ifnull(d.[last name], '')), '') || ', ' || "
            "ifnull(d.[first name], ''), nullif(trim(ifnull(d.[player chosen], '')), ''), '') "
            "from [draft picks] d where d.[overall pick] = p.[overall pick] limit 1), "
            "(select min(d.[overall pick]) from [draft picks] d where d.[last name] = p.[Last Name] and "
            "ifnull(d.[first name], '') = p.[First Name]) "
            "from [Player info] p where p.[Year] = ? and trim(ifnull(p.[Fantasy Team Name], '')) <> '' and "
            "typeof(p.[overall pick]) = 'integer' and p.[overall pick] between ? and ? and not exists "
            "(select 1 from [draft picks] d where d.[overall pick] = p.[overall pick] and "
            "d.[last name] = p.[Last Name] and ifnull(d.[first name], '') = p.[First Name]) "
            "order by p.[overall pick], p.[Last Name], p.[First Name]"),
        {season, DraftState::kFirstPick, DraftState::kLastPick});
    while (q.next()) {
        const QString name = q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString();
        const int pick = q.value(3).toInt();
        const QString holder = q.value(5).toString();
        QString message =
            QStringLiteral("%1 of %2 is drafted at pick %3, ").arg(name, q.value(2).toString()).arg(pick);
        // A count of 0 means the number is not in the order. An empty holder means the slot names
        // no one.
        if (q.value(4).toInt() == 0)
            message += QStringLiteral("which is not in the draft order");
        else if (holder.isEmpty())
            message += QStringLiteral("which is empty");
        else
            message += QStringLiteral("which holds %1").arg(holder);
        // Added only when some slot names him, so the fault shows where he actually stands.
        if (!q.value(6).isNull())
            message += QStringLiteral(", and stands on pick %1").arg(q.value(6).toInt());
        faults << DraftFault{DraftFault::Kind::DraftedPlayerOffSlot, pick, message + QLatin1Char('.')};
    }
}

// Bids of the players on a roster this season: a released player's old bid is no one's.
void moneyFaults(Database& db, const LeagueFacts& facts, QList<DraftFault>& faults)
{
    // The bound flag is 1 outside an auction, which makes any nonzero numeric bid a fault; in an
    // auction only negative bids are faults. Non-blank text and blobs are reported either way, and
    // blank text is passed over.
    QSqlQuery bids = db.query(
        QStringLiteral(
            "select [Last Name], [First Name], trim([Fantasy Team Name]), [overall pick], [bid_amount], "
            "typeof([bid_amount]) in ('integer', 'real') from [Player info] where [Year] = ? and "
            "trim(ifnull([Fantasy Team Name], '')) <> '' and [bid_amount] is not null and "
            "((typeof([bid_amount]) = 'text' and trim([bid_amount]) <> '') or "
            "typeof([bid_amount]) = 'blob' or (typeof([bid_amount]) in ('integer', 'real') and "
            "([bid_amount] < 0 or (? and [bid_amount] <> 0)))) "
            "order by [overall pick], [Last Name], [First Name]"),
        {facts.season, facts.auction ? 0 : 1});
    while (bids.next()) {
        const QString name = bids.value(0).toString() + QStringLiteral(", ") + bids.value(1).toString();
        const QString team = bids.value(2).toString();
        const QVariant pickValue = bids.value(3);
        // A bid whose player has no pick in the draft's range is filed under pick 0.
        const int pick = draftedPick(pickValue) ? pickValue.toInt() : 0;
        const QVariant bid = bids.value(4);
        // Column 5 is false for text and blob bids, which take the "not a number" fault before the
        // numeric checks.
        if (!bids.value(5).toBool())
            faults << DraftFault{DraftFault::Kind::BidNotNumber, pick,
                                 QStringLiteral("The bid for %1 of %2 is '%3', which is not a number.")
                                     .arg(name, team, bid.toString())};
        else if (bid.toDouble() < 0)
            faults << DraftFault{
                DraftFault::Kind::NegativeBid, pick,
                QStringLiteral("The bid for %1 of %2 is below zero (%3).").arg(name, team, bid.toString())};
        else
            faults << DraftFault{DraftFault::Kind::BidOutsideAuction, pick,
                                 QStringLiteral("%1 of %2 has a bid of %3, but the league's draft is not an "
                                                "auction.")
                                     .arg(name, team, bid.toString())};
    }
    // Only numeric salaries below zero are reported; text salaries are not checked here.
    QSqlQuery salaries = db.query(
        QStringLiteral("select [Team name], [team_salary] from [fantasy team names] where "
                       "typeof([team_salary]) in ('integer', 'real') and [team_salary] < 0 order by rowid"));
    while (salaries.next())
        faults << DraftFault{DraftFault::Kind::NegativeSalary, 0,
                             QStringLiteral("The salary of %1 is below zero (%2).")
                                 .arg(salaries.value(0).toString(), salaries.value(1).toString())};
}

} // namespace

// The faults come back in the order the checks run. Each call reads the database afresh, so
// mendDraft can call it again after every change.
QList<DraftFault> draftFaults(Database& db)
{
    QList<DraftFault> faults;
    const StoredDraftState stored = DraftState::readStored(db);
    positionFaults(stored, faults);
    // Which slot is due is judged only on a position that can be read.
    if (stored.sound() && stored.state.inProgress())
        dueSlotFaults(db, stored.state.duePick(), faults);
    duplicateFaults(db, faults);
    roundFaults(db, faults);
    teamFaults(db, faults);
    // Read once for the three checks that need the season.
    const LeagueFacts facts = leagueFacts(db);
    slotPlayerFaults(readSlots(db, facts.season), facts.season, faults);
    draftedPlayerFaults(db, facts.season, faults);
    moneyFaults(db, facts, faults);
    return faults;
}

// Gives the first slot after the highest slot holding a pick. With no pick held it gives the
// lowest slot, and with no later slot it gives kComplete. With picks held through 12 and slots 1
// to 20 it gives 13, even when a lower slot such as 7 is still empty.
int repairedDuePick(Database& db)
{
    const QVariant last =
        db.scalar(QStringLiteral("select max([overall pick]) from [draft picks] where ") + kHoldsPick);
    const QVariant next =
        last.isNull()
            ? db.scalar(QStringLiteral("select min([overall pick]) from [draft picks]"))
            : db.scalar(
                  QStringLiteral("select min([overall pick]) from [draft picks] where [overall pick] > ?"),
                  {last});
    return next.isNull() ? DraftState::kComplete : next.toInt();
}

bool onlyDueSlotFaults(const QList<DraftFault>& faults)
{
    // An empty list gives false, so having no faults is not read as having only due-slot faults.
    if (faults.isEmpty())
        return false;
    for (const DraftFault& fault : faults) {
        if (fault.kind != DraftFault::Kind::DueSlotMissing && fault.kind != DraftFault::Kind::DueSlotFilled)
            return false;
    }
    return true;
}

// Counts the slots that show a chosen player. Outside an auction, frozen slots are not counted.
int picksANewDraftErases(Database& db, bool auction)
{
    // An auction's order is built anew, frozen slots and all.
    return db
        .scalar(QStringLiteral(
                    "select count(*) from [draft picks] where trim(ifnull([player chosen], '')) <> ''") +
                (auction ? QString() : QStringLiteral(" and ifnull([frozen], 0) = 0")))
        .toInt();
}

QStringList DraftMending::reportLines() const
{
    QStringList lines;
    QStringList named;
    for (const DraftFault& fault : found) {
        lines << QStringLiteral("Draft fault: ") + fault.message;
        // Messages already shown are kept, so that a fault still present after mending is not
        // listed twice.
        named << fault.message;
    }
    lines << mended;
    // A fault mending uncovered is named too.
    for (const DraftFault& fault : left) {
        if (!named.contains(fault.message))
            lines << QStringLiteral("Draft fault: ") + fault.message;
    }
    // The closing line depends on whether anything was mended.
    if (!left.isEmpty())
        lines << (mended.isEmpty()
                      ? QStringLiteral("The draft was left as it was; its faults are yours to fix.")
                      : QStringLiteral("The other faults were left as they were; they are yours to "
                                       "fix."));
    return lines;
}

namespace {

// True when any fault is of any of the given kinds.
bool hasKind(const QList<DraftFault>& faults, std::initializer_list<DraftFault::Kind> kinds)
{
    for (const DraftFault& fault : faults) {
        if (std::find(kinds.begin(), kinds.end(), fault.kind) != kinds.end())
            return true;
    }
    return false;
}

// A slot's player chosen is rewritten only where the player list has the
// slot's last and first name drafted at that very slot: then both agree on
// who holds it and the shown name is the one thing astray.
void mendPlayerChosen(Database& db, int season, QStringList& mended)
{
    for (const SlotReading& s : readSlots(db, season)) {
        // Skips slots with no name, slots whose shown name already matches, and slots the player
        // list does not place here.
        if (!s.named() || s.chosenAgrees() || !s.agrees())
            continue;
        DraftBook(db).showSlotPlayer(s.rowid, s.name());
        mended
            << QStringLiteral("Pick %1 now shows %2, the player it holds.").arg(s.overallPick).arg(s.name());
    }
}

// A second draft info row goes only when it is the same as the first: then
// nothing is lost whichever is kept.
void mendRepeatedPosition(Database& db, QStringList& mended)
{
    // Counts the distinct (draft order, overall pick) pairs with binary collation, so rows that
    // differ only in case count as different.
    const int distinct =
        db.scalar(QStringLiteral("select count(*) from (select distinct [draft order] collate binary, "
                                 "[overall pick] from [draft info])"))
            .toInt();
    // When the rows differ, nothing is removed and the SeveralRows fault stays in the report.
    if (distinct != 1)
        return;
    DraftBook(db).keepOneDraftPosition();
    mended << QStringLiteral("The league recorded where its draft stands more than once, the same each time; "
                             "it now does so once.");
}

// `insert` adds a position row when there is none; otherwise the existing due pick is updated. The
// message follows the state of the pick that was set.
void setPosition(Database& db, int overallPick, bool insert, QStringList& mended)
{
    if (insert)
        DraftBook(db).recordDraftPosition(overallPick);
    else
        DraftBook(db).setDue(overallPick);
    const DraftState state = DraftState::fromOverallPick(overallPick);
    if (state.isComplete())
        mended << QStringLiteral("The draft is now complete.");
    else if (state.inProgress())
        mended << QStringLiteral("The draft now continues at pick %1.").arg(overallPick);
    else
        mended << QStringLiteral("The draft is now marked as not started.");
}

} // namespace

DraftMending mendDraft(Database& db)
{
    DraftMending result;
    if (SchemaVersion::isTooNew(db))
        return result; // a newer program's draft is left to it
    // Held until done, so the faults cannot change between reading and mending.
    Transaction transaction(db);
    result.found = draftFaults(db);
    // With no faults, nothing is written.
    if (result.found.isEmpty())
        return result;
    const LeagueFacts facts = leagueFacts(db);
    // First: which slots hold a pick decides the slot due.
    mendPlayerChosen(db, facts.season, result.mended);
    StoredDraftState stored = DraftState::readStored(db);
    if (stored.problem == StoredDraftState::Problem::SeveralRows) {
        mendRepeatedPosition(db, result.mended);
        // Read again so that the checks below see the single row that remains.
        stored = DraftState::readStored(db);
    }
    // Read again so that the due-slot faults reflect the names that were just mended.
    const QList<DraftFault> now = draftFaults(db);
    // With two slots on one number, no slot is the one after the last pick.
    if (!hasKind(now, {DraftFault::Kind::DuplicateOverallPick})) {
        using Problem = StoredDraftState::Problem;
        // An unreadable position is replaced by the slot after the last pick, or by not started
        // when no slot holds a pick. A new row is inserted only when there was no row at all.
        if (stored.problem == Problem::NoRow || stored.problem == Problem::Empty ||
            stored.problem == Problem::NotWhole || stored.problem == Problem::OutOfRange) {
            // Nothing picked: nothing says a draft was started, and marking
            // it not started loses nothing.
            const bool picked =
                db.scalar(QStringLiteral("select count(*) from [draft picks] where ") + kHoldsPick).toInt() >
                0;
            setPosition(db, picked ? repairedDuePick(db) : DraftState::kNotStarted,
                        stored.problem == Problem::NoRow, result.mended);
        } else if (hasKind(now, {DraftFault::Kind::DueSlotMissing, DraftFault::Kind::DueSlotFilled})) {
            setPosition(db, repairedDuePick(db), false, result.mended);
        }
    }
    // What is still wrong after mending, including any faults that mending uncovered, is what
    // reportLines reports.
    result.left = draftFaults(db);
    transaction.commit();
    return result;
}

} // namespace vork
