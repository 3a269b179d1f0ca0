#pragma once

#include <functional>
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
    static QString wrongSeasonMessage();
};

} // namespace vork
