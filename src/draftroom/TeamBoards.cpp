/*
 * Builds the plain structs behind the draft room's team boards from SQL over [player info] and
 * [fantasy team names], always for the league's current season. Position codes read from the file
 * are trimmed and upper-cased, and team names are compared through their name key, so stored
 * spelling or case does not split counts. Projected standings take two calls: computeStandings()
 * writes points, starters and ranking in one transaction, and standings() only reads those stored
 * columns back. positionCounts() and byeWeeks() weigh counted players against the league's
 * minStarters and maxDraftees settings.
 */
#include "draftroom/TeamBoards.h"

#include "base/League.h"
#include "base/Progress.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/BidRules.h"
#include "draft/DraftOrder.h"
#include "league/FantasyTeams.h"

#include <algorithm>
#include <QScopeGuard>
#include <QSqlQuery>

namespace vork::TeamBoards {

namespace {

// A frozen keeper of an auction has no draft round: it is stored as 99.
constexpr int kFrozenRound = 99;

// True when the league sets no fixed maximum for the code; positionCounts() then falls back to the
// team's own limit column.
bool unlimited(const League& league, const QString& code)
{
    return league.maxDraftees.value(code).unlimited();
}

// Team names compare without regard to case, as the league file does.
QString key(const QString& team)
{
    return FantasyTeams::nameKey(team);
}

// The players of the season on each team, per position code.
QMap<QString, QMap<QString, int>> countsByTeam(League& league)
{
    // Outer key is the team's name key and inner key the cleaned position code; players with a
    // null or empty team are left out, so a code a team never drafted has no entry and value()
    // reads it as 0.
    QMap<QString, QMap<QString, int>> counts;
    QSqlQuery q = league.database().query(
        QStringLiteral("select [fantasy team name], [position] from [player info] where [year] = ? and "
                       "[fantasy team name] is not null and [fantasy team name] <> ''"),
        {league.season()});
    while (q.next())
        counts[key(q.value(0).toString())][q.value(1).toString().trimmed().toUpper()] += 1;
    return counts;
}

// Keeps the "needed" and "allowed" figures from going negative once a team has more players than a
// limit, e.g. 4 drafted against a maximum of 3 shows 0.
int atLeastZero(int value)
{
    return std::max(0, value);
}
} // namespace

bool inUse(const League& league, const QString& code)
{
    return league.maxDraftees.value(code).allowsAny();
}

// Keeps the order of positionCodes(), which sets the column order of the count and bye-week
// boards.
QStringList positionsInUse(const League& league)
{
    QStringList codes;
    for (const QString& code : positionCodes())
        if (inUse(league, code))
            codes << code;
    return codes;
}

QStringList teams(League& league)
{
    return DraftOrder(league.database()).teamsByDraftPosition();
}

// Rows arrive in the order the user chose; each row also adds one to its code in countByPosition.
TeamRoster roster(League& league, const QString& team, RosterSort sort)
{
    // The two orders the user can choose; nothing of the user's is spliced.
    static const QString kByPosition = QStringLiteral("order by [sort key], [fantasy points] desc");
    static const QString kByRound = QStringLiteral("order by [round], [fantasy points] desc");
    TeamRoster roster;
    roster.team = team;
    Database& db = league.database();
    QSqlQuery q = db.query(
        QStringLiteral("select [bid_amount], [Round], [Bye Week], [last name], [first name], "
                       "[passing yards], [rushing yards], [receiving yards], [passing tds], [rushing tds], "
                       "[receiving tds], [fields goals], [extra points], [Position], [NFL Team], "
                       "[Fantasy Points], [Adjusted Fantasy Points] from [player info] "
                       "where [year] = ? and [fantasy team name] = ? ") +
            (sort == RosterSort::Position ? kByPosition : kByRound),
        {league.season(), team});
    while (q.next()) {
        RosterRow row;
        // The stored bid is a floating amount, converted to Cents for display.
        row.bid = centsOf(q.value(0).toDouble());
        // A null round leaves the text empty; otherwise the stored round is shown as a number,
        // e.g. 3 becomes "3" and 99 becomes "F".
        if (!q.value(1).isNull())
            row.round = q.value(1).toInt() == kFrozenRound ? QStringLiteral("F")
                                                           : QString::number(q.value(1).toInt());
        row.byeWeek = q.value(2);
        row.lastName = q.value(3).toString();
        row.firstName = q.value(4).toString();
        // Cleaned so that " dt" still matches "DT". For other codes, result columns 5 to 12 fill
        // stats[0] to stats[7] in the select's order; for a defense the array keeps the zeros it
        // was initialised with.
        row.position = q.value(13).toString().trimmed().toUpper();
        // A team's defense has none of the players' statistics.
        if (row.position != u"DT")
            for (int i = 0; i < 8; ++i)
                row.stats[size_t(i)] = q.value(5 + i).toInt();
        row.nflTeam = q.value(14).toString();
        row.fantasyPoints = q.value(15).toDouble();
        row.adjustedPoints = q.value(16).toDouble();
        row.playerName = row.lastName + QStringLiteral(", ") + row.firstName;
        roster.countByPosition[row.position] += 1;
        roster.rows << row;
    }
    // Only codes in positionCodes() enter the total, so a row whose position is not a known code
    // is listed but not counted here.
    for (const QString& code : positionCodes())
        roster.totalPlayers += roster.countByPosition.value(code);
    // Outside auction leagues remainingSalary stays empty.
    if (league.auctionStyle)
        roster.remainingSalary = BidRules::remainingSalary(db, team, league.season());
    return roster;
}

// With teams A, B, C: B and step 1 gives C; C and step 1 clamps to index 2 and stays C; A and step
// -1 stays A; an unlisted team gives A; an empty list gives an empty string.
QString stepTeam(const QStringList& teams, const QString& team, int step)
{
    if (teams.isEmpty())
        return {};
    const qsizetype at = teams.indexOf(team);
    if (at < 0)
        return teams.first();
    return teams.at(std::clamp<qsizetype>(at + step, 0, teams.size() - 1));
}

// The guard finishes the progress on return or on an exception. A team's points are the sum, for
// each scored position, of its `wanted` best players by fantasy points, where `wanted` is that
// position's minimum starters; `starters` counts the players actually found, so a team with one QB
// where two are wanted adds only one.
void computeStandings(League& league, Progress& progress)
{
    progress.begin(QStringLiteral("Projected Standings"), QStringLiteral("Please Wait..."),
                   QStringLiteral("Calculating"));
    // Closed however the work ends.
    const auto closed = qScopeGuard([&progress] { progress.finish(); });
    Database& db = league.database();
    Transaction transaction(db);
    // The denominator of "filled/required": the minimum starters summed over the limited
    // positions.
    int required = 0;
    for (const QString& code : limitedPositions())
        required += league.minStarters.value(code);
    QStringList teams;
    // Team names are read in full before any update runs.
    QSqlQuery all = db.query(QStringLiteral("select [Team name] from [Fantasy Team Names] order by rowid"));
    while (all.next())
        teams << all.value(0).toString();
    Statement update(db, QStringLiteral("update [fantasy team names] set [Predicted FP] = ?, "
                                        "[starters_picked] = ? where [Team name] = ?"));
    for (const QString& team : teams) {
        double points = 0;
        int starters = 0;
        for (const QString& code : scoredPositions()) {
            const int wanted = league.minStarters.value(code);
            // A position with no minimum starters adds neither points nor starters.
            if (wanted <= 0)
                continue;
            QSqlQuery best =
                db.query(QStringLiteral("select [fantasy points] from [player info] where [year] = ? "
                                        "and [fantasy team name] = ? and [position] = ? "
                                        "order by [fantasy points] desc limit ?"),
                         {league.season(), team, code, wanted});
            while (best.next()) {
                points += best.value(0).toDouble();
                ++starters;
            }
        }
        // Stored as text, e.g. 7 starters found out of 9 required gives "7/9".
        update.run({points, QStringLiteral("%1/%2").arg(starters).arg(required), team});
        progress.step();
    }
    // Teams tied on points take consecutive ranks in the order the file holds them.
    QSqlQuery order = db.query(
        QStringLiteral("select rowid from [fantasy team names] order by [predicted fp] desc, rowid"));
    // Ranks are assigned after all points are written, so the ordering sees every team's new
    // total.
    QList<qint64> rows;
    while (order.next())
        rows << order.value(0).toLongLong();
    Statement rank(db, QStringLiteral("update [fantasy team names] set [ranking] = ? where rowid = ?"));
    // Rank is the 1-based position in that order, e.g. two teams on 120.5 points at rowids 3 and 5
    // get ranks 1 and 2.
    for (int i = 0; i < rows.size(); ++i)
        rank.run({i + 1, rows.at(i)});
    transaction.commit();
}

// Ordered the same way the ranks were assigned, so ranks read 1, 2, 3 down the list.
QList<StandingsRow> standings(League& league)
{
    QList<StandingsRow> rows;
    QSqlQuery q = league.database().query(
        QStringLiteral("select [ranking], [Team name], [Predicted FP], [starters_picked] "
                       "from [Fantasy team names] order by [Predicted FP] desc, [ranking], rowid"));
    while (q.next())
        rows << StandingsRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(),
                             q.value(3).toString()};
    return rows;
}

