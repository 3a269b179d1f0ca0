#include "app/ProgramMenus.h"

#include "draftroom/DraftMenuTargets.h"
#include "exchange/ProjectionUpdateTargets.h"
#include "leaguesetup/LeagueMenuTargets.h"
#include "net/NetMenuTargets.h"
#include "reports/ReportingMenu.h"
#include "scoring/ScoringMenuTargets.h"
#include "stats/StatsMenuTargets.h"

namespace vork {

MenuTargets programMenuTargets()
{
    MenuTargets targets;
    registerShellMenuTargets(targets);
    registerLeagueMenuTargets(targets);
    registerScoringMenuTargets(targets);
    registerStatsMenuTargets(targets);
    registerDraftMenuTargets(targets);
    registerReportingMenuTargets(targets);
    registerNetMenuTargets(targets);
    registerProjectionUpdateTargets(targets);
    return targets;
}

} // namespace vork
