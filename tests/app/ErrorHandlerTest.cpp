/*
 * Exercises commonErrorHandler, repairCompact and DatabaseRepair against a league opened in a
 * temporary install, with a scripted prompter answering each message box. Tests check the error
 * log's format and what happens when the log cannot be written. Others damage or corrupt the
 * league file on disk, then check that repair keeps readable rows, reports draft faults, leaves no
 * hidden scratch files, and never rewrites a file it refuses or cannot read. Byte comparisons of
 * the league file before and after prove the untouched cases.
 */
#include "app/RepairCompact.h"
#include "app/Startup.h"
#include "base/CommonErrorHandler.h"
#include "base/ErrorLog.h"
#include "base/League.h"
#include "db/Database.h"
#include "db/DatabaseRepair.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills one leaf page of Player info (the one holding a known player) with
// garbage, as a bad sector would.
void damagePlayerPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    // The page size is the big-endian 16-bit value at header bytes 16 and 17.
    const int pageSize = (static_cast<unsigned char>(data[16]) << 8) | static_cast<unsigned char>(data[17]);
    // Starts at page 1, so the first page, which holds that header, is never overwritten; stops at
    // the first page whose start lies at or past the file's end.
    for (qsizetype page = 1; page * pageSize < data.size(); ++page) {
        const QByteArray bytes = data.mid(page * pageSize, pageSize);
        // Only a page whose first byte is 0x0D and which holds the known player's name is chosen,
        // so exactly one page is damaged.
        if (bytes.at(0) == 0x0D && bytes.contains("LaDainian")) {
            file.seek(page * pageSize);
            // The whole page, not just its rows, is filled with 0xff bytes.
            file.write(QByteArray(pageSize, '\xff'));
            return;
        }
    }
    FAIL() << "no Player info page found";
}

class ErrorHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from a fresh league named Alpha; leaguePath is the file later damaged
        // and compared byte for byte.
        install.openLeague(league, "Alpha");
        leaguePath = install.file("Alpha.vrk");
    }

    // Repair works through hidden scratch files beside the league.
    QStringList scratchFiles() const
    {
        // Lists files whose names start with a dot, hidden ones included; an empty list means
        // repair removed all of its scratch files.
        return QDir(install.path()).entryList({".*"}, QDir::Files | QDir::Hidden);
    }

    TempInstall install;
    League league;
    ScriptedPrompter prompter;
    QString leaguePath;
};

TEST_F(ErrorHandlerTest, LogsFourLinesPerErrorExceptForALockedDatabase)
{
    // Error 3000 is a locked database: it gets its own warning and writes no log, as the next
    // check shows.
    prompter.expectWarning("Database is already in use");
    commonErrorHandler(prompter, league, 3000, "locked");
    EXPECT_FALSE(QFile::exists(install.file("vorkerr.txt")));

    // The box puts two spaces after "Description:" and the number after the text; the log uses one
    // space and gives the number its own line.
    prompter.expectWarning("Description:  Disk full (#61)").expectWarning("Description:  Bad name (#64)");
    commonErrorHandler(prompter, league, 61, "Disk full");
    commonErrorHandler(prompter, league, 64, "Bad name");
    const QStringList lines = QString::fromUtf8(contents(install.file("vorkerr.txt"))).split("\r\n");
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith("*** ") && lines[0].endsWith("  Initial Version ***"))
        << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"Error #: 61", "Description: Disk full", " "}));
    EXPECT_EQ(lines.mid(5, 4), (QStringList{"Error #: 64", "Description: Bad name", " ", ""}));
}

TEST_F(ErrorHandlerTest, UnwritableLogIsSaidAndTheProgramCarriesOn)
{
    // A folder at the log's path makes opening it for writing fail.
    QDir().mkpath(install.file("vorkerr.txt")); // a folder where the log should be
    prompter.expectStartingWith(
        "Description:  Device I/O error (#57)\r\n\r\nThis error could not be recorded in " +
            install.file("vorkerr.txt"),
        kRunTimeErrorTitle, Icon::Warning);
    // Getting past this call shows the handler returns instead of ending the program when the log
    // fails.
    commonErrorHandler(prompter, league, 57, "Device I/O error");
}

// A damaged league: "No" leaves the file untouched, "Yes" carries every
// readable row into a sound file under the same name.
TEST_F(ErrorHandlerTest, RepairOfADamagedLeagueKeepsItsReadableRows)
{
    const int before = league.db->scalar("select count(*) from [Player info]").toInt();
    league.db->close(); // the screens still hold it while the file is damaged
    damagePlayerPage(leaguePath);
    const QByteArray damaged = contents(leaguePath);
    // Overwritten by the caught error; if nothing were thrown, FAIL would end the test first.
    DbError error(0, "");
    try {
        auto db = Database::open(leaguePath, OpenMode::Shared);
        // Summing a column reads every row of the table, so the scan reaches the damaged page.
        db->scalar("select sum([rushing yards]) from [Player info]");
        FAIL() << "damage not detected";
    } catch (const DbError& e) {
        error = e;
    }
    EXPECT_EQ(error.number(), EngineError::Damaged);
    const QString question = leaguePath + " is a corrupted database.\r\rAttempt to repair?";

    prompter.expectQuestion(question, kRunTimeErrorTitle, Answer::No);
    commonErrorHandler(prompter, league, error);
    // After No, the file still holds the damaged bytes saved before.
    EXPECT_EQ(contents(leaguePath), damaged);

    prompter.expectQuestion(question, kRunTimeErrorTitle, Answer::Yes)
        .expect({"Repair of " + leaguePath + " completed successfully.\r\rPlease restart the application.",
                 "Repair Database", Icon::Information});
    commonErrorHandler(prompter, league, error);
    // Closed until a restart, but still there for the screens that hold it.
    ASSERT_TRUE(league.db);
    // league.db is kept but closed, so any query on it throws ObjectInvalid instead of answering.
    try {
        league.db->scalar("select count(*) from [Player info]");
        ADD_FAILURE() << "a closed league answered";
    } catch (const DbError& closed) {
        EXPECT_EQ(closed.number(), EngineError::ObjectInvalid);
    }
    EXPECT_EQ(scratchFiles(), QStringList());

    auto repaired = Database::open(leaguePath, OpenMode::ReadOnly);
    EXPECT_TRUE(repaired->integrityProblems().isEmpty());
    const int after = repaired->scalar("select count(*) from [Player info]").toInt();
    // One damaged page loses some rows but fewer than 60, so the count drops but stays within that
    // margin.
    EXPECT_GT(after, before - 60);
    EXPECT_LT(after, before);
    // Other tables survive whole: all 32 team names remain, and the repaired Player info has the
    // master's columns.
    EXPECT_EQ(repaired->scalar("select count(*) from [NFL team names]").toInt(), 32);
    EXPECT_EQ(repaired->columns("Player info"),
              Database::open(install.masterPath(), OpenMode::ReadOnly)->columns("Player info"));
}

