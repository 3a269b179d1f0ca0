/*
 * Tests DraftSession as it drives a switchback draft for teams A, B and C. It covers opening,
 * taking the pick that is due, skipping, completing, undoing, auto-picking when the clock runs
 * out, and stopping on an unknown team. Each step is checked in two places: the session's
 * DraftCursor and the state that DraftState reads back from the database. Every prompt the session
 * raises must match, in order, what the ScriptedPrompter was told to expect. ScriptedOwners plays
 * the computer owners by handing out a fixed queue of players and recording each team that asked.
 */
#include "draft/DraftSession.h"

#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/BidRules.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"
#include "draft/Recommendations.h"
#include "EmptyLeagueTest.h"
#include "FakeClock.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QSqlQuery>

namespace vork {
namespace {

// Computer owners that take the players they are given, in turn.
class ScriptedOwners : public DraftRoomHooks
{
public:
    bool computerOwnersPick() const override { return true; }
    // Records every team that asks. Once the queue is empty it gives the reason and no player,
    // which stops the session's run of computer picks.
    std::optional<PickedPlayer> makeComputerPick(const DraftCursor& cursor, QString* reason) override
    {
        asked << cursor.teamPicking;
        if (players.isEmpty()) {
            *reason = QStringLiteral("No player left");
            return std::nullopt;
        }
        return players.takeFirst();
    }
    QList<PickedPlayer> players;
    QStringList asked;
};

class DraftSessionTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // The draft info row starts at overall pick 0, before any slot, with the switchback order.
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Switchback', 0)");
        league.db = std::move(db);
    }
    Database& database() { return *league.db; }
    // Teams A, B, C in that draft order; a switchback order of `rounds`.
    void buildOrder(int rounds, const QStringList& computer = {})
    {
        int position = 0;
        // Draft positions 1 to 3 follow the loop, and only teams named in `computer` get the
        // computer flag.
        for (const char* name : {"A", "B", "C"})
            database().exec("insert into [fantasy team names] ([Team name], [draft position], [computer]) "
                            "values (?, ?, ?)",
                            {name, ++position, computer.contains(name) ? 1 : 0});
        // A fixed seed makes the built order the same on every run; the 60 is the time per pick
        // that the auto-pick test lets run out.
        SystemRandomSource random(1);
        DraftOrder(database()).build(OrderKind::Switchback, rounds, 60, random);
        QList<test::Season> seasons;
        // Every player gets a 2005 and a 2006 season, so teamOf can show whether a pick or a
        // release reached all of them.
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"}) {
            seasons << test::Season{last, "Al", 2005} << test::Season{last, "Al", 2006};
        }
        test::addSeasons(database(), seasons);
    }
    static PickedPlayer player(const QString& last) { return {last, "Al", "RB", "SD"}; }
    // One distinct team/round/overall value means every season agrees. A released player
    // concatenates only nulls, and group_concat then gives null, which reads as an empty string.
    QString teamOf(const QString& last)
    {
        return database()
            .scalar("select group_concat(distinct [Fantasy Team Name] || '/' || [round] || '/' || [overall "
                    "pick]) "
                    "from [Player info] where [Last Name] = ?",
                    {last})
            .toString();
    }

    League league;
    test::ScriptedPrompter prompter;
    // Plain hooks for the tests where no computer owner takes part.
    DraftRoomHooks people;
};

// The percent is the whole part of the slots before the one due: 105 of 208 is 50.48, so 50; pick
// 208 leaves 207 of 208, so 99. Pick 0 is held at 0, and a complete draft shows 100.
TEST(DraftCursor, PercentDoneIsTheWholePartBeforeTheSlotDue)
{
    const struct
    {
        int overall, total;
        bool complete;
        int percent;
    } cases[] = {{106, 208, false, 50},
                 {1, 208, false, 0},
                 {0, 208, false, 0},
                 {208, 208, false, 99},
                 {0, 0, true, 100}};
    for (const auto& c : cases) {
        DraftCursor cursor;
        cursor.overallPick = c.overall;
        cursor.totalOverallPicks = c.total;
        cursor.complete = c.complete;
        EXPECT_EQ(cursor.percentDone(), c.percent) << c.overall;
    }
}

