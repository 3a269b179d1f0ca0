// The "Import Projections" studio: the mapping page, the preview with its
// counts and picks, Import and Cancel.
#include "exchange/ImportStudio.h"

#include "base/League.h"
#include "db/Database.h"
#include "exchange/ProjectionImport.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "WhenDialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

// The Studio league's player table is cut down to three current-season rows, two WRs named
// Williams (first names "Mike" and "Mike (TB)") and Josh Allen, and a CSV is written whose five
// data rows each land in a different preview count.
class ImportStudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        install.openLeague(league, "Studio");
        season = league.season();
        // Cleared so only the three rows added below exist and the preview counts are predictable.
        league.db->exec("delete from [Player info]");
        test::addSeasons(*league.db, {{"Williams", "Mike", season, "SD", "WR"},
                                      {"Williams", "Mike (TB)", season, "TB", "WR"},
                                      {"Allen", "Josh", season, "BUF", "QB"}});
        file = files.filePath("proj.csv");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Who,Tm,Pos,Rec,Rec_Yds\nMike Williams,NYJ,WR,70,900\nJosh Allen,BUF,QB,0,0\n"
                  "Caleb Williams,CHI,QB,0,0\nNo Position,CHI,,1,1\nBad Number,BUF,QB,x,1\n");
    }

    // Column names such as receiving yards hold spaces, so the name goes through bracket before it
    // is put in the query; the row is the player's one for the fixture's season.
    QVariant value(const QString& last, const QString& first, const QString& column)
    {
        return league.db->scalar(QStringLiteral("select %1 from [Player info] where [Last Name] = ? and "
                                                "[First Name] = ? and [Year] = ?")
                                     .arg(bracket(column)),
                                 {last, first, season});
    }

    test::TempInstall install;
    League league;
    int season = 0;
    // The CSVs are written to this temporary folder, which goes away with the fixture.
    QTemporaryDir files;
    QString file;
};

