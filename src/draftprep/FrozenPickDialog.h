#pragma once

#include "draft/DraftOrder.h"

#include <QDialog>

namespace vork {

class DraftRosterList;
class Prompter;
struct League;

// "Enter Player to Freeze" (frzpick2): freezes a player on an empty slot of
// the draft order, for the slot's team, at the cost of that pick. Closes
// once the player is frozen.
class FrozenPickDialog : public QDialog
{
    Q_OBJECT

public:
    FrozenPickDialog(League& league, Prompter& prompter, const DraftSlot& slot, QWidget* parent = nullptr);

    // "&Select": the selected player on the slot.
    void select();

protected:
    bool event(QEvent* event) override;

private:
    League& m_league;
    Prompter& m_prompter;
    DraftSlot m_slot;
    DraftRosterList* m_list;
};

} // namespace vork
