#pragma once

#include "app/AppController.h"
#include "base/League.h"
#include "FakeClock.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "TempInstall.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>

namespace vork::test {

// Lets the windows the program unloaded go.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's screens now on view, by form name.
inline QStringList visibleScreens()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ManagedWindow*>(w) && w->isVisible())
            names << w->objectName();
    }
    return names;
}

// A league "Alpha" opened through the shell, for tests that walk its menus
// and hand-overs as a user does.
class ShellFixture : public ::testing::Test
{
protected:
    // `prepare` runs on the install folder before the league is opened.
    void openAlpha(const std::function<void()>& prepare = {})
    {
        install.createLeague("Alpha");
        if (prepare)
            prepare();
        league.installPath = install.path();
        controller.openLeague("Alpha.vrk");
        settle();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->deleteLater();
        settle();
    }
    QString current() const
    {
        return controller.currentWindow() ? controller.currentWindow()->objectName() : QString();
    }
    void press(const QString& name)
    {
        auto* button = controller.currentWindow()->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString() << " on " << current().toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
        settle();
    }

    TempInstall install;
    League league;
    ScriptedPrompter prompter;
    FakeClock clock;
    ScriptedRandom random;
    AppController controller{league, prompter, clock, random};
};

} // namespace vork::test
