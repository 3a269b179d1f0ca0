#pragma once

#include <QStringList>

namespace vork {

class Database;

// A plain-text account of a league database: settings, players per season
// and position, fantasy teams and draft state.
QStringList describeLeague(Database& db);

} // namespace vork
