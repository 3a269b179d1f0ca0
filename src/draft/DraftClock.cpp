/*
 * Works out the pick clock's seconds left from a stored start time and makes changed copies of the
 * clock for starting a slot, pausing, holding and resuming. It also reads the stored clock and a
 * round's time limit from the league database. No method changes the clock it is called on.
 * Pausing freezes the count into `left`, and resuming turns `left` back into a start time, so the
 * count goes on from where it stopped.
 */
#include "draft/DraftClock.h"

#include "db/Database.h"

#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

namespace vork {

int DraftClock::secondsLeft(qint64 nowMs) const
{
    if (paused)
        return left;
    if (seconds <= 0)
        return 0;
    // A wall clock set back does not give seconds back beyond the round's.
    const qint64 elapsed = std::max<qint64>(0, nowMs - startedMs);
    // Adding 500 rounds to the nearest second: 1499 ms elapsed counts as 1 and 1500 ms as 2, so a
    // 60-second round shows 59 and then 58.
    const qint64 passed = (elapsed + 500) / 1000;
    return int(std::max<qint64>(0, seconds - passed));
}

bool DraftClock::ranOutFor(int pick, qint64 nowMs) const
{
    // The pick > 0 test keeps a clock that counts for no slot from ever running out.
    return pick > 0 && overallPick == pick && !paused && seconds > 0 && secondsLeft(nowMs) == 0;
}

DraftClock DraftClock::startedFor(int pick, int roundSeconds, qint64 nowMs) const
{
    DraftClock next;
    next.overallPick = pick;
    next.startedMs = nowMs;
    next.seconds = std::max(0, roundSeconds);
    next.paused = paused;
    // A clock started while paused keeps the whole round in `left`, so resuming it begins the full
    // count.
    next.left = paused ? next.seconds : 0;
    return next;
}

DraftClock DraftClock::pausedAt(qint64 nowMs) const
{
    if (paused)
        return *this;
    DraftClock next = *this;
    next.left = secondsLeft(nowMs);
    next.paused = true;
    return next;
}

DraftClock DraftClock::heldAt(qint64 nowMs) const
{
    if (paused)
        return *this;
    DraftClock next = pausedAt(nowMs);
    next.held = true;
    return next;
}

DraftClock DraftClock::resumedAt(qint64 nowMs) const
{
    if (!paused)
        return *this;
    DraftClock next = *this;
    next.paused = false;
    next.held = false;
    // Backdates the start by the seconds already used. With 60 seconds and 45 left, the start is
    // set 15000 ms before now, so secondsLeft shows 45 at once.
    next.startedMs = nowMs - qint64(seconds - left) * 1000;
    next.left = 0;
    return next;
}

DraftClock DraftClock::read(Database& db)
{
    DraftClock clock;
    QSqlQuery q =
        db.query(QStringLiteral("select [clock pick], [clock started], [clock seconds], [clock paused], "
                                "[clock left] from [draft info] limit 1"));
    if (!q.next())
        return clock;
    clock.overallPick = q.value(0).toInt();
    clock.startedMs = q.value(1).toLongLong();
    clock.seconds = q.value(2).toInt();
    // 1: paused by the user; 2: held as Draft Mode was left.
    clock.paused = q.value(3).toInt() != 0;
    // Status 2 sets both paused and held; status 1 sets paused only.
    clock.held = q.value(3).toInt() == 2;
    clock.left = q.value(4).toInt();
    return clock;
}

int DraftClock::secondsFor(Database& db, int round)
{
    return db.scalar(QStringLiteral("select [time_per_pick] from [time limits] where [round] = ?"), {round})
        .toInt();
}

} // namespace vork
