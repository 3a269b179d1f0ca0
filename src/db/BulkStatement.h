#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace vork {

class Database;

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

    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    QString m_path;
};

} // namespace vork
