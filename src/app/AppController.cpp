#include "app/AppController.h"

#include "app/CommonErrorHandler.h"
#include "app/HelpWindow.h"
#include "app/League.h"
#include "app/LeaguePromptScreen.h"
#include "app/MainMenuScreen.h"
#include "app/MenuScreen.h"
#include "app/Prompter.h"
#include "app/SalaryCommands.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "league/LeagueScreens.h"
#include "scoring/FantasyPointUpdate.h"
#include "scoring/ScoringSystemScreen.h"
#include "stats/StatDialogs.h"
#include "stats/StatisticsScreen.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vork {

AppController::AppController(League& league, Prompter& prompter, QObject* parent)
    : QObject(parent), m_league(league), m_prompter(prompter)
{
    qApp->installEventFilter(this);
}

AppController::~AppController()
{
    qApp->removeEventFilter(this);
}

bool AppController::start(const QString& rootDirValue)
{
    Startup::Action action;
    {
        BusyCursor busy;
        action = Startup::run(m_league, m_prompter, rootDirValue);
    }
    switch (action) {
    case Startup::Action::EndProgram:
        exitProgram();
        return false;
    case Startup::Action::OpenLeague:
        openLeague(m_league.leagueFileName);
        break;
    case Startup::Action::ShowChooser:
        showChooser();
        break;
    }
    return !m_ended;
}

void AppController::setCurrent(QWidget* window)
{
    m_current = window;
}

bool AppController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        // The page of the nearest screen that names one.
        QString page;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (w->property("helpPage").isValid()) {
                page = w->property("helpPage").toString();
                break;
            }
        }
        showHelp(page);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AppController::handOver(ManagedWindow* from, const std::function<ManagedWindow*()>& makeTarget)
{
    BusyCursor busy;
    runCommand(m_prompter, m_league, [&] {
        ManagedWindow* target = makeTarget();
        target->show();
        setCurrent(target);
        if (from)
            from->closeByProgram();
    });
}

void AppController::showChooser()
{
    auto* chooser = new LeaguePromptScreen(*this);
    chooser->show();
    setCurrent(chooser);
}

void AppController::openLeague(const QString& fileName)
{
    // The chooser that asked has already unloaded itself.
    setCurrent(nullptr);
    BusyCursor busy;
    SplashScreen splash(SplashScreen::Mode::Loading);
    splash.show();
    QCoreApplication::processEvents();
    const LeagueOpener::Outcome outcome = LeagueOpener::open(
        m_league, fileName, m_prompter, [&splash](int percent) { splash.setProgress(percent); });
    switch (outcome) {
    case LeagueOpener::Outcome::Opened:
        QCoreApplication::processEvents();
        showMainMenu();
        break;
    case LeagueOpener::Outcome::ShowChooser:
        showChooser();
        break;
    case LeagueOpener::Outcome::EndProgram:
        exitProgram();
        break;
    }
}

void AppController::showMainMenu()
{
    handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this] { return new MainMenuScreen(*this); });
}

namespace {
const QString kMainMenu = QStringLiteral("&Main Menu");
} // namespace

void AppController::showLeagueMaintenanceMenu()
{
    // Each screen of the menu shows the menu again when it closes.
    const auto screen = [this](auto make) {
        return [this, make] {
            handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, make]() -> ManagedWindow* {
                return make([this] { showLeagueMaintenanceMenu(); });
            });
        };
    };
    handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, screen] {
        return new MenuScreen(QStringLiteral("leaguemenu"), QStringLiteral("League Maintenance Menu"),
                              {{QStringLiteral("Command3D1"), QStringLiteral("&League Info"),
                                screen([this](std::function<void()> back) {
                                    return new LeagueInfoScreen(m_league, m_prompter, back);
                                })},
                               {QStringLiteral("Command3D4"), QStringLiteral("&Fantasy Teams"),
                                screen([this](std::function<void()> back) {
                                    return new FantasyTeamsScreen(m_league, m_prompter, back);
                                })},
                               {QStringLiteral("Command3D2"), QStringLiteral("&Positions"),
                                screen([this](std::function<void()> back) {
                                    return new PositionsScreen(m_league, m_prompter, back);
                                })},
                               {QStringLiteral("SSCommand1"), QStringLiteral("&Import League Info"), {}},
                               {QStringLiteral("Command3D3"), kMainMenu, [this] { showMainMenu(); }}});
    });
}

