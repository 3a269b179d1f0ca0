// A new season's league made from last season's: the old file untouched,
// the seasons shifted, last season's numbers standing in for projections
// and saying so, the settings carried, the order emptied, keepers only when
// asked, and the bye weeks the program ships.
#include "exchange/NewSeason.h"

#include "base/Progress.h"
#include "ChildCli.h"
#include "db/FileOps.h"
#include "ExchangeFixture.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QDir>

namespace vork {
namespace {

using test::rowsOf;

// Overrides only begin and setPercent as no-ops, so create shows nothing while it runs.
class QuietProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

class NewSeasonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old league is made for the 2025 season, the season a 2026 request must follow.
        old = test::lastSeasonsLeague(install, "Keepers2025", 2025);
        // The shipped bye weeks of 2026, as an install folder holds them.
        FileOps::copyFile(QStringLiteral(VORK_BUILT_DATA) + "/nflbyes2026.csv",
                          install.file("nflbyes2026.csv"));
    }

    // The default request carries no keepers and names no projections file. It asks for season
    // 2026, one past the old league's 2025, and puts the new file inside the install folder.
    NewSeason::Request request(bool keepers = false) const
    {
        NewSeason::Request r;
        r.oldLeague = old;
        r.newLeague = install.file("Keepers2026.vrk");
        r.season = 2026;
        r.keepers = keepers;
        r.installPath = install.path();
        return r;
    }

    // Runs create with an empty prompt script and fails the test unless a file was made. The
    // result is returned for checks on warnings and bye weeks.
    NewSeason::Result make(const NewSeason::Request& r)
    {
        test::ScriptedPrompter prompter;
        QuietProgress progress;
        const NewSeason::Result result = NewSeason().create(r, prompter, progress);
        EXPECT_TRUE(result.made);
        return result;
    }

    test::TempInstall install{{2025}};
    QString old;
};

TEST_F(NewSeasonTest, WithoutProjectionsLastSeasonStandsInAndTheOldFileIsUntouched)
{
    // The old file's bytes are read before create, so any write to it shows up as a difference.
    const QByteArray before = test::bytesOf(old);
    const NewSeason::Result result = make(request());
    EXPECT_EQ(test::bytesOf(old), before);
    // No warnings are expected because the shipped 2026 bye-week file is present.
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
    EXPECT_TRUE(result.byeWeeks);

    auto was = Database::open(old, OpenMode::ReadOnly);
    auto now = Database::open(install.file("Keepers2026.vrk"), OpenMode::ReadOnly);
    EXPECT_EQ(storedSeason(*now), 2026);
    // Three history seasons stay and 2026 is added, four in all.
    EXPECT_EQ(rowsOf(*now, "Player info", "distinct [year]"), (QStringList{"2023", "2024", "2025", "2026"}));
    // History as it was; the new season is last season's numbers, and says so.
    const QString numbers =
        "select [last name], [first name], [nfl team], [position], [games], [passing yards], "
        "[rushing tds], [receiving completions], [FG40-49], [extra points] "
        "from [player info] where [year] = ?";
    // The same column list, bound to each year in turn, must read identically in the old and new
    // files for every history season.
    for (int year : {2023, 2024, 2025})
        EXPECT_EQ(test::rowsOfQuery(*now, numbers, {year}), test::rowsOfQuery(*was, numbers, {year})) << year;
    // The 2026 rows equal the old file's 2025 rows: last season's numbers stand in for
    // projections.
    EXPECT_EQ(test::rowsOfQuery(*now, numbers, {2026}), test::rowsOfQuery(*was, numbers, {2025}));
    EXPECT_EQ(rowsOf(*now, "comments"), QStringList{"Projections: last season's statistics"});
    // Nobody drafted or kept, on any row; the new season scored.
    EXPECT_EQ(
        now->scalar(
               "select count(*) from [player info] where [fantasy team name] is not null or [frozen] <> 0 "
               "or [round] is not null or [bid_amount] is not null")
            .toInt(),
        0);
    // More than a hundred 2026 rows score above zero, so the new season's points were worked out.
    EXPECT_GT(now->scalar("select count(*) from [player info] where [year] = 2026 and [fantasy points] > 0")
                  .toInt(),
              100);

    // Settings, teams, positions and scoring carried; the order emptied.
    for (const char* table : {"fantasy team names", "positions", "scoring system detail", "time limits"})
        EXPECT_EQ(rowsOf(*now, table), rowsOf(*was, table)) << table;
    const QString scoring = "[position], [Passing TD], [Rushing TD], [Receiving per yard]";
    // Only these scoring columns are compared, not the whole row.
    EXPECT_EQ(rowsOf(*now, "scoring system", scoring), rowsOf(*was, "scoring system", scoring));
    const QString settings =
        "[league name], [Draft Rounds], [minimum_bid], [t1seconds], [t1sound], [team_qb]";
    EXPECT_EQ(rowsOf(*now, "league info", settings), rowsOf(*was, "league info", settings));
    const QString slot = "[round], [round pick], [overall pick], [fantasy team]";
    // The draft slots stay, but no pick is chosen and overall pick restarts at 0.
    EXPECT_EQ(rowsOf(*now, "draft picks", slot), rowsOf(*was, "draft picks", slot));
    EXPECT_EQ(now->scalar("select count(*) from [draft picks] where [player chosen] is not null").toInt(), 0);
    EXPECT_EQ(rowsOf(*now, "draft info", "[overall pick]"), QStringList{"0"});

    // The 2026 bye weeks the program ships, on the teams and their players.
    EXPECT_EQ(now->scalar("select [bye week] from [NFL team names] where [NFL Team Code] = 'ARI'").toInt(),
              14);
    EXPECT_EQ(test::rowsOfQuery(*now, "select distinct [bye week] from [player info] where [year] = 2026 and "
                                      "[nfl team] = 'BAL'"),
              QStringList{"13"});
}

