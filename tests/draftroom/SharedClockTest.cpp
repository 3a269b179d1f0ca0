// The pick clock of one league as two programs see it: two sessions, each on
// its own connection to the same file, counted with one hand-moved clock.
#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftClock.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "DraftFixture.h"
#include "EmptyLeagueTest.h"
#include "FakeClock.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <memory>

namespace vork {
namespace {

// Looks ahead no further than the first of its players still free.
class FirstFree : public DraftRoomHooks
{
public:
    explicit FirstFree(Database& db) : m_db(db) {}
    std::optional<PickedPlayer> recommendedPick(const DraftCursor&, QString* reason) override
    {
        const QString last =
            m_db.scalar(
                    "select min([Last Name]) from [Player info] where ifnull([Fantasy Team Name], '') = ''")
                .toString();
        if (last.isEmpty()) {
            *reason = "No player left";
            return std::nullopt;
        }
        return PickedPlayer{last, "Al", "RB", "SD"};
    }

private:
    Database& m_db;
};

// One program on the league: its connection, prompter and session.
struct Program
{
    Program(const QString& path, const Clock& clock)
    {
        league.db = Database::open(path, OpenMode::Shared);
        league.autoPick = true;
        hooks = std::make_unique<FirstFree>(*league.db);
        session = std::make_unique<DraftSession>(league, prompter, *hooks);
        session->setClock(clock);
    }

    League league;
    test::ScriptedPrompter prompter;
    std::unique_ptr<FirstFree> hooks;
    std::unique_ptr<DraftSession> session;
};

// Teams A, B, C with 60 seconds a pick; players Alpha..Delta; the draft at
// its first slot, opened by the commissioner and then by a second program.
class SharedClockTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B", "C"}, OrderKind::Switchback, 2);
        QList<test::Season> seasons;
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta"})
            seasons << test::Season{last, "Al", 2006};
        test::addSeasons(*db, seasons);
        db->exec("update [draft info] set [overall pick] = 1");
        commissioner = std::make_unique<Program>(path, clock);
        ASSERT_EQ(commissioner->session->open(false), DraftSession::Result::Done);
        second = std::make_unique<Program>(path, clock);
        ASSERT_EQ(second->session->open(false), DraftSession::Result::Done);
    }
    int picked()
    {
        return db->scalar("select count(*) from [draft picks] where [player chosen] <> ''").toInt();
    }
    // What the other program's Draft Mode reads on its next poll.
    static void follow(Program& program) { program.session->followOtherPrograms(); }

    test::FakeClock clock;
    std::unique_ptr<Program> commissioner;
    std::unique_ptr<Program> second;
};

