/*
 * Builds a new season's league file from last season's. A scratch file beside the target gets the
 * league schema and the old file attached as "old", and in one transaction fill copies the
 * settings, the NFL teams, three seasons of undrafted player history, the league-import groups,
 * the optional statistics and projections files and, if asked, the keepers. Once the old file is
 * detached, fantasy points are computed once over the whole new league. Only a completed update
 * moves the scratch file onto the target path. problem refuses a bad request before any file is
 * made, and every failure removes the scratch file and its journal.
 */
#include "exchange/NewSeason.h"

#include "base/League.h"
#include "db/AttachedCopy.h"
#include "db/Csv.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "exchange/LeagueImport.h"
#include "exchange/ProjectionImport.h"
#include "scoring/FantasyPointUpdate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace vork {

namespace {

// Schema name of the attached old league; fill's queries and LeagueImport::copyGroups both refer
// to it.
const QString kOld = QStringLiteral("old");

// The draft's columns of a player row: a new season's rows start undrafted.
bool isDraftColumn(const QString& column)
{
    static const QStringList draft{QStringLiteral("Fantasy Team Name"), QStringLiteral("round"),
                                   QStringLiteral("overall pick"),      QStringLiteral("Frozen"),
                                   QStringLiteral("Frozen Round"),      QStringLiteral("bid_amount")};
    // Matched without case, so a column spelled "frozen" in the old file is still left out.
    return draft.contains(column, Qt::CaseInsensitive);
}

QString columnList(const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << bracket(column);
    return names.join(QStringLiteral(", "));
}

// The old league's season, read without writing to it.
int seasonOf(const QString& path)
{
    const auto db = Database::open(path, OpenMode::ReadOnly);
    return storedSeason(*db);
}

// How the new league scores: its own settings, its own season.
FantasyPointUpdate::Options pointOptions(Database& db, int season)
{
    // The defaults of Options stand when league info has no row.
    FantasyPointUpdate::Options options;
    options.currentYear = season;
    QSqlQuery info = db.query(QStringLiteral(
        "select [team_qb], [dont use te], [fpb_calc] from [league info] order by rowid limit 1"));
    if (info.next()) {
        options.teamQB = info.value(0).toBool();
        options.dontUseTE = info.value(1).toBool();
        // Only a stored 2 selects calculation 2; any other value, null included, gives 1.
        options.fpbCalc = info.value(2).toInt() == 2 ? 2 : 1;
    }
    return options;
}

} // namespace

QString NewSeason::defaultName(const QString& oldName, int oldSeason, int newSeason)
{
    const QString old = QString::number(oldSeason);
    // The year is matched as text and the size check keeps a name that is only the year: ("Home
    // 7", 7, 8) gives "Home 8", ("7", 7, 8) gives "7 8", and ("Home 17", 7, 8) gives "Home 18".
    if (oldName.endsWith(old) && oldName.size() > old.size())
        return oldName.left(oldName.size() - old.size()) + QString::number(newSeason);
    return oldName + QLatin1Char(' ') + QString::number(newSeason);
}

NewSeason::FileImport NewSeason::tableFiles(const QString& installPath, Prompter& prompter,
                                            Progress& progress, bool teamByeWeeks)
{
    // prompter and progress are captured by reference and so must outlive the returned function;
    // installPath and teamByeWeeks are copied in.
    return [installPath, &prompter, &progress, teamByeWeeks](Database& db, const QString& file, int season) {
        ImportOptions options;
        options.installPath = installPath;
        options.teamByeWeeks = teamByeWeeks;
        options.updatePoints = false; // once, when the new league is complete
        try {
            importTableFile(db, file, season, options, progress, prompter);
        } catch (const NotATable& error) {
            // Read errors become OtherBase database errors that carry the file name, so create's
            // callers deal with one error type.
            throw DbError(EngineError::OtherBase, QStringLiteral("%1: %2").arg(file, error.message()));
        } catch (const MapFileError& error) {
            throw DbError(EngineError::OtherBase,
                          QStringLiteral("%1: %2").arg(file, QString::fromStdString(error.what())));
        }
    };
}

const QString& NewSeason::projectionsComment()
{
    static const QString comment = QStringLiteral("Projections: last season's statistics");
    return comment;
}

QString NewSeason::noByeWeeksWarning(int season)
{
    return QStringLiteral("No bye weeks of the %1 season were found; the NFL teams' bye weeks are empty. "
                          "Enter them on the League Info screen.")
        .arg(season);
}

