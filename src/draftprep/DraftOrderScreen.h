#pragma once

#include "ui/ManagedWindow.h"

#include <functional>

namespace vork {

class Prompter;
struct League;

// "Fantasy Draft Order" (draftorder): the draft order one round at a time,
// where slots, teams, rounds and time limits are changed by hand.
class DraftOrderScreen : public ManagedWindow
{
    Q_OBJECT

public:
    // Who opened the screen: the Draft Fantasy Teams Menu, or Draft Mode
    // while a draft runs (modal; more functions; Exit checks the slots).
    enum class Opener
    {
        Menu,
        DraftMode
    };

    // `leave` runs when the user exits: back to the menu, or to Draft Mode.
    DraftOrderScreen(League& league, Prompter& prompter, Opener opener, std::function<void()> leave,
                     QWidget* parent = nullptr);
};

} // namespace vork
