#pragma once

#include "core/Money.h"
#include "draft/DraftClock.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vork {

class Database;
struct League;

// One row of draft picks.
struct DraftSlot
{
    int round = 0;
    int roundPick = 0;
    int overallPick = 0;
    QString fantasyTeam;
    QString playerChosen;
    QString lastName;
    QString firstName;
    QString nflTeam;
    QString position;
    bool frozen = false;

    bool hasPlayer() const { return !playerChosen.isEmpty(); }
};

// A player as a pick names him: by last and first name (every season's row
// of that name), with the position and NFL team the slot records.
struct PickedPlayer
{
    QString lastName;
    QString firstName;
    QString position;
    QString nflTeam;

    // "Last, First", as lists and slots show him.
    QString displayName() const { return lastName + QStringLiteral(", ") + firstName; }
};

// What a pick's questions were decided on: the team that pays and whose
// roster grows, its money left and its players at the position as read when
// the bid and the maximum-draftees questions were asked (or not asked).
struct PickTerms
{
    QString team;
    QString position;
    Cents bid = 0;
    Cents remaining = 0;      // the team's salary less what it spent (auctions)
    int count = 0;            // the team's players of the season at the position
    bool maximumAsked = true; // false where no maximum question is asked (a correction)
};

// What kind of change a commit made to the draft, for those who follow it.
enum class DraftChange
{
    Moved,   // the slot due moved, or the draft started or completed
    Picks,   // players put on or taken off slots, or priced
    Keepers, // keepers frozen or freed
    Order,   // slots added, deleted, renumbered or given to a team
    Teams,   // a team renamed in the draft
    Clock,   // the pick clock paused, resumed or reset
};

// The one writer of the draft's tables: draft info, draft picks and the
// draft columns of Player info (team, round, overall pick, frozen, frozen
// round, bid). Every change runs inside the caller's transaction, which holds
// the write lock, and is checked there against what the caller saw: the slot
// whole, the player free, the money left and the room at the position. The
// checks return what another program changed, in the words the user is told;
// empty when the change may go ahead. Every change is announced once, after
// its transaction commits, to those that follow the league's file.
class DraftBook
{
public:
    // A keeper frozen without the loss of a pick stands on his team with
    // this round and overall pick.
    static constexpr int kKeeperRound = 99;
    static constexpr int kKeeperOverallPick = 9999;

    // The rules of the league (season, auction, maximum draftees) come from
    // `league`; the book writes to its open database.
    explicit DraftBook(League& league);
    // For a file with no league loaded (a league being made): only the
    // changes that need no rule.
    explicit DraftBook(Database& db);

    // --- Checks, inside the caller's transaction -------------------------

    // A stored draft no write may be made on, in plain words; empty when
    // sound. Read again only when another program committed since the last
    // look on this connection, so a running draft pays for it once.
    QString faults();
    // What another program changed of the slot since it was read as
    // `seen`: its place (overall pick, round, pick in the round), team and
    // player. Empty when it is as seen.
    QString slotChange(const DraftSlot& seen);
    static QString slotChange(const DraftSlot& seen, const std::optional<DraftSlot>& now);
    // Another program put the player on a team meanwhile.
    QString playerChange(const PickedPlayer& player);
    // The team's money left or count at the position changed since `seen`
    // so that a question not asked, or asked on other figures, would now be
    // asked.
    QString termsChange(const PickTerms& seen);

    // The figures the questions of a pick for `team` are asked on now.
    PickTerms terms(const QString& team, const QString& position, Cents bid);
    // The maximum-draftees question the terms raise, or empty.
    QString maxDrafteesQuestion(const PickTerms& terms) const;
    // The bid question (below the minimum, above the money left), or empty.
    QString bidQuestion(const PickTerms& terms) const;

    // --- The draft's position ------------------------------------------

    void setDue(int overallPick);
    void complete();
    void setNotStarted();
    // The kind of order draft info names.
    void setOrderKind(const QString& kind);
    // The pick clock as stored: with a move in the move's transaction, or
    // paused, resumed or reset in a small one of its own.
    void setClock(const DraftClock& clock);
    // Another program paused, resumed, reset or moved the clock since it
    // was read as `seen`; empty when it is as seen.
    QString clockChange(const DraftClock& seen);