TEST_F(DraftSessionTest, PicksMoveTheDraftAndTheLastOneCompletesIt)
{
    buildOrder(2);
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    const DraftCursor& c = session.cursor();
    EXPECT_EQ(c.teamPicking, "A");
    EXPECT_EQ(c.teamOnDeck, "B");
    // Three teams over two rounds give six slots: A B C C B A.
    EXPECT_EQ(c.totalOverallPicks, 6);
    EXPECT_EQ(c.totalTeams, 3);
    EXPECT_EQ(DraftState::read(database()), DraftState::due(1));

    EXPECT_EQ(session.pickDue(player("Alpha")), DraftSession::Result::Done);
    EXPECT_EQ(teamOf("Alpha"), "A/1/1"); // every season of him
    EXPECT_EQ(DraftOrder(database()).slot(1)->playerChosen, "Alpha, Al");
    EXPECT_EQ(DraftState::read(database()), DraftState::due(2));

    prompter.expect({DraftSession::kAlreadyPicked, "Error", Icon::Warning});
    // A refused pick leaves the cursor where it was.
    EXPECT_EQ(session.pickDue(player("Alpha")), DraftSession::Result::Refused);
    EXPECT_EQ(c.overallPick, 2);

    // Switchback: C picks at the end of round 1 and again at the start of round 2.
    session.pickDue(player("Bravo"));
    EXPECT_EQ(c.teamPicking, "C");
    EXPECT_EQ(c.teamOnDeck, "C");
    // Charlie fills slot 3, and C is due again at slot 4, pick 1 of round 2; three of six slots
    // lie behind it, so 50%.
    session.pickDue(player("Charlie"));
    EXPECT_EQ(c.teamPicking, "C");
    EXPECT_EQ(c.round, 2);
    EXPECT_EQ(c.pick, 1);
    EXPECT_EQ(c.percentText(), "50%");
    // Slots 4 and 5 are skipped, so A's slot 6 is the last one and nothing is on deck.
    session.skip();
    session.skip();
    EXPECT_EQ(c.teamOnDeck, "End of draft");
    // The slots passed by are named, to be filled later.
    prompter.expect({"Draft Complete\n\n2 skipped slots are still empty:\n    Overall pick 4 (Round 2, C)\n"
                     "    Overall pick 5 (Round 2, B)\n\nThey can be filled from View/Modify Picks.",
                     "Draft", Icon::Information});
    // Filling the last slot completes the draft even though slots 4 and 5 are empty; the message
    // lists them.
    session.pickDue(player("Delta"));
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.percentText(), "100%");
    EXPECT_TRUE(c.teamPicking.isEmpty());
    EXPECT_EQ(DraftState::read(database()), DraftState::complete());
    EXPECT_EQ(teamOf("Delta"), "A/2/6");

    prompter.expect({DraftSession::kSkipComplete, "Error", Icon::Warning});
    EXPECT_EQ(session.skip(), DraftSession::Result::Refused);
    prompter.expect({DraftSession::kSelectComplete, "Error", Icon::Warning});
    EXPECT_EQ(session.pickDue(player("Echo")), DraftSession::Result::Refused);

    // Resumed, a completed draft opens complete.
    DraftSession again(league, prompter, people);
    // false resumes a stored draft rather than starting a new one.
    again.open(false);
    EXPECT_TRUE(again.cursor().complete);
}

