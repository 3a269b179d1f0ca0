#include "draft/DraftFaults.h"

#include "db/Database.h"
#include "draft/DraftState.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork {

namespace {

// A slot holds a pick when a player was chosen for it in the draft; a frozen
// player was placed before the draft and the draft passes the slot by.
const QString kHoldsPick =
    QStringLiteral("ifnull([frozen], 0) = 0 and trim(ifnull([player chosen], '')) <> ''");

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
    const QStringList teams = FantasyTeams(db).names();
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
        const int pick = q.value(1).toInt();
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

} // namespace

QList<DraftFault> draftFaults(Database& db)
{
    QList<DraftFault> faults;
    const DraftState state = DraftState::read(db);
    if (state.inProgress())
        dueSlotFaults(db, state.duePick(), faults);
    duplicateFaults(db, faults);
    roundFaults(db, faults);
    teamFaults(db, faults);
    return faults;
}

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
    if (faults.isEmpty())
        return false;
    for (const DraftFault& fault : faults) {
        if (fault.kind != DraftFault::Kind::DueSlotMissing && fault.kind != DraftFault::Kind::DueSlotFilled)
            return false;
    }
    return true;
}

} // namespace vork
