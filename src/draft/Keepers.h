#pragma once

#include "core/Money.h"
#include "draft/DraftBook.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"

#include <array>
#include <QList>
#include <QString>

namespace vork {

struct League;

// One row of the "Frozen Players on the roster of" grid.
struct FrozenPlayer
{
    QString name; // "Last, First"
    QString lastName;
    QString firstName;
    QString position;
    QString nflTeam;
    QString frozenRound; // "F" for a keeper that costs no pick, else the round of his slot
    // Pass, rush and receiving yards; pass, rush and receiving TDs; field
    // goals; extra points. All 0 for a team defence, whose columns mean other things.
    std::array<int, 8> stats{};
    double fantasyPoints = 0;
    double adjustedPoints = 0;
};

// Players kept from last season. A keeper frozen without the loss of a
// pick is on his team with round 99 and overall pick 9999; one frozen with
// the loss of a pick holds a slot of the draft order, which the draft then
// passes by. Every change writes every season's row of the player and is one
// transaction, made against the player (and slot) as the caller read them:
// what another program changed meanwhile is returned instead of writing.
class Keepers
{
public:
    static constexpr int kKeeperRound = DraftBook::kKeeperRound;
    static constexpr int kKeeperOverallPick = DraftBook::kKeeperOverallPick;

    explicit Keepers(League& league);

    // The team's frozen players of the current season, both kinds, in
    // position order and by fantasy points within it.
    QList<FrozenPlayer> frozenPlayers(const QString& team);

    // Freezes a free player for `team` without the loss of a pick, at `bid`
    // (0 outside an auction). The maximum-draftees question is the caller's.
    // `terms`, when given, are the figures its questions were decided on
    // (see DraftSession::pickDue).
    QString freeze(const ListedPlayer& seen, const QString& team, Cents bid = 0,
                   const std::optional<PickTerms>& terms = std::nullopt);

    // Why the player cannot be un-frozen here, or empty.
    static QString unfreezeRefusal(const ListedPlayer& player);
    // Frees a keeper frozen without the loss of a pick.
    QString unfreeze(const ListedPlayer& seen);
    // Frees every keeper frozen without the loss of a pick; players frozen on
    // a slot stay. Returns the number of rows freed.
    int unfreezeAll();

    // Freezes a free player on an empty slot: he joins the slot's team in its
    // round, and the slot holds him marked frozen.
    QString freezeOnSlot(const DraftSlot& seen, const ListedPlayer& player);

    static const QString kFrozenWithLoss;
    static const QString kNotFrozen;

private:
    // What another program did to the player since `seen` showed him free;
    // empty when he still is.
    QString playerChange(const ListedPlayer& seen);

    League& m_league;
};

} // namespace vork
