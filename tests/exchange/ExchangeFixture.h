#pragma once

#include "app/SampleLeague.h"
#include "base/League.h"
#include "db/Database.h"
#include "TempInstall.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace vork::test {

// Every row a query gives as text, sorted, so two files' tables compare
// whatever order their rows were stored in.
inline QStringList rowsOfQuery(Database& db, const QString& sql, const QVariantList& values = {})
{
    QStringList rows;
    QSqlQuery q = db.query(sql, values);
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline QStringList rowsOf(Database& db, const QString& table, const QString& columns = QStringLiteral("*"))
{
    return rowsOfQuery(db, QStringLiteral("select %1 from [%2]").arg(columns, table));
}

// The rows, of every season, of the players on a fantasy team in `source`.
inline int rowsOfRostered(Database& db, Database& source)
{
    int rows = 0;
    QSqlQuery kept = source.query(QStringLiteral(
        "select distinct [last name], [first name] from [player info] where [fantasy team name] > ''"));
    while (kept.next())
        rows += db.scalar(QStringLiteral("select count(*) from [player info] where [last name] = ? and "
                                         "[first name] = ?"),
                          {kept.value(0), kept.value(1)})
                    .toInt();
    return rows;
}

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Last season's league as a user leaves it: the sample's twelve teams and
// switchback order, settings of its own, and a draft half made, with three
// players on teams (one of them frozen on his slot).
inline QString lastSeasonsLeague(const TempInstall& install, const QString& name, int season = 0)
{
    SampleLeague::create(install.path(), name, season);
    const QString path = install.file(name + QStringLiteral(".vrk"));
    auto db = Database::open(path, OpenMode::Shared);
    const int year = storedSeason(*db);
    db->exec(
        "update [league info] set [league name] = 'Old Timers', [Draft Rounds] = 15, [auction_style] = 0, "
        "[minimum_bid] = 3, [t1seconds] = 45, [t1sound] = 'horn.wav', [rec_kicker] = 14, [team_qb] = 0, "
        "[t1play] = 0, [ProjectionsDate] = '2005-08-01'");
    db->exec("update [positions] set [max_starters] = 4 where [code] = 'WR'");
    db->exec("update [scoring system] set [Passing TD] = 6 where [position] = 'QB'");
    db->exec(
        "insert into [scoring system detail] ([position], [scoring code], [Starting Value], [ending value], "
        "[points]) values ('QB', 'P', 300, 399, 3)");
    db->exec("update [draft info] set [overall pick] = 4");
    // The three best players of the season, picked in the first three slots.
    QSqlQuery best =
        db->query("select [last name], [first name], [nfl team], [position] from [player info] "
                  "where [year] = ? and [last name] <> 'Team QB' order by [fantasy points] desc limit 3",
                  {year});
    for (int pick = 1; best.next(); ++pick) {
        const QString team =
            db->scalar("select [fantasy team] from [draft picks] where [overall pick] = ?", {pick})
                .toString();
        const QVariantList who{best.value(0), best.value(1)};
        db->exec("update [draft picks] set [player chosen] = ?, [last name] = ?, [first name] = ?, [nfl "
                 "team] = ?, "
                 "[position] = ?, [frozen] = ? where [overall pick] = ?",
                 {best.value(0).toString() + ", " + best.value(1).toString(), best.value(0), best.value(1),
                  best.value(2), best.value(3), pick == 1 ? 1 : 0, pick});
        db->exec("update [player info] set [fantasy team name] = ?, [round] = 1, [overall pick] = ?, "
                 "[frozen] = ?, [bid_amount] = 7 where [last name] = ? and [first name] = ? and [year] = ?",
                 {team, pick, pick == 1 ? 1 : 0, best.value(0), best.value(1), year});
    }
    return path;
}

} // namespace vork::test
