/*
 * Guards the Draft Fantasy Teams Menu's commands by chaining small checks with short-circuiting &&
 * and ||, so the first one that fails shows its refusal or question through the prompter and ends
 * the chain. The checks only read the draft order, the stored draft state and the position limits.
 * startNewDraft returns a NewDraft plan for the draft session to carry out. Team checks come
 * first, then the draft order, and any question about erasing picks is asked before an auction's
 * rounds are entered.
 */
#include "draft/DraftMenuChecks.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "db/Positions.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "draft/DraftState.h"

#include <cmath>
#include <QRegularExpression>

namespace vork::DraftMenuChecks {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
const QString kStartTitle = QStringLiteral("Start New Draft");

// Always returns false, so `condition || refuse(...)` is true when the condition holds and
// otherwise shows the warning and gives false.
bool refuse(Prompter& prompter, const QString& text)
{
    prompter.show({text, kErrorTitle, Icon::Warning});
    return false;
}

// Not in an auction league: a draft order exists.
bool orderExists(League& league, Prompter& prompter)
{
    // Auction leagues pass without the draft order being read at all.
    return league.auctionStyle || DraftOrder(league.database()).hasOrder() || refuse(prompter, kNoOrder);
}

// Not in an auction league: every slot has a team.
bool slotsAssigned(League& league, Prompter& prompter)
{
    if (league.auctionStyle)
        return true;
    // The first slot without a team, if any; its overall pick number goes into the message.
    const std::optional<int> slot = DraftOrder(league.database()).firstUnassignedSlot();
    return !slot ||
           refuse(prompter, QStringLiteral("There is a draft order slot (Overall Pick #%1) that is not "
                                           "assigned a fantasy team name.  Use 'View/Modify Draft Order' "
                                           "to assign the fantasy team name.")
                                .arg(*slot));
}

// Some position of `codes` may be drafted: a "U" or a non-zero maximum.
bool someDraftees(League& league, Prompter& prompter, const QStringList& codes = positionCodes())
{
    // An unlimited position passes at once; otherwise the maxima are summed, e.g. 0, 0 and 2 give
    // 2 and pass, while all zeros refuse with kZeroDraftees.
    int total = 0;
    for (const QString& code : codes) {
        const DrafteeLimit max = league.maxDraftees.value(code);
        if (max.unlimited())
            return true;
        total += max.count();
    }
    return total != 0 || refuse(prompter, kZeroDraftees);
}

// The warning when the draft has fewer rounds than the positions' minimums.
bool enoughRounds(League& league, Prompter& prompter, int rounds)
{
    // The sum of every position's minimum, e.g. 16 against 14 rounds asks the question below.
    const int minimum = league.database()
                            .scalar(QStringLiteral("select sum(min_draftees) as min_total from positions"))
                            .toInt();
    if (rounds >= minimum)
        return true;
    // A question rather than a refusal: No is the default answer, so only an explicit Yes lets the
    // command go on.
    return prompter.ask(
               QStringLiteral("The specified number of draft rounds is %1, and the total of the 'minimum # "
                              "can draft' column in the 'Player Positions' screen is %2.  The draft rounds "
                              "should be equal to or greater than the minimum position requirements.\r\r"
                              "Continue?")
                   .arg(rounds)
                   .arg(minimum),
               QStringLiteral("Warning"), Buttons::YesNo, Answer::No, Icon::Warning) == Answer::Yes;
}
} // namespace

bool teams(League& league, Prompter& prompter)
{
    if (DraftOrder(league.database()).teamCount() > 0)
        return true;
    prompter.show({kNoTeams, kErrorTitle, Icon::Warning});
    return false;
}

