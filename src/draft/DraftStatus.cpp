/*
 * Builds the text for Draft Mode's status area and position-count table from the league database.
 * `of` composes the message for the slot due: a round-start line, then either an auction's last
 * purchase or, in other drafts, a late-draft starters warning, the gap to the team's next turn and
 * the last three picks. madeElsewhere describes picks another program made, and completed
 * describes a finished draft. positionCounts pairs each position's drafted count with its starters
 * and maximum. The helpers read roster and pick rows, and lines are joined with CRLF.
 */
#include "draft/DraftStatus.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/BidRules.h"
#include "draft/DraftModel.h"

#include <QSqlQuery>

namespace vork {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// The team's drafted players of the season, per position code.
QMap<QString, int> rosterCounts(League& league, const QString& team)
{
    QMap<QString, int> counts;
    QSqlQuery q = league.database().query(
        QStringLiteral("SELECT position FROM [player info] where [year] = ? and [fantasy team name] = ?"),
        {league.season(), team});
    while (q.next())
        counts[q.value(0).toString().toUpper()] += 1;
    return counts;
}
// A slot's player as the pick screens name him, "(skipped)" when passed by.
QString pickName(const QSqlQuery& q, int lastColumn)
{
    const QString last = q.value(lastColumn).toString().trimmed();
    const QString first = q.value(lastColumn + 1).toString().trimmed();
    QString name = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
    if (name.isEmpty())
        name = q.value(lastColumn + 2).toString().trimmed();
    return name.isEmpty() ? QStringLiteral("(skipped)") : name;
}

// "Last three league picks: Team 3: Tomlinson, LaDainian; Team 2: …", the
// latest first, of the slots before `beforeOverall`.
QString lastPicks(Database& db, int beforeOverall)
{
    QSqlQuery picks = db.query(
        QStringLiteral("select [fantasy team], [Last Name], [First Name], [player chosen] from [draft picks] "
                       "where [overall pick] < ? order by [overall pick] desc limit 3"),
        {beforeOverall});
    QStringList shown;
    while (picks.next())
        shown << picks.value(0).toString() + QStringLiteral(": ") + pickName(picks, 1);
    QString text = QStringLiteral("Last three league picks");
    if (!shown.isEmpty())
        text += QStringLiteral(": ") + shown.join(QStringLiteral("; "));
    return text;
}

// "Team 3 bought Tomlinson, LaDainian for $45.00 ($155.00 left)": the
// latest purchase before the slot `beforeOverall`, if there is one.
QString lastPurchase(League& league, int beforeOverall)
{
    Database& db = league.database();
    QSqlQuery q = db.query(
        QStringLiteral(
            "select p.[fantasy team], p.[Last Name], p.[First Name], p.[player chosen], i.[bid_amount] "
            "from [draft picks] p left join [player info] i on i.[year] = ? and "
            "i.[last name] = p.[last name] and i.[first name] = p.[first name] "
            "where p.[overall pick] < ? and ifnull(p.[last name], '') <> '' "
            "order by p.[overall pick] desc limit 1"),
        {league.season(), beforeOverall});
    if (!q.next() || q.value(1).toString().trimmed().isEmpty())
        return {};
    const QString team = q.value(0).toString();
    return QStringLiteral("%1 bought %2 for %3 (%4 left)")
        .arg(team, pickName(q, 1), dollarText(centsOf(q.value(4).toDouble())),
             dollarText(BidRules::remainingSalary(db, team, league.season())));
}
} // namespace