TEST_F(DraftSessionTest, FrozenSlotsArePassedByAndComputerOwnersPickInTurn)
{
    // B and C are computer owners, and A's slot 1 is frozen with Golf, so opening runs on without
    // anyone entering a pick.
    buildOrder(2, {"B", "C"});
    database().exec(
        "update [draft picks] set [frozen] = -1, [player chosen] = 'Golf, Al', [last name] = 'Golf', "
        "[first name] = 'Al' where [overall pick] = 1");
    database().exec("update [Player info] set [Fantasy Team Name] = 'A', [round] = 1, [overall pick] = 1, "
                    "[frozen] = -1 where [Last Name] = 'Golf'");
    // Only C is marked to prompt, and only C's picks are announced below; B's pick goes through
    // without a message.
    database().exec("update [fantasy team names] set [prompt] = 1 where [Team name] = 'C'");
    ScriptedOwners owners;
    owners.players = {player("Bravo"), player("Charlie"), player("Delta")};
    DraftSession session(league, prompter, owners);
    // The empty queue's reason comes last, titled "Recommended Pick", when B is due again at slot
    // 5.
    prompter.expectInfo("A loses pick due to frozen player (Golf, Al)")
        .expectInfo("The computer-controlled owner C picked: Charlie, Al")
        .expectInfo("The computer-controlled owner C picked: Delta, Al")
        .expect({"No player left", "Recommended Pick", Icon::None});
    session.open(true);
    // B, C, C picked by themselves; B is due again, and has nobody left to take.
    EXPECT_EQ(owners.asked, QStringList({"B", "C", "C", "B"}));
    EXPECT_EQ(teamOf("Bravo"), "B/1/2");
    EXPECT_EQ(teamOf("Delta"), "C/2/4");
    EXPECT_EQ(session.cursor().overallPick, 5);
    EXPECT_EQ(session.stoppedBecause(), "No player left");
    EXPECT_EQ(DraftState::read(database()), DraftState::due(5));
    EXPECT_EQ(DraftOrder(database()).slot(5)->playerChosen, QString());
}

TEST_F(DraftSessionTest, DeletingTheLastSlotWhileItIsDueCompletesTheDraft)
{
    buildOrder(1);
    DraftSession session(league, prompter, people);
    session.open(true);
    session.skip();
    session.skip();
    ASSERT_EQ(session.cursor().overallPick, 3);
    // Slot 3 is removed while it is due, so refresh finds no slot left and completes the draft
    // with the two skipped slots.
    DraftOrder(database()).deleteSlot(3);
    prompter.expectStartingWith("Draft Complete\n\n2 skipped slots", "Draft", Icon::Information);
    session.refresh();
    EXPECT_TRUE(session.cursor().complete);
    EXPECT_EQ(DraftState::read(database()), DraftState::complete());
}

