#include "db/DatabaseRepair.h"

#include "base/League.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "db/SchemaVersion.h"
#include "draft/DraftBook.h"
#include "draft/DraftPicks.h"
#include "draft/Keepers.h"
#include "league/FantasyTeams.h"
#include "league/LeagueSettings.h"
#include "TempInstall.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <unistd.h>

namespace vork {
namespace {

using test::TempInstall;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeContents(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

int rowCount(Database& db, const QString& table)
{
    return db.scalar("select count(*) from " + bracket(table)).toInt();
}

QStringList hiddenFiles(const TempInstall& install)
{
    return QDir(install.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
}

class DatabaseRepairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        league = install.createLeague("Alpha");
        auto db = Database::open(league, OpenMode::ReadOnly);
        players = rowCount(*db, "Player info");
        ASSERT_GT(players, 1000);
    }

    TempInstall install;
    QString league;
    int players = 0;
};

// A file whose own schema is gone (its first page overwritten) or whose end
// is cut off still gives up every row that can be read.
TEST_F(DatabaseRepairTest, SalvagesFilesThatNoLongerOpen)
{
    struct Damage
    {
        const char* what;
        std::function<void(QByteArray&)> apply;
        std::function<void(int recovered, int all)> check;
    };
    const QList<Damage> cases{
        {"first page overwritten",
         [](QByteArray& data) { data.replace(100, 4096 - 100, QByteArray(3996, '\xff')); },
         [](int recovered, int all) { EXPECT_EQ(recovered, all); }},
        {"file cut short", [](QByteArray& data) { data.truncate(data.size() / 2 / 4096 * 4096); },
         [](int recovered, int all) {
             EXPECT_GT(recovered, all / 4);
             EXPECT_LT(recovered, all);
         }},
    };
    const QByteArray sound = contents(league);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = sound;
        c.apply(damaged);
        writeContents(league, damaged);
        // As the file stands, it does not open normally.
        EXPECT_THROW(Database::open(league, OpenMode::ReadOnly)->scalar("select count(*) from [Player info]"),
                     DbError);

        const DatabaseRepair::Result result = DatabaseRepair::repairAndCompact(league);
        EXPECT_TRUE(result.damaged);
        auto repaired = Database::open(league, OpenMode::ReadOnly);
        EXPECT_TRUE(repaired->integrityProblems().isEmpty());
        c.check(rowCount(*repaired, "Player info"), players);
        EXPECT_EQ(rowCount(*repaired, "league info"), 1);
        EXPECT_EQ(repaired->columns("Player info"),
                  Database::open(install.masterPath(), OpenMode::ReadOnly)->columns("Player info"));
        EXPECT_EQ(hiddenFiles(install), QStringList());
    }
}

// Rebuilding from this program's schema would drop what a newer program
// added, so a damaged league from a newer version is left alone.
TEST_F(DatabaseRepairTest, DamagedLeagueFromANewerVersionIsRefused)
{
    SchemaVersion::stamp(*Database::open(league, OpenMode::Shared), SchemaVersion::current() + 1);
    QByteArray damaged = contents(league);
    damaged.truncate(damaged.size() / 2 / 4096 * 4096);
    writeContents(league, damaged);
    try {
        DatabaseRepair::repairAndCompact(league);
        ADD_FAILURE() << "a newer league was repaired";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), EngineError::NewerVersion);
    }
    // Not replaced: the header may record the visit, the pages are the same.
    const QByteArray after = contents(league);
    EXPECT_EQ(after.size(), damaged.size());
    EXPECT_EQ(after.mid(4096), damaged.mid(4096));
    EXPECT_EQ(after.mid(60, 4), damaged.mid(60, 4)); // the schema version
    EXPECT_EQ(hiddenFiles(install), QStringList());
}

// Files that are no league at all are refused and left as they are.
TEST_F(DatabaseRepairTest, RefusesWhatIsNotALeague)
{
    const QString empty = install.file("empty.vrk");
    writeContents(empty, {});
    const QString other = install.file("other.vrk");
    Database::create(other)->exec("create table notes (text)");
    const QByteArray otherBytes = contents(other);
    for (const QString& path : {empty, other}) {
        for (const bool repair : {true, false}) {
            try {
                repair ? (void)DatabaseRepair::repairAndCompact(path) : DatabaseRepair::compact(path);
                ADD_FAILURE() << path.toStdString() << " was accepted";
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), EngineError::TableNotFound);
                EXPECT_TRUE(error.description().startsWith(path + " is not a valid VORK database"));
            }
        }
    }
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(contents(other), otherBytes);
    EXPECT_EQ(hiddenFiles(install), QStringList());
}

