#pragma once

#include <functional>
#include <QString>

namespace vork {

class DbError;
class Prompter;
struct League;

// The disk errors a user can do something about (free space, insert the
// medium, fix the path) and the "Disk Error" box each one gets.
namespace DiskErrors {

// True for 57, 61, 68, 71 and 76.
bool isDiskError(int number);
// The mount point that holds `path` (or the nearest existing folder above
// it): what the messages name as the drive.
QString driveOf(const QString& path);

enum class Outcome
{
    Done,   // the step ran to its end
    Stopped // the user cancelled, 76 was acknowledged, or another error was reported
};

// Runs `step`; when it throws a disk error, shows its box naming `drive` and
// runs the step again on Retry or OK (76 stops after OK). At most
// `maxAttempts` runs, so a disk that keeps failing ends the command. Any
// other error goes to the common error handler. `beforeMessage` runs before
// each box (to put the normal pointer back).
Outcome runStep(Prompter& prompter, League& league, const QString& drive, const std::function<void()>& step,
                const std::function<void()>& beforeMessage = {}, int maxAttempts = 10);

} // namespace DiskErrors
} // namespace vork
