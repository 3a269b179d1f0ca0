#include "draftroom/DraftModeScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftOrder.h"
#include "draft/DraftStatus.h"
#include "draft/PickSteps.h"
#include "draftprep/DepthChartScreen.h"
#include "draftprep/DraftOrderScreen.h"
#include "draftroom/DraftBoardWindow.h"
#include "draftroom/DraftListsScreen.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/DraftRoomContext.h"
#include "draftroom/DraftSounds.h"
#include "draftroom/EnterPickDialog.h"
#include "draftroom/PickClock.h"
#include "draftroom/PlayersRemainingScreen.h"
#include "draftroom/RecommendPickScreen.h"
#include "ui/BusyCursor.h"
#include "ui/SoundPlayer.h"
#include "ui/WindowRoutines.h"

#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

// The computer-controlled owners pick for their teams; the screen shows what
// the draft loop tells of the team on the clock.
class DraftModeScreen::Hooks : public ComputerOwners
{
public:
    Hooks(DraftModeScreen& screen, League& league) : ComputerOwners(league), m_screen(screen) {}

    void showPositionCounts(const DraftCursor& cursor) override
    {
        // The loop shows the counts first of all for a computer owner's slot.
        if (m_screen.m_session && m_screen.m_session->busy() && picksFor(cursor))
            m_screen.beforeComputerPick();
        m_screen.showPositionCounts(cursor);
    }
    void showDraftStatus(const DraftCursor& cursor) override { m_screen.showStatus(cursor); }
    void pickRecorded(const QString& team, const PickedPlayer& player) override
    {
        ComputerOwners::pickRecorded(team, player);
        // A pick by hand starts the story afresh.
        if (!m_computerPicking)
            m_screen.m_announcements.clear();
        else
            m_screen.announce(
                QStringLiteral("%1 (computer owner) picked %2").arg(team, player.displayName()));
        m_computerPicking = false;
    }
    bool frozenSlotPassed(const QString& text) override
    {
        m_screen.frozenSlotPassed(text);
        return true;
    }
    bool announced(const QString& text) override
    {
        m_screen.announce(text);
        return true;
    }
    std::optional<PickedPlayer> makeComputerPick(const DraftCursor& cursor, QString* reason) override
    {
        // Nothing else may start or close while the computer owner thinks.
        WorkInProgress::Scope work;
        BusyCursor busy;
        m_screen.showCalculating(true);
        std::optional<PickedPlayer> player;
        {
            const auto shown = qScopeGuard([this] { m_screen.showCalculating(false); });
            WorkInProgress::letEventsRun();
            player = ComputerOwners::makeComputerPick(cursor, reason);
        }
        // Recorded after this returns: the flag holds until pickRecorded.
        m_computerPicking = player.has_value();
        return player;
    }

    // The pick screen running over Draft Mode, if any.
    QPointer<QDialog> pickScreen;

private:
    DraftModeScreen& m_screen;
    bool m_computerPicking = false;
};

namespace {
QString number(int value)
{
    return QString::number(value);
}
} // namespace

const QString DraftModeScreen::kRecommendComplete =
    QStringLiteral("Cannot recommend a pick, draft is complete");
const QString DraftModeScreen::kLeaveQuestion =
    QStringLiteral("Leave Draft Mode? The draft stays where it is and can be resumed from the draft menu.");

