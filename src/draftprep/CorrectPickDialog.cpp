/*
 * A dialog that puts a different player into an already filled draft slot. Candidates come from a
 * DraftRosterList in Correction mode. select takes the highlighted player and asks the list for a
 * bid for the slot's team. It builds pick terms from DraftBook, carrying over the remaining salary
 * the bid was checked against, and passes all of it to DraftPicks::correctPick. A refusal is shown
 * and the list reloaded for another choice; success accepts.
 */
#include "draftprep/CorrectPickDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/Prompter.h"
#include "draft/DraftBook.h"
#include "draft/DraftPicks.h"
#include "draftprep/DraftRosterList.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

// The flags leave out the close button, so the dialog ends through Select or Cancel.
CorrectPickDialog::CorrectPickDialog(League& league, Prompter& prompter, const DraftSlot& slot,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_slot(slot)
{
    setObjectName(QStringLiteral("crtpick2"));
    setWindowTitle(QStringLiteral("Enter Corrected Pick"));
    setModal(true);

    // The texts describe the slot as it was when the dialog opened.
    auto* status = new QLabel(QStringLiteral("Will remove %1 %2 from the roster of %3")
                                  .arg(slot.firstName, slot.lastName, slot.fantasyTeam),
                              this);
    status->setObjectName(QStringLiteral("status"));
    auto* status2 =
        new QLabel(QStringLiteral("Enter the correct pick for %1 in round %2 - overall pick %3")
                       .arg(slot.fantasyTeam, QString::number(slot.round), QString::number(slot.overallPick)),
                   this);
    status2->setObjectName(QStringLiteral("status2"));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    status2->setFont(bold);

    m_list = new DraftRosterList(league, prompter, DraftRosterList::Kind::Correction, this);
    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* cancelButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(status2);
    layout->addSpacing(4);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(selectButton, &QPushButton::clicked, this, &CorrectPickDialog::select);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Select in the list (from its selectPressed signal) clicks the button, so both take the same
    // path.
    connect(m_list, &DraftRosterList::selectPressed, selectButton, &QPushButton::click);
    mapEnterEscape(this, nullptr, cancelButton);

    // Loaded once at opening; a refusal later reloads it.
    m_list->reload();
    m_list->focusList();
    centreOnScreen(this);
}

void CorrectPickDialog::select()
{
    // A correction replaces a pick already counted, so it asks no
    // maximum-draftees question.
    const std::optional<ListedPlayer> player = m_list->playerToPick();
    if (!player)
        return;
    // Cancelling the bid keeps the dialog open on the same list.
    const std::optional<WinningBid> bid = m_list->askBid(*player, m_slot.fantasyTeam);
    if (!bid)
        return;
    QString refusal;
    {
        BusyCursor busy;
        // When the command fails, runCommand has already dealt with the error and the dialog stays
        // open.
        if (!runCommand(m_prompter, m_league, [&] {
                // Only the money the bid was checked on is held to.
                PickTerms terms = DraftBook(m_league).terms(m_slot.fantasyTeam, player->position, bid->bid);
                // The remaining salary comes from the bid, not from a fresh lookup, so the figure
                // checked is the one the user saw.
                terms.remaining = bid->remaining;
                terms.maximumAsked = false;
                refusal = DraftPicks(m_league).correctPick(m_slot, player->picked(), bid->bid, terms);
            }))
            return;
    }
    if (!refusal.isEmpty()) {
        m_prompter.show({refusal, QStringLiteral("Error"), Icon::Warning});
        // The search is cleared and the list reread so it matches the database after the refused
        // correction.
        m_list->clearSearch();
        m_list->reload();
        m_list->focusList();
        return;
    }
    accept();
}

} // namespace vork
