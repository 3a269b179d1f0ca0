#pragma once

#include <functional>

namespace vork {

class DraftSession;
class Prompter;
struct League;

// What the draft room's screens share while Draft Mode is up.
struct DraftRoomContext
{
    League& league;
    Prompter& prompter;
    DraftSession& session;
    // Draft Mode's "Leave window open after selecting a player".
    std::function<bool()> leaveWindowOpen;
    // Ends the program (the league closed first) when the draft cannot go on.
    std::function<void()> endProgram;
};

} // namespace vork