bool newDraftOrder(League& league, Prompter& prompter)
{
    // Refused before the teams are checked, so an auction league without teams sees this message,
    // not kNoTeams.
    if (league.auctionStyle) {
        prompter.show({kAuctionNeedsNoOrder, kErrorTitle, Icon::Warning});
        return false;
    }
    if (!teams(league, prompter))
        return false;
    Database& db = league.database();
    const QString stillCreate = QStringLiteral("\n\nDo you still want to create a new draft order?");
    // Asked only when an order exists; any answer but Yes stops the command.
    if (DraftOrder(db).hasOrder() &&
        prompter.ask(QStringLiteral("There already is a draft order.") + stillCreate,
                     QStringLiteral("New Draft Order")) != Answer::Yes)
        return false;
    const DraftState state = DraftState::read(db);
    // With no draft started there is nothing more to ask; otherwise the wording depends on whether
    // that draft is complete.
    if (!state.started())
        return true;
    const QString question =
        (state.isComplete()
             ? QStringLiteral("There is a completed draft.  Creating a new draft order will start a "
                              "new draft.")
             : QStringLiteral("There is a draft in progress.  Creating a new draft order will start a "
                              "new draft.")) +
        stillCreate;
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

bool freezePlayers(League& league, Prompter& prompter)
{
    // Only the limitedPositions() codes count here, not every position code.
    return teams(league, prompter) && someDraftees(league, prompter, limitedPositions());
}

int auctionRounds(const QString& answer)
{
    // Leading blanks and a sign are allowed, then digits with an optional fraction or a bare
    // fraction; only the number part is captured and converted.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(answer);
    if (!match.hasMatch())
        return 0;
    // lround rounds halves away from zero, e.g. " 12.5 rounds" gives 13 and "abc" gives 0.
    return static_cast<int>(std::lround(match.captured(1).toDouble()));
}

std::optional<NewDraft> startNewDraft(League& league, Prompter& prompter)
{
    if (!teams(league, prompter) || !orderExists(league, prompter) || !slotsAssigned(league, prompter) ||
        !someDraftees(league, prompter))
        return std::nullopt;
    Database& db = league.database();
    DraftOrder order(db);
    // An auction's rounds are asked for below; the warning waits for them.
    if (!league.auctionStyle && !enoughRounds(league, prompter, order.allSlots().constLast().round))
        return std::nullopt;
    NewDraft plan;
    const DraftState state = DraftState::read(db);
    // Records whether no draft had been started at the moment the user was asked.
    plan.noDraftWhenAsked = !state.started();
    // Picks are never erased unasked, whatever draft info says of the draft.
    const int erased = picksANewDraftErases(db, league.auctionStyle);
    // A completed draft outranks a running one, which outranks a bare pick count, e.g. 3 erased
    // picks with no draft give "The draft order holds 3 picks, which a new draft erases."
    const QString situation =
        state.isComplete() ? QStringLiteral("There is a completed draft.")
        : state.started()  ? QStringLiteral("There is a draft in progress.")
        : erased == 1
            ? QStringLiteral("The draft order holds 1 pick, which a new draft erases.")
            : QStringLiteral("The draft order holds %1 picks, which a new draft erases.").arg(erased);
    // A league with no started draft and nothing to erase goes on without a question.
    if ((state.started() || erased > 0) &&
        prompter.ask(situation + QStringLiteral("\n\nDo you still want to start a new draft?"),
                     kStartTitle) != Answer::Yes)
        return std::nullopt;
    if (league.auctionStyle) {
        // A cancelled input becomes empty text, which gives 0 rounds and stops silently.
        plan.auctionRounds =
            auctionRounds(prompter.input(QStringLiteral("Enter the number of draft rounds"), kStartTitle, {})
                              .value_or(QString()));
        if (plan.auctionRounds <= 0)
            return std::nullopt;
        // The total picks are rounds times teams, e.g. 15 × 12 = 180; any text picksProblem
        // returns is shown as the refusal.
        if (const QString problem = DraftOrder::picksProblem(plan.auctionRounds * order.teamCount());
            !problem.isEmpty()) {
            refuse(prompter, problem);
            return std::nullopt;
        }
        if (!enoughRounds(league, prompter, plan.auctionRounds))
            return std::nullopt;
    }
    // The reset itself is the draft session's: the release of the previous
    // draft and the first slot due are one transaction.
    return plan;
}

bool resumeDraft(League& league, Prompter& prompter)
{
    if (!teams(league, prompter))
        return false;
    Database& db = league.database();
    // A position that cannot be read is named by Draft Mode, as every fault is.
    const StoredDraftState stored = DraftState::readStored(db);
    // In an auction league a missing draft is named before the missing order.
    if (league.auctionStyle && stored.noDraft())
        return refuse(prompter, kNoDraftInProgress);
    if (!DraftOrder(db).hasOrder())
        return refuse(prompter, kNoOrder);
    // A completed draft only warns and still opens; a stored position that cannot be read is
    // neither sound nor no-draft, so it passes on to Draft Mode.
    if (stored.sound() && stored.state.isComplete())
        prompter.show(
            {QStringLiteral("The draft has been completed."), QStringLiteral("Warning"), Icon::Warning});
    else if (stored.noDraft())
        return refuse(prompter, kNoDraftInProgress);
    return slotsAssigned(league, prompter) && someDraftees(league, prompter);
}

bool projectedStandings(League& league, Prompter& prompter)
{
    // The draft is checked before the teams, so a league without either hears about the draft.
    if (DraftState::readStored(league.database()).noDraft())
        return refuse(prompter, kNoDraftInProgress);
    return teams(league, prompter);
}

QString teamDeleteWarning(Database& db)
{
    const DraftState draft = DraftState::read(db);
    if (draft.isComplete())
        return QStringLiteral(
            "There is a completed draft.  You should not delete this fantasy team if they participated "
            "in the completed draft unless you are going to start a new draft.\n\nDo you still want "
            "to delete this fantasy team?");
    if (draft.inProgress())
        return QStringLiteral(
            "There is a draft in progress.  You should not delete this fantasy team if they are "
            "participating in the draft unless you are going to start a new draft.\n\nDo you still "
            "want to delete this fantasy team?");
    // Empty when the draft is neither complete nor in progress: the delete then asks nothing more.
    return {};
}

} // namespace vork::DraftMenuChecks
