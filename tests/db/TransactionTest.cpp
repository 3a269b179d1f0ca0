#include "db/Database.h"
#include "db/Schema.h"
#include "EmptyLeagueTest.h"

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
