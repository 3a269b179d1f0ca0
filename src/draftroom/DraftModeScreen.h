#pragma once

#include "draft/DraftSession.h"
#include "draftroom/DraftRoomContext.h"
#include "draftroom/PickClock.h"
#include "ui/ManagedWindow.h"
#include "ui/ScaledFonts.h"

#include <functional>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vork {

class Clock;
class DraftBoardWindow;
class ComputerOwners;
class PickClock;
class Prompter;
class RandomSource;
class SoundPlayer;
struct League;

// "Draft Mode" (Form11): where the live draft is run. It shows the slot due,
// the team on the clock and on deck and how far the draft has come; its
// buttons lead to the draft room's other screens. The draft itself belongs
// to the session: the screen forwards the user's choices and redraws when
// the session's cursor moves.
class DraftModeScreen : public ManagedWindow
{
    Q_OBJECT

public:
    // `backToMenu` shows the draft menu when the screen is left; `endProgram`
    // closes the league and ends the program when the draft cannot go on.
    // The pick clock counts with `clock`; the random sound is drawn from `random`.
    DraftModeScreen(League& league, Prompter& prompter, const Clock& clock, RandomSource& random,
                    std::function<void()> backToMenu, std::function<void()> endProgram,
                    QWidget* parent = nullptr);
    ~DraftModeScreen() override;

    // Opens the draft (a new one at its first slot as `newDraft` says, or
    // the stored one) and runs the draft loop for the slot due. False when
    // it cannot be run: the reason has been shown (when a team of the order
    // does not exist, the program is ended).
    bool open(const std::optional<NewDraft>& newDraft);

    // How often the screen looks for what other programs committed.
    static constexpr int kFollowIntervalMs = 250;

    DraftSession& session() { return *m_session; }
    // The computer-controlled owners that pick in the draft loop.
    ComputerOwners& computerOwners();
    QPushButton* button(const QString& name) const;

    // The buttons that work so far.
    void enterPick();
    void skipPick();
    void recommendPick();
    void viewModifyPicks();
    // "Pla&yers Remaining" and "&Lists": the player boards.
    void playersRemaining();
    void lists();
    // "&Undo Last Pick", after a question naming the pick.
    void undoLastPick();
    void depthChart();
    void exitScreen();
    // Escape: leaves the draft after a question, No the default.
    void leaveOnEscape();
    static const QString kLeaveQuestion;
    // The team boards, modal over this screen; the standings after their computation.
    void openFantasyRosters();
    void openProjectedStandings();
    void openPositionCounts();
    void openByeWeekCheck();
    // The pick clock: its one-second tick ("timer1" calls it), "P&ause" and "&Reset".
    // The count shown is the league's stored clock's, whichever program
    // paused, reset or moved it; a tick under a box the room raised still
    // shows it.
    void tickClock();
    void pauseClock();
    void resetClock();
    // The seconds left of the team on the clock (0 without a clock).
    int secondsLeft() const;
    // The sound list's "Play".
    void playChosenSound();
    // "Draft B&oard": the board window, raised when it is already open.
    void showDraftBoard();
    DraftBoardWindow* draftBoard() const;

    static const QString kRecommendComplete;

protected:
    void showEvent(QShowEvent* event) override;
    // The key fields grow with the window.
    void resizeEvent(QResizeEvent* event) override;
    // Keeps a double click, or input given before a move was shown, from
    // acting on the next slot.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Hooks;

