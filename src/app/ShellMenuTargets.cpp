// The menus of the shell and the commands it runs from them itself.
#include "app/BackupRestoreScreen.h"
#include "app/ProgramMenus.h"
#include "app/RepairCompact.h"
#include "app/SalaryCommands.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "ui/BusyCursor.h"

namespace vork {

namespace {
const QString kMainMenuButton = QStringLiteral("Command3D3");

// Each menu click builds a fresh SalaryCommands on the league's database and prompter and calls
// the chosen member under a busy cursor. The member's bool result is discarded.
MenuTargets::Command salaries(bool (SalaryCommands::*command)())
{
    return [command](const MenuContext& c) {
        BusyCursor busy;
        SalaryCommands commands(c.league.database(), c.prompter);
        (commands.*command)();
    };
}
} // namespace

void registerShellMenuTargets(MenuTargets& targets)
{
    // Turns a Latin-1 object name and caption into a Button; the '&' in a caption marks its
    // accelerator key.
    const auto button = [](const char* name, const char* caption) {
        return MenuTargets::Button{QString::fromLatin1(name), QString::fromLatin1(caption)};
    };
    // Every submenu ends with this button under one object name, so the loop below can link each
    // submenu back to Main through that single name.
    const MenuTargets::Button mainMenu{kMainMenuButton, QStringLiteral("&Main Menu")};
    targets.addMenu(
        {Menus::kLeagueMaintenance,
         QStringLiteral("League Maintenance Menu"),
         {button("Command3D1", "&League Info"), button("Command3D4", "&Fantasy Teams"),
          button("Command3D2", "&Positions"), button("SSCommand1", "&Import League Info"), mainMenu},
         {}});
    // Object names such as Command3D4 repeat across menus; targets are registered by menu and name
    // together, so a name only has to be unique within its own menu.
    targets.addMenu({Menus::kScoring,
                     QStringLiteral("Fantasy Scoring System Menu"),
                     {button("Command3D4", "&Player"), button("Command3D6", "&Team"), mainMenu},
                     {}});
    targets.addMenu(
        {Menus::kStatistics,
         QStringLiteral("Statistics Menu"),
         {button("Command3D4", "&Player"), button("Command3D6", "&Team"),
          button("btnTeamSummary", "Team &Summary"), button("Command3D7", "&Update Fantasy Points"),
          button("SSCommand1", "&Blanket Salary"), button("SSCommand2", "&Assign Salaries"), mainMenu},
         {}});
    // This is the only menu whose last field is given, set to index.html#tools; the others pass it
    // empty.
    targets.addMenu({Menus::kDatabaseTools,
                     QStringLiteral("Database Tools Menu"),
                     {button("Command3D2", "&Backup Database"),
                      button("Command3D1", "&Restore Database"),
                      button("Command3D8", "Repair/&Compact DB"),
                      button("SSCommand1", "&Export Draft Results"),
                      {QStringLiteral("SSCommand2"), QStringLiteral("Start &New Season\u2026")},
                      mainMenu},
                     QStringLiteral("index.html#tools")});

    // Pairs each button on Main with the submenu it opens. On Main, Command3D3 opens Scoring,
    // while on every submenu the same name leads back to Main.
    const std::pair<const char*, QString> subMenus[] = {{"Command3D1", Menus::kLeagueMaintenance},
                                                        {"Command3D3", Menus::kScoring},
                                                        {"Command3D2", Menus::kStatistics},
                                                        {"Command3D8", Menus::kDatabaseTools}};
    // Each link goes both ways: from Main to the submenu, and from the submenu's Main Menu button
    // back to Main.
    for (const auto& [mainButton, menu] : subMenus) {
        targets.addMenuLink(Menus::kMain, QString::fromLatin1(mainButton), menu);
        targets.addMenuLink(menu, kMainMenuButton, Menus::kMain);
    }

    // Both salary buttons on the Statistics menu run in place rather than opening a screen.
    targets.addCommand(Menus::kStatistics, QStringLiteral("SSCommand1"),
                       salaries(&SalaryCommands::blanketSalary));
    targets.addCommand(Menus::kStatistics, QStringLiteral("SSCommand2"),
                       salaries(&SalaryCommands::assignSalaries));
    // Backup and Restore share one screen class, told apart only by the direction each factory
    // captures.
    for (const auto& [toolsButton, direction] :
         {std::pair{"Command3D2", BackupRestore::Direction::Backup},
          std::pair{"Command3D1", BackupRestore::Direction::Restore}}) {
        targets.addScreen(Menus::kDatabaseTools, QString::fromLatin1(toolsButton),
                          [direction = direction](const MenuContext& c) {
                              return new BackupRestoreScreen(direction, c.league, c.prompter, c.backToMenu);
                          });
    }
    // Repair/compact runs in place under a busy cursor instead of opening a screen.
    targets.addCommand(Menus::kDatabaseTools, QStringLiteral("Command3D8"), [](const MenuContext& c) {
        BusyCursor busy;
        repairCompact(c.prompter, c.league);
    });
}

} // namespace vork
