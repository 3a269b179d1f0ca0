/*
 * Checks the salary arithmetic and the two salary commands. First, salaryFor and rosterWeight are
 * fed fixed numbers with known results. Then blanketSalary and assignSalaries run against a league
 * whose players are replaced by five known season rows, with the prompter scripted to give the
 * inputs, confirmations and closing messages in order.
 */
#include "app/SalaryCommands.h"
#include "db/Database.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

TEST(Salary, WorkedExample)
{
    // Nine starters and sixteen roster spots give a weight of 14.25, used for every case below.
    const double weight = SalaryCommands::rosterWeight(9, 16);
    EXPECT_DOUBLE_EQ(weight, 14.25);
    struct Case
    {
        double points, adjusted, expected;
    };
    // The cases use a cap of 200 and a minimum of 2. Negative, zero and small results all come out
    // as 2; 1000 adjusted points give 140.
    const Case cases[] = {{150, 50, 14}, {5, 5, 2}, {-40, -60, 2}, {0, 0, 2}, {1000, 1000, 140}};
    for (const Case& c : cases)
        EXPECT_EQ(SalaryCommands::salaryFor(c.points, c.adjusted, 200, weight, 2), c.expected) << c.points;
}

class SalaryCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Database::open(install.createLeague("Alpha"), OpenMode::Shared);
        // Players of the test's own: only their seasons and points matter.
        db->exec("delete from [Player info]");
        // Ray has both a 2006 and a 2005 row, Una has null points, and Vic has only a 2004 row, so
        // each command's choice of rows shows up in the bids.
        test::addSeasons(*db, {
                                  season("Runner", "Ray", 2006, 150, 50),
                                  season("Runner", "Ray", 2005, 150, 50),
                                  season("Bench", "Ben", 2006, 5, 5),
                                  season("Unscored", "Una", 2006, {}, {}), // not yet scored
                                  season("Veteran", "Vic", 2004, 300, 100),
                              });
        // Every row starts with a bid of 7, so any row a command leaves alone can be spotted as
        // still 7.
        db->exec("update [Player info] set [bid_amount] = 7");
    }
    static test::Season season(const QString& last, const QString& first, int year, const QVariant& points,
                               const QVariant& adjusted)
    {
        test::Season row{last, first, year};
        // An empty QVariant stores NULL in the points columns.
        row.columns = {{"fantasy points", points}, {"adjusted fantasy points", adjusted}};
        return row;
    }
    double bid(const QString& last, const QString& first, int year)
    {
        return db
            ->scalar("select bid_amount from [Player info] where [last name] = ? and [first name] = ? and "
                     "[year] = ?",
                     {last, first, year})
            .toDouble();
    }
    int countWithBid(double value)
    {
        return db->scalar("select count(*) from [Player info] where bid_amount = ?", {value}).toInt();
    }

    TempInstall install;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
};

TEST_F(SalaryCommandTest, BlanketSalary)
{
    const QString prompt = "Enter the salary/dollar value to give to ALL the players";
    // Comparing all rows against the 2006 rows shows that the blanket salary only touches the
    // current season.
    const int all = db->scalar("select count(*) from [Player info]").toInt();
    const int current = db->scalar("select count(*) from [Player info] where [year] = 2006").toInt();

    SalaryCommands commands(*db, prompter);
    // An empty answer cancels without any message and returns false.
    prompter.expectInput(prompt, QString());
    EXPECT_FALSE(commands.blanketSalary());
    // A non-numeric answer gets a warning; the check that follows confirms every row still holds
    // 7.
    prompter.expectInput(prompt, "five")
        .expect({"'five' is not a number.  Nothing was changed.", "Error", Icon::Warning});
    EXPECT_FALSE(commands.blanketSalary());
    EXPECT_EQ(countWithBid(7), all);

    // The confirmation shows the amount formatted as money, with a thousands comma and two
    // decimals.
    prompter.expectInput(prompt, "1234.5")
        .expectQuestion("Are you sure you want to give the salary $1,234.50 to all the players?",
                        "Blanket Salary", Answer::Yes)
        .expect({"All Players Updated", "Blanket Salary", Icon::None});
    EXPECT_TRUE(commands.blanketSalary());
    // Only the three 2006 rows (Ray, Ben, Una) get the new salary; Ray's 2005 row and Vic's 2004
    // row keep 7.
    EXPECT_EQ(countWithBid(1234.5), current);
    EXPECT_EQ(countWithBid(7), all - current);
}

TEST_F(SalaryCommandTest, AssignSalaries)
{
    SalaryCommands commands(*db, prompter);
    prompter.expectInput("Enter the number of starters", "9")
        .expectInput("Enter the number of roster spots", "16")
        .expectInput("Enter the leagues salary cap", "200")
        .expectInput("Enter the minimum salary for a player", "2")
        .expectQuestion("Are you sure you want to assign a salary to all the players?", "Leagues Salary Cap",
                        Answer::Yes)
        .expect({"All Players Updated", "Assign Salaries", Icon::None});
    // The inputs 9, 16, 200 and 2 match the worked example, so Ray's 2006 row (150, 50) gets the
    // same 14. Rows from earlier seasons keep 7.
    EXPECT_TRUE(commands.assignSalaries());
    EXPECT_EQ(bid("Runner", "Ray", 2006), 14);
    EXPECT_EQ(bid("Runner", "Ray", 2005), 7);
    EXPECT_EQ(bid("Bench", "Ben", 2006), 2);    // 0.70, below the minimum
    EXPECT_EQ(bid("Unscored", "Una", 2006), 2); // not yet scored: 0 points
    EXPECT_EQ(bid("Veteran", "Vic", 2004), 7);

    // Zero starters and zero spots are refused right after the second answer, before the cap or
    // minimum is asked for; Ray's 14 from the earlier run is still there.
    prompter.expectInput("Enter the number of starters", "0")
        .expectInput("Enter the number of roster spots", "0")
        .expect({"The number of starters and roster spots must be greater than 0.  Nothing was changed.",
                 "Error", Icon::Warning});
    EXPECT_FALSE(commands.assignSalaries());
    EXPECT_EQ(bid("Runner", "Ray", 2006), 14);
}

} // namespace
} // namespace vork