TEST_F(NewSeasonTest, KeepersOnlyWhenAsked)
{
    auto was = Database::open(old, OpenMode::ReadOnly);
    const QStringList keptLastSeason =
        test::rowsOfQuery(*was, "select [last name], [first name], [fantasy team name] from [player info] "
                                "where [fantasy team name] > ''");
    // Precondition: exactly three rows are rostered in the old league, one per kept player.
    ASSERT_EQ(keptLastSeason.size(), 3);
    make(request(true));
    auto now = Database::open(install.file("Keepers2026.vrk"), OpenMode::ReadOnly);
    // Each on every season's row of his, the new season's among them.
    EXPECT_EQ(now->scalar("select count(*) from [player info] where [fantasy team name] > ''").toInt(),
              test::rowsOfRostered(*now, *was));
    // Exactly one 2026 row per kept player, three in all.
    EXPECT_EQ(
        now->scalar("select count(*) from [player info] where [fantasy team name] > '' and [year] = 2026")
            .toInt(),
        3);
    // The keeper marks are round 99, overall pick 9999, frozen nonzero and bid 0. The distinct
    // players with them must match last season's list in both content and order.
    EXPECT_EQ(test::rowsOfQuery(*now, "select distinct [last name], [first name], [fantasy team name] from "
                                      "[player info] where [fantasy team name] > '' and [round] = 99 and "
                                      "[overall pick] = 9999 and [frozen] <> 0 and [bid_amount] = 0"),
              keptLastSeason);
}

// problem gives a refusal text for a request, and empty text when the request can go ahead.
TEST_F(NewSeasonTest, RefusalsAndNoByeWeeks)
{
    NewSeason::Request r = request();
    r.season = 2027;
    // A season other than old plus one is refused; the message names the only season allowed.
    EXPECT_EQ(NewSeason().problem(r), "The new season of a league of the 2025 season is 2026.");
    r = request();
    r.projections = install.file("projections.csv");
    // A request naming a projections file is refused by problem, whatever the file holds.
    EXPECT_EQ(NewSeason().problem(r), "Reading a projections file is not available yet.");
    r = request();
    r.newLeague = old;
    // Writing the new league over the old file is refused; only that some text is given is
    // checked.
    EXPECT_FALSE(NewSeason().problem(r).isEmpty());

    // No shipped table: the bye weeks stay empty, with a warning.
    QFile::remove(install.file("nflbyes2026.csv"));
    const NewSeason::Result result = make(request());
    EXPECT_FALSE(result.byeWeeks);
    EXPECT_EQ(result.warnings, QStringList{NewSeason::noByeWeeksWarning(2026)});

    // defaultName appends the new season after a space when the old name lacks the old season.
    // When the name contains it, as in "Keepers2025", the number is replaced.
    EXPECT_EQ(NewSeason::defaultName("Sample", 2025, 2026), "Sample 2026");
    EXPECT_EQ(NewSeason::defaultName("Keepers2025", 2025, 2026), "Keepers2026");
}

TEST_F(NewSeasonTest, AFailureLeavesNoFileBehind)
{
    // The damage is done through a Shared open before the bytes are taken, so "before" already
    // includes it.
    Database::open(old, OpenMode::Shared)->exec("drop table [scoring system detail]");
    const QByteArray before = test::bytesOf(old);
    test::ScriptedPrompter prompter;
    QuietProgress progress;
    try {
        NewSeason().create(request(), prompter, progress);
        ADD_FAILURE() << "made a league from a file without its scoring details";
    } catch (const DbError& error) {
        // The failure surfaces as a DbError whose engine number says a table named in a statement
        // is missing.
        EXPECT_EQ(error.number(), EngineError::TableNotFoundInStatement);
    }
    EXPECT_EQ(test::bytesOf(old), before);
    // Hidden files are listed too, so a leftover journal or partial 2026 league would show. Only
    // the bye-week file may match.
    EXPECT_EQ(QDir(install.path()).entryList({"*2026*"}, QDir::Files | QDir::Hidden),
              QStringList{"nflbyes2026.csv"});
}

