// The projection update screens: the prompt's two methods and its check, and
// the Local screen's file choice, refusals, question and messages.
#include "base/DiskErrors.h"
#include "base/League.h"
#include "exchange/ProjectionUpdateRun.h"
#include "exchange/StatPromptScreen.h"
#include "exchange/UpdateProjectionsScreen.h"
#include "ProjectionFiles.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "ui/FolderTree.h"
#include "WhenDialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace vork {
namespace {

const QString kTitle = "Update Player Projections";

// Title the update question and the "Projections Updated." message are expected to carry, whether
// they come from the Local screen or from the prompt.
class ProjectionScreensTest : public ::testing::Test
{
protected:
    // Each test starts from a fresh league "Alpha" and one update file holding a single rookie, so
    // rookies() is 0 until a merge runs. The file's date is built from the league's own season,
    // which is why a merge is later expected to set projectionsAsOf to August 15 of that season.
    void SetUp() override
    {
        install.openLeague(league, "Alpha");
        season = league.season();
        update = install.file("update.vkx");
        test::writeUpdateFile(update, {{"Rookie", "Ray", season, "CHI", "RB", {{"rushing yards", 700}}}},
                              "Draft the rookies early.", QString::number(season) + "-08-15");
    }

    // Closes the Comments screen that follows `message`, once it is up, after
    // checking what it shows.
    void exitCommentsAfter(const QString& message)
    {
        // The hook sees every message the prompter shows, and any other text returns at once. Only
        // the named message arms the dialog check, so the Comments screen is expected after that
        // message and not after an earlier one.
        prompter.whenShown = [this, message](const Message& shown) {
            if (shown.text != message)
                return;
            // commentsShown is set only after the checks and the click on Command1. A test that
            // finds it true has therefore reached a read-only Comments dialog holding the update
            // file's note.
            test::whenDialog([this](QDialog* dialog) {
                EXPECT_EQ(dialog->objectName(), "Comments");
                EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                          "Draft the rookies early.");
                EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>("Text1")->isReadOnly());
                dialog->findChild<QPushButton*>("Command1")->click();
                commentsShown = true;
            });
        };
    }

    // Counts rookie rows that also have positive fantasy points, so a row that was merged but not
    // scored is not counted. It is 0 before any merge and 1 after the one-row file is applied.
    int rookies() const
    {
        return league.database()
            .scalar(
                "select count(*) from [player info] where [last name] = 'Rookie' and [fantasy points] > 0")
            .toInt();
    }

    test::TempInstall install;
    League league;
    int season = 0;
    QString update;
    test::ScriptedPrompter prompter;
    // Set by the back callback the screens are given; a test reads true as a return to the menu.
    bool back = false;
    bool commentsShown = false;
};

// Collects the item texts in list order; a widget with no items gives an empty list.
QStringList listed(QListWidget* files)
{
    QStringList names;
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    return names;
}

