/*
 * Checks how a league file's schema version is recorded, read and upgraded. Each test stamps a
 * version on the fixture's file with SchemaVersion::stamp and runs SchemaVersion::upgrade, with
 * either the program's own steps or steps the test supplies. It then checks the outcome, the
 * version and the tables or columns left behind. Versions are often read back through a fresh
 * read-only connection opened on the path, which shows what reached the file rather than only what
 * the writing connection sees.
 */
#include "db/SchemaVersion.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "EmptyLeagueTest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace vork {
namespace {

using SchemaVersionTest = test::EmptyLeagueTest;

TEST_F(SchemaVersionTest, NewFilesAndTheirCopiesCarryTheCurrentVersion)
{
    ASSERT_GE(SchemaVersion::current(), 1);
    EXPECT_EQ(SchemaVersion::of(*db), SchemaVersion::current());
    const QString copy = dir.filePath("compacted.vrk");
    db->compactInto(copy);
    // Compacting writes a separate file, and that copy must carry the current version as well as
    // the original does.
    EXPECT_EQ(SchemaVersion::of(*Database::open(copy, OpenMode::ReadOnly)), SchemaVersion::current());
}

TEST_F(SchemaVersionTest, OlderFilesAreUpgradedNewerOnesLeftAlone)
{
    struct Case
    {
        const char* what;
        int found;
        SchemaVersion::Outcome outcome;
        int after;
    };
    const int current = SchemaVersion::current();
    // Three cases: a file with no recorded version (0) is brought to current; a current file is
    // reported UpToDate; a file one version ahead is reported TooNew and keeps its higher number.
    const Case cases[] = {
        {"made before versions were recorded", 0, SchemaVersion::Outcome::Upgraded, current},
        {"current", current, SchemaVersion::Outcome::UpToDate, current},
        {"made by a newer program", current + 1, SchemaVersion::Outcome::TooNew, current + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchemaVersion::stamp(*db, c.found);
        // isTooNew must agree with upgrade's outcome before upgrade has run.
        EXPECT_EQ(SchemaVersion::isTooNew(*db), c.found > current);
        EXPECT_EQ(SchemaVersion::upgrade(*db), c.outcome);
        EXPECT_EQ(SchemaVersion::of(*Database::open(path, OpenMode::ReadOnly)), c.after);
    }
}

TEST_F(SchemaVersionTest, StepsRunInOrderFromTheFilesVersionInOneTransaction)
{
    QStringList ran;
    // Each step logs its version and creates a table named for it, so the log shows which steps
    // ran and in what order, and the tables show what was kept.
    const auto step = [&ran](int version, const char* table) {
        return SchemaVersion::Step{version, [&ran, version, table](Database& d) {
                                       ran << QString::number(version);
                                       d.exec(QStringLiteral("create table [%1] (x)").arg(table));
                                   }};
    };
    // With the file at version 1, only steps above 1 run, in ascending order, and the file ends at
    // the last step's version (3). Table "one" never appears because step 1 is skipped.
    SchemaVersion::Steps steps{step(1, "one"), step(2, "two"), step(3, "three")};
    SchemaVersion::stamp(*db, 1);
    EXPECT_EQ(SchemaVersion::upgrade(*db, steps), SchemaVersion::Outcome::Upgraded);
    EXPECT_EQ(ran, (QStringList{"2", "3"}));
    EXPECT_EQ(SchemaVersion::of(*db), 3);
    EXPECT_FALSE(db->tableExists("one"));

    // A step that fails undoes the steps before it and leaves the old version.
    SchemaVersion::stamp(*db, 0);
    // Steps 2 and 3 made these tables in the first upgrade, so they are dropped here; otherwise
    // their absence after the failed upgrade could not show the rollback.
    db->exec("drop table [two]");
    db->exec("drop table [three]");
    // Starting from version 0, steps 1 to 4 all run, and step 4 fails in the engine. The tables
    // from steps 1 to 3 must vanish, the version must stay 0, and no transaction level may stay
    // open.
    steps.push_back({4, [](Database& d) { d.exec("insert into [no such table] values (1)"); }});
    EXPECT_THROW(SchemaVersion::upgrade(*db, steps), DbError);
    EXPECT_EQ(db->transactionDepth(), 0);
    auto reader = Database::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(SchemaVersion::of(*reader), 0);
    for (const char* table : {"one", "two", "three"})
        EXPECT_FALSE(reader->tableExists(table)) << table;
}

// A league of version 1 had no auto-pick setting: it gets one, off.
TEST_F(SchemaVersionTest, AVersionOneLeagueGetsAutoPickOff)
{
    // Rebuilds a version 1 layout: the auto_pick column is dropped from a table holding one old
    // row.
    db->exec("delete from [league info]");
    db->exec("alter table [league info] drop column [auto_pick]");
    db->exec("insert into [league info] ([league name]) values ('Old')");
    SchemaVersion::stamp(*db, 1);
    EXPECT_EQ(SchemaVersion::upgrade(*db), SchemaVersion::Outcome::Upgraded);
    db->exec("insert into [league info] ([league name]) values ('New')");
    // "0,0" means both the row that existed before the upgrade and the row inserted after it hold
    // 0, not null, so the new column has a default of 0.
    EXPECT_EQ(db->scalar("select group_concat(ifnull([auto_pick], 'null')) from [league info]").toString(),
              "0,0");
}

// A league of version 2 kept no pick clock: its draft info gets the clock's
// columns, stopped, and the draft's position stays as it was.
TEST_F(SchemaVersionTest, AVersionTwoLeagueGetsTheStoredPickClock)
{
    // Dropping the five clock columns recreates a version 2 draft info table.
    const QStringList clock{"clock pick", "clock started", "clock seconds", "clock paused", "clock left"};
    for (const QString& column : clock)
        db->exec("alter table [draft info] drop column [" + column + "]");
    db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 7)");
    SchemaVersion::stamp(*db, 2);
    EXPECT_EQ(SchemaVersion::upgrade(*db), SchemaVersion::Outcome::Upgraded);
    // "7:00000" traces as overall pick 7 unchanged, then each of the five clock columns
    // concatenated as 0.
    EXPECT_EQ(
        db->scalar("select [overall pick] || ':' || [clock pick] || [clock started] || [clock seconds] || "
                   "[clock paused] || [clock left] from [draft info]")
            .toString(),
        "7:00000");
}

TEST_F(SchemaVersionTest, AFileThatCanNotBeWrittenIsUsedAtItsOldVersion)
{
    SchemaVersion::stamp(*db, 0);
    // Releasing the fixture's writable connection leaves only a read-only one.
    db.reset();
    auto readOnly = Database::open(path, OpenMode::ReadOnly);
    // A file that cannot be written is reported NotWritable: its version stays 0 and no
    // transaction is left open.
    EXPECT_EQ(SchemaVersion::upgrade(*readOnly), SchemaVersion::Outcome::NotWritable);
    EXPECT_EQ(SchemaVersion::of(*readOnly), 0);
    EXPECT_EQ(readOnly->transactionDepth(), 0);
}

} // namespace
} // namespace vork
