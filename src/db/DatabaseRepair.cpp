/*
 * Rebuilds or compacts a league database file through a scratch file, which is checked and then
 * moved over the original. replaceThrough opens the original and runs one step that writes the
 * scratch file. It then reopens the scratch to check its integrity and its league info table, and
 * only after that replaces the path; the original stays open until the replace is done. A sound
 * file is compacted directly, while a damaged one goes through salvageInto, which copies each
 * table row by row with copyRows and probes past unreadable stretches. Tables that the damaged
 * schema no longer reaches are found by FileImage, which parses raw pages for schema records, and
 * are read through a rebuilt first page written by writeSingleTableView.
 */
#include "db/DatabaseRepair.h"

#include "db/Database.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "db/SchemaVersion.h"

#include <limits>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <sys/stat.h>

namespace vork::DatabaseRepair {

namespace {

// Any integrity problem counts as damage, and so does any error raised while running the check
// itself, so a file too broken to be checked still takes the salvage path.
bool looksDamaged(Database& db)
{
    try {
        return !db.integrityProblems().isEmpty();
    } catch (const DbError&) {
        return true;
    }
}

QString notALeagueMessage(const QString& path)
{
    return path + QStringLiteral(" is not a valid VORK database");
}

// Where the rows of one table come from and go to: the columns are paired by
// position.
struct TableCopy
{
    QString sourceTable;
    QStringList sourceColumns;
    QString targetTable;
    QStringList targetColumns;
};

// Passes each name through bracket and joins the results with commas and no spaces; an empty list
// gives an empty string.
QString columnList(const QStringList& columns)
{
    QStringList bracketed;
    for (const QString& column : columns)
        bracketed << bracket(column);
    return bracketed.join(QLatin1Char(','));
}

// Copies a table's rows in rowid order, a chunk at a time. Where a chunk
// cannot be read, the next readable row is searched for (growing strides,
// then halving back), so rows behind a damaged page are still found.
qint64 copyRows(Database& source, Database& target, const TableCopy& copy, qint64 maxRowid)
{
    // Only %1 and %2 are filled here, which leaves %3 for the row limit, so one template gives
    // both the 500-row chunk query and the one-row probe. Column values start at index 1 because
    // index 0 is the rowid that tracks progress.
    const QString select = QStringLiteral("select rowid, %1 from %2 where rowid > ? order by rowid limit %3")
                               .arg(columnList(copy.sourceColumns), bracket(copy.sourceTable));
    const QString chunk = select.arg(500);
    const QString first = select.arg(1);
    QStringList marks;
    for (qsizetype c = 0; c < copy.targetColumns.size(); ++c)
        marks << QStringLiteral("?");
    // With OR IGNORE, the engine skips a row that breaks a constraint it resolves that way, such
    // as a duplicate key, instead of raising.
    Statement insert(target, QStringLiteral("insert or ignore into %1 (%2) values (%3)")
                                 .arg(bracket(copy.targetTable), columnList(copy.targetColumns),
                                      marks.join(QLatin1Char(','))));
    // A start counts as readable when fetching the single row after it raises nothing and leaves
    // no query error; an empty result past the last row also counts as readable.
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
    // Starting at the smallest qint64 makes the first query take every row, negative rowids
    // included.
    qint64 after = std::numeric_limits<qint64>::min();
    while (after < maxRowid) {
        bool failed = false;
        bool inserting = false;
        int inChunk = 0;
        try {
            QSqlQuery rows = source.query(chunk, {after});
            while (rows.next()) {
                QVariantList values;
                for (qsizetype c = 1; c <= copy.sourceColumns.size(); ++c)
                    values << rows.value(static_cast<int>(c));
                inserting = true;
                insert.run(values);
                inserting = false;
                // Progress is recorded only after the insert succeeds, so a chunk that fails
                // part-way resumes after the last row actually copied.
                after = rows.value(0).toLongLong();
                ++copied;
                ++inChunk;
            }
            failed = rows.lastError().isValid();
        } catch (const DbError&) {
            // A row the new file refuses is no damage of the old one: the
            // repair fails rather than leave the row out unnoticed.
            if (inserting)
                throw;
            failed = true;
        }
        // A clean chunk with no rows means the table is exhausted; otherwise the next chunk starts
        // after the last rowid copied.
        if (!failed) {
            if (inChunk == 0)
                break;
            continue;
        }
        // When even the first chunk failed, probing starts from rowid 0, so negative rowids are
        // not searched.
        if (after == std::numeric_limits<qint64>::min())
            after = 0;
        // `bad` is a start known to fail, `good` the first probe that reads.
        qint64 bad = after;
        qint64 good = -1;
        // Doubles the stride until a probe reads, capped at one below maxRowid; once the cap
        // repeats, probe no longer exceeds bad and the search ends. Example: after is 100, probes
        // 101 and 102 fail and 104 reads, so bad is 102 and good is 104.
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
        // With no readable start below the cap, the rest of the table is treated as lost and the
        // rows copied so far stand.
        if (good < 0)
            break;
        // Bisects between the last failing start and the first reading one, to resume as close to
        // the damage as possible. Continuing the example, mid 103 becomes good if it reads and bad
        // otherwise, so copying resumes after 103 or after 104.
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            (readable(mid) ? good : bad) = mid;
        }
        after = good;
    }
    return copied;
}

// max(rowid) of an empty table is null, which converts to 0. A failing query gives a large bound
// instead, so copyRows can still probe beyond the damage.
qint64 maxRowidOf(Database& db, const QString& table)
{
    try {
        return db.scalar(QStringLiteral("select max(rowid) from %1").arg(bracket(table))).toLongLong();
    } catch (const DbError&) {
        return 10'000'000; // far beyond any league's row count
    }
}

// Pairs the columns two versions of a table share, by name.
TableCopy pairColumns(const QString& sourceTable, const QStringList& sourceColumns,
                      const QStringList& sourceNames, const QString& targetTable,
                      const QStringList& targetColumns)
{
    // Follows the target's column order and keeps only the names found in sourceNames, compared
    // case-insensitively, with the first match winning. sourceNames may differ from sourceColumns:
    // the found-records path queries generic c0, c1… columns but matches them by the declared
    // names at the same positions.
    TableCopy copy{sourceTable, {}, targetTable, {}};
    for (const QString& column : targetColumns) {
        for (qsizetype i = 0; i < sourceNames.size(); ++i) {
            if (sourceNames.at(i).compare(column, Qt::CaseInsensitive) == 0) {
                copy.sourceColumns << sourceColumns.at(i);
                copy.targetColumns << column;
                break;
            }
        }
    }
    return copy;
}

// ---------------------------------------------------------------------------
// When the file's own schema cannot be read (its first page is damaged), the
// tables are found by their schema records on the remaining pages, and each
// one is read through a copy of the file whose first page is rebuilt to
// point at that table alone.

class FileImage
{
public:
    explicit FileImage(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        // The header holds the page size big-endian at offsets 16 and 17, with 1 standing for
        // 65536; any value that is not a power of two from 512 to 65536 is rejected.
        const int stored = (byte(16) << 8) | byte(17);
        m_pageSize = stored == 1 ? 65536 : stored;
        if (m_pageSize < 512 || m_pageSize > 65536 || (m_pageSize & (m_pageSize - 1)) != 0)
            m_pageSize = 4096; // the header is gone too: the size every league uses
        // Offset 20 gives the reserved space at each page end. Values of 64 or more are treated as
        // garbage and ignored, so the whole page is then usable.
        const int reserved = byte(20);
        m_usable = m_pageSize - (reserved < 64 ? reserved : 0);
    }

