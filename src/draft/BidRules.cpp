/*
 * Works out a team's salary left and runs the ordered refusals and Override questions of a bid,
 * all in cents. remainingSalary subtracts the sum of the team's bids for a season from its salary.
 * nextStep walks Step from a given step and returns the first check the bid fails, or Accept.
 * questionFor asks the same two questions for a bid already read, and it reads the money left from
 * the database itself.
 */
#include "draft/BidRules.h"

#include "db/Database.h"

#include <QLocale>
#include <QVariant>

namespace vork::BidRules {

Cents remainingSalary(Database& db, const QString& team, int year)
{
    const Cents salary = centsOf(
        db.scalar(QStringLiteral("select team_salary from [fantasy team names] where [team name] = ?"),
                  {team})
            .toDouble());
    const QVariant spent =
        db.scalar(QStringLiteral("select sum(bid_amount) from [player info] where [fantasy team name] = ? "
                                 "and [year] = ?"),
                  {team, year});
    // A sum over no rows, or over only null bids, is null. In that case the whole salary is left.
    return spent.isNull() ? salary : salary - centsOf(spent.toDouble());
}

Step nextStep(const Bid& bid, Step after)
{
    // The amount is parsed once. If the text does not parse, every step from NoBid on returns
    // NoBid, so resuming after a Yes never gets past a missing amount: after = AskRemaining with
    // empty text gives NoBid.
    const std::optional<Cents> amount = parseBid(bid.bidText);
    // The loop stops before Accept, so passing every check falls through to the return below.
    for (int step = int(after); step < int(Step::Accept); ++step) {
        switch (Step(step)) {
        case Step::NoBidder:
            if (bid.bidder.trimmed().isEmpty())
                return Step::NoBidder;
            break;
        case Step::NoBid:
            if (!amount)
                return Step::NoBid;
            break;
        case Step::AskMinimum:
            if (!amount)
                return Step::NoBid;
            // A minimum of 0 means there is no minimum. With a minimum of 500 cents and a bid of
            // 400, this returns AskMinimum.
            if (bid.minimumBid > 0 && bid.minimumBid > *amount)
                return Step::AskMinimum;
            break;
        case Step::AskRemaining:
            if (!amount)
                return Step::NoBid;
            if (*amount > bid.remaining)
                return Step::AskRemaining;
            break;
        case Step::Accept:
            break;
        }
    }
    return Step::Accept;
}

QString questionFor(Database& db, const QString& team, int year, Cents minimumBid, Cents bid)
{
    // The minimum is asked about first, so a bid that is both too low and too high raises only
    // kBelowMinimum.
    if (minimumBid > 0 && minimumBid > bid)
        return kBelowMinimum;
    if (bid > remainingSalary(db, team, year))
        return kAboveRemaining;
    return {};
}

} // namespace vork::BidRules
