#pragma once

#include "ui/MenuTargets.h"

namespace vork {

// The shell's own menus and commands (ShellMenuTargets.cpp).
void registerShellMenuTargets(MenuTargets& targets);

// Every subsystem's menus and targets: the one list a new subsystem joins.
MenuTargets programMenuTargets();

} // namespace vork
