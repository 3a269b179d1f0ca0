// The Draft Fantasy Teams Menu and where its buttons lead.
#include "draftroom/DraftMenuTargets.h"

#include "base/Prompter.h"
#include "draft/DraftMenuChecks.h"
#include "draftprep/DraftOrderScreen.h"
#include "draftprep/FreezePlayersScreen.h"
#include "draftprep/NewDraftOrderScreen.h"
#include "draftroom/DraftBoardWindow.h"
#include "draftroom/DraftModeScreen.h"
#include "ui/MenuTargets.h"

#include <memory>

namespace vork {

void registerDraftMenuTargets(MenuTargets& targets)
{
    // Turns a Latin-1 control name and caption into a menu button; an & in a caption marks its
    // keyboard shortcut.
    const auto button = [](const char* name, const char* caption) {
        return MenuTargets::Button{QString::fromLatin1(name), QString::fromLatin1(caption)};
    };
    targets.addMenu(
        {Menus::kDraft,
         QStringLiteral("Draft Fantasy Teams Menu"),
         {button("Command3D8", "New Draft Order"), button("Command3D7", "View/Modify Draft Order"),
          button("Command3D6", "&Freeze Players"), button("Command3D2", "&Start New Draft"),
          button("Command3D4", "&Resume Draft"), button("cmdDraftBoard", "Draft &Board"),
          button("Command3D3", "&Main Menu")},
         {}});
    // Command3D5 on the main menu opens this menu, and this menu's Command3D3, Main Menu, leads
    // back.
    targets.addMenuLink(Menus::kMain, QStringLiteral("Command3D5"), Menus::kDraft);
    targets.addMenuLink(Menus::kDraft, QStringLiteral("Command3D3"), Menus::kMain);

    targets.addScreen(
        Menus::kDraft, QStringLiteral("Command3D8"), [](const MenuContext& c) -> ManagedWindow* {
            // Returning null opens no screen; the check has already told the user why.
            if (!DraftMenuChecks::newDraftOrder(c.league, c.prompter))
                return nullptr;
            return new NewDraftOrderScreen(c.league, c.prompter, c.clock, c.random, c.backToMenu);
        });
    targets.addScreen(
        Menus::kDraft, QStringLiteral("Command3D7"), [](const MenuContext& c) -> ManagedWindow* {
            if (!DraftMenuChecks::viewDraftOrder(c.league, c.prompter))
                return nullptr;
            return new DraftOrderScreen(c.league, c.prompter, DraftOrderScreen::Opener::Menu, c.backToMenu);
        });
    targets.addScreen(Menus::kDraft, QStringLiteral("Command3D6"),
                      [](const MenuContext& c) -> ManagedWindow* {
                          if (!DraftMenuChecks::freezePlayers(c.league, c.prompter))
                              return nullptr;
                          return new FreezePlayersScreen(c.league, c.prompter, c.backToMenu);
                      });
    // The board of the draft another window or program runs; it follows the file.
    targets.addScreen(Menus::kDraft, QStringLiteral("cmdDraftBoard"),
                      [](const MenuContext& c) -> ManagedWindow* {
                          // No session and no clock: the window follows the league file alone and
                          // shows no pick clock.
                          return new DraftBoardWindow(c.league, nullptr, nullptr, c.backToMenu);
                      });
    // Draft Mode on a new draft or on the stored one. A draft whose team on
    // the clock does not exist cannot go on: the program ends.
    const auto draftMode = [](const MenuContext& c,
                              const std::optional<NewDraft>& newDraft) -> ManagedWindow* {
        // Held in a unique_ptr so that a screen whose open fails is deleted on return; release
        // hands an opened screen to the caller.
        auto screen = std::make_unique<DraftModeScreen>(c.league, c.prompter, c.clock, c.random, c.backToMenu,
                                                        c.endProgram);
        if (!screen->open(newDraft))
            return nullptr;
        return screen.release();
    };
    targets.addScreen(
        Menus::kDraft, QStringLiteral("Command3D2"), [draftMode](const MenuContext& c) -> ManagedWindow* {
            // An empty plan means the checks or the user's answers stopped the command.
            const std::optional<NewDraft> plan = DraftMenuChecks::startNewDraft(c.league, c.prompter);
            if (!plan)
                return nullptr;
            return draftMode(c, plan);
        });
    targets.addScreen(Menus::kDraft, QStringLiteral("Command3D4"),
                      [draftMode](const MenuContext& c) -> ManagedWindow* {
                          if (!DraftMenuChecks::resumeDraft(c.league, c.prompter))
                              return nullptr;
                          // With no plan, Draft Mode carries on from the draft already stored.
                          return draftMode(c, std::nullopt);
                      });
}

} // namespace vork
