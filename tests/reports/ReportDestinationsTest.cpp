/*
 * Tests how ReportDestinations delivers a finished report: as plain-text HTML, through the export
 * dialog in each format, in a preview window, and to a printer. Each test works in a temporary
 * install folder that holds a fresh league database and copies of the shipped layouts. Save
 * dialogs, questions and warnings go through a scripted prompter, which checks them against
 * expectations and records what was shown. The export dialog is driven by callbacks passed to
 * whenDialog. TearDown stops the engine and flushes deferred deletes, so no preview window from
 * one test is still present in the next.
 */
#include "reports/ReportDestinations.h"

#include "base/League.h"
#include "db/Schema.h"
#include "FixturePlayers.h"
#include "ReadBack.h"
#include "reports/ReportError.h"
#include "reports/ReportExportDialog.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreviewWindow.h"
#include "reports/ReportRequests.h"
#include "ScriptedPrompter.h"
#include "WhenDialog.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace vork {
namespace {

using test::readAll;

using test::whenDialog;

// Only visible windows count, so a preview that has been closed but not yet deleted is not
// returned.
QList<ReportPreviewWindow*> previewWindows()
{
    QList<ReportPreviewWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<ReportPreviewWindow*>(w); window && window->isVisible())
            windows << window;
    }
    return windows;
}

// Delivers pending deleteLater events at once, without running the event loop, so a window closed
// by Escape or by stopEngine is destroyed before the test checks it.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A league of the 2006 draft in an install folder holding the shipped
// layouts: `picks` picks, two to a round, by a team with a long name.
class ReportDestinationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters because the export test compares the save dialog's folder
        // with installPath verbatim.
        league.installPath = dir.path() + QLatin1Char('/');
        // The current year is stored both in the database row and on the League, so both give
        // 2006.
        league.db = Database::create(dir.filePath("league.vrk"));
        createLeagueSchema(*league.db);
        league.db->exec("insert into [league info] ([current year]) values (2006)");
        league.currentYear = 2006;
        // Copies every shipped .rpt layout so that run finds the layouts in the install folder.
        for (const QString& name : QDir(VORK_SOURCE_REPORTS).entryList({"*.rpt"}))
            QFile::copy(QStringLiteral(VORK_SOURCE_REPORTS "/") + name, dir.filePath(name));
    }
    void TearDown() override
    {
        // Closes any preview still open, then processDeletes destroys it, so previewWindows()
        // starts empty in the next test.
        ReportDestinations::stopEngine();
        processDeletes();
    }

    // Round is (pick + 1) / 2, so picks 1 and 2 are round 1 and picks 3 and 4 are round 2; 140
    // picks give 70 rounds. Odd picks go to Sharks and even picks to the long-named team.
    void addPicks(int picks)
    {
        QList<test::Season> seasons;
        for (int pick = 1; pick <= picks; ++pick)
            seasons.append({QStringLiteral("Player%1").arg(pick),
                            "Some",
                            2006,
                            "SD",
                            "WR",
                            {{"round", (pick + 1) / 2},
                             {"overall pick", pick},
                             {"Fantasy Team Name", pick % 2 ? "Sharks" : "Gentlemen Of Leisure"}}});
        test::addSeasons(*league.db, seasons);
    }

    // Swaps in a delivery hook that captures the content run produces instead of sending it
    // anywhere, then clears the hook. After that, later deliver calls in the test reach the real
    // destinations, and the lambda's reference to the local content is never used after return.
    ReportContent draftSummary()
    {
        ReportContent content;
        ReportDestinations::setDeliveryForTests([&](const ReportContent& c, ReportDestination) {
            content = c;
            return true;
        });
        EXPECT_TRUE(ReportDestinations::run(nullptr, league, prompter, ReportRequests::draftSummary()));
        ReportDestinations::setDeliveryForTests({});
        return content;
    }

    // Hidden files are listed too, so a leftover scratch file whose name starts with a dot still
    // shows up in the before/after comparisons.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    League league;
    test::ScriptedPrompter prompter;
};

