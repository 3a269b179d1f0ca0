#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vork {

class Clock;
class Database;

// The warning sounds of the pick clock, as the league keeps them.
struct PickClockWarnings
{
    struct Warning
    {
        int seconds = 0; // seconds left at which it sounds
        QString sound;   // the file to play
    };
    // Only the warnings switched on with their seconds and sound set, in the
    // order they are looked at on each tick: 5 down to 1.
    QList<Warning> inUse;

    static PickClockWarnings read(Database& db);
};

// The seconds left of the team on the clock. Driven by a one-second timer
// of the screen, but counted from a monotonic clock, so that a tick that
// comes late (the screen was busy) counts every second that passed.
class PickClock
{
public:
    PickClock(const Clock& clock, PickClockWarnings warnings);

    // The seconds of a new slot or of "Reset"; a paused clock stays paused.
    void reset(int seconds);
    void pause();
    void resume();
    bool paused() const { return m_paused; }
    int remaining() const { return m_remaining; }

    // One tick of the timer: counts down the seconds passed since the last
    // counted one (at least one) and returns the sounds of the warnings
    // whose second is the new count, in the order they are to be started.
    // At 0, or while paused, nothing happens.
    QStringList tick();

    // The seconds of `round` in the league's time limits (0 when none).
    static int secondsFor(Database& db, int round);

private:
    const Clock& m_clock;
    PickClockWarnings m_warnings;
    int m_remaining = 0;
    bool m_paused = false;
    qint64 m_countedAt = 0; // when the last second was counted
};

} // namespace vork
