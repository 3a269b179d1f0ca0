#include "app/AppController.h"
#include "app/League.h"
#include "app/Settings.h"
#include "ui/SingleInstance.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORK"));
    QApplication::setQuitOnLastWindowClosed(false);

    vork::SingleInstance instance;
    if (instance.anotherIsRunning())
        return 0;
    instance.listen();

    vork::League league;
    vork::WidgetPrompter prompter;
    vork::AppController controller(league, prompter);
    QObject::connect(&instance, &vork::SingleInstance::activationRequested, &controller, [&controller] {
        if (QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : controller.currentWindow()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
    if (!controller.start(vork::Settings::readValue(vork::Settings::kSection, vork::Settings::kRootDir)))
        return 0;
    return app.exec();
}
