// Backup and Restore: the refusals and questions, the copy and its checks,
// the league opened again, and the screens reached from the Database Tools
// Menu.
#include "app/BackupRestore.h"

#include "base/DiskErrors.h"
#include "base/League.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "ScriptedPrompter.h"
#include "ShellFixture.h"
#include "TempInstall.h"
#include "ui/FolderTree.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

namespace vork {
namespace {

using test::ScriptedPrompter;
using Direction = BackupRestore::Direction;
using Outcome = BackupRestore::Outcome;

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file
// compares equal to an empty byte array instead of stopping the test.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes the file exactly `bytes`, so a shorter write never leaves a tail of the old
// content; an ASSERT failing here returns from this helper only, and the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Used to show that the connection answers queries and that the league holds the name it had
// before a command.
QString leagueName(Database& db)
{
    return db.scalar("select [league name] from [league info]").toString();
}

// Each test opens a fresh league "Alpha" in a temporary install, and the empty temporary folder
// `usb` is the disk that copies are written to and read from.
class BackupRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bytes and name are recorded before any command so that expectLeagueUnchanged has
        // something to compare against; requiring more than 100000 bytes leaves room to overwrite
        // 2000 bytes well inside the file in RestoreRefusesWhatIsNoSoundLeague.
        install.openLeague(league, "Alpha");
        ASSERT_TRUE(usb.isValid());
        leagueBytes = bytesOf(league.leaguePath);
        ASSERT_GT(leagueBytes.size(), 100000);
        originalName = leagueName(*league.db);
    }

