#pragma once

#include <functional>
#include <optional>
#include <QString>

namespace vork {

class Prompter;
struct League;

// From a cold start to the point where a league is opened or the chooser is
// shown. The single-instance check belongs to the program entry.
class Startup
{
public:
    enum class Action
    {
        EndProgram,
        OpenLeague,
        ShowChooser
    };

    // rootDirValue is what the configuration store gave for rootdir ("Error"
    // when it has none).
    static Action run(League& league, Prompter& prompter, const QString& rootDirValue);
    static QString missingRootDirMessage();

    // Before run(): on a first start (no rootdir yet) with the program's data
    // folder known, prepares `folder` as `vork-cli install` does and gives
    // it as the rootdir value; otherwise gives rootDirValue unchanged. None
    // when the folder could not be prepared (a message was shown).
    static std::optional<QString> firstStart(const QString& rootDirValue, const QString& dataFolder,
                                             const QString& folder, Prompter& prompter);
    static QString installFailedMessage(const QString& folder, const QString& reason);
};

// Opening and validating a league database and loading the program-wide values.
class LeagueOpener
{
public:
    enum class Outcome
    {
        Opened,      // show the main menu
        ShowChooser, // a message was shown; back to the chooser
        EndProgram,  // a fatal message was shown
    };
    using ProgressFn = std::function<void(int percent)>;

    static Outcome open(League& league, const QString& fileName, Prompter& prompter,
                        const ProgressFn& progress = {});
    static QString wrongSeasonMessage(int season);
};

} // namespace vork
