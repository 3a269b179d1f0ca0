/*
 * Checks TeamSummary's rows and totals for a single NFL team, DepthChart's lists, and the two
 * screens built on them, against one San Diego season. The main rule under test is league.teamQB.
 * When it is set, the "Team QB" row stands in for the individual quarterbacks in the player grid,
 * the depth chart and the sums. Other tests cover which grid edits are stored in Player info, that
 * the screen's totals change only on ReCalc, and that drafted players are drawn in red on the
 * depth chart.
 */
#include "stats/TeamSummary.h"

#include "base/League.h"
#include "db/Database.h"
#include "draftprep/DepthChart.h"
#include "draftprep/DepthChartScreen.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "stats/TeamSummaryScreen.h"
#include "ui/EditableCellGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace vork {
namespace {

// San Diego's season: Rivers throws 250 completions for 3000 yards and 20
// touchdowns, Gates and Tomlinson catch 240 for 2900 and 19; the team's
// "Team QB" row throws 260. Kaeding kicks 40 extra points. Other seasons
// and teams stay out.
class TeamSummaryTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        db->exec("insert into [NFL team names] ([NFL Team Code], [NFL Team Name]) values "
                 "('SD', 'San Diego Chargers'), ('ARI', 'Arizona Cardinals')");
        test::addSeasons(
            *db, {{"Rivers",
                   "Philip",
                   2006,
                   "SD",
                   "QB",
                   {{"Passing Completions", 250},
                    {"Passing Yards", 3000},
                    {"Passing TDs", 20},
                    {"Interceptions", 9},
                    {"rushing attempts", 20},
                    {"rushing yards", 50},
                    {"rushing TDs", 1},
                    {"player situation", "1"},
                    {"fantasy points", 250},
                    {"Fantasy Team Name", "A"}}},
                  {"Volek",
                   "Billy",
                   2006,
                   "SD",
                   "QB",
                   {{"player situation", "bk"}, {"fantasy points", 5}, {"sort key", 1}}},
                  {"Team QB",
                   "SD",
                   2006,
                   "SD",
                   "QB",
                   {{"Passing Completions", 260},
                    {"Passing Yards", 3100},
                    {"Passing TDs", 22},
                    {"player situation", "1"},
                    {"sort key", 1}}},
                  {"Tomlinson",
                   "LaDainian",
                   2006,
                   "SD",
                   "RB",
                   {{"receiving completions", 60},
                    {"receiving yards", 500},
                    {"receiving TDs", 3},
                    {"rushing attempts", 340},
                    {"rushing yards", 1800},
                    {"rushing TDs", 20},
                    {"player situation", "1"}}},
                  {"Gates",
                   "Antonio",
                   2006,
                   "SD",
                   "TE",
                   {{"receiving completions", 180},
                    {"receiving yards", 2400},
                    {"receiving TDs", 16},
                    {"player situation", "1"},
                    {"sort key", 4}}},
                  {"Kaeding", "Nate", 2006, "SD", "K", {{"extra points", 40}, {"player situation", "1"}}},
                  {"Rivers", "Philip", 2005, "SD", "QB", {{"Passing Completions", 999}}},
                  {"Leinart", "Matt", 2006, "ARI", "QB", {{"Passing Completions", 100}}}});
        // Overwrites every row's sort key by position (QB 1 to TE 4, anything else 5), replacing
        // the per-row keys given above.
        db->exec("update [Player info] set [sort key] = case [position] when 'QB' then 1 when 'RB' then 2 "
                 "when 'WR' then 3 when 'TE' then 4 else 5 end");
        league.db = std::move(db);
    }
    // Joins the first value of each row, the player's name as "First Last", for San Diego.
    QString names(TeamSummary::Grid grid)
    {
        QStringList result;
        for (const TeamSummary::Row& row : TeamSummary(league).rows(grid, "SD"))
            result << row.values.first().toString();
        return result.join(',');
    }
    // Lists San Diego's depth chart at one position, appending "*" to drafted players.
    QString depth(const QString& position)
    {
        QStringList result;
        for (const DepthEntry& e : DepthChart(league).list("SD", position))
            result << e.name + (e.drafted() ? "*" : "");
        return result.join(',');
    }

    League league;
};

TEST_F(TeamSummaryTest, TeamQbRuleOnBothScreens)
{
    struct Case
    {
        bool teamQb;
        QString players, quarterbacks;
        // compDifference is passing minus receiving completions. With Team QB off it is 250 - 240
        // = 10, and with it on 260 - 240 = 20.
        int passComp, compDifference, totalTds;
    };
    const Case cases[] = {
        {false, "Philip Rivers,Billy Volek,LaDainian Tomlinson,Antonio Gates", "Philip Rivers*,Billy Volek",
         250, 10, 41},
        {true, "SD Team QB,LaDainian Tomlinson,Antonio Gates", "SD Team QB", 260, 20, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teamQb ? "Team QB on" : "Team QB off");
        league.teamQB = c.teamQb;
        EXPECT_EQ(names(TeamSummary::Grid::Players), c.players);
        EXPECT_EQ(names(TeamSummary::Grid::Kickers), "Nate Kaeding");
        EXPECT_EQ(depth("QB"), c.quarterbacks);
        EXPECT_EQ(depth("RB"), "LaDainian Tomlinson");
        const TeamSummary::Totals t = TeamSummary(league).totals("SD");
        EXPECT_EQ(t.passComp, c.passComp);
        EXPECT_EQ(t.recComp, 240);
        EXPECT_EQ(t.compDifference(), c.compDifference);
        EXPECT_EQ(t.totalTds, c.totalTds);
        EXPECT_EQ(t.extraPoints, 40);
    }
}

