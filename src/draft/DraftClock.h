#pragma once

#include <QtGlobal>

namespace vork {

class Database;

// The pick clock as the league file keeps it, so that every program on the
// league shows the same count and only one of them can pick when it runs
// out. It changes only with a move, a pause or a reset: the count itself is
// worked out from the wall-clock time its slot's count started.
struct DraftClock
{
    int overallPick = 0;  // the slot it counts for; 0 when it counts for none
    qint64 startedMs = 0; // when the count of `seconds` began (ms since 1970, UTC)
    int seconds = 0;      // the round's seconds
    bool paused = false;
    int left = 0;      // the seconds left, while paused
    bool held = false; // paused because Draft Mode was left: opening it again resumes it

    // The seconds left at `nowMs`, to the nearest second, so that a tick a
    // little early or late still shows the second it was meant to.
    int secondsLeft(qint64 nowMs) const;
    // It counts for `overallPick`, has seconds, is not paused and shows 0.
    bool ranOutFor(int overallPick, qint64 nowMs) const;

    // The count of a slot from its round's seconds; paused stays paused.
    DraftClock startedFor(int pick, int roundSeconds, qint64 nowMs) const;
    DraftClock pausedAt(qint64 nowMs) const;
    // Paused where it stands as Draft Mode is left; a paused clock stays
    // as it is (its pause is the user's).
    DraftClock heldAt(qint64 nowMs) const;
    // The count goes on from the second it was paused at.
    DraftClock resumedAt(qint64 nowMs) const;

    bool operator==(const DraftClock&) const = default;

    static DraftClock read(Database& db);
    // The seconds of `round` in the league's time limits (0 when none).
    static int secondsFor(Database& db, int round);
};

} // namespace vork
