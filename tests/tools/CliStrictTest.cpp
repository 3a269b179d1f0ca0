// vork-cli refuses what it does not understand before it writes, says why a
// command changed nothing, and replaces a file the user named only by a
// whole new one.
#include "ChildCli.h"
#include "db/Database.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vork {
namespace {

using CliRun = test::ChildRun;
using test::cliOn;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A league of two human teams with a sequential order of `rounds`, its draft started.
QString startedLeague(const test::TempInstall& install, const QString& name, int rounds)
{
    const auto run = cliOn(install);
    const QString league = install.createLeague(name);
    for (const char* team : {"Sharks", "Jets"})
        EXPECT_EQ(run({"team", "add", name, team}).code, 0);
    EXPECT_EQ(run({"order", name, "--kind", "sequential", "--rounds", QString::number(rounds), "--first",
                   "Sharks,Jets"})
                  .code,
              0);
    EXPECT_EQ(run({"draft", name, "start", "--yes"}).code, 0);
    return league;
}

struct Refusal
{
    QStringList args;
    int code;
    QString message; // a part of standard error
};

// Each refused command line leaves the league's bytes as they were.
void expectRefusedUntouched(const test::TempInstall& install, const QString& league,
                            const QList<Refusal>& refusals)
{
    const auto run = cliOn(install);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const QByteArray before = contents(league);
        const CliRun refused = run(r.args);
        EXPECT_EQ(refused.code, r.code);
        EXPECT_TRUE(refused.err.contains(r.message)) << refused.err.toStdString();
        if (r.code == 2) {
            EXPECT_TRUE(refused.err.contains("usage: vork-cli")) << refused.err.toStdString();
        }
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(contents(league) == before);
    }
}

