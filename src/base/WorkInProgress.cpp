/*
 * Keeps two counters for the user-interface thread: how deeply long work is nested, and how many
 * event runs sit on top of it. The scope objects raise and lower these counters.
 */
#include "base/WorkInProgress.h"

#include <QCoreApplication>

namespace vork {

namespace {
int s_depth = 0;
int s_events = 0;
} // namespace

WorkInProgress::Scope::Scope()
{
    ++s_depth;
}

WorkInProgress::Scope::~Scope()
{
    --s_depth;
}

WorkInProgress::EventsOnTop::EventsOnTop() : m_marked(active())
{
    if (m_marked)
        ++s_events;
}

WorkInProgress::EventsOnTop::~EventsOnTop()
{
    if (m_marked)
        --s_events;
}

bool WorkInProgress::active()
{
    return s_depth > 0;
}

bool WorkInProgress::reentered()
{
    return s_events > 0;
}

void WorkInProgress::letEventsRun()
{
    struct Mark
    {
        Mark() { ++s_events; }
        ~Mark() { --s_events; }
    } mark;
    QCoreApplication::processEvents();
}

} // namespace vork
