#pragma once

#include <QString>

namespace vork {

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
inline const QString kAuctionNeedsNoOrder =
    QStringLiteral("Since you have an auction draft, you do not need to enter a draft order");

// The league has fantasy teams.
bool teams(League& league, Prompter& prompter);
// "New Draft Order": not an auction league, teams, then the questions about
// replacing an existing order and restarting a completed or running draft.
bool newDraftOrder(League& league, Prompter& prompter);
// "View/Modify Draft Order": teams and an existing order.
bool viewDraftOrder(League& league, Prompter& prompter);

} // namespace DraftMenuChecks

} // namespace vork