TEST_F(NewSeasonTest, CommandLineMakesTheFileOrSaysWhyNot)
{
    const auto run = test::cliOn(install);
    // A projections file that does not exist is refused with code 1 before any league is made.
    test::ChildRun r = run({"new-season", "Keepers2025", "--season", "2026", "--projections", "p.csv"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: The file p.csv does not exist\n");
    // Only the message is checked here; it is the same text problem gives.
    r = run({"new-season", "Keepers2025", "--season", "2030"});
    EXPECT_EQ(r.err, "error: The new season of a league of the 2025 season is 2026.\n");

    r = run({"new-season", "Keepers2025", "--season", "2026", "--keepers"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString made = install.file("Keepers2026.vrk");
    // The summary names the file and season, then a player count, then a note that rosters were
    // kept.
    EXPECT_TRUE(r.out.startsWith("Created " + made + " for the 2026 season: ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(" players, last season's rosters kept\n")) << r.out.toStdString();
    auto was = Database::open(old, OpenMode::ReadOnly);
    auto now = Database::open(made, OpenMode::ReadOnly);
    EXPECT_EQ(now->scalar("select count(*) from [player info] where [round] = 99").toInt(),
              test::rowsOfRostered(*now, *was));
    // A second run finds the file from the first and refuses with code 1 instead of replacing it.
    r = run({"new-season", "Keepers2025", "--season", "2026"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: " + made + " already exists; it is not replaced\n");
}

// Projections and last season's real results from table files, through the
// import studio: the new season's rows and the teams' bye weeks from the
// projections, the old season's numbers from the statistics.
TEST_F(NewSeasonTest, CommandLineTakesProjectionsAndStatisticsFiles)
{
    // Writes the text and gives back the full path. The QFile closes at the end of the lambda,
    // before the child process reads it.
    const auto write = [this](const char* name, const QByteArray& text) {
        QFile file(install.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return install.file(name);
    };
    // Newman Rookie exists only in this file, so the new season gains a player the old league
    // lacks.
    const QString projections = write("p.csv", "Player,Team,Pos,Rec,Rec Yds,Rec TD,Bye\n"
                                               "Justin Jefferson,MIN,WR,101,1400,9,6\n"
                                               "Newman Rookie,MIN,WR,40,500,3,6\n");
    // Statistics are given only for Jefferson; they overwrite his 2025 row.
    const QString statistics = write("s.csv", "Player,Team,Pos,Rec,Rec Yds,Rec TD\n"
                                              "Justin Jefferson,MIN,WR,70,1048,2\n");
    const QByteArray before = test::bytesOf(old);
    const test::ChildRun r = test::cliOn(install)({"new-season", "Keepers2025", "--season", "2026",
                                                   "--projections", projections, "--statistics", statistics});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(test::bytesOf(old), before);
    auto now = Database::open(install.file("Keepers2026.vrk"), OpenMode::ReadOnly);
    // Reads one player's receiving yards for one season, with names and year bound rather than
    // pasted.
    const auto yards = [&now](const char* first, const char* last, int year) {
        return now
            ->scalar(
                "select [receiving yards] from [player info] where [first name] = ? and [last name] = ? and "
                "[year] = ?",
                {QString::fromLatin1(first), QString::fromLatin1(last), year})
            .toInt();
    };
    // 1400 and 500 come from the projections for 2026, while 1048 comes from the statistics for
    // 2025.
    EXPECT_EQ(yards("Justin", "Jefferson", 2026), 1400);
    EXPECT_EQ(yards("Newman", "Rookie", 2026), 500);
    EXPECT_EQ(yards("Justin", "Jefferson", 2025), 1048);
    // The team's bye week, 6, comes from the projections' Bye column.
    EXPECT_EQ(now->scalar("select [bye week] from [NFL team names] where [NFL Team Code] = 'MIN'").toInt(),
              6);
    // With real projections given, the comment saying last season stands in is not written.
    EXPECT_EQ(
        now->scalar("select count(*) from [comments] where [comment] = ?", {NewSeason::projectionsComment()})
            .toInt(),
        0);
    // The rookie's 2026 row is scored, so the points were worked out after his projections came
    // in.
    EXPECT_GT(
        now->scalar(
               "select [fantasy points] from [player info] where [last name] = 'Rookie' and [year] = 2026")
            .toDouble(),
        0.0);
}

} // namespace
} // namespace vork
