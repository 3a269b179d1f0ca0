/*
 * Works with the SQLite engine directly, beneath the Qt driver, for statements run many times and
 * for SQL functions written in C++. BulkStatement prepares once on the connection's engine handle.
 * Its bind calls take zero-based indexes and shift them to SQLite's one-based ones, and next() or
 * run() steps the statement. Engine failures become DbError values that carry the SQL and the
 * database path. EngineValue reads a cell or an argument in the types the Qt driver would give.
 * EngineFunction registers a callback on the connection for its own lifetime and hands each call a
 * Call for reading arguments and setting the result. handOver holds the one QVariant-to-engine
 * mapping shared by binding and by results.
 */
#include "db/BulkStatement.h"

#include "db/Database.h"

#include <exception>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <utility>

namespace vork {

BulkStatement::BulkStatement(Database& db, const QString& sql)
    : m_db(db), m_handle(db.engineHandle(sql)), m_sql(sql), m_path(db.path())
{
    const QByteArray text = sql.toUtf8();
    // A failed prepare throws from the constructor.
    check(
        sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr));
}

BulkStatement::~BulkStatement()
{
    sqlite3_finalize(m_statement);
}

void BulkStatement::fail(int code) const
{
    // sqlite3_errmsg reports the connection's latest error, so it must be read before anything
    // else runs on the handle.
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
    // sqlite3_stmt_busy is false before the first step and after a reset, so beforeStatement runs
    // once per pass over the results, not once per row.
    if (!sqlite3_stmt_busy(m_statement))
        m_db.beforeStatement(m_sql, m_statement);
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    // After the last row the statement is reset, so the next call to next() starts a fresh pass
    // with the same bindings.
    sqlite3_reset(m_statement);
    if (code != SQLITE_DONE)
        fail(code);
    return false;
}

void BulkStatement::run()
{
    m_db.beforeStatement(m_sql, m_statement);
    // A returned row counts as success. The statement is reset either way and keeps its bindings,
    // so it can be bound again in part and rerun.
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
    // Abandons a pass part-way without clearing the bindings.
    sqlite3_reset(m_statement);
}

EngineValue BulkStatement::cell(int column) const
{
    return EngineValue(sqlite3_column_value(m_statement, column));
}

BulkStatement::Type BulkStatement::type(int column) const
{
    return cell(column).type();
}

qint64 BulkStatement::integer(int column) const
{
    // Read straight from the column, not through EngineValue.
    return sqlite3_column_int64(m_statement, column);
}

double BulkStatement::number(int column) const
{
    return cell(column).number();
}

QString BulkStatement::text(int column) const
{
    return cell(column).text();
}

QVariant BulkStatement::value(int column) const
{
    return cell(column).value();
}

BulkStatement::Type EngineValue::type() const
{
    // Any type code other than these four is reported as Null.
    switch (sqlite3_value_type(m_value)) {
    case SQLITE_INTEGER:
        return BulkStatement::Type::Integer;
    case SQLITE_FLOAT:
        return BulkStatement::Type::Real;
    case SQLITE_TEXT:
        return BulkStatement::Type::Text;
    case SQLITE_BLOB:
        return BulkStatement::Type::Blob;
    default:
        return BulkStatement::Type::Null;
    }
}

qint64 EngineValue::integer() const
{
    return sqlite3_value_int64(m_value);
}

double EngineValue::number() const
{
    switch (sqlite3_value_type(m_value)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(m_value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(m_value);
    case SQLITE_NULL:
        return 0;
    default:
        return value().toDouble();
    }
}

QString EngineValue::text() const
{
    // Values other than text are formatted through value(): an integer 5 gives "5" and NULL gives
    // an empty string.
    if (sqlite3_value_type(m_value) != SQLITE_TEXT)
        return value().toString();
    // Codes and names are plain ASCII nearly always: read the stored bytes
    // as they are. Anything else goes through the engine's own conversion,
    // which is what the Qt driver reads.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(m_value));
    const int size = sqlite3_value_bytes(m_value);
    bool ascii = true;
    // The scan stops at the first byte of 0x80 or above.
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(bytes, size);
    const auto* chars = static_cast<const QChar*>(sqlite3_value_text16(m_value));
    // sqlite3_value_text16 is called before sqlite3_value_bytes16, as the engine requires, and the
    // byte count is halved to get the QChar length.
    return QString(chars, sqlite3_value_bytes16(m_value) / qsizetype(sizeof(QChar)));
}

QVariant EngineValue::value() const
{
    switch (sqlite3_value_type(m_value)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(m_value)),
                          sqlite3_value_bytes(m_value));
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(m_value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(m_value);
    case SQLITE_NULL:
        // NULL becomes a null QVariant of type QString, so isNull() holds and the value still
        // reads as a string.
        return QVariant(QMetaType::fromType<QString>());
    default:
        return text();
    }
}

void BulkStatement::bind(int index, double value)
{
    // Zero-based index, shifted to the engine's one-based parameters.
    check(sqlite3_bind_double(m_statement, index + 1, value));
}

void BulkStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index + 1, value));
}

