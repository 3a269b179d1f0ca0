// Where the Fantasy Scoring System Menu leads, and the fantasy point update
// of the Statistics Menu.
#include "scoring/ScoringMenuTargets.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "scoring/FantasyPointUpdate.h"
#include "scoring/ScoringSystemScreen.h"
#include "ui/BusyCursor.h"
#include "ui/MenuTargets.h"
#include "ui/StatusWindow.h"

namespace vork {

namespace {
// Each factory builds a new scoring screen on the given layout, handing it the menu's league,
// prompter and its back-to-menu and help callbacks. The lambda holds a reference to the layout;
// both layouts passed in are function-local statics, so the reference outlives the factory.
MenuTargets::ScreenFactory scoringScreen(const ScoringScreenLayout& layout)
{
    return [&layout](const MenuContext& c) {
        return new ScoringSystemScreen(layout, c.league, c.prompter, {c.backToMenu, c.help});
    };
}

void updateFantasyPoints(const MenuContext& c)
{
    // The busy cursor lasts for the whole update, and the status window opens over the menu.
    BusyCursor busy;
    StatusWindow status(c.menu);
    FantasyPointUpdate update(c.league.database(), FantasyPointUpdate::optionsOf(c.league), c.prompter,
                              status);
    // The confirmation appears only when the update reports Completed, but finish() on the status
    // window runs whatever the outcome.
    if (update.run() == FantasyPointUpdate::Outcome::Completed)
        c.prompter.show({QStringLiteral("All Players Updated"), QStringLiteral("Update Fantasy Points"),
                         Icon::Information});
    status.finish();
}
} // namespace

// Command3D4 opens the player scoring screen and Command3D6 the team one, both on the Scoring
// menu; Command3D7 on the Statistics menu runs the update directly, without opening a screen.
void registerScoringMenuTargets(MenuTargets& targets)
{
    targets.addScreen(Menus::kScoring, QStringLiteral("Command3D4"),
                      scoringScreen(ScoringScreenLayout::playerScreen()));
    targets.addScreen(Menus::kScoring, QStringLiteral("Command3D6"),
                      scoringScreen(ScoringScreenLayout::teamScreen()));
    targets.addCommand(Menus::kStatistics, QStringLiteral("Command3D7"), updateFantasyPoints);
}

} // namespace vork
