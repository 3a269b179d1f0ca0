/*
 * Tests StatRecords and YearlyStats against a temporary league database. The fixture empties the
 * player table and seeds a small known set of seasons with test::addSeasons. It then builds a
 * StatRecords for the players list with 2006 as its season. The tests drive save, find, findAgain,
 * moveToSeason and the remove calls, then read the table back with scalar queries to see what was
 * written or refused. The last test builds its own install and checks the per-season rows, flags,
 * hidden groups and cell display of YearlyStats.
 */
#include "stats/StatRecords.h"

#include "db/Database.h"
#include "FixturePlayers.h"
#include "stats/YearlyStats.h"
#include "TempInstall.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// gtest builds a new fixture for each test, so every test gets its own install and league. Members
// are destroyed in reverse order: records goes first, then db, then install. That order matters
// because records is built from *db, and db works on files the install created.
class StatRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Database::open(install.createLeague("Alpha"), OpenMode::Shared);
        // Players of the test's own: who they are does not matter.
        db->exec("delete from [Player info]");
        // Rows are stored in the order listed, so Zulu's 2006 season comes before his 2004 one;
        // the find and tab tests rely on that order.
        test::addSeasons(*db, {
                                  // A player with 2006 and 2004 only, and one whose name has quotes.
                                  {"Zulu", "Al", 2006, "SD", "QB", {{"Passing TDs", 10}}},
                                  {"Zulu", "Al", 2004, "SD", "QB", {{"Passing TDs", 5}}},
                                  {"O'Dell", "Ty \"Speedy\"", 2006, "NE", "WR"},
                                  // The name a rename of Zulu runs into, in the same seasons.
                                  {"Yoke", "Bo", 2006, "SD", "QB"},
                                  {"Yoke", "Bo", 2004, "SD", "QB"},
                                  // Namesakes: a receiver with no current season, a quarterback,
                                  // and two current receivers.
                                  {"Smith", "Abe", 2005, "SD", "WR"},
                                  {"Smith", "Abe", 2004, "SD", "WR"},
                                  {"Smith", "Cal", 2006, "SD", "QB"},
                                  {"Smith", "Dee", 2006, "SD", "WR"},
                                  {"Smith", "Eve", 2006, "SD", "WR"},
                                  // A team's defence in two seasons.
                                  {"Comets", "Capital", 2005, "SD", "DT"},
                                  {"Comets", "Capital", 2006, "SD", "DT"},
                              });
        // Built after seeding so it sees these rows. 2006 is the season that gets adjusted points
        // and the highest year save accepts, as 2007 is refused below.
        records = std::make_unique<StatRecords>(*db, StatRecords::Kind::Players, 2006);
    }
    // A row that passes every check. Team and position are lower case to show that save
    // upper-cases them. Its 2 rushing TDs give the 12 fantasy points asserted below, and "New Guy"
    // matches no seeded row.
    Record blankRecord()
    {
        return {{"Last Name", "New"}, {"First Name", "Guy"}, {"NFL Team", "sd"},
                {"Position", "rb"},   {"Year", 2006},        {"rushing TDs", 2}};
    }

    test::TempInstall install;
    std::unique_ptr<Database> db;
    std::unique_ptr<StatRecords> records;
};