DraftModeScreen::DraftModeScreen(League& league, Prompter& prompter, const Clock& clock, RandomSource& random,
                                 std::function<void()> backToMenu, std::function<void()> endProgram,
                                 QWidget* parent)
    : ManagedWindow(parent), m_league(league), m_prompter(prompter), m_backToMenu(std::move(backToMenu)),
      m_endProgram(std::move(endProgram)), m_hooks(std::make_unique<Hooks>(*this, league)),
      m_session(std::make_unique<DraftSession>(league, prompter, *m_hooks)), m_clock(clock), m_random(random)
{
    m_warningPlayer = new SoundPlayer(this);
    m_warningPlayer->setObjectName(QStringLiteral("Wave2"));
    m_player = new SoundPlayer(this);
    m_player->setObjectName(QStringLiteral("Wave1"));
    setObjectName(QStringLiteral("Form11"));
    // The league's pick clock is counted with the screen's time source.
    m_session->setClock(clock);
    setWindowTitle(QStringLiteral("Draft Mode"));
    disableCloseCommand();
    // Maximised on a large screen, the draft reads from across the room.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildLayout();
    scaleWithWindow();
    connect(m_session.get(), &DraftSession::cursorChanged, this, &DraftModeScreen::showCursor);
    connect(m_session.get(), &DraftSession::draftReread, this, &DraftModeScreen::showReread);
    connect(m_session.get(), &DraftSession::movedByOtherProgram, this, [this](int from, int to) {
        runCommand(m_prompter, m_league, [&] { announce(DraftStatus::madeElsewhere(m_league, from, to)); });
    });
    connect(m_session.get(), &DraftSession::pickClockChanged, this, &DraftModeScreen::showPickClock);
    // The league file is the truth: what another program commits shows
    // here within a second, while this screen or one over it is open.
    m_follow = new QTimer(this);
    m_follow->setInterval(kFollowIntervalMs);
    connect(m_follow, &QTimer::timeout, this, &DraftModeScreen::followOtherPrograms);
    // The pick clock's tick. It runs while screens over this one are open;
    // seconds it could not count (the screen was busy) are counted late.
    m_tick = new QTimer(this);
    m_tick->setObjectName(QStringLiteral("timer1"));
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &DraftModeScreen::tickClock);
    connect(m_player, &SoundPlayer::finished, this,
            [this] { m_play->setEnabled(m_sounds->currentIndex() >= 0); });
}

DraftModeScreen::~DraftModeScreen()
{
    // The session goes first: it may still signal while it is taken down.
    m_session->disconnect(this);
    // The board reads the session and the clock of this screen.
    delete m_board;
}

QPushButton* DraftModeScreen::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

bool DraftModeScreen::open(const std::optional<NewDraft>& newDraft)
{
    DraftSession::Result result = DraftSession::Result::Done;
    bool ran = false;
    {
        BusyCursor busy;
        m_opening = true;
        ran = runCommand(m_prompter, m_league, [&] {
            Database& db = m_league.database();
            m_warnings = PickClockWarnings::read(db);
            m_missingSounds.clear();
            m_frozenPassed.clear();
            const DraftSounds::Setting sounds = DraftSounds::Setting::read(db);
            m_playRandomSound = sounds.on;
            m_randomSoundLimitKb = sounds.limitKb;
            m_sounds->clear();
            m_sounds->addItems(DraftSounds::soundNames(m_league.installPath + QStringLiteral("sndrand")));
            m_sounds->setCurrentIndex(-1);
            showCaption();
            result = m_session->open(newDraft.has_value(), newDraft.value_or(NewDraft{}));
            // Left with its count standing: it goes on from where it stood.
            if (result == DraftSession::Result::Done)
                m_session->resumeHeldClock();
        });
        m_opening = false;
    }
    if (ran && result == DraftSession::Result::Done) {
        m_follow->start();
        m_tick->start();
    }
    if (ran && result == DraftSession::Result::MissingTeam && m_endProgram)
        m_endProgram();
    return ran && result == DraftSession::Result::Done;
}

void DraftModeScreen::showCaption()
{
    const int teams = DraftOrder(m_league.database()).teamCount();
    setWindowTitle(
        QStringLiteral("Draft Mode (%1 Teams - Draft Order: %2)").arg(teams).arg(m_session->orderKind()));
}

bool DraftModeScreen::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // A double click on a button is one choice, not two.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // Input given before the screen showed the last move was meant for
        // the slot before it.
        if (m_inputClock.isValid() && static_cast<QInputEvent*>(event)->timestamp() < m_ignoreInputBefore)
            return true;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        m_inputAt = static_cast<QInputEvent*>(event)->timestamp();
        m_inputClock.start();
        break;
    default:
        break;
    }
    return ManagedWindow::eventFilter(watched, event);
}

