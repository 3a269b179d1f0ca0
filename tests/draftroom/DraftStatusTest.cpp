/*
 * Tests the draft-room message text (DraftStatus), the position-count rows and the recommendation
 * lists over switchback orders of teams T1 to Tn. The due helper stores an overall pick and
 * resumes a DraftSession at it, so each status is computed from the cursor the database gives.
 * Every position starts with draftee limit 0 and no required starters, so a test shows only the
 * positions it opens.
 */
#include "draft/DraftStatus.h"

#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftModel.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draft/Recommendations.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "SilentPrompter.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

class DraftStatusTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Switchback', 0)");
        db->exec("update [league info] set [play_sounds] = 0");
        league.db = std::move(db);
        for (const QString& code : positionCodes()) {
            league.maxDraftees[code] = DrafteeLimit::parse("0");
            league.minStarters[code] = 0;
        }
    }
    Database& database() { return *league.db; }
    // Teams T1..Tn in draft order, one named `special` at `position`.
    void buildOrder(int teams, int rounds, const QString& special = {}, int position = 0)
    {
        // Every team gets an RB limit of 6, which the position-count test shows in place of the
        // league's RB limit.
        for (int t = 1; t <= teams; ++t)
            database().exec("insert into [fantasy team names] ([Team name], [draft position], [limit_RB]) "
                            "values (?, ?, 6)",
                            {t == position ? special : QString("T%1").arg(t), t});
        SystemRandomSource random(1);
        DraftOrder(database()).build(OrderKind::Switchback, rounds, 0, random);
    }
    // Stores the overall pick and resumes a session with open(false), returning the cursor the
    // session builds for that slot.
    DraftCursor due(int overall)
    {
        database().exec("update [draft info] set [overall pick] = ?", {overall});
        DraftRoomHooks people;
        DraftSession session(league, prompter, people);
        session.open(false);
        return session.cursor();
    }

    League league;
    test::SilentPrompter prompter;
};

TEST_F(DraftStatusTest, TheMessageAreaOfTheWorkedExample)
{
    league.minStarters["QB"] = 1;
    league.maxDraftees["QB"] = DrafteeLimit::parse("3");
    // Twelve teams over sixteen rounds give 192 slots. Slot 160 is pick 4 of round 14, which is
    // reversed, so it goes to position 9, the Eagles. Their next slot is 168 + 9 = 177, leaving 16
    // picks between. Rounds 14 to 16 leave them 3 picks.
    buildOrder(12, 16, "Eagles", 9);
    // Picks 157 to 159 made, of players the list has there.
    database().exec("update [draft picks] set [last name] = 'L' || [overall pick], [first name] = 'F' || "
                    "[overall pick], [player chosen] = 'L' || [overall pick] || ', F' || [overall pick] "
                    "where [overall pick] between 157 and 159");
    // Copies those picks into Player info, so the same players are drafted in both tables.
    database().exec("insert into [Player info] ([Last Name], [First Name], [Year], [Fantasy Team Name], "
                    "[round], [overall pick]) select [last name], [first name], 2006, [fantasy team], "
                    "[round], [overall pick] from [draft picks] where [overall pick] between 157 and 159");
    const DraftCursor cursor = due(160);
    ASSERT_EQ(cursor.teamPicking, "Eagles");
    const DraftStatus status = DraftStatus::of(league, cursor);
    EXPECT_EQ(status.text,
              "WARNING - Eagles has only 3 pick(s) left and the following starters are needed:\r\n"
              "     QB: 1  \r\n"
              "After Eagles picks, there will be 16 more picks before he picks again\r\n"
              "Last three league picks: T10: L159, F159; T11: L158, F158; T12: L157, F157");
    EXPECT_TRUE(status.beep);
    EXPECT_EQ(status.picksBeforeNextTurn, 16);
}

// A team may be named with "%" and a digit: its name is never read as a
// place for the numbers that follow it.
TEST_F(DraftStatusTest, ATeamNameWithAPercentSignStaysAsItIs)
{
    league.minStarters["QB"] = 1;
    // Three teams over two rounds run 1 2 3 3 2 1, so position 1 picks at slots 1 and 6: two
    // picks, four between.
    buildOrder(3, 2, "Pct%2Club", 1);
    const DraftStatus status = DraftStatus::of(league, due(1));
    EXPECT_EQ(status.text,
              "Starting Round 1\r\nWARNING - Pct%2Club has only 2 pick(s) left and the following starters "
              "are needed:\r\n     QB: 1  \r\nAfter Pct%2Club picks, there will be 4 more picks before he "
              "picks again\r\nLast three league picks");
}

