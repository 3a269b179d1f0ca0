/*
 * Freezes and unfreezes players for one team, chosen from a Freeze-kind roster list. select
 * follows playerToPick and prices the keeper through the given pricer only in an auction league;
 * otherwise the team pays a zero bid. It then checks the roster limit through confirmTerms and
 * calls Keepers::freeze under the error trap. unfreeze checks Keepers::unfreezeRefusal on the
 * listed row before touching the database. Both report refusals in a message, empty the search and
 * reload the list, and the search is also emptied whenever the window is activated.
 */
#include "draftprep/FreezePlayerDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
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

namespace {
const QString kError = QStringLiteral("Error");

// Used for unfreeze's refusals: the message first, then an empty search and the focus back on the
// list.
void refuse(DraftRosterList& list, Prompter& prompter, const Message& message)
{
    prompter.show(message);
    // What was typed led to the refusal; the next name starts afresh.
    list.clearSearch();
    list.focusList();
}
} // namespace

FreezePlayerDialog::FreezePlayerDialog(League& league, Prompter& prompter, const QString& team,
                                       KeeperPricer pricer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_team(team), m_pricer(std::move(pricer))
{
    setObjectName(QStringLiteral("form30"));
    setWindowTitle(QStringLiteral("Enter Player to Freeze"));
    setModal(true);

    // The Freeze kind shows whether each player is frozen in place of the bid.
    m_list = new DraftRosterList(league, prompter, DraftRosterList::Kind::Freeze, this);
    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* unfreezeButton = makeButton(QStringLiteral("Command3D3"), QStringLiteral("&Un-Freeze"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D9"), QStringLiteral("Yearly Stats"), this);
    auto* closeButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Close"), this);
    connect(selectButton, &QPushButton::clicked, this, &FreezePlayerDialog::select);
    connect(unfreezeButton, &QPushButton::clicked, this, &FreezePlayerDialog::unfreeze);
    // Close is passed last, so it stays at the right edge.
    layOutListScreen(*this, *m_list, {selectButton, unfreezeButton, statsButton, closeButton}, selectButton,
                     statsButton, closeButton);
}

bool FreezePlayerDialog::event(QEvent* event)
{
    // Each return to the dialog starts a new name.
    if (event->type() == QEvent::WindowActivate)
        m_list->clearSearch();
    return QDialog::event(event);
}

void FreezePlayerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_placed limits the placement to the first show, so later shows keep the dialog where it
    // was.
    if (m_placed)
        return;
    m_placed = true;
    // Near the top, so the team's frozen players stay in view below.
    placeAcrossTop(this);
}

void FreezePlayerDialog::select()
{
    const std::optional<ListedPlayer> player = m_list->playerToPick();
    if (!player)
        return;
    // Outside an auction league the team takes the player at these zero figures.
    WinningBid bid{m_team, 0, 0};
    if (m_league.auctionStyle) {
        // Nothing back means no price was set; the search restarts and nothing is frozen.
        const std::optional<WinningBid> price = m_pricer(m_league, m_prompter, player->name, m_team, this);
        if (!price) {
            m_list->clearSearch();
            m_list->focusList();
            return;
        }
        bid = *price;
    }
    // Nothing back means the user kept to the limit or the count failed, and confirmTerms has
    // already restarted the search.
    const std::optional<PickTerms> terms = m_list->confirmTerms(m_team, player->position, bid);
    if (!terms)
        return;
    QString refusal;
    {
        BusyCursor busy;
        // A failed command returns with the search and the list untouched.
        if (!runCommand(m_prompter, m_league,
                        [&] { refusal = Keepers(m_league).freeze(*player, m_team, bid.bid, terms); }))
            return;
    }
    m_list->clearSearch();
    if (!refusal.isEmpty())
        m_prompter.show({refusal, kError, Icon::Warning});
    // The row shows his team and round 99 (or what another program did).
    m_list->reload();
    m_list->focusList();
}

void FreezePlayerDialog::unfreeze()
{
    const std::optional<ListedPlayer> player = m_list->currentPlayer();
    if (!player) {
        refuse(*m_list, m_prompter, {DraftRosterList::kNoneSelected, kAppTitle, Icon::Information});
        return;
    }
    // Decided from the listed row alone, so a refused player never reaches the database.
    QString refusal = Keepers::unfreezeRefusal(*player);
    if (refusal.isEmpty()) {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league, [&] { refusal = Keepers(m_league).unfreeze(*player); }))
            return;
    }
    // A refusal from either check ends here, and the rows are read again after refuse resets the
    // search.
    if (!refusal.isEmpty()) {
        refuse(*m_list, m_prompter, {refusal, kError, Icon::Warning});
        m_list->reload();
        return;
    }
    // Success path: a fresh search, and the reloaded row no longer shows him frozen.
    m_list->clearSearch();
    m_list->reload();
    m_list->focusList();
}

} // namespace vork