TEST_F(StatRecordsTest, SaveCheckInOrder)
{
    // Each case spoils one column of the valid row and names the field and message the refusal
    // must carry; an empty message marks the duplicate-key case.
    struct Case
    {
        const char* column;
        QVariant value;
        const char* field;
        QString message;
    };
    // A blank last name of a single space is refused, so whitespace counts as empty. The years
    // 2007 and 1979 show that valid years have both a lower and an upper bound.
    const QList<Case> cases{
        {"Last Name", " ", "Last Name", "Players last name can not be blank"},
        {"First Name", "", "First Name", "Players first name can not be blank"},
        {"NFL Team", "", "NFL Team", "NFL team can not be blank"},
        {"NFL Team", "XX", "NFL Team", "Please enter a valid NFL team code"},
        {"Position", "", "Position", "Please enter a position"},
        {"Year", "", "Year", "Year can not be blank"},
        {"Year", 2007, "Year", "Please enter a valid year"},
        {"Year", 1979, "Year", "Please enter a valid year"},
        {"Last Name", "Zulu", "Last Name", ""}, // filled in below with First "Al"
    };
    // Counted first so the test can prove that no refused save wrote a row.
    const int before = db->scalar("select count(*) from [Player info]").toInt();
    for (const Case& c : cases) {
        Record r = blankRecord();
        r[c.column] = c.value;
        QString message = c.message;
        // The duplicate case: Zulu, Al, 2006 matches a seeded row. The message joins its two
        // sentences with a carriage return.
        if (message.isEmpty()) {
            r["First Name"] = "Al";
            message = "There already is a record for Al Zulu 2006.\rChanges were unsuccessful.";
        }
        // A successful save returns an empty result; a refusal carries the message and the field
        // to go back to.
        const auto refusal = records->save(r, {true});
        ASSERT_TRUE(refusal) << c.column;
        EXPECT_EQ(refusal->message, message);
        EXPECT_EQ(refusal->field, c.field);
    }
    EXPECT_EQ(db->scalar("select count(*) from [Player info]").toInt(), before);

    // A good row: team upper-cased with its bye week, sort key, zeros, points.
    Record r = blankRecord();
    // A successful save returns nothing, and current() then holds the row as stored.
    ASSERT_FALSE(records->save(r, {true}));
    const Record saved = records->current();
    EXPECT_EQ(saved.value("NFL Team").toString(), "SD");
    EXPECT_EQ(saved.value("Position").toString(), "RB");
    // The bye week is copied from the team table for the upper-cased code.
    EXPECT_EQ(saved.value("bye week"),
              db->scalar("select [bye week] from [NFL team names] where [NFL Team Code] = 'SD'"));
    EXPECT_EQ(saved.value("sort key").toInt(), 2);
    // Columns the record never set are stored as 0 rather than NULL.
    EXPECT_EQ(saved.value("Passing Yards").toInt(), 0);
    EXPECT_FALSE(saved.value("Passing Yards").isNull());
    // Adjusted points are the fantasy points minus the RB fp_adjustment, because 2006 is the
    // current season. For example, an adjustment of 4 would give 12 - 4 = 8.
    EXPECT_DOUBLE_EQ(saved.value("fantasy points").toDouble(), 12);
    const double baseline =
        db->scalar("select fp_adjustment from [scoring system] where position = 'RB'").toDouble();
    EXPECT_DOUBLE_EQ(saved.value("adjusted fantasy points").toDouble(), 12 - baseline);
}

TEST_F(StatRecordsTest, PointsTypedOrComputedAndRenameAcrossSeasons)
{
    // Empty fields in a criterion match anything, so only last and first name narrow this search.
    ASSERT_TRUE(records->find({"Zulu", "Al", {}, {}, {}}));
    ASSERT_TRUE(records->moveToSeason(2004));
    Record r = records->current();
    // The typed points and the new last name go into the 2004 season, which is not the current
    // one.
    r["fantasy points"] = 77.5;
    r["Last Name"] = "Zulu-Smith";
    // The typed 77.5 is kept, and the new last name reaches every season of the player: both of
    // Zulu's rows become Zulu-Smith.
    ASSERT_FALSE(records->save(r, {false, true, false}));
    EXPECT_EQ(records->current().value("fantasy points").toDouble(), 77.5);
    EXPECT_EQ(records->current().value("adjusted fantasy points").toDouble(), 0); // not the current season
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [last name] = 'Zulu-Smith'").toInt(), 2);
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [last name] = 'Zulu'").toInt(), 0);

    // A rename onto an existing key changes nothing at all.
    ASSERT_TRUE(records->moveToSeason(2006));
    Record clash = records->current();
    clash["Last Name"] = "Yoke";
    clash["First Name"] = "Bo";
    const auto refusal = records->save(clash, {});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "There already is a record for Bo Yoke 2006.\rChanges were unsuccessful.");
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [last name] = 'Zulu-Smith'").toInt(), 2);
    EXPECT_EQ(records->current().value("Last Name").toString(), "Zulu-Smith");
}