TEST_F(DraftStatusTest, RoundStartsTurnsAndLastPicks)
{
    league.minStarters["QB"] = 1;
    // Three teams over four rounds give 12 slots, with T3 at slots 3 and 4, 9 and 10, and T1 at
    // slots 1, 6, 7 and 12.
    buildOrder(3, 4);
    const struct
    {
        int overall;
        QString text;
        bool beep;
        std::optional<int> between;
    } cases[] = {
        // The first slot: no earlier pick, so the cut leaves "…picks".
        {1,
         "Starting Round 1\r\nAfter T1 picks, there will be 4 more picks before he picks again\r\n"
         "Last three league picks",
         true, 4},
        // The turn of a switchback order; slots passed by without a player.
        {3, "T3 also has the next pick\r\nLast three league picks: T2: (skipped); T1: (skipped)", false, 0},
        // Three picks or fewer left with a starter missing; a team with no later slot.
        {12,
         "WARNING - T1 has only 1 pick(s) left and the following starters are needed:\r\n     QB: 1  \r\n"
         "This is the last pick for T1\r\nLast three league picks: T2: (skipped); T3: (skipped); T3: "
         "(skipped)",
         true, std::nullopt},
    };
    for (const auto& c : cases) {
        const DraftStatus status = DraftStatus::of(league, due(c.overall));
        EXPECT_EQ(status.text, c.text) << c.overall;
        EXPECT_EQ(status.beep, c.beep) << c.overall;
        EXPECT_EQ(status.picksBeforeNextTurn, c.between) << c.overall;
    }
    // An auction shows only the round's start, without a beep.
    league.auctionStyle = true;
    // Slot 4 is the first pick of round 2.
    const DraftStatus auction = DraftStatus::of(league, due(4));
    EXPECT_EQ(auction.text, "Starting Round 2\r\n");
    EXPECT_FALSE(auction.beep);
}

// An auction tells the last purchase with the buyer's money left; a
// completed draft keeps its last picks and says what comes next.
TEST_F(DraftStatusTest, PurchasesAndTheEndOfTheDraft)
{
    buildOrder(2, 2);
    // A salary of 200 less the 45.50 bid leaves $154.50.
    database().exec("update [fantasy team names] set [team_salary] = 200");
    test::addSeasons(
        database(),
        {{"Brees",
          "Drew",
          2006,
          "NO",
          "QB",
          {{"Fantasy Team Name", "T2"}, {"round", 1}, {"overall pick", 1}, {"bid_amount", 45.5}}}});
    database().exec("update [draft picks] set [fantasy team] = 'T2', [last name] = 'Brees', [first name] = "
                    "'Drew', [player chosen] = 'Brees, Drew' where [overall pick] = 1");
    league.auctionStyle = true;
    EXPECT_EQ(DraftStatus::of(league, due(2)).text, "T2 bought Brees, Drew for $45.50 ($154.50 left)");
    EXPECT_EQ(DraftStatus::completed(league),
              "The draft is complete.\r\nT2 bought Brees, Drew for $45.50 ($154.50 left)\r\n"
              "3 slots were passed by: fill them with View/Modify Picks.");
    league.auctionStyle = false;
    // Once slots 2 to 4 have players, the last three are slots 4, 3 and 2, for T1, T2 and T2.
    database().exec("update [draft picks] set [player chosen] = 'X' where [overall pick] > 1");
    EXPECT_EQ(DraftStatus::completed(league),
              "The draft is complete.\r\nLast three league picks: T1: X; T2: X; T2: X\r\n"
              "Every team's roster is on Fantasy Rosters, Projected Standings, Position Counts and Bye "
              "Week Check; Draft Board shows every pick.");
}

