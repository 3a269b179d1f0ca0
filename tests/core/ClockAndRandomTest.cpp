/*
 * Checks the real clock and random source against wall time and seeds, and fixes how the test
 * doubles FakeClock and ScriptedRandom behave so that other tests can rely on them. FakeClock
 * keeps a wall time and an interval count that advance() moves together. ScriptedRandom hands out
 * the draws it is given and records the seeds it receives.
 */
#include "core/Clock.h"
#include "core/RandomSource.h"
#include "FakeClock.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QThread>

namespace vork {
namespace {

using test::FakeClock;
using test::ScriptedRandom;

TEST(SystemClock, TellsTheTimeAndCountsForward)
{
    SystemClock clock;
    // now() must match the system time to within a second, because the two times are read
    // separately.
    EXPECT_LE(qAbs(clock.now().secsTo(QDateTime::currentDateTime())), 1);
    const qint64 before = clock.elapsedMs();
    QThread::msleep(20);
    // elapsedMs() is an interval count, so after a 20 ms sleep it has grown by at least 20.
    EXPECT_GE(clock.elapsedMs() - before, 20);
}

TEST(FakeClock, MovesOnlyWhenTold)
{
    FakeClock clock(QDateTime(QDate(2006, 9, 7), QTime(20, 0)));
    EXPECT_EQ(clock.elapsedMs(), 0);
    clock.advance(3500);
    EXPECT_EQ(clock.elapsedMs(), 3500);
    // advance(3500) moves both counts: the wall time goes from 20:00 to 20:00:03.500.
    EXPECT_EQ(clock.now(), QDateTime(QDate(2006, 9, 7), QTime(20, 0, 3, 500)));
    // A wall-clock change leaves intervals alone.
    clock.setNow(QDateTime(QDate(2006, 9, 7), QTime(19, 0)));
    EXPECT_EQ(clock.elapsedMs(), 3500);
    clock.advance(1000);
    // After setNow moves the wall time to 19:00, the next advance(1000) gives 19:00:01.
    EXPECT_EQ(clock.now(), QDateTime(QDate(2006, 9, 7), QTime(19, 0, 1)));
}

TEST(SystemRandomSource, SameSeedSameDrawsAndEveryNumberInRange)
{
    // The two sources seeded with 42 must draw alike and the one seeded with 43 differently;
    // reseeding a later restarts its sequence.
    SystemRandomSource a(42), b(42), c(43);
    QList<double> first, second, other;
    for (int i = 0; i < 20; ++i) {
        first << a.uniform();
        second << b.uniform();
        other << c.uniform();
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    a.seed(42);
    EXPECT_EQ(a.uniform(), first.first());

    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const double u = b.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const int k = b.oneTo(12);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 12);
        seen << k;
    }
    // 2000 draws of oneTo(12) reach all twelve values, so neither end of the range is lost.
    EXPECT_EQ(seen.size(), 12);
    EXPECT_EQ(b.oneTo(1), 1);
}

TEST(SystemRandomSource, SeededFromTheClock)
{
    FakeClock nine(QDateTime(QDate(2006, 9, 7), QTime(21, 0)));
    FakeClock later = nine;
    later.advance(1);
    // A clock-seeded source takes its seed from the clock's time, so clocks one millisecond apart
    // give different sequences.
    SystemRandomSource a(nine), b(nine), c(later);
    const double first = a.uniform();
    EXPECT_EQ(b.uniform(), first);
    EXPECT_NE(c.uniform(), first);
    seedFromClock(c, nine);
    EXPECT_EQ(c.uniform(), first);
}

TEST(ScriptedRandom, DrawsWhatTheTestAsks)
{
    // oneTo(count) is the integer part of count × u + 1 for every k of the range.
    for (int count : {1, 2, 7, 12}) {
        for (int k = 1; k <= count; ++k) {
            ScriptedRandom random;
            random.thenDraw({k}, count);
            // For count 12 and k 7, any u in [6/12, 7/12) gives floor(12u + 1) = 7.
            EXPECT_EQ(random.oneTo(count), k) << k << " of " << count;
        }
    }
    ScriptedRandom edges{0.0, 0.999999, 1.0};
    // A draw of 0.0 gives floor(1) = 1, and 0.999999 gives floor(10.99999) = 10. By the formula a
    // draw of 1.0 would give 11, yet the result stays 10.
    EXPECT_EQ(edges.oneTo(10), 1);
    EXPECT_EQ(edges.oneTo(10), 10);
    EXPECT_EQ(edges.oneTo(10), 10); // out of contract, still in range
    FakeClock clock;
    seedFromClock(edges, clock);
    // seedFromClock passes the clock's time in milliseconds since the epoch as the seed, and
    // ScriptedRandom records it.
    EXPECT_EQ(edges.seeds(), QList<quint64>{static_cast<quint64>(clock.now().toMSecsSinceEpoch())});
    EXPECT_TRUE(edges.done());
}

} // namespace
} // namespace vork