    // The copy keeps the league's file name, inside the chosen folder.
    QString copyPath() const { return usb.filePath("Alpha.vrk"); }
    // Each call builds a new command on the fixture's league and prompter; the hook given to
    // setBeforeClosing records whether the league was still open when it ran, and the flag is
    // reset first so one run's result never carries into the next.
    Outcome run(Direction direction, const QString& folder)
    {
        closedWhileOpen = false;
        BackupRestore command(league, prompter, direction);
        command.setBeforeClosing([this] { closedWhileOpen = league.db && league.db->isOpen(); });
        return command.run(folder);
    }
    // The confirmation question is asked first in both directions, with a different text and title
    // for each; `answer` defaults to Yes so that the command goes on.
    void expectQuestion(Direction direction, const QString& folder, Answer answer = Answer::Yes)
    {
        if (direction == Direction::Backup)
            prompter.expectQuestion("Are you sure you want to backup the file to " + folder + "?", "Backup",
                                    answer);
        else
            prompter.expectQuestion("Are you sure you want to restore the file from " + folder + "?",
                                    "Restore", answer);
    }
    // The league as it was, open and answering.
    void expectLeagueUnchanged()
    {
        EXPECT_TRUE(bytesOf(league.leaguePath) == leagueBytes);
        ASSERT_TRUE(league.db && league.db->isOpen());
        EXPECT_EQ(leagueName(*league.db), originalName);
    }
    // Hidden files are listed too, so a leftover hidden temporary file would show up in the
    // comparison and fail it.
    QStringList filesOnUsb() const
    {
        return QDir(usb.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    test::TempInstall install;
    League league;
    ScriptedPrompter prompter;
    QTemporaryDir usb;
    QByteArray leagueBytes;
    QString originalName;
    // Stays false when a command refuses before it reaches the point of closing the league.
    bool closedWhileOpen = false;
};

// The install folder, however it is written, is refused before any question.
TEST_F(BackupRestoreTest, TheInstallFolderIsRefusedBeforeAnyQuestion)
{
    // The install folder is tried four ways: as given, made absolute, through a symbolic link
    // inside usb, and through a subfolder followed by "..". Each must be refused, so comparing the
    // text of the paths would not be enough.
    const QString link = usb.filePath("link");
    ASSERT_TRUE(QFile::link(QDir(install.path()).absolutePath(), link));
    // The "help" folder is made so that "help/.." passes through a folder that exists.
    ASSERT_TRUE(QDir().mkpath(install.file("help")));
    for (const QString& folder :
         {install.path(), QDir(install.path()).absolutePath(), link, install.path() + "help/.."}) {
        // The warning is queued before each run; no confirmation question is queued for either
        // direction.
        prompter.expect({"You can not backup the file to the same directory", "Error", Icon::Warning});
        EXPECT_EQ(run(Direction::Backup, folder), Outcome::Refused) << folder.toStdString();
        prompter.expect({"You can not restore the file from the same directory", "Error", Icon::Warning});
        EXPECT_EQ(run(Direction::Restore, folder), Outcome::Refused) << folder.toStdString();
    }
    expectLeagueUnchanged();
    // Neither direction got as far as closing the league.
    EXPECT_FALSE(closedWhileOpen);
}

// Backup over an existing copy asks first; Cancel leaves both files as they
// were, OK replaces the copy with the whole league, which is open again.
TEST_F(BackupRestoreTest, BackupOverAnExistingCopyAsksFirst)
{
    // A short text that differs from the league's bytes, so any overwrite or partial copy shows in
    // the comparison.
    const QByteArray old("an older copy that must stay as it is");
    writeBytes(copyPath(), old);
    // The replace prompt is built once and answered twice; its lines are broken with CR LF.
    const Message replace{"The file Alpha.vrk already exists on " + usb.path() +
                              "\r\n\r\nChoose OK to replace file, Cancel to stop.",
                          "File Message", Icon::Information, Buttons::OkCancel, Answer::Ok};

    // The first run answers No to the opening question, and the second answers Yes, then Cancel at
    // the replace prompt; both end Refused, and the league is never closed.
    expectQuestion(Direction::Backup, usb.path(), Answer::No);
    EXPECT_EQ(run(Direction::Backup, usb.path()), Outcome::Refused);
    expectQuestion(Direction::Backup, usb.path());
    prompter.expect(replace, Answer::Cancel);
    EXPECT_EQ(run(Direction::Backup, usb.path()), Outcome::Refused);
    EXPECT_TRUE(bytesOf(copyPath()) == old);
    expectLeagueUnchanged();
    EXPECT_FALSE(closedWhileOpen);

    expectQuestion(Direction::Backup, usb.path());
    prompter.expect(replace, Answer::Ok);
    prompter.expect({"Database successfully backed up", "Backup", Icon::Information});
    EXPECT_EQ(run(Direction::Backup, usb.path()), Outcome::Copied);
    EXPECT_TRUE(closedWhileOpen); // the screens closed while the league was still open
    // The copy matches the bytes taken in SetUp, so it holds the whole league as it was before the
    // command.
    EXPECT_TRUE(bytesOf(copyPath()) == leagueBytes);
    // Only the copy is left in the folder, with no temporary file beside it.
    EXPECT_EQ(filesOnUsb(), QStringList{"Alpha.vrk"});
    expectLeagueUnchanged();
    // The reopened league accepts a write once the backup is done.
    league.db->exec("update [league info] set [league name] = 'Changed after'");

    // A folder written with a trailing separator, and the root's way of it.
    EXPECT_EQ(BackupRestore::copyPathIn("/media/usb/", "Alpha.vrk"), "/media/usb/Alpha.vrk");
    // The root folder gets no second separator: "/" gives "/Alpha.vrk", not "//Alpha.vrk".
    EXPECT_EQ(BackupRestore::copyPathIn("/", "Alpha.vrk"), "/Alpha.vrk");
}

// The question comes before the check for a copy, and the missing copy is reported without the
// league ever being closed.
TEST_F(BackupRestoreTest, RestoreFromAFolderWithoutACopyChangesNothing)
{
    expectQuestion(Direction::Restore, usb.path());
    prompter.expect(
        {"The file Alpha.vrk does not exist on " + usb.path(), "File Message", Icon::Information});
    EXPECT_EQ(run(Direction::Restore, usb.path()), Outcome::Refused);
    expectLeagueUnchanged();
    EXPECT_FALSE(closedWhileOpen);
}

// Only a readable league database replaces the league.
TEST_F(BackupRestoreTest, RestoreRefusesWhatIsNoSoundLeague)
{
    // A copy of the league with a page in its middle overwritten.
    QByteArray damaged = leagueBytes;
    const qsizetype page = 4096;
    // The middle offset is rounded down to a multiple of `page`. For a 200000-byte league, 200000
    // / 4096 = 48 and 48 / 2 = 24, so middle = 24 * 4096 = 98304, and bytes 98312 to 100311 are
    // overwritten with a fill byte.
    const qsizetype middle = (damaged.size() / page / 2) * page;
    damaged.replace(middle + 8, 2000, QByteArray(2000, '\xA5'));
    // A database that opens as a database but has none of the league's tables.
    const QString foreign = usb.filePath("foreign.db");
    {
        // The connection goes when the block ends, before bytesOf reads the file.
        auto db = Database::create(foreign);
        db->exec("create table [notes] ([text] TEXT)");
        db->exec("insert into [notes] values ('not a league')");
    }
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* problem;
    };
    // A sound copy of the league whose user_version is raised to 999, which must be reported as
    // made by a newer version.
    QByteArray newer;
    {
        const QString made = usb.filePath("newer.vrk");
        writeBytes(made, leagueBytes);
        // The change is made on a separate file, so the fixture's open league keeps its own
        // user_version.
        auto db = Database::open(made, OpenMode::Shared);
        db->exec("pragma user_version = 999");
        // The connection is released before the bytes are read, so the raised version is in the
        // file.
        db.reset();
        newer = bytesOf(made);
    }
    // Each case pairs the bytes with the start of the reason that leagueProblem must give; where
    // the expected text ends in "(", the detail that follows it is not compared.
    const Case cases[] = {
        {"newer", newer, "it was made by a newer version of VORK"},
        {"damaged", damaged, "it is damaged ("},
        {"foreign", bytesOf(foreign), "it lacks the league's tables [Player info], [NFL team names]"},
        {"text", "Alpha's league, typed out\n", "it can not be read as a database ("},
        {"empty", "", "it lacks the league's tables [Player info]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(copyPath(), c.bytes);
        // The reason is checked directly, and then again in the command's warning, whose text must
        // begin with the same reason.
        EXPECT_TRUE(BackupRestore::leagueProblem(copyPath()).startsWith(c.problem))
            << BackupRestore::leagueProblem(copyPath()).toStdString();
        expectQuestion(Direction::Restore, usb.path());
        prompter.expectStartingWith("The file Alpha.vrk on " + usb.path() +
                                        " can not be restored: " + c.problem,
                                    "Restore", Icon::Warning);
        EXPECT_EQ(run(Direction::Restore, usb.path()), Outcome::Refused);
        // seen() holds the messages in the order they were shown, so the last one is the warning,
        // which must end by saying that the league was left as it was.
        EXPECT_TRUE(prompter.seen().last().text.endsWith(".\r\n\r\nThe current league was left as it was."));
        expectLeagueUnchanged();
        EXPECT_FALSE(closedWhileOpen);
    }
}

// A sound copy replaces the league, which is open again on what was restored.
TEST_F(BackupRestoreTest, RestoreBringsBackTheCopy)
{
    // The copy is made by a real backup, so it starts as the league's exact bytes.
    expectQuestion(Direction::Backup, usb.path());
    prompter.expect({"Database successfully backed up", "Backup", Icon::Information});
    ASSERT_EQ(run(Direction::Backup, usb.path()), Outcome::Copied);
    // The restore must undo this change: afterwards the name is back to originalName.
    league.db->exec("update [league info] set [league name] = 'Changed after the backup'");
    // A copy of an auction, made before the league's layout had auto-pick.
    {
        // The copy is edited into an older layout, with auction style on, the auto_pick column
        // dropped and user_version 1; the restore must still accept it.
        auto copy = Database::open(copyPath(), OpenMode::Shared);
        copy->exec("update [league info] set [auction_style] = 1");
        copy->exec("alter table [league info] drop column [auto_pick]");
        copy->exec("pragma user_version = 1");
    }
    // These bytes must still be on usb after the restore, which shows that the restore reads the
    // copy without changing it.
    const QByteArray copied = bytesOf(copyPath());
    // Auction style is off in the open league, so seeing it true after the restore shows the
    // values were read again from the restored file.
    ASSERT_FALSE(league.auctionStyle);

    expectQuestion(Direction::Restore, usb.path());
    prompter.expect({"Database successfully restored", "Restore", Icon::Information});
    EXPECT_EQ(run(Direction::Restore, usb.path()), Outcome::Copied);
    ASSERT_TRUE(league.db->isOpen());
    EXPECT_EQ(leagueName(*league.db), originalName);
    EXPECT_TRUE(bytesOf(copyPath()) == copied);
    // Its values are the program's now, in this program's layout.
    EXPECT_TRUE(league.auctionStyle);
    // The dropped column is back in the restored league.
    EXPECT_TRUE(league.db->columns("league info").contains("auto_pick"));
    EXPECT_EQ(filesOnUsb(), QStringList{"Alpha.vrk"});
    // No temporary or side file is left beside the league in the install folder.
    EXPECT_EQ(QDir(install.path()).entryList({".*.tmp", "*.vrk.*"}, QDir::Files | QDir::Hidden),
              QStringList());

    // A read-only league is kept as it is.
    ASSERT_TRUE(QFile::setPermissions(league.leaguePath, QFile::ReadOwner | QFile::ReadGroup));
    // With the league file read-only, the restore is refused before the league is closed.
    expectQuestion(Direction::Restore, usb.path());
    prompter.expect({"The league " + league.leaguePath + " is read-only; nothing was changed.", "Restore",
                     Icon::Warning});
    EXPECT_EQ(run(Direction::Restore, usb.path()), Outcome::Refused);
    EXPECT_FALSE(closedWhileOpen);
}

// A folder gone between the question and the copy: the path error is said,
// the command stops, and the league is open again all the same.
TEST_F(BackupRestoreTest, AFailedCopyStillOpensTheLeagueAgain)
{
    // A subfolder of usb that can be deleted while the command runs.
    const QString folder = usb.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The hook runs as each message is shown, and the first one titled "Backup" is the
    // confirmation question, so the folder is gone before the copy starts.
    prompter.whenShown = [&](const Message& message) {
        if (message.title == "Backup")
            QDir(folder).removeRecursively();
    };
    expectQuestion(Direction::Backup, folder);
    prompter.expect({"ERROR 76: That path doesn't exist.", "Disk Error", Icon::Warning});
    // The outcome is Stopped, not Refused, and the hook shows that the league was closed before
    // the copy failed; expectLeagueUnchanged then finds it open again.
    EXPECT_EQ(run(Direction::Backup, folder), Outcome::Stopped);
    EXPECT_TRUE(closedWhileOpen);
    EXPECT_FALSE(QFileInfo::exists(folder));
    expectLeagueUnchanged();
}

// Unmounts a small file system whatever the test's end.
class SmallDisk
{
public:
    // Mounts a 64k tmpfs over `folder` by running the mount program, which needs root; mounted()
    // lets a test skip when the mount failed.
    explicit SmallDisk(const QString& folder) : m_folder(folder)
    {
        m_mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder}) == 0;
    }
    // Unmounts only what this object mounted. Because it runs when the object leaves scope, this
    // also happens after a failed ASSERT.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_folder});
    }
    // Copying is forbidden, so the same mount is never unmounted twice.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A full disk says so naming the drive; Retry tries the copy again, Cancel
