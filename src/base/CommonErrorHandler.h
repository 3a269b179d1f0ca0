#pragma once

#include <functional>
#include <QString>

namespace vork {

class DbError;
class Prompter;
struct League;

// Reports an error that the command did not expect: a locked database, a
// damaged file (offering its repair), or anything else (logged, then shown).
void commonErrorHandler(Prompter& prompter, League& league, const DbError& error);
void commonErrorHandler(Prompter& prompter, League& league, int number, const QString& description);

// Runs one command under the error trap: an unexpected DbError or other
// exception goes to the common error handler. Returns false when it did, or
// when the command arrived through events that long work let run (refused).
bool runCommand(Prompter& prompter, League& league, const std::function<void()>& command);

// Said before a league is closed for repair: a read-only league stays open
// as it was. True when it refused.
bool refuseReadOnly(Prompter& prompter, const QString& path, const QString& title);

} // namespace vork
