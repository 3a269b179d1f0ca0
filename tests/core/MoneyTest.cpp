/*
 * Checks how typed bid text becomes whole cents or a refusal message, and that cents stored as
 * dollars in a double come back as the same cents. parseBid takes an optional out-string for the
 * refusal. centsOf rounds to the nearest cent and clamps NaN and out-of-range values.
 */
#include "core/Money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vork {
namespace {

// Refusals are checked with endsWith, so this tail also matches messages that begin by quoting the
// rejected text, as in "'abc' is not an amount of money."
const QString kNotAmount = "is not an amount of money.";
const QString kNegative = "A bid can not be negative.";
const QString kFraction = "A bid can not hold a fraction of a cent.";
// The cap is 100000000 cents, so "1000000" passes and "1000000.01" is refused.
const QString kTooMuch = "A bid can not be more than $1,000,000.00.";

TEST(Money, BidsAreReadFromTheirDigits)
{
    struct Case
    {
        QString text;
        std::optional<Cents> cents;
        QString problem; // the refusal's text, or its end
    };
    // Extra zeros after the cents are no fraction, so "12.500" reads as 1250 while "1.005" is
    // refused. "12." and ".5" need digits on one side of the point only.
    const QList<Case> cases{
        {"0", 0, {}},
        {"12", 1200, {}},
        {"12.5", 1250, {}},
        {"12.50", 1250, {}},
        {"$12.50", 1250, {}},
        {" 7 ", 700, {}},
        {".5", 50, {}},
        {"12.", 1200, {}},
        {"12.500", 1250, {}},
        {"007", 700, {}},
        {"1,000", 100000, {}},
        {"$1,234,567", std::nullopt, kTooMuch},
        {"999,999.99", 99999999, {}},
        {"1000000", 100000000, {}},
        {"$1,000,000.00", 100000000, {}},
        // Read through a double and cut to cents, this would be 28.
        {"0.29", 29, {}},
        {"1000000.01", std::nullopt, kTooMuch},
        {"99999999999999999999999", std::nullopt, kTooMuch},
        {"", std::nullopt, "Enter an amount for the bid."},
        {"   ", std::nullopt, "Enter an amount for the bid."},
        {"abc", std::nullopt, "'abc' is not an amount of money."},
        {"1e308", std::nullopt, kNotAmount},
        {"1e2", std::nullopt, kNotAmount},
        {"inf", std::nullopt, kNotAmount},
        {"nan", std::nullopt, kNotAmount},
        {"0x10", std::nullopt, kNotAmount},
        {"+5", std::nullopt, kNotAmount},
        {".", std::nullopt, kNotAmount},
        {"$", std::nullopt, kNotAmount},
        {"$$5", std::nullopt, kNotAmount},
        {"1.2.3", std::nullopt, kNotAmount},
        {"12 50", std::nullopt, kNotAmount},
        {"1,5", std::nullopt, kNotAmount},      // a decimal comma is not guessed at
        {"1,00,000", std::nullopt, kNotAmount}, // nor groups other than threes
        {",100", std::nullopt, kNotAmount},
        {"1,000.5,0", std::nullopt, kNotAmount},
        {"１２", std::nullopt, kNotAmount}, // digits of other scripts
        {"-5", std::nullopt, kNegative},
        {"-$5", std::nullopt, kNegative},
        {"$-5.25", std::nullopt, kNegative},
        {"--5", std::nullopt, kNotAmount},
        {"1.005", std::nullopt, kFraction},
        {"0.001", std::nullopt, kFraction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // This sentinel shows that a successful parse leaves the problem string unchanged.
        QString problem = "untouched";
        EXPECT_EQ(parseBid(c.text, &problem), c.cents);
        if (c.cents)
            EXPECT_EQ(problem, "untouched");
        else
            EXPECT_TRUE(problem.endsWith(c.problem)) << problem.toStdString();
        EXPECT_EQ(parseBid(c.text), c.cents); // the problem is optional
    }
}

TEST(Money, StoredDollarsComeBackAsTheSameCents)
{
    // Every cent from -1000.00 to 2000.00 dollars must survive the trip through a double.
    for (Cents cents = -100000; cents <= 200000; ++cents)
        ASSERT_EQ(centsOf(dollarsOf(cents)), cents);
    EXPECT_EQ(centsOf(dollarsOf(kMaxBid)), kMaxBid);
    // The sum lies slightly above 0.3 in binary, yet it rounds to 30.
    EXPECT_EQ(centsOf(0.1 + 0.2), 30);
    // 12.344999 dollars is 1234.4999 cents, which rounds down to 1234.
    EXPECT_EQ(centsOf(12.344999), 1234);
    // -0.5000001 cents rounds away from zero to -1.
    EXPECT_EQ(centsOf(-0.005000001), -1);
    // NaN becomes zero, while infinities and huge values clamp to the ends of Cents.
    EXPECT_EQ(centsOf(std::nan("")), 0);
    EXPECT_EQ(centsOf(std::numeric_limits<double>::infinity()), std::numeric_limits<Cents>::max());
    EXPECT_EQ(centsOf(-1e300), std::numeric_limits<Cents>::min());
}

} // namespace
} // namespace vork