// Undo walks back from the end of a completed draft slot by slot: picks are
// released, a skipped slot is due again, B's keeper on slot 2 stays.
TEST_F(DraftSessionTest, UndoWalksBackSlotBySlotPastFrozenSlots)
{
    buildOrder(2); // A B C C B A
    database().exec(
        "update [draft picks] set [frozen] = -1, [player chosen] = 'Golf, Al', [last name] = 'Golf', "
        "[first name] = 'Al' where [overall pick] = 2");
    database().exec("update [Player info] set [Fantasy Team Name] = 'B', [round] = 1, [overall pick] = 2, "
                    "[frozen] = -1 where [Last Name] = 'Golf'");
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    // B's frozen slot 2 is passed when A's pick moves the draft on from slot 1.
    prompter.expectInfo("B loses pick due to frozen player (Golf, Al)");
    session.pickDue(player("Alpha"));
    // Slot 3 is left empty by the skip, which undo later reports as a skip rather than a pick.
    session.skip();
    session.pickDue(player("Bravo"));
    session.pickDue(player("Charlie"));
    prompter.expectStartingWith("Draft Complete", "Draft", Icon::Information);
    session.pickDue(player("Delta"));
    ASSERT_TRUE(session.cursor().complete);

    // Undo goes 6, 5, 4, then the skip at 3, and then jumps over B's frozen slot 2 to slot 1.
    const struct
    {
        QString question;
        int due;
        QString team;
        QString released; // empty for a skip
    } steps[] = {
        {"Undo Overall Pick #6 (Round 2, A): Delta, Al?", 6, "A", "Delta"},
        {"Undo Overall Pick #5 (Round 2, B): Charlie, Al?", 5, "B", "Charlie"},
        {"Undo Overall Pick #4 (Round 2, C): Bravo, Al?", 4, "C", "Bravo"},
        {"Undo the skip of Overall Pick #3 (Round 1, C)?", 3, "C", ""},
        {"Undo Overall Pick #1 (Round 1, A): Alpha, Al?", 1, "A", "Alpha"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.question.toStdString());
        // Each undo must emit cursorChanged exactly once.
        QSignalSpy moved(&session, &DraftSession::cursorChanged);
        const std::optional<DraftSlot> slot = session.pickToUndo();
        ASSERT_TRUE(slot);
        EXPECT_EQ(DraftSession::undoQuestion(*slot), step.question);
        EXPECT_EQ(session.undoLastPick(*slot), DraftSession::Result::Done);
        EXPECT_EQ(DraftState::read(database()), DraftState::due(step.due));
        EXPECT_EQ(moved.count(), 1);
        EXPECT_FALSE(session.cursor().complete);
        EXPECT_EQ(session.cursor().overallPick, step.due);
        EXPECT_EQ(session.cursor().teamPicking, step.team);
        EXPECT_FALSE(DraftOrder(database()).slot(step.due)->hasPlayer());
        if (!step.released.isEmpty()) {
            EXPECT_EQ(teamOf(step.released), QString()); // every season of him
        }
    }
    EXPECT_EQ(teamOf("Golf"), "B/1/2");
    EXPECT_EQ(DraftOrder(database()).slot(2)->playerChosen, "Golf, Al");
    // With only the frozen slot left, there is nothing to undo, and the draft stays due at 1.
    prompter.expect({DraftSession::kNothingToUndo, "Error", Icon::Warning});
    EXPECT_EQ(session.undoLastPick(), DraftSession::Result::Refused);
    EXPECT_EQ(DraftState::read(database()), DraftState::due(1));
}

// In an auction the buyer named the slot's team: undone, the slot is empty
// again and the bid is back in the buyer's salary.
TEST_F(DraftSessionTest, AnAuctionUndoGivesTheBidBack)
{
    buildOrder(1);
    league.auctionStyle = true;
    // remainingSalary counts in hundredths: a salary of 200 gives 20000, and after the 2550 bid B
    // has 17450.
    database().exec("update [fantasy team names] set [team_salary] = 200");
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true, NewDraft{2}), DraftSession::Result::Done);
    // The bid is 2550, and the buyer B becomes the slot's team, since an auction slot has no team
    // of its own.
    ASSERT_EQ(session.pickDue(player("Alpha"), 2550, "B"), DraftSession::Result::Done);
    EXPECT_EQ(BidRules::remainingSalary(database(), "B", 2006), 17450);

    const std::optional<DraftSlot> slot = session.pickToUndo();
    ASSERT_TRUE(slot);
    EXPECT_EQ(DraftSession::undoQuestion(*slot), "Undo Overall Pick #1 (Round 1, B): Alpha, Al?");
    EXPECT_EQ(session.undoLastPick(*slot), DraftSession::Result::Done);
    EXPECT_EQ(BidRules::remainingSalary(database(), "B", 2006), 20000);
    const DraftSlot emptied = *DraftOrder(database()).slot(1);
    // Undoing clears the team the buyer put on the slot, as well as the player.
    EXPECT_EQ(emptied.fantasyTeam, QString());
    EXPECT_FALSE(emptied.hasPlayer());
    EXPECT_EQ(database()
                  .scalar("select count(*) from [Player info] where [Last Name] = 'Alpha' and "
                          "([bid_amount] is not null or [Fantasy Team Name] is not null)")
                  .toInt(),
              0);
    EXPECT_EQ(session.cursor().overallPick, 1);
}

