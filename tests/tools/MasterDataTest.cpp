#include "db/Csv.h"
#include "db/Database.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace vork {
namespace {

// The 2025 lines of the tables the seed was converted from, copied unchanged
// (teams whole, offense filtered to the season) so that the check runs on
// any checkout.
const QString kRecentTables = QStringLiteral(VORK_SOURCE_SEEDS "/../../tests/data/recent");

// The built 2022-2025 master, opened once and read only.
class MasterDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = Database::open(QStringLiteral(VORK_BUILT_MASTER_2025_DB), OpenMode::ReadOnly);
    }
    static void TearDownTestSuite() { db.reset(); }

    // A table of the source folder as column -> value maps.
    static QList<QMap<QString, QString>> table(const QString& name)
    {
        const QList<QStringList> lines = Csv::readFile(QDir(kRecentTables).filePath(name));
        QList<QMap<QString, QString>> rows;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QMap<QString, QString> row;
            for (qsizetype c = 0; c < lines.first().size() && c < lines.at(i).size(); ++c)
                row.insert(lines.first().at(c), lines.at(i).at(c));
            rows << row;
        }
        return rows;
    }

    static inline std::unique_ptr<Database> db;
};

TEST_F(MasterDataTest, KnownSeasonFacts)
{
    const struct
    {
        const char *first, *last;
        int year;
        const char *column, *value;
    } facts[] = {
        {"Saquon", "Barkley", 2024, "rushing yards", "2005"},
        {"Saquon", "Barkley", 2024, "NFL Team", "PHI"},
        {"Ja'Marr", "Chase", 2024, "receiving completions", "127"},
        {"Ja'Marr", "Chase", 2024, "receiving yards", "1708"},
        {"Ja'Marr", "Chase", 2024, "receiving TDs", "17"},
        {"Joe", "Burrow", 2024, "Passing Yards", "4918"},
        {"Joe", "Burrow", 2024, "Passing TDs", "43"},
        {"Brandon", "Aubrey", 2024, "fields goals", "40"},
        {"Brandon", "Aubrey", 2024, "field goal attempts", "47"},
        {"Brandon", "Aubrey", 2024, "NFL Team", "DAL"},
        {"Matthew", "Stafford", 2025, "Passing Yards", "4707"},
        {"Matthew", "Stafford", 2025, "Passing TDs", "46"},
        {"Matthew", "Stafford", 2025, "NFL Team", "LAR"},
        {"Matthew", "Stafford", 2025, "player situation", "1"},
        {"Matthew", "Stafford", 2025, "bye week", "8"},
        {"James", "Cook", 2025, "rushing yards", "1621"},
        {"Jaxon", "Smith-Njigba", 2025, "receiving yards", "1793"},
        // The unfinished Buffalo-Cincinnati game of 2022.
        {"Buffalo", "Bills", 2022, "Games", "16"},
        {"Cincinnati", "Bengals", 2022, "Games", "16"},
    };
    for (const auto& fact : facts) {
        const QVariant value = db->scalar(
            QStringLiteral("select [%1] from [Player info] where [First Name] = ? and [Last Name] = ? "
                           "and [Year] = ?")
                .arg(QLatin1String(fact.column)),
            {QString::fromUtf8(fact.first), QString::fromUtf8(fact.last), fact.year});
        EXPECT_EQ(value.toString().toStdString(), fact.value)
            << fact.first << ' ' << fact.last << ' ' << fact.year << ' ' << fact.column;
    }
}

TEST_F(MasterDataTest, TeamsWithTheirByeWeeks)
{
    // The league's codes (the Rams as LAR, not the tables' LA) and 2025's byes.
    const QString byes = QStringLiteral(
        "ARI 8 ATL 5 BAL 7 BUF 7 CAR 14 CHI 5 CIN 10 CLE 9 DAL 10 DEN 12 DET 8 GB 5 HOU 6 IND 11 JAX 8 KC 10 "
        "LAC 12 LAR 8 LV 8 MIA 12 MIN 6 NE 14 NO 11 NYG 14 NYJ 9 PHI 9 PIT 5 SEA 8 SF 14 TB 9 TEN 10 WAS 12");
    QStringList stored;
    QSqlQuery teams =
        db->query(QStringLiteral("select [NFL Team Code], [bye week] from [NFL team names] order by 1"));
    while (teams.next())
        stored << teams.value(0).toString() + u' ' + teams.value(1).toString();
    EXPECT_EQ(stored.join(u' ').toStdString(), byes.toStdString());

    // Every row's team is one of them and carries its bye week.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Player info] p left join [NFL team names] t "
                                        "on t.[NFL Team Code] = p.[NFL Team] "
                                        "where t.[NFL Team Code] is null or t.[bye week] <> p.[bye week]"))
                  .toInt(),
              0);
    EXPECT_EQ(
        db->scalar(QStringLiteral("select count(*) from [Player info] where [NFL Team] = ?"), {"LA"}).toInt(),
        0);
}

TEST_F(MasterDataTest, NextSeasonsByeWeeksShipBesideTheMasters)
{
    // What a 2026 league made from a 2025 one takes: the table's 2026 byes by the league's codes.
    QStringList expected;
    for (const auto& team : table(QStringLiteral("teams_2025.csv")))
        expected << team.value(QStringLiteral("code")) + u' ' + team.value(QStringLiteral("bye_week_2026"));
    QStringList shipped;
    const QList<QStringList> lines = Csv::readFile(QStringLiteral(VORK_BUILT_DATA "/nflbyes2026.csv"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), (QStringList{QStringLiteral("NFL Team Code"), QStringLiteral("bye week")}));
    for (qsizetype i = 1; i < lines.size(); ++i)
        shipped << lines.at(i).join(u' ');
    expected.sort();
    shipped.sort();
    EXPECT_EQ(shipped, expected);
    EXPECT_EQ(shipped.size(), 32);
}

