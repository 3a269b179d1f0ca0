#include "net/NetMenuTargets.h"

#include "net/UpdateServer.h"
#include "net/VersionCheckCommands.h"
#include "ui/MenuTargets.h"

namespace vork {

void registerNetMenuTargets(MenuTargets& targets)
{
    // The program's own version is what the server's text is compared with.
    targets.addCommand(Menus::kMain, QStringLiteral("Command1"), [](const MenuContext& c) {
        checkForSoftwareUpgrade(c.prompter, UpdateServer::fromSettings(), QStringLiteral(VORK_VERSION),
                                c.menu);
    });
}

} // namespace vork