// Three fantasy teams' rosters with a report total.
ReportContent rosters(bool pageBreak)
{
    ReportContent content;
    content.title = QStringLiteral("Fantasy Rosters");
    content.pageBreakAfterGroup = pageBreak;
    content.columns = {{"player", "Player", 30}, {"Position", "Pos", 4}};
    for (const QString team : {"Sharks", "Jets", "Owls"}) {
        content.lines.append({ReportLine::GroupHeader, 0, team, {}});
        content.lines.append({ReportLine::GroupHeader, 1, "Starters", {}});
        for (int i = 1; i <= 4; ++i)
            content.lines.append(
                {ReportLine::Row, 0, {}, {QStringLiteral("%1 player %2").arg(team).arg(i), "RB"}});
        content.lines.append({ReportLine::GroupFooter, 0, "Players", {"", "4"}});
    }
    content.lines.append({ReportLine::ReportFooter, 0, "All players", {"", "12"}});
    return content;
}

// The file must be the head line, then exactly ReportOutput::toText of the content, then the tail
// line.
TEST_F(ReportDestinationsTest, PlainTextHtmlWrapsTheTextAndLeavesNoScratchFile)
{
    addPicks(4);
    const ReportContent content = draftSummary();
    league.reportOutput = int(ReportDestination::PlainTextHtml);
    const QString path = dir.filePath("lists.html");
    prompter.expectFile(path);
    ReportContent lists = content;
    lists.title = "Lists";
    ASSERT_TRUE(
        ReportDestinations::deliver(nullptr, league, prompter, lists, ReportDestination::PlainTextHtml));

    ASSERT_EQ(prompter.saveDialogs().size(), 1);
    EXPECT_EQ(prompter.saveDialogs()[0].title, "Save Plain-Text HTML As");
    EXPECT_EQ(prompter.saveDialogs()[0].folder, league.installPath);
    EXPECT_EQ(prompter.saveDialogs()[0].defaultSuffix, "html");
    QStringList lines = readAll(path).split('\n');
    // The file ends with a newline, so splitting leaves one empty string at the end.
    ASSERT_EQ(lines.takeLast(), "");
    EXPECT_EQ(lines.takeFirst(), "<HTML><HEAD><TITLE>Lists</TITLE></HEAD><BODY><PRE>");
    EXPECT_EQ(lines.takeLast(), "</PRE></BODY></HTML>");
    EXPECT_EQ(lines.join('\n') + '\n', ReportOutput::toText(lists));
    // Delivery must not leave its scratch text file behind in the install folder.
    EXPECT_FALSE(files().contains("tempxyz.txt"));
    EXPECT_TRUE(prompter.seen().isEmpty());

    // Cancelled: no file, no message.
    QFile::remove(path);
    // A nullopt answer plays the user cancelling the save dialog; deliver then returns false and
    // writes nothing.
    prompter.expectFile(std::nullopt);
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, lists, ReportDestination::PlainTextHtml));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompter.seen().isEmpty());
}

