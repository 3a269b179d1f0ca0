/*
 * Reads and writes one NFL team's season rows of the Player info table for the Team Summary
 * screen. columns() fixes the two grids' column lists. rows() selects three key fields followed by
 * one value per column, so Row::values lines up with columns(). write() turns one edited cell into
 * an update of one column of the player's season row. totals() sums the same players that rows()
 * returns for the players grid, because both use playerFilter().
 */
#include "stats/TeamSummary.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <QSqlQuery>

namespace vork {

const QString TeamSummary::kNoTeam = QStringLiteral("You must enter an NFL Team first");

namespace {
using Kind = SummaryColumn::Kind;

// fixed builds a read-only column, Text by default. stat builds an editable one, Number by
// default.
SummaryColumn fixed(const char* caption, const char* column, Kind kind = Kind::Text)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(column), kind, false};
}
SummaryColumn stat(const char* caption, const char* column, Kind kind = Kind::Number)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(column), kind, true};
}

const QString kPositions =
    QStringLiteral("([position] = 'QB' or [position] = 'RB' or [position] = 'WR' or [position] = 'TE')");

// SQL sum over no rows gives NULL, and this maps it to 0.
int sumOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toInt();
}
} // namespace

TeamSummary::TeamSummary(League& league) : m_league(league) {}

const QList<SummaryColumn>& TeamSummary::columns(Grid grid)
{
    // Built once on first call and returned by reference. Each entry's index is its grid column
    // and its index in Row::values.
    static const QList<SummaryColumn> kPlayers{
        fixed("Player Name", "full_name"),
        fixed("Pos", "position"),
        stat("Player Situation", "player situation", Kind::Text),
        stat("Age", "Player Age"),
        stat("NFL Experience", "NFL Experience"),
        stat("Passing Attempts", "Passing Attempts"),
        stat("Passing Completions", "Passing Completions"),
        stat("PY", "Passing Yards"),
        stat("Int", "Interceptions"),
        stat("PTD", "Passing TDs"),
        stat("Rushing Attempts", "rushing attempts"),
        stat("RY", "rushing yards"),
        stat("RTD", "rushing TDs"),
        stat("Receiving Completions", "receiving completions"),
        stat("Receiving yards", "receiving yards"),
        stat("CTD", "receiving TDs"),
        fixed("Fant Points", "fantasy points", Kind::Decimal),
        fixed("Adjusted Fantasy Points", "adjusted fantasy points", Kind::Decimal),
        fixed("Last name", "Last Name"),
        fixed("First name", "First Name"),
        stat("Lock Stats", "lock_stats", Kind::YesNo),
    };
    static const QList<SummaryColumn> kKickers{
        fixed("Player Name", "full_name"),
        fixed("Pos", "position"),
        stat("Player Situation", "player situation", Kind::Text),
        stat("Age", "Player Age"),
        stat("NFL Experience", "NFL Experience"),
        stat("XP", "extra points"),
        stat("Extra Point Attempts", "extra point attempts"),
        stat("FG", "fields goals"),
        stat("Field Goal Attempts", "field goal attempts"),
        stat("FG 17-29", "FG17-29"),
        stat("FG 30-39", "FG30-39"),
        stat("FG 40-49", "FG40-49"),
        stat("FG 50-99", "FG50-99"),
        fixed("Fant Points", "fantasy points", Kind::Decimal),
        fixed("Adjusted Fantasy Points", "adjusted fantasy points", Kind::Decimal),
        fixed("Last name", "Last Name"),
        fixed("First name", "First Name"),
        stat("Lock Stats", "lock_stats", Kind::YesNo),
    };
    return grid == Grid::Players ? kPlayers : kKickers;
}

QString TeamSummary::playerFilter() const
{
    // The two placeholders are bound from the caller's parameters in order: the team, then the
    // season.
    return teamQbFilter(m_league.teamQB) + QStringLiteral(" and [NFL Team] = ? and [year] = ? and ") +
           kPositions;
}

