/*
 * Reads a table file of player numbers into the [Player info] rows of one season. load reads the
 * file and takes a guessed or remembered column mapping; buildPreview makes the team codes and the
 * player matcher and classifies each row through readRow, which needs both; choose settles
 * ambiguous rows and records them as links; apply writes in one transaction and may then recompute
 * fantasy points; remember stores the mapping and links for the next file. importTableFile runs
 * that sequence without choices for scripted imports, so load comes before buildPreview and
 * buildPreview before apply.
 */
#include "exchange/ProjectionImport.h"

#include "base/Progress.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "exchange/ImportMemory.h"

#include <cmath>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace vork {

namespace {

// A cell as a whole number: empty (or a dash) is no value; a decimal
// rounds; "1,234" has a thousands separator, and "12,5" a decimal comma in a
// file whose separator is not the comma.
std::optional<QVariant> numberOf(QString text, QChar separator)
{
    // Spaces inside are removed, so "1 234" reads as 1234.
    text = text.trimmed().remove(QLatin1Char(' '));
    // A dash or empty cell is a null value, which is not the same as the no value returned for bad
    // text.
    if (text.isEmpty() || text == u"-" || text == u"--" || text == QString(QChar(0x2014)))
        return QVariant();
    static const QRegularExpression thousands(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    static const QRegularExpression decimalComma(QStringLiteral("^-?\\d+,\\d+$"));
    // The decimal-comma test comes first when the separator is not a comma: "12,5" in a tab file
    // becomes 12.5 and rounds to 13; "1,234,567" fails that test and loses its separators.
    if (separator != QLatin1Char(',') && decimalComma.match(text).hasMatch())
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    else if (thousands.match(text).hasMatch())
        text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Non-finite values and magnitudes above a billion are refused like text, and callers report
    // them as no number.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return QVariant(static_cast<qlonglong>(std::llround(value)));
}

QString cellOf(const TableRow& row, const ColumnMapping& mapping, const QString& target)
{
    // The first non-empty cell among the target's columns, in mapping order; a column past the
    // row's end reads as empty.
    for (const qsizetype column : mapping.columnsOf(target)) {
        const QString cell = row.cells.value(column).trimmed();
        if (!cell.isEmpty())
            return cell;
    }
    return {};
}

} // namespace

QString kindName(ImportRowKind kind)
{
    // These words fill the outcome column of the preview text.
    switch (kind) {
    case ImportRowKind::Matched:
        return QStringLiteral("matched");
    case ImportRowKind::New:
        return QStringLiteral("new");
    case ImportRowKind::Ambiguous:
        return QStringLiteral("ambiguous");
    case ImportRowKind::Unmatched:
        return QStringLiteral("unmatched");
    case ImportRowKind::Bad:
        return QStringLiteral("bad");
    case ImportRowKind::OtherSeason:
        return QStringLiteral("other season");
    }
    return {};
}

ProjectionImport::ProjectionImport(Database& db, const QString& installPath, int season)
    : m_db(db), m_installPath(installPath), m_season(season)
{}

ProjectionImport::~ProjectionImport() = default;

void ProjectionImport::load(const QString& path)
{
    m_path = path;
    // The mapping is guessed first so the remembered one can be compared with it column for
    // column.
    m_table = TableFile::read(path);
    m_mapping = ColumnMapping::guess(m_table);
    m_remembered = false;
    const ImportMemory memory(m_installPath);
    const auto remembered = memory.mapping(m_table.headerKey());
    // A remembered mapping is used only when it covers as many columns; target names no longer
    // known become ignored columns.
    if (remembered && remembered->size() == m_mapping.size()) {
        QStringList targets;
        for (const QString& target : *remembered)
            targets << (target.isEmpty() ? QString() : ImportTarget::named(target).value_or(QString()));
        m_mapping = ColumnMapping(targets);
        m_remembered = true;
    }
    // Rows of the previous file are dropped; buildPreview must run again.
    m_rows.clear();
}

void ProjectionImport::setSeason(int season)
{
    // The matcher holds each player's row of one season, so a new season needs a new one, built in
    // buildPreview; the team codes stay.
    if (season != m_season)
        m_matcher.reset();
    m_season = season;
}

ImportRow ProjectionImport::readRow(const TableRow& row) const
{
    ImportRow out;
    out.line = row.line;
    const auto bad = [&out](const QString& note) {
        out.kind = ImportRowKind::Bad;
        out.note = note;
        return out;
    };
    // The name: one cell with the whole name, or first and last apart.
    const auto isTeam = [this](const QString& code) { return m_teams->isCode(code); };
    PlayerNames::ParsedName name;
    // A whole-name column wins over separate first and last name columns.
    const QString full = cellOf(row, m_mapping, ImportTarget::Player);
    if (!full.isEmpty()) {
        name = PlayerNames::parseCell(full, isTeam);
    } else {
        name.firstName = cellOf(row, m_mapping, ImportTarget::FirstName);
        name.lastName = cellOf(row, m_mapping, ImportTarget::LastName);
    }
    out.name = name.full();
    // A one-word name counts as a last name and passes.
    if (name.lastName.isEmpty())
        return bad(QStringLiteral("no player name"));

    // Rows of other seasons are set aside, not written; a season cell that is empty or no number
    // makes the row bad.
    if (m_mapping.has(ImportTarget::Season)) {
        const QString text = cellOf(row, m_mapping, ImportTarget::Season);
        const auto season = numberOf(text, m_table.separator());
        if (!season || season->isNull())
            return bad(QStringLiteral("'%1' is not a season").arg(text));
        if (season->toInt() != m_season) {
            out.kind = ImportRowKind::OtherSeason;
            return out;
        }
    }

    const QString positionText = cellOf(row, m_mapping, ImportTarget::Position);
    // A mapped position column wins; text that is no position falls back to a code found in the
    // name cell.
    out.position = PlayerNames::positionCode(positionText);
    if (out.position.isEmpty())
        out.position = name.position;
    QString teamText = cellOf(row, m_mapping, ImportTarget::Team);
    if (teamText.isEmpty())
        teamText = name.team;
    // A teamless cell gives no teams, which is allowed; a spelling the league does not know makes
    // the row bad.
    const auto teams = m_teams->resolveAll(teamText);
    if (!teams)
        return bad(QStringLiteral("'%1' is no NFL team").arg(teamText));
    out.teams = *teams;

    // Every mapped target except those that identify the player, team and position, which are
    // handled above.
    for (const QString& target : ImportTarget::all()) {
        const QList<qsizetype> columns = m_mapping.columnsOf(target);
        if (columns.isEmpty() || ImportTarget::identifies(target) || target == ImportTarget::Team ||
            target == ImportTarget::Position)
            continue;
        if (!ImportTarget::isNumber(target)) {
            const QString text = cellOf(row, m_mapping, target);
            out.values.insert(target, text.isEmpty() ? QVariant() : QVariant(text));
            continue;
        }
        QVariant sum;
        // Several columns of one target are summed when the target adds, rushing TDs 3 and
        // receiving TDs 2 giving 5; otherwise the first non-empty column is kept.
        for (const qsizetype column : columns) {
            const QString cell = row.cells.value(column);
            const auto number = numberOf(cell, m_table.separator());
            // The message names the column by caption, prefixed by its group when it has one, such
            // as "Rushing / Yds".
            if (!number)
                return bad(QStringLiteral("'%1' in column %2 is not a number")
                               .arg(cell.trimmed(), m_table.groups().value(column).isEmpty()
                                                        ? m_table.captions().at(column)
                                                        : m_table.groups().at(column) +
                                                              QStringLiteral(" / ") +
                                                              m_table.captions().at(column)));
            if (number->isNull())
                continue;
            if (!sum.isNull() && !ImportTarget::adds(target))
                continue;
            sum = QVariant(sum.toLongLong() + number->toLongLong());
        }
        // Statistics left empty are none; an empty age or games keeps the league's.
        if (sum.isNull() && ImportTarget::adds(target))
            sum = QVariant(qlonglong(0));
        out.values.insert(target, sum);
    }

    const PlayerMatcher::Query query{cellOf(row, m_mapping, ImportTarget::Identity), out.name, out.position,
                                     out.teams};
    const PlayerMatcher::Result found = m_matcher->match(query);
    switch (found.kind) {
    case PlayerMatcher::Kind::Matched:
        out.kind = ImportRowKind::Matched;
        out.player = found.player.key;
        out.note = QStringLiteral("by ") + found.how;
        break;
    case PlayerMatcher::Kind::Ambiguous:
        out.kind = ImportRowKind::Ambiguous;
        out.candidates = found.candidates;
        // out.player holds the file's own name, so choosing it adds him as a player new to the
        // league.
        if (found.similar) {
            // Added as new only when the user says so: he may be the
            // league's "Chris" of the file's "Christopher".
            out.player = PlayerKey{name.lastName, name.firstName};
            out.note = QStringLiteral("no player of this name: one of a similar name, or a new player?");
        } else {
            out.note = QStringLiteral("%1 players of this name").arg(found.candidates.size());
        }
        break;
    case PlayerMatcher::Kind::NotFound:
        // A new player can only be added with a position; without one the row is unmatched.
        if (out.position.isEmpty()) {
            out.kind = ImportRowKind::Unmatched;
            out.note = positionText.isEmpty()
                           ? QStringLiteral("no such player, and no position to add him with")
                           : QStringLiteral("no such player, and '%1' is no position").arg(positionText);
        } else {
            out.kind = ImportRowKind::New;
            out.player = PlayerKey{name.lastName, name.firstName};
            out.note = QStringLiteral("added");
        }
        break;
    }
    return out;
}

void ProjectionImport::buildPreview()
{
    // Team codes are made once; the matcher again after setSeason cleared it.
    if (!m_teams)
        m_teams = std::make_unique<TeamCodes>(m_db);
    if (!m_matcher)
        m_matcher = std::make_unique<PlayerMatcher>(m_db, m_season);
    // Stored links first, then this session's choices, which win on the same key, so choices made
    // before a rebuild match by link.
    QHash<QString, PlayerKey> links = ImportMemory(m_installPath).links();
    for (auto it = m_linksMade.cbegin(); it != m_linksMade.cend(); ++it)
        links.insert(it.key(), it.value());
    m_matcher->setLinks(links);
    m_rows.clear();
    // Rows are rebuilt from scratch, so choices stored on the old rows are gone and return only
    // through those links.
    m_rows.reserve(m_table.rows().size());
    for (const TableRow& row : m_table.rows())
        m_rows << readRow(row);
}

ImportCounts ProjectionImport::counts() const
{
    ImportCounts c;
    for (const ImportRow& row : m_rows) {
        switch (row.kind) {
        case ImportRowKind::Matched:
            ++c.matched;
            break;
        case ImportRowKind::New:
            ++c.added;
            break;
        case ImportRowKind::Ambiguous:
            ++c.ambiguous;
            break;
        case ImportRowKind::Unmatched:
            ++c.unmatched;
            break;
        case ImportRowKind::Bad:
            ++c.bad;
            break;
        case ImportRowKind::OtherSeason:
            ++c.otherSeasons;
            break;
        }
    }
    return c;
}

void ProjectionImport::choose(qsizetype row, std::optional<PlayerKey> player)
{
    // Only ambiguous rows take a choice; out-of-range rows are ignored.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != ImportRowKind::Ambiguous)
        return;
    ImportRow& r = m_rows[row];
    r.chosen = player;
    // The same key readRow's query gives match, built from the row's name and position.
    const QString key = PlayerMatcher::linkKey(r.name, r.position);
    // No player clears both the choice and the link.
    if (player)
        m_linksMade.insert(key, *player);
    else
        m_linksMade.remove(key);
}

ProjectionImport::Outcome ProjectionImport::apply(Progress& progress, Prompter& prompter,
                                                  const FantasyPointUpdate::Options& points,
                                                  bool updatePoints)
{
    // Reset first so a cancelled or failed run reports no rows and no point update.
    m_written = 0;
    m_pointsUpdated = false;
    // What is written: a matched (or chosen) player's row of the season,
    // made when he has none; a new player's first row.
    struct Write
    {
        const ImportRow* row;
        PlayerKey player;
        bool isNew;
    };
    QList<Write> writes;
    // Matched and new rows are written, and ambiguous rows only once chosen; unmatched, bad and
    // other-season rows never are.
    for (const ImportRow& row : m_rows) {
        if (row.kind == ImportRowKind::Matched || row.kind == ImportRowKind::New)
            writes << Write{&row, row.player, row.kind == ImportRowKind::New};
        else if (row.kind == ImportRowKind::Ambiguous && row.chosen)
            writes << Write{&row, *row.chosen, false};
    }
    // One order serves the update's set list, the insert's columns and each row's values, which
    // must line up.
    QStringList written; // targets the mapping writes, in a fixed order
    for (const QString& target : ImportTarget::all())
        if (m_mapping.has(target) && !ImportTarget::identifies(target) && target != ImportTarget::Team &&
            target != ImportTarget::Position)
            written << target;

    // One statement for every update: team and position when the file
    // gives them, an empty age or games keeps the league's, and a row with
    // lock_stats keeps its statistics.
    QStringList sets = {QStringLiteral("[NFL Team] = coalesce(?, [NFL Team])"),
                        QStringLiteral("[Position] = coalesce(?, [Position])")};
    for (const QString& target : written) {
        const QString column = bracket(target);
        // Rows with lock_stats set keep their value of a locked statistic.
        if (ImportTarget::isLockedStatistic(target))
            sets << QStringLiteral("%1 = case when [lock_stats] <> 0 then %1 else coalesce(?, %1) end")
                        .arg(column);
        else
            sets << QStringLiteral("%1 = coalesce(?, %1)").arg(column);
    }
    // The insert's values follow this order: name, season, team, position, then the written
    // targets.
    QStringList insertColumns = {QStringLiteral("[Last Name]"), QStringLiteral("[First Name]"),
                                 QStringLiteral("[Year]"), QStringLiteral("[NFL Team]"),
                                 QStringLiteral("[Position]")};
    for (const QString& target : written)
        insertColumns << bracket(target);

    progress.begin(QStringLiteral("Import Projections"),
                   QStringLiteral("Importing %1").arg(QFileInfo(m_path).fileName()), QString());
    {
        // The window goes however the write ends.
        struct Finish
        {
            Progress& progress;
            ~Finish() { progress.finish(); }
        } finish{progress};
        // Nothing is written unless commit is reached; returning earlier leaves the transaction
        // uncommitted.
        Transaction transaction(m_db);
        Statement update(m_db, QStringLiteral("update [Player info] set %1 where [Last Name] = ? and "
                                              "[First Name] = ? and [Year] = ?")
                                   .arg(sets.join(QStringLiteral(", "))));
        Statement insert(
            m_db,
            QStringLiteral("insert into [Player info] (%1) values (%2)")
                .arg(insertColumns.join(QStringLiteral(", ")),
                     QStringList(insertColumns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        // Players with a row of the season, read under the write lock.
        QSet<PlayerKey> present;
        // Read inside the transaction, so the choice between update and insert rests on the rows
        // as they are now.
        QSqlQuery q =
            m_db.query(QStringLiteral("select [Last Name], [First Name] from [Player info] where [Year] = ?"),
                       {m_season});
        while (q.next())
            present.insert(PlayerKey{q.value(0).toString(), q.value(1).toString()});
        PercentCounter counter(progress, writes.size());
        qint64 i = 0;
        for (const Write& w : writes) {
            counter.row(++i);
            if (progress.cancelled())
                return Outcome::Cancelled; // the transaction rolls back
            const ImportRow& row = *w.row;
            // Of several teams in a cell only the first is stored.
            const QVariant team = row.teams.isEmpty() ? QVariant() : QVariant(row.teams.first());
            const QVariant position = row.position.isEmpty() ? QVariant() : QVariant(row.position);
            QVariantList values;
            for (const QString& target : written)
                values << row.values.value(target);
            if (present.contains(w.player)) {
                QVariantList params = {team, position};
                // Parameters follow the set list, team and position first, then the written
                // values, then the where clause's name and season.
                params << values << w.player.lastName << w.player.firstName << m_season;
                update.run(params);
            } else {
                // A matched player new to this season takes his latest
                // team and position unless the file gives them.
                const PlayerMatcher::Candidate* known = m_matcher->find(w.player);
                // known is null for a player new to the league, and then the file's team and
                // position are used.
                QVariantList params = {w.player.lastName, w.player.firstName, m_season,
                                       team.isNull() && known ? QVariant(known->team) : team,
                                       position.isNull() && known ? QVariant(known->position) : position};
                params << values;
                insert.run(params);
                // Marked present so a second file row for the same player updates the row just
                // inserted instead of inserting again.
                present.insert(w.player);
            }
            ++m_written;
        }
        // Every TE row in the table becomes WR, of any season.
        if (points.dontUseTE)
            m_db.exec(QStringLiteral("update [Player info] set [Position] = 'WR' where [Position] = 'TE'"));
        transaction.commit();
    }
    // Points are computed after the commit, so a cancelled or failed computation leaves the rows
    // written; m_pointsUpdated is true only when it completed.
    if (!updatePoints)
        return Outcome::Written;
    FantasyPointUpdate update(m_db, points, prompter, progress);
    m_pointsUpdated = update.run() == FantasyPointUpdate::Outcome::Completed;
    return Outcome::Written;
}

void ProjectionImport::remember()
{
    // The mapping is stored under the file's header key, so a later file with the same headers
    // takes it in load.
    ImportMemory memory(m_installPath);
    memory.setMapping(m_table.headerKey(), m_mapping.targets());
    for (auto it = m_linksMade.cbegin(); it != m_linksMade.cend(); ++it)
        memory.setLink(it.key(), it.value());
    memory.save();
}

QString ProjectionImport::previewText(bool allRows) const
{
    QString text;
    QTextStream out(&text);
    // The header line gives the file name, row count and target season.
    out << "File: " << QFileInfo(m_path).fileName() << " (" << m_table.rows().size() << " rows) into season "
        << m_season << '\n';
    out << "Columns:\n";
    for (qsizetype i = 0; i < m_mapping.size(); ++i) {
        const QString group = m_table.groups().value(i);
        out << "  " << (group.isEmpty() ? QString() : group + QLatin1Char('/')) << m_table.captions().value(i)
            << " -> " << (m_mapping.target(i).isEmpty() ? QStringLiteral("(ignored)") : m_mapping.target(i))
            << '\n';
    }
    const ImportCounts c = counts();
    out << "Matched: " << c.matched << "  New: " << c.added << "  Ambiguous: " << c.ambiguous
        << "  Unmatched: " << c.unmatched << "  Bad rows: " << c.bad;
    if (c.otherSeasons > 0)
        out << "  Other seasons: " << c.otherSeasons;
    out << '\n';
    out << "line|outcome|name|position|team|player|note\n";
    for (const ImportRow& row : m_rows) {
        // Other-season rows are never listed, matched rows only when all rows are asked for.
        if (row.kind == ImportRowKind::OtherSeason || (!allRows && row.kind == ImportRowKind::Matched))
            continue;
        QString player = row.player.display();
        // An ambiguous row lists its candidates as "Williams, Mike (WR LAC) or ...".
        if (row.kind == ImportRowKind::Ambiguous) {
            QStringList names;
            for (const PlayerMatcher::Candidate& candidate : row.candidates)
                names << QStringLiteral("%1 (%2 %3)")
                             .arg(candidate.key.display(), candidate.position, candidate.team);
            player = names.join(QStringLiteral(" or "));
        }
        out << row.line << '|' << kindName(row.kind) << '|' << row.name << '|' << row.position << '|'
            << row.teams.join(QLatin1Char('/')) << '|' << player << '|' << row.note << '\n';
    }
    return text;
}

namespace {
// Each team's most frequent bye week among the file's rows; the point
// update then gives it to every player of the team.
int setTeamByeWeeks(Database& db, const QList<ImportRow>& rows)
{
    QHash<QString, QHash<int, int>> weeks; // team -> week -> rows
    for (const ImportRow& row : rows) {
        // Only rows that will be written count, and only those with exactly one team and a bye of
        // at least week 1.
        if (row.kind != ImportRowKind::Matched && row.kind != ImportRowKind::New)
            continue;
        const QVariant bye = row.values.value(QStringLiteral("bye week"));
        if (row.teams.size() != 1 || bye.isNull() || bye.toInt() < 1)
            continue;
        ++weeks[row.teams.first().toUpper()][bye.toInt()];
    }
    for (auto team = weeks.cbegin(); team != weeks.cend(); ++team) {
        int best = 0;
        int most = 0;
        for (auto week = team->cbegin(); week != team->cend(); ++week) {
            // Most rows wins, and a tie goes to the lower week: three rows of week 6 and three of
            // week 10 give 6.
            if (week.value() > most || (week.value() == most && week.key() < best)) {
                best = week.key();
                most = week.value();
            }
        }
        db.exec(QStringLiteral("update [NFL team names] set [bye week] = ? where [NFL Team Code] = ?"),
                {best, team.key()});
    }
    // The number of teams given a bye week.
    return int(weeks.size());
}
} // namespace

ImportSummary importTableFile(Database& db, const QString& file, int season, const ImportOptions& options,
                              Progress& progress, Prompter& prompter)
{
    // Without an install path the database's folder is used, with a trailing slash.
    const QString installPath = options.installPath.isEmpty()
                                    ? QFileInfo(db.path()).absolutePath() + QLatin1Char('/')
                                    : options.installPath;
    ProjectionImport import(db, installPath, season);
    import.load(file);
    // A map file replaces the mapping guessed or remembered in load.
    if (!options.mapFile.isEmpty())
        import.mapping().applyMapFile(options.mapFile, import.table());
    const QString missing = import.mapping().missing();
    // A required column left unmapped throws before any row is read or written.
    if (!missing.isEmpty())
        throw NotATable(missing);
    import.buildPreview();
    ImportSummary summary;
    summary.counts = import.counts();
    // A dry run lists every row; otherwise matched rows are left out of the preview.
    summary.preview = import.previewText(options.dryRun);
    // A dry run returns counts and preview and writes nothing.
    if (options.dryRun)
        return summary;
    if (options.teamByeWeeks)
        summary.teamByeWeeks = setTeamByeWeeks(db, import.rows());
    FantasyPointUpdate::Options points;
    QSqlQuery q = db.query(QStringLiteral("select [team_qb], [dont use te], [fpb_calc] from [league info]"));
    // Without a stored fpb_calc the points option defaults to 1.
    if (q.next())
        points = {0, q.value(0).toBool(), q.value(1).toBool(), q.value(2).isNull() ? 1 : q.value(2).toInt()};
    summary.written =
        import.apply(progress, prompter, points, options.updatePoints) == ProjectionImport::Outcome::Written;
    summary.rowsWritten = import.rowsWritten();
    summary.pointsUpdated = import.pointsUpdated();
    // Choices are remembered only once the rows are in; a DbError from remember becomes a note,
    // and the rows stay.
    if (summary.written) {
        // The rows are in; only the choices for next time can still fail.
        try {
            import.remember();
        } catch (const DbError& error) {
            summary.notRemembered = error.description();
        }
    }
    return summary;
}

} // namespace vork
