/*
 * Registers the main menu's projection update target. Choosing it builds a StatPromptScreen whose
 * network pieces come from the hooks, and whose Local option builds an UpdateProjectionsScreen
 * later through a deferred factory.
 */
#include "exchange/ProjectionUpdateTargets.h"

#include "exchange/UpdateProjectionsScreen.h"
#include "ui/MenuTargets.h"

namespace vork {

void registerProjectionUpdateTargets(MenuTargets& targets, ProjectionUpdateHooks hooks)
{
    targets.addScreen(Menus::kMain, QStringLiteral("SSCommand1"),
                      [hooks](const MenuContext& c) -> ManagedWindow* {
                          // The context is captured by value because the factory runs only later,
                          // when Local is selected.
                          auto makeLocal = [hooks, c]() -> ManagedWindow* {
                              UpdateProjectionsScreen::ImportStudio studio;
                              // The studio stays empty without a hook, and then the local screen
                              // hides its table option.
                              if (hooks.importStudio)
                                  studio = [hooks, c](const QString& path) { hooks.importStudio(c, path); };
                              return new UpdateProjectionsScreen(c.league, c.prompter, c.backToMenu, studio);
                          };
                          return new StatPromptScreen(c.league, c.prompter,
                                                      hooks.network ? hooks.network(c) : StatPromptNetwork{},
                                                      makeLocal, c.backToMenu);
                      });
}

} // namespace vork
