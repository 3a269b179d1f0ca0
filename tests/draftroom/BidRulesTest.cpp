#include "draft/BidRules.h"

#include "db/Database.h"
#include "EmptyLeagueTest.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

using BidRules::Step;

TEST(BidRules, RefusalsAndQuestionsInTheirOrderComparedInCents)
{
    const struct
    {
        const char* bidder;
        const char* bid;
        Cents minimum;
        Cents remaining;
        Step first;
        Step afterYes; // the step a Yes to the first question leads to
    } cases[] = {
        {"", "10", 100, 5000, Step::NoBidder, Step::NoBidder},
        {"Aces", "", 100, 5000, Step::NoBid, Step::NoBid},
        // A minimum of 0 never asks; below a minimum above 0 asks.
        {"Aces", "0", 0, 5000, Step::Accept, Step::Accept},
        {"Aces", "0.99", 100, 5000, Step::AskMinimum, Step::Accept},
        {"Aces", "1", 100, 5000, Step::Accept, Step::Accept},
        // Equal to the remaining salary passes; one cent more asks.
        {"Aces", "50", 100, 5000, Step::Accept, Step::Accept},
        {"Aces", "50.01", 100, 5000, Step::AskRemaining, Step::Accept},
        // 0.1 + 0.2 dollars left: a bid of 0.30 is exactly what is left.
        {"Aces", "0.30", 0, 30, Step::Accept, Step::Accept},
        // Below the minimum and above what is left: both questions, in order.
        {"Aces", "0.50", 100, 20, Step::AskMinimum, Step::AskRemaining},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bidder) + " bids " + c.bid);
        const BidRules::Bid bid{c.bidder, c.bid, c.minimum, c.remaining};
        const Step first = BidRules::nextStep(bid);
        EXPECT_EQ(first, c.first);
        if (first == Step::AskMinimum || first == Step::AskRemaining) {
            EXPECT_EQ(BidRules::nextStep(bid, Step(int(first) + 1)), c.afterYes);
        }
    }
}

class BidRulesSalaryTest : public test::EmptyLeagueTest
{
};

TEST_F(BidRulesSalaryTest, RemainingSalaryIsTheSalaryLessThisSeasonsBids)
{
    db->exec("insert into [fantasy team names] ([Team name], [team_salary]) values ('Aces', 200), "
             "('Bears', 150.5)");
    const auto player = [this](const char* last, const char* team, int year, double bid) {
        db->exec("insert into [Player info] ([Last Name], [First Name], [Year], [Fantasy Team Name], "
                 "[bid_amount]) values (?, 'F', ?, ?, ?)",
                 {last, year, team, bid});
    };
    player("A", "Aces", 2006, 0.1);
    player("B", "Aces", 2006, 0.2);
    player("A", "Aces", 2005, 99);
    EXPECT_EQ(BidRules::remainingSalary(*db, "Aces", 2006), 19970);
    // No priced player: the whole salary.
    EXPECT_EQ(BidRules::remainingSalary(*db, "Bears", 2006), 15050);
    EXPECT_EQ(dollarText(123456789), "$1,234,567.89");
    EXPECT_EQ(dollarText(-250), "-$2.50");
}

} // namespace
} // namespace vork
