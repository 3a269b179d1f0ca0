#include "NflConverter.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/SeedLoader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vork {
namespace {

void write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A few real season lines: a traded receiver, a line without its full name,
// a quarterback pair for the team unit, two players sharing a name, a kicker
// and a team defense.
class NflConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write(dir, "teams_2006.csv",
              "code,full_name,nickname,conference,division,bye_week_2006,nflverse_code,pfr_fantasy_code,"
              "spreadspoke_team_id,pfr_franchise_id\n"
              "SD,San Diego Chargers,Chargers,AFC,AFC West,9,LAC,SDG,LAC,SDG\n"
              "OAK,Oakland Raiders,Raiders,AFC,AFC West,3,LV,OAK,LVR,RAI\n"
              "SF,San Francisco 49ers,49ers,NFC,NFC West,6,SF,SFO,SF,SFO\n"
              "TB,Tampa Bay Buccaneers,Buccaneers,NFC,NFC South,4,TB,TAM,TB,TAM\n");
        const QString header =
            "season,player_id,player_name,pfr_player,pfr_pos,pfr_age,teams,pfr_team,games_with_stats,pfr_g,"
            "pfr_gs,"
            "completions,attempts,passing_yards,passing_tds,interceptions,passing_2pt_conversions,carries,"
            "rushing_yards,rushing_tds,rushing_2pt_conversions,receptions,targets,receiving_yards,receiving_"
            "tds,"
            "receiving_2pt_conversions,special_teams_tds,fumbles_lost,fantasy_points,fantasy_points_ppr,pfr_"
            "ppr_points\n";
        write(dir, "offense_season_2003_2006.csv",
              header +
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
        write(
            dir, "kicker_season_2003_2006.csv",
            "season,player_id,player_name,teams,games_with_kicks,fg_made,fg_att,fg_missed,fg_blocked,fg_long,"
            "fg_made_17_29,fg_att_17_29,fg_made_30_39,fg_att_30_39,fg_made_40_49,fg_att_40_49,fg_made_50p,"
            "fg_att_50p,pat_made,pat_att\n"
            "2006,00-9,Nate Kaeding,LAC,16,26,29,3,0,54,10,10,8,9,6,7,2,3,58,58\n");
        write(dir, "team_defense_season_2003_2006.csv",
              "season,team,games,points_allowed,yards_allowed,yards_allowed_per_game,sacks,interceptions,"
              "fumble_recoveries,dst_tds_derived,safeties_derived,games_flagged,games_pa_0,games_pa_1-9,"
              "games_pa_10-19,games_pa_20-29,games_pa_30-39,games_pa_40+\n"
              "2006,SD,2,30,650,325.0,5,2,1,3,1,0,1,0,0,0,0,1\n");
        write(dir, "team_defense_games_2003_2006.csv",
              "season,week,date,team,opponent,home_away,points_for,points_allowed,pa_bucket,yards_allowed,"
              "pass_yards_allowed,rush_yards_allowed,sacks,sack_yards,interceptions,fumble_recoveries,"
              "espn_def_st_td_unreliable,score_remainder,dst_tds_derived,safeties_derived\n"
              "2006,1,2006-09-11,SD,OAK,away,27,0,0,99,50,49,3,20,1,1,0,0,2,1\n"
              "2006,2,2006-09-17,SD,TB,home,10,40,40+,551,400,151,2,10,1,0,0,0,1,0\n");
        converter.load(dir.path());
        for (const auto& row : converter.players())
            byKey.insert(row.value("Last Name") + ", " + row.value("First Name") + " " + row.value("Year"),
                         row);
    }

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
    EXPECT_EQ(moss.value("Player Age"), "28");
    EXPECT_EQ(moss.value("receiving yards"), "1005");

    // The team's quarterbacks summed; the backup is "bk".
    const auto unit = byKey.value("Team QB, Chargers 2006");
    EXPECT_EQ(unit.value("Position"), "QB");
    EXPECT_EQ(unit.value("Passing Yards"), "3391");
    EXPECT_EQ(unit.value("rushing TDs"), "1");
    EXPECT_EQ(byKey.value("Volek, Billy 2006").value("player situation"), "bk");

    // The one with more career fantasy points keeps a shared name, although
    // the tight end played more games.
    EXPECT_EQ(byKey.value("Smith, Alex 2006").value("Position"), "QB");
    EXPECT_EQ(byKey.value("Smith, Alex (TB) 2006").value("Position"), "TE");
    EXPECT_EQ(byKey.value("Smith, Alex (TB) 2004").value("Position"), "TE");
    EXPECT_FALSE(byKey.contains("Fullback, Jim 2006"));

    const auto kicker = byKey.value("Kaeding, Nate 2006");
    EXPECT_EQ(kicker.value("Position"), "K");
    EXPECT_EQ(kicker.value("FG17-29"), "10");
    EXPECT_EQ(kicker.value("FG50-99"), "2");
    EXPECT_EQ(kicker.value("fields goals"), "26");
    EXPECT_EQ(kicker.value("field goal attempts"), "29");
    EXPECT_EQ(kicker.value("extra points"), "58");
    EXPECT_EQ(kicker.value("Passing Yards"), "0");

    // Team defense in the columns its scoring pairs with.
    const auto defense = byKey.value("Chargers, San Diego 2006");
    EXPECT_EQ(defense.value("Position"), "DT");
    EXPECT_EQ(defense.value("Passing Attempts"), "3");              // defensive and return TDs
    EXPECT_EQ(defense.value("receiving completions"), "1");         // games allowing 0 points
    EXPECT_EQ(defense.value("extra point attempts"), "1");          // games allowing 40+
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
    converter.writeSeeds(seeds.path());
    QDir source(QStringLiteral(VORK_SOURCE_SEEDS));
    for (const QString& name : source.entryList({"*.csv"}))
        if (!QFile::exists(seeds.filePath(name)))
            QFile::copy(source.filePath(name), seeds.filePath(name));
    SeedLoader::buildMaster(seeds.path(), seeds.filePath("draft.mdb"));
    auto db = Database::open(seeds.filePath("draft.mdb"), OpenMode::ReadOnly);
    EXPECT_EQ(db->scalar("select count(*) from [Player info]").toInt(), converter.players().size());
    EXPECT_EQ(db->scalar("select [rushing yards] from [Player info] where [last name] = 'Tomlinson'").toInt(),
              1815);
}

} // namespace
} // namespace vork
