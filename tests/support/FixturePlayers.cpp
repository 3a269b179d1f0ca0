/*
 * Writes test-made player rows into a league database. addSeasons merges each Season's extra
 * columns with its five named fields and inserts one [Player info] row per season. putOnSlot names
 * a player on a [draft picks] slot, creates his season row through addSeasons when none exists,
 * then copies the slot's values onto his row.
 */
#include "FixturePlayers.h"

#include "db/Database.h"

namespace vork::test {

void addSeasons(Database& db, const QList<Season>& seasons)
{
    for (const Season& season : seasons) {
        // The named fields are inserted after this copy, so a same-named key in columns is
        // overwritten by the field's value.
        QMap<QString, QVariant> values = season.columns;
        values.insert(QStringLiteral("Last Name"), season.lastName);
        values.insert(QStringLiteral("First Name"), season.firstName);
        values.insert(QStringLiteral("Year"), season.year);
        values.insert(QStringLiteral("NFL Team"), season.nflTeam);
        values.insert(QStringLiteral("Position"), season.position);
        db.insertRow(QStringLiteral("Player info"), values);
    }
}

void putOnSlot(Database& db, int overallPick, const QString& lastName, const QString& firstName, int year)
{
    // The slot's display name is "Last, First": Manning and Peyton give "Manning, Peyton".
    db.exec("update [draft picks] set [player chosen] = ?, [last name] = ?, [first name] = ? "
            "where [overall pick] = ?",
            {lastName + ", " + firstName, lastName, firstName, overallPick});
    const QVariant found = db.scalar("select count(*) from [Player info] where [Last Name] = ? and "
                                     "[First Name] = ? and [Year] = ?",
                                     {lastName, firstName, year});
    // Only a missing season row is created, so a second call for the same player adds no
    // duplicate.
    if (found.toInt() == 0)
        addSeasons(db, {{lastName, firstName, year}});
    // The row is matched on name alone, not year; ifnull turns an empty frozen mark on the slot
    // into 0.
    db.exec("update [Player info] set ([Fantasy Team Name], [round], [overall pick], [Frozen]) = "
            "(select [fantasy team], [round], [overall pick], ifnull([frozen], 0) from [draft picks] "
            "where [overall pick] = ?) where [Last Name] = ? and [First Name] = ?",
            {overallPick, lastName, firstName});
}

} // namespace vork::test