// A league keeps its mode; a read-only one is refused before it is opened,
// even by the superuser, whom the mode does not stop. A long name still
// works, because the scratch file's name is kept short.
TEST_F(DatabaseRepairTest, KeepsPermissionsRefusesReadOnlyAndHandlesLongNames)
{
    // What the file's mode says, whoever runs the test.
    const auto mode = [this] {
        return QFile::permissions(league) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    const QFile::Permissions ownerWrites = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(league, ownerWrites));
    DatabaseRepair::compact(league);
    EXPECT_EQ(mode(), ownerWrites);
    DatabaseRepair::repairAndCompact(league);
    EXPECT_EQ(mode(), ownerWrites);

    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(league, readOnly));
    const QByteArray before = contents(league);
    for (const auto& run :
         std::initializer_list<std::function<void()>>{[this] { DatabaseRepair::compact(league); },
                                                      [this] { DatabaseRepair::repairAndCompact(league); }}) {
        try {
            run();
            ADD_FAILURE() << "a read-only league was rewritten";
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), EngineError::PermissionDenied);
            EXPECT_EQ(error.description(), "The league " + league + " is read-only; nothing was changed.");
        }
        EXPECT_EQ(contents(league), before);
        EXPECT_EQ(mode(), readOnly);
    }

    const QString longName(251, QLatin1Char('L'));
    const QString longLeague = install.createLeague(longName);
    EXPECT_LE(QFileInfo(FileOps::scratchPathBeside(longLeague)).fileName().size(), 64);
    EXPECT_TRUE(QFileInfo(FileOps::scratchPathBeside(longLeague)).fileName().startsWith(".LLLL"));
    EXPECT_NO_THROW(DatabaseRepair::compact(longLeague));
    EXPECT_EQ(hiddenFiles(install), QStringList());
}

// Scratch files of a process that no longer runs are removed; those of a
// running one and other hidden files are not.
TEST_F(DatabaseRepairTest, StaleScratchFilesAreRemoved)
{
    QProcess gone;
    gone.start("true", QStringList());
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    const QString stale = QString(".Alpha.vrk.%1-0badf00d.tmp").arg(deadPid);
    const QString live = QString(".Alpha.vrk.%1-0badf00d.tmp").arg(::getpid());
    for (const QString& name : {stale, stale + "-journal", live, QString(".notes.tmp")})
        writeContents(install.file(name), "x");
    DatabaseRepair::compact(league);
    EXPECT_EQ(hiddenFiles(install), (QStringList{live, ".notes.tmp"}));
}

// A crash in the middle of a commit leaves a hot journal; every way of
// opening the file, read-only included, rolls it back first.
TEST_F(DatabaseRepairTest, UnfinishedCommitIsRolledBackOnOpen)
{
    const QString crashed = install.file("Crashed.vrk");
    {
        auto db = Database::open(league, OpenMode::Shared);
        db->exec("pragma cache_size = 10"); // changed pages reach the file before the commit
        db->beginTransaction();
        db->exec("update [Player info] set [fantasy points] = -12345");
        FileOps::copyFile(league + "-journal", crashed + "-journal");
        FileOps::copyFile(league, crashed);
        db->rollback();
    }
    ASSERT_NE(contents(crashed), contents(league));
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Shared, OpenMode::Recovery}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FileOps::copyFile(crashed, install.file("Copy.vrk"));
        FileOps::copyFile(crashed + "-journal", install.file("Copy.vrk-journal"));
        auto db = Database::open(install.file("Copy.vrk"), mode);
        EXPECT_EQ(db->scalar("select count(*) from [Player info] where [fantasy points] = -12345").toInt(),
                  0);
        EXPECT_TRUE(db->integrityProblems().isEmpty());
    }
}

