#pragma once

#include <QString>
#include <QStringList>

namespace vork {

class Database;

// Copying rows from a database attached to the open one. The two files may
// come from different versions of the schema, so columns are named, never
// taken by position.
namespace AttachedCopy {

// The columns `table` has both in the open database and in the attached
// `schema`, in the open one's order. A table missing from the attached
// database is 3078, as a statement naming it would be.
QStringList sharedColumns(Database& db, const QString& table, const QString& schema);

// Appends to the open database's `table` every row of the same table in
// `schema`, by the columns both have; returns the rows copied.
int appendRows(Database& db, const QString& table, const QString& schema);

} // namespace AttachedCopy

// Attaches a file under `schema` for as long as it lives, and detaches it
// when the work ends, whichever way (made before a transaction, so that it
// outlives it).
class AttachedFile
{
public:
    enum class Access
    {
        ReadWrite,
        ReadOnly
    };
    AttachedFile(Database& db, const QString& path, const QString& schema, Access access = Access::ReadWrite);
    ~AttachedFile();
    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

private:
    Database& m_db;
    QString m_schema;
};

} // namespace vork
