/*
 * Builds the "Recommend Pick" list for the team on the clock. A DraftModel over the rules and
 * snapshot gives the wanted positions; when there are none, the list is empty with kRosterFull.
 * ExpectedLoss takes the model's one evaluated player per wanted position, ordered by rank. The
 * other bases pool every available player at the wanted positions, sort them by points, and keep
 * the first 30.
 */
#include "draft/Recommendations.h"

#include <algorithm>

namespace vork {

const QString Recommendations::kRosterFull =
    QStringLiteral("This owners roster is full or the computer can't recommend a pick because the 'Enter the "
                   "round this owner will "
                   "wait until first drafting each position' options are not set correctly");
const QString Recommendations::kNoPlayersLeft = QStringLiteral("No players left at the position(s) you need");

namespace {
// This cap applies only to the points bases; the ExpectedLoss list holds at most one row per
// wanted position.
constexpr int kTopCount = 30;
}

Recommendations Recommendations::compute(RecommendationBasis basis, const RosterRules& rules,
                                         const DraftSnapshot& snapshot, const DraftCursor& cursor)
{
    Recommendations result;
    const DraftModel model(rules, snapshot);
    // Unlike the computer owners, the team's own limits count only where the maximum is "U".
    const QList<int> wanted =
        DraftModel::wantedPositions(model.needsAndRooms(cursor.teamPicking, cursor.round, false));
    if (wanted.isEmpty()) {
        result.message = kRosterFull;
        return result;
    }
    if (basis == RecommendationBasis::ExpectedLoss) {
        QList<DraftModel::Evaluation> evaluated;
        for (int position : wanted) {
            // A position the model returns no evaluation for adds no row. An empty ExpectedLoss
            // list comes back with no message.
            if (const auto e = model.evaluate(cursor.teamPicking, cursor.overallPick, cursor.round, position))
                evaluated << *e;
        }
        // The largest expected loss first; equal losses in evaluation order.
        std::stable_sort(evaluated.begin(), evaluated.end(),
                         [](const auto& a, const auto& b) { return a.rank > b.rank; });
        for (const DraftModel::Evaluation& e : evaluated)
            result.rows << Recommendation{int(result.rows.size()) + 1, e.player};
        return result;
    }
    QList<AvailablePlayer> candidates;
    for (int position : wanted)
        candidates += snapshot.available(position);
    const bool adjusted = basis == RecommendationBasis::AdjustedFantasyPoints;
    // With the adjusted basis, rows sort by adjusted points descending, then points descending,
    // then last and first name ascending. Unset and FantasyPoints swap the two point keys.
    std::stable_sort(candidates.begin(), candidates.end(), [adjusted](const auto& a, const auto& b) {
        const double first = adjusted ? a.adjustedPoints : a.points;
        const double second = adjusted ? b.adjustedPoints : b.points;
        if (first != second)
            return first > second;
        const double thenA = adjusted ? a.points : a.adjustedPoints;
        const double thenB = adjusted ? b.points : b.adjustedPoints;
        if (thenA != thenB)
            return thenA > thenB;
        return std::pair(a.lastName, a.firstName) < std::pair(b.lastName, b.firstName);
    });
    // Ranks start at 1 in sorted order.
    for (qsizetype i = 0; i < std::min<qsizetype>(kTopCount, candidates.size()); ++i)
        result.rows << Recommendation{int(i) + 1, candidates.at(i)};
    if (result.rows.isEmpty())
        result.message = kNoPlayersLeft;
    return result;
}

} // namespace vork
