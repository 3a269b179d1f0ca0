/*
 * Merges player rows from another league database or an update file into the open league's [Player
 * info] table. The file is attached read-only under one schema name and its rows are matched on
 * last name, first name and year. Matched rows are updated and unmatched ones inserted; rows with
 * locked statistics get only their identity columns. merge does the whole pass in one transaction:
 * it calls mergeRows, then, for an update file, takeCommentsAndDate, then turns tight ends into
 * wide receivers if the league asks for it. updateFantasyPoints is a separate call for the caller
 * to make afterwards.
 */
#include "exchange/ProjectionMerge.h"

#include "base/League.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "db/AttachedCopy.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "scoring/FantasyPointUpdate.h"

#include <QFileInfo>

namespace vork {

namespace {
// The schema name the file is attached under, so its tables are read as source.[player info] and
// the like, next to the league's own.
const QString kSource = QStringLiteral("source");

// Keeps the order of `columns`, because the SELECT and INSERT built from it bind values by
// position.
QString bracketedList(const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << bracket(column);
    return names.join(QStringLiteral(", "));
}

// Produces one "column = ?" per column in the given order. The caller binds the values in that
// order and appends the rowid last, for the WHERE clause.
QString assignments(const QStringList& columns)
{
    QStringList sets;
    for (const QString& column : columns)
        sets << bracket(column) + QStringLiteral(" = ?");
    return sets.join(QStringLiteral(", "));
}

// Closes the status window however the merge ends.
class Finished
{
public:
    explicit Finished(Progress& progress) : m_progress(progress) {}
    // Runs on a normal return, on the dry-run and cancel returns, and when a DbError is thrown, so
    // the status window never stays open.
    ~Finished() { m_progress.finish(); }
    Finished(const Finished&) = delete;
    Finished& operator=(const Finished&) = delete;

private:
    Progress& m_progress;
};

// Thrown when the file's comments or ProjectionsDate table is empty; the merge's transaction is
// then left uncommitted.
DbError noCurrentRecord(const QString& table)
{
    return DbError(EngineError::NoCurrentRecord,
                   QStringLiteral("No current record: the file's [%1] table has no row.").arg(table));
}
} // namespace

ProjectionMerge::ProjectionMerge(League& league, Prompter& prompter, Progress& progress)
    : m_league(league), m_prompter(prompter), m_progress(progress)
{}

// The order matters: mergeRows takes the first three as the match key and the first nine values as
// the identity update.
const QStringList& ProjectionMerge::identityColumns()
{
    static const QStringList columns{
        QStringLiteral("Last Name"),  QStringLiteral("First Name"),     QStringLiteral("Year"),
        QStringLiteral("NFL Team"),   QStringLiteral("Position"),       QStringLiteral("player situation"),
        QStringLiteral("Player Age"), QStringLiteral("NFL Experience"), QStringLiteral("Games")};
    return columns;
}

// 23 named columns plus sw1 to sw10 gives 33, which follow the 9 identity columns for 42 in all.
const QStringList& ProjectionMerge::statisticsColumns()
{
    static const QStringList columns = [] {
        QStringList list{QStringLiteral("Passing Attempts"),
                         QStringLiteral("Passing Completions"),
                         QStringLiteral("Passing Yards"),
                         QStringLiteral("Interceptions"),
                         QStringLiteral("Passing TDs"),
                         QStringLiteral("passing two-point conversions"),
                         QStringLiteral("rushing attempts"),
                         QStringLiteral("rushing yards"),
                         QStringLiteral("rushing TDs"),
                         QStringLiteral("rushing two-point conversions"),
                         QStringLiteral("receiving completions"),
                         QStringLiteral("receiving yards"),
                         QStringLiteral("receiving TDs"),
                         QStringLiteral("receiving two-point conversions"),
                         QStringLiteral("extra points"),
                         QStringLiteral("extra point attempts"),
                         QStringLiteral("fields goals"),
                         QStringLiteral("field goal attempts"),
                         QStringLiteral("player status"),
                         QStringLiteral("FG17-29"),
                         QStringLiteral("FG30-39"),
                         QStringLiteral("FG40-49"),
                         QStringLiteral("FG50-99")};
        for (int i = 1; i <= 10; ++i)
            list << QStringLiteral("sw%1").arg(i);
        return list;
    }();
    return columns;
}

ProjectionMerge::Source ProjectionMerge::sourceOf(const QString& path)
{
    // The suffix is compared case-insensitively, so "x.VKX" is an update file; any other suffix,
    // or none, counts as a league database.
    return QFileInfo(path).suffix().compare(QLatin1String("vkx"), Qt::CaseInsensitive) == 0
               ? Source::UpdateFile
               : Source::LeagueDatabase;
}

bool ProjectionMerge::isOpenLeague(const League& league, const QString& path)
{
    // Uses the path of the open database if there is one, else the league's path; with neither,
    // nothing is open and the answer is false.
    const QString open = league.db ? league.db->path() : league.leaguePath;
    if (open.isEmpty())
        return false;
    // The same file under another spelling (a link, "..") is the same file.
    const auto canonical = [](const QString& file) {
        const QFileInfo info(file);
        const QString real = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, so the absolute path is
        // compared instead.
        return real.isEmpty() ? info.absoluteFilePath() : real;
    };
    return canonical(open) == canonical(path);
}

QString ProjectionMerge::localVersion(const QDate& projectionsAsOf)
{
    // The update server numbers its projections by days from this fixed
    // date, whatever the league's season; it is its counting origin.
    static const QDate kVersionOrigin(2006, 1, 1);
    // A missing or invalid date gives version "0"; a date ten days after the origin gives "10".
    if (!projectionsAsOf.isValid())
        return QStringLiteral("0");
    return QString::number(kVersionOrigin.daysTo(projectionsAsOf));
}

QString ProjectionMerge::leagueComment(Database& db)
{
    return db.scalar(QStringLiteral("select [Comment] from [comments] order by rowid limit 1")).toString();
}

ProjectionMerge::Outcome ProjectionMerge::merge(const QString& path, Source source, bool dryRun)
{
    // Counts are reset so each call reports only its own merge.
    m_counts = {};
    Database& db = m_league.database();
    // Damage in the league is found before anything of the file is read.
    db.checkBeforeWriting();
    m_progress.begin(QStringLiteral("Update Player Projections"),
                     QStringLiteral("Updating Player Projections"), QString());
    // Declared before the attachment, so the attachment is destroyed first and the file is
    // detached before the status window closes.
    const Finished finished(m_progress);
    const AttachedFile attached(db, path, kSource, AttachedFile::Access::ReadOnly);
    // The row count of the file feeds the percentage shown while rows are merged.
    const qint64 total =
        db.scalar(QStringLiteral("select count(*) from %1.[player info]").arg(bracket(kSource))).toLongLong();

    QDate projectionsDate;
    bool cancelled = false;
    {
        Transaction transaction(db);
        mergeRows(total, cancelled);
        if (!cancelled) {
            if (source == Source::UpdateFile)
                takeCommentsAndDate(projectionsDate);
            // Tight ends that arrive with the file are scored as wide
            // receivers, in the same transaction so that no reader sees them between.
            if (m_league.dontUseTE)
                db.exec(QStringLiteral("update [player info] set [position] = 'WR' where [position] = 'TE'"));
            // The transaction goes out of scope uncommitted, so a dry run leaves only the counts
            // behind and does not touch projectionsAsOf.
            if (dryRun)
                return Outcome::Merged;
            transaction.commit();
        }
    } // a cancelled merge rolls back here, so its box does not hold the write lock
    if (cancelled) {
        m_prompter.inform(QStringLiteral("Cancel Pressed - Aborted"));
        return Outcome::Cancelled;
    }
    // Set only after a commit and only for an update file, since only takeCommentsAndDate fills
    // the date.
    if (projectionsDate.isValid())
        m_league.projectionsAsOf = projectionsDate;
    return Outcome::Merged;
}

void ProjectionMerge::mergeRows(qint64 total, bool& cancelled)
{
    Database& db = m_league.database();
    const QStringList& identity = identityColumns();
    const QStringList& statistics = statisticsColumns();
    const QStringList all = identity + statistics;

    // The statements are prepared once and reused for every row of the file.
    Statement updateAll(db,
                        QStringLiteral("update [Player info] set %1 where rowid = ?").arg(assignments(all)));
    Statement updateIdentity(
        db, QStringLiteral("update [Player info] set %1 where rowid = ?").arg(assignments(identity)));
    // One placeholder per column, 42 in all, bound in the order of `all`.
    Statement insert(db,
                     QStringLiteral("insert into [Player info] (%1) values (%2)")
                         .arg(bracketedList(all), QStringList(all.size(), QStringLiteral("?")).join(u',')));
    // If the league holds several rows with the same name and year, only the first one returned is
    // updated.
    const QString seek = QStringLiteral("select rowid, [lock_stats] from [Player info] "
                                        "where [Last Name] = ? and [First Name] = ? and [Year] = ?");

    QSqlQuery rows =
        db.query(QStringLiteral("select %1 from %2.[player info]").arg(bracketedList(all), bracket(kSource)));
    PercentCounter counter(m_progress, total);
    qint64 i = 0;
    while (rows.next()) {
        counter.row(++i);
        // Checked before each row is written; rows merged so far are rolled back by the caller's
        // transaction.
        if (m_progress.cancelled()) {
            cancelled = true;
            return;
        }
        QVariantList values;
        // The extra slot is for the rowid that an update appends.
        values.reserve(all.size() + 1);
        for (int column = 0; column < all.size(); ++column)
            values << rows.value(column);
        QSqlQuery found = db.query(seek, {values.at(0), values.at(1), values.at(2)});
        if (!found.next()) {
            // A new row's statistics are not locked: it takes every column.
            insert.run(values);
            ++m_counts.added;
            continue;
        }
        const QVariant rowid = found.value(0);
        const bool locked = found.value(1).toBool();
        ++m_counts.updated;
        // A locked row counts both as updated and as stats kept: its name, team, position and so
        // on follow the file, but its statistics stay as they are.
        if (locked) {
            ++m_counts.statsKept;
            // The first nine values are the identity columns; the rowid goes last to bind the
            // WHERE clause.
            QVariantList identityValues = values.mid(0, identity.size());
            identityValues << rowid;
            updateIdentity.run(identityValues);
        } else {
            values << rowid;
            updateAll.run(values);
        }
    }
}

void ProjectionMerge::takeCommentsAndDate(QDate& projectionsDate)
{
    Database& db = m_league.database();
    QSqlQuery comment = db.query(
        QStringLiteral("select [comment] from %1.[comments] order by rowid limit 1").arg(bracket(kSource)));
    // Both tables must have a row; throwing here leaves the whole merge uncommitted.
    if (!comment.next())
        throw noCurrentRecord(QStringLiteral("comments"));
    const QVariant text = comment.value(0);
    // The league keeps exactly one comment, the file's first one.
    db.exec(QStringLiteral("delete from [comments]"));
    db.exec(QStringLiteral("insert into [comments] ([Comment]) values (?)"), {text});

    QSqlQuery date =
        db.query(QStringLiteral("select [ProjectionsDate] from %1.[ProjectionsDate] order by rowid limit 1")
                     .arg(bracket(kSource)));
    if (!date.next())
        throw noCurrentRecord(QStringLiteral("ProjectionsDate"));
    const QVariant value = date.value(0);
    // Stored as the league stores its dates; a time of day the file may add is dropped.
    projectionsDate = value.typeId() == QMetaType::QDate
                          ? value.toDate()
                          : QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
    if (!projectionsDate.isValid())
        throw DbError(
            EngineError::OtherBase,
            QStringLiteral("The file's projections date '%1' is not a date.").arg(value.toString()));
    // No WHERE clause, so every row of [league info] gets the date, written as ISO text.
    db.exec(QStringLiteral("update [league info] set [ProjectionsDate] = ?"),
            {projectionsDate.toString(Qt::ISODate)});
}

bool ProjectionMerge::updateFantasyPoints()
{
    FantasyPointUpdate update(m_league.database(), FantasyPointUpdate::optionsOf(m_league), m_prompter,
                              m_progress);
    // Returns false for any outcome other than Completed, including a cancel. The merge is already
    // committed by then.
    return update.run() == FantasyPointUpdate::Outcome::Completed;
}

} // namespace vork
