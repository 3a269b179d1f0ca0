#pragma once

#include "db/Database.h"

namespace vork {

struct StoredDraftState;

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
    // As stored; anything outside 1..998 other than 999 reads as not started
    // (readStored tells such a value apart).
    static constexpr DraftState fromOverallPick(int stored)
    {
        return stored == kComplete || (stored >= kFirstPick && stored <= kLastPick) ? DraftState(stored)
                                                                                    : notStarted();
    }
    static DraftState read(Database& db)
    {
        return fromOverallPick(db.scalar(QStringLiteral("select [overall pick] from [draft info]")).toInt());
    }

    // draft info as stored, and whether it can be read as a state at all.
    static StoredDraftState readStored(Database& db);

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

// draft info as stored: the state, or why none can be read from it.
struct StoredDraftState
{
    enum class Problem
    {
        None,
        NoRow,      // the league has no draft info row
        Empty,      // its overall pick is NULL or blank
        NotWhole,   // text, a fraction or anything else that is no whole number
        OutOfRange, // a whole number outside 0..999
        SeveralRows // more than one row: which one holds is anybody's guess
    };
    DraftState state; // as DraftState::read makes it: not started when unreadable
    Problem problem = Problem::None;
    QVariantList values; // each row's overall pick, as stored

    bool sound() const { return problem == Problem::None; }
    // Sound and not started: the one reading "There is no draft in
    // progress" is true of. An unreadable one is a fault to name instead.
    bool noDraft() const { return sound() && !state.started(); }
};

inline StoredDraftState DraftState::readStored(Database& db)
{
    using Problem = StoredDraftState::Problem;
    StoredDraftState stored;
    QSqlQuery q = db.query(
        QStringLiteral("select [overall pick], typeof([overall pick]) from [draft info] order by rowid"));
    QString type;
    while (q.next()) {
        if (stored.values.isEmpty())
            type = q.value(1).toString();
        stored.values << q.value(0);
    }
    if (stored.values.isEmpty()) {
        stored.problem = Problem::NoRow;
        return stored;
    }
    const QVariant& value = stored.values.first();
    stored.state = fromOverallPick(value.toInt());
    if (stored.values.size() > 1)
        stored.problem = Problem::SeveralRows;
    else if (type == u"null" || (type == u"text" && value.toString().trimmed().isEmpty()))
        stored.problem = Problem::Empty;
    else if (type != u"integer")
        stored.problem = Problem::NotWhole; // the column keeps whole numbers as integers
    else if (value.toLongLong() < kNotStarted || value.toLongLong() > kComplete)
        stored.problem = Problem::OutOfRange;
    return stored;
}

} // namespace vork
