/*
 * Decides which window is on screen. start runs Startup under a busy cursor and then exits, opens
 * a league or shows the chooser, and openLeague goes from a loading splash to the main menu. Menus
 * come from m_targets, and choose dispatches each button's target: a sub-menu, a screen shown
 * through handOver, or a command run in place. Each entry point first checks refusedWhileWorking.
 * m_current is a QPointer, so a window that deletes itself leaves it null, and m_ended keeps
 * exitProgram to a single run.
 */
#include "app/AppController.h"

#include "app/HelpWindow.h"
#include "app/LeaguePromptScreen.h"
#include "app/MainMenuScreen.h"
#include "app/MenuScreen.h"
#include "app/ProgramMenus.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "core/Clock.h"
#include "core/RandomSource.h"
#include "reports/ReportDestinations.h"
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vork {

// Members initialize in their declaration order, and m_ownClock is declared before m_ownRandom and
// both owners before the references, so the clock exists when the random source and m_clock take
// it.
AppController::AppController(League& league, Prompter& prompter, QObject* parent)
    : QObject(parent), m_league(league), m_prompter(prompter), m_ownClock(std::make_unique<SystemClock>()),
      m_ownRandom(std::make_unique<SystemRandomSource>(*m_ownClock)), m_clock(*m_ownClock),
      m_random(*m_ownRandom), m_targets(programMenuTargets())
{
    registerOwnTargets();
    // A filter on the whole application sees F1 in every widget; the destructor removes it again.
    qApp->installEventFilter(this);
}

AppController::AppController(League& league, Prompter& prompter, Clock& clock, RandomSource& random,
                             QObject* parent)
    : QObject(parent), m_league(league), m_prompter(prompter), m_clock(clock), m_random(random),
      m_targets(programMenuTargets())
{
    registerOwnTargets();
    qApp->installEventFilter(this);
}

AppController::~AppController()
{
    qApp->removeEventFilter(this);
}

void AppController::registerOwnTargets()
{
    // Every command here goes on the main menu form, keyed by the button's form control name.
    const auto command = [this](const char* button, std::function<void(const MenuContext&)> run) {
        m_targets.addCommand(Menus::kMain, QString::fromLatin1(button), std::move(run));
    };
    command("Command3D11", [this](const MenuContext&) { switchLeague(); });
    command("Command3D10", [this](const MenuContext& c) { showAbout(c.menu); });
    command("Command3D9", [this](const MenuContext&) { showHelp(QStringLiteral("index.html#menus")); });
    command("Command3D6", [this](const MenuContext&) { exitProgram(); });
}

bool AppController::start(const QString& rootDirValue)
{
    Startup::Action action;
    {
        // The busy cursor covers only the engine start and Startup and is released before the next
        // step, which sets its own.
        BusyCursor busy;
        ReportDestinations::startEngine();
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
    // Also false when opening the league ended in exitProgram, which sets m_ended.
    return !m_ended;
}

bool AppController::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on widgets count; returning true consumes F1 so the widget never receives
    // it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        // The page of the nearest screen that names one.
        QString page;
        // If no widget up the parent chain names a page, page stays empty and the help contents
        // are shown.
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

bool AppController::refusedWhileWorking()
{
    if (!WorkInProgress::active())
        return false;
    m_prompter.beep();
    return true;
}

void AppController::handOver(const std::function<ManagedWindow*()>& makeTarget)
{
    if (refusedWhileWorking())
        return;
    // Taken before makeTarget runs, because a successful hand-over replaces m_current.
    auto* from = qobject_cast<ManagedWindow*>(m_current.data());
    BusyCursor busy;
    runCommand(m_prompter, m_league, [&] {
        ManagedWindow* target = makeTarget();
        // A target whose checks refused leaves the current screen up.
        if (!target)
            return;
        // The target is shown and recorded before the old screen closes, so a failure anywhere
        // earlier leaves the old screen up.
        target->show();
        m_current = target;
        if (from)
            from->closeByProgram();
    });
}

void AppController::showChooser()
{
    if (refusedWhileWorking())
        return;
    // The previous window is not closed here; m_current is simply replaced.
    auto* chooser = new LeaguePromptScreen(*this);
    chooser->show();
    m_current = chooser;
}

void AppController::openLeague(const QString& fileName)
{
    if (refusedWhileWorking())
        return;
    // The chooser that asked has already unloaded itself.
    m_current = nullptr;
    BusyCursor busy;
    SplashScreen splash(SplashScreen::Mode::Loading);
    splash.show();
    // Lets the splash paint before the league open, which blocks until it finishes.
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
    showMenu(Menus::kMain);
}

void AppController::showMenu(const QString& formName)
{
    // The main menu skips the m_targets lookup. Any other form name that has no registered menu
    // does nothing.
    if (formName == Menus::kMain) {
        handOver([this] { return new MainMenuScreen(*this); });
        return;
    }
    const MenuTargets::Menu* menu = m_targets.menu(formName);
    if (!menu)
        return;
    handOver([this, menu]() -> ManagedWindow* {
        QList<MenuTargets::ButtonAction> actions;
        for (const MenuTargets::Button& button : menu->buttons) {
            std::function<void()> action;
            // A button without a target still appears, with an empty action.
            if (hasTarget(menu->formName, button.name))
                action = [this, form = menu->formName, name = button.name] { choose(form, name); };
            actions.append({button.name, button.caption, action});
        }
        // A window factory registered for the form replaces the generic MenuScreen.
        if (const MenuTargets::MenuWindowFactory* window = m_targets.menuWindow(menu->formName))
            return (*window)(contextFor(menu->formName), actions);
        QList<MenuScreen::Item> items;
        for (const MenuTargets::ButtonAction& button : std::as_const(actions))
            items.append({button.name, button.caption, button.action});
        auto* screen = new MenuScreen(menu->formName, menu->caption, items);
        // This is the property eventFilter looks for when F1 is pressed.
        if (!menu->helpPage.isEmpty())
            screen->setProperty("helpPage", menu->helpPage);
        return screen;
    });
}

bool AppController::hasTarget(const QString& menu, const QString& button) const
{
    return m_targets.target(menu, button) != nullptr;
}

MenuContext AppController::contextFor(const QString& menu)
{
    // m_current here is a snapshot taken when the context is built. The later lambda reads
    // m_current each time it is called, after hand-overs may have changed it.
    return {m_league,
            m_prompter,
            m_clock,
            m_random,
            m_current,
            [this, menu] { showMenu(menu); },
            [this](const QString& page) { showHelp(page); },
            [this] { return m_current.data(); },
            [this] { exitProgram(); }};
}

void AppController::choose(const QString& menu, const QString& button)
{
    if (refusedWhileWorking())
        return;
    const MenuTargets::Target* target = m_targets.target(menu, button);
    if (!target)
        return;
    switch (target->kind) {
    case MenuTargets::Target::Kind::Menu:
        showMenu(target->menu);
        break;
    case MenuTargets::Target::Kind::Screen: {
        // The factory is copied into the lambda, so handOver does not reach back into m_targets.
        const MenuTargets::ScreenFactory make = target->screen;
        handOver([this, make, menu] { return make(contextFor(menu)); });
        break;
    }
    case MenuTargets::Target::Kind::Command: {
        const MenuTargets::Command run = target->command;
        // A command runs in place with no hand-over, and the current screen stays up.
        const MenuContext context = contextFor(menu);
        runCommand(m_prompter, m_league, [&] { run(context); });
        break;
    }
    }
}

void AppController::switchLeague()
{
    if (refusedWhileWorking())
        return;
    // Closed but not destroyed: a screen that still holds the league gets a
    // clear error from it instead of a dangling object.
    if (m_league.db)
        m_league.db->close();
    // Taken before showChooser overwrites m_current.
    auto* from = qobject_cast<ManagedWindow*>(m_current.data());
    showChooser();
    if (from)
        from->closeByProgram();
}

void AppController::showAbout(QWidget* parent)
{
    // exec runs the about box modally, so this returns only once it is dismissed.
    SplashScreen about(SplashScreen::Mode::About, parent);
    about.exec();
}

void AppController::showHelp(const QString& page)
{
    HelpWindow::showPage(m_league.installPath, page);
}

void AppController::exitProgram()
{
    // Because of the m_ended guard, any call after the first (a closing window calling back, say)
    // does nothing.
    if (m_ended || refusedWhileWorking())
        return;
    m_ended = true;
    {
        BusyCursor busy;
        ReportDestinations::stopEngine();
        if (m_league.db)
            m_league.db->close();
    }
    // The screen closes only after the report engine has stopped and the database is closed.
    if (auto* window = qobject_cast<ManagedWindow*>(m_current.data()))
        window->closeByProgram();
    emit programEnded();
    // Queued so that a screen closing itself finishes its own event first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace vork
