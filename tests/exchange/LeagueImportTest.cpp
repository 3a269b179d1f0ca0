// Import League Info: each group copies its own tables and no other, the
// Part's edge cases, the checks before anything is written, and a source
// that is no league leaving the open one as it was.
#include "exchange/LeagueImport.h"

#include "base/League.h"
#include "ChildCli.h"
#include "ExchangeFixture.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace vork {
namespace {

using Group = LeagueImport::Group;
using test::rowsOf;

class LeagueImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp makes the source league "Last" before it opens the target "Target", then writes
        // the settings the import must keep into the target. Only after that does it open the
        // source read-only, so no comparison can change the file it compares against.
        source = test::lastSeasonsLeague(install, "Last");
        install.openLeague(league, "Target");
        keepSettingsToCheck();
        src = Database::open(source, OpenMode::ReadOnly);
    }

    // Settings of the open league the import must keep, unlike the source's.
    void keepSettingsToCheck()
    {
        // With no where clause, every row of [league info] gets these values. The
        // LeagueInformation case later expects exactly "1|1|2006-09-01" in these columns, which
        // proves the import left them as the open league had them.
        league.database().exec(
            "update [league info] set [team_qb] = 1, [t1play] = 1, [ProjectionsDate] = '2006-09-01'");
    }

    // Every table of the open league but `changed`, as text.
    QMap<QString, QStringList> tablesBut(const QStringList& changed)
    {
        // Builds a snapshot keyed by table name, so a later snapshot compares table by table and a
        // difference shows which table moved.
        QMap<QString, QStringList> all;
        for (const QString& table : league.database().tables()) {
            // The match is case-insensitive because the cases list names such as "player info" and
            // "league info" in lower case. sqlite_sequence is SQLite's own AUTOINCREMENT counter
            // table, so inserts into a changed table could move it without any user table being
            // touched.
            if (!changed.contains(table, Qt::CaseInsensitive) && table != "sqlite_sequence")
                all.insert(table, rowsOf(league.database(), table));
        }
        return all;
    }

    // Owns the temporary install folder that holds both league files.
    test::TempInstall install;
    // The open target league; the import writes only through it.
    League league;
    QString source;
    // Read-only handle on the source, used as the expected side of each comparison.
    std::unique_ptr<Database> src;
};

