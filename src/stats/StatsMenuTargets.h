#pragma once

namespace vork {

class MenuTargets;

// The Statistics Menu's targets, which the shell's menu list registers.
void registerStatsMenuTargets(MenuTargets& targets);

} // namespace vork