    // For repair: draft info made again with the slot due when it has no
    // row, and a repeated row that says the same as the first taken away.
    void recordDraftPosition(int overallPick);
    void keepOneDraftPosition();
    // For repair: the name a slot shows, from the player it holds.
    void showSlotPlayer(qint64 slotRowId, const QString& name);

    // --- Players and slots ----------------------------------------------

    // Puts the player (every season's row) on the slot for `team` in the
    // slot's round, at `bid`; the slot records him. `frozen` marks a
    // player frozen on his slot (the draft passes it by); an auction's slot
    // takes the buyer as its team.
    enum class Frozen
    {
        No,
        Kept,      // frozen by Freeze Players: 1 on both sides
        Corrected, // a frozen slot's player corrected: -1 on both sides
    };
    void place(const DraftSlot& slot, const PickedPlayer& player, const QString& team, Cents bid,
               Frozen frozen = Frozen::No);
    // Frees the player for the draft again: every season's row of that name.
    void release(const QString& lastName, const QString& firstName);
    // Empties the slot; `andTeam` takes its team too (an auction's slot,
    // whose next bid names the buyer).
    void emptySlot(int overallPick, bool andTeam);
    // Keepers frozen without the loss of a pick: on the team with round 99.
    void freezeKeeper(const PickedPlayer& player, const QString& team, Cents bid);
    void unfreezeKeeper(const PickedPlayer& player);
    // A player who was on `team` in another league's file, kept for it here
    // without the loss of a pick: every season's row of that name, no bid.
    void keepImportedPlayer(const QString& lastName, const QString& firstName, const QString& team);
    int unfreezeAllKeepers();
    // Moves players between teams (a trade): the season's rows.
    void giveRosterPlayer(const PickedPlayer& player, const QString& team);
    // Every player of the season priced at `dollars` (salaries before an auction).
    void priceAllPlayers(double dollars);
    // One season's row of a player priced (his dollar value), or its price cleared (null).
    void pricePlayer(qint64 rowId, const QVariant& dollars);

    // Releases the players of a new draft: all but the frozen (every
    // season's row; an auction's bids too), and empties every slot that is
    // not frozen.
    void releaseForNewDraft(bool auction);
    // Releases every drafted player but round-99 keepers, for a new order.
    void releaseForNewOrder(bool keepBids);

    // --- The order ---------------------------------------------------------

    // Replaces the order with new slots (round, round pick, overall pick,
    // team or empty).
    struct NewSlot
    {
        int round = 0;
        int roundPick = 0;
        int overallPick = 0;
        QString team;
    };
    void replaceOrder(const QList<NewSlot>& rows);
    void addSlots(const QList<NewSlot>& rows);
    // The order and the draft's position copied from the league file
    // attached as `schema`, every slot emptied of its player and the draft
    // not started, its clock reset.
    void importOrder(const QString& schema);
    // Inserts an empty slot at `at`'s place, moving it and every later pick
    // one on with the players drafted there and the slot due.
    void insertSlotBefore(const DraftSlot& at);
    // Deletes the slot, releasing its player, and moves every later pick one
    // back; the draft completes when its slot due went.
    void deleteSlot(const DraftSlot& at);
    // Deletes the rounds after `keep`; the draft completes when its slot due went.
    void deleteRoundsAfter(int keep);
    // Replaces round `round`'s slots (which hold no player) with `rows`.
    void replaceRound(int round, const QList<NewSlot>& rows);
    void giveSlot(int overallPick, const QString& team);
    // Renames a fantasy team, on its slots and players too, in one
    // transaction of its own; the refusal, or empty when renamed.
    static QString renameTeam(Database& db, const QString& oldName, const QString& newName);

    // --- Announcements -----------------------------------------------------

    // Calls `follower` after every commit that changed the draft on this
    // connection, once per commit with the kinds of change it made; the
    // returned id stops it.
    using Follower = std::function<void(const QList<DraftChange>&)>;
    static int follow(Database& db, Follower follower);
    static void unfollow(Database& db, int id);

private:
    void changed(DraftChange change);
    Database& db() const { return m_db; }
    // The league's season: the rows of Player info the draft is of.
    int season() const;

    Database& m_db;
    League* m_league = nullptr;
};

} // namespace vork