TEST_F(DraftStatusTest, PositionCountsForThePositionsInUse)
{
    league.maxDraftees["QB"] = DrafteeLimit::parse("3");
    league.minStarters["QB"] = 1;
    league.maxDraftees["RB"] = DrafteeLimit::parse("U");
    league.maxDraftees["ST"] = DrafteeLimit::parse("U");
    league.maxDraftees["LB"] = DrafteeLimit::parse("U");
    buildOrder(2, 1);
    // Passer has two seasons but counts once, as 1 of the 3 QBs T1 may draft.
    test::addSeasons(database(), {{"Passer", "Pat", 2006, "SD", "QB", {{"Fantasy Team Name", "T1"}}},
                                  {"Passer", "Pat", 2005, "SD", "QB", {{"Fantasy Team Name", "T1"}}}});
    QStringList rows;
    for (const PositionCount& row : positionCounts(league, "T1"))
        rows << row.code + " " + row.starters + " " + row.draftees;
    // RB shows the team's own limit, ST the DT limit, LB "U".
    EXPECT_EQ(rows.join(" | "), "QB 1/1 1/3 | RB 0/0 0/6 | ST 0/0 0/2 | LB 0/0 0/U");
}

TEST_F(DraftStatusTest, RecommendationsByEachBasis)
{
    league.maxDraftees["QB"] = DrafteeLimit::parse("2");
    league.maxDraftees["K"] = DrafteeLimit::parse("1");
    league.maxDraftees["RB"] = DrafteeLimit::parse("4");
    league.minStarters["QB"] = 1;
    league.minStarters["K"] = 1;
    buildOrder(2, 4);
    QList<test::Season> players;
    // QBs score 299 down to 280, kickers 145 down to 50, and RBs 399 down to 380. QBs also get
    // adjusted points equal to their number.
    for (int i = 1; i <= 20; ++i) {
        players << test::Season{
            "Qb", QString::number(i),
            2006, "SD",
            "QB", {{"fantasy points", 300.0 - i}, {"adjusted fantasy points", double(i)}}};
        players << test::Season{
            "Kicker", QString::number(i), 2006, "SD", "K", {{"fantasy points", 150.0 - 5 * i}}};
        players << test::Season{"Rb", QString::number(i), 2006, "SD", "RB", {{"fantasy points", 400.0 - i}}};
    }
    test::addSeasons(database(), players);
    const DraftCursor cursor = due(1);
    const RosterRules rules = RosterRules::load(league);
    DraftSnapshot snapshot;
    snapshot.load(database(), rules);

    // Needs QB and K: only those, 30 at most, by fantasy points or adjusted points.
    const Recommendations byPoints =
        Recommendations::compute(RecommendationBasis::FantasyPoints, rules, snapshot, cursor);
    // Only QB and K are needed, so the 20 QBs come first and then the 10 best kickers, 145 down to
    // 100. The list therefore ends at Kicker 10.
    ASSERT_EQ(byPoints.rows.size(), 30);
    EXPECT_EQ(byPoints.rows.first().playerName(), "Qb, 1");
    EXPECT_EQ(byPoints.rows.last().playerName(), "Kicker, 10");
    const Recommendations byAdjusted =
        Recommendations::compute(RecommendationBasis::AdjustedFantasyPoints, rules, snapshot, cursor);
    // By adjusted points the order reverses: Qb 20 has 20.
    EXPECT_EQ(byAdjusted.rows.first().playerName(), "Qb, 20");

    // One player per wanted position, rank 1 for the larger loss: the other
    // team takes a QB and a K before this one picks again.
    const Recommendations byLoss =
        Recommendations::compute(RecommendationBasis::ExpectedLoss, rules, snapshot, cursor);
    ASSERT_EQ(byLoss.rows.size(), 2);
    EXPECT_EQ(byLoss.rows[0].playerName(), "Kicker, 1");
    EXPECT_EQ(byLoss.rows[0].rank, 1);
    EXPECT_EQ(byLoss.rows[1].playerName(), "Qb, 1");

    // Full roster: the recommendations' own message.
    database().exec("update [fantasy team names] set [rec_QB] = 9, [rec_RB] = 9, [rec_K] = 9");
    snapshot.load(database(), rules);
    EXPECT_EQ(Recommendations::compute(RecommendationBasis::ExpectedLoss, rules, snapshot, cursor).message,
              Recommendations::kRosterFull);
}

} // namespace
} // namespace vork
