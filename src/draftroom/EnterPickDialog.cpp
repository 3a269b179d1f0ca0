/*
 * A modal pick screen built around a DraftRosterList. Select hands the list's player to
 * pickDueByHand, with a local PickQuestions that asks bids and confirmations on that list; the
 * screen then closes on a finished pick or stays open for the next slot. The session's
 * cursorChanged resets the search and caption when the slot calls for it, and its draftReread
 * reloads the list. The toolbar closes the screen before passing on its Draft Mode button, and the
 * team due is checked once, after the first show.
 */
#include "draftroom/EnterPickDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "draft/DraftSession.h"
#include "draft/PickSteps.h"
#include "draftprep/DraftRosterList.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/DraftToolbar.h"
#include "league/FantasyTeams.h"
#include "stats/StatDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
} // namespace

// Built once, on the first call; DraftToolbar enables a button only when its target is in this
// list.
const QStringList& EnterPickDialog::toolbarTargets()
{
    // The Draft Mode buttons whose screens exist so far.
    using namespace DraftModeButton;
    static const QStringList kTargets{kEnterPick,      kPlayersRemaining, kFantasyRosters,
                                      kPositionCounts, kByeWeekCheck,     kRecommendPick};
    return kTargets;
}

EnterPickDialog::EnterPickDialog(const DraftRoomContext& room, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_room(room)
{
    setObjectName(QStringLiteral("Form12"));
    setModal(true);

    auto* toolbar = new DraftToolbar(room.league, this);
    connect(toolbar, &DraftToolbar::draftModeButtonChosen, this, [this](const QString& target) {
        // Rejected first, so the screen is already closed when Draft Mode presses the button.
        reject();
        emit draftModeButtonChosen(target);
    });

    m_list = new DraftRosterList(room.league, room.prompter, DraftRosterList::Kind::EnterPick, this);

    auto* selectButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* closeButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Close"), this);
    auto* addButton = makeButton(QStringLiteral("Command3D3"), QStringLiteral("&Add Player"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D4"), QStringLiteral("Yearly Stats"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectButton);
    buttons->addWidget(addButton);
    buttons->addWidget(statsButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(selectButton, &QPushButton::clicked, this, &EnterPickDialog::select);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton, &QPushButton::clicked, this, &EnterPickDialog::addPlayer);
    connect(statsButton, &QPushButton::clicked, m_list, &DraftRosterList::yearlyStats);
    // The list's selectPressed takes the same path as a click on Select.
    connect(m_list, &DraftRosterList::selectPressed, selectButton, &QPushButton::click);
    mapEnterEscape(this, nullptr, closeButton);

    // Each move of the draft (computer picks too) starts the search afresh.
    // Another program's commit that leaves the same slot due (a time limit,
    // a pick of an earlier slot) keeps what the user is typing.
    connect(&room.session, &DraftSession::cursorChanged, this, [this] {
        const DraftCursor& now = m_room.session.cursor();
        // Returns early when nothing calls for a fresh search; otherwise the slot is noted, the
        // search cleared and the caption rewritten.
        if (now.overallPick == m_shownPick && !now.complete && now.halted.isEmpty())
            return;
        m_shownPick = now.overallPick;
        m_list->clearSearch();
        showCaption();
        if (isVisible())
            m_list->focusList();
    });

    // What another program committed: the list shows who is drafted now.
    connect(&room.session, &DraftSession::draftReread, this,
            [this] { runCommand(m_room.prompter, m_room.league, [this] { m_list->reload(); }); });

    showCaption();
    m_list->reload();
    m_list->focusList();
    centreOnScreen(this);
}

void EnterPickDialog::showCaption()
{
    const DraftCursor& cursor = m_room.session.cursor();
    // Recorded here so that the cursorChanged handler compares the next cursor with the slot this
    // caption names.
    m_shownPick = cursor.overallPick;
    // Nobody is on the clock once the draft is over.
    setWindowTitle(cursor.complete || cursor.teamPicking.isEmpty()
                       ? QStringLiteral("Enter Pick")
                       : QStringLiteral("Enter Pick for ") + cursor.teamPicking);
}

void EnterPickDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Checked only on the first show, not when Select shows the screen again.
    if (!m_checked) {
        m_checked = true;
        // After the screen is up, so that the message has it behind.
        QTimer::singleShot(0, this, &EnterPickDialog::checkTeamPicking);
    }
}

void EnterPickDialog::checkTeamPicking()
{
    const DraftCursor& cursor = m_room.session.cursor();
    if (cursor.complete || m_room.league.auctionStyle)
        return;
    bool exists = true;
    // When the lookup fails inside runCommand, the check stops and the screen stays open.
    if (!runCommand(m_room.prompter, m_room.league, [&] {
            exists = FantasyTeams(m_room.league.database()).find(cursor.teamPicking).has_value();
        }))
        return;
    if (exists)
        return;
    // First the warning, then the screen is closed, then the program ends when the room supplies
    // endProgram.
    m_room.prompter.show({DraftSession::missingTeamMessage(cursor.teamPicking), kErrorTitle, Icon::Warning});
    reject();
    if (m_room.endProgram)
        m_room.endProgram();
}

void EnterPickDialog::select()
{
    DraftSession& session = m_room.session;
    Prompter& prompter = m_room.prompter;
    // A finished draft refuses the pick and clears the search.
    if (session.cursor().complete) {
        prompter.show({DraftSession::kSelectComplete, kErrorTitle, Icon::Warning});
        m_list->clearSearch();
        return;
    }
    const std::optional<ListedPlayer> player = m_list->playerToPick();
    // With no player from the list, nothing happens.
    if (!player)
        return;
    // A copy: the session moves its cursor during the pick, while the questions and showPick must
    // keep the round and overall pick that were due when Select was pressed.
    const DraftCursor due = session.cursor();
    // The questions asked on this screen's list; the pick is written against
    // the slot it showed.
    class Questions final : public PickQuestions
    {
    public:
        // Holds references to select's locals, which outlive the runCommand call that uses this
        // object.
        Questions(DraftRosterList& list, const ListedPlayer& player, const DraftCursor& due)
            : m_list(list), m_player(player), m_due(due)
        {}
        std::optional<WinningBid> winningBid(const PickedPlayer&) override
        {
            // The bid is asked through the list for the listed player; the PickedPlayer argument
            // is not used.
            return m_list.askBid(m_player, {});
        }
        bool overrideMaximum(const QString& question) override { return m_list.confirmQuestion(question); }
        DraftSession::Result write(const std::function<DraftSession::Result()>& pick) override
        {
            // The busy cursor shows while the pick and the move are written.
            BusyCursor busy;
            return pick();
        }
        void picking(const QString& team, const WinningBid& bid) override
        {
            m_list.showPick(team, m_due.round, m_due.overallPick, bid.bid);
        }

    private:
        DraftRosterList& m_list;
        const ListedPlayer& m_player;
        const DraftCursor& m_due;
    } questions(*m_list, *player, due);
    DraftSession::Result result = DraftSession::Result::Refused;
    runCommand(prompter, m_room.league, [&] {
        // The overall pick that the screen showed goes with the pick.
        result = pickDueByHand(session, m_room.league, questions, player->picked(), due.overallPick);
    });
    // The bid dialog and the question leave the list as the user left it.
    if (questions.declined)
        return;
    // After a pick or a refusal, the search is cleared and the list is read again.
    m_list->clearSearch();
    m_list->reload();
    // A finished pick closes the screen unless the room's leaveWindowOpen exists and returns true;
    // a refused pick, or a window held open, stays for the next slot.
    if (result == DraftSession::Result::Done && !(m_room.leaveWindowOpen && m_room.leaveWindowOpen())) {
        accept();
        return;
    }
    // Back after the computer owners' picks it hid itself for.
    if (isHidden())
        show();
    showCaption();
    m_list->focusList();
}

void EnterPickDialog::addPlayer()
{
    AddPlayerDialog dialog(m_room.league, m_room.prompter, this);
    const bool saved = dialog.exec() == QDialog::Accepted;
    // The computer owners and recommendations count the new player too.
    if (saved)
        runCommand(m_room.prompter, m_room.league, [this] { m_room.session.refresh(); });
    // The list is read again even when the dialog was cancelled.
    m_list->reload();
    // Only a saved player is looked up in the list, by the names the dialog kept.
    if (saved)
        m_list->goToPlayer(dialog.savedLastName(), dialog.savedFirstName());
    m_list->clearSearch();
    m_list->focusList();
}

} // namespace vork