QList<TeamSummary::Row> TeamSummary::rows(Grid grid, const QString& nflTeam)
{
    QStringList select{QStringLiteral("[Last Name]"), QStringLiteral("[First Name]"),
                       QStringLiteral("[position]")};
    for (const SummaryColumn& c : columns(grid))
        select << (c.column == u"full_name" ? QStringLiteral("[first name] || ' ' || [last name]")
                                            : bracket(c.column));
    // Players are filtered by the Team QB rule and ordered by sort key, situation and then fantasy
    // points descending. Kickers skip that rule and have no fantasy-points order.
    const QString where = grid == Grid::Players
                              ? playerFilter() + QStringLiteral(" order by [sort key], [player situation], "
                                                                "[fantasy points] desc")
                              : QStringLiteral("[NFL Team] = ? and [year] = ? and [position] = 'K' "
                                               "order by [sort key], [player situation]");
    QSqlQuery q = m_league.database().query(
        QStringLiteral("select %1 from [Player info] where %2").arg(select.join(QStringLiteral(", ")), where),
        {nflTeam, m_league.season()});
    QList<Row> result;
    // The players list has 21 columns, so each row has 24 fields and values reads fields 3 to 23.
    // For kickers it is 18 columns and fields 3 to 20.
    const int count = int(columns(grid).size());
    while (q.next()) {
        Row row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), {}};
        for (int i = 0; i < count; ++i)
            row.values << q.value(3 + i);
        result << row;
    }
    return result;
}

bool TeamSummary::write(Grid grid, const Row& row, int column, const QVariant& value)
{
    const QList<SummaryColumn>& all = columns(grid);
    // An out-of-range index or a fixed column is refused before anything is converted.
    if (column < 0 || column >= all.size() || !all.at(column).editable)
        return false;
    const SummaryColumn& c = all.at(column);
    QVariant stored;
    switch (c.kind) {
    case Kind::Text:
        stored = value.toString().trimmed();
        break;
    case Kind::YesNo:
        // Yes/no is stored as 1 or 0.
        stored = value.toBool() ? 1 : 0;
        break;
    case Kind::Number:
    case Kind::Decimal: {
        const QString text = value.toString().trimmed();
        // A blank number cell stores 0 rather than being refused.
        if (text.isEmpty()) {
            stored = 0;
            break;
        }
        bool ok = false;
        const int number = text.toInt(&ok);
        // Only whole numbers of 0 or more pass. " 12 " stores 12, while "-3" and "4.5" are refused
        // and nothing is written.
        if (!ok || number < 0)
            return false;
        stored = number;
        break;
    }
    }
    // The row is found by last name, first name and the league's season, so the team plays no part
    // in the key.
    m_league.database().updateRows(QStringLiteral("Player info"), {{c.column, stored}},
                                   QStringLiteral("[Last Name] = ? and [First Name] = ? and [Year] = ?"),
                                   {row.lastName, row.firstName, m_league.season()});
    return true;
}

TeamSummary::Totals TeamSummary::totals(const QString& nflTeam)
{
    Database& db = m_league.database();
    const QVariantList params{nflTeam, m_league.season()};
    Totals t;
    QSqlQuery q =
        db.query(QStringLiteral(
                     "select sum([rushing attempts]), sum([rushing yards]), sum([rushing tds]), "
                     "sum([Interceptions]), sum([passing completions]), sum([Receiving Completions]), "
                     "sum([passing yards]), sum([Receiving yards]), sum([Receiving TDs]), sum([passing TDs]) "
                     "from [Player info] where ") +
                     playerFilter(),
                 params);
    // The fields are read in the select's order, not in the order of Totals' members.
    if (q.next()) {
        t.rushAtt = sumOf(q.value(0));
        t.rushYards = sumOf(q.value(1));
        t.rushTds = sumOf(q.value(2));
        t.passInt = sumOf(q.value(3));
        t.passComp = sumOf(q.value(4));
        t.recComp = sumOf(q.value(5));
        t.passYards = sumOf(q.value(6));
        t.recYards = sumOf(q.value(7));
        t.recTds = sumOf(q.value(8));
        t.passTds = sumOf(q.value(9));
    }
    // If the sum over passing or rushing touchdowns is NULL, the whole sum is NULL and counts as
    // 0.
    t.totalTds = sumOf(
        db.scalar(QStringLiteral("select sum([passing tds]) + sum([rushing tds]) from [player info] where ") +
                      playerFilter(),
                  params));
    // Extra points come from the team's kickers of the season, without the Team QB rule.
    t.extraPoints = sumOf(db.scalar(QStringLiteral("select sum([extra points]) from [player info] where "
                                                   "[NFL Team] = ? and [year] = ? and [position] = 'K'"),
                                    params));
    return t;
}

} // namespace vork
