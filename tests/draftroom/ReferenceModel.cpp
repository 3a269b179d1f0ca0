/*
 * Recomputes a computer owner's draft choice one statement at a time, using the [temp picks] and
 * [players recommended] scratch tables, as a reference for tests. referenceComputerPick first
 * works out which positions the team still needs or has room for. It then calls evaluatePosition
 * for each of them. evaluatePosition simulates the picks of the other teams up to the team's next
 * turn and stores the best free player at that position, ranked by the points lost by waiting. The
 * row with the highest rank is the answer. All of this runs inside one transaction on the league's
 * database.
 */
#include "ReferenceModel.h"

#include "base/League.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QStringList>

namespace vork::test {

namespace {

// The positions examined, in this order; a position outside the list is never evaluated or
// recommended.
const QStringList kPositions{"QB", "RB", "WR", "TE", "K", "DT", "ST"};

// Builds a bracketed team column name, e.g. ("limit", "ST") gives [limit_DT] and ("rec", "QB")
// gives [rec_QB].
QString column(const QString& prefix, const QString& code)
{
    // ST has no columns of its own.
    return QString("[%1_%2]").arg(prefix, code == "ST" ? "DT" : code);
}

// Reads one integer column of the named team's row; a missing row or a NULL reads as 0 through
// QVariant::toInt.
int teamValue(Database& db, const QString& team, const QString& columnName)
{
    return db
        .scalar(QString("select %1 from [fantasy team names] where [Team name] = ?").arg(columnName), {team})
        .toInt();
}

bool unlimited(League& league, const QString& code)
{
    return league.maxDraftees.value(code).unlimited();
}

int maximum(League& league, const QString& code)
{
    return league.maxDraftees.value(code).count();
}

// Counts the rows of q by the uppercased text of the first column, e.g. rows qb, QB and RB give
// {QB: 2, RB: 1}; q is read to its end.
QMap<QString, int> countByPosition(QSqlQuery q)
{
    QMap<QString, int> counts;
    while (q.next())
        counts[q.value(0).toString().toUpper()] += 1;
    return counts;
}

// Simulates the picks other teams make before `team` picks again, then records the best free
// player at position p in [players recommended], ranked by the points that drop away over that
// stretch.
void evaluatePosition(League& league, const QString& team, int overall, int round, const QString& p)
{
    Database& db = league.database();
    const int year = league.season();
    db.exec("delete from [temp picks]");
    // The highest overall pick number, i.e. the draft's last slot, is used when the team has no
    // later pick.
    const int total =
        db.scalar("select [overall pick] from [draft picks] order by [overall pick] desc").toInt();
    QSqlQuery next =
        db.query("select [overall pick] from [draft picks] where [fantasy team] = ? and [overall pick] > ? "
                 "order by [overall pick] asc",
                 {team, overall});
    // horizon counts the other teams' slots before the team's next pick, e.g. overall 5 and next
    // pick 12 gives 6; with no later pick it covers every slot left.
    int horizon = next.next() ? next.value(0).toInt() - overall - 1 : total - overall;
    int after = overall;
    // A next pick right after this one would leave nothing to simulate, so the stretch is measured
    // past it: overall 12 with picks 13 and 24 gives horizon 24 - 12 - 2 = 10, which simulates
    // slots 14 to 23.
    if (horizon == 0) {
        QSqlQuery later = db.query("select [overall pick] from [draft picks] where [fantasy team] = ? and "
                                   "[overall pick] > ? order by [overall pick] asc",
                                   {team, overall + 1});
        horizon = later.next() ? later.value(0).toInt() - overall - 2 : total - overall - 1;
        after = overall + 1;
    }
    QSqlQuery following = db.query(
        "select [fantasy team] from [draft picks] where [overall pick] > ? order by [overall pick] asc",
        {after});
    int simulated = 0;
    // The loop also stops early if fewer slots remain than horizon.
    for (int i = 0; i < horizon && following.next(); ++i) {
        const QString t = following.value(0).toString();
        const int have = db.scalar("SELECT count(*) as pos_count FROM [player info] where [year] = ? and "
                                   "[fantasy team name] = ? and position = ?",
                                   {year, t, p})
                             .toInt();
        const int taken = db.scalar("select count(*) as cnt_picks from [temp picks] where [fantasy team] = ? "
                                    "and [position] = ?",
                                    {t, p})
                              .toInt();
        // A team takes p first when it is still short of starters there, counting both its roster
        // and the picks already simulated for it.
        bool takes = league.minStarters.value(p) - have - taken > 0;
        if (!takes) {
            QMap<QString, int> held =
                countByPosition(db.query("SELECT position FROM [player info] where [year] = ? and "
                                         "[fantasy team name] = ?",
                                         {year, t}));
            const QMap<QString, int> simulatedHeld =
                countByPosition(db.query("select position from [temp picks] where [fantasy team] = ?", {t}));
            bool anyNeed = false;
            int needHere = 0;
            for (const QString& q : kPositions) {
                int need = league.minStarters.value(q) - (held.value(q) + simulatedHeld.value(q));
                if (teamValue(db, team, column("rec", q)) > round)
                    need = 0;
                anyNeed = anyNeed || need > 0;
                if (q == p)
                    needHere = need;
            }
            // With no unmet need, needHere is at most zero, so the test is the limit less the
            // players held and simulated at p: limit 4, 2 starters, 3 held gives needHere -1 and 4
            // - 3 = 1 > 0, so it takes.
            if (!anyNeed) {
                // An unlimited position uses the team's own limit column; a limited one uses the
                // league maximum.
                const int limit =
                    unlimited(league, p) ? teamValue(db, team, column("limit", p)) : maximum(league, p);
                takes = limit - (league.minStarters.value(p) - needHere) > 0;
            }
        }
        if (takes) {
            db.exec("insert into [temp picks] ([position], [fantasy team]) values (?, ?)", {p, t});
            ++simulated;
        }
    }
    // Fetches simulated + 1 free players at p: the first is recommended, and the last is the best
    // one left if every simulated taker took one.
    QString sql =
        "SELECT [Player Status], [fantasy points], [nfl team], [bye week], [Position], [Last Name], "
        "[First Name] FROM [player info] where [year] = ? and [fantasy team name] is null and position = ?";
    // With league.teamQB set only the 'Team QB' rows qualify at QB; otherwise they are excluded.
    if (p == "QB")
        sql += league.teamQB ? " and ([last name] = 'Team QB' or [position] <> 'QB')"
                             : " and [last name] <> 'Team QB'";
    // Ties in fantasy points fall to adjusted points, then to the name.
    sql +=
        " order by [fantasy points] desc, [adjusted fantasy points] desc, [Last Name], [First Name] limit ?";
    QSqlQuery candidates = db.query(sql, {year, p, simulated + 1});
    // No free player at p: nothing is recorded for this position.
    if (!candidates.next())
        return;
    // Reordered as last name, first name, position, NFL team, bye week and status, to match the
    // insert below.
    const QVariantList first{candidates.value(5), candidates.value(6), candidates.value(4),
                             candidates.value(2), candidates.value(3), candidates.value(0)};
    // rank = first points minus last points fetched, e.g. simulated 2 with points 200, 180 and 150
    // gives 50; with no simulated taker the rank is 0.
    double lastPoints = candidates.value(1).toDouble();
    const double firstPoints = lastPoints;
    while (candidates.next())
        lastPoints = candidates.value(1).toDouble();
    db.exec("insert into [players recommended] ([player name], [player Last Name], [player First Name], "
            "[Position], "
            "[NFL Team], [Bye Week], [Player Status], [rank]) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {first[0].toString() + ", " + first[1].toString(), first[0], first[1], first[2], first[3],
             first[4], first[5], firstPoints - lastPoints});
}

} // namespace