TEST_F(ProjectionScreensTest, LocalScreenListsByTypeRefusesAsksAndUpdates)
{
    // A QPointer lets the test see at the end that the screen deleted itself, which a raw pointer
    // could not show.
    QPointer<UpdateProjectionsScreen> screen =
        new UpdateProjectionsScreen(league, prompter, [&] { back = true; });
    auto* files = screen->findChild<QListWidget*>("File1");
    // install.path() ends with a slash and the folder tree's folder() does not, so one is appended
    // before comparing.
    EXPECT_EQ(screen->findChild<FolderTree*>("Dir1")->folder() + '/', install.path());
    EXPECT_TRUE(screen->findChild<QRadioButton*>("optUpdate")->isChecked());
    // Without the table-opener argument, the table option stays hidden.
    EXPECT_FALSE(screen->findChild<QRadioButton*>("optTable")->isVisibleTo(screen));
    EXPECT_EQ(listed(files), QStringList{"update.vkx"});

    // With no current item, Select shows an info message and returns false before any question is
    // asked.
    files->setCurrentItem(nullptr);
    prompter.expectInfo("Please select a file");
    EXPECT_FALSE(screen->select());

    // The open league itself, under the League Database option.
    screen->findChild<QRadioButton*>("optLeague")->setChecked(true);
    // The League Database option lists .vrk files, here only the open league's own file.
    EXPECT_EQ(listed(files), QStringList{"Alpha.vrk"});
    prompter.expect(
        {"You have chosen the current database -- Please choose another database", "Error", Icon::Warning});
    // Choosing the open league is refused with a warning, and no question is asked.
    EXPECT_FALSE(screen->select());

    screen->findChild<QRadioButton*>("optUpdate")->setChecked(true);
    const QString question = "Are you sure you want update the projections using the file " + update + "?";
    // Answering No leaves the database as it was, which rookies() staying 0 confirms.
    prompter.expectQuestion(question, kTitle, Answer::No);
    EXPECT_FALSE(screen->select());
    EXPECT_EQ(rookies(), 0);

    // Gone between the list and the choice.
    QFile::rename(update, update + ".moved");
    // The question comes before the existence check. After Yes, the missing file is reported and
    // the list is refreshed to empty.
    prompter.expectQuestion(question, kTitle, Answer::Yes);
    prompter.expect({"The file " + update + " does not exist:", "File Message", Icon::Information});
    EXPECT_FALSE(screen->select());
    EXPECT_EQ(listed(files), QStringList{});
    // The file is restored and the screen is pointed at the folder again so that it is listed for
    // the double-click step.
    QFile::rename(update + ".moved", update);
    screen->setFolder(install.path());

    // A double click on the file presses Select.
    prompter.expectQuestion(question, kTitle, Answer::Yes);
    prompter.expect({"Projections Updated.", kTitle, Icon::Information});
    exitCommentsAfter("Projections Updated.");
    // Yes runs the merge, the update message, then the Comments screen. Afterwards the screen
    // calls back and schedules its own deletion.
    emit files->itemDoubleClicked(files->item(0));
    EXPECT_TRUE(commentsShown);
    EXPECT_TRUE(back);
    EXPECT_EQ(rookies(), 1); // merged and scored
    EXPECT_EQ(league.projectionsAsOf, QDate(season, 8, 15));
    // Deferred deletes run only when posted events are sent, so the QPointer turns null only after
    // this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(ProjectionScreensTest, LocalScreenHandsTablesToTheImportStudio)
{
    // Three empty files. b.TSV is listed, so the extension match ignores case, and c.txt is left
    // out.
    for (const char* name : {"a.csv", "b.TSV", "c.txt"}) {
        QFile file(install.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList opened;
    // The fourth argument receives the chosen table's full path instead of running a merge.
    auto* screen = new UpdateProjectionsScreen(
        league, prompter, [&] { back = true; }, [&](const QString& path) { opened << path; });
    auto* table = screen->findChild<QRadioButton*>("optTable");
    EXPECT_TRUE(table->isVisibleTo(screen));
    EXPECT_EQ(table->text(), "Projections or Statistics Table ('csv' or 'tsv' extention)");
    table->setChecked(true);
    auto* files = screen->findChild<QListWidget*>("File1");
    EXPECT_EQ(listed(files), (QStringList{"a.csv", "b.TSV"}));
    files->setCurrentRow(1);
    // select returns false even though the file was handed over, and the back callback is not
    // called.
    EXPECT_FALSE(screen->select());
    EXPECT_EQ(opened, QStringList{install.file("b.TSV")});
    EXPECT_FALSE(back); // the screen stays for another file
    screen->findChild<QPushButton*>("Command3D2")->click();
    EXPECT_TRUE(back);
}

TEST_F(ProjectionScreensTest, PromptWithoutNetworkSaysItCannotConnectAndLocalHandsOver)
{
    // The Local-screen factory records the window it creates, so the test can check it and then
    // delete it, since no one else does.
    QPointer<ManagedWindow> local;
    // An empty network object stands for having no network. The Check and Select buttons then each
    // report that they cannot connect.
    QPointer<StatPromptScreen> prompt = new StatPromptScreen(
        league, prompter, {}, [&] { return (local = new ManagedWindow).data(); }, [&] { back = true; });
    prompt->show();
    EXPECT_EQ(prompt->windowTitle(), "Update Stat Projections");
    EXPECT_TRUE(prompt->closeCommandDisabled());
    auto* source = prompt->findChild<QComboBox*>("cboStatSource");
    EXPECT_EQ(source->currentText(), "Tobrin Orvik");
    EXPECT_EQ(source->count(), 2);
    EXPECT_EQ(source->itemText(1), "Arvo Vellan");
    EXPECT_TRUE(prompt->findChild<QRadioButton*>("optInternet")->isChecked());
    EXPECT_EQ(prompt->findChild<QPushButton*>("Command1")->text(), "Check For Stat Update");

    prompter.expectInfo("Could not connect to web site or file not found");
    prompt->findChild<QPushButton*>("Command1")->click();
    prompter.expectInfo("Could not connect to web site or file not found");
    prompt->findChild<QPushButton*>("Command3D1")->click();
    // With the Internet method still chosen, the failed Select leaves the prompt open.
    EXPECT_TRUE(prompt->isVisible()); // still there for the Local method

    // With Local chosen, Select builds the Local window through the factory, shows it, and
    // schedules the prompt's deletion.
    prompt->findChild<QRadioButton*>("optLocal")->setChecked(true);
    prompt->findChild<QPushButton*>("Command3D1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompt.isNull());
    ASSERT_FALSE(local.isNull());
    EXPECT_TRUE(local->isVisible());
    EXPECT_FALSE(back); // the Local screen is up instead of the menu
    delete local;
}

TEST_F(ProjectionScreensTest, PromptChecksAndDownloadsForTheChosenExpert)
{
    // The stored projections date decides the version string passed with the check. For this date
    // it is expected to be "30".
    league.projectionsAsOf = QDate(2006, 1, 31);
    QStringList asked;
    StatPromptNetwork network;
    // The fakes record each call in asked. The download returns the update file written in SetUp,
    // so the merge runs on a real file.
    network.checkForStatUpdate = [&](const QString& expert, const QString& version) {
        asked << expert + '|' + version;
    };
    network.downloadUpdate = [&](const QString& expert) -> std::optional<QString> {
        asked << expert;
        return update;
    };
    QPointer<StatPromptScreen> prompt = new StatPromptScreen(
        league, prompter, network, [] { return nullptr; }, [&] { back = true; });
    // Index 1 picks the second source. Both the check and the download must receive that source's
    // name.
    prompt->findChild<QComboBox*>("cboStatSource")->setCurrentIndex(1);
    prompt->checkForStatUpdate();
    EXPECT_EQ(asked, QStringList{"Arvo Vellan|30"});

    // After a download, the update message adds a note naming the downloaded file so that it can
    // be reused with the Local option. The note is separated by CRLF pairs.
    const QString done =
        "Projections Updated.\r\n\r\nNOTE: The player database that was downloaded is called " + update +
        ", and you can use this file with the 'Local' option to update other league "
        "databases.";
    prompter.expect({done, kTitle, Icon::Information});
    exitCommentsAfter(done);
    prompt->select();
    EXPECT_EQ(asked.last(), "Arvo Vellan");
    // The chosen source is read through a static member, so it is kept beyond this screen.
    EXPECT_EQ(StatPromptScreen::statSource(), "Arvo Vellan");
    EXPECT_TRUE(commentsShown);
    EXPECT_TRUE(back);
    EXPECT_EQ(rookies(), 1);
    EXPECT_EQ(league.projectionsAsOf, QDate(season, 8, 15));

    // A download that left no file: the menu again, nothing changed.
    back = false;
    // An empty optional means nothing was downloaded. Select then only calls back: no message is
    // expected, and nothing is merged.
    network.downloadUpdate = [](const QString&) { return std::optional<QString>(); };
    auto* again = new StatPromptScreen(
        league, prompter, network, [] { return nullptr; }, [&] { back = true; });
    again->select();
    EXPECT_TRUE(back);
}

// A disk error part-way through the merge: Retry runs the whole merge again
// (the failed attempt rolled back), Cancel leaves the league as it was.
TEST_F(ProjectionScreensTest, ADiskErrorOffersRetryOfTheWholeMerge)
{
    // The expected box names the drive of the update file as DiskErrors::driveOf reports it.
    const QString box = "ERROR 57: Internal disk error on drive " + DiskErrors::driveOf(update) + ".";
    const Message diskError{box, "Disk Error", Icon::Warning, Buttons::RetryCancel, Answer::Retry};

    // Arms a failure part-way through the merge's statements.
    league.database().failStatementAfter(12);
    // Cancel makes applyProjectionFile return false.
    prompter.expect(diskError, Answer::Cancel);
    EXPECT_FALSE(applyProjectionFile(league, prompter, nullptr, update, ProjectionMerge::Source::UpdateFile));
    EXPECT_EQ(league.database().statementsBeforeFailure(), 0); // it failed
    EXPECT_EQ(rookies(), 0);
    // Not even an unscored rookie row remains, so rows written before the failure were undone.
    EXPECT_EQ(
        league.database().scalar("select count(*) from [player info] where [last name] = 'Rookie'").toInt(),
        0);
    // No transaction is left open after the failed attempt.
    EXPECT_EQ(league.database().transactionDepth(), 0);

    // The same failure point is armed again. After Retry the rerun is expected to succeed, merging
    // and scoring the rookie.
    league.database().failStatementAfter(12);
    prompter.expect(diskError, Answer::Retry);
    EXPECT_TRUE(applyProjectionFile(league, prompter, nullptr, update, ProjectionMerge::Source::UpdateFile));
    EXPECT_EQ(rookies(), 1);
    EXPECT_EQ(league.projectionsAsOf, QDate(season, 8, 15));
}

} // namespace
} // namespace vork
