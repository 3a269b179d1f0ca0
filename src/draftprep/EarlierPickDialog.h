#pragma once

#include "draft/DraftOrder.h"

#include <QDialog>

namespace vork {

class DraftRosterList;
class Prompter;
struct League;

// "Enter Pick for <team> in round <n> - overall pick <n>" (dftpick2): fills
// an earlier, empty slot of the draft order for the slot's team; the draft
// does not move.
class EarlierPickDialog : public QDialog
{
    Q_OBJECT

public:
    EarlierPickDialog(League& league, Prompter& prompter, const DraftSlot& slot, QWidget* parent = nullptr);

    // "&Select": the selected player for the slot.
    void select();

signals:
    // The slot was filled (Draft Mode refreshes its counts and status).
    void picked();

private:
    League& m_league;
    Prompter& m_prompter;
    DraftSlot m_slot;
    DraftRosterList* m_list;
};

} // namespace vork