// Returns rosterFull when no position is needed or has room, and none when no evaluated position
// has a free player; otherwise it returns the highest-ranked recommendation.
ReferenceChoice referenceComputerPick(League& league, const QString& team, int overall, int round)
{
    Database& db = league.database();
    // The scratch tables in one transaction: a commit per statement would
    // make the plain model wait on the disk rather than compute.
    Transaction scratch(db);
    db.exec("delete from [players recommended]");
    // Players the team already holds this season, by position.
    const QMap<QString, int> counts = countByPosition(
        db.query("SELECT position FROM [player info] where [year] = ? and [fantasy team name] = ?",
                 {league.season(), team}));
    // ranges becomes true when any limited position has a minimum that differs from its maximum;
    // then every position reads the team's own limit column.
    bool ranges = false;
    QSqlQuery positions = db.query("select * from [positions]");
    while (positions.next()) {
        const QString max = positions.value("max_draftees").toString().trimmed();
        if (max.compare("U", Qt::CaseInsensitive) != 0 &&
            positions.value("min_draftees").toInt() != max.toInt())
            ranges = true;
    }
    QStringList needed, roomy;
    for (const QString& code : kPositions) {
        const int count = counts.value(code);
        const bool teamLimit = unlimited(league, code) || ranges;
        int limit = teamLimit ? teamValue(db, team, column("limit", code)) : maximum(league, code);
        // A position the league does not use (maximum 0) has no room.
        if (!unlimited(league, code) && maximum(league, code) == 0)
            limit = 0;
        // room and need are clamped at zero, e.g. limit 2 with 3 held gives room 0, not -1.
        int room = std::max(0, limit - count);
        int need = std::max(0, league.minStarters.value(code) - count);
        // Where the team's rec column for the position exceeds the round, the team neither needs
        // nor has room there.
        if (teamValue(db, team, column("rec", code)) > round)
            need = room = 0;
        if (need > 0)
            needed << code;
        if (room > 0)
            roomy << code;
    }
    ReferenceChoice choice;
    if (needed.isEmpty() && roomy.isEmpty()) {
        choice.rosterFull = true;
        return choice;
    }
    // Needed positions are evaluated alone; positions with room are looked at only when no need is
    // left.
    for (const QString& code : needed.isEmpty() ? roomy : needed)
        evaluatePosition(league, team, overall, round, code);
    // Equal ranks: the first position evaluated.
    QSqlQuery best = db.query("select [player Last Name], [player First Name], [Position], [rank] from "
                              "[players recommended] order by [rank] desc, rowid asc");
    if (!best.next()) {
        choice.none = true;
        return choice;
    }
    choice.lastName = best.value(0).toString();
    choice.firstName = best.value(1).toString();
    choice.position = best.value(2).toString();
    choice.rank = best.value(3).toDouble();
    // Releases the result set before the scratch work is committed.
    best.finish();
    scratch.commit();
    return choice;
}

} // namespace vork::test
