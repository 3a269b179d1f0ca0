#include "FixturePlayers.h"

#include "db/Database.h"

namespace vork::test {

void addSeasons(Database& db, const QList<Season>& seasons)
{
    for (const Season& season : seasons) {
        QMap<QString, QVariant> values = season.columns;
        values.insert(QStringLiteral("Last Name"), season.lastName);
        values.insert(QStringLiteral("First Name"), season.firstName);
        values.insert(QStringLiteral("Year"), season.year);
        values.insert(QStringLiteral("NFL Team"), season.nflTeam);
        values.insert(QStringLiteral("Position"), season.position);
        db.insertRow(QStringLiteral("Player info"), values);
    }
}

} // namespace vork::test
