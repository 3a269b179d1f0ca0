#pragma once

#include "draft/DraftModel.h"
#include "draft/DraftSession.h"

#include <functional>
#include <optional>
#include <utility>

namespace vork {

struct League;

// The computer-controlled owners: they pick for their teams with the
// drafting model, from a snapshot kept current as picks are made.
class ComputerOwners : public DraftRoomHooks
{
public:
    explicit ComputerOwners(League& league) : m_league(league) {}

    // Every team drafts as a computer owner (a whole mock draft).
    void setEveryTeam(bool everyTeam) { m_everyTeam = everyTeam; }
    // Told of each choice before it is recorded.
    std::function<void(const DraftCursor&, const DraftModel::Evaluation&)> chose;
    // Told of each choice once its pick is recorded: another program may
    // take the slot or the player first, and the owner then chooses again.
    std::function<void(const DraftCursor&, const DraftModel::Evaluation&)> recorded;

    bool computerOwnersPick() const override { return true; }
    bool picksFor(const DraftCursor& cursor) const override { return cursor.computer || m_everyTeam; }
    std::optional<PickedPlayer> makeComputerPick(const DraftCursor& cursor, QString* reason) override;
    std::optional<PickedPlayer> recommendedPick(const DraftCursor& cursor, QString* reason) override;
    void pickRecorded(const QString& team, const PickedPlayer& player) override;
    void draftChanged() override { m_snapshot.invalidate(); }

    // The model's inputs, loaded when first needed.
    const RosterRules& rules();
    const DraftSnapshot& snapshot();

private:
    League& m_league;
    bool m_everyTeam = false;
    bool m_rulesLoaded = false;
    RosterRules m_rules;
    DraftSnapshot m_snapshot;
    // The last choice, until its pick is recorded.
    std::optional<std::pair<DraftCursor, DraftModel::Evaluation>> m_choice;
};

} // namespace vork
