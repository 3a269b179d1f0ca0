/*
 * Keeps the draft room's rule on recommendations and the loop that makes the pick due by hand. The
 * user's answers come through a PickQuestions implementation, and each pass rebuilds the terms
 * from the current figures before writing.
 */
#include "draft/PickSteps.h"

#include "base/League.h"
#include "draft/DraftBook.h"

namespace vork {

bool DraftRoomRules::recommendationsUsed(const League& league)
{
    return !league.auctionStyle;
}

DraftSession::Result pickDueByHand(DraftSession& session, League& league, PickQuestions& questions,
                                   const PickedPlayer& player, int seenPick)
{
    // Each round asks on the figures as they are now; a change by another
    // program between a question and the write brings the questions back.
    for (;;) {
        // Outside an auction the team on the clock is the bidder, with price and remaining both 0.
        WinningBid bid{session.cursor().teamPicking, 0, 0};
        if (league.auctionStyle) {
            const std::optional<WinningBid> won = questions.winningBid(player);
            if (!won) {
                questions.declined = true;
                return DraftSession::Result::Refused;
            }
            bid = *won;
        }
        DraftBook book(league);
        // In an auction, remaining is replaced by the money the bid was checked on. pickDue then
        // compares against the figure the user actually saw.
        PickTerms terms = book.terms(bid.bidder, player.position, bid.bid);
        if (league.auctionStyle)
            terms.remaining = bid.remaining;
        if (const QString question = book.maxDrafteesQuestion(terms);
            !question.isEmpty() && !questions.overrideMaximum(question)) {
            questions.declined = true;
            return DraftSession::Result::Refused;
        }
        questions.picking(bid.bidder, bid);
        const DraftSession::Result result = questions.write([&] {
            return session.pickDue(player, bid.bid, league.auctionStyle ? bid.bidder : QString(), seenPick,
                                   terms);
        });
        // Only TermsChanged asks the questions again. Every other result, written or refused, ends
        // the loop.
        if (result != DraftSession::Result::TermsChanged)
            return result;
    }
}

} // namespace vork