TEST_F(MasterDataTest, OneTeamQuarterbackAndDefensePerTeamAndSeason)
{
    const struct
    {
        const char* what;
        const char* where;
        QVariantList values;
    } units[] = {
        {"Team QB", "[Last Name] = ? and [Position] = ?", {"Team QB", "QB"}},
        {"DT", "[Position] = ?", {"DT"}},
    };
    for (const auto& unit : units) {
        QSqlQuery q = db->query(QStringLiteral("select [Year], count(*), count(distinct [NFL Team]) "
                                               "from [Player info] where %1 group by [Year] order by [Year]")
                                    .arg(QLatin1String(unit.where)),
                                unit.values);
        QStringList seasons;
        while (q.next())
            seasons << QStringLiteral("%1:%2/%3")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        EXPECT_EQ(seasons.join(u' ').toStdString(), "2022:32/32 2023:32/32 2024:32/32 2025:32/32")
            << unit.what;
    }
}

TEST_F(MasterDataTest, StartersRankedInEverySeason)
{
    // Without games started the ranks come from production; every team and
    // season still has its 1 at QB, TE and K, 1-2 at RB and 1-3 at WR.
    QSqlQuery q = db->query(QStringLiteral("select [Year], [Position], [player situation], count(*), "
                                           "count(distinct [NFL Team]) from [Player info] "
                                           "where [Last Name] <> ? and [Position] in (?, ?, ?, ?, ?) "
                                           "and [player situation] <> ? group by 1, 2, 3 order by 1, 2, 3"),
                            {"Team QB", "QB", "RB", "WR", "TE", "K", "bk"});
    QStringList ranks;
    while (q.next())
        ranks << QStringLiteral("%1 %2 %3: %4/%5")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString());
    QStringList expected;
    for (int year = 2022; year <= 2025; ++year) {
        for (const auto& [position, starters] : {std::pair{"K", 1}, std::pair{"QB", 1}, std::pair{"RB", 2},
                                                 std::pair{"TE", 1}, std::pair{"WR", 3}})
            for (int rank = 1; rank <= starters; ++rank)
                expected
                    << QStringLiteral("%1 %2 %3: 32/32").arg(year).arg(QLatin1String(position)).arg(rank);
    }
    EXPECT_EQ(ranks.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// The master ships scored under its default (standard) scoring; every 2025
// row must score what the source table says. The table's fantasy_points also
// count special-teams touchdowns (+6) and fumbles lost (-2), which the master
// has no column for. The league's yardage points are fractional (points times
// yards over the yards per point, never cut to whole points, see
// scoring/Formulas.cpp), so the master's figure is exact; the table's is the
// same sum rounded to one decimal, so the two differ by at most 0.05.
TEST_F(MasterDataTest, CurrentSeasonPointsMatchTheSourceTable)
{
    QMap<QString, QString> leagueCode; // the tables' team codes -> the league's
    for (const auto& team : table(QStringLiteral("teams_2025.csv")))
        leagueCode.insert(team.value(QStringLiteral("nflverse_code")), team.value(QStringLiteral("code")));
    QMultiMap<QString, QMap<QString, QString>> lines; // full name -> 2025 line
    for (const auto& line : table(QStringLiteral("offense_season_2025.csv"))) {
        if (line.value(QStringLiteral("season")) == u"2025")
            lines.insert(line.value(QStringLiteral("pfr_player")), line);
    }

    QSqlQuery q = db->query(QStringLiteral("select [First Name], [Last Name], [NFL Team], [fantasy points] "
                                           "from [Player info] where [Year] = ? and [Last Name] <> ? "
                                           "and [Position] in (?, ?, ?, ?)"),
                            {2025, "Team QB", "QB", "RB", "WR", "TE"});
    // A namesake's first name carries his team: "Alex (TB)".
    static const QRegularExpression namesakeTeam(QStringLiteral(" \\([A-Z]+\\)$"));
    QSet<QString> matched;
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString name = q.value(0).toString().remove(namesakeTeam) + u' ' + q.value(1).toString();
        const QString team = q.value(2).toString();
        QList<QMap<QString, QString>> candidates;
        for (const auto& line : lines.values(name)) {
            for (const QString& code : line.value(QStringLiteral("teams")).split(u'|'))
                if (leagueCode.value(code) == team) {
                    candidates << line;
                    break;
                }
        }
        if (candidates.size() != 1) {
            ADD_FAILURE() << name.toStdString() << " (" << team.toStdString() << "): " << candidates.size()
                          << " source lines";
            continue;
        }
        const auto& line = candidates.first();
        matched.insert(line.value(QStringLiteral("player_id")));
        const double expected = line.value(QStringLiteral("fantasy_points")).toDouble() +
                                2 * line.value(QStringLiteral("fumbles_lost")).toDouble() -
                                6 * line.value(QStringLiteral("special_teams_tds")).toDouble();
        EXPECT_NEAR(q.value(3).toDouble(), expected, 0.05 + 1e-9) << name.toStdString();
    }
    EXPECT_GT(rows, 500);
    // And no player with a fantasy position is missing from the master.
    for (const auto& line : std::as_const(lines)) {
        const QString position = line.value(QStringLiteral("pfr_pos"));
        if (position == u"QB" || position == u"RB" || position == u"WR" || position == u"TE") {
            EXPECT_TRUE(matched.contains(line.value(QStringLiteral("player_id"))))
                << line.value(QStringLiteral("pfr_player")).toStdString();
        }
    }
}

} // namespace
} // namespace vork
