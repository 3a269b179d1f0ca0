/*
 * Tests trading players and draft picks between two fantasy teams, first through the Trades rules
 * and then through TradeScreen. Refusals are checked against a table of TradeSide pairs, and each
 * refusal maps to the message the user sees. The fixture builds a partly run three-team draft and
 * reads results back with SQL helpers, so a trade can be checked on player seasons, slot owners
 * and the picks each team has left. Another test runs the command-line program as a child process
 * between choosing a trade and executing it. It shows that execute refuses a choice that went
 * stale and writes nothing.
 */
#include "draft/Trades.h"

#include "base/League.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "draft/OutsideChange.h"
#include "DraftFixture.h"
#include "draftprep/TradeScreen.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

namespace vork {
namespace {

// Both missing-team refusals share this text, so the message alone cannot tell NoTeam1 from
// NoTeam2.
const QString kChooseTeams = "Please choose the teams that are trading";
const QString kHighlight = "Please highlight the players to trade";
const QString kSameTeams = "The teams trading can not be the same";

// The cases fix the order of the checks. A missing team is reported before empty selections, even
// when the other side has already chosen a pick. The same-team check comes only once both sides
// give something. "A" against "a" is refused as the same team, so that comparison ignores case.
TEST(TradeRefusals, InTheirOrder)
{
    const RosterPlayer manning{"Manning, Peyton", "IND", "QB", "Manning", "Peyton"};
    DraftSlot pick;
    pick.overallPick = 4;
    pick.fantasyTeam = "A";
    struct Case
    {
        const char* name;
        TradeSide one, two;
        Trades::Refusal refusal;
        QString message;
    };
    const Case cases[] = {
        {"no teams, nothing chosen", {}, {}, Trades::Refusal::NoTeam1, kChooseTeams},
        {"no team 2", {"A", {manning}, {}}, {}, Trades::Refusal::NoTeam2, kChooseTeams},
        {"teams before selections", {"A", {}, {}}, {"", {}, {pick}}, Trades::Refusal::NoTeam2, kChooseTeams},
        {"a player for nothing",
         {"A", {manning}, {}},
         {"B", {}, {}},
         Trades::Refusal::NothingFromTeam2,
         kHighlight},
        {"nothing from team 1",
         {"A", {}, {}},
         {"B", {}, {pick}},
         Trades::Refusal::NothingFromTeam1,
         kHighlight},
        {"same team twice", {"A", {manning}, {}}, {"a", {}, {pick}}, Trades::Refusal::SameTeams, kSameTeams},
        {"a pick for a player", {"A", {}, {pick}}, {"B", {manning}, {}}, Trades::Refusal::None, ""},
    };
    for (const Case& c : cases) {
        // None maps to an empty message, which is how the last case passes.
        EXPECT_EQ(Trades::refusal(c.one, c.two), c.refusal) << c.name;
        EXPECT_EQ(Trades::message(Trades::refusal(c.one, c.two)), c.message) << c.name;
    }
}

// Teams A, B and C on a sequential order of three rounds (A: 1, 4, 7; B: 2,
// 5, 8; C: 3, 6, 9). Manning went to A with pick 1, Brees to B with pick 2;
// pick 3 is due.
class TradesTest : public test::EmptyLeagueTest
{
protected:
    // Manning's 2005 season with C is a past year that a trade must leave alone; Vick has no team
    // and no pick.
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B", "C"}, OrderKind::Sequential, 3);
        test::addSeasons(
            *db, {{"Manning", "Peyton", 2005, "IND", "QB", {{"Fantasy Team Name", "C"}}},
                  {"Manning",
                   "Peyton",
                   2006,
                   "IND",
                   "QB",
                   {{"Fantasy Team Name", "A"}, {"round", 1}, {"overall pick", 1}, {"bid_amount", 0}}},
                  {"Brees",
                   "Drew",
                   2006,
                   "NO",
                   "QB",
                   {{"Fantasy Team Name", "B"}, {"round", 1}, {"overall pick", 2}}},
                  {"Vick", "Mike", 2006, "ATL", "QB"}});
        // The seasons record who was drafted, but the slots are filled only here, so slots 1 and 2
        // read as used.
        db->exec("update [draft picks] set [last name] = 'Manning', [first name] = 'Peyton', "
                 "[player chosen] = 'Manning, Peyton' where [overall pick] = 1");
        db->exec("update [draft picks] set [last name] = 'Brees', [first name] = 'Drew', "
                 "[player chosen] = 'Brees, Drew' where [overall pick] = 2");
        // Sets the due pick that duePick reports and that remainingPicks counts from.
        db->exec("update [draft info] set [overall pick] = 3");
        // From here the fixture's own db pointer is empty, and every helper and test reaches the
        // data through league.db.
        league.db = std::move(db);
    }
    // Builds a new Trades each time, so the result follows the database as it is now. With pick 3
    // due, A gives "4,7" rather than "1,4,7".
    QString picksOf(const QString& team)
    {
        QStringList picks;
        for (const DraftSlot& slot : Trades(league).remainingPicks(team, Trades(league).duePick()))
            picks << QString::number(slot.overallPick);
        return picks.join(',');
    }
    // Every season of a player: team/round/overall pick/bid.
    QString rows(const QString& last)
    {
        // A null round, pick or bid shows as '-', so an undrafted season reads like "C/-/-/-". The
        // inner select orders the seasons by year, oldest first.
        return league.db
            ->scalar("select group_concat([Fantasy Team Name] || '/' || ifnull([round], '-') || '/' || "
                     "ifnull([overall pick], '-') || '/' || ifnull([bid_amount], '-'), ' ') from "
                     "(select * from [Player info] where [Last Name] = ? order by [Year])",
                     {last})
            .toString();
    }
    // Gives one character per slot in overall-pick order; with one-letter team names the untouched
    // fixture reads "ABCABCABC".
    QString slotTeams()
    {
        return league.db
            ->scalar("select group_concat([fantasy team], '') from "
                     "(select * from [draft picks] order by [overall pick])")
            .toString();
    }

