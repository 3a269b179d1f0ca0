#include "db/DatabaseRepair.h"

#include "db/Database.h"
#include "db/FileOps.h"
#include "db/Schema.h"

#include <limits>
#include <QFile>
#include <QSqlError>

namespace vork::DatabaseRepair {

namespace {

bool looksDamaged(Database& db)
{
    try {
        return !db.integrityProblems().isEmpty();
    } catch (const DbError&) {
        return true;
    }
}

struct SchemaItem
{
    QString type, name, sql;
};

// Copies a table's rows in rowid order, a chunk at a time. Where a chunk
// cannot be read, the next readable row is searched for (growing strides,
// then halving back), so rows behind a damaged page are still found.
qint64 copyRows(Database& source, Database& target, const QString& table, qint64 maxRowid)
{
    const QString select =
        QStringLiteral("select rowid, * from %1 where rowid > ? order by rowid limit %2").arg(bracket(table));
    const QString chunk = select.arg(500);
    const QString first = select.arg(1);
    const auto readable = [&](qint64 start) {
        try {
            QSqlQuery q = source.query(first, {start});
            q.next();
            return !q.lastError().isValid();
        } catch (const DbError&) {
            return false;
        }
    };
    qint64 copied = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    QString insert;
    while (after < maxRowid) {
        bool failed = false;
        int inChunk = 0;
        try {
            QSqlQuery rows = source.query(chunk, {after});
            while (rows.next()) {
                const QSqlRecord record = rows.record();
                if (insert.isEmpty()) {
                    QStringList columns, marks;
                    for (int c = 1; c < record.count(); ++c) {
                        columns << bracket(record.fieldName(c));
                        marks << QStringLiteral("?");
                    }
                    insert = QStringLiteral("insert or ignore into %1 (%2) values (%3)")
                                 .arg(bracket(table), columns.join(QLatin1Char(',')),
                                      marks.join(QLatin1Char(',')));
                }
                QVariantList values;
                for (int c = 1; c < record.count(); ++c)
                    values << record.value(c);
                target.exec(insert, values);
                after = record.value(0).toLongLong();
                ++copied;
                ++inChunk;
            }
            failed = rows.lastError().isValid();
        } catch (const DbError&) {
            failed = true;
        }
        if (!failed) {
            if (inChunk == 0)
                break;
            continue;
        }
        if (after == std::numeric_limits<qint64>::min())
            after = 0;
        // `bad` is a start known to fail, `good` the first probe that reads.
        qint64 bad = after;
        qint64 good = -1;
        for (qint64 stride = 1;; stride *= 2) {
            const qint64 probe = std::min(after + stride, maxRowid - 1);
            if (probe <= bad)
                break;
            if (readable(probe)) {
                good = probe;
                break;
            }
            bad = probe;
        }
        if (good < 0)
            break;
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            (readable(mid) ? good : bad) = mid;
        }
        after = good;
    }
    return copied;
}

qint64 maxRowidOf(Database& db, const QString& table)
{
    try {
        return db.scalar(QStringLiteral("select max(rowid) from %1").arg(bracket(table))).toLongLong();
    } catch (const DbError&) {
        return 10'000'000; // far beyond any league's row count
    }
}

template <typename Step> void replaceThrough(const QString& path, const QString& scratch, Step step)
{
    QFile::remove(scratch);
    try {
        step();
        FileOps::replaceFile(scratch, path);
    } catch (...) {
        QFile::remove(scratch);
        throw;
    }
}

} // namespace

Result salvageInto(const QString& source, const QString& target)
{
    Result result;
    // Read and written through separate connections, so that the damaged
    // file's errors never touch the new file's transaction.
    auto original = Database::open(source, OpenMode::ReadOnly);
    result.damaged = looksDamaged(*original);
    if (!result.damaged) {
        original->compactInto(target);
        return result;
    }
    auto db = Database::create(target);
    QList<SchemaItem> schema;
    try {
        QSqlQuery q =
            original->query(QStringLiteral("select type, name, sql from sqlite_master "
                                           "where sql is not null and name not like 'sqlite\\_%' escape '\\' "
                                           "order by case type when 'table' then 0 else 1 end, rowid"));
        while (q.next())
            schema << SchemaItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    } catch (const DbError&) {
        schema.clear();
    }
    if (schema.isEmpty()) {
        // The schema itself is unreadable: rebuild the league tables.
        createLeagueSchema(*db);
        for (const QString& table : db->tables())
            schema << SchemaItem{QStringLiteral("table"), table, QString()};
    } else {
        for (const SchemaItem& item : schema)
            db->exec(item.sql);
    }
    Transaction transaction(*db);
    for (const SchemaItem& item : std::as_const(schema)) {
        if (item.type != u"table")
            continue;
        const qint64 maxRowid = maxRowidOf(*original, item.name);
        const qint64 copied = copyRows(*original, *db, item.name, maxRowid);
        result.rowsCopied += copied;
        if (copied == 0 && maxRowid > 0)
            result.lostTables << item.name;
    }
    transaction.commit();
    return result;
}

Result repairAndCompact(const QString& path, const QString& scratch)
{
    Result result;
    replaceThrough(path, scratch, [&] { result = salvageInto(path, scratch); });
    return result;
}

void compact(const QString& path, const QString& scratch)
{
    replaceThrough(path, scratch, [&] {
        auto db = Database::open(path, OpenMode::ReadOnly);
        db->compactInto(scratch);
    });
}

} // namespace vork::DatabaseRepair
