#pragma once

#include "ui/MenuTargets.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vork {

class Clock;
class ManagedWindow;
class Prompter;
class RandomSource;
struct League;

// Hands the screen over from one window to the next: chooser, splash, main
// menu, sub-menus and the screens each subsystem registered for them. It owns
// no data; the league object and the prompter outlive it.
//
// While long work runs (see WorkInProgress) it refuses, with a beep, every
// menu choice, hand-over, league switch and exit: they would close the screen
// or the league the work is using.
class AppController : public QObject
{
    Q_OBJECT

public:
    // With the system clock and random source.
    AppController(League& league, Prompter& prompter, QObject* parent = nullptr);
    AppController(League& league, Prompter& prompter, Clock& clock, RandomSource& random,
                  QObject* parent = nullptr);
    ~AppController() override;

    League& league() { return m_league; }
    Prompter& prompter() { return m_prompter; }

    // Start-up after the single-instance check; false when the program ends at once.
    bool start(const QString& rootDirValue);
    void showChooser();
    // OpenLeague with the splash screen, then the main menu, the chooser or the end.
    void openLeague(const QString& fileName);
    void showMainMenu();
    // The main menu or a registered menu, by form name.
    void showMenu(const QString& formName);
    // Whether a menu's button leads anywhere yet, and choosing it.
    bool hasTarget(const QString& menu, const QString& button) const;
    void choose(const QString& menu, const QString& button);
    // "&Open/Create DB": closes the league and returns to the chooser.
    void switchLeague();
    void showAbout(QWidget* parent);
    // The help page of a screen ("helpPage" property), or the contents.
    void showHelp(const QString& page = {});
    // Closes the league database and ends the program.
    void exitProgram();

    QWidget* currentWindow() const { return m_current; }

signals:
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerOwnTargets();
    // Beeps and returns true while long work runs.
    bool refusedWhileWorking();
    // Shows the target and closes the calling screen; an error leaves the caller up.
    void handOver(const std::function<ManagedWindow*()>& makeTarget);
    MenuContext contextFor(const QString& menu);

    League& m_league;
    Prompter& m_prompter;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<RandomSource> m_ownRandom;
    Clock& m_clock;
    RandomSource& m_random;
    MenuTargets m_targets;
    QPointer<QWidget> m_current;
    bool m_ended = false;
};

} // namespace vork