    void buildLayout();
    void showCursor();
    void showCaption();
    // The "Position Counts" grid for the team on the clock.
    void showPositionCounts(const DraftCursor& cursor);
    // The message area for the team on the clock.
    void showStatus(const DraftCursor& cursor);
    // Before a computer owner's pick: the pick screen that started the loop
    // goes, this screen shows.
    void beforeComputerPick();
    // While a computer owner picks: the screen takes no input and says so
    // where the clock was.
    void showCalculating(bool calculating);
    // Runs a pick screen modally until it is finished. It may hide itself
    // meanwhile (while computer owners pick) without ending its run.
    void runPickScreen(QDialog& screen);
    // Presses the Draft Mode button a draft toolbar chose, once its screen has gone.
    void pressFromToolbar(const QString& buttonName);
    // No pick, skip or move is under way (a click let through meanwhile does nothing).
    bool sessionIdle() const;
    // Shows why no pick can be made now, when another program reset the
    // draft or left it where none can; true then.
    bool refuseWhileHalted();
    // What another program committed is shown (and followed by the screens over this one).
    void followOtherPrograms();
    void showReread();
    // The count of the slot due, "Paused" and the look of "P&ause", from
    // the stored clock.
    void showPickClock();
    // Time ran out and the league picks for the team: now, unless a pick
    // or a computer owner's choice is under way (then on a later tick).
    void autoPickWhenFree();
    // A warning's sound file that cannot be played: said once per file
    // while Draft Mode is open, so that no pick's time goes on a box.
    void reportMissingSound(const QString& file);
    // A frozen slot passed by, told in the message area with the status.
    void frozenSlotPassed(const QString& text);
    // The frozen slots passed by since the last status, as its first lines.
    QString takeFrozenPassed();
    // After each status refresh, when the league plays sounds after a pick.
    void playRandomSound();
    void chooseSound(int index);
    // Runs a board made by `make` modally; a button of its toolbar is
    // pressed here once it has closed.
    void runBoard(const std::function<QDialog*()>& make);
    DraftRoomContext boardRoom();

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_backToMenu;
    std::function<void()> m_endProgram;
    std::unique_ptr<Hooks> m_hooks; // outlives the session that calls it
    std::unique_ptr<DraftSession> m_session;
    bool m_opening = false;
    bool m_placed = false;

    QLineEdit* m_round;
    QLineEdit* m_totalRounds;
    QLineEdit* m_pick;
    QLineEdit* m_totalTeams;
    QLineEdit* m_overallPick;
    QLineEdit* m_totalOverallPicks;
    QLineEdit* m_percentDone;
    QLineEdit* m_teamPicking;
    QLineEdit* m_timeRemaining;
    QLineEdit* m_teamOnDeck;
    QPlainTextEdit* m_message;
    // What happened since the last pick by hand that the status alone does
    // not tell (a computer owner's pick, another program's), shown above it.
    QStringList m_announcements;
    void announce(const QString& line);
    QPushButton* m_resumeComputer;
    void resumeComputerPicks();
    // The computer owner due waits for Resume Computer Picks, and says so.
    void waitForResume();
    // Draft Complete: the controls of a running draft go, the story stays.
    void showComplete();
    // Whether a control of a running draft is used in this league at all.
    bool runningDraftControl(QLatin1String name) const;
    QGroupBox* m_clockFrame;
    QGroupBox* m_countsFrame;
    QTableWidget* m_counts;
    QCheckBox* m_windowCheck;
    QLabel* m_calculating;
    QList<QWidget*> m_clockLabels; // "Time Left:", the seconds, "Seconds"
    QTimer* m_follow;
    const Clock& m_clock;
    RandomSource& m_random;
    PickClockWarnings m_warnings;
    int m_shownSeconds = -1;       // the count last shown, for the warnings
    int m_shownForSlot = 0;        // ... and the slot it was shown for
    int m_zeroShownFor = 0;        // the slot whose 0 a tick has shown
    bool m_ticking = false;        // a tick's sounds and auto-pick are under way
    QSet<QString> m_missingSounds; // reported since Draft Mode opened
    QStringList m_frozenPassed;    // to be told with the next status
    QLabel* m_pausedLabel;
    QTimer* m_tick;
    QPushButton* m_pause;
    QPushButton* m_reset;
    SoundPlayer* m_warningPlayer; // the pick clock's warnings
    SoundPlayer* m_player;        // the random sound and the sound list
    QComboBox* m_sounds;
    QPushButton* m_play;
    bool m_playRandomSound = false;
    int m_randomSoundLimitKb = 0;
    quint64 m_inputAt = 0;           // the last input on a button, in the window system's time
    QElapsedTimer m_inputClock;      // since then
    quint64 m_ignoreInputBefore = 0; // input older than the last move shown

    // The draft board and the fonts that grow with the window.
    void scaleWithWindow();
    QPointer<DraftBoardWindow> m_board;
    ScaledFonts m_scaled;
    QSize m_naturalSize;
};

} // namespace vork