    int pageSize() const { return m_pageSize; }
    // Counts whole pages only; a trailing partial page is left out.
    qint64 pageCount() const { return m_bytes.size() / m_pageSize; }
    const QByteArray& bytes() const { return m_bytes; }

    struct TableRecord
    {
        qint64 rootPage = 0;
        QString sql;
    };
    // The schema records ("table" rows) found on the file's table leaf pages.
    QHash<QString, TableRecord> tableRecords() const
    {
        QHash<QString, TableRecord> found;
        // Page 1 is skipped, since it holds the unreadable schema. A page starting with 0x0D is a
        // table leaf, with its cell count at offsets 3 and 4 and its cell pointer array from
        // offset 8.
        for (qint64 page = 2; page <= pageCount(); ++page) {
            const qint64 start = (page - 1) * m_pageSize;
            if (byte(start) != 0x0D)
                continue;
            const int cells = (byte(start + 3) << 8) | byte(start + 4);
            for (int i = 0; i < cells && 8 + 2 * i + 1 < m_pageSize; ++i) {
                const qint64 cell = (byte(start + 8 + 2 * i) << 8) | byte(start + 9 + 2 * i);
                // A pointer into the header or past the page ends the scan of this page, since the
                // pointers after it cannot be relied on either.
                if (cell < 8 || cell >= m_pageSize)
                    break;
                const QByteArray payload = cellPayload(start + cell, start + m_pageSize);
                const QVariantList fields = recordFields(payload);
                // A schema row has five fields: type, name, table name, root page and statement.
                // Only table rows whose root page is an integer inside the file and not page 1 are
                // kept. Names are lower-cased, and the first record found for a name wins over
                // later copies.
                if (fields.size() == 5 && fields.at(0).toString() == u"table" &&
                    fields.at(3).typeId() == QMetaType::LongLong && fields.at(3).toLongLong() > 1 &&
                    fields.at(3).toLongLong() <= pageCount()) {
                    const QString name = fields.at(1).toString().toLower();
                    if (!found.contains(name))
                        found.insert(name, {fields.at(3).toLongLong(), fields.at(4).toString()});
                }
            }
        }
        return found;
    }

private:
    int byte(qint64 at) const
    {
        return at >= 0 && at < m_bytes.size() ? static_cast<unsigned char>(m_bytes.at(at)) : 0;
    }

