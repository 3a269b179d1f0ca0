#pragma once

#include "draft/DraftModel.h"

#include <QList>
#include <QString>

namespace vork {

// The three bases of "Recommend Pick" (RecommendationBasis).
enum class RecommendationBasis
{
    Unset = 0,
    FantasyPoints = 1,
    AdjustedFantasyPoints = 2,
    ExpectedLoss = 3 // the computer owners' model, one player per wanted position
};

// One row of the recommendation list.
struct Recommendation
{
    int rank = 0; // 1 = the first to take
    AvailablePlayer player;
    QString playerName() const { return player.lastName + QStringLiteral(", ") + player.firstName; }
};

struct Recommendations
{
    QList<Recommendation> rows;
    // Why the list is empty, or empty.
    QString message;

    static const QString kRosterFull;
    static const QString kNoPlayersLeft;

    // The list for the team on the clock by a basis (Unset counts as fantasy points).
    static Recommendations compute(RecommendationBasis basis, const RosterRules& rules,
                                   const DraftSnapshot& snapshot, const DraftCursor& cursor);
};

} // namespace vork
