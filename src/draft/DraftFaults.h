#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
        MissingTeam,          // a slot names a fantasy team the league does not have
        // Where the draft stands (draft info) cannot be read:
        DraftPositionMissing,    // no draft info row, or its overall pick is empty
        DraftPositionNotNumber,  // text or a fraction
        DraftPositionOutOfRange, // a whole number outside 0..999
        DraftPositionRepeated,   // draft info has more than one row
        // The slots and the player list disagree:
        KeeperOnSlot,         // a keeper without the loss of a pick (round 99) also stands on a slot
        DraftedPlayerOffSlot, // the player list has him drafted at a pick whose slot is not his
        SlotPlayerFree,       // a slot holds a player the player list has free, or not at all
        SlotPlayerElsewhere,  // a slot holds a player the player list has on a team at no pick
        PlayerOnTwoSlots,     // one player stands on more than one slot
        PlayerChosenMismatch, // a slot's player chosen is not its last and first name
        FrozenOnOneSide,      // a slot and its player disagree on whether he is frozen
        NegativeSalary,       // a fantasy team's salary is below 0
        NegativeBid,          // a rostered player's bid is below 0
        BidNotNumber,         // a rostered player's bid is text
        BidOutsideAuction     // a rostered player has a bid in a league that is no auction
    };
    Kind kind;
    int overallPick; // the slot it concerns; 0 when none
    QString message; // plain words for the user
};

// The faults of a league's stored draft that no pick may be made on; empty
// when sound. The slot due is judged only while the draft runs; the order,
// the picks and the current season's rosters always. Reads only, in a few
// queries: it runs each time a draft is opened.
QList<DraftFault> draftFaults(Database& db);

// A fault that is named (status, repair) but stops no pick and no write:
// the salary commands price every player of the season in any league, so a
// bid outside an auction is no reason to stop a draft.
inline bool stopsNothing(DraftFault::Kind kind)
{
    return kind == DraftFault::Kind::BidOutsideAuction;
}

// The slot due a repair sets: the first slot after the last one holding a
// pick (frozen slots are passed over, as the draft passes them), or the first
// slot of the order (1 in a sound one) when none holds a pick; 999 (complete)
// when no slot follows.
int repairedDuePick(Database& db);

// True when there are faults and all are of the slot-due kinds, which
// setting the slot due to repairedDuePick() mends.
bool onlyDueSlotFaults(const QList<DraftFault>& faults);

// The picks "Start New Draft" erases: slots holding a player, but for the
// frozen ones a draft order outside an auction keeps.
int picksANewDraftErases(Database& db, bool auction);

// What mendDraft() did.
struct DraftMending
{
    QList<DraftFault> found; // before mending
    QStringList mended;      // what was set right, a sentence each
    QList<DraftFault> left;  // after mending: the user's to fix

    // The lines a repair shows: each fault found ("Draft fault: ..."), what
    // was mended, and whether any fault was left. Empty for a sound draft.
    QStringList reportLines() const;
};

// The repairs' share of the draft, in one transaction: mends the faults
// that have one sound answer and leaves the others as they are. Those are
// the slot due (set to repairedDuePick() when it points astray or cannot be
// read; when it cannot be read and no slot holds a pick, the draft is marked
// not started), a second draft info row the same as the first (removed),
// and a slot's player chosen where the player list agrees the slot's last
// and first name are on it (rewritten from them). With two slots on one
// overall pick the slot due is left alone. A league written by a newer
// program is left to it.
DraftMending mendDraft(Database& db);

} // namespace vork