// The share is rounded to a whole percent, e.g. 1 of 3 drafted is 33.33, which gives "33%".
QString LeagueCounts::shareText(const QString& code) const
{
    if (totalDrafted == 0)
        return {};
    return QString::number(qRound(100.0 * drafted.value(code) / totalDrafted)) + QLatin1Char('%');
}

// Every team appears, ordered by draft position with teams lacking one last in file order. Each
// cell reads drafted-needed-allowed; for example, one minimum starter and a league maximum of 3
// with 2 drafted gives "2-0-1".
LeagueCounts positionCounts(League& league)
{
    LeagueCounts result;
    result.positions = positionsInUse(league);
    const QMap<QString, QMap<QString, int>> counts = countsByTeam(league);
    for (const QMap<QString, int>& team : counts)
        for (auto it = team.begin(); it != team.end(); ++it)
            if (positionIndex(it.key()) > 0) {
                result.drafted[it.key()] += it.value();
                result.totalDrafted += it.value();
            }
    QSqlQuery q = league.database().query(
        QStringLiteral("select [Team name], [limit_QB], [limit_RB], [limit_WR], [limit_TE], [limit_K], "
                       "[limit_DT] from [fantasy team names] "
                       "order by [draft position] is null, [draft position], rowid"));
    while (q.next()) {
        TeamCounts row;
        row.team = q.value(0).toString();
        const QMap<QString, int> own = counts.value(key(row.team));
        for (const QString& code : result.positions) {
            const int drafted = own.value(code);
            const int needed = atLeastZero(league.minStarters.value(code) - drafted);
            QString allowed;
            if (!unlimited(league, code)) {
                allowed = QString::number(atLeastZero(league.maxDraftees.value(code).count() - drafted));
            } else if (const qsizetype column = limitedPositions().indexOf(code); column >= 0) {
                // column + 1 skips the team name, so limitedPositions() must list its codes in the
                // order of the selected limit columns.
                allowed = QString::number(atLeastZero(q.value(int(column) + 1).toInt() - drafted));
            } else if (code == u"ST") {
                // Special teams share the team's defense limit.
                allowed = QString::number(atLeastZero(q.value(6).toInt() - drafted));
            } else {
                // "U" marks a position with no league maximum and no team limit column.
                allowed = QStringLiteral("U");
            }
            row.cells << QStringLiteral("%1-%2-%3").arg(drafted).arg(needed).arg(allowed);
        }
        result.teams << row;
    }
    return result;
}

