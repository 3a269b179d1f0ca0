/*
 * Registers two screens with the menu targets, one per menu command, each built from the menu
 * context's league, prompter and back-to-menu callback when that command is chosen.
 */
#include "exchange/ExchangeMenuTargets.h"

#include "exchange/ImportLeagueInfoScreen.h"
#include "exchange/NewSeasonScreen.h"
#include "ui/MenuTargets.h"

namespace vork {

void registerExchangeMenuTargets(MenuTargets& targets)
{
    targets.addScreen(Menus::kLeagueMaintenance, QStringLiteral("SSCommand1"), [](const MenuContext& c) {
        return new ImportLeagueInfoScreen(c.league, c.prompter, c.backToMenu);
    });
    targets.addScreen(Menus::kDatabaseTools, QStringLiteral("SSCommand2"), [](const MenuContext& c) {
        return new NewSeasonScreen(c.league, c.prompter, NewSeason(), c.backToMenu);
    });
}

} // namespace vork
