// Placeholders until the pick screens are built.
#include "draftroom/CorrectPickDialog.h"
#include "draftroom/EarlierPickDialog.h"
#include "draftroom/EnterPickDialog.h"

namespace vork {

// Stores only the parent and the room context; the constructor builds no widgets.
EnterPickDialog::EnterPickDialog(const DraftRoomContext& room, QWidget* parent)
    : QDialog(parent), m_room(room)
{}

// Keeps the league, prompter and slot it was opened for; nothing else is set up.
EarlierPickDialog::EarlierPickDialog(League& league, Prompter& prompter, const DraftSlot& slot,
                                     QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_slot(slot)
{}

// Same as the earlier-pick dialog: stores the league, prompter and slot and builds nothing.
CorrectPickDialog::CorrectPickDialog(League& league, Prompter& prompter, const DraftSlot& slot,
                                     QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_slot(slot)
{}

} // namespace vork
