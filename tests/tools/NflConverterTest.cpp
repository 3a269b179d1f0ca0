/*
 * Tests NflConverter, which turns a folder of season CSV tables (teams, offense, kickers, team
 * defense by season and by game) into rows for the league's player and team tables, next season's
 * byes and seed files. Each test writes small tables into a temporary folder, calls load() on it,
 * and reads the results through players(), teams() or nextSeasonByes(); writeSeeds() is only
 * called after a load. Player rows are looked up by a "Last, First Year" key, so each expected
 * value can be traced back to one source line written here.
 */
#include "NflConverter.h"

#include "db/Csv.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SeedLoader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vork {
namespace {

// Writes `text` as UTF-8 to a file named `name` in `dir`; the file is closed when the QFile goes
// out of scope, before the converter reads it.
void write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    // An ASSERT inside a void helper returns from the helper only, so the calling test keeps
    // running after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The column lists of the source tables, each ending in a newline so data lines can be appended;
// every data line below must give its fields in this order.
const QString kOffenseHeader =
    "season,player_id,player_name,pfr_player,pfr_pos,pfr_age,teams,pfr_team,games_with_stats,pfr_g,pfr_gs,"
    "completions,attempts,passing_yards,passing_tds,interceptions,passing_2pt_conversions,carries,"
    "rushing_yards,rushing_tds,rushing_2pt_conversions,receptions,targets,receiving_yards,receiving_tds,"
    "receiving_2pt_conversions,special_teams_tds,fumbles_lost,fantasy_points,fantasy_points_ppr,"
    "pfr_ppr_points\n";
const QString kKickerHeader =
    "season,player_id,player_name,teams,games_with_kicks,fg_made,fg_att,fg_missed,fg_blocked,fg_long,"
    "fg_made_17_29,fg_att_17_29,fg_made_30_39,fg_att_30_39,fg_made_40_49,fg_att_40_49,fg_made_50p,"
    "fg_att_50p,pat_made,pat_att\n";
const QString kDefenseSeasonHeader =
    "season,team,games,points_allowed,yards_allowed,yards_allowed_per_game,sacks,interceptions,"
    "fumble_recoveries,dst_tds_derived,safeties_derived,games_flagged,games_pa_0,games_pa_1-9,"
    "games_pa_10-19,games_pa_20-29,games_pa_30-39,games_pa_40+\n";
const QString kDefenseGamesHeader =
    "season,week,date,team,opponent,home_away,points_for,points_allowed,pa_bucket,yards_allowed,"
    "pass_yards_allowed,rush_yards_allowed,sacks,sack_yards,interceptions,fumble_recoveries,"
    "espn_def_st_td_unreliable,score_remainder,dst_tds_derived,safeties_derived\n";

// "Last, First Year" -> row.
QMap<QString, NflConverter::Row> keyed(const NflConverter& converter)
{
    QMap<QString, NflConverter::Row> rows;
    // QMap::insert replaces an existing key, so if two rows shared the same name and year only the
    // last one would remain.
    for (const auto& row : converter.players())
        rows.insert(row.value("Last Name") + ", " + row.value("First Name") + " " + row.value("Year"), row);
    return rows;
}

// A recent season's offense line without games started: the columns the
// depth chart and team read, zeros elsewhere.
QString recentLine(const QString& id, const QString& name, const QString& pos, const QString& team, int games,
                   int passingYards, int rushingYards, int receivingYards)
{
    // The first arg call fills %1-%4; each later single-value arg fills the lowest placeholder
    // still left (%5 games, then %6, %7, %8), so the order of the calls matters. The team goes
    // into both teams and pfr_team, and pfr_gs (games started) is left empty.
    return QStringLiteral("2025,%1,X,%2,%3,25.0,%4,%4,%5,%5.0,,0,0,%6,0,0,0,0,%7,0,0,0,0,%8,0,0,0,0,0,0,0\n")
        .arg(id, name, pos, team)
        .arg(games)
        .arg(passingYards)
        .arg(rushingYards)
        .arg(receivingYards);
}

// A few real season lines: a traded receiver, a line without its full name,
// a quarterback pair for the team unit, two players sharing a name, a kicker
// and a team defense; teams with a wrong conference and a missing division.
class NflConverterTest : public ::testing::Test
{
protected:
    // Builds a fresh folder and converter for each test, so a test that changes the converter does
    // not affect the others.
    void SetUp() override
    {
        // NYJ is listed as NFC but in AFC East, and STL has no division; the nflverse_code column
        // (LAC, LV, LA) holds the other data sets' codes, which must map back to the 2006 code in
        // the first column.
        write(dir, "teams_2006.csv",
              "code,full_name,nickname,conference,division,bye_week_2006,nflverse_code,pfr_fantasy_code,"
              "spreadspoke_team_id,pfr_franchise_id\n"
              "SD,San Diego Chargers,Chargers,AFC,AFC West,9,LAC,SDG,LAC,SDG\n"
              "OAK,Oakland Raiders,Raiders,AFC,AFC West,3,LV,OAK,LVR,RAI\n"
              "SF,San Francisco 49ers,49ers,NFC,NFC West,6,SF,SFO,SF,SFO\n"
              "TB,Tampa Bay Buccaneers,Buccaneers,NFC,NFC South,4,TB,TAM,TB,TAM\n"
              "NYJ,New York Jets,Jets,NFC,AFC East,9,NYJ,NYJ,NYJ,NYJ\n"
              "STL,St. Louis Rams,Rams,NFC,,7,LA,STL,LAR,RAM\n");
        // Tomlinson and Rivers start, Volek has 0 games started, Moss's 2005 line has no full
        // name, position or age, the two Alex Smiths differ in team and position, and Jim
        // Fullback's position is "0".
        write(dir, "offense_season_2003_2006.csv",
              kOffenseHeader +
                  "2006,00-1,L.Tomlinson,LaDainian "
                  "Tomlinson,RB,27.0,LAC,SDG,16,16.0,16.0,2,3,20,2,0,0,348,1815,28,0,"
                  "56,65,508,3,0,0,1,410.3,466.3,466.3\n"
                  "2006,00-2,P.Rivers,Philip "
                  "Rivers,QB,25.0,LAC,SDG,16,16.0,16.0,284,460,3388,22,9,1,48,49,0,0,0,0,0,0,0,"
                  "0,2,255.0,255.0,255.0\n"
                  "2006,00-3,C.Volek,Billy "
                  "Volek,QB,30.0,LAC,SDG,2,2.0,0.0,1,2,3,0,0,0,4,14,1,0,0,0,0,0,0,0,0,1.0,1.0,1.0\n"
                  "2006,00-4,R.Moss,Randy "
                  "Moss,WR,29.0,LV,OAK,13,13.0,13.0,0,0,0,0,0,0,0,0,0,0,42,90,553,3,0,0,0,73.3,115.3,115.3\n"
                  "2005,00-4,R.Moss,,,,LV,,16,,,0,0,0,0,0,0,0,0,0,0,60,100,1005,8,0,0,0,148.5,208.5,208.5\n"
                  "2006,00-5,A.Smith,Alex "
                  "Smith,QB,22.0,SF,SFO,16,16.0,16.0,257,442,2890,16,16,0,44,147,2,0,0,0,0,0,0,0,1,150.0,150."
                  "0,150.0\n"
                  "2006,00-6,A.Smith,Alex "
                  "Smith,TE,24.0,TB,TAM,14,14.0,1.0,0,0,0,0,0,0,0,0,0,0,35,50,250,3,0,0,0,43.0,78.0,78.0\n"
                  "2004,00-6,A.Smith,Alex "
                  "Smith,TE,22.0,TB,TAM,30,30.0,3.0,0,0,0,0,0,0,0,0,0,0,35,50,250,3,0,0,0,43.0,78.0,78.0\n"
                  "2006,00-7,J.Fullback,Jim "
                  "Fullback,0,28.0,SF,SFO,16,16.0,0.0,0,0,0,0,0,0,10,30,0,0,5,6,40,0,0,0,0,7.0,12.0,12.0\n");
        write(dir, "kicker_season_2003_2006.csv",
              kKickerHeader + "2006,00-9,Nate Kaeding,LAC,16,26,29,3,0,54,10,10,8,9,6,7,2,3,58,58\n");
        write(dir, "team_defense_season_2003_2006.csv",
              kDefenseSeasonHeader + "2006,SD,2,30,650,325.0,5,2,1,3,1,0,1,0,0,0,0,1\n");
        // Week 1 allows 99 yards and week 2 allows 551, giving one game in the 0-99 bucket and one
        // in the 400+ bucket.
        write(dir, "team_defense_games_2003_2006.csv",
              kDefenseGamesHeader + "2006,1,2006-09-11,SD,OAK,away,27,0,0,99,50,49,3,20,1,1,0,0,2,1\n"
                                    "2006,2,2006-09-17,SD,TB,home,10,40,40+,551,400,151,2,10,1,0,0,0,1,0\n");
        // The keyed map is built once here from the loaded rows; every test reads byKey instead of
        // searching players().
        converter.load(dir.path());
        byKey = keyed(converter);
    }