TEST(CliStrict, UnknownOptionsAreRefusedWithTheUsageBeforeAnythingIsWritten)
{
    test::TempInstall install;
    const QString league = startedLeague(install, "Alpha", 2);
    ASSERT_EQ(cliOn(install)({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    expectRefusedUntouched(
        install, league,
        {
            {{"settings", "Alpha", "--auto-pick", "on", "--bogus"}, 2, "settings: unknown option --bogus"},
            {{"draft", "Alpha", "pick", "Brady, Tom", "--bogus"}, 2, "draft pick: unknown option --bogus"},
            {{"draft", "Alpha", "skip", "--all"}, 2, "draft skip: unknown option --all"},
            {{"draft", "Alpha", "enter", "1", "Brady, Tom", "--force"}, 2, "unknown option --force"},
            {{"draft", "Alpha", "bogus"}, 2, "draft commands: start,"},
            {{"draft", "Alpha", "start", "--yes", "--yes"}, 2, "draft start: --yes is given twice"},
            {{"freeze", "Alpha", "Jets", "Brees, Drew", "--overide"}, 2, "freeze: unknown option --overide"},
            {{"unfreeze", "Alpha", "--all", "Manning, Peyton"}, 2, "unfreeze"},
            {{"order", "Alpha", "--kind", "sequential", "--rounds", "3", "--yes", "--frist", "Jets,Sharks"},
             2,
             "order: unknown option --frist"},
            {{"order", "Alpha", "--add-slot", "2", "--delete-slot", "3"}, 2, "one change at a time"},
            {{"order", "Alpha", "--time", "1"}, 2, "order: --time needs a value"},
            {{"team", "add", "Alpha", "Owls", "--owner"}, 2, "team add: --owner needs a value"},
            {{"team", "delete", "Alpha", "Jets", "--forse"}, 2, "team delete: unknown option --forse"},
            {{"trade", "Alpha", "Sharks", "Jets", "--give-picks", "3"},
             2,
             "trade: unknown option --give-picks"},
            {{"standings", "Alpha", "--bogus"}, 2, "standings: unknown option --bogus"},
            {{"update-points", "Alpha", "extra"}, 2, "update-points: unexpected argument 'extra'"},
        });
    // An image is not drawn for a command line that is not understood.
    const CliRun board =
        cliOn(install)({"board", "Alpha", "--png", install.file("b.png"), "--colour", "red"});
    EXPECT_EQ(board.code, 2);
    EXPECT_FALSE(QFile::exists(install.file("b.png")));
}

// Numbers are digits and nothing else: no sign, exponent, trailing letters or
// blank, never read as the number they start with.
TEST(CliStrict, NumbersAreRefusedUnlessWhollyDigits)
{
    test::TempInstall install;
    const QString league = startedLeague(install, "Alpha", 2);
    ASSERT_EQ(cliOn(install)({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    QList<Refusal> refusals;
    for (const QString number : {"-3", "1e9", "2abc", "", "+3", " 3"}) {
        refusals << Refusal{{"order", "Alpha", "--kind", "sequential", "--rounds", number, "--yes"},
                            1,
                            "You must enter the number of draft rounds"}
                 << Refusal{{"order", "Alpha", "--add-slot", number}, 2, "--add-slot is a whole number"}
                 << Refusal{{"order", "Alpha", "--set-team", number, "Jets"}, 2, "is a whole number"}
                 << Refusal{{"order", "Alpha", "--time", number, "30"}, 2, "is a whole number"}
                 << Refusal{{"draft", "Alpha", "remove", number}, 2, "An overall pick is a whole number"}
                 << Refusal{{"freeze", "Alpha", "--slot", number, "Brady, Tom"}, 2, "is a whole number"}
                 << Refusal{{"remaining", "Alpha", "--top", number}, 2, "--top is a whole number"};
    }
    expectRefusedUntouched(install, league, refusals);

    // An auction's rounds: "-3" was read as 3, "1e9" as 1, "2abc" as 2.
    const QString auction = install.createLeague("Auction");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(cliOn(install)({"team", "add", "Auction", team}).code, 0);
    Database::open(auction, OpenMode::Shared)->exec("update [league info] set [auction_style] = 1");
    QList<Refusal> rounds;
    for (const QString number : {"-3", "1e9", "2abc", "", "0"})
        rounds << Refusal{{"draft", "Auction", "start", "--rounds", number, "--yes"},
                          1,
                          "An auction draft needs its number of rounds: --rounds R, a whole number from 1"};
    expectRefusedUntouched(install, auction, rounds);
}

// A bid is an auction's, and so is a buyer: given anywhere else they are
// refused, not stored or passed over.
TEST(CliStrict, ABidOutsideAnAuctionIsRefused)
{
    test::TempInstall install;
    const QString league = startedLeague(install, "Alpha", 2);
    const auto run = cliOn(install);
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    ASSERT_EQ(run({"draft", "Alpha", "skip"}).code, 0);
    const QString picks = "Only an auction league prices its picks: leave out --bid";
    const QString keepers = "Only an auction league prices its keepers: leave out --bid";
    expectRefusedUntouched(
        install, league,
        {
            {{"draft", "Alpha", "pick", "Brady, Tom", "--bid", "1000000"}, 1, picks},
            {{"draft", "Alpha", "enter", "2", "Brady, Tom", "--bid", "1000000"}, 1, picks},
            {{"draft", "Alpha", "correct", "1", "Brady, Tom", "--bid", "1000000"}, 1, picks},
            {{"freeze", "Alpha", "Jets", "Brady, Tom", "--bid", "1000000"}, 1, keepers},
            {{"freeze", "Alpha", "--slot", "4", "Brady, Tom", "--bid", "1000000"}, 1, keepers},
            // Nor does anyone but the team on the clock buy a player.
            {{"draft", "Alpha", "pick", "Brady, Tom", "--team", "Sharks"},
             1,
             "Only an auction pick names its buyer; the team on the clock picks: leave out --team"},
        });
}

// In an auction a corrected pick takes its price, held to the bid rules with
// the money of the player it replaces spendable again.
TEST(CliStrict, AnAuctionCorrectionIsPricedWithinTheMoneyItFrees)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = test::twoTeamAuction(install);
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton", "--team", "Sharks", "--bid", "30"}).code, 0);
    const QStringList correct{"draft", "Alpha", "correct", "1", "Brady, Tom", "--bid"};
    expectRefusedUntouched(install, league,
                           {
                               {correct + QStringList{"50.01"}, 1,
                                "error: You have entered a bid higher than the remaining salary. Override? "
                                "(answered No; use --override)\n"},
                               {correct + QStringList{"0.99"}, 1,
                                "error: You have entered a bid lower than the minimum bid. Override? "
                                "(answered No; use --override)\n"},
                               {correct + QStringList{"1e3"}, 1, "error: '1e3' is not an amount of money.\n"},
                           });
    const CliRun corrected = run(correct + QStringList{"50"});
    EXPECT_EQ(corrected.code, 0) << corrected.err.toStdString();
    EXPECT_EQ(corrected.out, "Overall Pick #1: Sharks - Brady, Tom\n");
    EXPECT_EQ(Database::open(league, OpenMode::ReadOnly)
                  ->scalar("select group_concat([Last Name] || '=' || [bid_amount], '|') from [Player info] "
                           "where [year] = 2006 and [Fantasy Team Name] = 'Sharks'")
                  .toString(),
              "Brady=50.0");
}

// A command that would change nothing says why and exits 1.
TEST(CliStrict, CommandsThatChangeNothingSayWhy)
{
    test::TempInstall install;
    const QString league = startedLeague(install, "Alpha", 2);
    expectRefusedUntouched(
        install, league,
        {
            {{"unfreeze", "Alpha", "--all"},
             1,
             "error: No player is frozen without the loss of a draft pick: nothing was un-frozen.\n"},
            {{"draft", "Alpha", "auto"},
             1,
             "error: Sharks is on the clock at Overall Pick #1 and is not computer-controlled: no pick was "
             "made (--all picks for every team).\n"},
        });
}

// A mock draft that runs out of room names where it stopped: the team and the pick.
TEST(CliStrict, AutoAllStoppedByAFullRosterNamesTheTeamAndThePick)
{
    test::TempInstall install;
    const QString league = startedLeague(install, "Alpha", 8);
    // Room for one player at each position started, none elsewhere: six
    // picks a team, then the rosters are full.
    {
        auto db = Database::open(league, OpenMode::Shared);
        db->exec("update [positions] set [min_draftees] = '1', [max_draftees] = '1', [min_starters] = '1', "
                 "[max_starters] = '1' where [min_starters] <> '0'");
        db->exec(
            "update [positions] set [min_draftees] = '0', [max_draftees] = '0' where [min_starters] = '0'");
    }
    const CliRun run = cliOn(install)({"draft", "Alpha", "auto", "--all"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out.count('\n'), 12) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith("This owners roster is full")) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(
        "error: The draft stopped at Overall Pick #13 (Round 7, Sharks): no pick was made there.\n"))
        << run.err.toStdString();
}

// Unmounts the small file system of a test whatever the test's end.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder) : m_folder(folder)
    {
        m_mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A full disk leaves the old image whole under its name, and no temporary
// file beside it; with room again the image is replaced.
TEST(CliWholeFiles, AFullDiskLeavesTheOldBoardImageAsItWas)
{
    test::TempInstall install;
    startedLeague(install, "Alpha", 16);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SmallDisk disk(folder.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system could be mounted (needs root)";
    const QString png = folder.filePath("board.png");
    const QByteArray old(3000, 'o');
    {
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    // Room left for a few pages, fewer than the image needs.
    const QString filler = folder.filePath("filler");
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(48 * 1024, 'f')), 48 * 1024);
    }
    const QStringList board{"board", "Alpha", "--png", png};
    const CliRun full = cliOn(install)(board);
    EXPECT_EQ(full.code, 1);
    EXPECT_TRUE(full.err.contains("No space left on device (#61)")) << full.err.toStdString();
    EXPECT_EQ(full.out, "");
    EXPECT_TRUE(contents(png) == old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"board.png", "filler"}));

    ASSERT_TRUE(QFile::remove(filler));
    const CliRun written = cliOn(install)(board);
    EXPECT_EQ(written.code, 0) << written.err.toStdString();
    EXPECT_TRUE(contents(png).startsWith("\x89PNG"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"board.png"});
}

// Writes `size` bytes of `fill` to a new file.
void writeFile(const QString& path, qsizetype size, char fill)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, fill)), size);
}

