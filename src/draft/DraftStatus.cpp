#include "draft/DraftStatus.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"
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
} // namespace

DraftStatus DraftStatus::of(League& league, const DraftCursor& c)
{
    DraftStatus status;
    Database& db = league.database();
    if (c.complete || c.pick <= 0)
        return status;
    if (c.pick == 1) {
        status.beep = true;
        status.text = QStringLiteral("Starting Round %1").arg(c.round) + kLineBreak;
    }
    if (league.auctionStyle) {
        status.beep = false;
        return status;
    }
    const int left = c.totalRounds - c.round + 1;
    QString needs;
    if (c.totalRounds < c.round + 3) {
        const QMap<QString, int> counts = rosterCounts(league, c.teamPicking);
        for (const QString& code : positionCodes()) {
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
        const int between = next.value(0).toInt() - c.overallPick - 1;
        status.picksBeforeNextTurn = between;
        status.text +=
            between == 0 ? c.teamPicking + QStringLiteral(" also has the next pick")
                         : QStringLiteral("After %1 picks, there will be %2 more picks before he picks again")
                               .arg(c.teamPicking, QString::number(between));
    }
    status.text += kLineBreak;
    QString last = QStringLiteral("Last three league picks: ");
    QSqlQuery picks =
        db.query(QStringLiteral("select [First Name], [Last Name], [player chosen] from [draft picks] where "
                                "[overall pick] < ? order by [overall pick] desc limit 3"),
                 {c.overallPick});
    while (picks.next()) {
        QString name = (picks.value(0).toString() + QLatin1Char(' ') + picks.value(1).toString()).trimmed();
        if (name.isEmpty())
            name = picks.value(2).toString().trimmed();
        last += (name.isEmpty() ? QStringLiteral("(skipped)") : name) + QStringLiteral(", ");
    }
    last.chop(2);
    status.text += last;
    return status;
}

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
