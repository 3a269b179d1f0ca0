/*
 * Reads typed bids into whole cents, formats cents as dollars, and converts between stored dollar
 * amounts and cents. parseBid peels off the sign and dollar prefixes and splits the rest at the
 * point. It checks the whole part through wholeDollars and the fraction digit by digit, then
 * refuses, in this order, a malformed amount, a minus sign, digits below a cent and anything past
 * kMaxBid. The value is built from the digit characters alone, with no floating-point step.
 */
#include "core/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QStringList>

namespace vork {

namespace {

// Empty text passes as digits, so a missing fraction or an empty whole part (".5") is accepted
// here.
bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whole dollars as typed, plain or grouped by commas in threes; empty is
// allowed here (".5"). Values past the largest bid stop growing, so that
// any number of digits is read without overflow.
std::optional<Cents> wholeDollars(QStringView text)
{
    const QList<QStringView> groups = text.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups.at(i);
        // With no comma the digits may run to any length. With commas the first group holds 1 to 3
        // digits and every later group exactly 3, so "12,345" passes while "1,5", ",100" and
        // "1,,000" are refused.
        const bool sized =
            groups.size() == 1 || (i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3);
        if (!sized || !isDigits(group))
            return std::nullopt;
    }
    // The cap is one dollar past the largest bid, so a capped value, times 100, still exceeds
    // kMaxBid and parseBid refuses it. Each step stays near ten million, so the multiplication
    // cannot overflow.
    constexpr Cents kCap = kMaxBid / 100 + 1;
    Cents dollars = 0;
    for (const QChar c : text) {
        if (c != u',')
            dollars = std::min(kCap, dollars * 10 + (c.unicode() - u'0'));
    }
    return dollars;
}

} // namespace

std::optional<Cents> parseBid(const QString& text, QString* problem)
{
    const auto refuse = [problem](const QString& why) -> std::optional<Cents> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return refuse(QStringLiteral("Enter an amount for the bid."));
    QStringView amount(typed);
    const auto take = [&amount](char16_t c) {
        if (!amount.startsWith(QChar(c)))
            return false;
        amount = amount.sliced(1);
        return true;
    };
    // "-5", "-$5" and "$-5" all mean a negative bid.
    const bool dollarSignFirst = take(u'$');
    // Traces: "-$5" takes no first "$", takes the minus, then the "$". "$-5" takes "$" and the
    // minus. "$$5" takes one "$" only and leaves "$5", which wholeDollars refuses.
    const bool negative = take(u'-');
    if (!dollarSignFirst)
        take(u'$');
    const qsizetype point = amount.indexOf(u'.');
    const QStringView whole = point < 0 ? amount : amount.first(point);
    const QStringView fraction = point < 0 ? QStringView() : amount.sliced(point + 1);
    const std::optional<Cents> dollars = wholeDollars(whole);
    // "." alone is refused here, while "12." gives whole "12" and an empty fraction and passes.
    if (!dollars || !isDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return refuse(QStringLiteral("'%1' is not an amount of money.").arg(typed));
    // The sign is tested after the form, so "-abc" is reported as not an amount rather than as
    // negative.
    if (negative)
        return refuse(QStringLiteral("A bid can not be negative."));
    // Digits past the second must be zeros: "12.500" passes and "12.501" is refused.
    for (qsizetype i = 2; i < fraction.size(); ++i) {
        if (fraction.at(i) != u'0')
            return refuse(QStringLiteral("A bid can not hold a fraction of a cent."));
    }
    Cents cents = 0;
    // Missing cent digits count as zeros: ".5" gives 50 cents and "12.05" gives 1205 in all.
    for (qsizetype i = 0; i < 2; ++i)
        cents = cents * 10 + (i < fraction.size() ? fraction.at(i).unicode() - u'0' : 0);
    const Cents value = *dollars * 100 + cents;
    // Exactly 100,000,000 cents passes; 100,000,001 is refused.
    if (value > kMaxBid)
        return refuse(QStringLiteral("A bid can not be more than $%1.").arg(moneyText(dollarsOf(kMaxBid))));
    return value;
}

QString dollarText(Cents cents)
{
    // The amount is formatted without its sign and the sign goes before the "$": -250 gives
    // "-$2.50".
    const QString digits = moneyText(dollarsOf(cents < 0 ? -cents : cents));
    return cents < 0 ? QStringLiteral("-$") + digits : QStringLiteral("$") + digits;
}

double dollarsOf(Cents cents)
{
    return static_cast<double>(cents) / 100.0;
}

Cents centsOf(double dollars)
{
    if (std::isnan(dollars))
        return 0;
    // An infinity stays infinite after the multiplication and is caught by the two limits below.
    const double cents = std::round(dollars * 100.0);
    // Just inside what Cents holds (2^63 is about 9.22e18).
    constexpr double kLimit = 9.2e18;
    if (cents >= kLimit)
        return std::numeric_limits<Cents>::max();
    if (cents <= -kLimit)
        return std::numeric_limits<Cents>::min();
    return static_cast<Cents>(cents);
}

} // namespace vork
