/*
 * Fills one earlier, empty draft slot for that slot's team from the roster list. select runs the
 * list's steps in turn: playerToPick, then askBid with the slot's team as the fixed bidder, then
 * confirmTerms. It stops quietly at the first step that yields nothing, because each step reports
 * its own refusal. Only then is the pick written under the error trap. A refusal from
 * enterEarlierPick is shown and the list is reloaded, while success emits picked and accepts.
 */
#include "draftprep/EarlierPickDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/Prompter.h"
#include "draft/DraftPicks.h"
#include "draftprep/DraftRosterList.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

EarlierPickDialog::EarlierPickDialog(League& league, Prompter& prompter, const DraftSlot& slot,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_slot(slot)
{
    setObjectName(QStringLiteral("dftpick2"));
    // The slot being filled is not the one Draft Mode shows: the caption says which it is.
    setWindowTitle(
        QStringLiteral("Enter Pick for %1 in round %2 - overall pick %3")
            .arg(slot.fantasyTeam, QString::number(slot.round), QString::number(slot.overallPick)));
    setModal(true);

    // The EarlierPick kind leaves out the bid column.
    m_list = new DraftRosterList(league, prompter, DraftRosterList::Kind::EarlierPick, this);
    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* closeButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Close"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D4"), QStringLiteral("Yearly Stats"), this);
    connect(selectButton, &QPushButton::clicked, this, &EarlierPickDialog::select);
    // Close is passed last, so it stays at the right edge; Stats sits between Select and Close.
    layOutListScreen(*this, *m_list, {selectButton, statsButton, closeButton}, selectButton, statsButton,
                     closeButton);
    centreOnScreen(this);
}

void EarlierPickDialog::select()
{
    const std::optional<ListedPlayer> player = m_list->playerToPick();
    if (!player)
        return;
    // The slot's team pays for its player in an auction.
    const std::optional<WinningBid> bid = m_list->askBid(*player, m_slot.fantasyTeam);
    if (!bid)
        return;
    const std::optional<PickTerms> terms = m_list->confirmTerms(m_slot.fantasyTeam, player->position, *bid);
    if (!terms)
        return;
    QString refusal;
    {
        BusyCursor busy;
        // If runCommand fails, the dialog stays open and the search is left as typed.
        if (!runCommand(m_prompter, m_league, [&] {
                refusal = DraftPicks(m_league).enterEarlierPick(m_slot, player->picked(), bid->bid, terms);
            }))
            return;
    }
    m_list->clearSearch();
    // A non-empty refusal means no pick was entered; reloading shows the roster as it now stands.
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
        m_list->reload();
        m_list->focusList();
        return;
    }
    // Emitted before accept closes the dialog.
    emit picked();
    accept();
}

} // namespace vork
