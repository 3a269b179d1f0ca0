/*
 * Recommends a pick by simulating the other teams' turns. RosterRules takes in the league's
 * position rules once. DraftSnapshot loads the slots, each team's roster counts by position, each
 * team's settings and the season's free players best first, and recordPick keeps it current after
 * each pick without reloading. DraftModel::choose works out the positions a team needs, or failing
 * any need has room for, and evaluates each by simulating the picks until the team's next turn. It
 * keeps the position whose best player stands furthest above the player expected to be left. Team
 * names and position codes are compared through nocaseKey.
 */
#include "draft/DraftModel.h"

#include "base/League.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/Positions.h"

#include <algorithm>
#include <QSqlQuery>

namespace vork {

const QString DraftModel::kRosterFull =
    QStringLiteral("This owners roster is full or the computer can't recommend a pick because the 'If your "
                   "league allows...' "
                   "section on the 'Fantasy Teams' screen must be changed so that the total of all the "
                   "positions is equal to the "
                   "number of rounds in the draft");

const QStringList& modelPositions()
{
    return scoredPositions();
}

// Folds only ASCII A–Z, e.g. "Team QB" becomes "team qb" while other letters stay as they are;
// text with nothing to fold is returned as it is.
QString nocaseKey(const QString& text)
{
    // A key folds to itself: it is shared, not copied.
    const auto upper = std::find_if(text.begin(), text.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    if (upper == text.end())
        return text;
    QString key = text;
    for (QChar& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

namespace {
const QString kTeamQB = QStringLiteral("team qb");

// The code's place in the scored positions, or -1 for a code outside them, which callers skip.
int modelIndex(const QString& code)
{
    const QString upper = nocaseKey(code).toUpper();
    return int(modelPositions().indexOf(upper));
}
} // namespace

RosterRules RosterRules::load(League& league)
{
    RosterRules rules;
    rules.maxDraftees = league.maxDraftees;
    rules.minStarters = league.minStarters;
    rules.teamQB = league.teamQB;
    rules.season = league.season();
    // hasRanges is set when some limited position's minimum differs from its maximum, e.g. min 1
    // and max 2; unlimited positions never set it.
    QSqlQuery q =
        league.database().query(QStringLiteral("select [min_draftees], [max_draftees] from [positions]"));
    while (q.next()) {
        const DrafteeLimit max = DrafteeLimit::parse(q.value(1).toString());
        if (!max.unlimited() && q.value(0).toInt() != max.count())
            rules.hasRanges = true;
    }
    return rules;
}

bool RosterRules::unlimited(const QString& code) const
{
    return maxDraftees.value(code).unlimited();
}

int RosterRules::maximum(const QString& code) const
{
    return maxDraftees.value(code).count();
}

void DraftSnapshot::load(Database& db, const RosterRules& rules)
{
    // Everything is cleared first, so load can be called again for a fresh snapshot.
    m_overalls.clear();
    m_slotTeams.clear();
    m_slotTeamKeys.clear();
    m_rosters.clear();
    m_teams.clear();
    for (QList<AvailablePlayer>& list : m_available)
        list.clear();

    // Ordered by overall pick: slotTeam and firstIndexAfter binary-search m_overalls, and the
    // three lists stay parallel by index.
    BulkStatement slotRows(db, QStringLiteral("select [overall pick], [fantasy team] from [draft picks] "
                                              "order by [overall pick]"));
    while (slotRows.next()) {
        m_overalls << int(slotRows.integer(0));
        m_slotTeams << slotRows.text(1);
        m_slotTeamKeys << nocaseKey(slotRows.text(1));
    }
    m_lastOverall = m_overalls.isEmpty() ? 0 : m_overalls.constLast();

    // Grouping is by the exact stored text, so spellings that fold alike are added together by the
    // += below.
    BulkStatement rosters(
        db, QStringLiteral("select [fantasy team name], [position], count(*) from [player info] "
                           "where [year] = ? and [fantasy team name] is not null "
                           "group by 1, 2"));
    rosters.bind(0, qint64(rules.season));
    while (rosters.next())
        m_rosters[nocaseKey(rosters.text(0))][nocaseKey(rosters.text(1)).toUpper()] +=
            int(rosters.integer(2));

    BulkStatement teams(db,
                        QStringLiteral("select [Team name], [limit_QB], [limit_RB], [limit_WR], [limit_TE], "
                                       "[limit_K], [limit_DT], [rec_QB], [rec_RB], [rec_WR], [rec_TE], "
                                       "[rec_K], [rec_DT] from [fantasy team names] order by rowid"));
    while (teams.next()) {
        TeamSettings settings;
        // Indexes 0–5 take the QB, RB, WR, TE, K and DT columns in that order; index 6 copies
        // index 5.
        for (int i = 0; i < 6; ++i) {
            settings.limit[i] = int(teams.integer(1 + i));
            settings.waitRound[i] = int(teams.integer(7 + i));
        }
        // ST has no columns of its own.
        settings.limit[6] = settings.limit[5];
        settings.waitRound[6] = settings.waitRound[5];
        // The first of two names that fold alike, as a lookup by name finds it.
        const QString key = nocaseKey(teams.text(0));
        if (!m_teams.contains(key))
            m_teams.insert(key, settings);
    }

    // Best first by points, then adjusted points, then name, so evaluate can take the first
    // candidate as the best.
    BulkStatement players(
        db, QStringLiteral("select [Last Name], [First Name], [Position], [NFL Team], [Bye Week], "
                           "[Player Status], [fantasy points], [adjusted fantasy points] "
                           "from [player info] where [year] = ? and [fantasy team name] is null "
                           "order by [fantasy points] desc, [adjusted fantasy points] desc, "
                           "[Last Name], [First Name]"));
    players.bind(0, qint64(rules.season));
    while (players.next()) {
        const int position = modelIndex(players.text(2));
        if (position < 0)
            continue;
        AvailablePlayer p{players.text(0),  players.text(1), players.text(2),   players.text(3),
                          players.value(4), players.text(5), players.number(6), players.number(7)};
        // The QB candidates follow the Team QB rule.
        if (position == 0 && (nocaseKey(p.lastName) == kTeamQB) != rules.teamQB)
            continue;
        m_available[position] << p;
    }
    m_loaded = true;
}

void DraftSnapshot::recordPick(const QString& team, const PickedPlayer& player)
{
    // The roster count rises even for a position outside the model; only then is the player
    // removed from the free lists.
    const QString code = nocaseKey(player.position).toUpper();
    m_rosters[nocaseKey(team)][code] += 1;
    const int position = modelIndex(code);
    if (position < 0)
        return;
    QList<AvailablePlayer>& list = m_available[position];
    const QString last = nocaseKey(player.lastName);
    const QString first = nocaseKey(player.firstName);
    // Folding keeps the length: only names of the same lengths are folded.
    list.removeIf([&](const AvailablePlayer& p) {
        return p.lastName.size() == last.size() && p.firstName.size() == first.size() &&
               nocaseKey(p.lastName) == last && nocaseKey(p.firstName) == first;
    });
}

QString DraftSnapshot::slotTeam(int overall) const
{
    // Empty text when no slot has that overall pick.
    const auto it = std::lower_bound(m_overalls.begin(), m_overalls.end(), overall);
    return it != m_overalls.end() && *it == overall ? m_slotTeams.at(it - m_overalls.begin()) : QString();
}

int DraftSnapshot::firstIndexAfter(int overall) const
{
    // The index of the first slot with a higher overall pick, or slotCount() when none follows.
    return int(std::upper_bound(m_overalls.begin(), m_overalls.end(), overall) - m_overalls.begin());
}

std::optional<int> DraftSnapshot::nextSlotOf(const QString& team, int overall) const
{
    const QString key = nocaseKey(team);
    for (int i = firstIndexAfter(overall); i < m_overalls.size(); ++i) {
        if (m_slotTeamKeys.at(i) == key)
            return m_overalls.at(i);
    }
    return std::nullopt;
}

int DraftSnapshot::rosterCount(const QString& team, const QString& code) const
{
    const auto it = m_rosters.constFind(nocaseKey(team));
    // 0 for a team that has no rostered players.
    return it == m_rosters.constEnd() ? 0 : it->value(code);
}

TeamSettings DraftSnapshot::settings(const QString& team) const
{
    // Default settings for a name no team folds to.
    return m_teams.value(nocaseKey(team));
}

std::optional<int> DraftModel::picksBeforeNextTurn(const QString& team, int overall) const
{
    const std::optional<int> next = m_snapshot.nextSlotOf(team, overall);
    if (!next)
        return std::nullopt;
    // The picks others make before the team's next turn, e.g. picking at 5 and again at 12 gives
    // 6; 0 when its next slot follows at once.
    return *next - overall - 1;
}

DraftModel::NeedsAndRooms DraftModel::needsAndRooms(const QString& team, int round, bool rangesRule) const
{
    const TeamSettings own = m_snapshot.settings(team);
    NeedsAndRooms nr;
    for (int i = 0; i < kModelPositions; ++i) {
        const QString& code = modelPositions().at(i);
        const int count = m_snapshot.rosterCount(team, code);
        const bool teamLimit = m_rules.unlimited(code) || (rangesRule && m_rules.hasRanges);
        // The team's own limit applies for an unlimited position, or under the ranges rule in a
        // league with ranges; otherwise the league maximum does, e.g. limit 3 with 1 rostered
        // leaves room 2.
        int limit = teamLimit ? own.limit[i] : m_rules.maximum(code);
        // A position the league does not use has no room, whatever the
        // team's limit says (ST takes DT's).
        if (!m_rules.inUse(code))
            limit = 0;
        nr.room[i] = std::max(0, limit - count);
        nr.need[i] = std::max(0, m_rules.starters(code) - count);
        // Until its wait round is reached a position is neither needed nor has room.
        if (own.waitRound[i] > round) {
            nr.need[i] = 0;
            nr.room[i] = 0;
        }
    }
    return nr;
}

QList<int> DraftModel::wantedPositions(const NeedsAndRooms& nr)
{
    QList<int> needed, roomy;
    for (int i = 0; i < kModelPositions; ++i) {
        if (nr.need[i] > 0)
            needed << i;
        if (nr.room[i] > 0)
            roomy << i;
    }
    // Needed positions win; room counts only when nothing is needed, and an empty result means the
    // roster is full.
    return needed.isEmpty() ? roomy : needed;
}

std::optional<DraftModel::Evaluation> DraftModel::evaluate(const QString& team, int overall, int round,
                                                           int position) const
{
    const QList<AvailablePlayer>& candidates = m_snapshot.available(position);
    const QString& code = modelPositions().at(position);
    const TeamSettings own = m_snapshot.settings(team);

    // The horizon: the slots before the team picks again.
    int start = overall;
    int horizon = 0;
    const std::optional<int> before = picksBeforeNextTurn(team, overall);
    // With no later slot for the team the horizon runs to the end of the draft.
    horizon = before ? *before : m_snapshot.totalOverallPicks() - overall;
    // E.g. picking at 24 and again at 25, with the next turn at 48: start becomes 25 and the
    // horizon 48 − 24 − 2 = 22, the slots 26 to 47.
    if (horizon == 0) {
        // The team also has the next slot (or this is the last): look past it.
        start = overall + 1;
        const std::optional<int> later = m_snapshot.nextSlotOf(team, overall + 1);
        horizon = later ? *later - overall - 2 : m_snapshot.totalOverallPicks() - overall - 1;
    }

    const int limit = m_rules.unlimited(code) ? own.limit[position] : m_rules.maximum(code);
    std::array<int, kModelPositions> startersAt{};
    for (int q = 0; q < kModelPositions; ++q)
        startersAt[q] = m_rules.starters(modelPositions().at(q));
    const int starters = startersAt[position];
    // The other teams of the horizon: their rosters, read once per team, and
    // the simulated picks at the position.
    struct Other
    {
        std::array<int, kModelPositions> have{};
        int taken = 0;
    };
    QHash<QString, Other> others; // by team key
    int simulated = 0;
    const int first = m_snapshot.firstIndexAfter(start);
    const int last = std::min(m_snapshot.slotCount(), first + std::max(horizon, 0));
    for (int i = first; i < last; ++i) {
        const QString& key = m_snapshot.slotTeamKey(i);
        auto it = others.find(key);
        if (it == others.end()) {
            it = others.insert(key, {});
            for (int q = 0; q < kModelPositions; ++q)
                it->have[q] = m_snapshot.rosterCount(key, modelPositions().at(q));
        }
        Other& other = *it;
        // Another team takes at the position while it lacks starters there, counting its simulated
        // picks; e.g. 2 starters, 1 rostered and none taken means it takes.
        bool takes = starters - other.have[position] - other.taken > 0;
        if (!takes) {
            bool otherNeed = false;
            int needHere = 0;
            for (int q = 0; q < kModelPositions; ++q) {
                int need = startersAt[q] - other.have[q] - (q == position ? other.taken : 0);
                // Rounds to wait are the team on the clock's own.
                if (own.waitRound[q] > round)
                    need = 0;
                if (need > 0)
                    otherNeed = true;
                if (q == position)
                    needHere = need;
            }
            // With no need anywhere it takes while the limit exceeds what it holds there, e.g.
            // limit 3 with 2 rostered and none taken.
            takes = !otherNeed && limit - (starters - needHere) > 0;
        }
        if (takes) {
            ++other.taken;
            ++simulated;
        }
    }
    if (candidates.isEmpty())
        return std::nullopt;
    // The rank compares the best candidate with the one `simulated` places down, e.g. 3 taken
    // among 200, 180, 150, 120 gives 200 − 120 = 80; a short list compares with its last player.
    const qsizetype lastCandidate = std::min<qsizetype>(simulated, candidates.size() - 1);
    return Evaluation{candidates.first(), candidates.first().points - candidates.at(lastCandidate).points,
                      position, simulated};
}

DraftModel::Choice DraftModel::choose(const QString& team, int overall, int round) const
{
    Choice choice;
    const NeedsAndRooms nr = needsAndRooms(team, round, true);
    const QList<int> wanted = wantedPositions(nr);
    // No wanted position marks the roster full, with no pick and nothing evaluated.
    if (wanted.isEmpty()) {
        choice.rosterFull = true;
        return choice;
    }
    for (int position : wanted) {
        const std::optional<Evaluation> e = evaluate(team, overall, round, position);
        // A position with no free candidates is passed over, so a choice may end without a pick.
        if (!e)
            continue;
        choice.evaluated << *e;
        // Equal ranks keep the first evaluated position.
        if (!choice.pick || e->rank > choice.pick->rank)
            choice.pick = *e;
    }
    return choice;
}

} // namespace vork
