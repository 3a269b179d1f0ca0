// The Import League Info and Start New Season screens: their controls, the
// file list, the questions and messages, and where they are on the menus.
#include "app/ProgramMenus.h"
#include "base/League.h"
#include "exchange/ImportLeagueInfoScreen.h"
#include "exchange/NewSeasonScreen.h"
#include "ExchangeFixture.h"
#include "ScriptedPrompter.h"
#include "ui/FolderTree.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace vork {
namespace {

// Each test gets a fresh install holding two leagues: "Last", built by lastSeasonsLeague with its
// teams, settings and three rostered players, and "Target", the open league that both screens work
// on.
class ExchangeScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // source keeps the path of Last.vrk so the import test can reopen it read-only and count
        // the rows the import should carry over.
        source = test::lastSeasonsLeague(install, "Last");
        install.openLeague(league, "Target");
    }

    test::TempInstall install;
    League league;
    QString source;
    // Tests queue each message they expect with expect, adding the answer to give where a question
    // is asked, and check done() once all of them should have been shown.
    test::ScriptedPrompter prompter;
};

TEST_F(ExchangeScreensTest, ImportLeagueInfoListsLeaguesAndImportsTheTickedGroups)
{
    bool left = false;
    // The screen is made with new and no parent; the callback only sets left, which the test reads
    // to tell whether the screen closed itself.
    auto* screen = new ImportLeagueInfoScreen(league, prompter, [&] { left = true; });
    EXPECT_EQ(screen->windowTitle(), "Import League Info");
    // The folder the tree shows has no trailing slash while install.path() ends in one, hence the
    // added '/'.
    EXPECT_EQ(screen->findChild<FolderTree*>("SSDir1")->folder() + '/', install.path());
    EXPECT_EQ(screen->listedFiles(), (QStringList{"Last.vrk", "Target.vrk"}));
    auto* frame = screen->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Select Information to Import");
    QStringList boxes;
    for (const auto* box : frame->findChildren<QCheckBox*>())
        boxes << box->objectName() + ' ' + box->text();
    // The expected list follows the order findChildren returns the boxes, not the numbers in their
    // names.
    EXPECT_EQ(boxes, (QStringList{"Check3D2 League Information", "Check3D1 Fantasy Teams",
                                  "Check3D4 Player Positions", "Check3D5 Fantasy Scoring System",
                                  "Check3D3 Draft Order", "SSCheck1 Rosters"}));

    // Nothing chosen, then the open league itself.
    auto* files = screen->findChild<QListWidget*>("SSFile1");
    // With no row current, pressing Import only gives this message.
    prompter.expect({"Please select a League Database", "Import League Info", Icon::Information});
    screen->findChild<QPushButton*>("Command3D1")->click();
    // Row 1 is Target.vrk, the league already open, so Import is refused again and the screen
    // stays.
    files->setCurrentRow(1);
    prompter.expect({"You have selected the current league database - please choose another",
                     "Import League Info", Icon::Warning});
    screen->findChild<QPushButton*>("Command3D1")->click();
    EXPECT_FALSE(left);

    // A double click on a file presses "&Import".
    screen->findChild<QCheckBox*>("SSCheck1")->setChecked(true);
    // Only Rosters and Fantasy Teams are ticked, so the checks below look only at the team table
    // and the rostered rows.
    screen->findChild<QCheckBox*>("Check3D1")->setChecked(true);
    files->setCurrentRow(0);
    // The first argument is the question as shown, with No as its default; the second, Yes, is the
    // answer the user gives.
    prompter.expect(
        {"WARNING: Any data that is converted will overwrite existing league info.  Therefore, it is "
         "best to perform this conversion right after you have created a new league.\r\rContinue?",
         "Import League Info", Icon::Question, Buttons::YesNo, Answer::No},
        Answer::Yes);
    prompter.expect({"League database successfully imported", "Import League Info", Icon::Information});
    // The signal is emitted directly, with no mouse event, to show that a double click runs the
    // same path as the Import button.
    emit files->itemDoubleClicked(files->item(0));
    EXPECT_TRUE(left);
    EXPECT_TRUE(prompter.done());
    Database& db = league.database();
    // The twelve teams of the sample league come across into Target's empty team table.
    EXPECT_EQ(db.scalar("select count(*) from [fantasy team names]").toInt(), 12);
    auto src = Database::open(source, OpenMode::ReadOnly);
    // The rows in round 99 must number exactly the rows, over all seasons, of the players who were
    // on a fantasy team in Last.
    EXPECT_EQ(db.scalar("select count(*) from [player info] where [round] = 99").toInt(),
              test::rowsOfRostered(db, *src));
}

