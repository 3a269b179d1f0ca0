/*
 * Reads and writes the league info row and the NFL team names table, and copies league-wide
 * settings from the database into the in-memory League. Reads take the first row and writes
 * address the row with the lowest rowid, so a table with several rows is edited only in that row.
 * save checks the year, turns empty numeric fields into 0 and rewrites that row from the whole
 * column map; loadProgramValues later copies the stored values into League, with the position
 * limits loaded last.
 */
#include "league/LeagueSettings.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <QLocale>

namespace vork {

// Each column of the first row becomes a map entry keyed by its field name; with no row the map is
// empty.
LeagueSettings::Values LeagueSettings::load() const
{
    Values values;
    const auto row = m_db.firstRow(QStringLiteral("league info"));
    if (row) {
        for (int i = 0; i < row->count(); ++i)
            values.insert(row->fieldName(i), row->value(i));
    }
    return values;
}

std::optional<QString> LeagueSettings::save(Values& v)
{
    // A missing or non-numeric year converts to 0 and is then refused by the 1980 check.
    const int year = v.value(QStringLiteral("current year")).toInt();
    // A season the league holds no players of would leave it unable to open.
    if (year < 1980 || !holdsSeason(m_db, year))
        return QStringLiteral("Please enter a valid year");
    // Timer slots 1 to 5, matching the t1seconds to t5seconds columns.
    for (int n = 1; n <= 5; ++n) {
        if (v.value(secondsColumn(n)).toString().trimmed().isEmpty())
            v[secondsColumn(n)] = 0;
    }
    if (v.value(QStringLiteral("play_sounds_limit")).toString().trimmed().isEmpty())
        v[QStringLiteral("play_sounds_limit")] = 0;
    // Commas are removed and the C locale parses, so "1,250.50" becomes 1250.5 whatever the user's
    // locale; empty text becomes 0.0.
    const QString bid = v.value(QStringLiteral("minimum_bid")).toString().remove(QLatin1Char(',')).trimmed();
    v[QStringLiteral("minimum_bid")] = bid.isEmpty() ? 0.0 : QLocale::c().toDouble(bid);
    m_db.updateRows(QStringLiteral("league info"), v,
                    QStringLiteral("rowid = (select min(rowid) from [league info])"));
    return std::nullopt;
}

void LeagueSettings::setAutoPick(bool on)
{
    m_db.exec(QStringLiteral("update [league info] set [auto_pick] = ? "
                             "where rowid = (select min(rowid) from [league info])"),
              {on ? 1 : 0});
}

QList<LeagueSettings::NflTeam> LeagueSettings::nflTeams() const
{
    QList<NflTeam> out;
    QSqlQuery q = m_db.query(QStringLiteral("select [NFL Team Code], [NFL Team Name], [bye week] "
                                            "from [NFL team names] order by [NFL team name]"));
    while (q.next())
        out << NflTeam{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

std::optional<QString> LeagueSettings::setByeWeek(const QString& teamCode, const QString& week)
{
    bool whole = false;
    // toInt with its ok flag refuses fractions and text: "3.5" or "x" fail, " 9 " gives 9.
    const int number = week.trimmed().toInt(&whole);
    if (!whole || number < 1 || number > 17)
        return QStringLiteral("Please enter a bye week from 1 to 17");
    m_db.exec(QStringLiteral("update [NFL team names] set [bye week] = ? where [NFL Team Code] = ?"),
              {number, teamCode});
    return std::nullopt;
}

void loadProgramValues(Database& db, League& league)
{
    if (const auto info = db.firstRow(QStringLiteral("league info"))) {
        const auto v = [&info](const char* column) { return info->value(QString::fromLatin1(column)); };
        league.currentYear = v("current year").toInt();
        league.dontUseTE = v("dont use te").toBool();
        league.teamQB = v("team_qb").toBool();
        // A null fpb_calc falls back to 1; any other value is taken as an integer.
        league.fpbCalc = v("fpb_calc").isNull() ? 1 : v("fpb_calc").toInt();
        league.auctionStyle = v("auction_style").toBool();
        league.minimumBid = centsOf(v("minimum_bid").toDouble());
        // Missing in a read-only file of an older layout: off.
        league.autoPick = v("auto_pick").toBool();
        // Parsed as an ISO date; text that is not one gives a null QDate.
        league.projectionsAsOf = QDate::fromString(v("ProjectionsDate").toString(), Qt::ISODate);
    }
    // Position limits load even when league info has no row.
    loadPositionValues(db, league);
}

void loadPositionValues(Database& db, League& league)
{
    QSqlQuery positions = db.query(
        QStringLiteral("select [code], [max_draftees], [min_starters] from [positions] order by rowid"));
    while (positions.next()) {
        const QString code = positions.value(0).toString();
        // Codes for which positionIndex returns 0 are skipped, so their entries in league are not
        // written.
        if (positionIndex(code) == 0)
            continue;
        league.maxDraftees[code] = DrafteeLimit::parse(positions.value(1).toString());
        league.minStarters[code] = positions.value(2).toInt();
    }
}

} // namespace vork
