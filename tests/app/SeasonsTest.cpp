// The same paths for a league of each shipped season: the season is the
// league's, never the program's.
#include "app/Masters.h"
#include "app/Startup.h"
#include "base/League.h"
#include "ChildCli.h"
#include "draft/DraftSession.h"
#include "draftroom/DraftBoardModel.h"
#include "draftroom/DraftRoomContext.h"
#include "draftroom/PlayerBoards.h"
#include "draftroom/PlayersRemainingScreen.h"
#include "ScriptedPrompter.h"
#include "stats/StatisticsScreen.h"
#include "stats/YearlyStats.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QRadioButton>
#include <QTabBar>

namespace vork {
namespace {

// A season to build a sample league of, plus the player whose history the season checks search
// for.
struct SeasonCase
{
    int season;
    const char* lastName; // a player with rows in the season and the three before it
    const char* firstName;
};

// These two seasons match the masters a TempInstall({2025}) holds, as the next test shows: 2025
// and 2006.
const SeasonCase kSeasons[] = {{2006, "Tomlinson", "LaDainian"}, {2025, "Barkley", "Saquon"}};

// Newest first, the order in which both the statistics tabs and the Players Remaining choices are
// expected.
QList<int> fourSeasonsFrom(int season)
{
    return {season, season - 1, season - 2, season - 3};
}

TEST(Seasons, ALeagueOfEachSeasonWorksThroughTheSamePaths)
{
    for (const SeasonCase& c : kSeasons) {
        SCOPED_TRACE(c.season);
        // A new install for each season, so a league from one pass cannot affect the next.
        test::TempInstall install({2025});
        const auto run = test::cliOn(install);
        // The league is made through the command-line child process, and the listing must report
        // the league's own season.
        ASSERT_EQ(run({"create", "Sample", "--sample", "--season", QString::number(c.season)}).code, 0);
        EXPECT_EQ(run({"leagues"}).out, QStringLiteral("Sample.vrk (season %1)\n").arg(c.season));

        // Open, as start-up does.
        League league;
        league.installPath = install.path();
        test::ScriptedPrompter prompter;
        ASSERT_EQ(LeagueOpener::open(league, "Sample.vrk", prompter), LeagueOpener::Outcome::Opened);
        // The opened league reports the season it was created with, even for 2006 when a 2025
        // master is installed.
        EXPECT_EQ(league.season(), c.season);

        // The statistics screen's tabs, Yearly Stats, the board's season choice.
        {
            StatisticsScreen screen(StatRecords::Kind::Players, league, prompter, {[] {}, {}});
            // The search fills the tab bar; every tab must be enabled and show one of the league's
            // four seasons.
            screen.search({c.lastName, c.firstName, "", "", {}});
            const auto* tabs = screen.findChild<QTabBar*>("SSIndexTab1");
            QList<int> shown;
            for (int i = 0; i < tabs->count(); ++i) {
                shown << tabs->tabText(i).toInt();
                EXPECT_TRUE(tabs->isTabEnabled(i)) << tabs->tabText(i).toStdString();
            }
            EXPECT_EQ(shown, fourSeasonsFrom(c.season));
        }
        const auto yearly = YearlyStats::load(league.database(), league.season(), c.lastName, c.firstName);
        ASSERT_TRUE(yearly);
        // One yearly row for each of the four seasons the player has.
        ASSERT_EQ(yearly->rows.size(), 4);
        EXPECT_EQ(yearly->depthChartRank, "1");
        {
            DraftRoomHooks people;
            DraftSession session(league, prompter, people);
            // Season choices are the radio buttons whose names start with "year_"; others on the
            // screen are ignored.
            PlayersRemainingScreen screen({league, prompter, session, [] { return false; }, [] {}});
            QList<int> offered;
            for (const QRadioButton* option : screen.findChildren<QRadioButton*>())
                if (option->objectName().startsWith("year_"))
                    offered << option->text().toInt();
            EXPECT_EQ(offered, fourSeasonsFrom(c.season));
        }
        PlayerBoards boards(league);
        RemainingFilter filter;
        filter.positions = boards.positionsInUse();
        // Even the oldest of the four seasons must still offer more than 100 remaining players.
        filter.season = c.season - 3;
        EXPECT_GT(boards.remaining(filter).size(), 100);

        // The update scores the season's rows with their adjustment, history without.
        ASSERT_EQ(run({"update-points", "Sample"}).code, 0);
        // Counts are taken through the test's own open league, after the child process has written
        // to the same file.
        const auto count = [&league](const char* where) {
            return league.database()
                .scalar(
                    QStringLiteral("select count(*) from [player info] where %1").arg(QLatin1String(where)))
                .toInt();
        };
        // No row outside the league's current year may keep a nonzero adjusted score after the
        // update.
        EXPECT_EQ(count("[adjusted fantasy points] <> 0 and [year] <> (select [current year] from [league "
                        "info])"),
                  0);
        EXPECT_GT(count("[adjusted fantasy points] <> 0"), 300);

        // Players Remaining on the command line.
        const test::ChildRun remaining =
            run({"remaining", "Sample", "--season", QString::number(c.season - 1), "--top", "3"});
        EXPECT_EQ(remaining.code, 0) << remaining.err.toStdString();
        // Asking for the top 3 prints exactly three lines.
        EXPECT_EQ(remaining.out.count('\n'), 3);
        // A season four back lies outside the range, and the error lists the four allowed seasons,
        // newest first.
        const test::ChildRun tooOld = run({"remaining", "Sample", "--season", QString::number(c.season - 4)});
        EXPECT_NE(tooOld.code, 0);
        EXPECT_TRUE(tooOld.err.contains(QStringLiteral("--season is one of %1, %2, %3, %4")
                                            .arg(c.season)
                                            .arg(c.season - 1)
                                            .arg(c.season - 2)
                                            .arg(c.season - 3)))
            << tooOld.err.toStdString();

        // The computer owners draft every slot; the board shows each pick with
        // its season's team.
        ASSERT_EQ(run({"draft", "Sample", "start", "--yes"}).code, 0);
        const test::ChildRun mock = run({"draft", "Sample", "auto", "--all"});
        EXPECT_EQ(mock.code, 0) << mock.err.toStdString();
        // The auto draft prints one line per pick, 12 × 16 = 192 in all.
        EXPECT_EQ(mock.out.count('\n'), 12 * 16);
        const DraftBoardModel board = DraftBoardModel::read(league.database(), league.season());
        EXPECT_TRUE(board.complete());
        int shownPicks = 0;
        for (int row = 0; row < board.rowCount(); ++row) {
            for (int column = 0; column < board.columnCount(); ++column) {
                const BoardCard* card = board.card(row, column);
                // A pick counts only if its card holds a player and an NFL team for that season.
                if (card && card->hasPlayer() && !card->nflTeam.isEmpty())
                    ++shownPicks;
            }
        }
        EXPECT_EQ(shownPicks, 12 * 16);
        // The database must also hold 192 current-year rows with an overall pick, matching the
        // board.
        EXPECT_EQ(count("[overall pick] > 0 and [year] = (select [current year] from [league info])"),
                  12 * 16);
    }
}

TEST(Seasons, NewLeaguesComeFromTheNewestMasterUnlessAnotherIsChosen)
{
    test::TempInstall install({2025});
    const QList<Masters::Master> masters = Masters::installed(install.path());
    // Masters come back newest first, and exactly two are installed.
    ASSERT_EQ(masters.size(), 2);
    EXPECT_EQ(masters.at(0).season, 2025);
    EXPECT_EQ(masters.at(1).season, 2006);

    // Each league file is opened read-only and asked which season it stores.
    const auto seasonOf = [](const QString& path) {
        auto db = Database::open(path, OpenMode::ReadOnly);
        return storedSeason(*db);
    };
    EXPECT_EQ(seasonOf(install.createLeague("Newest")), 2025);
    // Creating a league without a season uses the newest master; naming 2006 uses the older one.
    EXPECT_EQ(seasonOf(install.createLeague("Old", 2006)), 2006);

    const auto run = test::cliOn(install);
    const test::ChildRun unknown = run({"create", "Future", "--season", "2030"});
    // An unknown season exits with code 1, lists the installed seasons and leaves no league file
    // behind.
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err,
              "error: no master database of the season 2030 is installed (seasons: 2025, 2006)\n");
    EXPECT_FALSE(QFile::exists(install.file("Future.vrk")));
    ASSERT_EQ(run({"create", "Made"}).code, 0);
    // A league created from the command line with no season also uses the newest master, and info
    // reports it.
    EXPECT_EQ(seasonOf(install.file("Made.vrk")), 2025);
    const test::ChildRun info = run({"info", "Made"});
    EXPECT_TRUE(info.out.contains("Season:             2025")) << info.out.toStdString();
}

} // namespace
} // namespace vork
