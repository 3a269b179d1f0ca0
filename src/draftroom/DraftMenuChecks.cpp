/*
 * Runs the draft menu's pre-checks. Each returns false after showing its refusal, or when the user
 * answers anything but Yes. newDraftOrder and viewDraftOrder both begin with teams, which counts
 * the teams through DraftOrder.
 */
#include "draftroom/DraftMenuChecks.h"

#include "app/League.h"
#include "app/Prompter.h"
#include "draftprep/DraftOrder.h"
#include "league/DraftState.h"

namespace vork::DraftMenuChecks {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
}

bool teams(League& league, Prompter& prompter)
{
    if (DraftOrder(league.database()).teamCount() > 0)
        return true;
    prompter.show({kNoTeams, kErrorTitle, Icon::Warning});
    return false;
}

bool newDraftOrder(League& league, Prompter& prompter)
{
    // The auction test comes before the team count, so an auction league hears only this refusal.
    if (league.auctionStyle) {
        prompter.show({kAuctionNeedsNoOrder, kErrorTitle, Icon::Warning});
        return false;
    }
    if (!teams(league, prompter))
        return false;
    Database& db = league.database();
    const QString stillCreate = QStringLiteral("\n\nDo you still want to create a new draft order?");
    // Asked only when an order exists; with none, the check goes straight on to the draft's state.
    if (DraftOrder(db).hasOrder() &&
        prompter.ask(QStringLiteral("There already is a draft order.") + stillCreate,
                     QStringLiteral("New Draft Order")) != Answer::Yes)
        return false;
    const DraftState state = DraftState::read(db);
    // A draft not yet started needs no further question.
    if (!state.started())
        return true;
    const QString question =
        (state.isComplete()
             ? QStringLiteral("There is a completed draft.  Creating a new draft order will start a "
                              "new draft.")
             : QStringLiteral("There is a draft in progress.  Creating a new draft order will start a "
                              "new draft.")) +
        stillCreate;
    // Only an explicit Yes lets the command go on.
    return prompter.ask(question, QStringLiteral("Start New Draft")) == Answer::Yes;
}

bool viewDraftOrder(League& league, Prompter& prompter)
{
    if (!teams(league, prompter))
        return false;
    if (DraftOrder(league.database()).hasOrder())
        return true;
    prompter.inform(kNoOrderToModify);
    return false;
}

} // namespace vork::DraftMenuChecks
