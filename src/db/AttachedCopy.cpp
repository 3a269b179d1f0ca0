#include "db/AttachedCopy.h"

#include "db/Database.h"
#include "db/DbError.h"

namespace vork::AttachedCopy {

namespace {
QStringList columnsIn(Database& db, const QString& table, const QString& schema)
{
    QStringList names;
    // Table and schema are bound as parameters. A table that does not exist yields no rows, not an
    // error.
    QSqlQuery q = db.query(QStringLiteral("select name from pragma_table_info(?, ?)"), {table, schema});
    while (q.next())
        names << q.value(0).toString();
    return names;
}
} // namespace

QStringList sharedColumns(Database& db, const QString& table, const QString& schema)
{
    const QStringList theirs = columnsIn(db, table, schema);
    // An empty column list is taken to mean the table is missing, and it is reported with the
    // engine's not-found error.
    if (theirs.isEmpty())
        throw DbError(EngineError::TableNotFoundInStatement,
                      QStringLiteral("The database engine could not find the object (no such table: %1.%2)")
                          .arg(schema, table));
    QStringList shared;
    // Columns follow the open database's order and keep its spelling. The match is
    // case-insensitive, so "Name" and "NAME" pair up.
    for (const QString& column : columnsIn(db, table, QStringLiteral("main"))) {
        if (theirs.contains(column, Qt::CaseInsensitive))
            shared << column;
    }
    return shared;
}

int appendRows(Database& db, const QString& table, const QString& schema)
{
    QStringList names;
    for (const QString& column : sharedColumns(db, table, schema))
        names << bracket(column);
    const QString list = names.join(QStringLiteral(", "));
    // One list names both the target and the source columns, so each value lands in the column of
    // the same name. Columns found only in the open database are left to their defaults.
    return db.exec(QStringLiteral("insert into main.%1 (%2) select %2 from %3.%1")
                       .arg(bracket(table), list, bracket(schema)));
}

} // namespace vork::AttachedCopy

namespace vork {

AttachedFile::AttachedFile(Database& db, const QString& path, const QString& schema, Access access)
    : m_db(db), m_schema(schema)
{
    if (access == Access::ReadOnly)
        m_db.attachReadOnly(path, schema);
    else
        m_db.attach(path, schema);
}

AttachedFile::~AttachedFile()
{
    // A destructor must not throw, so a failed detach is swallowed.
    try {
        m_db.detach(m_schema);
    } catch (const DbError&) {
        // The connection has gone with the failure being reported; nothing stays attached.
    }
}

} // namespace vork
