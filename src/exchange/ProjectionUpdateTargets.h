#pragma once

#include "exchange/StatPromptScreen.h"

#include <functional>

namespace vork {

class MenuTargets;
struct MenuContext;

// What the projection update screens are handed from outside: the network
// pieces for the Internet method and the import studio for tables. Either
// may be left empty.
struct ProjectionUpdateHooks
{
    std::function<StatPromptNetwork(const MenuContext&)> network;
    std::function<void(const MenuContext&, const QString& path)> importStudio;
};

// The main menu's "Update Stat Projections".
void registerProjectionUpdateTargets(MenuTargets& targets, ProjectionUpdateHooks hooks = {});

} // namespace vork
