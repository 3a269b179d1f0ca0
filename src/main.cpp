/*
 * Starts the program. It creates the application and hands over to a copy that is already running,
 * if there is one. Otherwise it listens for later copies and brings the current window forward
 * when one asks. It then finds or makes the data folder and starts the controller with it; the
 * event loop runs only when both succeed.
 */
#include "app/AppController.h"
#include "app/InstallFolder.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "ui/BusyCursor.h"
#include "ui/SingleInstance.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORK"));
    // Ties the windows to the installed desktop entry (its icon, its name).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.vork"));
    // Windows are closed and opened between screens, so closing the last visible one must not end
    // the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    vork::WidgetPrompter prompter;
    vork::SingleInstance instance;
    // When another copy takes the request, this one ends at once with 0.
    if (instance.handOver(prompter))
        return 0;
    instance.listen();

    vork::League league;
    vork::AppController controller(league, prompter);
    QObject::connect(&instance, &vork::SingleInstance::activationRequested, &controller, [&controller] {
        // A modal dialog is raised in preference to the controller's window, so the window the
        // user must answer comes to the front.
        if (QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : controller.currentWindow()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
    std::optional<QString> rootDir;
    {
        // A first start makes the install folder itself: a user never runs a set-up command.
        vork::BusyCursor busy;
        rootDir = vork::Startup::firstStart(
            vork::Settings::readValue(vork::Settings::kSection, vork::Settings::kRootDir),
            vork::InstallFolder::dataFolderBeside(QCoreApplication::applicationDirPath()),
            vork::InstallFolder::defaultFolder(), prompter);
    }
    // A missing folder or a failed start both end the program with 0, without running the event
    // loop.
    if (!rootDir || !controller.start(*rootDir))
        return 0;
    return app.exec();
}