// Escape reaches the screen only once it is shown and active, so the test waits for that before
// sending the key.
TEST_F(ExchangeScreensTest, EscapeLeavesImportLeagueInfoAndNothingChanges)
{
    bool left = false;
    auto* screen = new ImportLeagueInfoScreen(league, prompter, [&] { left = true; });
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(left);
    // Target's team table is still empty, so leaving by Escape imported nothing.
    EXPECT_EQ(league.database().scalar("select count(*) from [fantasy team names]").toInt(), 0);
}

TEST_F(ExchangeScreensTest, StartNewSeasonOffersTheNameAndMakesTheFile)
{
    bool left = false;
    auto* screen = new NewSeasonScreen(league, prompter, NewSeason(), [&] { left = true; });
    EXPECT_EQ(screen->windowTitle(), "Start New Season");
    auto* name = screen->findChild<QLineEdit*>("txtName");
    // The offered name is the open league's name followed by the next season, 2007, as Target is
    // in 2006 (checked at the end).
    EXPECT_EQ(name->text(), "Target 2007");
    name->setText("");
    prompter.expect({"Please enter a name for the new league database", "Start New Season", Icon::Warning});
    // createSeason returns false when refused, and the screen stays open.
    EXPECT_FALSE(screen->createSeason());

    name->setText("Last");
    // Last.vrk already exists in the install folder; answering No keeps it and makes nothing.
    prompter.expect(
        {"There already is a league database with the name 'Last'.\r\nDo you want to overwrite it?",
         "Start New Season", Icon::Question, Buttons::YesNo, Answer::No},
        Answer::No);
    EXPECT_FALSE(screen->createSeason());
    EXPECT_FALSE(left);

    name->setText("Target 2007");
    screen->findChild<QCheckBox*>("chkKeepers")->setChecked(true);
    // No bye weeks of 2007 are shipped: said, and the file is made anyway.
    prompter.expect({NewSeason::noByeWeeksWarning(2007), "Start New Season", Icon::Warning});
    prompter.expect({"The league database Target 2007.vrk for the 2007 season was created.",
                     "Start New Season", Icon::Information});
    // This time createSeason returns true and the callback has run.
    EXPECT_TRUE(screen->createSeason());
    EXPECT_TRUE(left);
    auto made = Database::open(install.file("Target 2007.vrk"), OpenMode::ReadOnly);
    EXPECT_EQ(storedSeason(*made), 2007);
    // The open league stays in 2006; the new season is written to a separate file.
    EXPECT_EQ(league.season(), 2006);
}

TEST_F(ExchangeScreensTest, BothScreensAreOnTheirMenus)
{
    const MenuTargets targets = programMenuTargets();
    ASSERT_NE(targets.target(Menus::kLeagueMaintenance, "SSCommand1"), nullptr);
    ASSERT_NE(targets.target(Menus::kDatabaseTools, "SSCommand2"), nullptr);
    QStringList captions;
    for (const auto& button : targets.menu(Menus::kDatabaseTools)->buttons)
        captions << button.caption;
    // The caption holds the ampersand accelerator and an ellipsis character; on failure the
    // captions found are printed, joined by commas.
    EXPECT_TRUE(captions.contains(QStringLiteral("Start &New Season\u2026")))
        << captions.join(',').toStdString();
}

} // namespace
} // namespace vork
