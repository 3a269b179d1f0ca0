/*
 * Tests the draft-room pick list, entering, correcting and removing picks, the draftee-limit
 * question, and the type-ahead player search. The fixture fills the database with two teams, two
 * sequential rounds and a few player seasons. It then moves the database into the League, so every
 * DraftPicks built later reads the same data and draftee limits. A fresh DraftPicks is built after
 * any league setting changes. Results are read back through DraftOrder slots and the rows helper,
 * which prints every season of a player.
 */
#include "draft/DraftPicks.h"

#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftOrder.h"
#include "draft/PlayerSearch.h"
#include "DraftFixture.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// Two teams, A and B, in a sequential order of two rounds, so slots 1 and 3 belong to A and slots
// 2 and 4 to B.
class DraftPicksTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B"}, OrderKind::Sequential, 2);
        // Brees has two seasons, so each pick must be written to both of them; the Bears are the
        // only DT, and "Team QB, Colts" is the team-QB entry.
        test::addSeasons(*db, {{"Brees", "Drew", 2005, "SD", "QB"},
                               {"Brees", "Drew", 2006, "NO", "QB"},
                               {"Manning", "Peyton", 2006, "IND", "QB"},
                               {"Vick", "Mike", 2006, "ATL", "QB"},
                               {"Team QB", "Colts", 2006, "IND", "QB"},
                               {"Gore", "Frank", 2006, "SF", "RB"},
                               {"Bears", "Chicago", 2006, "CHI", "DT"}});
        // After the move the fixture's own db is empty, so everything afterwards goes through
        // database(), which reads league.db.
        league.db = std::move(db);
        // Every position starts unlimited; QB is then capped at 2 and DT at 0, and the DT limit is
        // what keeps the Bears off the list.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("U");
        league.maxDraftees["QB"] = DrafteeLimit::parse("2");
        league.maxDraftees["DT"] = DrafteeLimit::parse("0");
    }
    Database& database() { return *league.db; }
    // Gives one token per season in year order, as Year:team/round/overall/Frozen, with "-" for a
    // null; after Brees is taken at slot 1 it reads "2005:A/1/1/0 2006:A/1/1/0".
    QString rows(const QString& last)
    {
        return database()
            .scalar("select group_concat([Year] || ':' || ifnull([Fantasy Team Name], '-') || '/' || "
                    "ifnull([round], "
                    "'-') || '/' || ifnull([overall pick], '-') || '/' || [Frozen], ' ') from (select * from "
                    "[Player info] where [Last Name] = ? order by [Year])",
                    {last})
            .toString();
    }
    // Records a non-fatal failure and returns an empty PickedPlayer when the name is not listed,
    // so the rest of the test still runs.
    PickedPlayer player(const QString& last)
    {
        for (const ListedPlayer& p : DraftPicks(league).players())
            if (p.lastName == last)
                return p.picked();
        ADD_FAILURE() << "no player " << last.toStdString();
        return {};
    }

    League league;
};

TEST_F(DraftPicksTest, ListFollowsTheTeamQbRuleAndLeavesOutUnusedPositions)
{
    // Builds a new DraftPicks on each call so that the change to league.teamQB below is seen.
    const auto names = [&] {
        QStringList list;
        for (const ListedPlayer& p : DraftPicks(league).players())
            list << p.name;
        return list.join(" | ");
    };
    EXPECT_EQ(names(), "Brees, Drew | Gore, Frank | Manning, Peyton | Vick, Mike");
    league.teamQB = true;
    // With the team-QB rule on, the only QB listed is the team entry; Gore stays because the rule
    // is about QBs.
    EXPECT_EQ(names(), "Gore, Frank | Team QB, Colts");
    // A player the list leaves out cannot be picked by name either.
    EXPECT_FALSE(DraftPicks(league).findByName("Brees, Drew"));
    EXPECT_FALSE(DraftPicks(league).findByName("Bears, Chicago"));
    league.teamQB = false;
    EXPECT_FALSE(DraftPicks(league).findByName("Team QB, Colts"));
    // The name resolves to Brees's latest season, 2006 with NO, not the 2005 SD one.
    EXPECT_EQ(DraftPicks(league).findByName("Brees, Drew")->nflTeam, "NO");
}

TEST_F(DraftPicksTest, MaximumDrafteesAsksOnceTheTeamIsFull)
{
    DraftPicks picks(league);
    DraftOrder order(database());
    // Moves the draft past every slot, so slots 1 and 3 count as earlier slots and can be filled.
    database().exec("update [draft info] set [overall pick] = 999");
    EXPECT_EQ(picks.maxDrafteesQuestion("A", "QB"), QString());
    picks.enterEarlierPick(*order.slot(1), player("Brees"));
    picks.enterEarlierPick(*order.slot(3), player("Manning"));
    // A holds two QBs against a limit of 2, so the question is asked as soon as the team is at the
    // limit.
    EXPECT_EQ(picks.maxDrafteesQuestion("A", "QB"),
              "You have exceeded the maximum number of draftees (2) at QB\r\rOverride?");
    EXPECT_EQ(picks.maxDrafteesQuestion("B", "QB"), QString());
    EXPECT_EQ(picks.maxDrafteesQuestion("A", "RB"), QString()); // U: no limit
}