void DraftModeScreen::showCursor()
{
    const DraftCursor& c = m_session->cursor();
    // The window system's time now, told from the last input and the time since.
    if (m_inputClock.isValid())
        m_ignoreInputBefore = m_inputAt + quint64(m_inputClock.elapsed());
    // After every move the next choice starts at Enter Pick (not at the
    // button just used, which Space would press again).
    if (QPushButton* enter = button(DraftModeButton::kEnterPick); enter && !c.complete)
        enter->setFocus(Qt::OtherFocusReason);
    m_percentDone->setText(c.percentText());
    if (!c.computer || c.complete)
        m_resumeComputer->hide();
    for (const QLatin1String name :
         {DraftModeButton::kEnterPick, DraftModeButton::kSkipPick, DraftModeButton::kRecommendPick,
          DraftModeButton::kPause, DraftModeButton::kReset})
        button(name)->setEnabled(!c.complete && runningDraftControl(name));
    if (c.complete) {
        for (QLineEdit* box : {m_overallPick, m_totalOverallPicks, m_round, m_totalRounds, m_totalTeams,
                               m_pick, m_teamPicking})
            box->clear();
        // Completed while opening, the last slot read still tells what came last.
        if (!m_opening)
            m_teamOnDeck->clear();
        showComplete();
        m_counts->setRowCount(0);
        m_zeroShownFor = 0;
        m_timeRemaining->setText(QStringLiteral("0"));
        showPickClock();
        return;
    }
    if (!c.halted.isEmpty()) {
        // Reset or damaged by another program: nothing is due.
        for (QLineEdit* box : {m_overallPick, m_totalOverallPicks, m_round, m_totalRounds, m_totalTeams,
                               m_pick, m_teamPicking, m_teamOnDeck, m_timeRemaining})
            box->clear();
        m_counts->setRowCount(0);
        m_message->setPlainText(c.halted);
        showPickClock();
        return;
    }
    m_round->setText(number(c.round));
    m_totalRounds->setText(number(c.totalRounds));
    m_pick->setText(number(c.pick));
    m_totalTeams->setText(number(c.totalTeams));
    m_overallPick->setText(number(c.overallPick));
    m_totalOverallPicks->setText(number(c.totalOverallPicks));
    m_teamPicking->setText(c.teamPicking);
    m_teamOnDeck->setText(c.teamOnDeck);
    showPickClock();
}

void DraftModeScreen::showComplete()
{
    // A pick screen still open (Recommend Pick) has nothing left to pick for.
    if (m_hooks->pickScreen && m_hooks->pickScreen->isVisible())
        m_hooks->pickScreen->reject();
    QString text;
    runCommand(m_prompter, m_league, [&] { text = DraftStatus::completed(m_league); });
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setPlainText(text);
}

bool DraftModeScreen::runningDraftControl(QLatin1String name) const
{
    if (name == DraftModeButton::kRecommendPick)
        return DraftRoomRules::recommendationsUsed(m_league);
    // An auction has no turn to skip and no clock.
    return name == DraftModeButton::kEnterPick || !m_league.auctionStyle;
}

void DraftModeScreen::showPositionCounts(const DraftCursor& cursor)
{
    // An auction shows no counts.
    if (m_league.auctionStyle || cursor.complete)
        return;
    BusyCursor busy;
    const QList<PositionCount> rows = positionCounts(m_league, cursor.teamPicking);
    m_counts->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const PositionCount& count = rows.at(row);
        const QStringList cells{count.code, count.starters, count.draftees};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (column > 0)
                item->setTextAlignment(Qt::AlignCenter);
            m_counts->setItem(row, column, item);
        }
    }
}

void DraftModeScreen::beforeComputerPick()
{
    if (m_hooks->pickScreen && m_hooks->pickScreen->isVisible())
        m_hooks->pickScreen->hide();
    if (!isVisible())
        show();
    WorkInProgress::letEventsRun();
}

void DraftModeScreen::showCalculating(bool calculating)
{
    setEnabled(!calculating);
    for (QWidget* label : m_clockLabels)
        label->setVisible(!calculating);
    m_calculating->setVisible(calculating);
}

ComputerOwners& DraftModeScreen::computerOwners()
{
    return *m_hooks;
}

void DraftModeScreen::runPickScreen(QDialog& screen)
{
    // Not exec(): a dialog that hides itself would end it.
    QEventLoop loop;
    connect(&screen, &QDialog::finished, &loop, &QEventLoop::quit);
    m_hooks->pickScreen = &screen;
    screen.show();
    loop.exec();
    m_hooks->pickScreen = nullptr;
}

bool DraftModeScreen::sessionIdle() const
{
    return !m_session->busy();
}