QString NewSeason::shippedByeWeeksFile(const QString& installPath, int season)
{
    // installPath is joined with no separator added, so ("/opt/x/", 9) gives
    // "/opt/x/nflbyes9.csv".
    return installPath + QStringLiteral("nflbyes%1.csv").arg(season);
}

QMap<QString, int> NewSeason::shippedByeWeeks(const QString& installPath, int season)
{
    QMap<QString, int> weeks;
    const QString path = shippedByeWeeksFile(installPath, season);
    // A missing file, an empty one or a header without both named columns gives an empty map, and
    // fill then leaves every bye week null.
    if (!QFileInfo(path).isFile())
        return weeks;
    const QList<QStringList> rows = Csv::readFile(path);
    if (rows.isEmpty())
        return weeks;
    const qsizetype code = rows.first().indexOf(QStringLiteral("NFL Team Code"));
    const qsizetype week = rows.first().indexOf(QStringLiteral("bye week"));
    if (code < 0 || week < 0)
        return weeks;
    // Row 0 is the header; a row whose week is not a whole number of at least 1, or whose code is
    // empty, is skipped, and a repeated code keeps the last row's week.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        bool ok = false;
        const int value = rows.at(i).value(week).toInt(&ok);
        if (ok && value >= 1 && !rows.at(i).value(code).isEmpty())
            weeks.insert(rows.at(i).value(code), value);
    }
    return weeks;
}

QString NewSeason::problem(const Request& request) const
{
    if (!request.projections.isEmpty() && !m_projections)
        return QStringLiteral("Reading a projections file is not available yet.");
    if (!request.statistics.isEmpty() && !m_statistics)
        return QStringLiteral("Reading a statistics file is not available yet.");
    for (const QString& file : {request.projections, request.statistics}) {
        if (!file.isEmpty() && !QFileInfo(file).isFile())
            return QStringLiteral("The file %1 does not exist").arg(file);
    }
    // Paths are compared in absolute form, so "a.db" and "./a.db" count as the same file.
    if (QFileInfo(request.newLeague).absoluteFilePath() == QFileInfo(request.oldLeague).absoluteFilePath())
        return QStringLiteral("The new season needs a file of its own; last season's league is not changed.");
    const int oldSeason = seasonOf(request.oldLeague);
    // The new season must be exactly one after the old: an old season of 9 allows only 10.
    if (request.season != oldSeason + 1)
        return QStringLiteral("The new season of a league of the %1 season is %2.")
            .arg(oldSeason)
            .arg(oldSeason + 1);
    return {};
}