void AppController::showScoringMenu()
{
    const auto scoringScreen = [this](const ScoringScreenLayout& layout) {
        return [this, &layout] {
            handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, &layout] {
                return new ScoringSystemScreen(
                    layout, m_league, m_prompter,
                    {[this] { showScoringMenu(); }, [this](const QString& page) { showHelp(page); }});
            });
        };
    };
    handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, scoringScreen] {
        return new MenuScreen(QStringLiteral("ScoringMenu"), QStringLiteral("Fantasy Scoring System Menu"),
                              {{QStringLiteral("Command3D4"), QStringLiteral("&Player"),
                                scoringScreen(ScoringScreenLayout::playerScreen())},
                               {QStringLiteral("Command3D6"), QStringLiteral("&Team"),
                                scoringScreen(ScoringScreenLayout::teamScreen())},
                               {QStringLiteral("Command3D3"), kMainMenu, [this] { showMainMenu(); }}});
    });
}

void AppController::updateFantasyPoints()
{
    BusyCursor busy;
    StatusWindow status(m_current);
    runCommand(m_prompter, m_league, [&] {
        FantasyPointUpdate update(m_league.database(), FantasyPointUpdate::optionsOf(m_league), m_prompter,
                                  status);
        if (update.run() == FantasyPointUpdate::Outcome::Completed)
            m_prompter.show({QStringLiteral("All Players Updated"), QStringLiteral("Update Fantasy Points"),
                             Icon::Information});
    });
    status.finish();
}

void AppController::showStatisticsMenu()
{
    const auto salaries = [this](bool (SalaryCommands::*command)()) {
        return [this, command] {
            BusyCursor busy;
            runCommand(m_prompter, m_league, [&] {
                SalaryCommands commands(m_league.database(), m_prompter);
                (commands.*command)();
            });
        };
    };
    const auto statistics = [this](StatRecords::Kind kind) {
        return [this, kind] {
            handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, kind] {
                return new StatisticsScreen(kind, m_league, m_prompter,
                                            {[this] { showStatisticsMenu(); },
                                             [this](const QString& last, const QString& first) {
                                                 showYearlyStats(m_league, m_prompter, last, first,
                                                                 m_current);
                                             }});
            });
        };
    };
    handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this, salaries, statistics] {
        return new MenuScreen(
            QStringLiteral("statmenu"), QStringLiteral("Statistics Menu"),
            {{QStringLiteral("Command3D4"), QStringLiteral("&Player"),
              statistics(StatRecords::Kind::Players)},
             {QStringLiteral("Command3D6"), QStringLiteral("&Team"), statistics(StatRecords::Kind::Teams)},
             {QStringLiteral("btnTeamSummary"), QStringLiteral("Team &Summary"), {}},
             {QStringLiteral("Command3D7"), QStringLiteral("&Update Fantasy Points"),
              [this] { updateFantasyPoints(); }},
             {QStringLiteral("SSCommand1"), QStringLiteral("&Blanket Salary"),
              salaries(&SalaryCommands::blanketSalary)},
             {QStringLiteral("SSCommand2"), QStringLiteral("&Assign Salaries"),
              salaries(&SalaryCommands::assignSalaries)},
             {QStringLiteral("Command3D3"), kMainMenu, [this] { showMainMenu(); }}});
    });
}

void AppController::showDatabaseToolsMenu()
{
    handOver(qobject_cast<ManagedWindow*>(m_current.data()), [this] {
        auto* menu =
            new MenuScreen(QStringLiteral("Form21"), QStringLiteral("Database Tools Menu"),
                           {{QStringLiteral("Command3D2"), QStringLiteral("&Backup Database"), {}},
                            {QStringLiteral("Command3D1"), QStringLiteral("&Restore Database"), {}},
                            {QStringLiteral("Command3D8"), QStringLiteral("Repair/&Compact DB"),
                             [this] {
                                 BusyCursor busy;
                                 repairCompact(m_prompter, m_league);
                             }},
                            {QStringLiteral("SSCommand1"), QStringLiteral("&Export Draft Results"), {}},
                            {QStringLiteral("Command3D3"), kMainMenu, [this] { showMainMenu(); }}});
        menu->setProperty("helpPage", QStringLiteral("index.html#tools"));
        return menu;
    });
}

void AppController::switchLeague()
{
    m_league.closeLeague();
    auto* from = qobject_cast<ManagedWindow*>(m_current.data());
    showChooser();
    if (from)
        from->closeByProgram();
}

void AppController::showAbout(QWidget* parent)
{
    SplashScreen about(SplashScreen::Mode::About, parent);
    about.exec();
}

void AppController::showHelp(const QString& page)
{
    HelpWindow::showPage(m_league.installPath, page);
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
    if (auto* window = qobject_cast<ManagedWindow*>(m_current.data()))
        window->closeByProgram();
    emit programEnded();
    // Queued so that a screen closing itself finishes its own event first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace vork
