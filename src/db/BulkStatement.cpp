#include "db/BulkStatement.h"

#include "db/Database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace vork {

BulkStatement::BulkStatement(Database& db, const QString& sql)
    : m_handle(db.engineHandle(sql)), m_sql(sql), m_path(db.path())
{
    const QByteArray text = sql.toUtf8();
    check(
        sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr));
}

BulkStatement::~BulkStatement()
{
    sqlite3_finalize(m_statement);
}

void BulkStatement::fail(int code) const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
    const QSqlError error(QStringLiteral("Unable to execute statement"), message, QSqlError::StatementError,
                          QString::number(code));
    throw dbErrorFrom(error, m_sql, ErrorContext::Statement).inDatabase(m_path);
}

void BulkStatement::check(int code) const
{
    if (code != SQLITE_OK)
        fail(code);
}

bool BulkStatement::next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    sqlite3_reset(m_statement);
    if (code != SQLITE_DONE)
        fail(code);
    return false;
}

void BulkStatement::run()
{
    const int code = sqlite3_step(m_statement);
    // The error of a failed step is kept until the reset.
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
        sqlite3_reset(m_statement);
        const QSqlError error(QStringLiteral("Unable to execute statement"), message,
                              QSqlError::StatementError, QString::number(code));
        throw dbErrorFrom(error, m_sql, ErrorContext::Statement).inDatabase(m_path);
    }
    sqlite3_reset(m_statement);
}

void BulkStatement::reset()
{
    sqlite3_reset(m_statement);
}

BulkStatement::Type BulkStatement::type(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Null;
    }
}

qint64 BulkStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double BulkStatement::number(int column) const
{
    // One call into the statement, then the value itself: the type and the
    // number of the same column without a second look-up.
    sqlite3_value* const cell = sqlite3_column_value(m_statement, column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(cell));
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toDouble();
    }
}

QString BulkStatement::text(int column) const
{
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return value(column).toString();
    // Codes and names are plain ASCII nearly always: read the stored bytes
    // as they are. Anything else goes through the engine's own conversion,
    // which is what the Qt driver reads.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(bytes, size);
    const auto* chars = static_cast<const QChar*>(sqlite3_column_text16(m_statement, column));
    return QString(chars, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
}

QVariant BulkStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return text(column);
    }
}

void BulkStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index + 1, value));
}

void BulkStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index + 1, value));
}

void BulkStatement::bind(int index, const QVariant& value)
{
    const int at = index + 1;
    if (value.isNull()) {
        check(sqlite3_bind_null(m_statement, at));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        check(sqlite3_bind_blob(m_statement, at, bytes.constData(), static_cast<int>(bytes.size()),
                                SQLITE_TRANSIENT));
        return;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        check(sqlite3_bind_int(m_statement, at, value.toInt()));
        return;
    case QMetaType::Double:
        check(sqlite3_bind_double(m_statement, at, value.toDouble()));
        return;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        check(sqlite3_bind_int64(m_statement, at, value.toLongLong()));
        return;
    default: {
        const QString text = value.toString();
        check(sqlite3_bind_text16(m_statement, at, text.utf16(),
                                  static_cast<int>(text.size() * sizeof(QChar)), SQLITE_TRANSIENT));
        return;
    }
    }
}

} // namespace vork
