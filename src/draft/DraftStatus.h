#pragma once

#include "draft/DraftSession.h"

#include <optional>
#include <QList>
#include <QString>

namespace vork {

struct League;

// The text of Draft Mode's message area for the team on the clock: the start
// of a round, the warning when the team runs out of picks with starters still
// missing, how many picks follow before it picks again, the last three picks.
struct DraftStatus
{
    QString text;
    bool beep = false; // at a round's start and on a warning
    // The slots between the current one and the team's next; nothing when it has none.
    std::optional<int> picksBeforeNextTurn;

    static DraftStatus of(League& league, const DraftCursor& cursor);
    // The message area once the draft is complete: the last picks, and what
    // to do next (or how many slots were passed by).
    static QString completed(League& league);
    // The slots from `from` to `to` were filled or passed by in another
    // program: "Pick 4 was made by another program: Team 4: Brees, Drew".
    static QString madeElsewhere(League& league, int from, int to);
};

// One row of Draft Mode's "Position Counts" grid.
struct PositionCount
{
    QString code;
    QString starters; // "filled/required"
    QString draftees; // "drafted/maximum"
};

// The rows for the positions in use, for the team on the clock.
QList<PositionCount> positionCounts(League& league, const QString& team);

} // namespace vork
