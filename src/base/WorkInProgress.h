#pragma once

namespace vork {

// Long work that lets window events run between its rows: the fantasy point
// update under its status window, and later the draft room's computer picks.
// While such work runs, nothing may start another command, hand the screen
// over or close the league: each would pull the database or the window out
// from under the loop. The state belongs to the one user-interface thread,
// as Qt's own modal stack does, so it is kept here rather than passed around.
class WorkInProgress
{
public:
    // Marks long work for its lifetime; scopes nest.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Window events run on top of long work for its lifetime (a message box
    // the work shows runs an event loop of its own): what they start is
    // re-entry too. Outside long work it marks nothing.
    class EventsOnTop
    {
    public:
        EventsOnTop();
        ~EventsOnTop();
        EventsOnTop(const EventsOnTop&) = delete;
        EventsOnTop& operator=(const EventsOnTop&) = delete;

    private:
        bool m_marked;
    };

    // Some long work is running further down the call stack.
    static bool active();
    // Window events are running on top of long work (inside letEventsRun()):
    // anything they start arrived by re-entry and must be refused.
    static bool reentered();
    // Lets pending window events run once, marked as re-entry.
    static void letEventsRun();
};

} // namespace vork
