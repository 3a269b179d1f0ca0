#include "db/Database.h"

#include <algorithm>
#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>
#include <sqlite3.h>

namespace vork {

namespace {
QAtomicInt s_connectionCounter;

void throwIfOpenFailed(bool ok, const QSqlDatabase& db, const QString& path)
{
    if (!ok)
        throw dbErrorFrom(db.lastError(), QStringLiteral("open ") + path, ErrorContext::OpenFile)
            .inDatabase(path);
}

// The first read of a read-write connection rolls a hot journal back. Any
// failure is left to the connection that follows, which reports it.
void rollBackUnfinishedChange(const QString& path, const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=500"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select count(*) from sqlite_master"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
} // namespace

QString bracket(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.contains(QLatin1Char('[')) ||
        identifier.contains(QLatin1Char(']')))
        throw DbError(EngineError::OtherBase, QStringLiteral("Invalid name: ") + identifier);
    return QLatin1Char('[') + identifier + QLatin1Char(']');
}

Database::Database(const QString& path, OpenMode mode) : m_path(path), m_mode(mode)
{
    m_connectionName = QStringLiteral("vork-%1").arg(s_connectionCounter.fetchAndAddRelaxed(1));
}

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw DbError(EngineError::InvalidPath, QStringLiteral("'%1' is not a valid path").arg(path));
    if (!info.exists() || info.isDir())
        throw DbError(EngineError::CouldNotFindFile, QStringLiteral("Could not find file '%1'").arg(path));
    std::unique_ptr<Database> db(new Database(path, mode));
    db->openConnection();
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw DbError(EngineError::InvalidPath, QStringLiteral("'%1' is not a valid path").arg(path));
    if (info.exists())
        throw DbError(EngineError::OtherBase, QStringLiteral("Database '%1' already exists").arg(path));
    std::unique_ptr<Database> db(new Database(path, OpenMode::Shared));
    db->openConnection();
    // A file of its own making, empty: nothing to check before it writes.
    db->m_checkBeforeWrite = false;
    return db;
}

void Database::openConnection()
{
    // A read-only connection cannot roll back a change that a program left
    // unfinished when it stopped; a short read-write connection does it first.
    // An exclusive one could, but would keep the emptied journal until it
    // closes, and closing after a repair replaced the file would delete the
    // journal of whoever opened the new file meanwhile.
    if (m_mode != OpenMode::Shared && QFileInfo::exists(m_path + QStringLiteral("-journal")))
        rollBackUnfinishedChange(m_path, m_connectionName + QStringLiteral("-recovery"));
    m_checkBeforeWrite = false; // the set-up below writes nothing of the league
    m_damage.clear();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    // URI file names let attachReadOnly() open a second file read-only; a
    // path of ours never begins with "file:", so opening by path is unchanged.
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=500"), QStringLiteral("QSQLITE_OPEN_URI")};
    if (m_mode == OpenMode::ReadOnly)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options.join(QLatin1Char(';')));
    throwIfOpenFailed(m_db.open(), m_db, m_path);
    try {
        configureConnection();
    } catch (...) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
    m_checkBeforeWrite = m_mode == OpenMode::Shared || m_mode == OpenMode::Exclusive;
}

