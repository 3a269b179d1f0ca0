/*
 * Checks that TempPlayers fills [temp players] for the league's current year with the quick
 * reference and the projected lists, cut per position or overall, keeping rows tied at the cut.
 * The fixture writes the seasons, moves the database into a League and sets a limit for each
 * position; tests read results through count, force ties with tie, and refill one TempPlayers
 * object, each fill replacing the previous rows.
 */
#include "reports/TempPlayers.h"

#include "base/League.h"
#include "db/Database.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// A season of players with distinct points, a history row and the positions
// the lists do not rank.
class TempPlayersTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        QList<test::Season> rows;
        // Adds count rows named by position and number unless a name is given; row i gets 100 + i
        // fantasy points and 50 - i adjusted points, so the two orders run opposite: QB40 leads on
        // points and QB1 on adjusted points.
        const auto add = [&rows](const char* position, int count, const QString& last = {}) {
            for (int i = 1; i <= count; ++i)
                rows << test::Season{
                    last.isEmpty() ? QStringLiteral("%1%2").arg(QLatin1String(position)).arg(i) : last,
                    QStringLiteral("P%1").arg(i),
                    2006,
                    "SD",
                    QString::fromLatin1(position),
                    {{"fantasy points", 100.0 + i}, {"adjusted fantasy points", 50.0 - i}}};
        };
        add("QB", 40);
        add("QB", 35, "Team QB");
        add("RB", 70);
        add("DT", 40);
        add("LB", 3);
        add("HC", 2);
        rows << test::Season{"Old", "Timer", 2005, "SD", "RB", {{"fantasy points", 999.0}}};
        {
            Transaction transaction(*db); // one commit, not one per row
            test::addSeasons(*db, rows);
            transaction.commit();
        }
        league.currentYear = 2006;
        // From here the database belongs to the league and every query goes through
        // league.database(); the move leaves the fixture's db empty.
        league.db = std::move(db);
        // Every position gets the same parsed "U" limit; ProjectedPointsTrims sets LB to "0" to
        // show an unused position.
        for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "LB", "DB", "HC"})
            league.maxDraftees[QString::fromLatin1(code)] = DrafteeLimit::parse("U");
    }
    int count(const QString& where)
    {
        // Counts temp rows that match a where text built by concatenation.
        return league.database().scalar("select count(*) from [temp players] where " + where).toInt();
    }
    void tie(const char* last, const char* tiedWith)
    {
        // Gives last the fantasy points of tiedWith, making a tie at a chosen rank.
        league.database().exec(
            "update [player info] set [fantasy points] = (select [fantasy points] from [player "
            "info] where [last name] = ?) where [last name] = ?",
            {QString::fromLatin1(tiedWith), QString::fromLatin1(last)});
    }

    League league;
};

TEST_F(TempPlayersTest, QuickReferenceKeepsTheBestOfEachPositionWithTiesAtTheCut)
{
    TempPlayers temp(league);
    temp.fillQuickReference();
    // QBs score 101 to 140, so the 32 best are QB40 down to QB9 at 109, and QB8 at 108 is 33rd;
    // Team QB rows stay out while league.teamQB is false.
    EXPECT_EQ(count("[position] = 'QB'"), 32);
    EXPECT_EQ(count("[last name] = 'Team QB'"), 0);
    EXPECT_EQ(count("[last name] = 'QB8'"), 0); // the 33rd best of 40
    EXPECT_EQ(count("[position] = 'RB'"), 60);
    EXPECT_EQ(count("[position] = 'DT'"), 40); // defenses are not trimmed
    EXPECT_EQ(count("[position] in ('LB', 'HC')"), 0);
    EXPECT_EQ(count("[year] <> 2006"), 0);

    // The 33rd tied with the 32nd: both stay.
    tie("QB8", "QB9");
    temp.fillQuickReference();
    EXPECT_EQ(count("[position] = 'QB'"), 33);

    // Team quarterbacks only, trimmed to 32.
    league.teamQB = true;
    temp.fillQuickReference();
    EXPECT_EQ(count("[position] = 'QB'"), 32);
    EXPECT_EQ(count("[position] = 'QB' and [last name] <> 'Team QB'"), 0);
}

TEST_F(TempPlayersTest, ProjectedPointsTrims)
{
    // RB70 is frozen, RB69 belongs to team A and RB1 has zero points, one row for each flag the
    // last case turns off; LB gets limit "0".
    league.database().exec("update [player info] set [frozen] = 1 where [last name] = 'RB70'");
    league.database().exec("update [player info] set [fantasy team name] = 'A' where [last name] = 'RB69'");
    league.database().exec("update [player info] set [fantasy points] = 0 where [last name] = 'RB1'");
    league.maxDraftees["LB"] = DrafteeLimit::parse("0");
    using P = TempPlayers::Projected;
    struct Case
    {
        const char* what;
        P options;
        const char* where;
        int expected;
    };
    // 40 + 70 + 40 + 2 counts QBs, RBs, DTs and HCs: the 3 LBs go with their limit of 0 and Team
    // QB is left out. In the adjusted case QB1, RB1 and DT1 each hold 49, the best at their
    // position. The last case turns off three flags, dropping RB70, RB69 and RB1 and leaving 67 of
    // 70 RBs.
    const Case cases[] = {
        {"everything, no cut", {P::By::Team, P::Sort::FantasyPoints, 5}, "1 = 1", 40 + 70 + 40 + 2},
        {"unused position gone", {}, "[position] = 'LB'", 0},
        {"top 5 overall by points", {P::By::All, P::Sort::FantasyPoints, 5}, "1 = 1", 5},
        {"top 3 overall by adjusted points",
         {P::By::All, P::Sort::AdjustedPoints, 3},
         "[last name] in ('QB1', 'RB1', 'DT1')",
         3},
        {"top 2 at each position", {P::By::Position, P::Sort::FantasyPoints, 2}, "1 = 1", 2 + 2 + 2 + 2},
        {"by name: no cut", {P::By::Position, P::Sort::Name, 2}, "1 = 1", 40 + 70 + 40 + 2},
        {"without frozen, drafted and zero",
         {P::By::All, P::Sort::FantasyPoints, 999, false, false, false},
         "[position] = 'RB'",
         67},
    };
    TempPlayers temp(league);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        temp.fillProjected(c.options);
        EXPECT_EQ(count(QString::fromLatin1(c.where)), c.expected);
        EXPECT_EQ(count("[last name] = 'Team QB'"), 0);
    }

    // Ties with the last kept stay.
    tie("RB69", "RB70");
    temp.fillProjected({P::By::All, P::Sort::FantasyPoints, 1});
    EXPECT_EQ(count("1 = 1"), 2);
    // Team quarterbacks kept when the league drafts them.
    league.teamQB = true;
    temp.fillProjected({P::By::Team});
    EXPECT_EQ(count("[last name] = 'Team QB'"), 35);
}

} // namespace
} // namespace vork
