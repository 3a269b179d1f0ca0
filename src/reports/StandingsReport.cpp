#include "reports/StandingsReport.h"

#include "base/League.h"
#include "draft/DraftMenuChecks.h"
#include "draftroom/TeamBoards.h"
#include "league/LeagueSettings.h"

namespace vork::StandingsReport {

bool prepare(League& league, Prompter& prompter, Progress& progress)
{
    if (!DraftMenuChecks::projectedStandings(league, prompter))
        return false;
    // The Player Positions screen may have changed them since the league was opened.
    loadPositionValues(league.database(), league);
    TeamBoards::computeStandings(league, progress);
    return true;
}

} // namespace vork::StandingsReport