TEST_F(ReportDestinationsTest, ExportDialogWritesEachFormat)
{
    addPicks(4);
    const ReportContent content = draftSummary();
    const struct
    {
        ReportExportDialog::Format format;
        QString name;
        QString startsWith;
    } cases[] = {
        {ReportExportDialog::Format::Pdf, "out.pdf", "%PDF"},
        {ReportExportDialog::Format::Html, "out.html", "<!DOCTYPE html>"},
        {ReportExportDialog::Format::Csv, "out.csv", "Pick,Fantasy Team,Player,Pos,NFL\r\n"},
        {ReportExportDialog::Format::Text, "out.txt", "Draft Summary\n"},
    };
    // For each format the dialog starts on the install folder with the title as file name and a
    // .pdf suffix, and picking a format changes the suffix. The written file must begin with that
    // format's signature.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        whenDialog([&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Export");
            auto* format = dialog->findChild<QComboBox*>("format");
            auto* fileName = dialog->findChild<QLineEdit*>("fileName");
            // The install folder and the title to start with; the suffix follows the format.
            EXPECT_EQ(QDir::fromNativeSeparators(fileName->text()), dir.filePath("Draft Summary.pdf"));
            format->setCurrentIndex(format->findData(int(c.format)));
            EXPECT_EQ(QFileInfo(fileName->text()).suffix(), ReportExportDialog::suffixOf(c.format));
            fileName->setText(c.name); // a bare name goes into the install folder
            dialog->findChild<QPushButton*>("ok")->click();
        });
        ASSERT_TRUE(
            ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::ExportFile));
        EXPECT_TRUE(readAll(dir.filePath(c.name)).startsWith(c.startsWith))
            << readAll(dir.filePath(c.name)).left(80).toStdString();
    }

    // Cancel: nothing written, nothing said.
    const QStringList before = files();
    // Cancelling the export dialog must leave the folder listing unchanged and show no message.
    whenDialog([](QDialog* dialog) { dialog->findChild<QPushButton*>("cancel")->click(); });
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::ExportFile));
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(prompter.seen().isEmpty());

    // An existing file is replaced only when the user agrees.
    prompter.expectQuestion(QDir::toNativeSeparators(dir.filePath("out.csv")) +
                                " already exists.\nDo you want to replace it?",
                            "Export", Answer::No);
    // After OK the question is answered No, so the dialog is still visible; rejecting it makes
    // deliver return false.
    whenDialog([](QDialog* dialog) {
        auto* format = dialog->findChild<QComboBox*>("format");
        format->setCurrentIndex(format->findData(int(ReportExportDialog::Format::Csv)));
        dialog->findChild<QLineEdit*>("fileName")->setText("out.csv");
        dialog->findChild<QPushButton*>("ok")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::ExportFile));
}

// A destination inside a folder that does not exist fails both the export and plain-text HTML
// paths with a Report Failed warning that starts with the same code. Neither path creates the
// folder or leaves a scratch file.
TEST_F(ReportDestinationsTest, UnwritableDestinationSaysReportFailed)
{
    addPicks(2);
    const ReportContent content = draftSummary();
    const QString missing = dir.filePath("missing/out.csv");
    prompter.expectStartingWith("Error Code: 520\nError String: ", "Report Failed", Icon::Warning);
    whenDialog([&](QDialog* dialog) {
        auto* format = dialog->findChild<QComboBox*>("format");
        format->setCurrentIndex(format->findData(int(ReportExportDialog::Format::Csv)));
        dialog->findChild<QLineEdit*>("fileName")->setText(missing);
        dialog->findChild<QPushButton*>("ok")->click();
    });
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::ExportFile));

    prompter.expectStartingWith("Error Code: 520\nError String: ", "Report Failed", Icon::Warning);
    prompter.expectFile(dir.filePath("missing/out.html"));
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::PlainTextHtml));
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
    EXPECT_FALSE(files().contains("tempxyz.txt"));
}

// A request naming a layout that is not in the install folder makes run return false with a
// warning, and no preview window opens.
TEST_F(ReportDestinationsTest, MissingLayoutSaysReportFailed)
{
    ReportRequest request = ReportRequests::draftSummary();
    request.file = "nowhere.rpt";
    prompter.expectStartingWith("Error Code: 510\nError String: ", "Report Failed", Icon::Warning);
    EXPECT_FALSE(ReportDestinations::run(nullptr, league, prompter, request));
    EXPECT_TRUE(previewWindows().isEmpty());
}

