/*
 * Lets the user pick a player from a DraftRosterList and freezes him on the draft slot given at
 * construction, through Keepers::freezeOnSlot. The search is cleared on each activation and after
 * each attempt. A refused freeze keeps the dialog open with a reloaded list; a successful one
 * accepts the dialog.
 */
#include "draftprep/FrozenPickDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/Prompter.h"
#include "draft/Keepers.h"
#include "draftprep/DraftRosterList.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

FrozenPickDialog::FrozenPickDialog(League& league, Prompter& prompter, const DraftSlot& slot, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_slot(slot)
{
    setObjectName(QStringLiteral("frzpick2"));
    setWindowTitle(QStringLiteral("Enter Player to Freeze"));
    setModal(true);

    m_list = new DraftRosterList(league, prompter, DraftRosterList::Kind::EarlierPick, this);
    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D9"), QStringLiteral("Yearly Stats"), this);
    auto* closeButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Close"), this);
    connect(selectButton, &QPushButton::clicked, this, &FrozenPickDialog::select);
    layOutListScreen(*this, *m_list, {selectButton, statsButton, closeButton}, selectButton, statsButton,
                     closeButton);
    centreOnScreen(this);
}

bool FrozenPickDialog::event(QEvent* event)
{
    // Each return to the dialog starts a new name.
    if (event->type() == QEvent::WindowActivate)
        m_list->clearSearch();
    return QDialog::event(event);
}

void FrozenPickDialog::select()
{
    const std::optional<ListedPlayer> player = m_list->playerToPick();
    if (!player)
        return;
    QString refusal;
    {
        BusyCursor busy;
        // If the command does not complete, the dialog stays as it was, search included.
        if (!runCommand(m_prompter, m_league,
                        [&] { refusal = Keepers(m_league).freezeOnSlot(m_slot, *player); }))
            return;
    }
    m_list->clearSearch();
    // A refusal, such as a slot filled meanwhile by another program, is shown as a warning and the
    // list is reloaded to match the database.
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
        m_list->reload();
        m_list->focusList();
        return;
    }
    accept();
}

} // namespace vork
