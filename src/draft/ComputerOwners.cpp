/*
 * Lets computer-controlled owners pick for their teams with DraftModel, over RosterRules and a
 * DraftSnapshot that are both loaded on first use. makeComputerPick keeps its choice in m_choice
 * and tells `chose`. pickRecorded brings a loaded snapshot up to date, calls `recorded` when the
 * recorded player has the stored choice's names, and then drops the choice. draftChanged
 * invalidates the snapshot, so the next snapshot() reloads it from the database.
 */
#include "draft/ComputerOwners.h"

#include "base/League.h"
#include "draft/Recommendations.h"

namespace vork {

const RosterRules& ComputerOwners::rules()
{
    // The rules are read once per object; later calls return the same copy.
    if (!m_rulesLoaded) {
        m_rules = RosterRules::load(m_league);
        m_rulesLoaded = true;
    }
    return m_rules;
}

const DraftSnapshot& ComputerOwners::snapshot()
{
    // The snapshot is read again after draftChanged has invalidated it.
    if (!m_snapshot.loaded())
        m_snapshot.load(m_league.database(), rules());
    return m_snapshot;
}

std::optional<PickedPlayer> ComputerOwners::makeComputerPick(const DraftCursor& cursor, QString* reason)
{
    const DraftModel model(rules(), snapshot());
    const DraftModel::Choice choice = model.choose(cursor.teamPicking, cursor.overallPick, cursor.round);
    // A full roster has its own reason, and it is checked before the missing-player case.
    if (choice.rosterFull) {
        *reason = DraftModel::kRosterFull;
        return std::nullopt;
    }
    if (!choice.pick) {
        *reason =
            QStringLiteral("No player is left at the positions %1 may draft, so the computer made no pick.  "
                           "Enter, skip or correct this pick.")
                .arg(cursor.teamPicking);
        return std::nullopt;
    }
    if (chose)
        chose(cursor, *choice.pick);
    // Kept so that pickRecorded can tell whether the pick it is told of is this choice.
    m_choice = {cursor, *choice.pick};
    return choice.pick->player.picked();
}

std::optional<PickedPlayer> ComputerOwners::recommendedPick(const DraftCursor& cursor, QString* reason)
{
    const Recommendations list =
        Recommendations::compute(RecommendationBasis::ExpectedLoss, rules(), snapshot(), cursor);
    if (list.rows.isEmpty()) {
        *reason = list.message.isEmpty() ? Recommendations::kNoPlayersLeft : list.message;
        return std::nullopt;
    }
    return list.rows.first().player.picked();
}

void ComputerOwners::pickRecorded(const QString& team, const PickedPlayer& player)
{
    // Only a snapshot that is already loaded is updated. An unloaded one reads the pick when it
    // loads.
    if (m_snapshot.loaded())
        m_snapshot.recordPick(team, player);
    if (m_choice && recorded) {
        const PickedPlayer chosen = m_choice->second.player.picked();
        // The names are compared because another program may have taken the slot or the player
        // first. In that case `recorded` is not called.
        if (chosen.lastName == player.lastName && chosen.firstName == player.firstName)
            recorded(m_choice->first, m_choice->second);
    }
    // The choice is cleared whether or not it matched, so a stale choice never matches a later
    // pick.
    m_choice.reset();
}

} // namespace vork
