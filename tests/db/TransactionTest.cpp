#include "db/Database.h"
#include "db/Schema.h"
#include "EmptyLeagueTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace vork {
namespace {

class TransactionTest : public test::EmptyLeagueTest
{
protected:
    void add(const QString& comment) { db->exec("insert into [comments] ([Comment]) values (?)", {comment}); }
    // What a second connection sees: only committed work.
    QStringList committed()
    {
        auto other = Database::open(path, OpenMode::ReadOnly);
        QStringList comments;
        QSqlQuery q = other->query("select [Comment] from [comments] order by rowid");
        while (q.next())
            comments << q.value(0).toString();
        return comments;
    }
};

enum class End
{
    Commit,
    Abandon, // leaves scope without commit
    Throw,   // a statement fails and the exception leaves the scope
};

TEST_F(TransactionTest, InnerLevelsAreSavepoints)
{
    struct Case
    {
        const char* what;
        End inner;
        End outer;
        QStringList kept;
    };
    const Case cases[] = {
        {"both commit", End::Commit, End::Commit, {"before", "inner", "after"}},
        {"inner abandoned, outer commits", End::Abandon, End::Commit, {"before", "after"}},
        {"inner fails, outer commits", End::Throw, End::Commit, {"before", "after"}},
        {"outer abandoned discards the committed inner", End::Commit, End::Abandon, {}},
        {"outer fails after the inner committed", End::Commit, End::Throw, {}},
        {"both abandoned", End::Abandon, End::Abandon, {}},
    };
    // The failure is a real engine error: a second team of the same name.
    const auto finish = [this](Transaction& transaction, End end) {
        if (end == End::Commit)
            transaction.commit();
        else if (end == End::Throw)
            db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    };
    db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("delete from [comments]");
        try {
            Transaction outer(*db);
            EXPECT_EQ(db->transactionDepth(), 1);
            add("before");
            try {
                Transaction inner(*db);
                EXPECT_EQ(db->transactionDepth(), 2);
                add("inner");
                finish(inner, c.inner);
                EXPECT_EQ(db->transactionDepth(), c.inner == End::Commit ? 1 : 2);
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), EngineError::DuplicateKey);
            }
            EXPECT_EQ(db->transactionDepth(), 1);
            add("after"); // the outer level is still usable
            EXPECT_TRUE(committed().isEmpty());
            finish(outer, c.outer);
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), EngineError::DuplicateKey);
        }
        EXPECT_EQ(db->transactionDepth(), 0);
        EXPECT_EQ(committed(), c.kept);
    }
}

TEST_F(TransactionTest, ThreeLevelsAndTheLevelsOfDatabase)
{
    {
        Transaction outer(*db);
        add("1");
        {
            Transaction middle(*db);
            add("2");
            {
                Transaction inner(*db);
                add("3");
                EXPECT_EQ(db->transactionDepth(), 3);
                // An outer level cannot be committed while an inner one is open.
                EXPECT_THROW(middle.commit(), DbError);
                inner.commit();
            }
            EXPECT_EQ(db->transactionDepth(), 2);
        } // the middle level rolls back "2" and "3"
        add("4");
        outer.commit();
    }
    EXPECT_EQ(committed(), (QStringList{"1", "4"}));

    // The calls of Database nest the same way.
    db->beginTransaction();
    add("5");
    db->beginTransaction();
    add("6");
    db->rollback();
    EXPECT_EQ(db->transactionDepth(), 1);
    db->commit();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(committed(), (QStringList{"1", "4", "5"}));
}

// A full disk or an I/O error can make the engine roll the whole transaction
// back by itself. What the work does after that inner failure must not be
// saved statement by statement.
TEST_F(TransactionTest, WorkAfterTheEngineUndidTheTransactionIsNotSaved)
{
    {
        Transaction outer(*db);
        add("before");
        {
            Transaction inner(*db);
            add("inner");
            db->exec("rollback"); // what the engine does after such a failure
            EXPECT_TRUE(db->transactionLost());
            EXPECT_THROW(add("in the inner level"), DbError);
        }
        EXPECT_EQ(db->transactionDepth(), 1);
        EXPECT_THROW(add("after"), DbError);
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_FALSE(db->transactionLost());
    EXPECT_TRUE(committed().isEmpty());

    add("later"); // the connection works again once the levels are gone
    EXPECT_EQ(committed(), QStringList{"later"});
}

// A statement made to fail, wherever it falls in a nested unit of work (the
// commit included), fails as a disk error does: the engine undoes the whole
// transaction, nothing of the work is saved, and the connection goes on.
TEST_F(TransactionTest, AFailedStatementAnywhereSavesNothingOfTheWork)
{
    const auto work = [this] {
        Transaction outer(*db);
        add("a");
        {
            Transaction inner(*db);
            add("b");
            inner.commit();
        }
        add("c");
        outer.commit();
    };
    QString lastFailed;
    int faults = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        db->exec("delete from [comments]");
        db->failStatementAfter(n);
        bool failed = false;
        try {
            work();
        } catch (const DbError& error) {
            failed = true;
            lastFailed = error.sql();
            EXPECT_EQ(error.number(), EngineError::DeviceIo);
            EXPECT_EQ(error.databasePath(), path);
        }
        db->failStatementAfter(0);
        EXPECT_EQ(db->transactionDepth(), 0);
        if (!failed) {
            EXPECT_EQ(committed(), (QStringList{"a", "b", "c"}));
            break;
        }
        ++faults;
        EXPECT_EQ(committed(), QStringList());
        ASSERT_LT(n, 100) << "the work never ran without a fault";
    }
    EXPECT_EQ(faults, 7); // begin, three inserts, the savepoint and its release, the commit
    EXPECT_EQ(lastFailed, "commit");

    // Outside a transaction, and through every way a statement runs.
    db->exec("delete from [comments]");
    Statement insert(*db, "insert into [comments] ([Comment]) values (?)");
    const QList<std::pair<const char*, std::function<void()>>> ways{
        {"exec", [&] { add("x"); }},
        {"query", [&] { db->query("select count(*) from [comments]"); }},
        {"scalar", [&] { db->scalar("select count(*) from [comments]"); }},
        {"statement", [&] { insert.run({"x"}); }},
    };
    for (const auto& [name, run] : ways) {
        db->failStatementAfter(2);
        EXPECT_NO_THROW(run()) << name;
        EXPECT_THROW(run(), DbError) << name;
        EXPECT_NO_THROW(run()) << name << ": the countdown fires once";
    }
    EXPECT_EQ(committed(), (QStringList{"x", "x", "x", "x"}));
}

// Closing the connection ends every level; a transaction begun after
// reopening is a plain one again.
TEST_F(TransactionTest, ClosingEndsEveryLevel)
{
    {
        Transaction open(*db);
        add("lost");
        db->close();
        EXPECT_EQ(db->transactionDepth(), 0);
        db->reopen();
        Transaction fresh(*db);
        EXPECT_EQ(db->transactionDepth(), 1);
        add("kept");
        fresh.commit();
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(committed(), QStringList{"kept"});
}

} // namespace
} // namespace vork
