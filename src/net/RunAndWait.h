#pragma once

#include <QString>
#include <QStringList>

namespace vork {

// Starts a program and waits, without a time limit, until it exits; window
// events run meanwhile (marked as running on top of long work, so no command
// starts under the wait). Returns its exit code; -1 at once for a program
// that cannot be started, and -1 for one that crashed.
int runAndWait(const QString& program, const QStringList& arguments);
// The same for a command line, split into the program and its arguments as
// a shell would split it (double quotes keep a word with spaces whole); no
// shell runs it.
int runAndWait(const QString& commandLine);

} // namespace vork
