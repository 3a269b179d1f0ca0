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
} // namespace vork