TEST_F(StatRecordsTest, TabsFindAndDelete)
{
    // "*" is a wildcard. seasonsOfCurrent lists the found player's seasons newest first, as
    // stored.
    ASSERT_TRUE(records->find({"Zu*", "", {}, {}, {}}));
    EXPECT_EQ(records->seasonsOfCurrent(), (QList<int>{2006, 2004}));
    // Wildcards typed by the user; quotes and apostrophes are plain text.
    ASSERT_TRUE(records->find({"O'Dell", "Ty \"Speedy\"", "", "", {}}));
    EXPECT_EQ(records->current().value("NFL Team").toString(), "NE");
    // "?" stands for one character, and the third field limits the match to receivers. findAgain
    // then moves to a different Smith with another first name.
    ASSERT_TRUE(records->find({"Sm?th", "", "WR", "", {}}));
    const QString first = records->current().value("First Name").toString();
    EXPECT_TRUE(records->findAgain(true));
    EXPECT_NE(records->current().value("First Name").toString(), first);
    EXPECT_EQ(records->current().value("Last Name").toString(), "Smith");
    EXPECT_FALSE(records->find({"100%", "", "", "", {}})); // % is not a wildcard
    StatRecords fresh(*db, StatRecords::Kind::Players, 2006);
    // findAgain with no earlier find has nothing to repeat and reports false.
    EXPECT_FALSE(fresh.findAgain(true)); // no criterion yet

    // Removes every season of the player, not just the shown one.
    records->removePlayer("Zulu", "Al");
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [last name] = 'Zulu'").toInt(), 0);
}

TEST_F(StatRecordsTest, TeamRowsUseTheTeamFormula)
{
    StatRecords teams(*db, StatRecords::Kind::Teams, 2006);
    ASSERT_TRUE(teams.find({"Comets", "", "", "", 2006}));
    Record r = teams.current();
    // Every scoring column is zeroed so that only the three set below add points.
    for (const char* column : {"Passing Attempts", "Passing Completions", "Passing Yards", "Interceptions",
                               "Passing TDs", "passing two-point conversions", "receiving yards",
                               "receiving TDs", "receiving two-point conversions", "extra points",
                               "extra point attempts", "fields goals", "field goal attempts", "FG30-39",
                               "FG40-49", "rushing attempts", "rushing TDs", "rushing two-point conversions"})
        r[column] = 0;
    r["Passing Attempts"] = 2;      // interception TDs
    r["receiving completions"] = 3; // games allowing 0 points
    r["rushing yards"] = 40;        // sacks
    r["FG17-29"] = QVariant();      // an emptied "200-299:" is stored as 0
    // With the DT scoring set here, the team total is 2 x 6 + 3 x 10 + 40 x 1 = 82.
    db->exec("update [scoring system] set [Passing TD] = 6, [Receiving 2-pointer] = 10, [Extra Point] = 1 "
             "where position = 'DT'");
    ASSERT_FALSE(teams.save(r, {}));
    EXPECT_DOUBLE_EQ(teams.current().value("fantasy points").toDouble(), 12 + 30 + 40);
    // A NULL in a numeric column is saved as 0, not left empty.
    EXPECT_EQ(teams.current().value("FG17-29").toInt(), 0);
    EXPECT_FALSE(teams.current().value("FG17-29").isNull());

    // removeRow deletes only the shown 2006 row, so one Comets season remains.
    teams.removeRow(teams.rowid());
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [last name] = 'Comets'").toInt(), 1);
}

// Each screen takes only the position codes of its own list.
TEST_F(StatRecordsTest, PositionMustBeACodeOfTheScreensList)
{
    // An empty message means the save must succeed and store the position upper-cased.
    struct Case
    {
        StatRecords::Kind kind;
        const char* position;
        const char* message; // empty: accepted
    };
    // The players list refuses the team code DT, the teams list refuses QB, and the teams list
    // also requires a non-empty position.
    const QList<Case> cases{
        {StatRecords::Kind::Players, "RBZZ", "Please enter a valid position code"},
        {StatRecords::Kind::Players, "DT", "Please enter a valid position code"},
        {StatRecords::Kind::Players, "lb", ""},
        {StatRecords::Kind::Teams, "", "Please enter a position"},
        {StatRecords::Kind::Teams, "QB", "Please enter a valid position code"},
        {StatRecords::Kind::Teams, "st", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        StatRecords screen(*db, c.kind, 2006);
        Record r = blankRecord();
        // Every case gets its own last name, so an accepted row never turns a later case into a
        // duplicate.
        r["Last Name"] = QStringLiteral("Case%1").arg(++n);
        r["Position"] = c.position;
        const auto refusal = screen.save(r, {true});
        // Tests for a non-empty message, not for a null pointer.
        if (*c.message) {
            ASSERT_TRUE(refusal) << c.position;
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->field, "Position");
        } else {
            EXPECT_FALSE(refusal) << c.position;
            EXPECT_EQ(screen.current().value("Position").toString(),
                      QString::fromLatin1(c.position).toUpper());
        }
    }
}

