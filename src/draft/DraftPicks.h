#pragma once

#include "core/Money.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

namespace vork {

struct League;

// One row of the pick screens' "Draft Roster" list.
struct ListedPlayer
{
    QString name; // "Last, First"
    QString position;
    QString nflTeam;
    QString fantasyTeam;
    QString lastName;
    QString firstName;
    QVariant round;
    QVariant overallPick;
    QVariant byeWeek;
    std::optional<Cents> bid; // none: not priced
    bool frozen = false;

    bool drafted() const { return !fantasyTeam.isEmpty(); }
    PickedPlayer picked() const { return {lastName, firstName, position, nflTeam}; }
};

// The picks made by hand outside the draft's move: the list they choose
// from, the maximum-draftees question, and filling, correcting and emptying
// a slot of the draft order. Each change is one transaction.
class DraftPicks
{
public:
    explicit DraftPicks(League& league);

    // The season's players the league drafts from, by last and first name
    // (Team QB rule; positions with a maximum of 0 left out).
    QList<ListedPlayer> players();
    // The season's row of a player the league drafts ("Last, First" or
    // last and first name); nothing for a player the list leaves out.
    std::optional<ListedPlayer> find(const QString& lastName, const QString& firstName);
    std::optional<ListedPlayer> findByName(const QString& name);

    // The question when `team` would pass its maximum at `position`, or empty.
    QString maxDrafteesQuestion(const QString& team, const QString& position);

    // "Enter Pick" for an earlier slot: the refusal, or empty.
    static QString earlierSlotRefusal(const DraftSlot& slot, const DraftCursor& cursor);
    // "Correct Pick": the refusal, or empty.
    static QString correctRefusal(const DraftSlot& slot);

    // The changes by hand. Each is made against the slot as the screen
    // showed it (`seen`): under the write lock the slot, the player and the
    // slot due are read again, and what another program changed meanwhile
    // is returned instead of writing. Empty when the change was made.
    // Fills an empty slot the draft has passed with the player, for the slot's team.
    // `terms`, when given, are the figures its questions were decided on
    // (see DraftSession::pickDue).
    QString enterEarlierPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents = 0,
                             const std::optional<PickTerms>& terms = std::nullopt);
    // Puts another player on a filled slot (keeping its frozen flag) and releases the old one.
    QString correctPick(const DraftSlot& seen, const PickedPlayer& player, qint64 bidCents = 0,
                        const std::optional<PickTerms>& terms = std::nullopt);
    // "Remove Pick": empties the slot (it keeps its team) and releases the player.
    QString removePick(const DraftSlot& seen);

    static const QString kSlotHasPlayer;
    static const QString kSlotHasNoTeam;
    static const QString kOnlyEarlierSlots;
    static const QString kNoPlayerChosen;

private:
    bool drafted(const PickedPlayer& player);
    // Inside a change's transaction: the stored draft's faults, or what
    // another program changed of the slot (read into `slot`), the player
    // or the figures the questions were decided on; empty when none.
    QString changeSince(DraftBook& book, const DraftSlot& seen, const PickedPlayer& player,
                        const std::optional<PickTerms>& terms, std::optional<DraftSlot>& slot);
    QString listFilter(QVariantList& params) const;

    League& m_league;
};

} // namespace vork
