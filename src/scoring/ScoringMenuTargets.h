#pragma once

namespace vork {

class MenuTargets;

// The Scoring Menu's targets, which the shell's menu list registers.
void registerScoringMenuTargets(MenuTargets& targets);

} // namespace vork