// The data files install copies over those of an install folder: a full
// disk leaves the old file whole, not cut short.
TEST(CliWholeFiles, AFullDiskLeavesTheInstalledDataFilesAsTheyWere)
{
    test::TempInstall install; // its configuration folder, for the rootdir written
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(QDir(data.path()).mkdir("sounds"));
    writeFile(data.filePath("draft.mdb"), 10, 'm');
    writeFile(data.filePath("sounds/beep.wav"), 40 * 1024, 'n');
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SmallDisk disk(folder.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system could be mounted (needs root)";
    ASSERT_TRUE(QDir(folder.path()).mkdir("sounds"));
    writeFile(folder.filePath("draft.mdb"), 10, 'm');
    const QString beep = folder.filePath("sounds/beep.wav");
    writeFile(beep, 3000, 'o');
    writeFile(folder.filePath("filler"), 40 * 1024, 'f');

    const CliRun full = test::runChild({"install", folder.path(), "--data", data.path()});
    EXPECT_EQ(full.code, 1);
    EXPECT_TRUE(full.err.contains("No space left on device (#61)")) << full.err.toStdString();
    EXPECT_TRUE(contents(beep) == QByteArray(3000, 'o'));
    EXPECT_EQ(QDir(folder.filePath("sounds")).entryList(QDir::Files | QDir::Hidden), QStringList{"beep.wav"});
}

} // namespace
} // namespace vork
