#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Drawing the board needs fonts, hence a graphical application; it draws
    // into an image, so no display is wanted.
    std::unique_ptr<QCoreApplication> app;
    if (vork::cli::needsGui(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("vork-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int code = vork::runCli(arguments, out, err);
    out.flush();
    err.flush();
    return code;
}