DraftStatus DraftStatus::of(League& league, const DraftCursor& c)
{
    DraftStatus status;
    Database& db = league.database();
    // A complete draft or no slot due gives an empty status.
    if (c.complete || c.pick <= 0)
        return status;
    if (c.pick == 1) {
        status.beep = true;
        status.text = QStringLiteral("Starting Round %1").arg(c.round) + kLineBreak;
    }
    // In an auction the round-start beep is cleared, and only the last purchase follows.
    if (league.auctionStyle) {
        status.beep = false;
        status.text += lastPurchase(league, c.overallPick);
        return status;
    }
    // Picks left, counting this one: with 16 rounds in round 14, 16 - 14 + 1 = 3.
    const int left = c.totalRounds - c.round + 1;
    QString needs;
    // Only in the last three rounds: 16 < 14 + 3 holds, while 16 < 13 + 3 does not.
    if (c.totalRounds < c.round + 3) {
        const QMap<QString, int> counts = rosterCounts(league, c.teamPicking);
        for (const QString& code : positionCodes()) {
            // Starters wanted minus drafted: 2 RB starters with 1 RB drafted gives "RB: 1".
            const int need = league.minStarters.value(code) - counts.value(code);
            if (need > 0)
                needs += QStringLiteral("%1: %2  ").arg(code).arg(need);
        }
    }
    if (!needs.isEmpty()) {
        status.beep = true;
        status.text +=
            QStringLiteral("WARNING - %1 has only %2 pick(s) left and the following starters are needed:")
                .arg(c.teamPicking, QString::number(left)) +
            kLineBreak + QStringLiteral("     ") + needs + kLineBreak;
    }
    QSqlQuery next =
        db.query(QStringLiteral("select [overall pick] from [draft picks] where [fantasy team] = ? and "
                                "[overall pick] > ? order by [overall pick] asc limit 1"),
                 {c.teamPicking, c.overallPick});
    if (!next.next()) {
        status.text += QStringLiteral("This is the last pick for ") + c.teamPicking;
    } else {
        // Picks between the two turns: with the next turn at 20 and the current pick 12, 7 come
        // between; 0 means back-to-back.
        const int between = next.value(0).toInt() - c.overallPick - 1;
        status.picksBeforeNextTurn = between;
        status.text +=
            between == 0 ? c.teamPicking + QStringLiteral(" also has the next pick")
                         : QStringLiteral("After %1 picks, there will be %2 more picks before he picks again")
                               .arg(c.teamPicking, QString::number(between));
    }
    status.text += kLineBreak + lastPicks(db, c.overallPick);
    return status;
}

// Names only the pick at `to`; when that slot has no row, the name part is empty.
QString DraftStatus::madeElsewhere(League& league, int from, int to)
{
    QSqlQuery q = league.database().query(
        QStringLiteral("select [fantasy team], [Last Name], [First Name], [player chosen] from [draft picks] "
                       "where [overall pick] = ?"),
        {to});
    const QString latest =
        q.next() ? q.value(0).toString() + QStringLiteral(": ") + pickName(q, 1) : QString();
    if (from == to)
        return QStringLiteral("Pick %1 was made by another program: %2").arg(QString::number(to), latest);
    return QStringLiteral("Picks %1 to %2 were made by another program; the last: %3")
        .arg(QString::number(from), QString::number(to), latest);
}

QString DraftStatus::completed(League& league)
{
    Database& db = league.database();
    QString text = QStringLiteral("The draft is complete.") + kLineBreak;
    // slotCount + 1 as the bound takes in every slot numbered up to the count of slots.
    const int slotCount = db.scalar(QStringLiteral("select count(*) from [draft picks]")).toInt();
    text += league.auctionStyle ? lastPurchase(league, slotCount + 1) : lastPicks(db, slotCount + 1);
    // A slot counts as passed by when its player chosen is null or empty.
    const int passedBy =
        db.scalar(QStringLiteral("select count(*) from [draft picks] where ifnull([player chosen], '') = ''"))
            .toInt();
    text += kLineBreak;
    text += passedBy == 0
                ? QStringLiteral("Every team's roster is on Fantasy Rosters, Projected Standings, "
                                 "Position Counts and Bye Week Check; Draft Board shows every pick.")
            : passedBy == 1
                ? QStringLiteral("1 slot was passed by: fill it with View/Modify Picks.")
                : QStringLiteral("%1 slots were passed by: fill them with View/Modify Picks.").arg(passedBy);
    return text;
}

// Positions whose maximum allows none are left out. The starters column caps the count at the
// starters, so 3 WR drafted with 2 starters reads "2/2".
QList<PositionCount> positionCounts(League& league, const QString& team)
{
    const QMap<QString, int> counts = rosterCounts(league, team);
    QSqlQuery own = league.database().query(
        QStringLiteral("select [limit_QB], [limit_RB], [limit_WR], [limit_TE], [limit_K], [limit_DT] "
                       "from [fantasy team names] where [Team name] = ?"),
        {team});
    const bool hasRow = own.next();
    QList<PositionCount> rows;
    for (const QString& code : positionCodes()) {
        const DrafteeLimit max = league.maxDraftees.value(code);
        const bool open = max.unlimited();
        if (!max.allowsAny())
            continue;
        const int count = counts.value(code);
        const int starters = league.minStarters.value(code);
        QString maximum = max.text();
        if (open) {
            // ST shows limit_DT; the positions without a team column show "U".
            const int column = code == u"ST" ? 5 : int(modelPositions().indexOf(code));
            maximum =
                column < 0 ? QStringLiteral("U") : QString::number(hasRow ? own.value(column).toInt() : 0);
        }
        rows << PositionCount{code, QStringLiteral("%1/%2").arg(std::min(count, starters)).arg(starters),
                              QStringLiteral("%1/%2").arg(count).arg(maximum)};
    }
    return rows;
}

} // namespace vork