// A connection still open on a file that a compact replaced cannot write
// into the old file: it gets a clear error, and the new file is unchanged.
TEST_F(DatabaseRepairTest, StaleConnectionAfterCompactGetsAClearError)
{
    auto stale = Database::open(league, OpenMode::Shared);
    const int comments = rowCount(*stale, "comments");
    DatabaseRepair::compact(league);
    try {
        stale->exec("insert into [comments] ([Comment]) values ('lost?')");
        ADD_FAILURE() << "a write into the replaced file succeeded";
    } catch (const DbError& error) {
        EXPECT_EQ(error.number(), EngineError::ObjectInvalid);
        EXPECT_TRUE(error.description().contains("replaced")) << error.description().toStdString();
    }
    EXPECT_EQ(rowCount(*Database::open(league, OpenMode::ReadOnly), "comments"), comments);
}

// The last page of a table no write below reads, overwritten: the rows they
// read and write are sound, only the quick check sees the damage.
void damageAnUnreadTable(const QString& path)
{
    {
        auto db = Database::open(path, OpenMode::Shared);
        db->exec("create table [damage check] (filler blob)");
        for (int i = 0; i < 50; ++i)
            db->exec("insert into [damage check] values (zeroblob(1000))");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() - 4096);
    file.write(QByteArray(4096, '\x5a'));
}

// Every write to a league, not only the draft's, is refused on a damaged
// file before it writes anything; the check runs once for the connection.
TEST_F(DatabaseRepairTest, DamageIsFoundBeforeAnyWrite)
{
    Database::open(league, OpenMode::Shared)
        ->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    ASSERT_NO_FATAL_FAILURE(damageAnUnreadTable(league));
    const QByteArray before = contents(league);
    struct Case
    {
        const char* write;
        OpenMode mode;
        std::function<void(League&)> run;
    };
    const Case cases[] = {
        {"a team renamed", OpenMode::Shared,
         [](League& l) { DraftBook::renameTeam(l.database(), "Sharks", "Rays"); }},
        {"a league setting, outside a transaction", OpenMode::Exclusive,
         [](League& l) { LeagueSettings(l.database()).setAutoPick(true); }},
        {"a keeper frozen", OpenMode::Shared,
         [](League& l) {
             const std::optional<ListedPlayer> manning = DraftPicks(l).findByName("Manning, Peyton");
             ASSERT_TRUE(manning);
             Keepers(l).freeze(*manning, "Sharks");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        League opened;
        opened.db = Database::open(league, c.mode);
        EXPECT_EQ(opened.db->scalar("select count(*) from [fantasy team names]").toInt(), 1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                c.run(opened);
                ADD_FAILURE() << "written";
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), EngineError::Damaged);
                EXPECT_TRUE(error.description().startsWith("The database file is damaged ("))
                    << error.description().toStdString();
                EXPECT_EQ(error.databasePath(), league);
            }
        }
        EXPECT_EQ(opened.db->writeChecksRun(), 1);
        opened.db.reset();
        EXPECT_TRUE(contents(league) == before);
    }

    // Salvage still writes: a recovery connection is not checked.
    auto recovery = Database::open(league, OpenMode::Recovery);
    LeagueSettings(*recovery).setAutoPick(true);
    EXPECT_EQ(recovery->writeChecksRun(), 0);
}

// A sound file is checked once per connection, at its first write: reading
// checks nothing, and a read-only connection never does.
TEST_F(DatabaseRepairTest, TheCheckRunsOnceForAConnectionThatWrites)
{
    auto db = Database::open(league, OpenMode::Shared);
    db->scalar("select count(*) from [Player info]");
    EXPECT_EQ(db->writeChecksRun(), 0);
    db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    EXPECT_EQ(db->writeChecksRun(), 1);
    {
        Transaction transaction(*db);
        EXPECT_EQ(DraftBook::renameTeam(*db, "Sharks", "Rays"), QString());
        transaction.commit();
    }
    LeagueSettings(*db).setAutoPick(true);
    EXPECT_EQ(db->writeChecksRun(), 1);

    db->reopen(); // a new connection
    db->scalar("select count(*) from [fantasy team names]");
    EXPECT_EQ(db->writeChecksRun(), 1);
    LeagueSettings(*db).setAutoPick(false);
    EXPECT_EQ(db->writeChecksRun(), 2);

    auto reader = Database::open(league, OpenMode::ReadOnly);
    Transaction moment(*reader);
    reader->scalar("select count(*) from [fantasy team names]");
    EXPECT_EQ(reader->writeChecksRun(), 0);
}

} // namespace
} // namespace vork
