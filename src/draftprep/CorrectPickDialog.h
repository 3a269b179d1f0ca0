#pragma once

#include "draft/DraftOrder.h"

#include <QDialog>

namespace vork {

class DraftRosterList;
class Prompter;
struct League;

// "Enter Corrected Pick" (crtpick2): replaces the player of a filled slot
// and releases the old one; the draft does not move.
class CorrectPickDialog : public QDialog
{
    Q_OBJECT

public:
    CorrectPickDialog(League& league, Prompter& prompter, const DraftSlot& slot, QWidget* parent = nullptr);

    // "&Select": the selected player for the slot.
    void select();

private:
    League& m_league;
    Prompter& m_prompter;
    DraftSlot m_slot;
    DraftRosterList* m_list;
};

} // namespace vork
