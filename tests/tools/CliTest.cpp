/*
 * Tests of the vork-cli command line, each run as a real child process against a temporary
 * install. Every test makes a TempInstall and passes its folder with --root, then runs commands
 * through runChild and checks the exit code, standard output and standard error. Some tests open
 * the league database directly, inside braces, to set up or corrupt a state before the child runs,
 * or to read the result after it. Refusals are checked the same way throughout: a non-zero exit, a
 * message on standard error, and files left as they were.
 */
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "TempInstall.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace vork {
namespace {

using CliRun = test::ChildRun;
using test::runChild;

using test::cliOn;

// A child still running when its wait ends fails the test rather than
// passing for one that ended well.
TEST(ChildRunner, AChildThatDoesNotEndFailsTheTest)
{
    // The child is given a 30 second sleep, far longer than the 100 ms wait below, so the wait
    // must end with the child still running.
    QProcess sleeper;
    ASSERT_TRUE(test::startChild(sleeper, {"30"}, "sleep"));
    test::ChildRun run;
    // finishChild must report a non-fatal failure with this text. EXPECT_NONFATAL_FAILURE catches
    // it, so this test fails if the helper stays silent about a hung child.
    EXPECT_NONFATAL_FAILURE(run = test::finishChild(sleeper, 100), "had not ended after 100 ms; killed");
    // A child that had to be killed gets the code -1, so it cannot be mistaken for one that exited
    // 0.
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(sleeper.state(), QProcess::NotRunning);
}

TEST(Cli, CreateListAndDescribeLeagues)
{
    test::TempInstall install;
    // Prepended to every command so that the child works only inside the temporary install.
    const QStringList root{"--root", install.path()};

    CliRun run = runChild(root + QStringList{"create", "Vegas2006"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(install.file("Vegas2006.vrk")));

    // Refusals go to standard error with a non-zero exit and touch no file.
    const QList<std::pair<QStringList, QString>> refusals{
        {{"create", "My League"}, "You cannot have spaces in the new league file name"},
        {{"create", ""}, "The league name is blank, please enter"},
        {{"create", "Vegas2006"}, "There already is a league database with the name 'Vegas2006'"},
        {{"create", "../escape"}, "../escape is not a valid DOS file name"},
        {{"create", "Tab\tName"}, "Tab\\tName is not a valid DOS file name"},
        {{"create", "Line\nBreak"}, "Line\\nBreak is not a valid DOS file name"},
        {{"create", "--overwrite"}, "create needs a league name"},
        {{"create", QString(252, 'N')}, "The league name is too long (at most 251 characters)"},
        {{"info", "absent"}, "Could not find file"},
    };
    // Each refusal must exit non-zero and name its reason. The arguments are printed on failure to
    // show which case broke.
    for (const auto& [args, message] : refusals) {
        run = runChild(root + args);
        EXPECT_NE(run.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    }
    // The "../escape" name was refused, so no league may exist at the spot that name points to.
    EXPECT_FALSE(QFile::exists(install.path() + "../escape.vrk"));
    // Only the league created first and draft.mdb may remain. The ".*" pattern, with hidden files
    // included, catches any scratch file a refused command left behind.
    EXPECT_EQ(
        QDir(install.path()).entryList({"*.vrk", "*.mdb", ".*"}, QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{"Vegas2006.vrk", "draft.mdb"}));

    // The longest name a folder holds works, scratch files included.
    const QString longest(251, 'L');
    // 251 characters is the longest accepted name, since 252 was refused above.
    run = runChild(root + QStringList{"create", longest});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Compact works through scratch files named after the league, so this shows those names fit as
    // well.
    run = runChild(root + QStringList{"compact", longest});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Removed so that the "leagues" listing below shows Vegas2006 alone.
    EXPECT_TRUE(QFile::remove(install.file(longest + ".vrk")));

    // With --overwrite the same create that was refused above for an existing name now succeeds.
    run = runChild(root + QStringList{"create", "Vegas2006", "--overwrite"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    run = runChild(root + QStringList{"leagues"});
    EXPECT_EQ(run.code, 0);
    // An exact match: one league, shown with its season and nothing else.
    EXPECT_EQ(run.out, "Vegas2006.vrk (season 2006)\n");

    {
        auto db = Database::open(install.file("Vegas2006.vrk"), OpenMode::Shared);
        // The apostrophe is doubled for SQL. The name holds both kinds of quote so that info must
        // print them unescaped.
        db->exec("insert into [fantasy team names] ([Team name], [owner], [computer]) values ('O''Neal "
                 "\"Big\" Team', 'Jo', 1)");
    }
    run = runChild(root + QStringList{"info", "Vegas2006"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("League name:        Vegas2006"));
    EXPECT_TRUE(run.out.contains("Season:             2006"));
    EXPECT_TRUE(run.out.contains("O'Neal \"Big\" Team  owner: Jo  (computer)"));
    // A new league has no draft order yet: zero slots and not started.
    EXPECT_TRUE(run.out.contains("Draft:              not started (0 pick slots)"));
    // indexOf gives -1 when a season is missing, so "newest > 0" also demands that 2006 is
    // present. "oldest > newest" demands that seasons are listed newest first.
    const qsizetype newest = run.out.indexOf("\n  2006 "), oldest = run.out.indexOf("\n  2003 ");
    EXPECT_TRUE(newest > 0 && oldest > newest) << run.out.toStdString();
}

// The sample league under a name of the user's, refused over an existing league.
TEST(Cli, CreateSample)
{
    test::TempInstall install;
    const QStringList root{"--root", install.path()};
    CliRun run = runChild(root + QStringList{"create", "Demo", "--sample"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = runChild(root + QStringList{"team", "list", "Demo"});
    // The sample league holds 12 teams, one per output line, and 4 of them have computer owners.
    EXPECT_EQ(run.out.count('\n'), 12) << run.out.toStdString();
    EXPECT_EQ(run.out.count("\tcomputer"), 4) << run.out.toStdString();
    // The sample can start a draft as it stands.
    run = runChild(root + QStringList{"draft", "Demo", "start"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();

    // --sample does not bypass the check for an existing league name.
    run = runChild(root + QStringList{"create", "Demo", "--sample"});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains("There already is a league database with the name 'Demo'"))
        << run.err.toStdString();
}

TEST(Cli, TeamsAndPositions)
{
    test::TempInstall install;
    install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    // Puts --root in front of every command of this test.
    const auto run = [&root](const QStringList& args) { return runChild(root + args); };

    EXPECT_EQ(run({"team", "add", "Alpha", "Sharks", "--owner", "Jo"}).code, 0);
    EXPECT_EQ(run({"team", "add", "Alpha", "Jets"}).code, 0);
    const QList<std::pair<QStringList, QString>> refusals{
        {{"team", "add", "Alpha", "sharks"}, "Can't have duplicate team names; record not saved."},
        {{"team", "add", "Alpha", "O'Neal"}, "Team name can not contain an apostrophe"},
        {{"team", "add", "Alpha", "A*B"}, "Team name can not contain any of"},
        {{"team", "rename", "Alpha", "Sharks", "Jets"}, "There already is a fantasy team named 'Jets'"},
        {{"team", "rename", "Alpha", "Nobody", "X"}, "There is no fantasy team named 'Nobody'"},
        // Counts outside the league's ranges (K 1 to 2, QB 2 to 4).
        {{"team", "add", "Alpha", "Kings", "--limit", "K=3"}, "K limit must be from 1 to 2"},
        {{"team", "limits", "Alpha", "Jets", "WR=5", "QB=5"}, "QB limit must be from 2 to 4"},
        {{"team", "limits", "Alpha", "Jets", "ST=1"}, "a count is CODE=N"},
    };
    for (const auto& [args, message] : refusals) {
        const CliRun r = run(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
    }
    // These are the default limits of a new team, in the positions' order.
    EXPECT_EQ(run({"team", "limits", "Alpha", "Jets"}).out, "Jets\tQB 2\tRB 4\tWR 4\tTE 2\tK 2\tDT/ST 2\n");
    // Codes are matched ignoring case, so "k=1" sets the K limit.
    EXPECT_EQ(run({"team", "add", "Alpha", "Kings", "--limit", "k=1", "--limit", "QB=3"}).code, 0);
    // The team is found by "kings" ignoring case. Only WR changes; the counts set when the team
    // was added stay.
    EXPECT_EQ(run({"team", "limits", "Alpha", "kings", "WR=5"}).out,
              "Kings\tQB 3\tRB 4\tWR 5\tTE 2\tK 1\tDT/ST 2\n");
    EXPECT_EQ(run({"team", "delete", "Alpha", "Kings"}).code, 0);
    EXPECT_EQ(run({"team", "rename", "Alpha", "Sharks", "Rays"}).code, 0);
    CliRun list = run({"team", "list", "Alpha"});
    // Teams without a set owner print an empty owner field. Both still show a salary of 0.00.
    EXPECT_EQ(list.out, "Rays\towner: Jo\thuman\tsalary: 0.00\nJets\towner: \thuman\tsalary: 0.00\n");

    {
        auto db = Database::open(install.file("Alpha.vrk"), OpenMode::Shared);
        // 999 as the pick due marks the draft complete, which makes deleting a team need --force.
        db->exec("update [draft info] set [overall pick] = 999");
    }
    CliRun refused = run({"team", "delete", "Alpha", "Jets"});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains("There is a completed draft."));
    EXPECT_EQ(run({"team", "delete", "Alpha", "Jets", "--force"}).code, 0);
    // Kings and Jets are deleted, leaving Rays alone.
    EXPECT_EQ(run({"team", "list", "Alpha"}).out.count('\n'), 1);

    CliRun positions = run({"positions", "Alpha"});
    EXPECT_EQ(positions.code, 0);
    EXPECT_TRUE(positions.out.contains("Quarterback          QB            2         4         1         1"))
        << positions.out.toStdString();
    EXPECT_TRUE(positions.out.contains("Use Team QB: no"));
}

TEST(Cli, UpdatePoints)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    {
        auto db = Database::open(league, OpenMode::Shared);
        // Zeroing the points means the command must compute them again for the check below to
        // pass.
        db->exec("update [Player info] set [fantasy points] = 0");
    }
    CliRun run = runChild({"--root", install.path(), "update-points", "Alpha"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Scored ")) << run.out.toStdString();
    // Progress lines go to standard error, leaving standard output for the result alone.
    EXPECT_TRUE(run.err.contains("Updating Adjusted Fantasy Points (Part 2 of 2)"));
    auto db = Database::open(league, OpenMode::ReadOnly);
    // Only a real recount lifts the best player above 300 from zero.
    EXPECT_GT(db->scalar("select max([fantasy points]) from [Player info]").toDouble(), 300);
}

TEST(Cli, RepairAndCompact)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    {
        auto db = Database::open(league, OpenMode::Shared);
        // Deleting the older seasons leaves free pages in the file, so a compact must shrink it.
        db->exec("delete from [Player info] where [year] < 2006");
    }
    const qint64 before = QFileInfo(league).size();
    CliRun run = runChild(root + QStringList{"compact", "Alpha"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_LT(QFileInfo(league).size(), before);
    // No hidden scratch file may outlive the compact.
    EXPECT_TRUE(QDir(install.path())
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QRegularExpression("^\\."))
                    .isEmpty());

    // The league may be named with its .vrk extension as well as without it.
    run = runChild(root + QStringList{"repair", "Alpha.vrk"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("No damage found"));

    // Not a database at all: refused, the file left as it was.
    QFile garbage(install.file("junk.vrk"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of one repeated letter, which no database file begins with.
    garbage.write(QByteArray(4096, 'q'));
    garbage.close();
    run = runChild(root + QStringList{"repair", "junk"});
    EXPECT_NE(run.code, 0);
    // The refusal carries this error number, and the file keeps its size.
    EXPECT_TRUE(run.err.contains("(#3343)")) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(install.file("junk.vrk")).size(), 4096);
    EXPECT_TRUE(QDir(install.path())
                    .entryList(QDir::Files | QDir::Hidden)
                    .filter(QRegularExpression("^\\."))
                    .isEmpty());

    // An empty file is no league: refused, not "repaired" into an empty database.
    QFile empty(install.file("empty.vrk"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // Both commands must refuse an empty file rather than write a fresh database into it.
    for (const char* command : {"repair", "compact"}) {
        run = runChild(root + QStringList{command, "empty"});
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.err.contains(install.file("empty.vrk") + " is not a valid VORK database"))
            << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("No damage found"));
        EXPECT_EQ(QFileInfo(install.file("empty.vrk")).size(), 0);
    }
}

// Returns the whole file, or an empty array when it cannot be opened. The test compares these
// bytes before and after each command.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A read-only league is refused before it is opened, even by the superuser
// (as whom tests often run, and whom the mode does not stop).
TEST(Cli, RepairAndCompactLeaveAReadOnlyLeagueAlone)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Every write bit is cleared. The commands must then refuse from the mode alone, since a
    // superuser could still write the file.
    ASSERT_TRUE(QFile::setPermissions(league, readOnly));
    const QByteArray before = contents(league);
    for (const char* command : {"repair", "compact"}) {
        const CliRun run = runChild(root + QStringList{command, "Alpha"});
        // Exactly 1, with nothing on standard output and this exact message on standard error.
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "error: The league " + league + " is read-only; nothing was changed. (#70)\n");
        EXPECT_EQ(contents(league), before);
        // The command must not have given the file a write bit back.
        EXPECT_EQ(QFile::permissions(league) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
    }
    // No hidden scratch file was made either.
    EXPECT_EQ(QDir(install.path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
}

// After mending the file, repair names what the draft screens would refuse,
// and mends of it only what has one sound answer: a slot due that went
// astray is set after the last pick, a shown name rewritten from the slot's
// player; the rest is left to the user.
TEST(Cli, RepairReportsDraftFaultsAndSetsAStraySlotDue)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    // A copy of the league as built, restored before each case so that no case sees another's
    // changes.
    const QString pristine = install.file("pristine");
    {
        auto db = Database::open(league, OpenMode::Shared);
        // The two teams of the sequential order built below.
        db->exec("insert into [fantasy team names] ([Team name], [draft position]) values ('Sharks', 1), "
                 "('Jets', 2)");
        SystemRandomSource random(1);
        DraftOrder(*db).build(OrderKind::Sequential, 3, 60, random); // slots 1 to 6
    }
    ASSERT_TRUE(QFile::copy(league, pristine));
    struct Case
    {
        const char* name;
        int picked; // slots 1..picked hold a player
        int due;
        QString setup;
        QString report; // what follows the line about compacting
        int dueAfter;
    };
    // Each case fills slots 1 to picked, sets the pick due and may run one more statement. Then
    // repair's report and the pick due it leaves are compared. For example, "slot due picked, the
    // last one" fills all six slots with slot 6 due, so the draft is marked complete as 999.
    const QList<Case> cases{
        {"sound", 2, 3, {}, "", 3},
        {"slot due gone",
         2,
         40,
         {},
         "Draft fault: The draft points at pick 40, which is not in the draft order.\n"
         "The draft now continues at pick 3.\n",
         3},
        {"slot due picked, the last one",
         6,
         6,
         {},
         "Draft fault: The draft points at pick 6, which already holds Player, No6.\n"
         "The draft is now complete.\n",
         999},
        {"a fault of the order too", 2, 40,
         "update [draft picks] set [fantasy team] = 'Rays' where [overall pick] = 5",
         "Draft fault: The draft points at pick 40, which is not in the draft order.\n"
         "Draft fault: Pick 5 belongs to the fantasy team 'Rays', which does not exist.\n"
         "The draft now continues at pick 3.\n"
         "The other faults were left as they were; they are yours to fix.\n",
         3},
        {"a shown name astray", 2, 3,
         "update [draft picks] set [player chosen] = 'Someone, Else' where [overall pick] = 2",
         "Draft fault: Pick 2 holds Player, No2 but shows Someone, Else as chosen.\n"
         "Pick 2 now shows Player, No2, the player it holds.\n",
         3},
        {"one player on two slots", 2, 3,
         "update [draft picks] set [last name] = 'Player', [first name] = 'No1', [player chosen] = "
         "'Player, No1' where [overall pick] = 4",
         "Draft fault: Player, No1 stands on more than one pick: 1, 4.\n"
         "The draft was left as it was; its faults are yours to fix.\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The league is replaced with the pristine copy. QFile::copy does not write over an
        // existing file, hence the remove first.
        ASSERT_TRUE(QFile::remove(league));
        ASSERT_TRUE(QFile::copy(pristine, league));
        {
            auto db = Database::open(league, OpenMode::Shared);
            // Gives each filled slot a 2006 player row named "Player, No<n>" that carries the
            // slot's team, round and overall pick.
            db->exec(
                "insert into [Player info] ([Last Name], [First Name], [Year], [Fantasy Team Name], "
                "[round], [overall pick]) select 'Player', 'No' || [overall pick], 2006, [fantasy team], "
                "[round], [overall pick] from [draft picks] where [overall pick] <= ?",
                {c.picked});
            // Makes the draft picks table name the same player on each of those slots, so a sound
            // case reports no fault.
            db->exec(
                "update [draft picks] set [last name] = 'Player', [first name] = 'No' || [overall pick], "
                "[player chosen] = 'Player, No' || [overall pick] where [overall pick] <= ?",
                {c.picked});
            db->exec("update [draft info] set [overall pick] = ?", {c.due});
            if (!c.setup.isEmpty())
                db->exec(c.setup);
        }
        const CliRun run = runChild({"--root", install.path(), "repair", "Alpha"});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        // Repair always reports the damage check and the compaction first. The draft report
        // follows the " bytes" line, and section() takes everything after it.
        EXPECT_TRUE(run.out.startsWith("No damage found\nCompacted ")) << run.out.toStdString();
        EXPECT_EQ(run.out.section(" bytes\n", 1), c.report);
        EXPECT_EQ(Database::open(league, OpenMode::ReadOnly)
                      ->scalar("select [overall pick] from [draft info]")
                      .toInt(),
                  c.dueAfter);
    }
}

// The command line asks nothing: on a damaged league it says what to run.
TEST(Cli, DamagedLeagueAdvisesRepair)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    {
        // Garbage over the positions table's page, which opening a league reads.
        auto db = Database::open(league, OpenMode::ReadOnly);
        // The positions table's root page, which opening a league reads.
        const int page = db->scalar("select rootpage from sqlite_master where name = 'positions'").toInt();
        // The database handle is released before the file is written behind its back.
        db.reset();
        QFile file(league);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Page numbers start at 1, and this assumes 4096-byte pages, so page n starts at (n - 1) ×
        // 4096.
        file.seek(qint64(page - 1) * 4096);
        // Filler bytes over the whole page.
        file.write(QByteArray(4096, '\x5a'));
    }
    for (const char* command : {"update-points", "positions"}) {
        const CliRun run = runChild(root + QStringList{command, "Alpha"});
        EXPECT_NE(run.code, 0);
        // The command line asks no question, and its messages carry no carriage returns.
        EXPECT_FALSE(run.err.contains("Attempt to repair?")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains('\r'));
        // The advice names the full path of the league, ready to be run.
        EXPECT_TRUE(run.err.contains("Run 'vork-cli repair " + league + "'")) << run.err.toStdString();
    }
    const CliRun repaired = runChild(root + QStringList{"repair", "Alpha"});
    EXPECT_EQ(repaired.code, 0) << repaired.err.toStdString();
    // Repair sees the damage and mends it, after which update-points works again.
    EXPECT_TRUE(repaired.out.contains("Damage found"));
    EXPECT_EQ(runChild(root + QStringList{"update-points", "Alpha"}).code, 0);
}

TEST(Cli, TeamCommandsThatChangeNothingSaySo)
{
    test::TempInstall install;
    install.createLeague("Alpha");
    const QStringList root{"--root", install.path()};
    const auto run = [&root](const QStringList& args) { return runChild(root + args); };

    // A name with letters outside A to Z, for the case checks that follow.
    ASSERT_EQ(run({"team", "add", "Alpha", "Łódź"}).code, 0);
    // Names differing only in the case of letters outside A to Z are one team.
    const QList<std::pair<QStringList, QString>> refusals{
        {{"team", "add", "Alpha", "ŁÓDŹ"}, "Can't have duplicate team names; record not saved."},
        {{"team", "rename", "Alpha", "Łódź", "Łódź"}, "The new name is the same as the old one."},
        {{"team", "rename", "Alpha", "Gdańsk", "X"}, "There is no fantasy team named 'Gdańsk'"},
        {{"team", "delete", "Alpha", "Gdańsk"}, "There is no fantasy team named 'Gdańsk'"},
        {{"team", "add", "Alpha", "Twenty one characters"}, "Team name can be at most 20 characters"},
        {{"team", "add", "Alpha", "Tab\tTeam"}, "Team name can not contain control characters"},
    };
    for (const auto& [args, message] : refusals) {
        const CliRun r = run(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        // A refused command must not also print that it did its work.
        EXPECT_FALSE(r.out.contains("Added") || r.out.contains("Renamed") || r.out.contains("Deleted"));
    }
    // The refusals left only the one team that was added.
    EXPECT_EQ(run({"team", "list", "Alpha"}).out.count('\n'), 1);

    // The team is found by its upper-case form, and the output uses the stored spelling.
    CliRun renamed = run({"team", "rename", "Alpha", "ŁÓDŹ", "Gdańsk"});
    EXPECT_EQ(renamed.code, 0) << renamed.err.toStdString();
    EXPECT_EQ(renamed.out, "Renamed Łódź to Gdańsk\n");
    // Delete also finds the team ignoring case, here on the name given by the rename.
    CliRun deleted = run({"team", "delete", "Alpha", "GDAŃSK"});
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out, "Deleted Gdańsk\n");
    // With the only team gone, the list prints nothing.
    EXPECT_EQ(run({"team", "list", "Alpha"}).out, "");
}

} // namespace
} // namespace vork
