#pragma once

namespace vork {

class MenuTargets;

// Import League Info on the League Maintenance Menu and Start New Season on
// the Database Tools Menu.
void registerExchangeMenuTargets(MenuTargets& targets);

} // namespace vork