TEST_F(SharedClockTest, BothProgramsCountTheSameSecondsFromTheFile)
{
    EXPECT_EQ(DraftClock::read(*db).overallPick, 1);
    clock.advance(25'000);
    EXPECT_EQ(commissioner->session->secondsLeft(), 35);
    EXPECT_EQ(second->session->secondsLeft(), 35);
    // Opened later, the second program did not start the count again.
    second = std::make_unique<Program>(path, clock);
    ASSERT_EQ(second->session->open(false), DraftSession::Result::Done);
    EXPECT_EQ(second->session->secondsLeft(), 35);
}

// Paused in one program, the other neither counts on nor picks, even before
// it has followed the pause; resumed, both go on from the same second.
TEST_F(SharedClockTest, APauseInOneProgramStopsTheOthersAutoPick)
{
    clock.advance(10'000);
    ASSERT_EQ(commissioner->session->pauseClock(), DraftSession::Result::Done);
    clock.advance(200'000);
    EXPECT_TRUE(second->session->timeRanOut()); // as last read, before its poll
    EXPECT_EQ(second->session->autoPickDue(), DraftSession::Result::Ignored);
    EXPECT_EQ(picked(), 0);
    EXPECT_EQ(DraftState::read(*db), DraftState::due(1));

    follow(*second);
    EXPECT_TRUE(second->session->pickClock().paused);
    EXPECT_EQ(second->session->secondsLeft(), 50);
    EXPECT_FALSE(second->session->timeRanOut());

    // The second program's Pause now resumes the league's clock.
    ASSERT_EQ(second->session->pauseClock(), DraftSession::Result::Done);
    follow(*commissioner);
    EXPECT_FALSE(commissioner->session->pickClock().paused);
    clock.advance(20'000);
    EXPECT_EQ(commissioner->session->secondsLeft(), 30);
    EXPECT_EQ(second->session->secondsLeft(), 30);
}

// A pause, resume or reset decided on a clock another program changed since
// is not made: the clock is read again as it stands.
TEST_F(SharedClockTest, AClockChangeIsMadeOnlyOnTheClockItWasDecidedOn)
{
    clock.advance(10'000);
    ASSERT_EQ(commissioner->session->pauseClock(), DraftSession::Result::Done);
    // The second has not seen the pause: its Pause would otherwise resume nothing it knew of.
    EXPECT_EQ(second->session->pauseClock(), DraftSession::Result::Changed);
    EXPECT_TRUE(DraftClock::read(*db).paused);
    EXPECT_TRUE(second->session->pickClock().paused);
    EXPECT_EQ(second->session->resetClock(), DraftSession::Result::Done);
    EXPECT_EQ(second->session->secondsLeft(), 60);
    EXPECT_TRUE(DraftClock::read(*db).paused); // a paused clock stays paused
}

// Time runs out with both programs open: exactly one picks, the other
// follows without a word; neither picks before the stored time is up.
TEST_F(SharedClockTest, TimeRunningOutWithBothOpenMakesExactlyOnePick)
{
    struct Case
    {
        const char* name;
        qint64 afterMs;
        int picks;
    };
    for (const Case& c : {Case{"one second left", 59'000, 0}, Case{"at 0", 1'000, 1}}) {
        SCOPED_TRACE(c.name);
        clock.advance(c.afterMs);
        if (c.picks > 0)
            second->prompter.expect({"Time ran out: A auto-picked Alpha, Al", kAppTitle, Icon::Information});
        second->session->autoPickDue();
        commissioner->session->autoPickDue();
        EXPECT_EQ(picked(), c.picks);
    }
    EXPECT_EQ(DraftState::read(*db), DraftState::due(2));
    follow(*commissioner);
    EXPECT_EQ(commissioner->session->cursor().overallPick, 2);
    // The next team's count started with the pick, for both.
    EXPECT_EQ(commissioner->session->secondsLeft(), 60);
    EXPECT_EQ(second->session->secondsLeft(), 60);
}

// Closing Draft Mode and opening it again keeps the count where the league's
// clock stands, paused or not, instead of giving the team its time back.
TEST_F(SharedClockTest, OpenedAgainTheCountGoesOnWhereItStood)
{
    clock.advance(20'000);
    commissioner.reset();
    clock.advance(5'000);
    commissioner = std::make_unique<Program>(path, clock);
    ASSERT_EQ(commissioner->session->open(false), DraftSession::Result::Done);
    EXPECT_EQ(commissioner->session->secondsLeft(), 35);

    ASSERT_EQ(commissioner->session->pauseClock(), DraftSession::Result::Done);
    commissioner.reset();
    second.reset();
    clock.advance(600'000);
    commissioner = std::make_unique<Program>(path, clock);
    ASSERT_EQ(commissioner->session->open(false), DraftSession::Result::Done);
    EXPECT_TRUE(commissioner->session->pickClock().paused);
    EXPECT_EQ(commissioner->session->secondsLeft(), 35);
}

// Draft Mode left: the count stands for every program until one opens Draft
// Mode again; a pause the user made is not undone by opening.
TEST_F(SharedClockTest, LeavingDraftModeHoldsTheCountWhereItStood)
{
    clock.advance(15'000);
    ASSERT_EQ(commissioner->session->holdClock(), DraftSession::Result::Done);
    clock.advance(600'000);
    EXPECT_EQ(second->session->autoPickDue(), DraftSession::Result::Ignored);
    follow(*second);
    EXPECT_TRUE(second->session->pickClock().paused);
    EXPECT_EQ(second->session->secondsLeft(), 45);

    commissioner = std::make_unique<Program>(path, clock);
    ASSERT_EQ(commissioner->session->open(false), DraftSession::Result::Done);
    ASSERT_EQ(commissioner->session->resumeHeldClock(), DraftSession::Result::Done);
    clock.advance(5'000);
    EXPECT_EQ(commissioner->session->secondsLeft(), 40);

    ASSERT_EQ(commissioner->session->pauseClock(), DraftSession::Result::Done);
    ASSERT_EQ(commissioner->session->holdClock(), DraftSession::Result::Done);
    EXPECT_EQ(commissioner->session->resumeHeldClock(), DraftSession::Result::Ignored);
    EXPECT_TRUE(DraftClock::read(*db).paused);
}

// The count costs no write: only moves, pauses and resets are committed.
TEST_F(SharedClockTest, CountingWritesNothing)
{
    auto watcher = Database::open(path, OpenMode::Shared);
    const qint64 before = watcher->dataVersion();
    for (int tick = 0; tick < 70; ++tick) {
        clock.advance(1'000);
        commissioner->session->secondsLeft();
        commissioner->session->followOtherPrograms();
        second->session->followOtherPrograms();
    }
    EXPECT_EQ(watcher->dataVersion(), before);
}

// An undo gives the team whose pick it was its round's time again, paused
// or not as the clock stood.
TEST_F(SharedClockTest, AnUndoStartsTheCountOfTheSlotItReopens)
{
    clock.advance(30'000);
    ASSERT_EQ(commissioner->session->pickDue({"Bravo", "Al", "RB", "SD"}), DraftSession::Result::Done);
    clock.advance(45'000);
    ASSERT_EQ(commissioner->session->undoLastPick(), DraftSession::Result::Done);
    EXPECT_EQ(DraftClock::read(*db).overallPick, 1);
    EXPECT_EQ(commissioner->session->secondsLeft(), 60);
}

} // namespace
} // namespace vork
