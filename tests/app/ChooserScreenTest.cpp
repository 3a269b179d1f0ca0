/*
 * Drives the league chooser that AppController::start shows, and the windows around it, through
 * their named controls. The chooser lists the install's leagues, refuses commands without a
 * selection, and keeps a startup league in the master database. Select hands over to the main menu
 * "Form1", and "&Open/Create DB" hands back. The file also covers the new league dialog with its
 * key filter and season choice, the about box, and the single-instance hand-over. Each ChooserTest
 * starts a controller on a temporary install holding two leagues, and its ScriptedPrompter needs
 * every message queued before the click that shows it.
 */
#include "app/AppController.h"
#include "app/LeagueNameDialog.h"
#include "app/LeaguePromptScreen.h"
#include "app/MasterDb.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "base/League.h"
#include "db/FileOps.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "ui/SingleInstance.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

// Records a failure with EXPECT rather than ASSERT, because an ASSERT cannot be used in a function
// that returns a value; a missing control gives null.
template <typename T> T* child(QWidget* window, const char* name)
{
    T* widget = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(widget, nullptr) << "no control " << name;
    return widget;
}

class ChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two leagues, so the list order and the choice between them can be checked.
        install.createLeague("Alpha");
        install.createLeague("beta");
        ASSERT_TRUE(controller.start(install.path()));
        chooser = controller.currentWindow();
        ASSERT_EQ(chooser->objectName(), "LeaguePrompt");
    }
    void TearDown() override
    {
        // The current window is deleted before the fixture's controller and league are destroyed,
        // since members are destroyed after TearDown returns.
        if (controller.currentWindow())
            controller.currentWindow()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lets the queued hand-over run and deleted windows go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // value(0) gives null when no item has that exact text.
    void selectFile(const QString& name)
    {
        auto* files = child<QListWidget>(chooser, "ssFile1");
        files->setCurrentItem(files->findItems(name, Qt::MatchExactly).value(0));
    }

    TempInstall install;
    League league;
    ScriptedPrompter prompter;
    AppController controller{league, prompter};
    QWidget* chooser = nullptr;
};

TEST_F(ChooserTest, ListsLeaguesAndRefusesWithoutASelection)
{
    auto* files = child<QListWidget>(chooser, "ssFile1");
    QStringList names;
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    EXPECT_EQ(names, (QStringList{"Alpha.vrk", "beta.vrk"}));
    // The label shows that no startup league is set yet.
    EXPECT_EQ(child<QLabel>(chooser, "Label4")->text(), "(None Selected)");

    // Both Select and the startup button ask for a selection first.
    prompter.expectInfo("Please select a League Database");
    child<QPushButton>(chooser, "Command3D1")->click();
    prompter.expectInfo("Please select a League Database");
    child<QPushButton>(chooser, "Command3D4")->click();

    // Ticking the option with no startup league leaves it unticked and the master unchanged.
    prompter.expectInfo("Please select a League Database first");
    child<QCheckBox>(chooser, "Check3D1")->click();
    EXPECT_FALSE(child<QCheckBox>(chooser, "Check3D1")->isChecked());
    EXPECT_FALSE(MasterDb(install.masterPath()).read().automatic);
}

TEST_F(ChooserTest, StartupLeagueIsRemembered)
{
    // Command3D4 makes the selection the startup league and shows it in Label4; ticking Check3D1
    // then stores an automatic start with that file in the master.
    selectFile("beta.vrk");
    child<QPushButton>(chooser, "Command3D4")->click();
    EXPECT_EQ(child<QLabel>(chooser, "Label4")->text(), "beta.vrk");
    child<QCheckBox>(chooser, "Check3D1")->click();
    const MasterDb::StartupChoice choice = MasterDb(install.masterPath()).read();
    EXPECT_TRUE(choice.automatic);
    EXPECT_EQ(choice.fileName, "beta.vrk");
}

// Until the user selects another, the startup league is the one selected.
TEST_F(ChooserTest, StartupLeagueIsSelectedWhenTheChooserOpens)
{
    // Only the master says beta.vrk, with automatic start off, yet a new chooser still opens with
    // it selected.
    MasterDb(install.masterPath()).setStartup(false, "beta.vrk");
    LeaguePromptScreen again(controller);
    const QListWidgetItem* current = child<QListWidget>(&again, "ssFile1")->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(), "beta.vrk");
    EXPECT_TRUE(current->isSelected());
}