// stops with the old copy whole and the league open again.
TEST_F(BackupRestoreTest, AFullDiskOffersRetryAndLeavesBothFilesWhole)
{
    // The mount covers whatever was in usb, so the copy below is written onto the 64k file system.
    SmallDisk disk(usb.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system could be mounted (needs root)";
    // 20000 bytes fit on the 64k disk, but the league, over 100000 bytes by SetUp's check, cannot,
    // so the backup must meet a full disk.
    const QByteArray old(20000, 'o');
    writeBytes(copyPath(), old);
    const Message full{"ERROR 61: Disk " + usb.path() + " is full.", "Disk Error", Icon::Warning,
                       Buttons::RetryCancel, Answer::Retry};
    expectQuestion(Direction::Backup, usb.path());
    prompter.expect({"The file Alpha.vrk already exists on " + usb.path() +
                         "\r\n\r\nChoose OK to replace file, Cancel to stop.",
                     "File Message", Icon::Information, Buttons::OkCancel, Answer::Ok});
    // Retry brings the same full-disk message again, and Cancel then stops; the old copy is still
    // whole afterwards, so the new copy was never written over it in place.
    prompter.expect(full, Answer::Retry);
    prompter.expect(full, Answer::Cancel);
    EXPECT_EQ(run(Direction::Backup, usb.path()), Outcome::Stopped);
    EXPECT_TRUE(bytesOf(copyPath()) == old);
    EXPECT_EQ(filesOnUsb(), QStringList{"Alpha.vrk"});
    expectLeagueUnchanged();
}

// vork-cli backup and restore as other programs: child processes on real files.
class BackupCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The league is only created, not opened, in this process, so each child works on files
        // that no connection here holds.
        leaguePath = install.createLeague("Alpha");
        leagueBytes = bytesOf(leaguePath);
        ASSERT_TRUE(usb.isValid());
    }
    // run goes through test::runCli, while runLimited builds its own QProcess so that it can set
    // limits in the child.
    test::ChildRun run(const QStringList& args) { return test::runCli(install, args); }
    // A child whose files may grow to `limit` bytes; past it a write either
    // fails (EFBIG) or, as by default, stops the child with a signal.
    test::ChildRun runLimited(const QStringList& args, rlim_t limit, bool stopped)
    {
        QProcess child;
        // The modifier runs in the child after fork and before exec, so the limit and the SIGXFSZ
        // handling affect only the child, never the test process.
        child.setChildProcessModifier([limit, stopped] {
            // The soft and hard limits are both set, so the child cannot raise its limit again.
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            ::signal(SIGXFSZ, stopped ? SIG_DFL : SIG_IGN);
        });
        // A child that cannot be started gives a default ChildRun.
        if (!test::startChild(child, QStringList{"--root", install.path()} + args))
            return {};
        return test::finishChild(child);
    }
    QString copyPath() const { return usb.filePath("Alpha.vrk"); }

    test::TempInstall install;
    QString leaguePath;
    QByteArray leagueBytes;
    QTemporaryDir usb;
};