namespace {
// Hands a QVariant to the engine as the Qt driver binds it; `put` takes the
// value in the engine's form (nullptr for Null).
template <class Put> void handOver(const QVariant& value, const Put& put)
{
    // A null QVariant of any type is bound as NULL.
    if (value.isNull()) {
        put(nullptr);
        return;
    }
    // Int and Bool go as int. UInt and LongLong widen to 64 bits, so unsigned values above the int
    // range keep their value. Any other type, dates included, goes as its toString text.
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        put(value.toByteArray());
        return;
    case QMetaType::Int:
    case QMetaType::Bool:
        put(value.toInt());
        return;
    case QMetaType::Double:
        put(value.toDouble());
        return;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        put(value.toLongLong());
        return;
    default:
        put(value.toString());
        return;
    }
}

// A callable of one overload per type, for handOver.
template <class... Fs> struct Overloads : Fs...
{
    using Fs::operator()...;
};
// This deduction guide lets Overloads{...} take the lambdas' own types.
template <class... Fs> Overloads(Fs...) -> Overloads<Fs...>;
} // namespace

void BulkStatement::bind(int index, const QVariant& value)
{
    const int at = index + 1;
    // SQLITE_TRANSIENT makes the engine copy the bytes, because the arrays and strings produced in
    // handOver die once put returns.
    handOver(value, Overloads{
                        [&](std::nullptr_t) { check(sqlite3_bind_null(m_statement, at)); },
                        [&](const QByteArray& bytes) {
                            check(sqlite3_bind_blob(m_statement, at, bytes.constData(),
                                                    static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
                        },
                        [&](int number) { check(sqlite3_bind_int(m_statement, at, number)); },
                        [&](double number) { check(sqlite3_bind_double(m_statement, at, number)); },
                        [&](qint64 number) { check(sqlite3_bind_int64(m_statement, at, number)); },
                        [&](const QString& text) {
                            check(sqlite3_bind_text16(m_statement, at, text.utf16(),
                                                      static_cast<int>(text.size() * sizeof(QChar)),
                                                      SQLITE_TRANSIENT));
                        },
                    });
}

EngineFunction::EngineFunction(Database& db, const char* name, int argumentCount, Body body)
    : m_handle(db.engineHandle()), m_name(name), m_argumentCount(argumentCount), m_body(std::move(body))
{
    // The object is passed as user data so that the static call can find it; the destructor
    // unregisters before the object goes. m_name is kept so that the name's bytes outlive the
    // constructor.
    const int code = sqlite3_create_function_v2(m_handle, m_name.constData(), m_argumentCount, SQLITE_UTF8,
                                                this, &EngineFunction::call, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw DbError(EngineError::OtherBase,
                      QStringLiteral("The function %1 could not be made: %2")
                          .arg(QString::fromLatin1(m_name), QString::fromUtf8(sqlite3_errstr(code))));
}

EngineFunction::~EngineFunction()
{
    // Registering the same name and argument count with no callbacks removes the function from the
    // connection.
    sqlite3_create_function_v2(m_handle, m_name.constData(), m_argumentCount, SQLITE_UTF8, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
}

void EngineFunction::call(sqlite3_context* context, int count, sqlite3_value** args)
{
    auto* self = static_cast<EngineFunction*>(sqlite3_user_data(context));
    Call call(context, count, args);
    // Nothing may unwind through the engine: a failure fails the statement.
    try {
        // A thrown exception becomes the statement's error, carrying the exception's message.
        self->m_body(call);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "failed", -1);
    }
}

EngineValue EngineFunction::Call::arg(int index) const
{
    // The range is checked only in debug builds.
    Q_ASSERT(index >= 0 && index < m_count);
    return EngineValue(m_args[index]);
}

void EngineFunction::Call::result(double value)
{
    sqlite3_result_double(m_context, value);
}

void EngineFunction::Call::result(qint64 value)
{
    sqlite3_result_int64(m_context, value);
}

void EngineFunction::Call::result(const QVariant& value)
{
    handOver(value, Overloads{
                        [&](std::nullptr_t) { sqlite3_result_null(m_context); },
                        [&](const QByteArray& bytes) {
                            sqlite3_result_blob(m_context, bytes.constData(), static_cast<int>(bytes.size()),
                                                SQLITE_TRANSIENT);
                        },
                        [&](int number) { sqlite3_result_int(m_context, number); },
                        [&](double number) { sqlite3_result_double(m_context, number); },
                        [&](qint64 number) { sqlite3_result_int64(m_context, number); },
                        [&](const QString& text) {
                            sqlite3_result_text16(m_context, text.utf16(),
                                                  static_cast<int>(text.size() * sizeof(QChar)),
                                                  SQLITE_TRANSIENT);
                        },
                    });
}

void EngineFunction::Call::resultArg(int index)
{
    // Returns the argument as it stands, with its own type.
    sqlite3_result_value(m_context, m_args[index]);
}

void EngineFunction::Call::stop()
{
    // Fails the running statement with the message "stopped".
    sqlite3_result_error(m_context, "stopped", -1);
}

} // namespace vork
