#include "TempInstall.h"

#include <gtest/gtest.h>
#ifdef VORK_TEST_WIDGETS
#include <QApplication>
#elif defined(VORK_TEST_GUI)
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif
#include <QTemporaryDir>

// One application object for the whole run: QApplication for the screens'
// tests (the offscreen platform keeps them headless), QCoreApplication for
// the logic's, which link no widget (QGuiApplication for logic that lays
// out type, such as the reports'). The run's settings live in a
// folder of its own, never in the user's.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
#ifdef VORK_TEST_WIDGETS
    QApplication app(argc, argv);
#elif defined(VORK_TEST_GUI)
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const QTemporaryDir config;
    vork::test::TempInstall::useConfigFolder(config.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