bool DraftModeScreen::refuseWhileHalted()
{
    const QString& halted = m_session->cursor().halted;
    if (halted.isEmpty())
        return false;
    m_prompter.show({halted, QStringLiteral("Error"), Icon::Warning});
    return true;
}

void DraftModeScreen::enterPick()
{
    // Nobody is on the clock while another program has reset the draft.
    if (!sessionIdle() || refuseWhileHalted())
        return;
    QString chosen;
    bool endRequested = false;
    {
        EnterPickDialog* dialog = nullptr;
        // The Enter Pick screen ends the program when the team on the clock
        // is missing: it closes first, then this screen ends the program.
        const DraftRoomContext room{m_league, m_prompter, *m_session,
                                    [this] { return m_windowCheck->isChecked(); },
                                    [&endRequested, &dialog] {
                                        endRequested = true;
                                        if (dialog)
                                            dialog->reject();
                                    }};
        std::unique_ptr<EnterPickDialog> owner;
        {
            BusyCursor busy;
            if (!runCommand(m_prompter, m_league,
                            [&] { owner = std::make_unique<EnterPickDialog>(room, this); }))
                return;
        }
        dialog = owner.get();
        connect(dialog, &EnterPickDialog::draftModeButtonChosen, this,
                [&chosen](const QString& name) { chosen = name; });
        runPickScreen(*dialog);
        dialog = nullptr;
    }
    if (endRequested) {
        if (m_endProgram)
            m_endProgram();
        return;
    }
    pressFromToolbar(chosen);
}

void DraftModeScreen::pressFromToolbar(const QString& buttonName)
{
    // The toolbar's button is pressed once the screen it sat on has gone.
    if (buttonName.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, buttonName] {
        QPushButton* b = button(buttonName);
        if (b && b->isEnabled() && b->isVisible())
            b->click();
    });
}

void DraftModeScreen::playersRemaining()
{
    if (!sessionIdle())
        return;
    const DraftRoomContext room{m_league, m_prompter, *m_session,
                                [this] { return m_windowCheck->isChecked(); }, m_endProgram};
    std::unique_ptr<PlayersRemainingScreen> screen;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league,
                        [&] { screen = std::make_unique<PlayersRemainingScreen>(room, this); }))
            return;
    }
    QString chosen;
    connect(screen.get(), &PlayersRemainingScreen::draftModeButtonChosen, this,
            [&chosen](const QString& name) { chosen = name; });
    runPickScreen(*screen);
    screen.reset();
    pressFromToolbar(chosen);
}

void DraftModeScreen::lists()
{
    if (!sessionIdle())
        return;
    std::unique_ptr<DraftListsScreen> screen;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league,
                        [&] { screen = std::make_unique<DraftListsScreen>(m_league, m_prompter, this); }))
            return;
    }
    screen->exec();
}

void DraftModeScreen::skipPick()
{
    if (!sessionIdle())
        return;
    m_announcements.clear(); // a move by hand starts the story afresh
    BusyCursor busy;
    runCommand(m_prompter, m_league, [this] { m_session->skip(); });
}

void DraftModeScreen::recommendPick()
{
    if (!sessionIdle() || refuseWhileHalted())
        return;
    if (m_session->cursor().complete) {
        m_prompter.show({kRecommendComplete, QStringLiteral("Error"), Icon::Warning});
        return;
    }
    if (m_league.recommendationBasis == int(RecommendationBasis::Unset))
        m_league.recommendationBasis = int(RecommendationBasis::ExpectedLoss);
    const DraftRoomContext room{m_league, m_prompter, *m_session,
                                [this] { return m_windowCheck->isChecked(); }, m_endProgram};
    std::unique_ptr<RecommendPickScreen> screen;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league,
                        [&] { screen = std::make_unique<RecommendPickScreen>(room, *m_hooks, this); }))
            return;
    }
    runPickScreen(*screen);
}

