#pragma once

namespace vork {

class MenuTargets;

// The Draft Menu's targets, which the shell's menu list registers.
void registerDraftMenuTargets(MenuTargets& targets);

} // namespace vork
