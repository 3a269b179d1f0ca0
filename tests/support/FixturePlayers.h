#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace vork {
class Database;
}

namespace vork::test {

// One season row of a player (or an NFL team's row) of a test's own making,
// for tests where who the player is does not matter: the master data may
// change without them noticing.
struct Season
{
    QString lastName;
    QString firstName;
    int year = 2006;
    QString nflTeam = QStringLiteral("SD");
    QString position = QStringLiteral("RB");
    QMap<QString, QVariant> columns = {}; // any other columns of [Player info] and their values
};

// Inserts the rows into [Player info] in the order given, every value bound.
void addSeasons(Database& db, const QList<Season>& seasons);

// Puts a player on a slot as a draft leaves it, both sides agreeing: the
// slot names him, and his row of the season (made when he has none) carries
// the slot's team, round, overall pick and frozen mark.
void putOnSlot(Database& db, int overallPick, const QString& lastName, const QString& firstName,
               int year = 2006);

} // namespace vork::test
