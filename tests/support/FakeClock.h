#pragma once

#include "core/Clock.h"

namespace vork::test {

// A clock that stands still until the test moves it.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2006, 9, 7), QTime(19, 0)))
        : m_start(std::move(start))
    {}

    QDateTime now() const override { return m_start.addMSecs(m_elapsed + m_wallShift); }
    qint64 elapsedMs() const override { return m_elapsed; }

    // Time passes: both the wall clock and the interval clock move on.
    void advance(qint64 ms) { m_elapsed += ms; }
    // Someone sets the wall clock: intervals are not affected.
    void setNow(const QDateTime& wall) { m_wallShift = m_start.msecsTo(wall) - m_elapsed; }

private:
    QDateTime m_start;
    qint64 m_elapsed = 0;
    qint64 m_wallShift = 0;
};

} // namespace vork::test
