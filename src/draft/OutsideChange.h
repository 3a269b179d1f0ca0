#pragma once

#include <QString>
#include <QVariant>

namespace vork {

class DraftState;
struct DraftCursor;
struct DraftSlot;

// What another program changed in the draft while a screen or a command held
// an older copy of it, in the words the user is told. Each text ends with
// "while this screen was open."; callers add where the draft stands now.
namespace OutsideChange {

// "Pick 81 was recorded by another program (Favre, Brett for Team 1) while this screen was open."
QString slotFilled(const DraftSlot& now);
// The slot that held `before` holds another player now, or none.
QString slotPlayerChanged(const DraftSlot& before, const DraftSlot& now);
QString slotTeamChanged(const DraftSlot& now);
QString slotGone(int overallPick);
// Slots were added or deleted around the slot.
QString orderChanged(int overallPick);
// The player was put on a team by another program.
QString playerTaken(const QString& name, const QString& team, const QVariant& overallPick);
// The slot due moved from `seenPick` (0 when none was due) to `now`.
QString draftMoved(int seenPick, const DraftState& now);
// A completed draft was reopened at the slot due `now`.
QString draftReopened(const DraftState& now);

// Where the draft stands now, as read again: " The screen now shows pick 82."
// and the like.
QString nowShowing(const DraftCursor& now);

} // namespace OutsideChange

} // namespace vork
