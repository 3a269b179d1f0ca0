/*
 * Reads a league database's stored season and whether it holds player rows for a season, and lists
 * the four seasons that the screens offer.
 */
#include "base/League.h"

namespace vork {

int storedSeason(Database& db)
{
    return db.scalar(QStringLiteral("select [current year] from [league info] order by rowid limit 1"))
        .toInt();
}

QList<int> League::seasonAndHistory() const
{
    const int newest = season();
    // A season of 10 gives 10, 9, 8, 7.
    return {newest, newest - 1, newest - 2, newest - 3};
}

bool holdsSeason(Database& db, int season)
{
    return db.scalar(QStringLiteral("select exists (select 1 from [Player info] where [year] = ?)"), {season})
        .toBool();
}

} // namespace vork
