#pragma once

#include <QList>
#include <QString>

namespace vork {

class Database;

// A stored draft state no pick may be made on. Such a draft is refused and
// shown to the user, never "repaired" by the next pick: a pick on it would
// bury the fault under a move that looks like any other.
struct DraftFault
{
    enum class Kind
    {
        DueSlotMissing,       // the draft points at a slot the order does not have
        DueSlotFilled,        // the draft points at a slot that already holds a pick
        DuplicateOverallPick, // two slots share an overall pick
        RoundNotNumber,       // a slot's round is empty, text or a fraction
        MissingTeam           // a slot names a fantasy team the league does not have
    };
    Kind kind;
    int overallPick; // the slot it concerns
    QString message; // plain words for the user
};

// The faults of a league's stored draft that no pick may be made on; empty
// when sound. The slot due is judged only while the draft runs; the order
// always. Reads only, in a few queries: it runs each time a draft is opened.
QList<DraftFault> draftFaults(Database& db);

// The slot due a repair sets: the first slot after the last one holding a
// pick (frozen slots are passed over, as the draft passes them), or the first
// slot of the order (1 in a sound one) when none holds a pick; 999 (complete)
// when no slot follows.
int repairedDuePick(Database& db);

// True when there are faults and all are of the slot-due kinds, which
// setting the slot due to repairedDuePick() mends.
bool onlyDueSlotFaults(const QList<DraftFault>& faults);

} // namespace vork
