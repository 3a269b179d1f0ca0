// Where the League Maintenance Menu leads.
#include "leaguesetup/LeagueMenuTargets.h"

#include "leaguesetup/FantasyTeamsScreen.h"
#include "leaguesetup/LeagueInfoScreen.h"
#include "leaguesetup/PositionsScreen.h"
#include "leaguesetup/RenameTeamDialog.h"
#include "ui/MenuTargets.h"

namespace vork {

// Adds three screens to the League Maintenance menu, each keyed by a button's object name. Each
// factory builds a new screen from the menu context's league and prompter, and hands it backToMenu
// as the callback run when the screen is left.
void registerLeagueMenuTargets(MenuTargets& targets)
{
    targets.addScreen(Menus::kLeagueMaintenance, QStringLiteral("Command3D1"), [](const MenuContext& c) {
        return new LeagueInfoScreen(c.league, c.prompter, c.backToMenu);
    });
    targets.addScreen(Menus::kLeagueMaintenance, QStringLiteral("Command3D4"), [](const MenuContext& c) {
        return new FantasyTeamsScreen(c.league, c.prompter, c.backToMenu);
    });
    targets.addScreen(Menus::kLeagueMaintenance, QStringLiteral("Command3D2"), [](const MenuContext& c) {
        return new PositionsScreen(c.league, c.prompter, c.backToMenu);
    });
}

} // namespace vork
