#pragma once

#include "db/Database.h"

namespace vork {

// Where a league's draft stands. The league keeps it as one number,
// draft info.overall pick: 0 before the draft, the overall number of the pick
// now due while it runs, 999 once every pick is made.
class DraftState
{
public:
    enum class Phase
    {
        NotStarted,
        Due,
        Complete
    };

    static constexpr int kNotStarted = 0;
    static constexpr int kFirstPick = 1;
    static constexpr int kLastPick = 998;
    static constexpr int kComplete = 999;

    constexpr DraftState() = default;
    static constexpr DraftState notStarted() { return DraftState(kNotStarted); }
    static constexpr DraftState due(int overallPick) { return DraftState(overallPick); }
    static constexpr DraftState complete() { return DraftState(kComplete); }
    // As stored; anything outside 1..998 other than 999 reads as not started.
    static constexpr DraftState fromOverallPick(int stored)
    {
        return stored == kComplete || (stored >= kFirstPick && stored <= kLastPick) ? DraftState(stored)
                                                                                    : notStarted();
    }
    static DraftState read(Database& db)
    {
        return fromOverallPick(db.scalar(QStringLiteral("select [overall pick] from [draft info]")).toInt());
    }

    constexpr Phase phase() const
    {
        if (m_overallPick == kComplete)
            return Phase::Complete;
        return m_overallPick == kNotStarted ? Phase::NotStarted : Phase::Due;
    }
    constexpr bool started() const { return phase() != Phase::NotStarted; }
    constexpr bool inProgress() const { return phase() == Phase::Due; }
    constexpr bool isComplete() const { return phase() == Phase::Complete; }
    // The pick now due (1..998) while the draft runs, else 0.
    constexpr int duePick() const { return inProgress() ? m_overallPick : 0; }
    // The value draft info.overall pick holds for this state.
    constexpr int overallPick() const { return m_overallPick; }

    constexpr bool operator==(const DraftState&) const = default;

private:
    constexpr explicit DraftState(int overallPick) : m_overallPick(overallPick) {}

    int m_overallPick = kNotStarted;
};

} // namespace vork
