#pragma once

#include <QString>

#include <functional>

namespace vork {

class DbError;
class Prompter;

// Reports an error that the command did not expect. The install folder is
// where the error log lives.
void commonErrorHandler(Prompter& prompter, const QString& installPath, int number, const QString& description);

// Runs one command under the error trap: an unexpected DbError or other
// exception goes to the common error handler. Returns false when it did.
bool runCommand(Prompter& prompter, const QString& installPath, const std::function<void()>& command);

} // namespace vork
