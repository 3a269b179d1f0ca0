#include "app/AppController.h"
#include "app/HelpWindow.h"
#include "app/ProgramMenus.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/WorkInProgress.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "TempInstall.h"
#include "ui/ManagedWindow.h"
#include "ui/NumericEdit.h"
#include "ui/WidgetPrompter.h"
#include "ui/WindowRoutines.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::settle;
using test::TempInstall;
using test::visibleScreens;

class ShellTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        openAlpha([this] {
            // The help pages of the built install folder.
            QDir().mkpath(install.file("help"));
            const QString built = QFileInfo(TempInstall::builtMasterPath()).absolutePath() + "/help/";
            for (const QString& page : QDir(built).entryList(QDir::Files))
                QFile::copy(built + page, install.file("help/" + page));
        });
    }
};

// Every menu hands over: it shows its target and closes itself, so exactly one
// screen is up after each button.
TEST_F(ShellTest, MenusHandOver)
{
    ASSERT_EQ(current(), "Form1");
    const QList<std::pair<const char*, QString>> menus{{"Command3D1", "leaguemenu"},
                                                       {"Command3D3", "ScoringMenu"},
                                                       {"Command3D2", "statmenu"},
                                                       {"Command3D8", "Form21"}};
    for (const auto& [button, menu] : menus) {
        press(button);
        EXPECT_EQ(current(), menu);
        EXPECT_EQ(visibleScreens(), QStringList{menu});
        // The close box does not close a sub-menu; "&Main Menu" does.
        EXPECT_FALSE(controller.currentWindow()->close());
        press("Command3D3");
        EXPECT_EQ(current(), "Form1");
        EXPECT_EQ(visibleScreens(), QStringList{"Form1"});
    }
    // Escape presses "&Main Menu".
    press("Command3D8");
    QWidget* tools = controller.currentWindow();
    QApplication::setActiveWindow(tools);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools));
    QTest::keyClick(tools, Qt::Key_Escape);
    settle();
    EXPECT_EQ(current(), "Form1");

    // "&Open/Create DB" closes the league; the chooser's "&Exit" then ends the program.
    QSignalSpy ended(&controller, &AppController::programEnded);
    press("Command3D11");
    EXPECT_EQ(current(), "LeaguePrompt");
    ASSERT_TRUE(league.db);
    EXPECT_FALSE(league.db->isOpen());
    press("Command3D2");
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(visibleScreens().isEmpty());
}

TEST_F(ShellTest, ScoringScreensAndTheFantasyPointUpdate)
{
    league.db->exec("update [Player info] set [fantasy points] = 0, [adjusted fantasy points] = 0");
    press("Command3D2");
    prompter.expect({"All Players Updated", "Update Fantasy Points", Icon::Information});
    press("Command3D7");
    EXPECT_EQ(current(), "statmenu");
    EXPECT_GT(
        league.db->scalar("select count(*) from [Player info] where [adjusted fantasy points] > 0").toInt(),
        50);
    press("Command3D3");

    // Each scoring screen hands back to the Fantasy Scoring System Menu.
    for (const auto& [button, screen] :
         {std::pair{"Command3D4", "Form6"}, std::pair{"Command3D6", "dtscore"}}) {
        press("Command3D3");
        EXPECT_EQ(current(), "ScoringMenu");
        press(button);
        EXPECT_EQ(current(), screen);
        EXPECT_EQ(visibleScreens(), QStringList{screen});
        press("Command3D2");
        EXPECT_EQ(current(), "ScoringMenu");
        press("Command3D3");
    }
}

