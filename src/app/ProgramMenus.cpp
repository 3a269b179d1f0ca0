#include "app/ProgramMenus.h"

#include "draftroom/DraftMenuTargets.h"
#include "exchange/ExchangeMenuTargets.h"
#include "leaguesetup/LeagueMenuTargets.h"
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
    registerExchangeMenuTargets(targets);
    return targets;
}

} // namespace vork
