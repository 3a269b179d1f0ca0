#pragma once

#include <optional>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace vork {

// Money in the logic: whole cents, so that a bid equal to what a team has
// left passes and one cent more does not, whatever binary fractions say.
using Cents = qint64;

// The largest bid anyone may make: $1,000,000.00.
inline constexpr Cents kMaxBid = 100'000'000;

// Money as the screens show it: "###,##0.00".
inline QString moneyText(double value)
{
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

// A bid as typed: surrounding blanks, then an optional "$", then dollars and
// an optional point with cents. Dollars may be grouped by commas in threes
// ("1,000", "12,345.67"); a comma elsewhere ("1,5") is refused rather than
// guessed at. After the point, digits past the cents must be zeros ("12.500");
// ".5" and "12." are read as 0.50 and 12.00. Only the digits 0 to 9 count, so
// exponents, "inf" and "nan" are refused, and the value is read from the
// digits, never through a floating-point number.
// Refused, with a plain sentence in *problem (when given): nothing typed, not
// an amount, a minus sign, a fraction of a cent, more than $1,000,000.00.
std::optional<Cents> parseBid(const QString& text, QString* problem = nullptr);

// Money as every screen, message and command shows it: "$1,234.50",
// "-$2.50".
QString dollarText(Cents cents);

// Dollars for the money columns, which hold dollars.
double dollarsOf(Cents cents);
// A stored dollar amount in cents, rounded to the nearest cent (half away
// from zero); not-a-number reads as 0 and the infinities as the largest
// amounts Cents holds.
Cents centsOf(double dollars);

} // namespace vork