TEST_F(ImportStudioTest, MapPreviewPickAndImport)
{
    test::ScriptedPrompter prompter;
    prompter.expect({"Projections Updated.", "Update Player Projections", Icon::Information});
    // The callback drives the studio once it opens; the checks after openImportStudio read what
    // the studio left in the database.
    test::whenDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "ImportStudio");
        EXPECT_EQ(dialog->windowTitle(), "Import Projections");
        // "Who" is no spelling we know: the user says it holds the names.
        auto* who = dialog->findChild<QComboBox*>("target0");
        ASSERT_NE(who, nullptr);
        EXPECT_EQ(who->currentText(), "Ignore");
        // Rec_Yds, column 4, is recognised on its own as receiving yards.
        EXPECT_EQ(dialog->findChild<QComboBox*>("target4")->currentText(), "receiving yards");
        who->setCurrentText("Player");
        auto* columns = dialog->findChild<QTableWidget*>("columns");
        // The table's second column shows values from the Who column: here its first three
        // entries, joined by commas.
        EXPECT_EQ(columns->item(0, 1)->text(), "Mike Williams, Josh Allen, Caleb Williams");
        dialog->findChild<QPushButton*>("next")->click();

        auto* counts = dialog->findChild<QLabel*>("counts");
        EXPECT_TRUE(counts->text().contains("1 matched, 1 new, 1 ambiguous, 1 unmatched, 1 bad rows"))
            << counts->text().toStdString();
        auto* tabs = dialog->findChild<QTabWidget*>("tabs");
        // The preview opens on the ambiguous tab, where Mike Williams waits for a pick.
        EXPECT_EQ(tabs->currentWidget()->objectName(), "ambiguous");
        EXPECT_EQ(tabs->tabText(4), "Bad &rows (1)");
        auto* bad = dialog->findChild<QTableWidget*>("bad");
        EXPECT_EQ(bad->item(0, 0)->text(), "6");
        auto* pick = dialog->findChild<QComboBox*>("pick0");
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->currentText(), "(skip this row)");
        // Index 0 skips the row; index 2 chooses the TB player, as shown by the 900 yards landing
        // on "Mike (TB)" below while the SD row keeps 0.
        pick->setCurrentIndex(2);
        dialog->findChild<QPushButton*>("import")->click();
    });
    openImportStudio(league, prompter, nullptr, file);
    EXPECT_EQ(value("Williams", "Mike (TB)", "receiving yards").toInt(), 900);
    EXPECT_EQ(value("Williams", "Mike", "receiving yards").toInt(), 0);
    // Caleb Williams, who matched no one, is added as a new player with the team from his row.
    EXPECT_EQ(value("Williams", "Caleb", "NFL Team").toString(), "CHI");

    // The mapping and the pick are remembered for the next file of this header.
    test::whenDialog([](QDialog* dialog) {
        // Opening the same file again starts from the remembered mapping, so Who is already
        // Player.
        EXPECT_EQ(dialog->findChild<QComboBox*>("target0")->currentText(), "Player");
        dialog->findChild<QPushButton*>("next")->click();
        // The remembered pick settles Mike Williams and Caleb now exists, so all three named rows
        // match and none is new or ambiguous.
        EXPECT_TRUE(dialog->findChild<QLabel*>("counts")->text().contains("3 matched, 0 new, 0 ambiguous"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    openImportStudio(league, prompter, nullptr, file);
}

TEST_F(ImportStudioTest, CancelAndEscapeWriteNothing)
{
    // The names are snapshotted so that any row added by the studio would show in the comparison
    // below.
    const QString before = league.db
                               ->scalar("select group_concat([Last Name] || [First Name], ',') from "
                                        "[Player info]")
                               .toString();
    test::ScriptedPrompter prompter;
    prompter.expect(
        {"No column holds the players' names: choose Player (or First Name and Last Name) for one.",
         "Import Projections", Icon::Information});
    test::whenDialog([](QDialog* dialog) {
        dialog->findChild<QPushButton*>("next")->click(); // no name column yet: refused, page one stays
        EXPECT_TRUE(dialog->findChild<QPushButton*>("next")->isVisible());
        dialog->findChild<QComboBox*>("target0")->setCurrentText("Player");
        dialog->findChild<QPushButton*>("next")->click();
        // Back returns from the preview to the mapping page, whose combo boxes show again.
        dialog->findChild<QPushButton*>("back")->click();
        EXPECT_TRUE(dialog->findChild<QComboBox*>("target0")->isVisible());
        // Cancel is pressed on the mapping page, after a preview was reached once, and still
        // writes nothing.
        dialog->findChild<QPushButton*>("cancel")->click();
    });
    openImportStudio(league, prompter, nullptr, file);
    EXPECT_EQ(league.db->scalar("select group_concat([Last Name] || [First Name], ',') from [Player info]")
                  .toString(),
              before);
}

TEST_F(ImportStudioTest, CancelDuringTheWriteRollsBack)
{
    // The snapshot takes in receiving yards as well, so a partly written import would also show.
    const QString before = league.db
                               ->scalar("select group_concat([Last Name] || [First Name] || "
                                        "ifnull([receiving yards], ''), ',') from [Player info]")
                               .toString();
    test::ScriptedPrompter prompter;
    // This message has the program's title and no icon, unlike the studio's own messages.
    prompter.expect({"Cancel Pressed - Aborted", kAppTitle, Icon::None});
    test::whenDialog([](QDialog* dialog) {
        dialog->findChild<QComboBox*>("target0")->setCurrentText("Player");
        dialog->findChild<QPushButton*>("next")->click();
        // Cancel on the status window as soon as it shows.
        QTimer::singleShot(0, [dialog] {
            auto* status = dialog->findChild<QDialog*>("UFPStatus");
            ASSERT_NE(status, nullptr);
            status->findChild<QPushButton*>("Command1")->click();
        });
        // The zero-delay timer can only fire once an event loop runs, which here is while the
        // import shows its status window.
        dialog->findChild<QPushButton*>("import")->click();
        // The preview stays for another try.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->findChild<QPushButton*>("import")->isEnabled());
        dialog->findChild<QPushButton*>("cancel")->click();
    });
    openImportStudio(league, prompter, nullptr, file);
    EXPECT_EQ(
        league.db
            ->scalar("select group_concat([Last Name] || [First Name] || ifnull([receiving yards], ''), "
                     "',') from [Player info]")
            .toString(),
        before);
    // No transaction is left open after the cancelled write.
    EXPECT_EQ(league.db->transactionDepth(), 0);
}

TEST_F(ImportStudioTest, AFileThatIsNoTableOpensNothing)
{
    const QString binary = files.filePath("picture.csv");
    QFile out(binary);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The length is given because the bytes hold NULs, which would otherwise end the literal
    // early.
    out.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00", 11));
    out.close();
    test::ScriptedPrompter prompter;
    prompter.expect({"The file picture.csv is not a table of players: it holds binary data, not text.",
                     "Import Projections", Icon::Warning});
    // No dialog callback is set: the studio is expected not to open, only to give the warning.
    openImportStudio(league, prompter, nullptr, binary);
}

} // namespace
} // namespace vork
