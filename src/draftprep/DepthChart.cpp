/*
 * Lists the players of one NFL team at one position for the current season, in depth order. Each
 * row carries the fantasy team that drafted the player, if any. teamQbFilter adds the league's
 * Team QB condition to the query.
 */
#include "draftprep/DepthChart.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <QSqlQuery>

namespace vork {

DepthChart::DepthChart(League& league) : m_league(league) {}

const QStringList& DepthChart::positions()
{
    return playerPositions();
}

QList<DepthEntry> DepthChart::list(const QString& nflTeam, const QString& position)
{
    // Sorted by situation, then by fantasy points with the highest first. Two players in the same
    // situation with 150 and 90 points appear in that order.
    QSqlQuery q = m_league.database().query(
        QStringLiteral("select [first name] || ' ' || [last name], [player situation], [fantasy points], "
                       "[last name], [first name], [fantasy team name] from [Player info] where ") +
            teamQbFilter(m_league.teamQB) +
            QStringLiteral(" and [NFL Team] = ? and [year] = ? and [position] = ? "
                           "order by [player situation], [fantasy points] desc"),
        {nflTeam, m_league.season(), position});
    QList<DepthEntry> result;
    while (q.next())
        result << DepthEntry{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return result;
}

} // namespace vork
