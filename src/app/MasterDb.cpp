/*
 * Reads and writes the startup choice held in the defaultdb table of the master file. Each call
 * opens its own exclusive connection. read takes the first row, and both updates change only the
 * row with the smallest rowid, so ensureDefaultRow must have given the table a row before an
 * update has anything to change.
 */
#include "app/MasterDb.h"

#include "db/Database.h"

namespace vork {

void MasterDb::ensureDefaultRow()
{
    auto db = Database::open(m_path, OpenMode::Exclusive);
    try {
        db->exec(
            QStringLiteral("create table [defaultdb] (dboption integer not null default 0, dbname text)"));
    } catch (const DbError&) {
        // The table normally exists.
    }
    if (db->scalar(QStringLiteral("select count(*) from defaultdb")).toInt() == 0)
        db->exec(QStringLiteral("insert into defaultdb (dboption, dbname) values (0, '')"));
}

MasterDb::StartupChoice MasterDb::read()
{
    auto db = Database::open(m_path, OpenMode::Exclusive);
    const auto row = db->firstRow(QStringLiteral("defaultdb"));
    if (!row)
        return {};
    return {row->value(QStringLiteral("dboption")).toBool(), row->value(QStringLiteral("dbname")).toString()};
}

void MasterDb::setAutomatic(bool automatic)
{
    auto db = Database::open(m_path, OpenMode::Exclusive);
    // With no row in the table this update changes nothing; with several rows only the first by
    // rowid changes.
    db->exec(
        QStringLiteral("update defaultdb set dboption = ? where rowid = (select min(rowid) from defaultdb)"),
        {automatic ? 1 : 0});
}

void MasterDb::setStartup(bool automatic, const QString& fileName)
{
    auto db = Database::open(m_path, OpenMode::Exclusive);
    db->exec(QStringLiteral("update defaultdb set dboption = ?, dbname = ? "
                            "where rowid = (select min(rowid) from defaultdb)"),
             {automatic ? 1 : 0, fileName});
}

} // namespace vork
