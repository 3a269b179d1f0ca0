#pragma once

#include <QStringList>
#include <QTextStream>

namespace vork {

// The command line tool: same logic as the screens, never asks a question.
// Returns the process exit code.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace vork
