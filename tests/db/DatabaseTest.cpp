/*
 * Exercises Database on an empty league from the EmptyLeagueTest fixture, which supplies db, dir
 * and path. The tests cover the engine error number each failure maps to, the binding of quoted
 * names with case-blind matching and order, transaction rollback, compaction into a copy with
 * attachment, and the sync level of writing connections. The file ends with a round trip through
 * Csv's row formatting and parsing.
 */
#include "db/Database.h"

#include "db/Csv.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "EmptyLeagueTest.h"
#include "TempInstall.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace vork {
namespace {

class DatabaseTest : public test::EmptyLeagueTest
{
protected:
    // Returns the number of the DbError the action throws, or 0 if the action returns normally;
    // any other exception passes through to the test.
    int errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const DbError& error) {
            return error.number();
        }
        return 0;
    }
};

TEST_F(DatabaseTest, EngineErrorNumbers)
{
    // 4096 bytes of 'x' make no database header, so opening this file gives UnrecognizedFormat.
    QFile garbage(dir.filePath("garbage.vrk"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();

    // Sharks is stored first so that inserting SHARKS collides, which shows that the key ignores
    // case.
    db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    // A second shared connection stays open while the cases run and is dropped before the
    // exclusive open below.
    auto holder = Database::open(path, OpenMode::Shared);

    // A missing table gives TableNotFoundInStatement from exec but TableNotFound from firstRow. On
    // open, a missing folder gives InvalidPath and a missing file gives CouldNotFindFile, while
    // copyFile reports FileNotFound and PathNotFound for the same two cases.
    const QList<std::pair<int, std::function<void()>>> cases{
        {EngineError::DuplicateKey,
         [&] { db->exec("insert into [fantasy team names] ([Team name]) values ('SHARKS')"); }},
        {EngineError::TableNotFoundInStatement, [&] { db->exec("delete from [no such table]"); }},
        {EngineError::TableNotFound, [&] { db->firstRow("no such table"); }},
        {EngineError::InvalidPath, [&] { Database::open(dir.filePath("missing/x.vrk"), OpenMode::Shared); }},
        {EngineError::CouldNotFindFile,
         [&] { Database::open(dir.filePath("absent.vrk"), OpenMode::Shared); }},
        {EngineError::UnrecognizedFormat, [&] { Database::open(garbage.fileName(), OpenMode::Shared); }},
        {EngineError::FileNotFound,
         [&] { FileOps::copyFile(dir.filePath("absent.vrk"), dir.filePath("b.vrk")); }},
        {EngineError::PathNotFound, [&] { FileOps::copyFile(path, dir.filePath("missing/b.vrk")); }},
    };
    for (const auto& [number, action] : cases)
        EXPECT_EQ(errorOf(action), number);

    // A file held exclusively cannot be opened by anyone else.
    holder.reset();
    // While this exclusive connection lives, both shared and exclusive opens of the file fail with
    // Locked.
    auto exclusive = Database::open(path, OpenMode::Exclusive);
    EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::Shared); }), EngineError::Locked);
    EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::Exclusive); }), EngineError::Locked);
}

// Names with quotes are data, never SQL; comparisons and order ignore case.
TEST_F(DatabaseTest, QuotedNamesAreStoredAndFoundExactly)
{
    // The values are bound as parameters, so the quotes in them never reach the SQL text.
    const QStringList lastNames{"O'Neal", "Law", "d'Artagnan", "Ty \"Lightning\" Law", "abbott"};
    for (const QString& last : lastNames)
        db->exec("insert into [Player info] ([Last Name], [First Name], [Year]) values (?, ?, 2006)",
                 {last, "Jo'e"});
    // The search values differ in case from the stored ones, yet the row is found.
    const auto found = db->seek("Player info", {"Last Name", "First Name", "Year"}, {"o'neal", "JO'E", 2006});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->value("Last Name").toString(), "O'Neal");
    EXPECT_TRUE(db->seek("Player info", {"Last Name"}, {"Ty \"Lightning\" Law"}).has_value());

    QSqlQuery ordered = db->query("select [Last Name] from [Player info] order by [Last Name]");
    QStringList order;
    while (ordered.next())
        order << ordered.value(0).toString();
    // Case-blind order puts "abbott" first and "d'Artagnan" before "Law".
    EXPECT_EQ(order, (QStringList{"abbott", "d'Artagnan", "Law", "O'Neal", "Ty \"Lightning\" Law"}));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the scope without commit() rolls the insert back.
        Transaction transaction(*db);
        db->exec("insert into [comments] ([Comment]) values ('dropped')");
    }
    EXPECT_EQ(db->scalar("select count(*) from [comments]").toInt(), 0);
    {
        Transaction transaction(*db);
        db->exec("insert into [comments] ([Comment]) values ('kept')");
        transaction.commit();
    }
    EXPECT_EQ(db->scalar("select count(*) from [comments]").toInt(), 1);
}

TEST_F(DatabaseTest, CompactAttachAndIntegrity)
{
    db->exec("insert into [comments] ([Comment]) values ('one')");
    const QString compacted = dir.filePath("draftnew.mdb");
    // The compacted copy must keep the row and leave the source file sound.
    db->compactInto(compacted);
    EXPECT_TRUE(db->integrityProblems().isEmpty());

    db->attach(compacted, "other");
    EXPECT_EQ(db->scalar("select count(*) from [other].[comments]").toInt(), 1);
    db->detach("other");
    // Attaching a file that does not exist fails the same way as opening one, with
    // CouldNotFindFile.
    EXPECT_EQ(errorOf([&] { db->attach(dir.filePath("absent.mdb"), "x"); }), EngineError::CouldNotFindFile);
}

// A connection that may write syncs the folder after deleting its journal,
// so a commit survives a power cut; a compact's copy is synced the same way.
TEST_F(DatabaseTest, WritingConnectionsSyncTheFolderAfterACommit)
{
    constexpr int kExtra = 3;
    EXPECT_EQ(db->scalar("pragma synchronous").toInt(), kExtra) << "created";
    // Closes the created connection so that each mode below opens the file afresh; a read-only
    // mode is not among them.
    db.reset();
    for (const OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::Recovery}) {
        auto opened = Database::open(path, mode);
        EXPECT_EQ(opened->scalar("pragma synchronous").toInt(), kExtra) << int(mode);
    }
}

TEST(Csv, QuotedFieldsRoundTrip)
{
    const QStringList fields{"plain", "with, comma", "with \"quote\"", "", "line\nbreak"};
    // The formatted row ends with CRLF and the second row with LF, so both line ends must split
    // rows, while the newline inside a quoted field must not.
    const QList<QStringList> parsed = Csv::parse(Csv::formatRow(fields) + "\r\n" + "a,b\n");
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed.at(0), fields);
    EXPECT_EQ(parsed.at(1), (QStringList{"a", "b"}));
}

} // namespace
} // namespace vork
