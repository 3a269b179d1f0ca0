/*
 * Reads the league's pick-clock warning sounds and counts down a team's seconds on the clock
 * against a monotonic Clock. PickClockWarnings::read turns five groups of play flag, seconds and
 * sound into the warnings in use. PickClock takes them at construction; reset starts a slot's
 * count and moves the counting point to now. Each tick rounds the time since that point to whole
 * seconds and returns the warning sounds for the new count. pause stops ticks from counting, and
 * resume moves the counting point so the paused time is skipped.
 */
#include "draftroom/PickClock.h"

#include "core/Clock.h"
#include "db/Database.h"

#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

namespace vork {

PickClockWarnings PickClockWarnings::read(Database& db)
{
    PickClockWarnings warnings;
    QSqlQuery q =
        db.query(QStringLiteral("select [t5play], [t5seconds], [t5sound], [t4play], [t4seconds], [t4sound], "
                                "[t3play], [t3seconds], [t3sound], [t2play], [t2seconds], [t2sound], "
                                "[t1play], [t1seconds], [t1sound] from [league info]"));
    // With no row in league info there are no warnings, not an error.
    if (!q.next())
        return warnings;
    // Columns come in groups of three: play flag, seconds, sound. Column 0 starts t5, 3 starts t4,
    // and so on down to 12 for t1.
    for (int column = 0; column < 15; column += 3) {
        const QVariant seconds = q.value(column + 1);
        const QString sound = q.value(column + 2).toString();
        bool number = false;
        // Seconds are read as trimmed text, so " 10 " gives 10, while an empty or non-numeric
        // value leaves `number` false.
        const int value = seconds.toString().trimmed().toInt(&number);
        if (q.value(column).toInt() == 0 || !number || sound.isEmpty())
            continue;
        warnings.inUse.append({value, sound});
    }
    return warnings;
}

PickClock::PickClock(const Clock& clock, PickClockWarnings warnings)
    : m_clock(clock), m_warnings(std::move(warnings)), m_countedAt(clock.elapsedMs())
{}

void PickClock::reset(int seconds)
{
    // A negative count becomes 0, which makes tick do nothing.
    m_remaining = std::max(0, seconds);
    // Time before the reset must not count toward the new slot.
    m_countedAt = m_clock.elapsedMs();
}

void PickClock::pause()
{
    // m_countedAt is left as it is; resume moves it forward, so the paused time is never counted.
    m_paused = true;
}

void PickClock::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // The wait while paused is not counted: the count goes on from its second.
    m_countedAt = m_clock.elapsedMs();
}

QStringList PickClock::tick()
{
    if (m_paused || m_remaining == 0)
        return {};
    const qint64 now = m_clock.elapsedMs();
    // Whole seconds to the nearest, so that a timer firing a little early
    // or late still counts one; a tick never counts less than one.
    const qint64 passed = std::max<qint64>(1, (now - m_countedAt + 500) / 1000);
    // The counting point moves by whole seconds, not to `now`, so the leftover carries over. From
    // 10000 to 12400 ms, passed is 2 and the point becomes 12000, keeping 400 ms.
    m_countedAt += passed * 1000;
    // A catch-up larger than the count stops at 0.
    m_remaining = int(std::max<qint64>(0, m_remaining - passed));
    QStringList sounds;
    // Only warnings equal to the new count sound. From 11 with 2 seconds passed the count becomes
    // 9, so a warning at 10 does not sound.
    for (const PickClockWarnings::Warning& warning : m_warnings.inUse) {
        if (warning.seconds == m_remaining)
            sounds << warning.sound;
    }
    return sounds;
}

int PickClock::secondsFor(Database& db, int round)
{
    // A round with no row gives an invalid value, which toInt turns into 0.
    return db.scalar(QStringLiteral("select [time_per_pick] from [time limits] where [round] = ?"), {round})
        .toInt();
}

} // namespace vork