    // Holds the database once SetUp has moved it here.
    League league;
};

TEST_F(TradesTest, PlayersAndPicksChangeTeamsBothWays)
{
    Trades trades(league);
    EXPECT_EQ(picksOf("A"), "4,7");
    EXPECT_EQ(picksOf("B"), "5,8");
    // A due pick of 0 stands for a finished draft, and then no team has picks left.
    EXPECT_TRUE(trades.remainingPicks("A", 0).isEmpty()) << "a complete draft has no picks to trade";
    const QList<RosterPlayer> rosterA = trades.roster("A");
    ASSERT_EQ(rosterA.size(), 1);
    EXPECT_EQ(rosterA.first().name, "Manning, Peyton");

    // A gives its whole roster (Manning) and slot 4, and B gives its roster (Brees) and slot 8. An
    // empty string from execute means the trade went through.
    const TradeSide one{"A", rosterA, {*DraftOrder(*league.db).slot(4)}};
    const TradeSide two{"B", trades.roster("B"), {*DraftOrder(*league.db).slot(8)}};
    EXPECT_EQ(trades.execute(one, two), "");

    // The players keep their round, pick and bid; only this season's row moves.
    EXPECT_EQ(rows("Manning"), "C/-/-/- B/1/1/0.0");
    EXPECT_EQ(rows("Brees"), "A/1/2/-");
    // Their slots keep the teams that drafted them; the traded picks change hands.
    EXPECT_EQ(slotTeams(), "ABCBBCAAC");
    EXPECT_EQ(picksOf("A"), "7,8");
    EXPECT_EQ(picksOf("B"), "4,5");
    // What the user is told, and where the order screen shows them now.
    EXPECT_EQ(Trades::describe(one, two),
              "Traded: Manning, Peyton and pick 4 from A to B; Brees, Drew and pick 8 from B to A.");
    // Maps each used slot whose player was traded to the team that holds the player now: pick 1
    // (Manning) to B and pick 2 (Brees) to A.
    const QMap<int, QString> away = trades.tradedAway(DraftOrder(*league.db).allSlots());
    EXPECT_EQ(away, (QMap<int, QString>{{1, "B"}, {2, "A"}}));
}

// What the user chose is read again under the write lock: another program
// (a real vork-cli) that used a traded pick or took a traded player off the
// roster meanwhile refuses the whole trade, and nothing is written.
TEST(TradesOtherWriters, ChangedMeanwhileRefusesTheWholeTrade)
{
    struct Case
    {
        const char* name;
        QStringList child;
        std::function<QString(League&)> refusal;
    };
    const Case cases[] = {
        {"the traded pick was used",
         {"draft", "Alpha", "pick", "Brady, Tom"},
         [](League& l) { return OutsideChange::slotFilled(*DraftOrder(*l.db).slot(2)); }},
        {"the traded player was released",
         {"draft", "Alpha", "remove", "1"},
         [](League&) {
             return QString(
                 "Manning, Peyton left the roster of A through another program while this screen was "
                 "open.");
         }},
    };
    // Each case gets a fresh install with teams A and B on a two-round sequential order (A: 1, 3;
    // B: 2, 4). The child program starts the draft and drafts Manning for A, so pick 2 is due.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempInstall install;
        League league;
        install.openLeague(league, "Alpha");
        int position = 0;
        for (const QString team : {"A", "B"})
            league.db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                            {team, ++position});
        SystemRandomSource random(1);
        DraftOrder(*league.db).build(OrderKind::Sequential, 2, 60, random);
        for (const QStringList& args : {QStringList{"draft", "Alpha", "start", "--yes"},
                                        QStringList{"draft", "Alpha", "pick", "Manning, Peyton"}}) {
            const test::ChildRun run = test::runCli(install, args);
            ASSERT_EQ(run.code, 0) << run.err.toStdString();
        }
        Trades trades(league);
        ASSERT_EQ(trades.duePick(), 2);
        // The trade is chosen now: A gives Manning and slot 3, and B gives slots 2 and 4.
        const TradeSide one{"A", trades.roster("A"), trades.remainingPicks("A", 2)};
        const TradeSide two{"B", {}, trades.remainingPicks("B", 2)};
        ASSERT_EQ(one.players.size(), 1);
        ASSERT_EQ(two.picks.size(), 2);