    // Removed, with all the tables written into it, when the fixture is destroyed.
    QTemporaryDir dir;
    NflConverter converter;
    QMap<QString, NflConverter::Row> byKey;
};

TEST_F(NflConverterTest, KnownSeasonLines)
{
    const auto lt = byKey.value("Tomlinson, LaDainian 2006");
    EXPECT_EQ(lt.value("NFL Team"), "SD");
    EXPECT_EQ(lt.value("rushing yards"), "1815");
    EXPECT_EQ(lt.value("rushing TDs"), "28");
    EXPECT_EQ(lt.value("receiving completions"), "56");
    EXPECT_EQ(lt.value("Player Age"), "27");
    EXPECT_EQ(lt.value("player situation"), "1");
    EXPECT_EQ(lt.value("bye week"), "9");
    EXPECT_EQ(lt.value("sort key"), "2");

    // Other data sets' codes become the 2006 codes; a line without a name
    // borrows it, position and age from the player's other season.
    const auto moss = byKey.value("Moss, Randy 2005");
    EXPECT_EQ(moss.value("NFL Team"), "OAK");
    EXPECT_EQ(moss.value("Position"), "WR");
    // Moss was 29.0 in 2006, so his nameless 2005 line is given 28, one season younger.
    EXPECT_EQ(moss.value("Player Age"), "28");
    EXPECT_EQ(moss.value("receiving yards"), "1005");

    // The team's quarterbacks summed; the backup is "bk".
    const auto unit = byKey.value("Team QB, Chargers 2006");
    EXPECT_EQ(unit.value("Position"), "QB");
    // Rivers' 3388 plus Volek's 3; the rushing TDs are Rivers' 0 plus Volek's 1.
    EXPECT_EQ(unit.value("Passing Yards"), "3391");
    EXPECT_EQ(unit.value("rushing TDs"), "1");
    EXPECT_EQ(byKey.value("Volek, Billy 2006").value("player situation"), "bk");

    // The one with more career fantasy points keeps a shared name, although
    // the tight end played more games.
    EXPECT_EQ(byKey.value("Smith, Alex 2006").value("Position"), "QB");
    EXPECT_EQ(byKey.value("Smith, Alex (TB) 2006").value("Position"), "TE");
    EXPECT_EQ(byKey.value("Smith, Alex (TB) 2004").value("Position"), "TE");
    // His position "0" is not a fantasy position, so he gets no row.
    EXPECT_FALSE(byKey.contains("Fullback, Jim 2006"));

    const auto kicker = byKey.value("Kaeding, Nate 2006");
    EXPECT_EQ(kicker.value("Position"), "K");
    EXPECT_EQ(kicker.value("FG17-29"), "10");
    // FG17-29 comes from fg_made_17_29 and FG50-99 from fg_made_50p; the field goal and extra
    // point counts use made and attempted values, not misses.
    EXPECT_EQ(kicker.value("FG50-99"), "2");
    EXPECT_EQ(kicker.value("fields goals"), "26");
    EXPECT_EQ(kicker.value("field goal attempts"), "29");
    EXPECT_EQ(kicker.value("extra points"), "58");
    // Columns a kicker has no source for are stored as "0", not left empty.
    EXPECT_EQ(kicker.value("Passing Yards"), "0");

    // Team defense in the columns its scoring pairs with.
    const auto defense = byKey.value("Chargers, San Diego 2006");
    EXPECT_EQ(defense.value("Position"), "DT");
    EXPECT_EQ(defense.value("Passing Attempts"), "3");              // defensive and return TDs
    EXPECT_EQ(defense.value("receiving completions"), "1");         // games allowing 0 points
    EXPECT_EQ(defense.value("extra point attempts"), "1");          // games allowing 40+
    // Bucketed per game from the game table's yards_allowed, not from the season total of 650.
    EXPECT_EQ(defense.value("fields goals"), "1");                  // games allowing 0-99 yards
    EXPECT_EQ(defense.value("FG40-49"), "1");                       // games allowing 400+ yards
    EXPECT_EQ(defense.value("rushing attempts"), "1");              // safeties
    EXPECT_EQ(defense.value("rushing yards"), "5");                 // sacks
    EXPECT_EQ(defense.value("rushing TDs"), "1");                   // fumble recoveries
    EXPECT_EQ(defense.value("rushing two-point conversions"), "2"); // interceptions
    EXPECT_EQ(defense.value("sort key"), "6");
}

TEST_F(NflConverterTest, SeedsLoadIntoALeagueDatabase)
{
    QTemporaryDir seeds;
    // The converter writes only its own tables; the loop below copies the repository's remaining
    // seed files so that buildMaster finds a complete set.
    converter.writeSeeds(seeds.path());
    QDir source(QStringLiteral(VORK_SOURCE_SEEDS));
    for (const QString& name : source.entryList({"*.csv"}))
        if (!QFile::exists(seeds.filePath(name)))
            QFile::copy(source.filePath(name), seeds.filePath(name));
    // A teams table without the next season's byes writes no file of them.
    EXPECT_TRUE(converter.nextSeasonByes().isEmpty());
    EXPECT_FALSE(QFile::exists(seeds.filePath("nflbyes2007.csv")));
    SeedLoader::buildMaster(seeds.path(), seeds.filePath("draft.mdb"));
    auto db = Database::open(seeds.filePath("draft.mdb"), OpenMode::ReadOnly);
    // Every converted row must appear once in the built master; a row that was dropped or doubled
    // would change the count.
    EXPECT_EQ(db->scalar("select count(*) from [Player info]").toInt(), converter.players().size());
    EXPECT_EQ(db->scalar("select [rushing yards] from [Player info] where [last name] = 'Tomlinson'").toInt(),
              1815);
}

TEST_F(NflConverterTest, ConferenceFollowsDivision)
{
    // The Jets' conference is wrong in the table and St. Louis has no division.
    QMap<QString, NflConverter::Row> byCode;
    // Indexes the team rows by their code so each case can look up its team directly.
    for (const auto& team : converter.teams())
        byCode.insert(team.value("NFL Team Code"), team);
    const struct
    {
        const char *code, *conference, *division;
    } cases[] = {
        {"SD", "AFC", "AFC West"},
        {"NYJ", "AFC", "AFC East"},
        {"STL", "NFC", "NFC West"},
        {"TB", "NFC", "NFC South"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(byCode.value(c.code).value("conference"), c.conference) << c.code;
        EXPECT_EQ(byCode.value(c.code).value("division"), c.division) << c.code;
    }
}

// The 2022-2025 layout: other years in the file names, the current season's
// bye column beside next season's, no games started, the Rams' league code
// differing from the code the tables use.
TEST_F(NflConverterTest, RecentSeasonsRankByProduction)
{
    QTemporaryDir recent;
    // The Rams' league code is LAR, but the other tables call them LA; bye_week_2025 is the
    // current season's column and bye_week_2026 the next season's.
    write(recent, "teams_2025.csv",
          "code,full_name,nickname,conference,division,bye_week_2025,bye_week_2026,nflverse_code,"
          "pfr_fantasy_code,spreadspoke_team_id,pfr_franchise_id\n"
          "LAR,Los Angeles Rams,Rams,NFC,NFC West,8,11,LA,LAR,LAR,RAM\n"
          "SF,San Francisco 49ers,49ers,NFC,NFC West,14,8,SF,SFO,SF,SFO\n");
    // Corum and Hunter tie at 300 rushing yards, Smith has no yards at all, and Juszczyk's
    // position is "0".
    write(recent, "offense_season_2022_2025.csv",
          kOffenseHeader + recentLine("q1", "Matthew Stafford", "QB", "LA", 17, 4707, 10, 0) +
              recentLine("q2", "Jimmy Garoppolo", "QB", "LA", 17, 100, 0, 0) +
              recentLine("r1", "Kyren Williams", "RB", "LA", 15, 0, 1200, 280) +
              recentLine("r2", "Blake Corum", "RB", "LA", 17, 0, 300, 0) +
              recentLine("r3", "Jarquez Hunter", "RB", "LA", 10, 0, 300, 0) +
              recentLine("w1", "Puka Nacua", "WR", "LA", 16, 0, 0, 1715) +
              recentLine("w2", "Davante Adams", "WR", "LA", 14, 0, 0, 900) +
              recentLine("w3", "Xavier Smith", "WR", "LA", 17, 0, 0, 0) +
              recentLine("t1", "George Kittle", "TE", "SF", 11, 0, 0, 600) +
              recentLine("f1", "Kyle Juszczyk", "0", "SF", 17, 0, 40, 150));
    write(recent, "kicker_season_2022_2025.csv",
          kKickerHeader + "2025,k1,Joshua Karty,LA,17,25,30,5,0,55,5,5,8,9,8,10,4,6,50,52\n");
    write(recent, "team_defense_season_2022_2025.csv",
          kDefenseSeasonHeader + "2025,LA,17,300,5000,294.1,40,12,8,2,1,0,0,1,6,7,3,0\n");
    write(recent, "team_defense_games_2022_2025.csv", kDefenseGamesHeader);
    // A file that is not one of the tables is in the folder and must not stop the load.
    write(recent, "README.md", "not a table\n");
    NflConverter recentConverter;
    recentConverter.load(recent.path());
    // The season comes from the tables' file names and columns, not from a constant.
    EXPECT_EQ(recentConverter.currentSeason(), 2025);
    const auto rows = keyed(recentConverter);

    // Standard points decide, games break a tie; no points, no start.
    const std::pair<const char*, const char*> ranks[] = {
        {"Stafford, Matthew 2025", "1"}, {"Garoppolo, Jimmy 2025", "bk"}, {"Williams, Kyren 2025", "1"},
        {"Corum, Blake 2025", "2"},      {"Hunter, Jarquez 2025", "bk"},  {"Nacua, Puka 2025", "1"},
        {"Adams, Davante 2025", "2"},    {"Smith, Xavier 2025", "bk"},    {"Kittle, George 2025", "1"},
        {"Karty, Joshua 2025", "1"},
    };
    for (const auto& [key, rank] : ranks)
        EXPECT_EQ(rows.value(key).value("player situation"), rank) << key;
    // Only players at a fantasy position are converted, whatever their production.
    EXPECT_FALSE(rows.contains("Juszczyk, Kyle 2025"));

    // Every row carries the league's code and the current season's bye.
    EXPECT_EQ(rows.value("Nacua, Puka 2025").value("NFL Team"), "LAR");
    // Bye week 8 is LAR's bye_week_2025 value, not the 11 from the next-season column.
    EXPECT_EQ(rows.value("Nacua, Puka 2025").value("bye week"), "8");
    EXPECT_EQ(rows.value("Karty, Joshua 2025").value("NFL Team"), "LAR");
    // Stafford's 4707 plus Garoppolo's 100.
    EXPECT_EQ(rows.value("Team QB, Rams 2025").value("Passing Yards"), "4807");
    EXPECT_EQ(rows.value("Rams, Los Angeles 2025").value("NFL Team"), "LAR");

    // The next season's byes, by the league's codes, in a file of their own.
    EXPECT_EQ(recentConverter.nextSeasonByes(), (QMap<QString, int>{{"LAR", 11}, {"SF", 8}}));
    QTemporaryDir seeds;
    recentConverter.writeSeeds(seeds.path());
    EXPECT_EQ(Csv::readFile(seeds.filePath("nflbyes2026.csv")),
              (QList<QStringList>{{"NFL Team Code", "bye week"}, {"LAR", "11"}, {"SF", "8"}}));
    EXPECT_EQ(rows.value("Kittle, George 2025").value("bye week"), "14");

    // A table that is missing, or found twice, stops the conversion.
    write(recent, "teams_2024.csv", "code\n");
    EXPECT_THROW(NflConverter().load(recent.path()), DbError);
    QFile::remove(recent.filePath("teams_2024.csv"));
    QFile::remove(recent.filePath("kicker_season_2022_2025.csv"));
    // With the extra teams table gone and the kicker table removed, one kind is missing, which
    // must also throw.
    EXPECT_THROW(NflConverter().load(recent.path()), DbError);
}

} // namespace
} // namespace vork
