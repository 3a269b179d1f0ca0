/*
 * Loads one player's seasons from the player info table for the yearly statistics grid, and
 * formats its cells. The columns() list drives both sides: load() turns each entry into one select
 * expression in that order, and each stored row keeps the same order, so display() and the grid
 * can read values by column index. load() reads three things in turn: the header from the player's
 * newest row, the flags and status from the row of the given season, then every season's values,
 * oldest first.
 */
#include "stats/YearlyStats.h"

#include "db/Database.h"
#include "db/ListFlags.h"
#include "db/Positions.h"

namespace vork {

const QList<YearlyStats::Column>& YearlyStats::columns()
{
    // Built once, on the first call, and returned by reference. The order matters because load()
    // selects in this order and rows keep it. The entries marked true (two averages, two
    // percentages and both fantasy point totals) show one decimal. The four computed sources are
    // plain names that load() matches exactly.
    static const QList<Column> all{
        {QStringLiteral("General"), QStringLiteral("Year"), QStringLiteral("Year")},
        {QStringLiteral("General"), QStringLiteral("NFL Team"), QStringLiteral("NFL Team")},
        {QStringLiteral("General"), QStringLiteral("Age"), QStringLiteral("Player Age")},
        {QStringLiteral("General"), QStringLiteral("Exp"), QStringLiteral("NFL Experience")},
        {QStringLiteral("General"), QStringLiteral("Games"), QStringLiteral("Games")},
        {QStringLiteral("Passing"), QStringLiteral("Att"), QStringLiteral("Passing Attempts")},
        {QStringLiteral("Passing"), QStringLiteral("Cmp"), QStringLiteral("Passing Completions")},
        {QStringLiteral("Passing"), QStringLiteral("Cmp %"), QStringLiteral("pass %"), true},
        {QStringLiteral("Passing"), QStringLiteral("Yds"), QStringLiteral("Passing Yards")},
        {QStringLiteral("Passing"), QStringLiteral("Avg/a"), QStringLiteral("passing avg"), true},
        {QStringLiteral("Passing"), QStringLiteral("TD"), QStringLiteral("Passing TDs")},
        {QStringLiteral("Passing"), QStringLiteral("2PT"), QStringLiteral("passing two-point conversions")},
        {QStringLiteral("Passing"), QStringLiteral("Int"), QStringLiteral("Interceptions")},
        {QStringLiteral("Rushing"), QStringLiteral("Att"), QStringLiteral("rushing attempts")},
        {QStringLiteral("Rushing"), QStringLiteral("Yds"), QStringLiteral("rushing yards")},
        {QStringLiteral("Rushing"), QStringLiteral("Avg"), QStringLiteral("rushing avg"), true},
        {QStringLiteral("Rushing"), QStringLiteral("TD"), QStringLiteral("rushing TDs")},
        {QStringLiteral("Rushing"), QStringLiteral("2PT"), QStringLiteral("rushing two-point conversions")},
        {QStringLiteral("Receiving"), QStringLiteral("Rec"), QStringLiteral("receiving completions")},
        {QStringLiteral("Receiving"), QStringLiteral("Yds"), QStringLiteral("receiving yards")},
        {QStringLiteral("Receiving"), QStringLiteral("TD"), QStringLiteral("receiving TDs")},
        {QStringLiteral("Receiving"), QStringLiteral("2PT"),
         QStringLiteral("receiving two-point conversions")},
        {QStringLiteral("Kicking"), QStringLiteral("XPM"), QStringLiteral("extra points")},
        {QStringLiteral("Kicking"), QStringLiteral("XPA"), QStringLiteral("extra point attempts")},
        {QStringLiteral("Kicking"), QStringLiteral("FGM"), QStringLiteral("fields goals")},
        {QStringLiteral("Kicking"), QStringLiteral("FGA"), QStringLiteral("field goal attempts")},
        {QStringLiteral("Kicking"), QStringLiteral("Pct"), QStringLiteral("FG %"), true},
        {QStringLiteral("Kicking"), QStringLiteral("17-29"), QStringLiteral("FG17-29")},
        {QStringLiteral("Kicking"), QStringLiteral("30-39"), QStringLiteral("FG30-39")},
        {QStringLiteral("Kicking"), QStringLiteral("40-49"), QStringLiteral("FG40-49")},
        {QStringLiteral("Kicking"), QStringLiteral("50-99"), QStringLiteral("FG50-99")},
        {QStringLiteral("Totals"), QStringLiteral("Fantasy Points"), QStringLiteral("fantasy points"), true},
        {QStringLiteral("Totals"), QStringLiteral("Adjusted Fantasy Points"),
         QStringLiteral("adjusted fantasy points"), true},
    };
    return all;
}

const QStringList& YearlyStats::flagCaptions()
{
    // Returns the program's list flag captions as they are.
    return listFlagCaptions();
}

QStringList YearlyStats::hiddenGroups(const QString& positionName)
{
    if (positionName == u"Quarterback")
        return {QStringLiteral("Receiving"), QStringLiteral("Kicking")};
    if (positionName == u"Running Back" || positionName == u"Wide Receiver" || positionName == u"Tight End")
        return {QStringLiteral("Passing"), QStringLiteral("Kicking")};
    if (positionName == u"Kicker")
        return {QStringLiteral("Passing"), QStringLiteral("Rushing"), QStringLiteral("Receiving")};
    // Any other position name, an empty one included, hides no group. The comparisons are exact,
    // so case matters.
    return {};
}

std::optional<YearlyStats> YearlyStats::load(Database& db, int season, const QString& lastName,
                                             const QString& firstName)
{
    YearlyStats stats;
    stats.lastName = lastName;
    stats.firstName = firstName;
    {
        // The header comes from the newest row of any year. A player with no row for the league's
        // season still gets a team, position and depth chart rank; a player with no row at all
        // gives nothing.
        QSqlQuery newest =
            db.query(QStringLiteral("select [fantasy team name], [position], [player situation] "
                                    "from [player info] where [last name] = ? and [first name] = ? "
                                    "order by [year] desc"),
                     {lastName, firstName});
        if (!newest.next())
            return std::nullopt;
        stats.fantasyTeam = newest.value(0).toString();
        stats.positionName = vork::positionName(newest.value(1).toString());
        stats.depthChartRank = newest.value(2).toString();
    }
    // Eight false flags to start with: when there is no row for `season`, the flags stay false and
    // the status stays empty, while the header and the seasons still load.
    stats.flags = QList<bool>(8, false);
    {
        QSqlQuery current =
            db.query(QStringLiteral("select sw1, sw2, sw3, sw4, sw5, sw6, sw7, sw8, [player status] "
                                    "from [player info] where [year] = ? and [last name] = ? and "
                                    "[first name] = ?"),
                     {season, lastName, firstName});
        if (current.next()) {
            // Values 0 to 7 are sw1 to sw8 in order; value 8 is the status.
            for (int i = 0; i < 8; ++i)
                stats.flags[i] = current.value(i).toBool();
            stats.status = current.value(8).toString();
        }
    }
    // Real division; a zero divisor gives Null, shown as an empty cell.
    QStringList select;
    // One expression per column, in columns() order, so seasons.value(i) lines up with
    // columns()[i]. For example, 15 completions on 20 attempts give 100.0 * 15 / 20 = 75.0, where
    // integer division would give 0.
    for (const Column& column : columns()) {
        if (column.source == u"pass %")
            select << QStringLiteral("100.0 * [passing completions] / nullif([passing attempts], 0)");
        else if (column.source == u"passing avg")
            select << QStringLiteral("1.0 * [passing yards] / nullif([passing attempts], 0)");
        else if (column.source == u"rushing avg")
            select << QStringLiteral("1.0 * [rushing yards] / nullif([rushing attempts], 0)");
        else if (column.source == u"FG %")
            select << QStringLiteral("100.0 * [fields goals] / nullif([field goal attempts], 0)");
        else
            select << bracket(column.source);
    }
    // Only the name pair filters here, so every season of the player is listed, whatever `season`
    // is.
    QSqlQuery seasons = db.query(QStringLiteral("select %1 from [player info] where [last name] = ? and "
                                                "[first name] = ? order by [year]")
                                     .arg(select.join(QStringLiteral(", "))),
                                 {lastName, firstName});
    while (seasons.next()) {
        QList<QVariant> row;
        // Exactly one value per column, matching the select list.
        for (int i = 0; i < columns().size(); ++i)
            row << seasons.value(i);
        stats.rows << row;
    }
    return stats;
}

QString YearlyStats::display(const Column& column, const QVariant& value)
{
    // Null from a zero divisor or a Null stored value shows as an empty cell.
    if (value.isNull())
        return {};
    // Marked columns are fixed to one decimal, so 75 shows as "75.0" and 7.456 as "7.5". Other
    // columns use the variant's own text.
    return column.oneDecimal ? QString::number(value.toDouble(), 'f', 1) : value.toString();
}

} // namespace vork
