#pragma once

#include "draft/DraftBook.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace vork {

class Database;
class RandomSource;

// The kinds of draft order "New Draft Order" builds. An auction league's
// slots are built by "Start New Draft" instead.
enum class OrderKind
{
    Switchback, // 1..N in odd rounds, N..1 in even rounds
    Sequential, // 1..N every round
    Random,     // a new random order every round
    Manual      // empty slots, teams typed in later
};
// As stored in draft info.draft order: "Switchback", "Sequential", "Random", "Manual".
QString orderKindName(OrderKind kind);
std::optional<OrderKind> orderKindFromName(const QString& name);

// The league's draft order (draft picks and time limits): building it,
// and changing it slot by slot and round by round. Every change that writes
// more than one row is one transaction, so a failure half-way leaves the
// order as it was.
class DraftOrder
{
public:
    static constexpr int kMaxTimePerPick = 32000;
    static constexpr int kDefaultTimePerPick = 120;
    // Overall picks run up to 998: draft info keeps 999 for a completed draft.
    static constexpr int kMaxPicks = 998;
    // The refusal of an order that would hold `picks` slots, or empty.
    static QString picksProblem(int picks);
    // The refusal of one more slot, or of a round copied from `sourceRound`,
    // when the order would pass kMaxPicks; else empty.
    QString addSlotProblem();
    QString addRoundProblem(int sourceRound);

    explicit DraftOrder(Database& db);

    int teamCount();
    bool hasOrder();
    int slotCount();
    // The largest round of draft picks; 0 without an order.
    int totalRounds();
    QList<DraftSlot> round(int round);
    QList<DraftSlot> allSlots(); // by overall pick
    std::optional<DraftSlot> slot(int overallPick);
    // The overall pick of the first slot without a fantasy team.
    std::optional<int> firstUnassignedSlot();

    // The teams in table order, and in draft position order (unnumbered last).
    QStringList teamNames();
    QStringList teamsByDraftPosition();
    // The first-round numbering of the "Draft Order" screen.
    void clearDraftPositions();
    void setDraftPosition(const QString& team, int position);
    // The stored draft position of a team; 0 when it has none.
    int draftPosition(const QString& team);

    // Builds the whole order in one transaction: replaces draft picks,
    // releases the drafted players (round-99 keepers stay), resets the
    // draft to not started, names the kind and writes one time limit per
    // round. Switchback and Sequential take the teams' draft positions as
    // the first round; Random renumbers them in table order and draws each
    // round from `random` (seeded by the caller); Manual leaves every slot's
    // team empty and the draft positions as they are.
    void build(OrderKind kind, int rounds, int timePerPick, RandomSource& random);

    // An auction league's order (inside the caller's transaction): R rounds
    // of empty slots, the players released (round-99 keepers stay), the
    // draft not started, kind "Auction", time limits 0.
    void buildAuction(int rounds);

    // The slot changes below are made against the slot as the caller read
    // it (`seen`, when given): under the write lock it is read again, and
    // what another program changed meanwhile is returned instead of
    // writing. Each returns its refusal, or empty when the change was made.
    // Inserts an empty slot at `overallPick`, moving it and every later pick
    // one on, with the players drafted there and the slot due.
    QString addSlot(int overallPick, const std::optional<DraftSlot>& seen = std::nullopt);
    // Deletes the slot, moves every later pick one back (with the players
    // drafted there and the slot due) and releases the player it held
    // (every season's row).
    QString deleteSlot(int overallPick, const std::optional<DraftSlot>& seen = std::nullopt);
    // Assigns a team to a slot; refused when the slot already holds a
    // player or the team is unknown.
    QString setTeam(int overallPick, const QString& team,
                    const std::optional<DraftSlot>& seen = std::nullopt);
    static QString noSlotMessage(int overallPick);

    // Round numbers the round dialogs accept: 1..total rounds.
    bool validRound(int round);
    struct AddedRound
    {
        int round = 0;         // the new round's number
        int firstOverall = 0;  // its first slot
        int lastOverall = 0;   // its last slot
        int slotCount = 0;     // slots added
        bool reopened = false; // a completed draft now continues at firstOverall
        QString refusal;       // why nothing was added (the stored draft is unsound)
    };
    // Appends a round repeating the order and time limit of `sourceRound`.
    AddedRound addRound(int sourceRound);
    // Deletes the last `count` rounds and their time limits; a draft due in
    // them is complete.
    void deleteRounds(int count);
    // Replaces round `target` with the order and time limit of `source`; a
    // refusal message, else empty. Copying a round onto itself keeps it.
    QString copyRound(int source, int target);

    // The pick time limit of a round, in seconds (0 when it has none).
    int timeLimit(int round);
    // Stores a round's time limit, capped at kMaxTimePerPick; returns what was stored.
    int setTimeLimit(int round, int seconds);

    static const QString kPlayerAlreadyPicked;
    static const QString kCopyToDraftedRound;
    static const QString kCopyDifferentSize;

private:
    // The slots of a new order of `rounds` rounds (Random numbers the teams first).
    QList<DraftBook::NewSlot> newSlots(OrderKind kind, int rounds, RandomSource& random);
    void writeTimeLimits(int rounds, int timePerPick);
    // Under a slot change's write lock: the slot `at` as read now is gone,
    // or changed since the caller read it as `seen`; empty when neither.
    static QString slotProblem(int overallPick, const std::optional<DraftSlot>& seen,
                               const std::optional<DraftSlot>& at);

    Database& m_db;
};

// The first-round numbering of the "Draft Order" screen: the user names the
// teams in order, 1 to N.
class FirstRoundNumbering
{
public:
    enum class Result
    {
        Numbered,      // the team got the next number
        AlreadyHasOne, // refused: "This team already has a draft pick number"
        Complete,      // the last team got its number: the order is set
        Ignored        // the order was already set
    };

    // Clears every team's draft position.
    explicit FirstRoundNumbering(DraftOrder& order);

    Result choose(const QString& team);
    int nextNumber() const { return m_next; }
    bool complete() const { return m_next > m_teams; }
    // "Double click on team with draft pick n", then "1st Round Draft Order Set".
    QString statusText() const;

    static const QString kAlreadyNumbered;

private:
    DraftOrder& m_order;
    int m_teams;
    int m_next = 1;
};

} // namespace vork
