#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace vork {

// Where the logic reads the time: the pick clock counts with it and random
// draws are seeded from it. The program uses SystemClock; tests move a fake
// by hand instead of waiting.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local wall-clock time.
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start on a clock that never goes back,
    // whatever is done to the wall clock: intervals are measured with it.
    virtual qint64 elapsedMs() const = 0;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_started.start(); }

    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

} // namespace vork