void NewSeason::fill(Database& db, const Request& request, int oldSeason, Result& result) const
{
    const QString old = bracket(kOld);
    // The league's settings as they stood, in the new season.
    const QString infoColumns =
        columnList(AttachedCopy::sharedColumns(db, QStringLiteral("league info"), kOld));
    // Only columns that both files share are copied, and only the oldest row; a column the old
    // file lacks keeps its default.
    db.exec(QStringLiteral(
                "insert into [league info] (%1) select %1 from %2.[league info] order by rowid limit 1")
                .arg(infoColumns, old));
    // There is no where clause, so every league info row in the new file gets the new season and
    // loses its projections date.
    db.exec(QStringLiteral("update [league info] set [current year] = ?, [ProjectionsDate] = null"),
            {request.season});

    AttachedCopy::appendRows(db, QStringLiteral("NFL team names"), kOld);
    // Old bye weeks are cleared first, so a team missing from the shipped file ends with none
    // rather than last season's week.
    db.exec(QStringLiteral("update [NFL team names] set [bye week] = null"));
    const QMap<QString, int> byes = shippedByeWeeks(request.installPath, request.season);
    for (auto it = byes.cbegin(); it != byes.cend(); ++it)
        db.exec(QStringLiteral("update [NFL team names] set [bye week] = ? where [NFL Team Code] = ?"),
                {it.value(), it.key()});

    // History: the old season and the two before it, undrafted.
    QStringList columns;
    for (const QString& column : AttachedCopy::sharedColumns(db, QStringLiteral("Player info"), kOld)) {
        if (!isDraftColumn(column))
            columns << column;
    }
    // Three seasons by Year: with an old season of 9, the rows of 7, 8 and 9 come over, without
    // the draft columns.
    db.exec(QStringLiteral(
                "insert into [Player info] (%1) select %1 from %2.[Player info] where [Year] between ? "
                "and ?")
                .arg(columnList(columns), old),
            {oldSeason - 2, oldSeason});
    // The settings first, so that the files' rows are scored as the league scores.
    LeagueImport::copyGroups(db, kOld,
                             {LeagueImport::Group::LeagueInformation, LeagueImport::Group::FantasyTeams,
                              LeagueImport::Group::PlayerPositions, LeagueImport::Group::ScoringSystem,
                              LeagueImport::Group::DraftOrder});
    // Statistics are stored under the old season and are scored later with the new league's
    // settings.
    if (!request.statistics.isEmpty())
        m_statistics(db, request.statistics, oldSeason);

    if (!request.projections.isEmpty()) {
        // The projections file's rows are stored under the new season.
        m_projections(db, request.projections, request.season);
    } else {
        // Last season's numbers stand in for projections, and say so.
        columns.removeIf(
            [](const QString& c) { return c.compare(QStringLiteral("Year"), Qt::CaseInsensitive) == 0; });
        // Year was removed from the list so the select can put the new season in its place: the
        // old season 9 rows are copied again as season 10 rows.
        db.exec(QStringLiteral(
                    "insert into [Player info] ([Year], %1) select ?, %1 from [Player info] where [Year] = ?")
                    .arg(columnList(columns)),
                {request.season, oldSeason});
        db.exec(QStringLiteral("insert into [comments] ([Comment]) values (?)"), {projectionsComment()});
    }

    // Rosters last: a keeper is marked on every row of his, the new season's too.
    if (request.keepers)
        LeagueImport::copyGroups(db, kOld, {LeagueImport::Group::Rosters});

    // Counts only rows of the new season; the history rows are not included.
    result.players =
        db.scalar(QStringLiteral("select count(*) from [Player info] where [Year] = ?"), {request.season})
            .toInt();
    // byeWeeks is true only when every NFL team has a week of 1 or more; a single null or zero
    // week brings the warning.
    result.byeWeeks =
        db.scalar(QStringLiteral("select count(*) from [NFL team names] where [bye week] is null or "
                                 "[bye week] < 1"))
            .toInt() == 0;
    if (!result.byeWeeks)
        result.warnings << noByeWeeksWarning(request.season);
}

NewSeason::Result NewSeason::create(const Request& request, Prompter& prompter, Progress& progress) const
{
    // problem runs before anything is created, and its text becomes the thrown error.
    if (const QString refusal = problem(request); !refusal.isEmpty())
        throw DbError(EngineError::OtherBase, refusal);
    // The old file is opened a second time for its season, because problem does not return it.
    const int oldSeason = seasonOf(request.oldLeague);
    Result result;
    FileOps::removeStaleScratchFiles(QFileInfo(request.newLeague).absolutePath());
    // The league is built under a scratch path and reaches request.newLeague only through
    // replaceFile after scoring completes.
    const QString scratch = FileOps::scratchPathBeside(request.newLeague);
    // Removes the scratch file and its -journal companion; it is called on every failing path.
    const auto removeScratch = [&scratch] {
        QFile::remove(scratch);
        QFile::remove(scratch + QStringLiteral("-journal"));
    };
    try {
        bool scored = false;
        {
            // db is destroyed at the end of this inner block, before the scratch file is removed
            // or moved.
            const auto db = Database::create(scratch);
            createLeagueSchema(*db);
            db->attach(request.oldLeague, kOld);
            try {
                Transaction transaction(*db);
                fill(*db, request, oldSeason, result);
                transaction.commit();
            } catch (...) {
                // The old file is detached before the error leaves; the outer catch then removes
                // the scratch file.
                db->detach(kOld);
                throw;
            }
            db->detach(kOld);
            // Points are computed after the detach and outside the fill transaction, using the new
            // league's own settings and season.
            scored = FantasyPointUpdate(*db, pointOptions(*db, request.season), prompter, progress).run() ==
                     FantasyPointUpdate::Outcome::Completed;
        }
        if (!scored) {
            // The update said why; a league without its points is not made.
            removeScratch();
            // made stays false, but the counts and warnings from fill are still returned.
            return result;
        }
        FileOps::replaceFile(scratch, request.newLeague);
    } catch (...) {
        removeScratch();
        throw;
    }
    result.made = true;
    return result;
}

} // namespace vork