void DraftModeScreen::viewModifyPicks()
{
    if (!sessionIdle())
        return;
    QEventLoop loop;
    QPointer<DraftOrderScreen> screen;
    std::optional<DraftOrder::AddedRound> reopened;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league, [&] {
            screen = new DraftOrderScreen(
                m_league, m_prompter, DraftOrderScreen::Opener::DraftMode, [&loop] { loop.quit(); }, this);
        });
        if (!screen)
            return;
        screen->followDraft(*m_session);
    }
    connect(screen, &DraftOrderScreen::draftReopened, this,
            [&reopened](const DraftOrder::AddedRound& added) { reopened = added; });
    connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Modal: the screen blocks every other window until it is left.
    screen->show();
    loop.exec();

    DraftSession::Result result = DraftSession::Result::Done;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league, [&] {
            // A completed draft that got a new round goes on from its first slot.
            if (reopened) {
                result = m_session->open(false);
                return;
            }
            m_session->refresh();
        });
    }
    if (result == DraftSession::Result::MissingTeam && m_endProgram)
        m_endProgram();
}

void DraftModeScreen::undoLastPick()
{
    if (!sessionIdle())
        return;
    std::optional<DraftSlot> slot;
    if (!runCommand(m_prompter, m_league, [&] { slot = m_session->pickToUndo(); }))
        return;
    // Nothing to undo: the session says so.
    if (slot && m_prompter.ask(DraftSession::undoQuestion(*slot), DraftSession::kUndoTitle) != Answer::Yes)
        return;
    BusyCursor busy;
    DraftSession::Result result = DraftSession::Result::Refused;
    runCommand(m_prompter, m_league, [&] { result = m_session->undoLastPick(slot); });
    // The undone slot's computer owner would take the same player at once:
    // it waits until the commissioner lets it go on.
    if (result == DraftSession::Result::Done && m_hooks->picksFor(m_session->cursor())) {
        m_announcements.clear();
        waitForResume();
    }
}

void DraftModeScreen::depthChart()
{
    if (!sessionIdle())
        return;
    std::unique_ptr<DepthChartScreen> screen;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league,
                   [&] { screen = std::make_unique<DepthChartScreen>(m_league, m_prompter, this); });
    }
    if (screen)
        screen->exec();
}

void DraftModeScreen::exitScreen()
{
    if (!sessionIdle())
        return;
    const std::function<void()> back = m_backToMenu;
    // The team on the clock does not lose the time Draft Mode is closed.
    runCommand(m_prompter, m_league, [this] { m_session->holdClock(); });
    closeByProgram();
    if (back)
        back();
}

void DraftModeScreen::leaveOnEscape()
{
    if (!sessionIdle())
        return;
    if (m_prompter.ask(kLeaveQuestion, QStringLiteral("Draft Mode")) != Answer::Yes)
        return;
    exitScreen();
}

void DraftModeScreen::showEvent(QShowEvent* event)
{
    ManagedWindow::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centred across, near the top: the draft room's screens open over it.
    placeAcrossTop(this);
}

void DraftModeScreen::showDraftBoard()
{
    if (!m_board)
        m_board = new DraftBoardWindow(
            m_league, m_session.get(),
            [this] {
                // The league's clock, paused by whichever program paused it.
                return BoardClock{secondsLeft(), m_session->pickClock().paused};
            },
            nullptr, this);
    m_board->show();
    m_board->raise();
    m_board->activateWindow();
}

DraftBoardWindow* DraftModeScreen::draftBoard() const
{
    return m_board;
}

void DraftModeScreen::scaleWithWindow()
{
    // The fields the room watches: where the draft stands and who is on the clock.
    const QString longTeam = QStringLiteral("The Fighting Armadillos");
    const QString digits = QStringLiteral("0000");
    for (QLineEdit* box : {m_round, m_totalRounds, m_pick, m_totalTeams, m_overallPick, m_totalOverallPicks,
                           m_percentDone, m_timeRemaining})
        m_scaled.add(box, digits, true);
    for (QLineEdit* box : {m_teamPicking, m_teamOnDeck})
        m_scaled.add(box, longTeam);
    // Their captions grow with them.
    for (QGridLayout* grid : findChildren<QGridLayout*>()) {
        if (grid->indexOf(m_round) < 0 && grid->indexOf(m_teamPicking) < 0)
            continue;
        for (int i = 0; i < grid->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget()))
                m_scaled.add(label);
    }
}

void DraftModeScreen::resizeEvent(QResizeEvent* event)
{
    ManagedWindow::resizeEvent(event);
    if (!m_naturalSize.isValid())
        m_naturalSize = sizeHint();
    m_scaled.apply(ScaledFonts::factorFor(size(), m_naturalSize));
}

} // namespace vork
