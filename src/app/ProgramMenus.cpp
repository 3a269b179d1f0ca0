#include "app/ProgramMenus.h"

namespace vork {

MenuTargets programMenuTargets()
{
    MenuTargets targets;
    registerShellMenuTargets(targets);
    registerLeagueMenuTargets(targets);
    registerScoringMenuTargets(targets);
    registerStatsMenuTargets(targets);
    registerDraftMenuTargets(targets);
    return targets;
}

} // namespace vork