TEST_F(BackupCommandTest, QuestionsNeedYesAndTheLeagueGoesBothWays)
{
    const QString folder = usb.path();
    // Without --yes the question counts as answered No: exit code 1, the question quoted on stderr
    // with the hint, and no copy made.
    test::ChildRun r = run({"backup", "Alpha", folder});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: Are you sure you want to backup the file to " + folder +
                         "? (answered No; use --yes)\n");
    EXPECT_FALSE(QFile::exists(copyPath()));

    // The same-folder refusal comes even with --yes.
    r = run({"backup", "Alpha", install.path(), "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: You can not backup the file to the same directory\n");

    r = run({"backup", "Alpha", folder, "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Database successfully backed up\n");
    EXPECT_TRUE(bytesOf(copyPath()) == leagueBytes);

    {
        // The league is changed after the backup, so a restore must bring back the backed-up bytes
        // exactly.
        auto db = Database::open(leaguePath, OpenMode::Shared);
        db->exec("update [league info] set [league name] = 'Changed after the backup'");
    }
    const QByteArray changed = bytesOf(leaguePath);
    // Again without --yes, the restore is refused and the changed league is kept byte for byte.
    r = run({"restore", "Alpha", folder});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: Are you sure you want to restore the file from " + folder +
                         "? (answered No; use --yes)\n");
    EXPECT_TRUE(bytesOf(leaguePath) == changed);
    r = run({"restore", "Alpha", folder, "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Database successfully restored\n");
    EXPECT_TRUE(bytesOf(leaguePath) == leagueBytes);

    // Nothing to restore, or nothing that is a league: the league stays.
    QTemporaryDir empty;
    // An empty folder has no copy to restore, and the next run puts a text file there, which is
    // refused as unreadable.
    r = run({"restore", "Alpha", empty.path(), "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: The file Alpha.vrk does not exist on " + empty.path() + "\n");
    writeBytes(empty.filePath("Alpha.vrk"), "not a league\n");
    r = run({"restore", "Alpha", empty.path(), "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("error: The file Alpha.vrk on " + empty.path() +
                                 " can not be restored: it can not be read as a database"))
        << r.err.toStdString();
    EXPECT_TRUE(bytesOf(leaguePath) == leagueBytes);
}

// A copy that cannot be finished, because a write fails or because the
// program is stopped half-way, leaves the file it was to replace whole.
TEST_F(BackupCommandTest, ACopyCutShortLeavesTheOldFileWhole)
{
    const QByteArray old("an older copy that must stay as it is");
    const QString drive = DiskErrors::driveOf(usb.path());
    // A third of the league's size: for a 300000-byte league, each file the child writes may reach
    // 100000 bytes, so a full copy of the league can never be finished.
    const rlim_t limit = static_cast<rlim_t>(leagueBytes.size() / 3);
    // The test makes one round in which the write fails and one in which the child is ended by the
    // signal.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped by a signal" : "a write failing");
        // The old copy is written again each round, because the previous round ended with usb
        // holding the league's bytes.
        writeBytes(copyPath(), old);
        const test::ChildRun backup = runLimited({"backup", "Alpha", usb.path(), "--yes"}, limit, stopped);
        EXPECT_TRUE(bytesOf(copyPath()) == old);
        EXPECT_TRUE(bytesOf(leaguePath) == leagueBytes);

        // The copy is now a sound league, so the restore is not refused as unsound and has to
        // write the whole league, which goes past the limit.
        writeBytes(copyPath(), leagueBytes);
        const test::ChildRun restore = runLimited({"restore", "Alpha", usb.path(), "--yes"}, limit, stopped);
        EXPECT_TRUE(bytesOf(leaguePath) == leagueBytes);
        // Opened read-only, the league must show no integrity problems, not merely the same bytes.
        auto db = Database::open(leaguePath, OpenMode::ReadOnly);
        EXPECT_EQ(db->integrityProblems(), QStringList());

        if (stopped) {
            // A child ended by the signal is expected to report code -1, and its output is not
            // compared.
            EXPECT_EQ(backup.code, -1);
            EXPECT_EQ(restore.code, -1);
            continue;
        }
        for (const test::ChildRun& r : {backup, restore}) {
            EXPECT_EQ(r.code, 1);
            // The failing write is reported as error 57, naming the drive that DiskErrors::driveOf
            // gives for usb.
            EXPECT_EQ(r.err, "error: ERROR 57: Internal disk error on drive " + drive + ".\n");
            EXPECT_EQ(r.out, "");
        }
        // Neither folder keeps a temporary or partial file beside the two leagues.
        EXPECT_EQ(QDir(usb.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alpha.vrk"});
        EXPECT_EQ(QDir(install.path()).entryList({"Alpha*", ".Alpha*"}, QDir::Files | QDir::Hidden),
                  QStringList{"Alpha.vrk"});
    }
}

// A full removable disk: the error 61 message naming its drive, both files whole.
TEST_F(BackupCommandTest, AFullDiskIsSaidAndChangesNothing)
{
    SmallDisk disk(usb.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system could be mounted (needs root)";
    const QByteArray old(20000, 'o');
    writeBytes(copyPath(), old);
    // The full disk is reported through the command line the same way: exit code 1, error 61
    // naming the folder, and both files unchanged.
    const test::ChildRun r = run({"backup", "Alpha", usb.path(), "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: ERROR 61: Disk " + usb.path() + " is full.\n");
    EXPECT_TRUE(bytesOf(copyPath()) == old);
    EXPECT_EQ(QDir(usb.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alpha.vrk"});
    EXPECT_TRUE(bytesOf(leaguePath) == leagueBytes);
}

// Each test runs the real screens through ShellFixture, with Alpha opened in SetUp.
class BackupScreenTest : public test::ShellFixture
{
protected:
    void SetUp() override { openAlpha(); }
    // Looks for a button by that name first, then a label, and gives an empty text when neither is
    // found.
    QString textOf(const char* name) const
    {
        auto* button = controller.currentWindow()->findChild<QAbstractButton*>(name);
        if (button)
            return button->text();
        auto* label = controller.currentWindow()->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    void escape()
    {
        // The window is made active and the click waits for it, so Escape reaches the screen;
        // settle then lets the closing and the hand-over back to the menu run.
        QWidget* window = controller.currentWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        test::settle();
    }
};

// Both screens from the Database Tools Menu, with their captions; Escape
// presses "&Cancel"; the backup closes every other window before it closes
// the league, and hands back to the menu with the league open again.
TEST_F(BackupScreenTest, BackupAndRestoreFromTheDatabaseToolsMenu)
{
    QTemporaryDir usb;
    ASSERT_TRUE(usb.isValid());
    // Command3D8 opens the Database Tools Menu, "Form21".
    press("Command3D8");
    ASSERT_EQ(current(), "Form21");
    struct Screen
    {
        const char* button;
        const char* form;
        const char* title;
        const char* heading;
        const char* action;
    };
    // Each screen is opened from the menu, its captions are checked, and Escape must bring back
    // Form21, because Escape presses "&Cancel".
    for (const Screen& s :
         {Screen{"Command3D2", "Form20", "Backup", "Backup the database Alpha.vrk to:", "&Backup"},
          Screen{"Command3D1", "Form22", "Restore", "Restore the database Alpha.vrk from:", "&Restore"}}) {
        press(s.button);
        ASSERT_EQ(current(), s.form);
        auto* screen = qobject_cast<ManagedWindow*>(controller.currentWindow());
        EXPECT_EQ(screen->windowTitle(), s.title);
        EXPECT_TRUE(screen->closeCommandDisabled());
        EXPECT_EQ(textOf("Label1"), s.heading);
        EXPECT_EQ(textOf("Command3D1"), s.action);
        EXPECT_EQ(textOf("Command3D2"), "&Cancel");
        EXPECT_NE(screen->findChild<FolderTree*>("ssDir1"), nullptr);
        escape();
        EXPECT_EQ(current(), "Form21");
    }

    // The backup screen is opened again; the refusal for the install folder leaves it open on
    // Form20.
    press("Command3D2");
    auto* folders = controller.currentWindow()->findChild<FolderTree*>("ssDir1");
    folders->setFolder(install.path());
    prompter.expect({"You can not backup the file to the same directory", "Error", Icon::Warning});
    press("Command3D1");
    EXPECT_EQ(current(), "Form20");

    // A window left open elsewhere that may read the league.
    auto* board = new ManagedWindow;
    board->setObjectName("Board");
    board->show();
    folders->setFolder(usb.path());
    EXPECT_EQ(folders->folder(), usb.path());
    EXPECT_EQ(textOf("folder"), usb.path());
    prompter.expectQuestion("Are you sure you want to backup the file to " + usb.path() + "?", "Backup",
                            Answer::Yes);
    prompter.expect({"Database successfully backed up", "Backup", Icon::Information});
    press("Command3D1");
    EXPECT_EQ(current(), "Form21");
    EXPECT_EQ(test::visibleScreens(), QStringList{"Form21"});
    // The copy equals the league file as it is now, after the league was reopened.
    EXPECT_TRUE(bytesOf(usb.filePath("Alpha.vrk")) == bytesOf(league.leaguePath));
    ASSERT_TRUE(league.db->isOpen());
    // The reopened league still answers queries on its player table.
    EXPECT_GT(league.db->scalar("select count(*) from [Player info]").toInt(), 0);
}

} // namespace
} // namespace vork
