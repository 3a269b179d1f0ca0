#pragma once

namespace vork {

class MenuTargets;

// The League Maintenance Menu's targets, which the shell's menu list registers.
void registerLeagueMenuTargets(MenuTargets& targets);

} // namespace vork