TEST_F(DraftPicksTest, EnterCorrectAndRemovePicksOfTheOrder)
{
    DraftPicks picks(league);
    DraftOrder order(database());
    DraftCursor cursor;
    // The cursor and the stored draft position both stand at overall pick 3, so only slots 1 and 2
    // are earlier.
    cursor.overallPick = 3;
    database().exec("update [draft info] set [overall pick] = 3");
    const auto refusalFor = [&](int overall) {
        return DraftPicks::earlierSlotRefusal(*order.slot(overall), cursor);
    };
    EXPECT_EQ(refusalFor(3), DraftPicks::kOnlyEarlierSlots);
    EXPECT_EQ(refusalFor(1), QString());
    EXPECT_EQ(picks.enterEarlierPick(*order.slot(1), player("Brees")), QString());
    EXPECT_EQ(rows("Brees"), "2005:A/1/1/0 2006:A/1/1/0");
    EXPECT_EQ(refusalFor(1), DraftPicks::kSlotHasPlayer);
    EXPECT_EQ(picks.enterEarlierPick(*order.slot(2), player("Brees")), "This player has already been picked");
    order.setTeam(2, "B");
    // The team is cleared straight in the table after setTeam, leaving slot 2 with no team.
    database().exec("update [draft picks] set [fantasy team] = null where [overall pick] = 2");
    EXPECT_EQ(refusalFor(2), DraftPicks::kSlotHasNoTeam);
    cursor.complete = true; // after the draft any empty slot with a team can be filled
    EXPECT_EQ(refusalFor(4), QString());

    // Correcting a frozen slot: the new player is frozen too, the old one released.
    database().exec("update [draft picks] set [frozen] = -1 where [overall pick] = 1");
    EXPECT_EQ(DraftPicks::correctRefusal(*order.slot(3)), DraftPicks::kNoPlayerChosen);
    EXPECT_EQ(picks.correctPick(*order.slot(1), player("Vick")), QString());
    // Vick takes over the frozen flag (-1) of the slot he is put in.
    EXPECT_EQ(rows("Vick"), "2006:A/1/1/-1");
    EXPECT_EQ(rows("Brees"), "2005:-/-/-/0 2006:-/-/-/0");
    EXPECT_EQ(order.slot(1)->playerChosen, "Vick, Mike");
    EXPECT_TRUE(order.slot(1)->frozen);

    EXPECT_EQ(picks.removePick(*order.slot(3)), DraftPicks::kNoPlayerChosen);
    EXPECT_EQ(picks.removePick(*order.slot(1)), QString());
    // Removing the pick releases Vick's season and clears the slot's frozen flag, but slot 1 keeps
    // team A.
    EXPECT_EQ(rows("Vick"), "2006:-/-/-/0");
    EXPECT_FALSE(order.slot(1)->hasPlayer());
    EXPECT_FALSE(order.slot(1)->frozen);
    EXPECT_EQ(order.slot(1)->fantasyTeam, "A");
}

TEST(PlayerSearch, TypeAheadFindsUndraftedPlayersOrNobody)
{
    // The names are sorted, and the second field marks a player as drafted; type() and backspace()
    // return an index into this list, or a negative value for nobody.
    const QList<PlayerSearch::Row> rows{
        {"Gonzalez, Tony", false},    {"Gould, Robbie", true},        {"Graham, Shayne", false},
        {"Jones, Julius", false},     {"Jones-Drew, Maurice", false}, {"O'Neal, Deltha", false},
        {"Smith, Alex", true},        {"Smith, Steve", false},        {"Smoot, Fred", false},
        {"St. Pierre, Brian", false}, {"Walker, Ed", false}};
    // Keys typed ('\b' a Backspace) from a current row; the player found ("" nobody) and the text.
    struct Case
    {
        const char* keys;
        int from;
        const char* found;
        const char* text;
    };
    const Case cases[] = {
        {"smo", 10, "Smoot, Fred", "smo"},   // S sorts before the current row's W: from the top
        {"smi3", 10, "Smith, Steve", "smi"}, // Smith, Alex is drafted; the digit is dropped
        {"smo\b", 10, "Smith, Steve", "sm"}, // the first undrafted "Sm"
        {"t", 0, "Walker, Ed", "t"},         // no T: the first name after it
        {"x", 10, "", "x"},                  // nothing after X: nobody
        {"gou", 0, "", "gou"},               // Gould is drafted: nobody, not Gonzalez
        {"gou\b", 0, "Gonzalez, Tony", "go"},
        {"jones-d", 0, "Jones-Drew, Maurice", "jones-d"}, // the hyphen counts
        {"jones-drex", 0, "", "jones-drex"},
        {"jones-drex\b", 0, "Jones-Drew, Maurice", "jones-dre"},
        {"jones, j", 0, "Jones, Julius", "jones, j"},
        {"o'n", 0, "O'Neal, Deltha", "o'n"},
        {"st. p", 0, "St. Pierre, Brian", "st. p"},
        {"zz\b", 0, "", "z"}, // nothing at or after Z
    };
    for (const Case& c : cases) {
        // A new search for each case, so text typed in one case does not carry into the next.
        PlayerSearch search(rows);
        int row = c.from;
        for (const char* key = c.keys; *key; ++key)
            row = *key == '\b' ? search.backspace() : search.type(QChar::fromLatin1(*key), row);
        EXPECT_EQ(row < 0 ? QString() : rows.at(row).name, c.found) << c.keys;
        EXPECT_EQ(search.text(), c.text) << c.keys;
    }

    // The user moved past the names that fit: they are found above.
    PlayerSearch search(rows);
    EXPECT_EQ(search.type(u'j', 0), 3);
    EXPECT_EQ(search.type(u'o', 10), 3);
}

} // namespace
} // namespace vork
