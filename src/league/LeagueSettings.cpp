#include "league/LeagueSettings.h"

#include "app/League.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <QLocale>

namespace vork {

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
    const int year = v.value(QStringLiteral("current year")).toInt();
    if (year < 1980 || year > kCurrentSeason)
        return QStringLiteral("Please enter a valid year");
    for (int n = 1; n <= 5; ++n) {
        if (v.value(secondsColumn(n)).toString().trimmed().isEmpty())
            v[secondsColumn(n)] = 0;
    }
    const QString bid = v.value(QStringLiteral("minimum_bid")).toString().remove(QLatin1Char(',')).trimmed();
    v[QStringLiteral("minimum_bid")] = bid.isEmpty() ? 0.0 : QLocale::c().toDouble(bid);
    m_db.updateRows(QStringLiteral("league info"), v,
                    QStringLiteral("rowid = (select min(rowid) from [league info])"));
    return std::nullopt;
}

void LeagueSettings::reload(League& league) const
{
    const Values v = load();
    const QVariant fpb = v.value(QStringLiteral("fpb_calc"));
    league.fpbCalc = fpb.isNull() ? 1 : fpb.toInt();
    league.auctionStyle = v.value(QStringLiteral("auction_style")).toBool();
    league.minimumBid = v.value(QStringLiteral("minimum_bid")).toDouble();
}

void LeagueSettings::setByeWeek(const QString& teamCode, int week)
{
    m_db.exec(QStringLiteral("update [NFL team names] set [bye week] = ? where [NFL Team Code] = ?"),
              {week, teamCode});
}

} // namespace vork
