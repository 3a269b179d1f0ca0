#pragma once

#include "db/DbError.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace vork {

enum class OpenMode
{
    Shared,    // read-write, other programs may open the file too
    Exclusive, // read-write, the file stays locked until closed
    ReadOnly,
    // For salvage: read-write and held exclusively like Exclusive, but the
    // file need not be sound: schema errors are tolerated so that whatever
    // can still be read is reachable.
    Recovery,
};

// One open database file. Every statement is prepared and every value bound;
// a failure throws DbError with the engine number callers test for.
class Database
{
public:
    // Opens an existing file. A missing folder is 3044, a missing file 3024,
    // a file that is not a database 3343, a file held exclusively 3000.
    // A change left unfinished by a program that stopped (a hot journal) is
    // rolled back first, whatever the mode.
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode);
    // Creates a new, empty database file (an existing file is an error).
    static std::unique_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    // Lets go of the file while the object lives on: every statement then
    // fails with 3420 until reopen(). Screens keep their reference meanwhile.
    void close();
    void reopen();
    bool isOpen() const { return m_db.isOpen(); }
    OpenMode mode() const { return m_mode; }

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns it positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Reads the first row of a table opened by name (3011 when it is missing).
    std::optional<QSqlRecord> firstRow(const QString& table);
    // Seeks an equal key: the row whose key columns equal the values, if any.
    std::optional<QSqlRecord> seek(const QString& table, const QStringList& keyColumns,
                                   const QVariantList& key);

    // One row from column -> value, every value bound.
    void insertRow(const QString& table, const QMap<QString, QVariant>& values);
    // Sets columns of the rows a where-clause (with its own bound values) selects.
    int updateRows(const QString& table, const QMap<QString, QVariant>& values, const QString& where,
                   const QVariantList& whereValues = {});

    bool tableExists(const QString& table);
    QStringList tables();
    QStringList columns(const QString& table);

    void attach(const QString& path, const QString& alias);
    // Attaches a file that no statement of this connection can write.
    void attachReadOnly(const QString& path, const QString& alias);
    void detach(const QString& alias);

    // Writes a compacted copy of this database to a new (or empty) file.
    void compactInto(const QString& targetPath);
    // Problems the engine finds in the file's pages; empty when it is sound.
    QStringList integrityProblems();
    // The same check without matching indexes to their tables: quick enough
    // to run before a draft writes.
    QStringList quickCheckProblems();
    // Changes whenever another connection (another program) commits to the
    // file, and only then: cheap to poll.
    qint64 dataVersion();

    // A connection that may write a league (Shared, Exclusive) runs the quick
    // check once, before its first write (its first transaction, or a
    // statement that writes outside one): damage found refuses that write and
    // every later one with a damaged-file error, and nothing is written.
    // Recovery and ReadOnly connections, and the one create() opened, are not
    // checked. The number of checks run, for tests.
    int writeChecksRun() const { return m_writeChecks; }
    // Runs that check now, unless it already ran (or the connection is not
    // checked): a command about to write learns of damage before it asks
    // the user anything.
    void checkBeforeWriting()
    {
        if (m_checkBeforeWrite)
            checkBeforeFirstWrite();
    }

    // Tests only: the n-th statement run from now on through this object
    // (exec, query, scalar, Statement::run, BulkStatement, and the statements
    // of beginTransaction, commit and rollback) fails as a disk I/O error
    // does: not run, the whole transaction undone by the engine, DbError 57.
    // 0 turns it off.
    void failStatementAfter(int n) { m_failCountdown = n; }
    // The countdown as it stands: at 1 the next statement fails; 0 once one
    // failed (or when off).
    int statementsBeforeFailure() const { return m_failCountdown; }

    // Transactions nest: the first level is a transaction of the engine that
    // takes the write lock at once (another writer waits, then fails as
    // locked), each level inside it a savepoint. commit() and rollback() end
    // the innermost level; rolling back an inner level leaves the outer ones
    // usable, and only the outermost commit makes anything permanent.
    void beginTransaction();
    void commit();
    void rollback();
    // Levels open now: 0 outside any transaction.
    int transactionDepth() const { return m_transactionDepth; }
    // After some failures (a full disk, an I/O error) the engine rolls the
    // whole transaction back by itself. Until its levels are rolled back,
    // every statement and commit then fails, so no later step of the work
    // is saved on its own.
    bool transactionLost() const;

    // Work inside a transaction notes what it changed by a tag of its own;
    // after the outermost level commits, every follower is called once with
    // the tags noted (a level rolled back drops its tags). A note made
    // outside any transaction is announced at once: its statement has
    // committed by itself.
    void noteChange(int tag);
    using CommitFollower = std::function<void(const QList<int>& tags)>;
    int followCommits(CommitFollower follower);
    void unfollowCommits(int id);

    QSqlDatabase handle() const { return m_db; }
    // The engine's own connection behind the Qt one (3420 when closed).
    sqlite3* engineHandle(const QString& sql = {}) const;

private:
    friend class Statement;
    friend class BulkStatement;
    Database(const QString& path, OpenMode mode);
    void openConnection();
    void configureConnection();
    QSqlQuery prepare(const QString& sql, const QVariantList& params, ErrorContext context);
    // Every statement passes here just before it runs: the check before a
    // first write, and the test's fault countdown.
    void beforeStatement(const QString& sql, const QSqlQuery& query)
    {
        if (m_checkBeforeWrite && m_transactionDepth == 0)
            checkIfWrites(statementOf(query));
        countDown(sql);
    }
    void beforeStatement(const QString& sql, sqlite3_stmt* statement)
    {
        if (m_checkBeforeWrite && m_transactionDepth == 0)
            checkIfWrites(statement);
        countDown(sql);
    }
    void countDown(const QString& sql)
    {
        if (m_failCountdown != 0 && --m_failCountdown == 0)
            failAsDiskError(sql);
    }
    static sqlite3_stmt* statementOf(const QSqlQuery& query);
    void checkIfWrites(sqlite3_stmt* statement);
    void checkBeforeFirstWrite();
    [[noreturn]] void failAsDiskError(const QString& sql);
    // The lines of a check pragma other than "ok".
    QStringList checkProblems(const QString& pragma);

    QString m_path;
    OpenMode m_mode;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
    void announceCommit();
    // Tags noted, with the level they were noted at.
    QList<std::pair<int, int>> m_noted;
    QList<std::pair<int, CommitFollower>> m_followers;
    int m_nextFollower = 0;
    bool m_checkBeforeWrite = false; // the check before a first write is still due
    QString m_damage;                // the first problem it found
    int m_writeChecks = 0;
    int m_failCountdown = 0;
};

// A statement prepared once and run many times with new values (batch updates).
class Statement
{
public:
    Statement(Database& db, const QString& sql);
    void run(const QVariantList& params);

private:
    Database& m_db;
    QString m_sql;
    QString m_path;
    QSqlQuery m_query;
};

// One level of a transaction: rolls back unless committed. Inside another
// Transaction it is a savepoint, so a helper with its own transaction can be
// called from a larger one, and a failure in it undoes only its own work.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    int m_level;
    bool m_open = true;
};

// Quotes an identifier as [name] for SQL; refuses names that could break out.
QString bracket(const QString& identifier);

} // namespace vork
