/*
 * Checks the master database that new leagues are built from: its table set, each table's column
 * names in order, two named indexes and its seed rows. It then checks the Positions helpers,
 * including the team-QB filters run over the master's player rows. Every expected name is compared
 * as an exact string, so a change of case or spacing in the schema fails here. The tests only read
 * the master, through read-only connections.
 */
#include "db/Database.h"
#include "db/Positions.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// Columns of the player tables in stored order; "temp players" is expected to carry the same list.
QStringList playerInfoColumns()
{
    QStringList columns{"Last Name",
                        "First Name",
                        "Year",
                        "NFL Team",
                        "Position",
                        "player situation",
                        "Player Status",
                        "Player Age",
                        "NFL Experience",
                        "Games",
                        "lock_stats",
                        "Passing Attempts",
                        "Passing Completions",
                        "Passing Yards",
                        "Interceptions",
                        "Passing TDs",
                        "passing two-point conversions",
                        "rushing attempts",
                        "rushing yards",
                        "rushing TDs",
                        "rushing two-point conversions",
                        "receiving completions",
                        "receiving yards",
                        "receiving TDs",
                        "receiving two-point conversions",
                        "extra points",
                        "extra point attempts",
                        "FG17-29",
                        "FG30-39",
                        "FG40-49",
                        "FG50-99",
                        "fields goals",
                        "field goal attempts",
                        "fantasy points",
                        "adjusted fantasy points",
                        "bye week",
                        "sort key"};
    // Ten numbered columns, sw1 to sw10, follow "sort key".
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("sw%1").arg(i);
    // The bid and draft columns come last, after sw10.
    columns << "bid_amount"
            << "Fantasy Team Name"
            << "round"
            << "overall pick"
            << "Frozen"
            << "Frozen Round";
    return columns;
}

QStringList leagueInfoColumns()
{
    // The fixed league settings come first, then the per-slot columns, then two more.
    QStringList columns{"league name",   "current year", "Draft Rounds",     "dont use te", "team_qb",
                        "auction_style", "minimum_bid",  "fpb_calc",         "draft_beep",  "rec_defense",
                        "rec_kicker",    "play_sounds",  "play_sounds_limit"};
    // The stem loop is outside, so all five play columns come before the seconds columns: t1play
    // to t5play, then t1seconds to t5sound. For example, .arg(1).arg("play") yields "t1play".
    for (const char* stem : {"play", "seconds", "sound"})
        for (int i = 1; i <= 5; ++i)
            columns << QStringLiteral("t%1%2").arg(i).arg(QLatin1String(stem));
    columns << "ProjectionsDate"
            << "auto_pick";
    return columns;
}

// These columns are shared by "scoring system detail" and its temp copy.
QStringList detailColumns()
{
    return {"position", "scoring code", "Starting Value", "ending value", "points"};
}

// The master database carries every table of a league with the exact column
// names that the statements of the program use.
TEST(Schema, MasterDatabaseHasEveryTableAndColumnByName)
{
    // QMap keys are held sorted, and the table list is sorted too, so the order in which tables
    // were created does not matter. Column order within a table does matter, since each list is
    // compared whole.
    const QMap<QString, QStringList> expected{
        {"Player info", playerInfoColumns()},
        {"temp players", playerInfoColumns()},
        {"NFL team names", {"NFL Team Code", "NFL Team Name", "bye week"}},
        {"comments", {"Comment"}},
        {"league info", leagueInfoColumns()},
        {"fantasy team names",
         {"Team name",   "owner",        "Co-Owner", "computer",       "prompt",  "draft position",
          "limit_QB",    "limit_RB",     "limit_WR", "limit_TE",       "limit_K", "limit_DT",
          "rec_QB",      "rec_RB",       "rec_WR",   "rec_TE",         "rec_K",   "rec_DT",
          "team_salary", "predicted fp", "ranking",  "starters_picked"}},
        {"positions",
         {"Description", "code", "min_draftees", "max_draftees", "min_starters", "max_starters",
          "sort_order"}},
        {"draft info",
         {"draft order", "overall pick", "clock pick", "clock started", "clock seconds", "clock paused",
          "clock left"}},
        {"draft picks",
         {"round", "round pick", "overall pick", "fantasy team", "player chosen", "last name", "first name",
          "nfl team", "position", "frozen"}},
        {"time limits", {"round", "time_per_pick"}},
        {"scoring system",
         {"position",
          "Passing TD",
          "Rushing TD",
          "Receiving TD",
          "Field Goal 17-29",
          "Field Goal 30-39",
          "Field Goal 40-49",
          "Field Goal 50-99",
          "Extra Point",
          "Missed FG",
          "Missed EP",
          "Passing 2-pointer",
          "Rushing 2-pointer",
          "Receiving 2-pointer",
          "Passing Attempts",
          "Passing Completions",
          "Passing Interceptions",
          "Rushing Attempts",
          "Receiving Completions",
          "Passing points",
          "Passing per yard",
          "Rushing points",
          "Rushing per yard",
          "Receiving points",
          "Receiving per yard",
          "c1 points",
          "c1 per yard",
          "c2 points",
          "c2 per yard",
          "c3 points",
          "c3 per yard",
          "fp_adjustment"}},
        {"scoring system detail", detailColumns()},
        {"temp scoring system detail", detailColumns()},
        {"temp picks", {"fantasy team", "position"}},
        {"players recommended",
         {"rank", "player name", "player Last Name", "player First Name", "Position", "NFL Team", "Bye Week",
          "Player Status"}},
        {"defaultdb", {"dboption", "dbname"}},
    };
    // The built master is opened read-only, so these checks cannot change it.
    auto db = Database::open(test::TempInstall::builtMasterPath(), OpenMode::ReadOnly);
    QStringList tables = db->tables();
    tables.sort();
    QStringList wanted = expected.keys();
    wanted.sort();
    EXPECT_EQ(tables, wanted);
    for (auto it = expected.keyValueBegin(); it != expected.keyValueEnd(); ++it)
        EXPECT_EQ(db->columns(it->first), it->second) << it->first.toStdString();

    // Each index must exist under exactly this name, counted in sqlite_master, which lists indexes
    // under type 'index'.
    const QStringList indexes{"draftpos", "Position_ind"};
    for (const QString& index : indexes)
        EXPECT_EQ(db->scalar("select count(*) from sqlite_master where type = 'index' and name = ?", {index})
                      .toInt(),
                  1)
            << index.toStdString();
}

