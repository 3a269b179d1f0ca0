#pragma once

#include <functional>
#include <QString>

namespace vork {

class Prompter;
struct League;

// "&Backup" and "&Restore": the league database copied whole to a folder the
// user chose, or back from it, under its own file name, while it is closed.
// Either copy goes to a scratch file beside its target that replaces the
// target only once complete, so a full disk or a stopped program leaves the
// old file whole. A restore takes only a readable league database.
class BackupRestore
{
public:
    enum class Direction
    {
        Backup,
        Restore
    };
    enum class Outcome
    {
        Refused, // stopped before the league was closed: nothing changed
        Copied,  // copied, said so, and the league opened again
        Stopped, // the copy failed or was cancelled; the league opened again
    };

    BackupRestore(League& league, Prompter& prompter, Direction direction);

    // Runs just before the league is closed: the screens that may hold it
    // close then.
    void setBeforeClosing(std::function<void()> closeScreens) { m_beforeClosing = std::move(closeScreens); }

    // The whole command on `folder`, from the same-folder refusal to the
    // league opened again.
    Outcome run(const QString& folder);

    // The copy's path: the league's file name in `folder`.
    static QString copyPathIn(const QString& folder, const QString& fileName);
    // Whether two paths name one folder (links followed).
    static bool sameFolder(const QString& a, const QString& b);
    // Why `path` is no league database that can be read (not a database,
    // tables of the league missing, damaged); empty when it is one.
    static QString leagueProblem(const QString& path);
    static QString successText(Direction direction);

private:
    bool refuse(const QString& folder, const QString& other);
    void copy(const QString& other);

    League& m_league;
    Prompter& m_prompter;
    Direction m_direction;
    std::function<void()> m_beforeClosing;
};

} // namespace vork
