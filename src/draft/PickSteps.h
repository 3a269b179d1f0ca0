#pragma once

#include "core/Money.h"
#include "draft/DraftSession.h"

#include <functional>
#include <optional>
#include <QString>

namespace vork {

struct League;

// The winning bid of an auction pick: the buyer, the price, and the money
// the buyer had left when the bid was checked (what its question was
// decided on).
struct WinningBid
{
    QString bidder;
    Cents bid = 0;
    Cents remaining = 0;
};

// What the draft's rules say about the room itself, each in one place.
namespace DraftRoomRules {

// Recommendations and computer-controlled owners are not used in an auction.
bool recommendationsUsed(const League& league);
inline const QString kNoRecommendationsInAuction =
    QStringLiteral("Computer-controlled owners and recommendations are not used in an auction draft.");

} // namespace DraftRoomRules

// What the steps of a pick ask of the user: a screen asks with dialogs,
// vork-cli answers from its arguments.
class PickQuestions
{
public:
    virtual ~PickQuestions() = default;
    // An auction's winning bid for the player; nothing when the user cancels
    // or the answer is refused (the refusal already told).
    virtual std::optional<WinningBid> winningBid(const PickedPlayer& player) = 0;
    // The maximum-draftees question: true to go past the maximum.
    virtual bool overrideMaximum(const QString& question) = 0;
    // The pick is about to be written for `team` (a list may show it at once).
    virtual void picking(const QString& team, const WinningBid& bid)
    {
        (void)team;
        (void)bid;
    }
    // Set when the user said No or cancelled: nothing was tried.
    bool declined = false;
    // Runs the write (a screen shows the busy pointer meanwhile).
    virtual DraftSession::Result write(const std::function<DraftSession::Result()>& pick) { return pick(); }
};

// The pick of the slot due, by hand, as every screen and vork-cli make it:
// the bid (in an auction the winning bidder is the team that picks), then
// the maximum-draftees question, then the pick, written against the slot
// `seenPick` the user chose for and the figures the questions were decided
// on. When another program changed the buyer's money or room first, the
// user is told and the questions are asked again with the new figures.
DraftSession::Result pickDueByHand(DraftSession& session, League& league, PickQuestions& questions,
                                   const PickedPlayer& player, int seenPick);

} // namespace vork