// Time ran out for A, who has his one QB: the look-ahead's first choice is
// the best RB, not the better QB. Off, or in an auction, nothing happens.
TEST_F(DraftSessionTest, AutoPickTakesTheFirstRecommendation)
{
    buildOrder(2);
    // Kept is a frozen QB already on A, so A's single QB place is full and Passer cannot be chosen
    // despite his 400 points.
    test::addSeasons(
        database(), {{"Kept",
                      "Qb",
                      2006,
                      "SD",
                      "QB",
                      {{"fantasy points", 300.0}, {"Fantasy Team Name", "A"}, {"round", 99}, {"Frozen", -1}}},
                     {"Passer", "Best", 2006, "SD", "QB", {{"fantasy points", 400.0}}},
                     {"Runner", "Good", 2006, "SD", "RB", {{"fantasy points", 200.0}}},
                     {"Runner", "Less", 2006, "SD", "RB", {{"fantasy points", 100.0}}}});
    // Every position is closed (limit 0) except QB at 1 and RB, which each case sets.
    for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "LB", "DB", "HC"})
        league.maxDraftees[code] = DrafteeLimit::parse("0");
    league.maxDraftees["QB"] = DrafteeLimit::parse("1");
    league.minStarters["QB"] = 1;
    const struct
    {
        const char* what;
        bool autoPick;
        bool auction;
        QString maxRB;
        DraftSession::Result result;
        QString message;
    } cases[] = {
        {"on", true, false, "4", DraftSession::Result::Done, "Time ran out: A auto-picked Runner, Good"},
        {"off", false, false, "4", DraftSession::Result::Ignored, {}},
        {"an auction", true, true, "4", DraftSession::Result::Ignored, {}},
        {"no room", true, false, "0", DraftSession::Result::Refused,
         "Time ran out: no player could be auto-picked for A.\n\n" + Recommendations::kRosterFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        league.autoPick = c.autoPick;
        league.auctionStyle = c.auction;
        league.maxDraftees["RB"] = DrafteeLimit::parse(c.maxRB);
        SystemRandomSource random(1);
        // The order is rebuilt for each case, so every case opens a new draft at slot 1.
        DraftOrder(database()).build(OrderKind::Switchback, 2, 60, random);
        ComputerOwners owners(league);
        DraftSession session(league, prompter, owners);
        test::FakeClock clock;
        session.setClock(clock);
        ASSERT_EQ(session.open(true, NewDraft{2}), DraftSession::Result::Done);
        // Auto-pick is on only when the league asks for it and the draft is not an auction.
        EXPECT_EQ(session.autoPickOn(), c.autoPick && !c.auction);
        // The round's 60 seconds ran out.
        clock.advance(60'000);
        if (!c.message.isEmpty())
            prompter.expect({c.message, kAppTitle, Icon::Information});
        EXPECT_EQ(session.autoPickDue(), c.result);
        const bool picked = c.result == DraftSession::Result::Done;
        EXPECT_EQ(teamOf("Runner"), picked ? "A/1/1" : "");
        EXPECT_EQ(teamOf("Passer"), "");
        EXPECT_EQ(DraftState::read(database()), DraftState::due(picked ? 2 : 1));
        // Every expected prompt was used, so no case raised one too few.
        EXPECT_TRUE(prompter.done());
    }
}

TEST_F(DraftSessionTest, ATeamMissingFromTheLeagueStopsTheDraft)
{
    buildOrder(1);
    // Slot 1 names a team that is not in the team table.
    database().exec("update [draft picks] set [fantasy team] = 'Ghost' where [overall pick] = 1");
    DraftSession session(league, prompter, people);
    prompter.expectInfo(DraftSession::missingTeamMessage("Ghost"));
    EXPECT_EQ(session.open(true), DraftSession::Result::MissingTeam);
}

} // namespace
} // namespace vork
