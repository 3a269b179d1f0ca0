#pragma once

#include "core/DrafteeLimit.h"
#include "draft/DraftSession.h"

#include <array>
#include <optional>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace vork {

class Database;
struct League;

// The positions the computer owners draft, in the order they are evaluated.
inline constexpr int kModelPositions = 7;
const QStringList& modelPositions(); // QB RB WR TE K DT ST

// Team names and position codes compare as the database's NOCASE does
// (A to Z only), so the model finds what the statements find.
QString nocaseKey(const QString& text);

// The league's position rules as the model reads them.
struct RosterRules
{
    QMap<QString, DrafteeLimit> maxDraftees; // by code
    QMap<QString, int> minStarters;
    bool teamQB = false;
    // Some position with a numeric maximum has a minimum that differs from it.
    bool hasRanges = false;
    int season = 0;

    static RosterRules load(League& league);
    bool unlimited(const QString& code) const;
    int maximum(const QString& code) const; // numeric maximum; 0 for "U" or not a number
    // "U" or a maximum above 0.
    bool inUse(const QString& code) const { return unlimited(code) || maximum(code) > 0; }
    int starters(const QString& code) const { return minStarters.value(code); }
};

// A team's own limits and rounds to wait, per model position (ST uses DT's).
struct TeamSettings
{
    std::array<int, kModelPositions> limit{};
    std::array<int, kModelPositions> waitRound{};
};

// A player nobody has drafted, as the candidates list him.
struct AvailablePlayer
{
    QString lastName;
    QString firstName;
    QString position;
    QString nflTeam;
    QVariant byeWeek;
    QString status;
    double points = 0.0;
    double adjustedPoints = 0.0;

    PickedPlayer picked() const { return {lastName, firstName, position, nflTeam}; }
};

// What the model needs of the draft, loaded once and kept current as picks
// are made: the slots in order, the rosters per team and position, the
// teams' settings, and the available players of each model position sorted
// best first (fantasy points, then adjusted points, then name).
class DraftSnapshot
{
public:
    void load(Database& db, const RosterRules& rules);
    bool loaded() const { return m_loaded; }
    void invalidate() { m_loaded = false; }

    // A pick recorded for `team`: off the available lists, onto the roster.
    void recordPick(const QString& team, const PickedPlayer& player);

    int totalOverallPicks() const { return m_lastOverall; }
    // The team of the slot `overall`, empty when there is none.
    QString slotTeam(int overall) const;
    // The first slot of `team` after `overall`, if any.
    std::optional<int> nextSlotOf(const QString& team, int overall) const;
    // Drafted players of the team at a position code (any of the twelve).
    int rosterCount(const QString& team, const QString& code) const;
    TeamSettings settings(const QString& team) const;
    const QList<AvailablePlayer>& available(int position) const { return m_available.at(position); }
    // The slots in overall order: the index of the first after `overall`,
    // their number, and the team of one (as a key).
    int firstIndexAfter(int overall) const;
    int slotCount() const { return int(m_overalls.size()); }
    const QString& slotTeamKey(int index) const { return m_slotTeamKeys.at(index); }

private:
    bool m_loaded = false;
    int m_lastOverall = 0;
    QList<int> m_overalls;                        // ascending
    QList<QString> m_slotTeams;                   // the team of each
    QList<QString> m_slotTeamKeys;                // the same, as keys
    QHash<QString, QMap<QString, int>> m_rosters; // team key -> code -> count
    QHash<QString, TeamSettings> m_teams;         // team key
    std::array<QList<AvailablePlayer>, kModelPositions> m_available;
};

// The computer owners' drafting model: needs and rooms of the team on the
// clock, the value of waiting at each position, and the choice.
class DraftModel
{
public:
    struct Evaluation
    {
        AvailablePlayer player;
        double rank = 0.0;
        int position = 0; // index into modelPositions()
        int simulated = 0;
    };
    struct NeedsAndRooms
    {
        std::array<int, kModelPositions> need{};
        std::array<int, kModelPositions> room{};
    };
    DraftModel(const RosterRules& rules, const DraftSnapshot& snapshot) : m_rules(rules), m_snapshot(snapshot)
    {}

    // The slots between `overall` and the team's next slot; nothing when it has none.
    std::optional<int> picksBeforeNextTurn(const QString& team, int overall) const;
    // Needs and rooms of the team; `rangesRule`: the team's limits apply when
    // the league has ranges too (the computer owners), not only for "U"
    // maxima (the recommendations).
    NeedsAndRooms needsAndRooms(const QString& team, int round, bool rangesRule) const;
    // The positions to evaluate: those in need, else those with room; empty
    // when the roster is full.
    static QList<int> wantedPositions(const NeedsAndRooms& nr);
    // The best available player at a position and the points lost by waiting.
    std::optional<Evaluation> evaluate(const QString& team, int overall, int round, int position) const;

    struct Choice
    {
        std::optional<Evaluation> pick; // nothing when no player can be chosen
        bool rosterFull = false;
        QList<Evaluation> evaluated; // in evaluation order
    };
    // The computer owner's pick for the team at the slot.
    Choice choose(const QString& team, int overall, int round) const;

    static const QString kRosterFull;

private:
    const RosterRules& m_rules;
    const DraftSnapshot& m_snapshot;
};

} // namespace vork