    // Decodes a big-endian varint: each of up to eight bytes gives seven bits while its top bit is
    // set, and a ninth byte gives all eight bits. It never reads at or past end, and it leaves at
    // just after the bytes consumed.
    quint64 varint(qint64& at, qint64 end) const
    {
        quint64 value = 0;
        for (int i = 0; i < 9 && at < end; ++i) {
            const int b = byte(at++);
            if (i == 8)
                return (value << 8) | static_cast<quint64>(b);
            value = (value << 7) | static_cast<quint64>(b & 0x7f);
            if ((b & 0x80) == 0)
                break;
        }
        return value;
    }

    // A table leaf cell's record, its overflow pages followed.
    QByteArray cellPayload(qint64 at, qint64 pageEnd) const
    {
        // The cell begins with the payload size and then the rowid; a size of 0 or above a million
        // is taken as garbage.
        const quint64 size = varint(at, pageEnd);
        varint(at, pageEnd); // rowid
        if (size == 0 || size > 1'000'000)
            return {};
        const qint64 total = static_cast<qint64>(size);
        // Splits the payload between this page and its overflow chain by the file format's rule.
        // Example with 4096 usable bytes: maxLocal is 4061 and minLocal is 489, so a 5000-byte
        // record keeps 489 + (4511 % 4092) = 908 bytes here.
        const qint64 maxLocal = m_usable - 35;
        qint64 local = total;
        if (total > maxLocal) {
            const qint64 minLocal = (m_usable - 12) * 32 / 255 - 23;
            const qint64 k = minLocal + (total - minLocal) % (m_usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (at + local > pageEnd)
            return {};
        QByteArray payload = m_bytes.mid(at, local);
        // The four bytes after the local part give the first overflow page's number, big-endian.
        qint64 overflow = total > local ? (byte(at + local) << 24) | (byte(at + local + 1) << 16) |
                                              (byte(at + local + 2) << 8) | byte(at + local + 3)
                                        : 0;
        // Each overflow page starts with the next page's number and carries up to usable-4 bytes.
        // The walk stops at page 0 or 1, at a page beyond the file, or after 64 hops.
        for (int hops = 0; payload.size() < total && overflow > 1 && overflow <= pageCount() && hops < 64;
             ++hops) {
            const qint64 start = (overflow - 1) * m_pageSize;
            payload += m_bytes.mid(start + 4, std::min<qint64>(m_usable - 4, total - payload.size()));
            overflow =
                (byte(start) << 24) | (byte(start + 1) << 16) | (byte(start + 2) << 8) | byte(start + 3);
        }
        // A chain that ended early yields only the local part, so recordFields sees text cut at
        // the page boundary rather than text filled from the wrong place.
        return payload.size() == total ? payload : payload.left(local);
    }

    // The values of a record; text cut short by a lost overflow page is kept
    // as far as it goes.
    static QVariantList recordFields(const QByteArray& payload)
    {
        // Wraps the payload in a FileImage only to reuse byte() and varint(), whose bounds checks
        // yield 0 past the end.
        const FileImage view(payload, 0);
        qint64 at = 0;
        const qint64 headerSize = static_cast<qint64>(view.varint(at, payload.size()));
        // A header longer than 64 bytes, or one claiming more than the payload holds, is refused.
        if (headerSize < 2 || headerSize > payload.size() || headerSize > 64)
            return {};
        QList<quint64> types;
        while (at < headerSize)
            types << view.varint(at, headerSize);
        QVariantList fields;
        qint64 body = headerSize;
        for (const quint64 type : std::as_const(types)) {
            if (type == 0) {
                fields << QVariant();
            } else if (type >= 1 && type <= 6) {
                // Types 1 to 6 are integers of 1, 2, 3, 4, 6 and 8 bytes, big-endian and
                // sign-extended from the top bit of the first byte. For example, bytes FF FE under
                // type 2 start from -1 and give -2.
                static const int widths[] = {0, 1, 2, 3, 4, 6, 8};
                const int width = widths[type];
                qint64 value = (view.byte(body) & 0x80) ? -1 : 0;
                for (int i = 0; i < width; ++i)
                    value = (value << 8) | view.byte(body + i);
                fields << QVariant::fromValue<qint64>(value);
                body += width;
            } else if (type == 8 || type == 9) {
                // Types 8 and 9 are the constants 0 and 1 and take no body bytes.
                fields << QVariant::fromValue<qint64>(type == 9 ? 1 : 0);
            } else if (type >= 12) {
                // Types from 12 up are blobs when even and text when odd, (type-12)/2 bytes long;
                // mid() returns whatever part the payload still holds.
                const qint64 length = static_cast<qint64>((type - 12) / 2);
                const QByteArray data = payload.mid(body, length);
                fields << (type % 2 == 1 ? QVariant(QString::fromUtf8(data)) : QVariant(data));
                body += length;
            } else {
                // Type 7, a float, is stepped over its eight bytes and kept as null. The reserved
                // types 10 and 11 are also kept as null and take no body bytes.
                fields << QVariant();
                body += type == 7 ? 8 : 0;
            }
        }
        return fields;
    }

    // Zero page sizes mark a bare byte buffer for recordFields; no page geometry is ever used on
    // it.
    FileImage(QByteArray bytes, int) : m_bytes(std::move(bytes)), m_pageSize(0), m_usable(0) {}

    QByteArray m_bytes;
    int m_pageSize;
    int m_usable;
};

QString genericColumn(qsizetype i)
{
    return QStringLiteral("c%1").arg(i);
}

// The columns a table statement declares, or nothing when it does not parse.
QStringList declaredColumns(const QString& createStatement, const QString& scratchBeside)
{
    // Runs the statement in a throwaway database beside the source and asks the engine for the
    // resulting columns, so the engine does the parsing. Any error gives an empty list, and the
    // scratch file is removed either way.
    if (createStatement.isEmpty())
        return {};
    const QString path = FileOps::createScratchBeside(scratchBeside);
    QStringList columns;
    try {
        auto db = Database::open(path, OpenMode::Shared);
        db->exec(createStatement);
        const QString table = db->tables().value(0);
        if (!table.isEmpty())
            columns = db->columns(table);
    } catch (const DbError&) {
        columns.clear();
    }
    QFile::remove(path);
    return columns;
}

// The file's pages behind a new first page whose schema holds one table of
// `columnCount` plain columns rooted at `rootPage`.
void writeSingleTableView(const FileImage& image, qint64 rootPage, qsizetype columnCount, const QString& path)
{
    // A throwaway database with the image's page size supplies a valid first page whose schema
    // holds one table t with columns c0, c1… and so on.
    const QString firstPage = FileOps::createScratchBeside(path);
    QByteArray page;
    try {
        {
            auto db = Database::open(firstPage, OpenMode::Shared);
            db->exec(QStringLiteral("pragma page_size = %1").arg(image.pageSize()));
            QStringList columns;
            for (qsizetype i = 0; i < columnCount; ++i)
                columns << genericColumn(i);
            db->exec(QStringLiteral("create table t (%1)").arg(columns.join(QLatin1Char(','))));
            // writable_schema lets the schema row be edited directly, so t's root can point at the
            // page found in the damaged file.
            db->exec(QStringLiteral("pragma writable_schema = on"));
            db->exec(QStringLiteral("update sqlite_master set rootpage = ? where name = 't'"), {rootPage});
        }
        // The inner scope has already closed the database, so the bytes read here are its finished
        // first page.
        QFile file(firstPage);
        if (file.open(QIODevice::ReadOnly))
            page = file.read(image.pageSize());
    } catch (...) {
        QFile::remove(firstPage);
        throw;
    }
    QFile::remove(firstPage);
    if (page.size() != image.pageSize())
        throw DbError(EngineError::DeviceIo, QStringLiteral("Could not build a view of '%1'").arg(path));
    // Bytes 28 to 31 of the header hold the database size in pages, big-endian; setting them to
    // the image's count lets the engine reach every original page.
    const quint32 pages = static_cast<quint32>(image.pageCount());
    for (int i = 0; i < 4; ++i)
        page[28 + i] = static_cast<char>((pages >> (24 - 8 * i)) & 0xff);
    // The new first page is followed by every original page from page 2 on, so root and overflow
    // page numbers keep their meaning.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page) != page.size() ||
        out.write(image.bytes().mid(image.pageSize())) != image.bytes().size() - image.pageSize())
        throw DbError(EngineError::DeviceIo, QStringLiteral("Could not write '%1'").arg(path));
}

// Reads the wanted tables of a file whose schema cannot be read, by the
// schema records still found on its other pages. Returns the tables read.
QStringList copyByFoundRecords(const QString& sourcePath, Database& target, const QStringList& wanted,
                               Result& result)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The whole file is read into memory for the page scan.
    const FileImage image(file.readAll());
    file.close();
    const QHash<QString, FileImage::TableRecord> records = image.tableRecords();
    QStringList read;
    for (const QString& table : wanted) {
        const auto record = records.constFind(table.toLower());
        if (record == records.constEnd())
            continue;
        const QStringList targetColumns = target.columns(table);
        // Example: if the statement declares (id, name) but the league table has (id, name,
        // notes), then c0 and c1 are queried and paired with id and name, and the copy leaves
        // notes unset.
        QStringList names = declaredColumns(record->sql, sourcePath);
        if (names.isEmpty())
            names = targetColumns; // the statement is lost: assume the league schema's
        QStringList generic;
        for (qsizetype i = 0; i < names.size(); ++i)
            generic << genericColumn(i);
        const QString view = FileOps::createScratchBeside(sourcePath);
        try {
            writeSingleTableView(image, record->rootPage, names.size(), view);
            auto source = Database::open(view, OpenMode::ReadOnly);
            const TableCopy copy = pairColumns(QStringLiteral("t"), generic, names, table, targetColumns);
            // Each table gets its own view file and its own read-only connection, because the
            // view's first page can point at only one table.
            const qint64 copied = copyRows(*source, target, copy, maxRowidOf(*source, QStringLiteral("t")));
            result.rowsCopied += copied;
            read << table;
        } catch (const DbError&) {
            // This table cannot be reached; the others may still be.
        }
        // The view is removed after each table, whether the copy succeeded or raised DbError.
        QFile::remove(view);
    }
    return read;
}

struct SchemaItem
{
    QString type, name, sql;
};

// Tables come first, so salvageInto sees them before indexes, views and triggers; rows without sql
// and names starting with sqlite_ are left out. A schema that cannot be read yields an empty list,
// which sends every table to the found-records path.
QList<SchemaItem> readableSchema(Database& db)
{
    QList<SchemaItem> schema;
    try {
        QSqlQuery q =
            db.query(QStringLiteral("select type, name, sql from sqlite_master "
                                    "where sql is not null and name not like 'sqlite\\_%' escape '\\' "
                                    "order by case type when 'table' then 0 else 1 end, rowid"));
        while (q.next())
            schema << SchemaItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    } catch (const DbError&) {
        schema.clear();
    }
    return schema;
}

// Carries every readable row of a damaged file into `target`, which is
// rebuilt from the league schema (plus any other table the file still shows).
void salvageInto(Database& original, const QString& sourcePath, const QString& target, Result& result)
{
    // The target is built from the league schema first, so a league table that the damaged file
    // lacks still exists in the result.
    auto db = Database::open(target, OpenMode::Exclusive);
    createLeagueSchema(*db);
    QStringList known = db->tables();
    const QList<SchemaItem> schema = readableSchema(original);
    QHash<QString, QString> sourceTables; // lower-case name -> name
    for (const SchemaItem& item : schema) {
        if (item.type != u"table")
            continue;
        sourceTables.insert(item.name.toLower(), item.name);
        // An extra table from the file is recreated from its own statement only when no table of
        // that name exists yet, compared case-insensitively.
        if (!known.contains(item.name, Qt::CaseInsensitive)) {
            try {
                db->exec(item.sql);
                known << item.name;
            } catch (const DbError&) {
                // An entry too damaged to run: its rows cannot be placed.
            }
        }
    }
    // All copying runs in one transaction, which is committed only when at least one row was
    // copied.
    Transaction transaction(*db);
    QStringList unreached;
    for (const QString& table : std::as_const(known)) {
        const QString source = sourceTables.value(table.toLower());
        // A table that the readable schema does not list, or whose columns cannot be read, is left
        // for the raw page scan.
        if (source.isEmpty()) {
            unreached << table;
            continue;
        }
        QStringList sourceColumns;
        try {
            sourceColumns = original.columns(source);
        } catch (const DbError&) {
            unreached << table;
            continue;
        }
        // Source and target names are the same list here, because the readable schema gives real
        // column names.
        const TableCopy copy = pairColumns(source, sourceColumns, sourceColumns, table, db->columns(table));
        const qint64 maxRowid = maxRowidOf(original, source);
        const qint64 copied = copyRows(original, *db, copy, maxRowid);
        result.rowsCopied += copied;
        // A table counts as lost when nothing was copied but its max rowid, or the fallback bound
        // when that query failed, is above 0; an empty table is not lost.
        if (copied == 0 && maxRowid > 0)
            result.lostTables << table;
    }
    if (!unreached.isEmpty()) {
        // Unreached tables that no schema record on the pages rescues are reported lost, including
        // league tables the file never had.
        const QStringList read = copyByFoundRecords(sourcePath, *db, unreached, result);
        for (const QString& table : std::as_const(unreached)) {
            if (!read.contains(table))
                result.lostTables << table;
        }
    }
    // Throwing before commit makes replaceThrough remove the scratch file, so path stays
    // untouched.
    if (result.rowsCopied == 0)
        throw DbError(EngineError::Damaged,
                      QStringLiteral("No rows of %1 could be read; it was left as it was").arg(sourcePath));
    transaction.commit();
}

// Returns 0 when the file cannot be stat'ed.
ino_t inodeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Holds `path` exclusively, lets `step` write the scratch file, checks it and
// moves it over `path` while still holding the original.
template <typename Step> void replaceThrough(const QString& path, Step step)
{
    // The checks run in this order so that a missing, read-only or empty file is refused before
    // the engine ever opens it.
    const QFileInfo info(path);
    if (!info.isFile())
        throw DbError(EngineError::CouldNotFindFile, QStringLiteral("Could not find file '%1'").arg(path));
    // Before the file is opened: even opening may write (a hot journal is
    // rolled back).
    if (isReadOnly(path))
        throw DbError(EngineError::PermissionDenied, readOnlyMessage(path));
    // The engine would take an empty file as an empty database, so it is refused here as not a
    // league.
    if (info.size() == 0)
        throw DbError(EngineError::TableNotFound,
                      notALeagueMessage(path) + QStringLiteral(" (the file is empty)"));
    // Leftover scratch files in the same directory are cleared before a new one is made.
    FileOps::removeStaleScratchFiles(info.absolutePath());
    // Comparing the inode before and after the open detects another program replacing the file
    // while the open waited. A stat failure gives 0 and is compared the same way.
    const ino_t inode = inodeOf(path);
    auto original = Database::open(path, OpenMode::Recovery);
    if (inodeOf(path) != inode)
        throw DbError(EngineError::Locked,
                      QStringLiteral("%1 was replaced by another program while waiting for it").arg(path));
    const QString scratch = FileOps::createScratchBeside(path);
    try {
        step(*original, scratch);
        {
            // The scratch is reopened read-only in its own scope, so the checking connection is
            // closed before the file is moved.
            auto copy = Database::open(scratch, OpenMode::ReadOnly);
            if (!copy->integrityProblems().isEmpty() || !copy->tableExists(QStringLiteral("league info")))
                throw DbError(
                    EngineError::Damaged,
                    QStringLiteral("The new copy of %1 failed its check; the file was left as it was")
                        .arg(path));
        }
        // original is still open here and stays open through the replace, until this function
        // returns.
        FileOps::copyPermissions(path, scratch);
        FileOps::replaceFile(scratch, path);
    } catch (...) {
        // Any failure, whether from the step or the check, removes the scratch and its journal and
        // rethrows, so path keeps its old content.
        QFile::remove(scratch);
        QFile::remove(scratch + QStringLiteral("-journal"));
        throw;
    }
}

// A rebuild from this program's schema would drop what a newer one added.
void refuseNewer(Database& original, const QString& path)
{
    // Only the damaged path calls this, because salvage rebuilds from this program's schema while
    // compaction keeps the file's own.
    bool tooNew = false;
    try {
        tooNew = SchemaVersion::isTooNew(original);
    } catch (const DbError&) {
        return; // an unreadable header: nothing newer to keep
    }
    if (tooNew)
        throw DbError(EngineError::NewerVersion, SchemaVersion::tooNewMessage(QFileInfo(path).fileName()));
}

void requireLeague(Database& original, const QString& path)
{
    if (!original.tableExists(QStringLiteral("league info")))
        throw DbError(EngineError::TableNotFound, notALeagueMessage(path));
}

} // namespace

