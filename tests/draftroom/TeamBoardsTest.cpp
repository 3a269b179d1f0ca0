/*
 * Tests the TeamBoards calculations (projected standings, position counts, bye-week cells,
 * stepping between teams and rosters) and the Draft Mode screens and vork-cli commands that show
 * them. The fixture builds four teams in a four-round sequential order, moves its database into
 * league, and sets each position's maximum and starters. Each test then places players with own()
 * before computing. stored() reads back what computeStandings wrote. RecordingProgress captures
 * the status text and can throw mid-computation to test the rollback. Screens are driven through
 * their named child widgets, and TearDown requires every scripted prompt to have been used.
 */
#include "draftroom/TeamBoards.h"

#include "base/League.h"
#include "base/Progress.h"
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draftroom/ByeWeekCheckScreen.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/DraftModeScreen.h"
#include "draftroom/FantasyRostersScreen.h"
#include "draftroom/PositionCountsScreen.h"
#include "draftroom/ProjectedStandingsScreen.h"
#include "EmptyLeagueTest.h"
#include "FakeClock.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vork {
namespace {

using namespace TeamBoards;

// Records what the computation showed; can fail on a given team.
class RecordingProgress : public Progress
{
public:
    // Joins the three status lines with '|' so a test compares them as one string.
    void begin(const QString& caption, const QString& line1, const QString& line2) override
    {
        shown = caption + '|' + line1 + '|' + line2;
    }
    void setPercent(int) override {}
    // steps counts from 1, and the step whose count equals failAtStep throws a locked DbError;
    // with the default of 0 it never throws.
    void step() override
    {
        if (++steps == failAtStep)
            throw DbError(EngineError::Locked, QStringLiteral("locked"));
    }
    // Set even when a step threw, which the failure test checks.
    void finish() override { finished = true; }

