#include "app/AppController.h"

#include "app/League.h"
#include "app/LeaguePromptScreen.h"
#include "app/MainMenuScreen.h"
#include "app/Prompter.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "ui/BusyCursor.h"

#include <QCoreApplication>
#include <QTimer>

namespace vork {

AppController::AppController(League& league, Prompter& prompter, QObject* parent)
    : QObject(parent), m_league(league), m_prompter(prompter)
{
}

bool AppController::start(const QString& rootDirValue)
{
    Startup::Action action;
    {
        BusyCursor busy;
        action = Startup::run(m_league, m_prompter, rootDirValue);
    }
    switch (action) {
    case Startup::Action::EndProgram: exitProgram(); return false;
    case Startup::Action::OpenLeague: openLeague(m_league.leagueFileName); break;
    case Startup::Action::ShowChooser: showChooser(); break;
    }
    return !m_ended;
}

void AppController::setCurrent(QWidget* window)
{
    m_current = window;
}

void AppController::showChooser()
{
    auto* chooser = new LeaguePromptScreen(*this);
    chooser->show();
    setCurrent(chooser);
}

void AppController::openLeague(const QString& fileName)
{
    BusyCursor busy;
    SplashScreen splash(SplashScreen::Mode::Loading);
    splash.show();
    QCoreApplication::processEvents();
    const LeagueOpener::Outcome outcome =
        LeagueOpener::open(m_league, fileName, m_prompter, [&splash](int percent) { splash.setProgress(percent); });
    switch (outcome) {
    case LeagueOpener::Outcome::Opened:
        QCoreApplication::processEvents();
        showMainMenu();
        break;
    case LeagueOpener::Outcome::ShowChooser: showChooser(); break;
    case LeagueOpener::Outcome::EndProgram: exitProgram(); break;
    }
}

void AppController::showMainMenu()
{
    auto* menu = new MainMenuScreen(*this);
    menu->show();
    setCurrent(menu);
}

void AppController::switchLeague()
{
    m_league.closeLeague();
    showChooser();
}

void AppController::showAbout(QWidget* parent)
{
    SplashScreen about(SplashScreen::Mode::About, parent);
    about.exec();
}

void AppController::exitProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    {
        BusyCursor busy;
        m_league.closeLeague();
    }
    emit programEnded();
    // Queued so that a screen closing itself finishes its own event first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace vork