// While "Update Fantasy Points" runs, its status window lets events through on
// every row. The menu under it takes no clicks, and whatever reaches the
// program anyway (a timer, a queued call) neither leaves the menu, nor starts
// the update again, nor closes the league the update is writing.
TEST_F(ShellTest, LongWorkKeepsItsScreenAndLeague)
{
    press("Command3D2");
    QWidget* menu = controller.currentWindow();
    bool reached = false;
    QTimer::singleShot(0, [&] {
        reached = true;
        QWidget* status = QApplication::activeModalWidget();
        EXPECT_TRUE(status && status->objectName() == "UFPStatus");
        const auto button = [&](const char* name) {
            QWidget* window = controller.currentWindow();
            return window ? window->findChild<QPushButton*>(name) : nullptr;
        };
        // The user's click on "&Main Menu" does not even reach the menu.
        QPushButton* mainMenu = button("Command3D3");
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          mainMenu->mapTo(menu, mainMenu->rect().center()));
        EXPECT_EQ(current(), "statmenu");
        EXPECT_EQ(prompter.beeps(), 0);
        // Main Menu, then Open/Create DB, the update again, and the exit, as the program would run them.
        mainMenu->click();
        if (QPushButton* openCreate = button("Command3D11"))
            openCreate->click();
        if (QPushButton* update = button("Command3D7"))
            update->click();
        controller.switchLeague();
        controller.exitProgram();
        EXPECT_FALSE(menu->close()); // nor the close box
        EXPECT_EQ(current(), "statmenu");
        EXPECT_TRUE(league.db && league.db->isOpen());
    });
    prompter.expect({"All Players Updated", "Update Fantasy Points", Icon::Information});
    press("Command3D7");
    EXPECT_TRUE(reached);
    EXPECT_EQ(prompter.beeps(), 4);
    EXPECT_EQ(current(), "statmenu");
    EXPECT_EQ(visibleScreens(), QStringList{"statmenu"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Once it is done the menu works again.
    press("Command3D3");
    EXPECT_EQ(current(), "Form1");
}

TEST_F(ShellTest, StatisticsScreensHandBackToTheirMenu)
{
    press("Command3D2");
    for (const auto& [button, screen] :
         {std::pair{"Command3D4", "Form3"}, std::pair{"Command3D6", "dtstat"}}) {
        EXPECT_EQ(current(), "statmenu");
        press(button);
        EXPECT_EQ(current(), screen);
        EXPECT_EQ(visibleScreens(), QStringList{screen});
        press("Command3D8");
    }
    EXPECT_EQ(current(), "statmenu");
}

TEST_F(ShellTest, LeagueScreensHandBackToTheirMenu)
{
    press("Command3D1");
    league.db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    const QList<std::tuple<const char*, const char*, const char*>> screens{
        {"Command3D1", "Form4", "Command3D2"},
        {"Command3D4", "FantasyTeams", "Exit_button"},
        {"Command3D2", "Positions", "Command3D2"}};
    for (const auto& [button, screen, exit] : screens) {
        EXPECT_EQ(current(), "leaguemenu");
        press(button);
        EXPECT_EQ(current(), screen);
        EXPECT_EQ(visibleScreens(), QStringList{screen});
        press(exit);
    }
    EXPECT_EQ(current(), "leaguemenu");
}

// Help opens on the page of the screen, at a readable size; Escape closes it
// and the next one opens at the size the user left it.
TEST_F(ShellTest, HelpOpensOnTheScreensPage)
{
    press("Command3D9");
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible())
            help = h;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentPage(), "index.html#menus");
    EXPECT_EQ(help->size(), HelpWindow::defaultSize());
    EXPECT_EQ(HelpWindow::showPage(install.path(), "scoring.html#exact"), help);
    EXPECT_EQ(help->currentPage(), "scoring.html#exact");
    EXPECT_TRUE(help->shownText().startsWith("Can't EXACTLY enter your leagues scoring system?"))
        << help->shownText().left(80).toStdString();

    help->resize(760, 520);
    QApplication::setActiveWindow(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    settle();
    help = HelpWindow::showPage(install.path(), {});
    EXPECT_EQ(help->size(), QSize(760, 520));
    EXPECT_EQ(help->currentPage(), "index.html");
}

// Each subsystem registers where its menu buttons lead; a button nobody claims
// stays disabled, and two claims on one button are a wiring mistake.
// A message box shown by long work runs an event loop of its own: a timer or
// queued call that fires there starts no command either.
TEST(WorkInProgressTest, MessageBoxOfLongWorkStartsNoCommand)
{
    TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    WidgetPrompter prompter;
    bool ran = false;
    const auto tryCommand = [&] { ran = runCommand(prompter, league, [] {}); };
    const auto closeBox = [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    };
    {
        WorkInProgress::Scope work;
        QTimer::singleShot(0, tryCommand);
        QTimer::singleShot(50, closeBox);
        prompter.show({"Position QB Not Found"});
        EXPECT_FALSE(ran);
    }
    // Outside long work the same box lets a command run.
    QTimer::singleShot(0, tryCommand);
    QTimer::singleShot(50, closeBox);
    prompter.show({"All Players Updated"});
    EXPECT_TRUE(ran);
}

TEST(MenuTargetsTest, OneTargetPerButton)
{
    MenuTargets targets = programMenuTargets();
    ASSERT_NE(targets.menu("statmenu"), nullptr);
    EXPECT_EQ(targets.menu("statmenu")->caption, "Statistics Menu");
    EXPECT_EQ(targets.target("statmenu", "btnElsewhere"), nullptr);
    ASSERT_NE(targets.target("statmenu", "Command3D7"), nullptr);
    EXPECT_EQ(targets.target("statmenu", "Command3D7")->kind, MenuTargets::Target::Kind::Command);
    EXPECT_EQ(targets.target("Form1", "Command3D2")->menu, "statmenu");
    EXPECT_THROW(targets.addCommand("statmenu", "Command3D7", [](const MenuContext&) {}), std::logic_error);
    targets.addMenuLink("statmenu", "btnElsewhere", "Form1");
    EXPECT_NE(targets.target("statmenu", "btnElsewhere"), nullptr);
}

TEST(WindowRoutines, AppendTraceKeepsTheUnfinishedLine)
{
    QListWidget list;
    QString text = "first\r\nsecond\r\npart";
    appendTrace(&list, text);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "second");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(text, "part");
    QString rest = "last";
    appendTrace(&list, rest);
    EXPECT_EQ(list.item(2)->text(), "last");
    EXPECT_TRUE(rest.isEmpty());
}

TEST(WindowRoutines, NumericBoxesFilterKeystrokes)
{
    struct Case
    {
        NumericEdit::Kind kind;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{NumericEdit::Kind::Whole, "1a2.-3", "123"},
                          {NumericEdit::Kind::Money, "12.5.0x", "12.50"},
                          {NumericEdit::Kind::SignedWhole, "-4-5", "-45"},
                          {NumericEdit::Kind::SignedDecimal, "1-.5.", "1.5"}};
    for (const Case& c : cases) {
        NumericEdit edit(c.kind);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
    }
    NumericEdit empty(NumericEdit::Kind::Money);
    EXPECT_EQ(empty.value(), 0.0);
    NumericEdit limited(NumericEdit::Kind::Whole, 2);
    QTest::keyClicks(&limited, "1234");
    EXPECT_EQ(limited.text(), "12");
}

} // namespace
} // namespace vork