// Each group gets its own freshly opened league, so one group's writes never show up as another
// group's changes.
TEST_F(LeagueImportTest, EachGroupReplacesItsTablesAndTouchesNoOther)
{
    struct Case
    {
        Group group;
        QStringList tables;  // copied whole from the source
        QStringList changed; // written by the group, checked below
    };
    // PlayerPositions also lists "league info" as changed because it carries the tight-end switch
    // there. DraftOrder writes the picks and draft info, but only time limits match the source
    // whole, because the picks are emptied.
    const Case cases[] = {
        {Group::LeagueInformation, {}, {"league info"}},
        {Group::FantasyTeams, {"fantasy team names"}, {"fantasy team names"}},
        {Group::PlayerPositions, {"positions"}, {"positions", "league info"}},
        {Group::ScoringSystem,
         {"scoring system", "scoring system detail"},
         {"scoring system", "scoring system detail"}},
        {Group::DraftOrder, {"time limits"}, {"draft picks", "draft info", "time limits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LeagueImport::caption(c.group).toStdString());
        // Resetting the League before reopening drops the previous case's database. The name
        // differs per group through word(), so each case works on a file of its own.
        league = League();
        install.openLeague(league, "Target" + LeagueImport::word(c.group));
        keepSettingsToCheck();
        // The snapshot is taken after keepSettingsToCheck, so those settings count as part of what
        // must stay.
        const auto untouched = tablesBut(c.changed);
        // run answers with the groups it imported; exactly the one asked for is expected.
        EXPECT_EQ(LeagueImport::run(league, source, {c.group}), QList<Group>{c.group});
        EXPECT_EQ(tablesBut(c.changed), untouched);
        for (const QString& table : c.tables)
            EXPECT_EQ(rowsOf(league.database(), table), rowsOf(*src, table)) << table.toStdString();
        // LeagueInformation copies no whole table, so its columns are checked one by one instead.
        if (c.group == Group::LeagueInformation) {
            // The Part's columns come over; the season, team quarterbacks,
            // projections date and sound switches stay.
            const QString copied = "[league name], [Draft Rounds], [minimum_bid], [t1seconds], [t1sound], "
                                   "[rec_kicker], [dont use te], [auction_style]";
            EXPECT_EQ(rowsOf(league.database(), "league info", copied), rowsOf(*src, "league info", copied));
            // The expected values are 2006 as the current year, plus the three settings written in
            // keepSettingsToCheck.
            EXPECT_EQ(rowsOf(league.database(), "league info",
                             "[current year], [team_qb], [t1play], [ProjectionsDate]"),
                      QStringList{"2006|1|1|2006-09-01"});
        }
    }
}

TEST_F(LeagueImportTest, RostersAloneMakeKeepersOnEveryRowAndTouchNoOtherTable)
{
    // Only "Player info" may change, so it is the one table left out of the snapshot.
    const QStringList draftColumns{"Player info"};
    const auto untouched = tablesBut(draftColumns);
    // These columns are not roster columns, and they must read exactly as before.
    const QString others = "[last name], [first name], [year], [fantasy points], [position]";
    const QStringList before = rowsOf(league.database(), "Player info", others);

    LeagueImport::run(league, source, {Group::Rosters});

    EXPECT_EQ(tablesBut(draftColumns), untouched);
    EXPECT_EQ(rowsOf(league.database(), "Player info", others), before);
    // The source's three players, on every season's row of theirs.
    const QStringList kept = rowsOf(league.database(), "Player info",
                                    "[fantasy team name], [frozen], [round], [overall pick], [frozen round], "
                                    "[bid_amount], [last name]");
    // The fantasy team name is the first selected column, so rows beginning "<null>" are players
    // on no team; the rest are the rostered rows.
    QStringList onTeams;
    for (const QString& row : kept) {
        if (!row.startsWith("<null>"))
            onTeams << row;
    }
    // This is an ASSERT, so a wrong count stops the test before the per-row check below, and the
    // failure message lists every rostered row.
    ASSERT_EQ(onTeams.size(), test::rowsOfRostered(league.database(), *src))
        << onTeams.join('\n').toStdString();
    // More than three rows because each of the source's three players is marked on every season
    // row he has.
    ASSERT_GT(onTeams.size(), 3);
    for (const QString& row : onTeams)
        EXPECT_TRUE(row.contains("|-1|99|9999|0|0|")) << row.toStdString();
    // `> ''` skips both null and empty team names, so only real roster entries are counted.
    EXPECT_EQ(test::rowsOfQuery(
                  *src, "select distinct [last name] from [player info] where [fantasy team name] > ''")
                  .size(),
              3);
}

TEST_F(LeagueImportTest, PositionsFromALeagueWithoutTightEndsMakeTightEndsReceivers)
{
    // Shared mode lets the test write the source file before the import reads it.
    auto writable = Database::open(source, OpenMode::Shared);
    writable->exec("update [league info] set [dont use te] = 1");
    Database& db = league.database();
    const int tightEnds = db.scalar("select count(*) from [player info] where [position] = 'TE'").toInt();
    const int receivers = db.scalar("select count(*) from [player info] where [position] = 'WR'").toInt();
    // Preconditions: the target has tight ends to convert and does not yet drop them; otherwise
    // the checks below would pass vacuously.
    ASSERT_GT(tightEnds, 0);
    ASSERT_FALSE(league.dontUseTE);

    LeagueImport::run(league, source, {Group::PlayerPositions});

    // The switch must change both in the League object and in its stored column.
    EXPECT_TRUE(league.dontUseTE);
    EXPECT_EQ(db.scalar("select [dont use te] from [league info]").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from [player info] where [position] = 'TE'").toInt(), 0);
    // Every former tight end is now a receiver, so the two counts add up with nothing lost.
    EXPECT_EQ(db.scalar("select count(*) from [player info] where [position] = 'WR'").toInt(),
              receivers + tightEnds);
}

TEST_F(LeagueImportTest, DraftOrderLeavesEverySlotEmptyAndTheDraftNotStarted)
{
    LeagueImport::run(league, source, {Group::DraftOrder});
    Database& db = league.database();
    const QString slot = "[round], [round pick], [overall pick], [fantasy team]";
    // The slot layout (round, pick in round, overall pick, team) comes over from the source
    // unchanged.
    EXPECT_EQ(rowsOf(db, "draft picks", slot), rowsOf(*src, "draft picks", slot));
    // No slot carries a chosen player, a player detail or a frozen mark.
    EXPECT_EQ(
        db.scalar("select count(*) from [draft picks] where [player chosen] is not null or [last name] is "
                  "not null or [first name] is not null or [nfl team] is not null or [position] is not null "
                  "or [frozen] <> 0")
            .toInt(),
        0);
    // The draft order comes from the source; overall pick and clock pick restart at 0.
    EXPECT_EQ(rowsOf(db, "draft info", "[draft order], [overall pick], [clock pick]"),
              QStringList{src->scalar("select [draft order] from [draft info]").toString() + "|0|0"});
    EXPECT_EQ(rowsOf(db, "time limits"), rowsOf(*src, "time limits"));
}

TEST_F(LeagueImportTest, ASourceThatIsNoLeagueLeavesTheOpenLeagueByteForByte)
{
    // Every group but the last copied before the missing table is met.
    const QString broken = install.file("Broken.vrk");
    // A copy with [time limits] dropped makes a source whose damage is found only late in the
    // import.
    ASSERT_TRUE(QFile::copy(source, broken));
    Database::open(broken, OpenMode::Shared)->exec("drop table [time limits]");
    const QString text = install.file("Text.vrk");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One hundred lines of plain text are not an SQLite file at all, so this source fails from the
    // start.
    file.write(QByteArray("not a league at all\n").repeated(100));
    file.close();

    for (const QString& bad : {broken, text}) {
        SCOPED_TRACE(bad.toStdString());
        // The target's bytes are read again before each bad source, so both attempts are measured
        // from the same state.
        const QByteArray before = test::bytesOf(league.leaguePath);
        test::ScriptedPrompter prompter;
        prompter.expectWarning(bad + " is not a valid league database");
        // allGroups asks for every group, so the broken copy gets as far as the group that needs
        // [time limits].
        EXPECT_FALSE(LeagueImport::runChecked(prompter, league, bad, LeagueImport::allGroups(), "/"));
        EXPECT_EQ(test::bytesOf(league.leaguePath), before);
        // No SQLite rollback journal may be left next to the league file after the failure.
        EXPECT_FALSE(QFile::exists(league.leaguePath + "-journal"));
        // The program goes on with the league open and writable.
        EXPECT_EQ(league.database().exec("update [league info] set [t2seconds] = 5"), 1);
    }
}

TEST_F(LeagueImportTest, APathWithQuotesIsBoundNotPasted)
{
    // The folder name holds quotes, a semicolon and a drop statement. If the path were spliced
    // into SQL, [positions] would vanish, which the last check rules out.
    const QString folder = install.file("it's \"here\"; drop table [positions]");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString quoted = LeagueImport::sourcePath(folder, "Last's.vrk");
    ASSERT_TRUE(QFile::copy(source, quoted));
    test::ScriptedPrompter prompter;
    // The import must succeed through that path and copy the team names as usual.
    EXPECT_TRUE(LeagueImport::runChecked(prompter, league, quoted, {Group::FantasyTeams}, "/"));
    EXPECT_EQ(rowsOf(league.database(), "fantasy team names"), rowsOf(*src, "fantasy team names"));
    EXPECT_TRUE(league.database().tableExists("positions"));
}

// checkChoice runs its checks in this order: no file chosen, the open league's file name, the
// overwrite question, then whether the file exists. Only when all pass does it give back the full
// path.
TEST_F(LeagueImportTest, ChecksBeforeImportingInTheirOrder)
{
    const QString title = "Import League Info";
    // The prompt text must match exactly, and "\r\r" is part of it.
    const QString question =
        "WARNING: Any data that is converted will overwrite existing league info.  Therefore, "
        "it is best to perform this conversion right after you have created a new league."
        "\r\rContinue?";
    const QString other = install.file("elsewhere");
    QDir().mkpath(other);
    // A copy named like the open league but in another folder, for the name check below.
    QFile::copy(source, other + "/Target.vrk");
    {
        test::ScriptedPrompter prompter;
        prompter.expect({"Please select a League Database", title, Icon::Information});
        // With an empty file name, only the information prompt appears and no path is given back.
        EXPECT_FALSE(LeagueImport::checkChoice(prompter, league, install.path(), ""));
    }
    {
        // The open league's file name, in another folder, is refused too.
        test::ScriptedPrompter prompter;
        prompter.expect(
            {"You have selected the current league database - please choose another", title, Icon::Warning});
        // The name check comes before the question, so no question is scripted here.
        EXPECT_FALSE(LeagueImport::checkChoice(prompter, league, other, "Target.vrk"));
    }
    {
        test::ScriptedPrompter prompter;
        prompter.expectQuestion(question, title, Answer::No);
        // Answering No ends the checks; the existence check is never reached.
        EXPECT_FALSE(LeagueImport::checkChoice(prompter, league, install.path(), "Last.vrk"));
    }
    {
        test::ScriptedPrompter prompter;
        prompter.expectQuestion(question, title, Answer::Yes);
        // The existence check comes only after Yes. Its message names the full path and the
        // folder.
        prompter.expect({"The file " + other + "/Gone.vrk does not exist on " + other, "File Message",
                         Icon::Information});
        EXPECT_FALSE(LeagueImport::checkChoice(prompter, league, other, "Gone.vrk"));
    }
    test::ScriptedPrompter prompter;
    prompter.expectQuestion(question, title, Answer::Yes);
    // When every check passes, the folder and file name are joined into the path of the source.
    EXPECT_EQ(LeagueImport::checkChoice(prompter, league, install.path(), "Last.vrk"),
              install.file("Last.vrk"));
}

TEST_F(LeagueImportTest, CommandLineImportsTheGroupsNamedAndRefusesAsTheScreenDoes)
{
    // The test's own handle on Target is closed before the child process opens the same file.
    league.closeLeague();
    const auto run = test::cliOn(install);
    // Groups are named by short words ("teams", "rosters"). The output lists them by caption in
    // the order Fantasy Teams, Rosters, not in the order given.
    test::ChildRun r = run({"import-league", "Target", "Last.vrk", "--groups", "rosters,teams"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Imported from " + install.file("Last.vrk") +
                         ": Fantasy Teams, Rosters\nLeague database successfully imported\n");
    auto target = Database::open(install.file("Target.vrk"), OpenMode::ReadOnly);
    EXPECT_EQ(rowsOf(*target, "fantasy team names"), rowsOf(*src, "fantasy team names"));
    // Rows with round 99 are the kept ones; their count must equal the rostered rows the source
    // implies.
    EXPECT_EQ(target->scalar("select count(*) from [player info] where [round] = 99").toInt(),
              test::rowsOfRostered(*target, *src));

    r = run({"import-league", "Target", "Target.vrk", "--groups", "league"});
    // Exit code 1 with the same refusal text the screen shows.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "You have selected the current league database - please choose another\n");
    r = run({"import-league", "Target", "Last.vrk", "--groups", "league,bets"});
    // An unknown group word is an argument error, code 2, reported before any file is touched.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.startsWith("error: --groups: unknown group 'bets'")) << r.err.toStdString();
    // Without [positions] the source is no longer a valid league, so the positions group fails
    // with code 1.
    Database::open(source, OpenMode::Shared)->exec("drop table [positions]");
    r = run({"import-league", "Target", "Last.vrk", "--groups", "positions"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "error: " + install.file("Last.vrk") + " is not a valid league database\n");
}

} // namespace
} // namespace vork