bool isReadOnly(const QString& path)
{
    const QFileInfo info(path);
    const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A missing file is not read-only. An existing one is read-only when no write bit is set for
    // anyone or when this process cannot write it.
    return info.exists() && (!(info.permissions() & writeBits) || !info.isWritable());
}

QString readOnlyMessage(const QString& path)
{
    return QStringLiteral("The league %1 is read-only; nothing was changed.").arg(path);
}

Result repairAndCompact(const QString& path)
{
    Result result;
    replaceThrough(path, [&](Database& original, const QString& scratch) {
        // The damage check chooses the path: salvage for a damaged file, plain compaction for a
        // sound one.
        result.damaged = looksDamaged(original);
        if (result.damaged) {
            refuseNewer(original, path);
            salvageInto(original, path, scratch, result);
        } else {
            // A sound file must contain the league info table before it is compacted.
            requireLeague(original, path);
            original.compactInto(scratch);
        }
    });
    return result;
}

void compact(const QString& path)
{
    // Unlike repairAndCompact, this runs no damage check and no salvage; the scratch copy is still
    // checked by replaceThrough before it replaces path.
    replaceThrough(path, [&](Database& original, const QString& scratch) {
        requireLeague(original, path);
        original.compactInto(scratch);
    });
}

} // namespace vork::DatabaseRepair