// 140 picks make 70 rounds, so the group tree has 70 top-level entries, and the report spans at
// least three pages.
TEST_F(ReportDestinationsTest, PreviewShowsPagesGroupsAndFinds)
{
    addPicks(140);
    league.reportOutput = int(ReportDestination::Preview);
    ASSERT_TRUE(ReportDestinations::run(nullptr, league, prompter, ReportRequests::draftSummary()));
    ASSERT_EQ(previewWindows().size(), 1);
    QPointer<ReportPreviewWindow> window = previewWindows().constFirst();
    EXPECT_EQ(window->windowTitle(), "Draft Summary");
    EXPECT_EQ(window->parentWidget(), nullptr);
    ASSERT_GE(window->pageCount(), 3);
    EXPECT_EQ(window->currentPage(), 1);

    // The group tree: one entry per round; the last round is on the last page.
    auto* tree = window->findChild<QTreeWidget*>("groupTree");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 70);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Round 1");
    QTreeWidgetItem* last = tree->topLevelItem(69);
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on the
    // last entry.
    tree->scrollToItem(last);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(last).center());
    EXPECT_EQ(window->currentPage(), window->pageCount());
    // Emits the signal directly instead of clicking, since the first entry may now be scrolled out
    // of view.
    tree->itemClicked(tree->topLevelItem(0), 0);
    EXPECT_EQ(window->currentPage(), 1);

    // The search goes to the page of the line it finds, and says when there is none.
    auto* search = window->findChild<QLineEdit*>("search");
    // The lower-case text is expected to find Player140, whose line is on the last page.
    QTest::keyClicks(search, "player140");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), window->pageCount());
    // A failed search returns false and leaves a status bar message that names the searched text.
    EXPECT_FALSE(window->findNext("no such player"));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("no such player"));

    // Keys: PgUp, and Escape closes (and deletes) the window.
    window->activateWindow();
    // Key clicks reach the window only once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->findChild<QLabel*>("pageLabel")->text(),
              QString("Page %1 of %2").arg(window->currentPage()).arg(window->pageCount()));
    const int page = window->currentPage();
    QTest::keyClick(window, Qt::Key_PageUp);
    EXPECT_EQ(window->currentPage(), page - 1);
    QTest::keyClick(window, Qt::Key_Escape);
    processDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ReportDestinationsTest, PageBreakOptionPutsEachRosterOnItsOwnPage)
{
    for (bool pageBreak : {false, true}) {
        SCOPED_TRACE(pageBreak);
        const ReportContent content = rosters(pageBreak);
        QPdfWriter pdf(dir.filePath("rosters.pdf"));
        QList<int> linePages;
        // linePages receives the zero-based page of each content line.
        const int pages = ReportOutput::paintPages(content, pdf, &linePages);
        ASSERT_EQ(linePages.size(), content.lines.size());
        EXPECT_EQ(pages, pageBreak ? 3 : 1);
        // Each team's lines are on the page its header is on; the report's
        // total stays with the last team.
        for (int i = 0; i < content.lines.size(); ++i)
            EXPECT_EQ(linePages[i], pageBreak ? std::min(i / 7, 2) : 0) << i;

        ReportDestinations::deliver(nullptr, league, prompter, content, ReportDestination::Preview, true);
        ASSERT_EQ(previewWindows().size(), 1);
        ReportPreviewWindow* window = previewWindows().constFirst();
        EXPECT_EQ(window->pageCount(), pageBreak ? 3 : 1);
        auto* tree = window->findChild<QTreeWidget*>("groupTree");
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(tree->topLevelItem(2)->text(0), "Owls");
        EXPECT_EQ(tree->topLevelItem(2)->child(0)->text(0), "Starters");
        tree->itemClicked(tree->topLevelItem(2), 0);
        EXPECT_EQ(window->currentPage(), pageBreak ? 3 : 1);
        // The program's end closes every preview.
        ReportDestinations::stopEngine();
        processDeletes();
        EXPECT_TRUE(previewWindows().isEmpty());
    }
}

// Runs only where no printer is installed; otherwise the test is skipped.
TEST_F(ReportDestinationsTest, PrinterWithoutPrinterSaysSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    prompter.expect({ReportDestinations::noPrinterMessage(), kAppTitle, Icon::Warning});
    league.reportCopies = 0;
    EXPECT_FALSE(
        ReportDestinations::deliver(nullptr, league, prompter, rosters(false), ReportDestination::Printer));
}

} // namespace
} // namespace vork
