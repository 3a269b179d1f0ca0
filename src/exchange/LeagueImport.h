#pragma once

#include <functional>
#include <optional>
#include <QList>
#include <QString>

namespace vork {

class Database;
class Prompter;
struct League;

// Import League Info: groups of tables copied from another league file into
// the open one, replacing what it holds. The other file is attached by a
// bound path and only read.
class LeagueImport
{
public:
    // In the order they are copied.
    enum class Group
    {
        LeagueInformation,
        FantasyTeams,
        PlayerPositions,
        ScoringSystem,
        DraftOrder,
        Rosters,
    };
    static const QList<Group>& allGroups();
    // The caption of the group's box.
    static QString caption(Group group);
    // The group's word on vork-cli's command line (league, teams, positions,
    // scoring, order, rosters).
    static QString word(Group group);
    static std::optional<Group> groupOfWord(const QString& word);

    static const QString& title(); // "Import League Info"
    // `fileName` in `folder`, one separator between them.
    static QString sourcePath(const QString& folder, const QString& fileName);
    static QString notValidMessage(const QString& source);

    // Copies the chosen groups (any order given; copied in the groups'
    // order) from the league file at `source` into `league`'s open database,
    // in one transaction under the write lock: a failure leaves it as it
    // was. A source missing a table to copy is 3078 (a file that is no
    // database at all too). Afterwards `league.dontUseTE` follows the file
    // when the positions came over. Returns the groups copied.
    static QList<Group> run(League& league, const QString& source, const QList<Group>& groups);

    // The same on a database with no league loaded, inside a transaction the
    // caller holds, from a file already attached as `schema`.
    static void copyGroups(Database& db, const QString& schema, const QList<Group>& groups);

    // The checks of "&Import" before anything is written: nothing chosen,
    // the open league's own file name, the warning question, a file that is
    // not there. Returns the source path when the import may go ahead.
    static std::optional<QString> checkChoice(Prompter& prompter, const League& league, const QString& folder,
                                              const QString& fileName);

    // Runs the import of a checked choice: the disk-error boxes with Retry
    // (naming `drive`), the invalid-file warning, the common error handler
    // for the rest. `beforeMessage` runs before any box (the status window
    // goes). True when imported.
    static bool runChecked(Prompter& prompter, League& league, const QString& source,
                           const QList<Group>& groups, const QString& drive,
                           const std::function<void()>& beforeMessage = {});
};

} // namespace vork
