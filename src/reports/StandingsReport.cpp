#include "reports/StandingsReport.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftMenuChecks.h"
#include "draftroom/TeamBoards.h"

namespace vork::StandingsReport {

bool prepare(League& league, Prompter& prompter, Progress& progress)
{
    if (!DraftMenuChecks::projectedStandings(league, prompter))
        return false;
    // The Player Positions screen may have changed them since the league was opened.
    reloadMinStarters(league);
    TeamBoards::computeStandings(league, progress);
    return true;
}

void reloadMinStarters(League& league)
{
    QSqlQuery positions = league.database().query(
        QStringLiteral("select [code], [min_starters] from [positions] order by rowid"));
    while (positions.next()) {
        const QString code = positions.value(0).toString();
        if (positionIndex(code) > 0)
            league.minStarters[code] = positions.value(1).toInt();
    }
}

} // namespace vork::StandingsReport
