#pragma once

#include "draft/DraftSession.h"

#include <optional>
#include <QString>

namespace vork {

class Database;
class Prompter;
struct League;

// The checks and questions of the Draft Fantasy Teams Menu's commands, in
// their order. Each shows its own refusal or question through the prompter
// and returns whether the command goes on; none writes anything.
namespace DraftMenuChecks {

inline const QString kNoTeams =
    QStringLiteral("You must enter Fantasy Team Names in League Maintenance first");
inline const QString kNoOrderToModify =
    QStringLiteral("There is no draft order to modify.  Please select 'New Draft Order' first.");
inline const QString kNoOrder = QStringLiteral("You must create a draft order first");
inline const QString kZeroDraftees = QStringLiteral("The number of draftees at each position is zero");
inline const QString kNoDraftInProgress = QStringLiteral("There is no draft in progress.");
inline const QString kAuctionNeedsNoOrder =
    QStringLiteral("Since you have an auction draft, you do not need to enter a draft order");

// The league has fantasy teams.
bool teams(League& league, Prompter& prompter);
// The draft-state question a team's Delete asks after its first one, or empty.
QString teamDeleteWarning(Database& db);
// "New Draft Order": not an auction league, teams, then the questions about
// replacing an existing order and restarting a completed or running draft.
bool newDraftOrder(League& league, Prompter& prompter);
// "View/Modify Draft Order": teams and an existing order.
bool viewDraftOrder(League& league, Prompter& prompter);

// "&Freeze Players": teams, and some player may be drafted at QB, RB, WR,
// TE, K or DT (the positions players are kept at).
bool freezePlayers(League& league, Prompter& prompter);

// "&Start New Draft": its checks and questions (asked whenever a draft was
// started or the start would erase picks); what the new draft was decided
// on when Draft Mode opens on one. Writes nothing: the session
// releases the previous draft's picks (frozen players and slots stay) as it
// starts the new one.
std::optional<NewDraft> startNewDraft(League& league, Prompter& prompter);
// "&Resume Draft": its checks; a completed draft still opens, and so does one
// whose position cannot be read, for Draft Mode to name the fault.
bool resumeDraft(League& league, Prompter& prompter);

// The Reporting Menu's "Pro&jected Standings": a draft was started (a
// completed one counts), then fantasy teams.
bool projectedStandings(League& league, Prompter& prompter);

// The number of draft rounds an auction answer gives: the number the text
// starts with, rounded; 0 when it starts with none.
int auctionRounds(const QString& answer);

} // namespace DraftMenuChecks

} // namespace vork
