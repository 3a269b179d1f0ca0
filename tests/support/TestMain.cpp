#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

// One application object for the whole run; widget tests need QApplication,
// the offscreen platform keeps them headless. The run's settings live in a
// folder of its own, never in the user's.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QTemporaryDir config;
    vork::test::TempInstall::useConfigFolder(config.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