// The first start lists the sample league selected, and Enter opens it.
TEST(FirstStartChooser, EnterOpensTheSample)
{
    TempInstall scratch;
    scratch.setRootDir({});
    League league;
    ScriptedPrompter prompter;
    AppController controller{league, prompter};
    // firstStart gets the folder of the built master and a new folder under the scratch install,
    // and returns the root to start on.
    const std::optional<QString> root = Startup::firstStart(
        "Error", QFileInfo(TempInstall::builtMasterPath()).absolutePath(), scratch.path() + "VORK", prompter);
    ASSERT_TRUE(root);
    ASSERT_TRUE(controller.start(*root));
    QWidget* chooser = controller.currentWindow();
    ASSERT_EQ(chooser->objectName(), "LeaguePrompt");
    auto* files = child<QListWidget>(chooser, "ssFile1");
    ASSERT_EQ(files->count(), 1);
    ASSERT_NE(files->currentItem(), nullptr);
    EXPECT_EQ(files->currentItem()->text(), "Sample.vrk");
    EXPECT_TRUE(files->currentItem()->isSelected());

    QApplication::setActiveWindow(chooser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    // The list holds the focus, so Return goes to it and presses Select.
    ASSERT_EQ(QApplication::focusWidget(), files);
    QTest::keyClick(files, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(controller.currentWindow(), nullptr);
    EXPECT_EQ(controller.currentWindow()->objectName(), "Form1");
    EXPECT_EQ(league.leagueFileName, "Sample.vrk");
    // The main menu is deleted here, since this test has no fixture TearDown.
    controller.currentWindow()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Select opens the league and hands over to the main menu; "&Open/Create DB"
// closes the league and hands back.
TEST_F(ChooserTest, SelectOpensTheMainMenuAndBack)
{
    selectFile("Alpha.vrk");
    child<QPushButton>(chooser, "Command3D1")->click();
    settle();
    QWidget* menu = controller.currentWindow();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "Form1");
    EXPECT_EQ(child<QLabel>(menu, "cur_league_name")->text(), "Alpha.vrk");
    // The projections date shown comes from the league that was opened.
    EXPECT_EQ(child<QLabel>(menu, "txtProjectionsDate")->text(), "12/31/2006");
    ASSERT_TRUE(league.db);
    EXPECT_TRUE(child<QPushButton>(menu, "Command3D4")->isEnabled()); // Reporting

    // Command3D11 closes the league while keeping its Database object, and hands back to the
    // chooser.
    child<QPushButton>(menu, "Command3D11")->click();
    ASSERT_TRUE(league.db);
    EXPECT_FALSE(league.db->isOpen());
    ASSERT_NE(controller.currentWindow(), nullptr);
    EXPECT_EQ(controller.currentWindow()->objectName(), "LeaguePrompt");
    chooser = controller.currentWindow();
}

TEST_F(ChooserTest, NewLeagueDialogFiltersKeysAndCreates)
{
    LeagueNameDialog dialog(league, prompter, chooser);
    dialog.show();
    auto* name = child<QLineEdit>(&dialog, "League_name");
    name->setFocus();
    // The dot, slash and apostrophe are dropped as they are typed, leaving "Vegas2006".
    QTest::keyClicks(name, "Ve.g/as'2006");
    EXPECT_EQ(name->text(), "Vegas2006");
    prompter.expectQuestion("Are you sure you want to create a new league database called 'Vegas2006'?",
                            "Create New League Database", Answer::Yes);
    child<QPushButton>(&dialog, "Command3D2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(install.file("Vegas2006.vrk")));
    // One master: nothing to choose.
    EXPECT_EQ(dialog.findChild<QComboBox*>("cboSeason"), nullptr);
}

// With masters of several seasons the dialog offers them, newest first and chosen.
TEST_F(ChooserTest, NewLeagueDialogOffersTheSeasonsInstalled)
{
    // A second master for 2025 is added, so the dialog has two seasons to offer.
    FileOps::copyFile(test::TempInstall::builtMasterPath(2025), install.file("draft2025.mdb"));
    for (const int wanted : {2025, 2006}) {
        SCOPED_TRACE(wanted);
        LeagueNameDialog dialog(league, prompter, chooser);
        dialog.show();
        auto* season = child<QComboBox>(&dialog, "cboSeason");
        ASSERT_EQ(season->count(), 2);
        EXPECT_EQ(season->itemText(0), "2025");
        EXPECT_EQ(season->itemText(1), "2006");
        EXPECT_EQ(season->currentText(), "2025");
        EXPECT_TRUE(child<QLabel>(&dialog, "Label1")->text().contains("Vegas2025"));
        season->setCurrentText(QString::number(wanted));
        // The example name in Label1 follows the season chosen.
        EXPECT_TRUE(child<QLabel>(&dialog, "Label1")->text().contains(QStringLiteral("Vegas%1").arg(wanted)));
        const QString name = QStringLiteral("Of%1").arg(wanted);
        QTest::keyClicks(child<QLineEdit>(&dialog, "League_name"), name);
        prompter.expectQuestion(LeagueCreator::confirmQuestion(name), "Create New League Database",
                                Answer::Yes);
        child<QPushButton>(&dialog, "Command3D2")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        auto db = Database::open(install.file(name + ".vrk"), OpenMode::ReadOnly);
        // The new league stores the season that was chosen, not merely the newest one.
        EXPECT_EQ(storedSeason(*db), wanted);
    }
}

// The window's close box ends the program and closes the league; a hand-over
// by the program does not.
TEST_F(ChooserTest, CloseBoxEndsTheProgram)
{
    QSignalSpy ended(&controller, &AppController::programEnded);
    selectFile("Alpha.vrk");
    child<QPushButton>(chooser, "Command3D1")->click();
    settle();
    // A hand-over from the chooser to the menu does not count as the end of the program.
    EXPECT_EQ(ended.count(), 0);
    ASSERT_TRUE(league.db);
    controller.currentWindow()->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(league.db->isOpen());
}

// A double click on a league, or Enter on the list, presses "&Select": the
// chooser goes and the main menu comes once the handler has returned.
TEST_F(ChooserTest, DoubleClickOrEnterOnTheListSelects)
{
    auto* files = child<QListWidget>(chooser, "ssFile1");
    QListWidgetItem* alpha = files->findItems("Alpha.vrk", Qt::MatchExactly).value(0);
    ASSERT_NE(alpha, nullptr);
    const QPoint at = files->visualItemRect(alpha).center();
    // A single click selects the item first, and the double click on the same point then presses
    // Select.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    settle();
    ASSERT_NE(controller.currentWindow(), nullptr);
    EXPECT_EQ(controller.currentWindow()->objectName(), "Form1");
    EXPECT_EQ(league.leagueFileName, "Alpha.vrk");

    // switchLeague brings the chooser back, and Return is then tried on a second league.
    controller.switchLeague();
    settle();
    chooser = controller.currentWindow();
    files = child<QListWidget>(chooser, "ssFile1");
    selectFile("beta.vrk");
    QApplication::setActiveWindow(chooser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Return);
    settle();
    ASSERT_NE(controller.currentWindow(), nullptr);
    EXPECT_EQ(controller.currentWindow()->objectName(), "Form1");
    EXPECT_EQ(league.leagueFileName, "beta.vrk");
}

TEST_F(ChooserTest, AboutBoxShowsOkInsteadOfLoading)
{
    // The check is queued before showAbout, whose box must be the active modal widget when the
    // timer fires; clicking OK closes the box so that showAbout returns.
    QTimer::singleShot(0, [] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->objectName(), "Form8");
        EXPECT_TRUE(child<QPushButton>(about, "OK_button")->isVisible());
        EXPECT_FALSE(child<QWidget>(about, "pnlLoading")->isVisible());
        child<QPushButton>(about, "OK_button")->click();
    });
    controller.showAbout(chooser);
    // The same screen in Loading mode shows the loading panel instead of the OK button.
    SplashScreen loading(SplashScreen::Mode::Loading);
    loading.show();
    EXPECT_FALSE(child<QPushButton>(&loading, "OK_button")->isVisible());
    EXPECT_TRUE(child<QWidget>(&loading, "pnlLoading")->isVisible());
}

TEST(SingleInstanceTest, SecondStartAsksTheFirstToComeForward)
{
    TempInstall install; // a configuration folder of its own names the instance
    SingleInstance first;
    EXPECT_FALSE(first.anotherIsRunning());
    first.listen();
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    // The second says so, rather than ending without a word.
    SingleInstance second;
    ScriptedPrompter prompter;
    prompter.expectInfo(SingleInstance::kAlreadyOpen);
    // handOver shows the message queued just above, and the first instance must get the activation
    // request within 2000 ms.
    EXPECT_TRUE(second.handOver(prompter));
    EXPECT_TRUE(activated.wait(2000));
}

} // namespace
} // namespace vork