    QString shown;
    int steps = 0;
    int failAtStep = 0;
    bool finished = false;
};

// Teams A, B, C and D in draft position order, a sequential order of four
// rounds, and players of the season placed on teams by each test. QB 1,
// RB 2, WR 3, TE 1, K 1, DT 1 and ST 1 start.
class TeamBoardsTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 0)");
        // Draft position comes from the letter, A 1 through D 4; each team starts with a salary of
        // 200, which the auction case spends.
        for (const char* name : {"A", "B", "C", "D"})
            db->exec("insert into [fantasy team names] ([Team name], [draft position], [team_salary]) "
                     "values (?, ?, 200)",
                     {name, name[0] - 'A' + 1});
        // A fixed seed makes the order the same on each run.
        SystemRandomSource random(1);
        DraftOrder(*db).build(OrderKind::Sequential, 4, 60, random);
        // From here the database belongs to league, and tests reach it through league.db.
        league.db = std::move(db);
        league.installPath = dir.path() + '/';
        // Every known position starts at a maximum of 0, so codes not overridden below, such as
        // HC, count as unused on the screens.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("0");
        // "U" marks a position with no league maximum; there the team limit columns apply.
        const std::pair<const char*, const char*> max[] = {{"QB", "2"}, {"RB", "U"}, {"WR", "4"},
                                                           {"TE", "2"}, {"K", "1"},  {"DT", "1"},
                                                           {"ST", "U"}, {"LB", "U"}};
        for (const auto& [code, value] : max)
            league.maxDraftees[code] = DrafteeLimit::parse(value);
        const std::pair<const char*, int> starters[] = {{"QB", 1}, {"RB", 2}, {"WR", 3}, {"TE", 1},
                                                        {"K", 1},  {"DT", 1}, {"ST", 1}};
        for (const auto& [code, value] : starters)
            league.minStarters[code] = value;
    }
    // Every prompt a test scripted must have been shown.
    void TearDown() override { EXPECT_TRUE(prompter.done()); }

    // A player of the season on `team`.
    struct Owned
    {
        const char* team;
        const char* position;
        double points;
        int bye = 0;
        int round = 1;
        double bid = 0;
    };
    // Each player gets a unique last name built from team, position and a running number, e.g.
    // AQB1. Adjusted points are half the points, and passing yards are 300 for all, which the
    // roster test reads back.
    void own(const QList<Owned>& players)
    {
        QList<test::Season> seasons;
        for (const Owned& p : players) {
            const QString last = QString("%1%2%3").arg(p.team, p.position).arg(++m_players);
            seasons << test::Season{last,
                                    "Pat",
                                    2006,
                                    "SD",
                                    p.position,
                                    {{"fantasy points", p.points},
                                     {"adjusted fantasy points", p.points / 2},
                                     {"Fantasy Team Name", p.team},
                                     {"bye week", p.bye},
                                     {"round", p.round},
                                     {"bid_amount", p.bid},
                                     {"passing yards", 300},
                                     {"sort key", positionIndex(QString(p.position))}}};
        }
        test::addSeasons(*league.db, seasons);
    }
    DraftRoomContext room()
    {
        return {league, prompter, session, [] { return false; }, [] {}};
    }
    // Text of column c for each row, blank where a cell has no item.
    static QStringList column(QTableWidget* grid, int c)
    {
        QStringList values;
        for (int row = 0; row < grid->rowCount(); ++row)
            values << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return values;
    }
    // Formats as points|starters picked|ranking. QString::arg drops a whole double's fraction, so
    // 190.0 reads 190; a missing team gives an empty string.
    QString stored(const QString& team)
    {
        QSqlQuery q = league.db->query("select [predicted fp], [starters_picked], [ranking] from "
                                       "[fantasy team names] where [Team name] = ?",
                                       {team});
        return q.next() ? QString("%1|%2|%3")
                              .arg(q.value(0).toDouble())
                              .arg(q.value(1).toString(), q.value(2).toString())
                        : QString();
    }

    League league;
    test::ScriptedPrompter prompter;
    // Declared after league and prompter, because members are built in declaration order and each
    // takes the ones above it.
    ComputerOwners owners{league};
    DraftSession session{league, prompter, owners};
    int m_players = 0;
};

TEST_F(TeamBoardsTest, StandingsCountTheBestStartersAndRankEveryTeam)
{
    // A: a full team with ST among its starters (10 of the 9 required).
    // B: four running backs, of which the best two start. C and D tie.
    own({{"A", "QB", 10},
         {"A", "RB", 10},
         {"A", "RB", 10},
         {"A", "WR", 10},
         {"A", "WR", 10},
         {"A", "WR", 10},
         {"A", "TE", 10},
         {"A", "K", 10},
         {"A", "DT", 10},
         {"A", "ST", 10},
         {"B", "RB", 100},
         {"B", "RB", 90},
         {"B", "RB", 80},
         {"B", "RB", 70},
         {"C", "QB", 50},
         {"D", "K", 50}});
    // A player of another season does not count.
    test::addSeasons(
        *league.db,
        {{"Old", "Timer", 2005, "SD", "QB", {{"fantasy points", 999.0}, {"Fantasy Team Name", "C"}}}});
    RecordingProgress progress;
    // B's two best backs give 100 + 90 = 190 with 2 starters, and A's ten players at 10 give 100.
    // C and D both have 50 yet get ranks 3 and 4 rather than a shared rank.
    computeStandings(league, progress);
    EXPECT_EQ(progress.shown, "Projected Standings|Please Wait...|Calculating");
    EXPECT_TRUE(progress.finished);
    const struct
    {
        const char* team;
        const char* stored; // points|starters picked|ranking
    } cases[] = {{"B", "190|2/9|1"}, {"A", "100|10/9|2"}, {"C", "50|1/9|3"}, {"D", "50|1/9|4"}};
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.team), c.stored) << c.team;
    QStringList shown;
    for (const StandingsRow& row : standings(league))
        shown << QString("%1 %2").arg(row.ranking).arg(row.team);
    EXPECT_EQ(shown, QStringList({"1 B", "2 A", "3 C", "4 D"}));
}

