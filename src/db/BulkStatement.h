#pragma once

#include <functional>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace vork {

class Database;
class EngineValue;

// A statement run on the engine's own interface of a Database's connection,
// for whole-table passes: reading a value costs no QVariant, binding no
// placeholder names. Values read and bound exactly as the Qt driver reads and
// binds them, so a pass gives the same results either way. Failures throw
// DbError with the same numbers as Database's own statements.
class BulkStatement
{
public:
    BulkStatement(Database& db, const QString& sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    // A query: moves to the next row; false after the last.
    bool next();
    // A write: runs it with the values bound since the last run.
    void run();
    // Ends a query early (before a rollback, for example).
    void reset();

    enum class Type
    {
        Integer,
        Real,
        Text,
        Blob,
        Null
    };
    // What a column of the current row holds.
    Type type(int column) const;
    qint64 integer(int column) const;
    // As QVariant::toDouble reads the driver's value: Null is 0.
    double number(int column) const;
    QString text(int column) const;
    // The value the Qt driver would give for a column.
    QVariant value(int column) const;

    // Parameters count from 0, as QSqlQuery::bindValue counts them.
    void bind(int index, double value);
    void bind(int index, qint64 value);
    void bind(int index, const QVariant& value);

private:
    [[noreturn]] void fail(int code) const;
    void check(int code) const;
    EngineValue cell(int column) const;

    Database& m_db;
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    QString m_path;
};

// One value as the engine holds it (a column of a statement's row, an
// argument of an EngineFunction), read as BulkStatement reads its columns.
class EngineValue
{
public:
    explicit EngineValue(sqlite3_value* value) : m_value(value) {}
    BulkStatement::Type type() const;
    qint64 integer() const;
    double number() const;
    QString text() const;
    QVariant value() const;

private:
    sqlite3_value* m_value;
};

// A scalar SQL function on a Database's connection while the object lives,
// so that one UPDATE statement can walk a whole table with the engine while
// the program computes each row: no statement run, no seek per row. Results
// are stored as BulkStatement binds them. Not for a function the engine may
// call ahead of its row: it is registered as not deterministic.
class EngineFunction
{
public:
    class Call
    {
    public:
        int count() const { return m_count; }
        EngineValue arg(int index) const;
        void result(double value);
        void result(qint64 value);
        void result(const QVariant& value);
        // The argument as it came, type and all.
        void resultArg(int index);
        // Fails the statement running the call, which undoes its changes.
        void stop();

    private:
        friend class EngineFunction;
        Call(sqlite3_context* context, int count, sqlite3_value** args)
            : m_context(context), m_count(count), m_args(args)
        {}
        sqlite3_context* m_context;
        int m_count;
        sqlite3_value** m_args;
    };
    using Body = std::function<void(Call&)>;

    EngineFunction(Database& db, const char* name, int argumentCount, Body body);
    ~EngineFunction();
    EngineFunction(const EngineFunction&) = delete;
    EngineFunction& operator=(const EngineFunction&) = delete;

private:
    static void call(sqlite3_context* context, int count, sqlite3_value** args);

    sqlite3* m_handle = nullptr;
    QByteArray m_name;
    int m_argumentCount;
    Body m_body;
};

} // namespace vork
