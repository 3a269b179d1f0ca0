// Export Draft Results: the file's lines, and the screen's refusals and
// messages.
#include "reports/DraftResultsExport.h"

#include "base/League.h"
#include "EmptyLeagueTest.h"
#include "reports/ExportDraftResultsScreen.h"
#include "ScriptedPrompter.h"
#include "ui/FolderTree.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace vork {
namespace {

// Inserts three draft slots out of pick order and two keeper rows in each of two seasons. The
// export must therefore sort slots by pick and take keepers only from the requested season.
class DraftResultsExportTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // A pick made, a slot still open, a keeper on a slot and one kept
        // without a pick (and his row of another season).
        db->exec("insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team], [player "
                 "chosen], "
                 "[last name], [first name], [nfl team], [position], [frozen]) values "
                 "(1, 1, 1, 'Jets', 'Tomlinson, LaDainian', 'Tomlinson', 'LaDainian', 'SD', 'RB', 1), "
                 "(1, 3, 3, 'Sharks', null, null, null, null, null, 0), "
                 "(1, 2, 2, 'Bears', 'Manning, Peyton', 'Manning', 'Peyton', 'IND', 'QB', 0)");
        for (int year : {2005, 2006})
            db->exec("insert into [player info] ([last name], [first name], [year], [nfl team], [position], "
                     "[fantasy team name], [frozen], [frozen round]) values "
                     "('Johnson', 'Larry', ?, 'KC', 'RB', 'Sharks', 1, 0), "
                     "('Tomlinson', 'LaDainian', ?, 'SD', 'RB', 'Jets', 1, 1)",
                     {year, year});
    }
};

// Lines follow the overall pick. The open slot keeps its numbers with empty fields and False. The
// keeper without a pick comes last, with zeros for round and picks and his name joined without a
// space. A keeper who was also picked appears only once.
TEST_F(DraftResultsExportTest, SlotsThenKeepersWithoutAPick)
{
    EXPECT_EQ(
        DraftResultsExport::lines(*db, 2006),
        (QStringList{"1|1|1|Jets|Tomlinson, LaDainian|SD|RB|True|Tomlinson|LaDainian",
                     "1|2|2|Bears|Manning, Peyton|IND|QB|False|Manning|Peyton", "1|3|3|Sharks||||False||",
                     "0|0|0|Sharks|Johnson,Larry|KC|RB|True|Johnson|Larry"}));
    // CR LF after every line, the file replaced whole.
    const QString results = dir.filePath("results.txt");
    QFile old(results);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer file that must not show through\n");
    old.close();
    // Writing over the longer file leaves exactly four CR LF pairs and no bare newline, so none of
    // the old content remains.
    DraftResultsExport::write(*db, 2006, results);
    QFile written(results);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("1|1|1|Jets|"));
    EXPECT_TRUE(bytes.endsWith("|Johnson|Larry\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_EQ(bytes.count('\n'), 4);

    // pathIn joins the folder and the name with a single slash, even when the folder is the root.
    EXPECT_EQ(DraftResultsExport::pathIn("/home/al", "r.txt"), "/home/al/r.txt");
    EXPECT_EQ(DraftResultsExport::pathIn("/", "r.txt"), "/r.txt");
}

// The league takes over the fixture's database, and the screen opens on the install folder. The
// callback is checked as unset after the failed write and set after the successful one.
TEST_F(DraftResultsExportTest, ScreenRefusesNoNameKeepsItselfOnAFailureAndSaysCreated)
{
    League league;
    league.installPath = dir.path() + '/';
    league.currentYear = 2006;
    league.db = std::move(db);
    test::ScriptedPrompter prompter;
    bool left = false;
    auto* screen = new ExportDraftResultsScreen(league, prompter, [&] { left = true; });
    EXPECT_EQ(screen->findChild<FolderTree*>("ssDir1")->folder(), dir.path());
    auto* name = screen->findChild<QLineEdit*>("txtFileName");

    prompter.expectWarning("Please enter a filename");
    EXPECT_FALSE(screen->exportResults());

    // A folder that cannot be written: the error is said and the screen stays.
    name->setText("missing/results.txt");
    // Only the start of the message is matched: the full target path. Whatever follows it is not
    // checked.
    prompter.expectStartingWith("The draft results could not be written to " + dir.path() +
                                    "/missing/results.txt",
                                "Export Draft Results", Icon::Warning);
    EXPECT_FALSE(screen->exportResults());
    EXPECT_FALSE(left);

    name->setText("results.txt");
    const QString results = dir.path() + "/results.txt";
    prompter.expect({"File " + results + " Created", "Export Draft Results", Icon::Information});
    EXPECT_TRUE(screen->exportResults());
    EXPECT_TRUE(left);
    EXPECT_TRUE(QFile::exists(results));
}

} // namespace
} // namespace vork