void Database::configureConnection()
{
    if (m_mode == OpenMode::Recovery) {
        // Entries of the schema that cannot be read are passed over instead of
        // failing every statement.
        exec(QStringLiteral("pragma writable_schema = on"));
    } else {
        // Reading the schema fails at once on a file that is not a database.
        scalar(QStringLiteral("select count(*) from sqlite_master"));
    }
    if (m_mode != OpenMode::ReadOnly) {
        // A commit deletes its journal; FULL does not sync the folder after
        // that, so a power cut could bring the journal back as hot and roll
        // a committed pick back. A compact's copy is synced the same way.
        exec(QStringLiteral("pragma synchronous = extra"));
    }
    exec(QStringLiteral("pragma foreign_keys = off"));
    // Whole-table passes touch every page; keep a league's pages in memory.
    exec(QStringLiteral("pragma cache_size = -65536"));
    if (m_mode == OpenMode::Exclusive || m_mode == OpenMode::Recovery) {
        exec(QStringLiteral("pragma locking_mode = exclusive"));
        if (QFileInfo(m_path).isWritable()) {
            // Takes the lock now; in exclusive locking mode it is kept after commit.
            exec(QStringLiteral("begin exclusive"));
            exec(QStringLiteral("commit"));
        } else {
            // Nobody can write a read-only file; a read lock, kept in this
            // locking mode, is enough to keep it as it is.
            scalar(QStringLiteral("pragma schema_version"));
        }
    }
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (!m_db.isValid())
        return;
    if (m_db.isOpen())
        m_db.close();
    m_transactionDepth = 0;
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::reopen()
{
    close();
    openConnection();
}

namespace {
DbError transactionLostError(const QString& sql)
{
    return DbError(
        EngineError::OtherBase,
        QStringLiteral("The database engine undid the change after an error; nothing of it was saved."), sql);
}
} // namespace

sqlite3* Database::engineHandle(const QString& sql) const
{
    if (!m_db.isOpen())
        throw DbError(EngineError::ObjectInvalid,
                      QStringLiteral("The league database is closed. Please restart the application."), sql);
    const QVariant handle = m_db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(EngineError::OtherBase, QStringLiteral("The database driver gives no engine handle"),
                      sql);
    sqlite3* const engine = *static_cast<sqlite3* const*>(handle.constData());
    if (!engine)
        throw DbError(EngineError::ObjectInvalid,
                      QStringLiteral("The league database is closed. Please restart the application."), sql);
    return engine;
}

bool Database::transactionLost() const
{
    return m_transactionDepth > 0 && m_db.isOpen() && sqlite3_get_autocommit(engineHandle()) != 0;
}

sqlite3_stmt* Database::statementOf(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

void Database::checkIfWrites(sqlite3_stmt* statement)
{
    // A statement the engine cannot tell about is taken as one that writes.
    if (!statement || !sqlite3_stmt_readonly(statement))
        checkBeforeFirstWrite();
}

void Database::checkBeforeFirstWrite()
{
    if (m_damage.isEmpty()) {
        m_checkBeforeWrite = false; // the check itself only reads
        ++m_writeChecks;
        QStringList problems;
        try {
            problems = quickCheckProblems();
        } catch (...) {
            m_checkBeforeWrite = true; // not checked: the next write tries again
            throw;
        }
        if (problems.isEmpty())
            return;
        m_damage = problems.first();
        m_checkBeforeWrite = true;
    }
    throw DbError(EngineError::Damaged, QStringLiteral("The database file is damaged (%1)").arg(m_damage))
        .inDatabase(m_path);
}

void Database::failAsDiskError(const QString& sql)
{
    // What the engine does after an I/O error in a transaction: it rolls the
    // whole of it back by itself.
    if (m_db.isOpen()) {
        sqlite3* const engine = engineHandle(sql);
        if (sqlite3_get_autocommit(engine) == 0)
            sqlite3_exec(engine, "rollback", nullptr, nullptr, nullptr);
    }
    throw DbError(EngineError::DeviceIo, QStringLiteral("Device I/O error (disk I/O error)"), sql)
        .inDatabase(m_path);
}

QSqlQuery Database::prepare(const QString& sql, const QVariantList& params, ErrorContext context)
{
    if (!m_db.isOpen())
        throw DbError(EngineError::ObjectInvalid,
                      QStringLiteral("The league database is closed. Please restart the application."), sql);
    if (transactionLost())
        throw transactionLostError(sql).inDatabase(m_path);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw dbErrorFrom(q.lastError(), sql, context).inDatabase(m_path);
    beforeStatement(sql, q);
    for (const QVariant& value : params)
        q.addBindValue(value);
    if (!q.exec())
        throw dbErrorFrom(q.lastError(), sql, context).inDatabase(m_path);
    return q;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepare(sql, params, ErrorContext::Statement);
    return q.numRowsAffected();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params)
{
    return prepare(sql, params, ErrorContext::Statement);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepare(sql, params, ErrorContext::Statement);
    return q.next() ? q.value(0) : QVariant();
}

std::optional<QSqlRecord> Database::firstRow(const QString& table)
{
    QSqlQuery q =
        prepare(QStringLiteral("select * from %1 limit 1").arg(bracket(table)), {}, ErrorContext::OpenTable);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

std::optional<QSqlRecord> Database::seek(const QString& table, const QStringList& keyColumns,
                                         const QVariantList& key)
{
    QStringList terms;
    for (const QString& column : keyColumns)
        terms << bracket(column) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("select * from %1 where %2 limit 1")
                            .arg(bracket(table), terms.join(QStringLiteral(" and ")));
    QSqlQuery q = prepare(sql, key, ErrorContext::OpenTable);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

void Database::insertRow(const QString& table, const QMap<QString, QVariant>& values)
{
    QStringList columns, marks;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << bracket(it.key());
        marks << QStringLiteral("?");
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)")
             .arg(bracket(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         values.values());
}

int Database::updateRows(const QString& table, const QMap<QString, QVariant>& values, const QString& where,
                         const QVariantList& whereValues)
{
    QStringList sets;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        sets << bracket(it.key()) + QStringLiteral(" = ?");
    return exec(QStringLiteral("update %1 set %2 where %3")
                    .arg(bracket(table), sets.join(QStringLiteral(", ")), where),
                values.values() + whereValues);
}

bool Database::tableExists(const QString& table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                                 "collate nocase"),
                  {table})
               .toInt() > 0;
}

QStringList Database::tables()
{
    QStringList names;
    QSqlQuery q = query(QStringLiteral("select name from sqlite_master where type = 'table' "
                                       "and name not like 'sqlite\\_%' escape '\\' order by rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    QSqlQuery q =
        prepare(QStringLiteral("select name from pragma_table_info(?)"), {table}, ErrorContext::OpenTable);
    while (q.next())
        names << q.value(0).toString();
    if (names.isEmpty())
        throw DbError(EngineError::TableNotFound, QStringLiteral("Could not find table '%1'").arg(table));
    return names;
}

void Database::attach(const QString& path, const QString& alias)
{
    if (!QFileInfo::exists(path))
        throw DbError(EngineError::CouldNotFindFile, QStringLiteral("Could not find file '%1'").arg(path));
    exec(QStringLiteral("attach database ? as %1").arg(bracket(alias)), {path});
}

void Database::attachReadOnly(const QString& path, const QString& alias)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DbError(EngineError::CouldNotFindFile, QStringLiteral("Could not find file '%1'").arg(path));
    // The path is percent-encoded into the URI, so no character of it can
    // add a query parameter of its own.
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(info.absoluteFilePath(), "/")) +
                        QStringLiteral("?mode=ro");
    exec(QStringLiteral("attach database ? as %1").arg(bracket(alias)), {uri});
    try {
        // A file that is not a database fails here, not at its first use.
        scalar(QStringLiteral("select count(*) from %1.sqlite_master").arg(bracket(alias)));
    } catch (...) {
        detach(alias);
        throw;
    }
}

void Database::detach(const QString& alias)
{
    exec(QStringLiteral("detach database %1").arg(bracket(alias)));
}

void Database::compactInto(const QString& targetPath)
{
    // An empty file is accepted: scratch files are created empty first.
    if (QFileInfo(targetPath).size() > 0)
        throw DbError(EngineError::OtherBase, QStringLiteral("Database '%1' already exists").arg(targetPath));
    exec(QStringLiteral("vacuum into ?"), {targetPath});
}

QStringList Database::checkProblems(const QString& pragma)
{
    QStringList problems;
    QSqlQuery q = query(pragma);
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

QStringList Database::integrityProblems()
{
    return checkProblems(QStringLiteral("pragma integrity_check"));
}

QStringList Database::quickCheckProblems()
{
    return checkProblems(QStringLiteral("pragma quick_check"));
}

namespace {
QString savepointName(int level)
{
    return QStringLiteral("vork_level_%1").arg(level);
}
} // namespace

void Database::beginTransaction()
{
    // The write lock is taken at the start: what the work reads inside the
    // transaction then stays as read until it commits, whoever else writes.
    // A read-only connection cannot take it and never writes.
    const QString begin =
        m_mode == OpenMode::ReadOnly ? QStringLiteral("begin") : QStringLiteral("begin immediate");
    if (m_checkBeforeWrite && m_transactionDepth == 0)
        checkBeforeFirstWrite();
    exec(m_transactionDepth == 0 ? begin
                                 : QStringLiteral("savepoint ") + savepointName(m_transactionDepth + 1));
    ++m_transactionDepth;
}

qint64 Database::dataVersion()
{
    return scalar(QStringLiteral("pragma data_version")).toLongLong();
}

void Database::commit()
{
    if (transactionLost())
        throw transactionLostError(QStringLiteral("commit")).inDatabase(m_path);
    if (m_transactionDepth <= 1) {
        exec(QStringLiteral("commit"));
        m_transactionDepth = 0;
        announceCommit();
        return;
    }
    exec(QStringLiteral("release ") + savepointName(m_transactionDepth));
    // What the inner level noted now stands or falls with the level around it.
    for (auto& noted : m_noted)
        noted.first = std::min(noted.first, m_transactionDepth - 1);
    --m_transactionDepth;
}

void Database::rollback()
{
    // The level is gone even when the statement fails: the engine may already
    // have rolled the whole transaction back after an error.
    const bool lost = transactionLost();
    const int level = m_transactionDepth;
    m_transactionDepth = level > 0 ? level - 1 : 0;
    m_noted.removeIf([level](const std::pair<int, int>& noted) { return noted.first >= level; });
    if (lost)
        return; // nothing left to undo
    if (level <= 1) {
        exec(QStringLiteral("rollback"));
        return;
    }
    exec(QStringLiteral("rollback to ") + savepointName(level));
    exec(QStringLiteral("release ") + savepointName(level));
}

void Database::noteChange(int tag)
{
    m_noted.append({m_transactionDepth, tag});
    if (m_transactionDepth == 0)
        announceCommit();
}

int Database::followCommits(CommitFollower follower)
{
    m_followers.append({++m_nextFollower, std::move(follower)});
    return m_nextFollower;
}

void Database::unfollowCommits(int id)
{
    m_followers.removeIf([id](const auto& entry) { return entry.first == id; });
}

void Database::announceCommit()
{
    if (m_noted.isEmpty())
        return;
    QList<int> tags;
    for (const auto& noted : std::as_const(m_noted)) {
        if (!tags.contains(noted.second))
            tags.append(noted.second);
    }
    m_noted.clear();
    // A follower may stop following, or start new work, while it is told.
    const auto followers = m_followers;
    for (const auto& entry : followers)
        entry.second(tags);
}

Statement::Statement(Database& db, const QString& sql)
    : m_db(db), m_sql(sql), m_path(db.path()), m_query(db.m_db)
{
    if (!db.isOpen())
        throw DbError(EngineError::ObjectInvalid,
                      QStringLiteral("The league database is closed. Please restart the application."), sql);
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw dbErrorFrom(m_query.lastError(), sql, ErrorContext::Statement).inDatabase(m_path);
}

void Statement::run(const QVariantList& params)
{
    if (m_db.transactionLost())
        throw transactionLostError(m_sql).inDatabase(m_path);
    m_db.beforeStatement(m_sql, m_query);
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, params.at(i));
    if (!m_query.exec())
        throw dbErrorFrom(m_query.lastError(), m_sql, ErrorContext::Statement).inDatabase(m_path);
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.beginTransaction();
    m_level = m_db.transactionDepth();
}

Transaction::~Transaction()
{
    // A level above the depth was already ended (the connection was closed).
    if (!m_open || m_level > m_db.transactionDepth())
        return;
    try {
        while (m_db.transactionDepth() > m_level) // inner levels left open
            m_db.rollback();
        m_db.rollback();
    } catch (const DbError&) {
        // The engine may already have rolled back after a failure.
    }
}

void Transaction::commit()
{
    if (m_level != m_db.transactionDepth())
        throw DbError(EngineError::OtherBase,
                      QStringLiteral("A transaction was committed while one inside it was still open"));
    m_db.commit();
    m_open = false;
}

} // namespace vork
