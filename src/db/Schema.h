#pragma once

#include <QStringList>

namespace vork {

class Database;

// The statements of the league schema, in file order, comments removed.
QStringList leagueSchemaStatements();
// Creates every table and index of a league (and master) database and
// records the schema version they make.
void createLeagueSchema(Database& db);

} // namespace vork