TEST_F(ErrorHandlerTest, RepairCompactReopensTheLeagueAndLeavesNoScratchFile)
{
    // Deleting the older seasons frees pages, so compaction must shrink the file.
    league.db->exec("delete from [Player info] where [year] < 2006");
    const qint64 sizeBefore = QFileInfo(leaguePath).size();
    prompter
        .expectQuestion("Do you wish to repair and compact the database?", "Repair/Compact DB", Answer::Yes)
        .expect({"Repair/Compact of " + leaguePath + " completed successfully.", "Repair/Compact Database",
                 Icon::Information});
    repairCompact(prompter, league);
    ASSERT_TRUE(league.db);
    EXPECT_LT(QFileInfo(leaguePath).size(), sizeBefore);
    EXPECT_EQ(scratchFiles(), QStringList());
    EXPECT_GT(league.db->scalar("select count(*) from [Player info]").toInt(), 500);

    // A file that cannot be read at all: the original stays exactly as it was.
    league.closeLeague();
    {
        // The league is closed first so its file can be replaced with 8192 'z' bytes, which cannot
        // be read as a database.
        QFile file(leaguePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'z'));
    }
    const QByteArray garbage = contents(leaguePath);
    // The repair throws, and the checks after it show it leaves the original bytes and no scratch
    // file behind.
    EXPECT_THROW(DatabaseRepair::repairAndCompact(leaguePath), DbError);
    EXPECT_EQ(contents(leaguePath), garbage);
    EXPECT_EQ(scratchFiles(), QStringList());
}

// The draft's faults as vork-cli repair names them, in the completion
// message: what has one sound answer mended, the rest left to the user.
TEST_F(ErrorHandlerTest, RepairCompactNamesAndMendsTheDraftsFaults)
{
    const QString done = "Repair/Compact of " + leaguePath + " completed successfully.\n\n";
    // 'five' is not a whole number and -5 is a negative salary; the completion message names these
    // two faults in that order.
    league.db->exec("update [draft info] set [overall pick] = 'five'");
    league.db->exec("insert into [fantasy team names] ([Team name], [team_salary]) values ('Sharks', -5)");
    prompter
        .expectQuestion("Do you wish to repair and compact the database?", "Repair/Compact DB", Answer::Yes)
        .expect({done +
                     "Draft fault: The league's record of where its draft stands holds 'five', which is not "
                     "a whole number.\n"
                     "Draft fault: The salary of Sharks is below zero (-5).\n"
                     "The draft is now marked as not started.\n"
                     "The other faults were left as they were; they are yours to fix.",
                 "Repair/Compact Database", Icon::Information});
    repairCompact(prompter, league);
    // The draft position has one sound answer, so it is reset to 0 (not started); the negative
    // salary is left at -5.
    EXPECT_EQ(league.db->scalar("select [overall pick] from [draft info]").toInt(), 0);
    EXPECT_EQ(league.db->scalar("select [team_salary] from [fantasy team names]").toInt(), -5);
}

// A read-only league is refused before it is closed: it stays open and
// byte for byte as it was, whichever way the repair was asked for.
TEST_F(ErrorHandlerTest, ReadOnlyLeagueIsNeitherClosedNorRewritten)
{
    // Clearing every write permission makes the league read-only.
    ASSERT_TRUE(QFile::setPermissions(leaguePath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = contents(leaguePath);
    const QString refusal = "The league " + leaguePath + " is read-only; nothing was changed.";
    prompter
        .expectQuestion("Do you wish to repair and compact the database?", "Repair/Compact DB", Answer::Yes)
        .expect({refusal, "Repair/Compact Database", Icon::Warning})
        .expectQuestion(leaguePath + " is a corrupted database.\r\rAttempt to repair?", kRunTimeErrorTitle,
                        Answer::Yes)
        .expect({refusal, "Repair Database", Icon::Warning});
    repairCompact(prompter, league);
    // The damage error is tied to the league's path, so the repair it offers targets this file.
    commonErrorHandler(prompter, league, DbError(EngineError::Damaged, "damaged").inDatabase(leaguePath));
    // The league still answers queries, so neither request closed it.
    EXPECT_GT(league.db->scalar("select count(*) from [Player info]").toInt(), 500);
    EXPECT_EQ(contents(leaguePath), before);
    EXPECT_EQ(scratchFiles(), QStringList());
}

} // namespace
} // namespace vork