TEST_F(TeamSummaryTest, TeamWithoutRowsSumsToZero)
{
    // With its only row deleted, Arizona has no rows at all, and every total must come back as
    // zero.
    league.db->exec("delete from [Player info] where [NFL Team] = 'ARI'");
    const TeamSummary::Totals t = TeamSummary(league).totals("ARI");
    EXPECT_EQ(t.passComp + t.passYards + t.recComp + t.rushAtt + t.totalTds + t.extraPoints, 0);
}

TEST_F(TeamSummaryTest, WritesOnlyWhatTheColumnHolds)
{
    TeamSummary summary(league);
    // Rivers is the first player row, since Team QB is off by default here.
    const TeamSummary::Row rivers = summary.rows(TeamSummary::Grid::Players, "SD").first();
    const QList<SummaryColumn>& columns = TeamSummary::columns(TeamSummary::Grid::Players);
    // Maps a caption to its column index, or -1 when no column has it.
    const auto at = [&](const QString& caption) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).caption == caption)
                return i;
        return -1;
    };
    struct Case
    {
        QString caption;
        QVariant value;
        bool written;
        QString stored; // Passing Yards / player situation / lock_stats / fantasy points
    };
    // The cases run in order and each builds on the stored state of the previous one. Text and
    // negative numbers are not written, and neither are fantasy points or the name. Lock Stats
    // true is stored as 1.
    const Case cases[] = {
        {"PY", "3100", true, "3100|1|0|250.0"},        {"PY", "lots", false, "3100|1|0|250.0"},
        {"PY", "-5", false, "3100|1|0|250.0"},         {"Player Situation", "2", true, "3100|2|0|250.0"},
        {"Lock Stats", true, true, "3100|2|1|250.0"},  {"Fant Points", "9", false, "3100|2|1|250.0"},
        {"Player Name", "X", false, "3100|2|1|250.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(summary.write(TeamSummary::Grid::Players, rivers, at(c.caption), c.value), c.written)
            << c.caption.toStdString();
        EXPECT_EQ(
            league.db
                ->scalar("select [Passing Yards] || '|' || [player situation] || '|' || [lock_stats] || "
                         "'|' || printf('%.1f', [fantasy points]) from [Player info] where [Last Name] = "
                         "'Rivers' and [Year] = 2006")
                .toString(),
            c.stored)
            << c.caption.toStdString();
    }
}

// Returns the index of the column whose header has this caption, or -1.
int columnOf(QTableWidget* grid, const QString& caption)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == caption)
            return c;
    return -1;
}

TEST_F(TeamSummaryTest, ScreenRecalcAfterAnEdit)
{
    test::ScriptedPrompter prompter;
    QStringList yearly;
    // Only the second callback, which receives the last and first names for Yearly Stats, is used
    // in this test.
    TeamSummaryScreen screen(league, prompter, {nullptr, [&](const QString& last, const QString& first) {
                                                    yearly << last + ", " + first;
                                                }});
    screen.show();
    auto* recalc = screen.findChild<QPushButton*>("Command3D1");
    // ReCalc without a team is refused, and the totals stay at zero.
    prompter.expect({"You must enter an NFL Team first", "Error", Icon::Warning});
    recalc->click();
    EXPECT_EQ(screen.total("diff_comp"), "0");

    screen.showTeam("SD");
    EXPECT_EQ(screen.total("pass_att_comp"), "250");
    EXPECT_EQ(screen.total("diff_comp"), "10");
    // 3000 passing yards minus 2900 receiving yards (500 + 2400) gives a difference of 100.
    EXPECT_EQ(screen.total("diff_yards"), "100");
    EXPECT_EQ(screen.total("total_eps"), "40");

    // The edit is written at once; the sums follow on ReCalc.
    QTableWidget* players = screen.grid(TeamSummary::Grid::Players);
    players->item(0, columnOf(players, "PY"))->setText("3150");
    EXPECT_EQ(screen.total("pass_yards"), "3000");
    recalc->click();
    EXPECT_EQ(screen.total("pass_yards"), "3150");
    EXPECT_EQ(screen.total("diff_yards"), "250");

    // Yearly Stats on the current row of each grid.
    players->setCurrentCell(3, 0);
    screen.findChild<QPushButton*>("Command3D9")->click();
    screen.grid(TeamSummary::Grid::Kickers)->setCurrentCell(0, 0);
    screen.yearlyStats(TeamSummary::Grid::Kickers);
    EXPECT_EQ(yearly, QStringList({"Gates, Antonio", "Kaeding, Nate"}));
}

TEST_F(TeamSummaryTest, DepthChartDrawsDraftedPlayersInRed)
{
    test::ScriptedPrompter prompter;
    DepthChartScreen screen(league, prompter);
    screen.showTeam("SD");
    QTableWidget* quarterbacks = screen.list("QB");
    ASSERT_EQ(quarterbacks->rowCount(), 2);
    for (int c = 0; c < 3; ++c) {
        // Rivers, who is drafted, is red in all three columns; Volek, who is not, is not red.
        EXPECT_EQ(quarterbacks->item(0, c)->foreground().color(), QColor(Qt::red)) << c;
        EXPECT_NE(quarterbacks->item(1, c)->foreground().color(), QColor(Qt::red)) << c;
    }
    EXPECT_EQ(quarterbacks->item(0, 2)->text(), "250.0");
    EXPECT_EQ(screen.list("K")->item(0, 0)->text(), "Nate Kaeding");
}

} // namespace
} // namespace vork