TEST_F(TeamBoardsTest, AFailedComputationLeavesTheStoredStandingsAndClosesItsWindow)
{
    // The first computation stores B with 20 ranked 1 and A with 10 ranked 2.
    own({{"A", "QB", 10}, {"B", "QB", 20}});
    RecordingProgress first;
    computeStandings(league, first);
    own({{"A", "RB", 500}});
    RecordingProgress failing;
    failing.failAtStep = 2; // after A's new points are written
    // The thrown step undoes A's new total, so both rows keep the first computation's values and
    // no transaction stays open.
    EXPECT_THROW(computeStandings(league, failing), DbError);
    EXPECT_TRUE(failing.finished);
    EXPECT_EQ(stored("A"), "10|1/9|2");
    EXPECT_EQ(stored("B"), "20|1/9|1");
    EXPECT_EQ(league.db->transactionDepth(), 0);
}

TEST_F(TeamBoardsTest, PositionCountCells)
{
    // Only A has team limits: RB 3 and DT 2, the latter also governing ST per the cases below.
    league.db->exec("update [fantasy team names] set [limit_RB] = 3, [limit_DT] = 2 where [Team name] = 'A'");
    own({{"A", "QB", 1},
         {"A", "QB", 1},
         {"A", "QB", 1},
         {"A", "RB", 1},
         {"A", "RB", 1},
         {"A", "RB", 1},
         {"A", "RB", 1},
         {"A", "ST", 1},
         {"A", "LB", 1},
         {"B", "RB", 1}});
    const LeagueCounts counts = positionCounts(league);
    EXPECT_EQ(counts.positions, QStringList({"QB", "RB", "WR", "TE", "K", "DT", "ST", "LB"}));
    QStringList teams;
    for (const TeamCounts& t : counts.teams)
        teams << t.team;
    EXPECT_EQ(teams, QStringList({"A", "B", "C", "D"}));
    const struct
    {
        int team;
        const char* code;
        const char* cell; // drafted-starters needed-draftees allowed
    } cases[] = {
        {0, "QB", "3-0-0"}, // over the maximum of 2: none allowed, not -1
        {0, "RB", "4-0-0"}, // "U": the team's own limit of 3, passed
        {1, "RB", "1-1-3"}, // "U": the default limit of 4
        {0, "ST", "1-0-1"}, // "U": the team's DT limit of 2 less its ST
        {0, "LB", "1-0-U"}, // "U" and no limit column
        {2, "WR", "0-3-4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(counts.teams.at(c.team).cells.at(counts.positions.indexOf(c.code)), c.cell)
            << c.team << ' ' << c.code;
    // totalDrafted counts every owned player, LB included: nine of A plus one of B.
    EXPECT_EQ(counts.totalDrafted, 10);
    const struct
    {
        const char* code;
        int drafted;
        const char* share;
    } shares[] = {{"RB", 5, "50%"}, {"QB", 3, "30%"}, {"ST", 1, "10%"}, {"WR", 0, "0%"}};
    for (const auto& s : shares) {
        EXPECT_EQ(counts.drafted.value(s.code), s.drafted) << s.code;
        EXPECT_EQ(counts.shareText(s.code), s.share) << s.code;
    }
    // With nothing drafted the share text is empty instead of dividing by zero.
    EXPECT_EQ(LeagueCounts{}.shareText("QB"), "");
}

TEST_F(TeamBoardsTest, ByeWeekCells)
{
    // Two quarterbacks off in week 6; one running back of two needed, off in week 7.
    own({{"A", "QB", 1, 6}, {"A", "QB", 1, 6}, {"A", "RB", 1, 7}, {"B", "QB", 1, 6}});
    // Cells read held-available-short. In week 6 both of A's QBs are off, leaving one starter
    // short; week 5 has both and no shortfall, and B's QB never counts for A. LB, with no
    // starters, stays 0-0-0.
    const QList<ByeWeekRow> rows = byeWeeks(league, "A");
    QStringList positions;
    for (const ByeWeekRow& r : rows)
        positions << r.position;
    EXPECT_EQ(positions, QStringList({"QB", "RB", "WR", "TE", "K", "DT", "ST", "LB"}));
    const struct
    {
        int row;
        int week;
        const char* cell;
    } cases[] = {{0, 6, "2-0-1"}, {0, 5, "2-2-0"}, {0, 17, "2-2-0"}, {1, 7, "1-0-2"},
                 {1, 1, "1-1-1"}, {2, 3, "0-0-3"}, {7, 6, "0-0-0"}};
    for (const auto& c : cases) {
        // weeks is indexed from week 1, so week 17 is the last element read.
        const ByeWeekCell& cell = rows.at(c.row).weeks[size_t(c.week - 1)];
        EXPECT_EQ(cell.text(), c.cell) << positions.at(c.row).toStdString() << " week " << c.week;
    }
}

// stepTeam clamps at both ends, sends an unknown team to the first, and returns empty for an empty
// list.
TEST_F(TeamBoardsTest, StepTeamStopsAtTheEnds)
{
    const QStringList teams{"A", "B", "C"};
    const struct
    {
        const char* from;
        int step;
        const char* to;
    } cases[] = {{"A", -1, "A"}, {"C", 1, "C"}, {"B", 1, "C"}, {"B", -1, "A"}, {"X", 1, "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(stepTeam(teams, c.from, c.step), c.to) << c.from << ' ' << c.step;
    EXPECT_EQ(stepTeam({}, "A", 1), "");
}

TEST_F(TeamBoardsTest, RosterRowsAndSorts)
{
    // Fields are team, position, points, bye and round; round 99 is shown as F.
    own({{"A", "WR", 80, 5, 2}, {"A", "QB", 90, 6, 3}, {"A", "DT", 70, 7, 99}, {"A", "QB", 95, 8, 1}});
    const struct
    {
        RosterSort sort;
        const char* order; // position:round, top to bottom
    } cases[] = {{RosterSort::Position, "QB:1 QB:3 WR:2 DT:F"}, {RosterSort::Round, "QB:1 WR:2 QB:3 DT:F"}};
    for (const auto& c : cases) {
        const TeamRoster roster = TeamBoards::roster(league, "A", c.sort);
        QStringList order;
        for (const RosterRow& row : roster.rows)
            order << row.position + ':' + row.round;
        EXPECT_EQ(order.join(' '), c.order);
        EXPECT_EQ(roster.countByPosition.value("QB"), 2);
        EXPECT_EQ(roster.totalPlayers, 4);
        EXPECT_FALSE(roster.remainingSalary);
    }
    // A team's defense shows none of the players' statistics.
    for (const RosterRow& row : TeamBoards::roster(league, "A", RosterSort::Position).rows)
        EXPECT_EQ(row.stats[0], row.position == "DT" ? 0 : 300) << row.position.toStdString();
}

TEST_F(TeamBoardsTest, FantasyRostersColumnsFollowTheKindOfDraft)
{
    // A new draft frees every player: the rosters come after it.
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    // B bids 12.50 and 30, so in an auction the remaining salary is 200 - 42.50 = 157.50.
    own({{"B", "QB", 90, 6, 99, 12.5}, {"B", "RB", 50, 6, 99, 30}});
    const struct
    {
        bool auction;
        bool bidHidden;
        bool adjustedHidden;
        const char* salary; // "" when not shown
        const char* bid;
    } cases[] = {{false, true, false, "", "$12.50"}, {true, false, true, "$157.50", "$12.50"}};
    for (const auto& c : cases) {
        league.auctionStyle = c.auction;
        FantasyRostersScreen screen(room());
        screen.show();
        screen.findChild<QPushButton*>("Command3D11")->click(); // to B
        auto* grid = screen.findChild<QTableWidget*>("SSDataGrid1");
        const int bid = int(FantasyRostersScreen::kColumns.indexOf("Bid Amount"));
        const int adjusted = int(FantasyRostersScreen::kColumns.indexOf("Adj FP"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->isColumnHidden(bid), c.bidHidden);
        EXPECT_EQ(grid->isColumnHidden(adjusted), c.adjustedHidden);
        EXPECT_EQ(grid->item(0, bid)->text(), c.bid);
        // Column 3 is the round, shown as F for round 99.
        EXPECT_EQ(grid->item(0, 3)->text(), "F");
        auto* salary = screen.findChild<QLabel*>("remaining_salary");
        EXPECT_EQ(salary ? salary->text() : QString(), c.salary);
        // In an auction the toolbar has no recommendation.
        EXPECT_EQ(screen.findChild<QToolButton*>(DraftToolbarButton::kRecommendedPick)->isEnabled(),
                  !c.auction);
    }
}

TEST_F(TeamBoardsTest, FantasyRostersStartOnTheTeamOnTheClockAndPrevNextStopAtTheEnds)
{
    // A new draft frees every player: the rosters come after it.
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    own({{"A", "QB", 90}, {"A", "RB", 50}, {"D", "K", 5}});
    FantasyRostersScreen screen(room());
    screen.show();
    EXPECT_EQ(screen.objectName(), "Form14");
    EXPECT_EQ(screen.windowTitle(), "Fantasy Rosters (with projected stats)");
    auto* teams = screen.findChild<QComboBox*>("SSDataCombo1");
    const auto press = [&](const char* name) { screen.findChild<QPushButton*>(name)->click(); };
    const struct
    {
        const char* button; // nullptr: as opened
        const char* team;
        const char* total;
    } steps[] = {{nullptr, "A", "2"},       {"Command3D12", "A", "2"}, {"Command3D11", "B", "0"},
                 {"Command3D11", "C", "0"}, {"Command3D11", "D", "1"}, {"Command3D11", "D", "1"}};
    for (const auto& s : steps) {
        if (s.button)
            press(s.button);
        EXPECT_EQ(teams->currentText(), s.team) << (s.button ? s.button : "open");
        EXPECT_EQ(screen.listCaption(), QString("Roster for ") + s.team);
        EXPECT_EQ(screen.findChild<QLabel*>("total_players")->text(), s.total);
    }
    // The counts of positions the league does not use are greyed.
    EXPECT_TRUE(screen.findChild<QLabel*>("count_QB")->isEnabled());
    EXPECT_FALSE(screen.findChild<QLabel*>("count_HC")->isEnabled());
    // Escape leaves through Exit.
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(TeamBoardsTest, ByeWeekCheckShowsWeeksThatNeedStartersInRed)
{
    // A new draft frees every player: the rosters come after it.
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    own({{"A", "QB", 1, 6}, {"A", "QB", 1, 6}});
    ByeWeekCheckScreen screen(room());
    screen.show();
    EXPECT_EQ(screen.objectName(), "Form28");
    EXPECT_EQ(screen.findChild<QComboBox*>("SSDataCombo1")->currentText(), "A");
    auto* grid = screen.findChild<QTableWidget*>("SSDataGrid1");
    // One position column plus one per week, weeks 1 to 17.
    EXPECT_EQ(grid->columnCount(), 18);
    ASSERT_GT(grid->rowCount(), 0);
    EXPECT_EQ(grid->item(0, 0)->text(), "QB");
    const struct
    {
        int week;
        const char* cell;
        bool red;
    } cases[] = {{6, "2-0-1", true}, {5, "2-2-0", false}};
    for (const auto& c : cases) {
        QTableWidgetItem* item = grid->item(0, c.week);
        EXPECT_EQ(item->text(), c.cell);
        EXPECT_EQ(item->background().color() == ByeWeekCheckScreen::kNeeded, c.red) << c.week;
    }
}

TEST_F(TeamBoardsTest, PositionCountsHideUnusedPositionsAndFollowOtherPrograms)
{
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    PositionCountsScreen screen(room());
    screen.show();
    EXPECT_EQ(screen.objectName(), "Form23");
    auto* grid = screen.findChild<QTableWidget*>("SSDataGrid1");
    QStringList shown;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown << grid->horizontalHeaderItem(c)->text();
    // Positions with a maximum of 0 are hidden, leaving the eight listed.
    EXPECT_EQ(shown.join(' '), "Team Name QB RB WR TE K DT ST LB");
    EXPECT_EQ(column(grid, 0), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(screen.findChild<QLabel*>("share_QB")->text(), "");
    // Another program's pick shows once the session has read it.
    own({{"C", "QB", 1}});
    // The grid changes only once refresh reads the new player: C's QB cell becomes 1 drafted, 0
    // needed and 1 more allowed under the maximum of 2.
    session.refresh();
    EXPECT_EQ(grid->item(2, 1)->text(), "1-0-1");
    EXPECT_EQ(screen.findChild<QLabel*>("drafted_total")->text(), "1");
    EXPECT_EQ(screen.findChild<QLabel*>("share_QB")->text(), "100%");
}

TEST_F(TeamBoardsTest, ProjectedStandingsScreenListsTheStoredStandings)
{
    // 12.346 points should show rounded to two places.
    own({{"C", "QB", 12.346}});
    RecordingProgress progress;
    computeStandings(league, progress);
    ProjectedStandingsScreen screen(room());
    EXPECT_EQ(screen.objectName(), "Form15");
    EXPECT_EQ(screen.windowTitle(), "Projected Standings");
    EXPECT_EQ(screen.findChildren<QToolButton*>().size(), 0u);
    auto* grid = screen.findChild<QTableWidget*>("SSDataGrid1");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Projected Fantasy Points");
    EXPECT_EQ(QStringList({column(grid, 0).first(), column(grid, 1).first(), column(grid, 2).first(),
                           column(grid, 3).first()}),
              QStringList({"1", "C", "12.35", "1/9"}));
}

// Draft Mode opens each board, and its toolbar leads from one board to
// another; a failed standings computation leaves Draft Mode usable.
TEST_F(TeamBoardsTest, DraftModeOpensTheBoards)
{
    test::FakeClock clock;
    test::ScriptedRandom random;
    DraftModeScreen mode(
        league, prompter, clock, random, [] {}, [] {});
    ASSERT_TRUE(mode.open(NewDraft{}));
    // Stopped so Draft Mode's timer does not fire while the boards are driven.
    mode.findChild<QTimer*>("timer1")->stop();
    mode.show();
    // Each step acts on the board shown once it is up.
    QStringList shown;
    QList<std::function<void(QWidget*)>> steps;
    // Boards open modally and block the click that opened them, so a 10 ms timer acts on each one
    // from inside its event loop.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Not the status window of the standings' computation.
        static const QStringList kBoards{"Form14", "Form15", "Form23", "Form28"};
        QWidget* board = QApplication::activeModalWidget();
        // Ignores windows that are not boards, a board already acted on, and any poll after the
        // last step.
        if (!board || !kBoards.contains(board->objectName()) || steps.isEmpty() ||
            (!shown.isEmpty() && shown.last() == board->objectName()))
            return;
        shown << board->objectName();
        steps.takeFirst()(board);
    });
    watch.start();
    const auto pressTool = [](QLatin1String name) {
        return [name](QWidget* board) { board->findChild<QToolButton*>(name)->click(); };
    };
    const auto leave = [](QWidget* board) { QTest::keyClick(board, Qt::Key_Escape); };
    // Expected path: Form14, then Form23, then Form28 through the toolbar, after which Escape
    // leaves no modal window open.
    steps = {pressTool(DraftToolbarButton::kPositionCounts), pressTool(DraftToolbarButton::kByeWeek), leave};
    mode.button(DraftModeButton::kFantasyRosters)->click();
    // Waits up to 10 seconds for every step to run and every board to close.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return steps.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(shown, QStringList({"Form14", "Form23", "Form28"}));

    shown.clear();
    steps = {leave};
    mode.button(DraftModeButton::kProjectedStandings)->click();
    EXPECT_EQ(shown, QStringList{"Form15"});
    // Even with no players, the computation stores A with 0 points at rank 1.
    EXPECT_EQ(stored("A"), "0|0/9|1");

    // The file refuses the computation's writes: nothing is stored, the
    // status window goes and Draft Mode takes input again.
    league.db->exec("create trigger [refuse] before update on [fantasy team names] "
                    "begin select raise(abort, 'refused'); end");
    // The refused write reaches the user as a run-time error warning through the prompter.
    prompter.expectStartingWith("Description:  ", "Run-Time Error", Icon::Warning);
    shown.clear();
    mode.button(DraftModeButton::kProjectedStandings)->click();
    // The standings board never opened, so the watcher recorded nothing.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(mode.isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "UFPStatus" && w->isVisible());
    EXPECT_EQ(stored("A"), "0|0/9|1");
}

// vork-cli prints each board of a league drafted through it, and stores the standings.
TEST(TeamBoardsCli, BoardsOfADraftedLeague)
{
    test::TempInstall install;
    // Runs vork-cli in the install, failing the test on a nonzero exit, and returns standard
    // output.
    const auto run = [&install](const QStringList& args) {
        const test::ChildRun done = test::runCli(install, args);
        EXPECT_EQ(done.code, 0) << args.join(' ').toStdString() << ": " << done.err.toStdString();
        return done.out;
    };
    install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        run({"team", "add", "Alpha", team});
    run({"order", "Alpha", "--kind", "sequential", "--rounds", "1", "--first", "Sharks,Jets"});
    run({"draft", "Alpha", "start", "--yes"});
    run({"draft", "Alpha", "pick", "Manning, Peyton"});

    // Team names match regardless of case: sharks finds Sharks.
    const QString rosters = run({"rosters", "Alpha", "--team", "sharks", "--sort", "round"});
    EXPECT_TRUE(
        rosters.startsWith("Roster for Sharks\nPlayer Name|Pos|NFL Team|Round|Bye|Fant Points|Adj FP\n"
                           "Manning, Peyton|QB|IND|1|"))
        << rosters.toStdString();
    EXPECT_TRUE(rosters.contains("\nTotal Players: 1\n"));
    const QString standings = run({"standings", "Alpha"});
    EXPECT_TRUE(
        standings.startsWith("#|Fantasy Team Name|Projected Fantasy Points|Starters Picked\n1|Sharks|"))
        << standings.toStdString();
    // The standings command also stores rankings in the league file; Jets, with no pick, rank 2.
    EXPECT_EQ(Database::open(install.file("Alpha.vrk"), OpenMode::ReadOnly)
                  ->scalar("select [ranking] from [fantasy team names] where [Team name] = 'Jets'")
                  .toInt(),
              2);
    const QString counts = run({"counts", "Alpha"});
    EXPECT_TRUE(counts.contains("\nSharks|1-0-")) << counts.toStdString();
    EXPECT_TRUE(counts.contains("\nTotal: 1\n"));
    const QString byes = run({"byes", "Alpha", "--team", "Jets"});
    // Jets hold no QB, so their QB row starts 0-0-1.
    EXPECT_TRUE(byes.contains("\nQB|0-0-1*|")) << byes.toStdString();
}

} // namespace
} // namespace vork
