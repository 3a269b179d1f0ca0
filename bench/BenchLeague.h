#pragma once

#include "base/Prompter.h"

#include <QString>
#include <QStringList>

namespace vork {

class Database;
struct League;

namespace bench {

// The master databases the build made: draft.mdb (the 2006 season), the one
// the helpers copy unless told otherwise, and every master the build made.
QString builtMaster();
QStringList builtMasters();

// Says yes and OK to everything, as `--yes` does.
class YesPrompter : public Prompter
{
public:
    Answer show(const Message& message) override
    {
        return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
};

// Makes `folder/fileName`, a copy of `master` with `teams`
// fantasy teams ("Team 1" ...) of the default values, a switchback order of
// `rounds` rounds and a started draft, as `vork-cli team add`, `order --kind
// switchback --yes` and `draft start --yes` leave it. A draft that needs more
// than the master's season holds gets copies of the season's players (with
// suffixed last names), and more than 16 rounds raise every team's limits to
// add up to the rounds, so that the computer owners can fill every slot.
void prepareDraftLeague(const QString& folder, const QString& fileName, int teams, int rounds,
                        const QString& master = builtMaster());

// Makes `path`, a copy of `master` with its Player info
// replicated to `rows` rows (0: as shipped) by copying the master's rows with
// suffixed last names. `stale` clears every computed column, as a change of
// the scoring system and bye weeks leaves them, so that the fantasy point
// update rewrites every row.
void prepareScaledLeague(const QString& path, qint64 rows, bool stale, const QString& master = builtMaster());

// Clears every computed column of Player info (see prepareScaledLeague).
void clearComputedColumns(Database& db);

// Fills the first `picks` slots of a started draft with the season's best
// players by fantasy points, as the draft records them, and makes the next
// slot due.
void fillFirstPicks(League& league, int picks);

// Copies Player info rows with a suffix on the last name (a player of his
// own): binds the suffix, then (with `oneSeason`) the year, then the last
// rowid copied.
QString playerCopyStatement(Database& db, bool oneSeason);

// Opens a league file in `folder` as the programs do; false if it did not open.
bool openLeague(League& league, const QString& folder, const QString& fileName);

} // namespace bench
} // namespace vork
