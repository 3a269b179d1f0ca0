#pragma once

namespace vork {

class MenuTargets;

// "Check For Software Upgrade" on the main menu.
void registerNetMenuTargets(MenuTargets& targets);

} // namespace vork