TEST_F(StatRecordsTest, EmptyNumericFieldsAreStoredAsZero)
{
    ASSERT_TRUE(records->find({"Zulu", "Al", {}, {}, {}}));
    Record r = records->current();
    // Emptied numeric fields, including the bid amount, are checked for how save stores them.
    for (const char* column : {"Player Age", "NFL Experience", "Games", "bid_amount"})
        r[column] = QVariant();
    ASSERT_FALSE(records->save(r, {}));
    for (const char* column : {"Player Age", "NFL Experience", "Games", "bid_amount"}) {
        const QVariant stored = db->scalar(
            QStringLiteral("select [%1] from [Player info] where [last name] = 'Zulu' and year = 2006")
                .arg(QLatin1String(column)));
        EXPECT_FALSE(stored.isNull()) << column;
        EXPECT_EQ(stored.toInt(), 0) << column;
    }
}

TEST(YearlyStatsTest, GroupsAndComputedColumns)
{
    test::TempInstall install;
    auto db = Database::open(install.createLeague("Alpha"), OpenMode::Shared);
    // A quarterback of the test's own, stored newest season first, and a namesake.
    QMap<QString, QVariant> current{{"sw2", 1}, {"Player Status", "Healthy"}};
    test::addSeasons(
        *db, {
                 {"Arm", "Al", 2006, "SD", "QB", current},
                 {"Arm", "Al", 2005, "SD", "QB"},
                 {"Arm", "Al", 2004, "SD", "QB"},
                 {"Arm", "Al", 2003, "SD", "QB", {{"Passing Attempts", 400}, {"Passing Completions", 250}}},
                 {"Arm", "Bo", 2006, "SD", "QB"},
                 {"Arm", "Bo", 2005, "SD", "QB"},
             });
    // Load returns nothing for a player with no rows, as the last check shows.
    const auto al = YearlyStats::load(*db, 2006, "Arm", "Al");
    ASSERT_TRUE(al);
    EXPECT_EQ(al->positionName, "Quarterback");
    // Four rows for Al alone; Bo's seasons are not mixed in. They come oldest first even though
    // they are stored newest first.
    ASSERT_EQ(al->rows.size(), 4);
    EXPECT_EQ(al->rows.first().first().toInt(), 2003);
    // The sw2 value of the current row shows up as flags.at(1).
    EXPECT_TRUE(al->flags.at(1));
    EXPECT_EQ(al->status, "Healthy");
    EXPECT_EQ(YearlyStats::hiddenGroups(al->positionName), (QStringList{"Receiving", "Kicking"}));
    EXPECT_EQ(YearlyStats::hiddenGroups("Kicker"), (QStringList{"Passing", "Rushing", "Receiving"}));
    EXPECT_EQ(YearlyStats::hiddenGroups("Tight End"), (QStringList{"Passing", "Kicking"}));

    // A quarterback who never kicked: the kicking percentage is an empty cell.
    const auto& columns = YearlyStats::columns();
    // Columns are found by caption and keep -1 if the caption is absent.
    qsizetype pct = -1, cmp = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).caption == u"Pct")
            pct = i;
        if (columns.at(i).caption == u"Cmp %")
            cmp = i;
    }
    // The 2003 row has no kicking attempts, so Pct shows empty. It has 250 of 400 passes, so Cmp %
    // shows a value.
    EXPECT_EQ(YearlyStats::display(columns.at(pct), al->rows.first().at(pct)), "");
    EXPECT_FALSE(YearlyStats::display(columns.at(cmp), al->rows.first().at(cmp)).isEmpty());
    EXPECT_FALSE(YearlyStats::load(*db, 2006, "Nobody", "At All"));
}

} // namespace
} // namespace vork