TEST(Schema, MasterDataIsAFreshLeagueOfTheSeason)
{
    auto db = Database::open(test::TempInstall::builtMasterPath(), OpenMode::ReadOnly);
    // A fresh league has 32 NFL teams, a single league info row and a draft with no pick made,
    // shown by overall pick 0.
    EXPECT_EQ(db->scalar("select count(*) from [NFL team names]").toInt(), 32);
    EXPECT_EQ(db->scalar("select [current year] from [league info]").toInt(), 2006);
    EXPECT_EQ(db->scalar("select count(*) from [league info]").toInt(), 1);
    EXPECT_EQ(db->scalar("select [overall pick] from [draft info]").toInt(), 0);
    // There are twelve positions, matching the indexes 1 to 12 that positionIndex gives below.
    EXPECT_EQ(db->scalar("select count(*) from [positions]").toInt(), 12);
    EXPECT_EQ(db->scalar("select count(*) from [defaultdb]").toInt(), 1);
    // No player starts out frozen.
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [frozen] <> 0").toInt(), 0);
    // Each of the four seasons has 32 Team QB rows and 32 DT rows, and more than 20 players of
    // each of QB, RB, WR, TE and K.
    for (int season = 2003; season <= 2006; ++season) {
        EXPECT_EQ(
            db->scalar("select count(*) from [Player info] where [last name] = 'Team QB' and [year] = ?",
                       {season})
                .toInt(),
            32)
            << season;
        EXPECT_EQ(
            db->scalar("select count(*) from [Player info] where [position] = 'DT' and [year] = ?", {season})
                .toInt(),
            32);
        for (const char* code : {"QB", "RB", "WR", "TE", "K"})
            EXPECT_GT(db->scalar("select count(*) from [Player info] where [position] = ? and [year] = ?",
                                 {QString::fromLatin1(code), season})
                          .toInt(),
                      20)
                << code << season;
    }
    // Each of these seven position codes has its own row in the scoring system.
    const QStringList scored{"QB", "RB", "WR", "TE", "K", "DT", "ST"};
    for (const QString& code : scored)
        EXPECT_TRUE(db->seek("scoring system", {"position"}, {code}).has_value()) << code.toStdString();
}

TEST(Positions, IndexAndFilters)
{
    // Known codes map to 1 through 12 in a fixed order. The empty string, an unknown code and the
    // bare prefix "Q" all give 0.
    const QList<std::pair<QString, int>> cases{{"QB", 1},  {"RB", 2},  {"WR", 3}, {"TE", 4}, {"K", 5},
                                               {"DT", 6},  {"ST", 7},  {"TO", 8}, {"DL", 9}, {"LB", 10},
                                               {"DB", 11}, {"HC", 12}, {"", 0},   {"XX", 0}, {"Q", 0}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(positionIndex(code), index) << code.toStdString();
    // positionName gives a name for DT but an empty string for LB.
    EXPECT_EQ(positionName(u"DT"), "Defensive Team");
    EXPECT_EQ(positionName(u"LB"), QString());

    // Team-QB filters over the master data: one list shows the 32 team units
    // and no single quarterback, the other the reverse.
    auto db = Database::open(test::TempInstall::builtMasterPath(), OpenMode::ReadOnly);
    // Builds one count from seasonFilter, teamQbFilter and the extra condition, joined by and.
    const auto count = [&db](bool teamQb, const QString& extra) {
        return db
            ->scalar(QStringLiteral("select count(*) from [player info] where %1 and %2 and %3")
                         .arg(seasonFilter(2006), teamQbFilter(teamQb), extra))
            .toInt();
    };
    // With the team-QB filter on, all 32 quarterback rows are team units and none is a single
    // player.
    EXPECT_EQ(count(true, "[position] = 'QB'"), 32);
    EXPECT_EQ(count(true, "[last name] <> 'Team QB' and [position] = 'QB'"), 0);
    // With the filter off, no team-unit row remains, and the single quarterbacks number more than
    // 32.
    EXPECT_EQ(count(false, "[last name] = 'Team QB'"), 0);
    EXPECT_GT(count(false, "[position] = 'QB'"), 32);
    // A player with rows of several seasons is listed once.
    EXPECT_EQ(count(false, "[last name] = 'Tomlinson' and [first name] = 'LaDainian'"), 1);
}

} // namespace
} // namespace vork