// Example: 3 drafted, 1 available that week and 1 needed gives "3-1-1".
QString ByeWeekCell::text() const
{
    return QStringLiteral("%1-%2-%3").arg(drafted).arg(available).arg(needed);
}

// For each position in use and each of the 17 weeks, available is drafted minus players on bye
// that week, and needed is minimum starters minus available, floored at 0. For example, 3 RBs with
// 2 on bye in week 7 and 2 starters required gives "3-1-1" in week 7.
QList<ByeWeekRow> byeWeeks(League& league, const QString& team)
{
    QMap<QString, int> drafted;
    QMap<QString, std::array<int, kWeeks>> onBye;
    QSqlQuery q = league.database().query(QStringLiteral("SELECT position, [Bye Week] FROM [player info] "
                                                         "where [year] = ? and [fantasy team name] = ?"),
                                          {league.season(), team});
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed().toUpper();
        drafted[code] += 1;
        // A null or out-of-range bye week, which reads as 0 or above 17, still counts the player
        // as drafted but never puts him on bye.
        const int week = q.value(1).toInt();
        // A new entry starts at zero in every week.
        if (week >= 1 && week <= kWeeks)
            onBye[code][size_t(week - 1)] += 1;
    }
    QList<ByeWeekRow> rows;
    for (const QString& code : positionsInUse(league)) {
        ByeWeekRow row;
        row.position = code;
        // A code with no player on bye in any week reads all zeros.
        const std::array<int, kWeeks> away = onBye.value(code, std::array<int, kWeeks>{});
        for (int w = 0; w < kWeeks; ++w) {
            ByeWeekCell& cell = row.weeks[size_t(w)];
            cell.drafted = drafted.value(code);
            cell.available = cell.drafted - away[size_t(w)];
            cell.needed = atLeastZero(league.minStarters.value(code) - cell.available);
        }
        rows << row;
    }
    return rows;
}

} // namespace vork::TeamBoards
