#pragma once

#include "core/Money.h"

#include <QString>

namespace vork {

class Database;

// What the Bid Amount dialog checks before a bid is taken: the money of the
// bidder and the refusals and questions of OK, compared in cents.
namespace BidRules {

inline const QString kNoBidder = QStringLiteral("Please enter the winning bidder");
inline const QString kNoBid = QStringLiteral("Please enter a bid amount");
inline const QString kBelowMinimum =
    QStringLiteral("You have entered a bid lower than the minimum bid.\n\nOverride?");
inline const QString kAboveRemaining =
    QStringLiteral("You have entered a bid higher than the remaining salary.\n\nOverride?");

// The team's salary less what it spent on its players of `year`; its whole
// salary when it owns no priced player.
Cents remainingSalary(Database& db, const QString& team, int year);

// The checks of OK in their order.
enum class Step
{
    NoBidder,     // refused: kNoBidder
    NoBid,        // refused: kNoBid
    AskMinimum,   // question: kBelowMinimum
    AskRemaining, // question: kAboveRemaining
    Accept,
};
struct Bid
{
    QString bidder;
    QString bidText;
    Cents minimumBid = 0;
    Cents remaining = 0;
};
// The first step from `after` on (Accept when nothing more stands in the
// way): a Yes to a question goes on from the step after it.
Step nextStep(const Bid& bid, Step after = Step::NoBidder);

// For a bid already read (vork-cli): the first Override question the bid
// raises for `team`, or empty when it passes.
QString questionFor(Database& db, const QString& team, int year, Cents minimumBid, Cents bid);

} // namespace BidRules
} // namespace vork
