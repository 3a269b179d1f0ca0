#include "draftroom/PickClock.h"

#include "db/Database.h"
#include "EmptyLeagueTest.h"
#include "FakeClock.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

TEST(PickClock, CountsEverySecondThatPassedAndSoundsWarningsOnTheirSecond)
{
    test::FakeClock clock;
    PickClock pickClock(clock, {{{10, "w5.wav"}, {9, "w4.wav"}, {9, "w1.wav"}}});
    pickClock.reset(12);
    const auto tick = [&](qint64 ms) {
        clock.advance(ms);
        const QStringList sounds = pickClock.tick();
        return QStringLiteral("%1:%2").arg(QString::number(pickClock.remaining()), sounds.join(u'+'));
    };
    // On time, early and late by a little: one second each.
    EXPECT_EQ(tick(1000), "11:");
    EXPECT_EQ(tick(990), "10:w5.wav");
    // Two warnings on one second start in their order.
    EXPECT_EQ(tick(1010), "9:w4.wav+w1.wav");

    // Busy for three seconds: 11 jumps to 8 and the warnings at 10 and 9 are not heard.
    pickClock.reset(12);
    EXPECT_EQ(tick(1000), "11:");
    EXPECT_EQ(tick(3000), "8:");

    // Below 0 is 0, and 0 stops the count.
    EXPECT_EQ(tick(20000), "0:");
    EXPECT_EQ(tick(1000), "0:");

    // A round without a clock never counts.
    pickClock.reset(0);
    EXPECT_EQ(tick(1000), "0:");
}

TEST(PickClock, PauseAndResumeGoOnFromTheSameSecond)
{
    test::FakeClock clock;
    PickClock pickClock(clock, {});
    pickClock.reset(30);
    for (int i = 0; i < 5; ++i) {
        clock.advance(1000);
        pickClock.tick();
    }
    ASSERT_EQ(pickClock.remaining(), 25);
    pickClock.pause();
    clock.advance(60000);
    EXPECT_TRUE(pickClock.tick().isEmpty());
    EXPECT_EQ(pickClock.remaining(), 25);
    // A new slot while paused: its seconds, still paused.
    pickClock.reset(40);
    EXPECT_TRUE(pickClock.paused());
    pickClock.reset(25);
    pickClock.resume();
    clock.advance(1000);
    pickClock.tick();
    EXPECT_EQ(pickClock.remaining(), 24);
}

class PickClockSettingsTest : public test::EmptyLeagueTest
{
};

TEST_F(PickClockSettingsTest, OnlyWarningsSwitchedOnWithSecondsAndSoundAreUsedFromFiveDownToOne)
{
    db->exec(
        "update [league info] set [t1play] = 1, [t1seconds] = 10, [t1sound] = 'one.wav', [t2play] = 0, "
        "[t2seconds] = 5, [t2sound] = 'two.wav', [t3play] = 1, [t3seconds] = null, [t3sound] = 'three.wav', "
        "[t4play] = 1, [t4seconds] = 20, [t4sound] = '', [t5play] = 1, [t5seconds] = 30, "
        "[t5sound] = 'five.wav'");
    db->exec("insert into [time limits] ([round], [time_per_pick]) values (1, 90), (2, 0)");
    const PickClockWarnings warnings = PickClockWarnings::read(*db);
    ASSERT_EQ(warnings.inUse.size(), 2);
    EXPECT_EQ(warnings.inUse.at(0).seconds, 30);
    EXPECT_EQ(warnings.inUse.at(0).sound, "five.wav");
    EXPECT_EQ(warnings.inUse.at(1).seconds, 10);
    EXPECT_EQ(warnings.inUse.at(1).sound, "one.wav");
    EXPECT_EQ(PickClock::secondsFor(*db, 1), 90);
    EXPECT_EQ(PickClock::secondsFor(*db, 2), 0);
    EXPECT_EQ(PickClock::secondsFor(*db, 3), 0);
}

} // namespace
} // namespace vork