        // The outside change comes after the choice, as it would while the screen sits open.
        const test::ChildRun run = test::runCli(install, c.child);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // These snapshots are taken after the outside change, so the equality checks below show
        // that execute itself wrote nothing.
        const QString before =
            league.db
                ->scalar("select group_concat([fantasy team], '') from (select * from [draft picks] "
                         "order by [overall pick])")
                .toString();
        const QString manning =
            league.db
                ->scalar("select ifnull([fantasy team name], '-') from [player info] where [year] = 2006 "
                         "and [last name] = 'Manning' and [first name] = 'Peyton'")
                .toString();
        // The expected text is built from the data as the outside change left it. For the pick
        // case that is OutsideChange's wording for slot 2.
        EXPECT_EQ(trades.execute(one, two), c.refusal(league));
        EXPECT_EQ(league.db
                      ->scalar("select group_concat([fantasy team], '') from (select * from [draft picks] "
                               "order by [overall pick])")
                      .toString(),
                  before);
        EXPECT_EQ(
            league.db
                ->scalar("select ifnull([fantasy team name], '-') from [player info] where [year] = 2006 "
                         "and [last name] = 'Manning' and [first name] = 'Peyton'")
                .toString(),
            manning);
    }
}

// --- The screen ---

QTableWidget* grid(QWidget* screen, const char* name)
{
    // Widgets are found by object name, so these names must match the ones TradeScreen gives them.
    return screen->findChild<QTableWidget*>(name);
}
// Joins one column's cell texts with commas; an empty grid gives "".
QString column(QTableWidget* grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells << grid->item(row, column)->text();
    return cells.join(',');
}

TEST_F(TradesTest, ScreenRefusesThenTradesAndStaysOpen)
{
    // Each expect queues the message, title and icon that the next prompt must show.
    test::ScriptedPrompter prompter;
    TradeScreen screen(league, prompter);
    screen.show();
    auto* team1 = screen.findChild<QComboBox*>("First_Team");
    auto* team2 = screen.findChild<QComboBox*>("second_team");
    auto* execute = screen.findChild<QPushButton*>("Command3D1");
    EXPECT_EQ(screen.windowTitle(), "Trade");
    // No first team is chosen when the screen opens. The first click therefore hits the
    // missing-team refusal, and focus goes to the first team's box.
    EXPECT_EQ(team1->currentIndex(), -1);

    prompter.expect({kChooseTeams, "Error", Icon::Warning});
    execute->click();
    EXPECT_EQ(screen.focusWidget(), team1);

    team1->setCurrentText("A");
    team2->setCurrentText("B");
    // Choosing teams fills the grids. Grids 1 and 2 hold the rosters of A and B, and grids 3 and 4
    // hold their remaining picks, with pick numbers in column 1. Grid 1's group box is titled with
    // A's name.
    EXPECT_EQ(grid(&screen, "SSDataGrid1")->parentWidget()->property("title").toString(), "Roster for A");
    EXPECT_EQ(column(grid(&screen, "SSDataGrid1"), 0), "Manning, Peyton");
    EXPECT_EQ(column(grid(&screen, "SSDataGrid3"), 1), "4,7");
    EXPECT_EQ(column(grid(&screen, "SSDataGrid4"), 1), "5,8");

    // With only Manning selected, B gives nothing. The refusal is NothingFromTeam2, and focus
    // moves to B's roster grid.
    grid(&screen, "SSDataGrid1")->selectRow(0);
    prompter.expect({kHighlight, "Error", Icon::Warning});
    execute->click();
    EXPECT_EQ(screen.focusWidget(), grid(&screen, "SSDataGrid2"));

    grid(&screen, "SSDataGrid4")->selectRow(1); // pick 8
    prompter.expect({"Traded: Manning, Peyton from A to B; pick 8 from B to A.", "Trade", Icon::None});
    execute->click();
    // After a success the screen stays open and reloads. A's roster empties, B's lists Brees and
    // Manning, A's picks gain 8, and no row of B's roster stays selected.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(column(grid(&screen, "SSDataGrid1"), 0), "");
    EXPECT_EQ(column(grid(&screen, "SSDataGrid2"), 0), "Brees, Drew,Manning, Peyton");
    EXPECT_EQ(column(grid(&screen, "SSDataGrid3"), 1), "4,7,8");
    EXPECT_TRUE(grid(&screen, "SSDataGrid2")->selectionModel()->selectedRows().isEmpty());
}

} // namespace
} // namespace vork
