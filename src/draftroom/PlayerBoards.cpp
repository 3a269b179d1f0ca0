/*
 * Builds and runs the SQL behind the player boards, all on [player info] for one year. kColumns is
 * the shared select list; boardPlayer reads its values by position, so the two must stay in step.
 * remaining appends the free-player, Team QB, position and NFL team conditions and an order from
 * kSortOrders. listed appends one list's flag column. The caption lists are built from the same
 * tables, so a caption's index there is its row in the table.
 */
#include "draftroom/PlayerBoards.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <algorithm>
#include <QSqlQuery>

namespace vork {

namespace {

// Ends in "where [year] = ?", so callers append " and ..." clauses and bind the season first. Null
// yards or TDs count as 0: passing null, rushing 50 and receiving 20 make 70.
const QString kColumns = QStringLiteral(
    "select [player situation], [bye week], [last name], [first name], [player status], "
    "ifnull([passing yards], 0) + ifnull([rushing yards], 0) + ifnull([receiving yards], 0) as [total "
    "yards], "
    "ifnull([passing tds], 0) + ifnull([rushing tds], 0) + ifnull([receiving tds], 0) as [total tds], "
    "[Last Name] || ', ' || [First Name] as [Player Name], [Position], [NFL Team], [Fantasy Points], "
    "[Adjusted Fantasy Points], [Player age], [NFL Experience], [fantasy team name] "
    "from [player info] where [year] = ?");

// `orderBy` is put into the SQL as written, after "order by".
struct SortOrder
{
    const char* caption;
    const char* orderBy;
};

// Names and rows tie-break every order, so that equal values list the same way each time.
const SortOrder kSortOrders[] = {
    {"Adj Fantasy Points", "[adjusted fantasy points] desc"},
    {"Fantasy Points", "[fantasy points] desc"},
    {"Player Name", "[last name] asc, [first name] asc"},
    {"Total Yards", "[total yards] desc"},
    {"Total TD's", "[total tds] desc"},
    {"Position/Fant Pts", "[sort key] asc, [fantasy points] desc"},
    {"NFL Team/Fant Pts", "[NFL Team] asc, [fantasy points] desc"},
    {"Bye Week", "[Bye Week] asc"},
    {"Player Age", "[Player Age] asc"},
    {"NFL Experience", "[NFL Experience] desc"},
    {"Situation/Fant Pts", "[player situation] asc, [fantasy points] desc"},
};

// A player is on the list when this flag column is not 0.
struct FlagList
{
    const char* caption;
    const char* flag; // the column of Player info
};

// In the order the choice list offers them.
const FlagList kLists[] = {
    {"Age is a concern", "[sw1]"},
    {"Injury risk", "[sw7]"},
    {"Playing for a new team", "[sw3]"},
    {"Returning from injury", "[sw2]"},
    {"Sleeper", "[sw6]"},
    {"Stock down", "[sw5]"},
    {"Stock up", "[sw4]"},
    {"70% of carries", "[sw8]"},
};

// Indexes follow the select order of kColumns, 0 through 14.
BoardPlayer boardPlayer(const QSqlQuery& q)
{
    BoardPlayer p;
    p.situation = q.value(0).toString();
    p.byeWeek = q.value(1);
    p.lastName = q.value(2).toString();
    p.firstName = q.value(3).toString();
    p.status = q.value(4).toString();
    // A null total reads as 0.
    p.totalYards = q.value(5).toLongLong();
    p.totalTds = q.value(6).toLongLong();
    p.name = q.value(7).toString();
    p.position = q.value(8).toString();
    p.nflTeam = q.value(9).toString();
    p.fantasyPoints = q.value(10).toDouble();
    p.adjustedPoints = q.value(11).toDouble();
    p.age = q.value(12);
    p.experience = q.value(13);
    p.fantasyTeam = q.value(14).toString();
    return p;
}

QList<BoardPlayer> rowsOf(QSqlQuery q)
{
    QList<BoardPlayer> rows;
    // Reads every row; a query with no rows gives an empty list.
    while (q.next())
        rows << boardPlayer(q);
    return rows;
}

bool teamRow(const QString& position)
{
    // Defense and special teams rows, in any letter case.
    return position.compare(QStringLiteral("DT"), Qt::CaseInsensitive) == 0 ||
           position.compare(QStringLiteral("ST"), Qt::CaseInsensitive) == 0;
}

} // namespace

qint64 BoardPlayer::shownYards() const
{
    // The stored total is kept for sorting; only the shown value is 0.
    return teamRow(position) ? 0 : totalYards;
}

qint64 BoardPlayer::shownTds() const
{
    return teamRow(position) ? 0 : totalTds;
}

PlayerBoards::PlayerBoards(League& league) : m_league(league) {}

const QStringList& PlayerBoards::sortOrders()
{
    // Built once, in table order, so indexOf on a caption gives its row in kSortOrders.
    static const QStringList kCaptions = [] {
        QStringList captions;
        for (const SortOrder& order : kSortOrders)
            captions << QString::fromLatin1(order.caption);
        return captions;
    }();
    return kCaptions;
}

const QStringList& PlayerBoards::listNames()
{
    static const QStringList kNames = [] {
        QStringList names;
        for (const FlagList& list : kLists)
            names << QString::fromLatin1(list.caption);
        return names;
    }();
    return kNames;
}

QList<int> PlayerBoards::seasons() const
{
    return m_league.seasonAndHistory();
}

QStringList PlayerBoards::positionsInUse() const
{
    QStringList codes;
    for (const QString& code : positionCodes()) {
        // A position missing from maxDraftees is looked up as a default value.
        if (m_league.maxDraftees.value(code).allowsAny())
            codes << code;
    }
    return codes;
}

QList<BoardPlayer> PlayerBoards::remaining(const RemainingFilter& filter)
{
    // A season of 0 means the league's season. It is the first bind, for "[year] = ?".
    QVariantList params{filter.season ? filter.season : m_league.season()};
    QString sql =
        kColumns + QStringLiteral(" and [fantasy team name] is null and ") + teamQbFilter(m_league.teamQB);
    for (const QString& code : positionCodes()) {
        // Every position not checked gets its own "<> ?" clause. With QB and RB checked among QB,
        // RB, WR and TE, WR and TE are excluded. An empty list excludes every code.
        if (!filter.positions.contains(code, Qt::CaseInsensitive)) {
            sql += QStringLiteral(" and [position] <> ?");
            params << code;
        }
    }
    if (!filter.nflTeam.isEmpty()) {
        sql += QStringLiteral(" and [NFL Team] = ?");
        params << filter.nflTeam;
    }
    // An unknown or empty caption gives -1, which becomes the first order. Last and first names
    // then break ties.
    const qsizetype order = std::max<qsizetype>(sortOrders().indexOf(filter.order), 0);
    sql += QStringLiteral(" order by %1, [last name], [first name]")
               .arg(QLatin1String(kSortOrders[order].orderBy));
    return rowsOf(m_league.database().query(sql, params));
}

QList<BoardPlayer> PlayerBoards::listed(const QString& listName, bool includeDrafted)
{
    const qsizetype list = listNames().indexOf(listName);
    // An unknown list name returns nothing and runs no query.
    if (list < 0)
        return {};
    QString sql = kColumns;
    if (!includeDrafted)
        sql += QStringLiteral(" and [fantasy team name] is null");
    // In SQL a null flag is not "<> 0", so such players are left out.
    sql += QStringLiteral(" and %1 <> 0 order by [adjusted fantasy points] desc, [last name], [first name]")
               .arg(QLatin1String(kLists[list].flag));
    // Lists always use the league's season.
    return rowsOf(m_league.database().query(sql, {m_league.season()}));
}

QList<QPair<QString, QString>> PlayerBoards::nflTeams()
{
    QList<QPair<QString, QString>> teams;
    QSqlQuery q = m_league.database().query(QStringLiteral(
        "select [NFL Team Code], [NFL Team Name] from [NFL team names] order by [NFL Team Name]"));
    while (q.next())
        teams.append({q.value(0).toString(), q.value(1).toString()});
    return teams;
}

} // namespace vork
