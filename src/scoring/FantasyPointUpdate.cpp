/*
 * Recomputes the scored columns of every Player info row in two passes, each a single UPDATE that
 * runPass runs inside its own transaction. In each pass, an engine function in the WHERE clause
 * works a row out and says whether it differs from what is stored, and a second function in the
 * SET clause hands the results back; the two share state kept for the row just evaluated. Between
 * the passes, baselines may rewrite fp_adjustment in the scoring system, and pass two loads that
 * table afresh. A stop requested from inside a row function becomes a message and an Outcome
 * rather than an error.
 */
#include "scoring/FantasyPointUpdate.h"

#include "base/League.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Positions.h"
#include "scoring/Formulas.h"

#include <cmath>
#include <optional>
#include <QHash>
#include <stdexcept>
#include <utility>

namespace vork {

namespace {
const QString kCaption = QStringLiteral("Update Fantasy Points");

// Keyed by the upper-cased position code, so lookups must upper-case too. fromRecord starts at
// field 1, past the position that is selected first.
QHash<QString, ScoringConstants> loadScoringSystem(Database& db)
{
    QHash<QString, ScoringConstants> rows;
    QStringList columns;
    for (const QString& column : ScoringConstants::columns())
        columns << bracket(column);
    QSqlQuery q =
        db.query(QStringLiteral("select [position], %1 from [Scoring System]").arg(columns.join(u',')));
    while (q.next()) {
        const QString code = q.value(0).toString().toUpper();
        if (!rows.contains(code)) // the first row of a code, as a seek finds it
            rows.insert(code, ScoringConstants::fromRecord(q.record(), 1));
    }
    return rows;
}

// Whether a REAL column already holds what writing `value` would store.
bool storedRealIs(const EngineValue& stored, double value)
{
    // The comparison is exact and needs a REAL: an INTEGER 5 stored where 5.0 would be written
    // counts as different, and the row is written again.
    return stored.type() == BulkStatement::Type::Real && stored.number() == value;
}

// Whether an INTEGER column already holds what writing `value` would store
// (a whole number within the exact range of a double becomes an integer).
bool storedIntegerIs(const EngineValue& stored, double value)
{
    // Beyond 2^53 a double can no longer tell neighbouring integers apart, so such values always
    // count as changed. A fraction never matches either: 3.5 differs from a stored 3.
    constexpr double exact = 9007199254740992.0; // 2^53
    return stored.type() == BulkStatement::Type::Integer && std::abs(value) < exact &&
           static_cast<double>(stored.integer()) == value;
}

// Null matches only a stored NULL, and the whole-number types match an equal INTEGER. Any other
// type, text included, counts as changed.
bool storedIntegerIs(const EngineValue& stored, const QVariant& value)
{
    if (value.isNull())
        return stored.type() == BulkStatement::Type::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return stored.type() == BulkStatement::Type::Integer && stored.integer() == value.toLongLong();
    default:
        return false; // written, whatever it holds
    }
}

// The season of a row as QVariant::toInt reads it.
int yearOf(const EngineValue& year)
{
    return year.type() == BulkStatement::Type::Integer ? static_cast<int>(year.integer())
                                                       : year.value().toInt();
}

QHash<QString, QVariant> loadByeWeeks(Database& db)
{
    QHash<QString, QVariant> byes;
    QSqlQuery q = db.query(QStringLiteral("select [NFL Team Code], [bye week] from [NFL team names]"));
    // insert replaces an existing key, so a later row with the same upper-cased code replaces an
    // earlier one, unlike the first-row rule for the scoring system.
    while (q.next())
        byes.insert(q.value(0).toString().toUpper(), q.value(1));
    return byes;
}
} // namespace

FantasyPointUpdate::FantasyPointUpdate(Database& db, Options options, Prompter& prompter, Progress& progress)
    : m_db(db), m_options(options), m_prompter(prompter), m_progress(progress)
{
    if (m_options.currentYear == 0)
        m_options.currentYear = storedSeason(db);
}

FantasyPointUpdate::Options FantasyPointUpdate::optionsOf(const League& league)
{
    return {league.season(), league.teamQB, league.dontUseTE, league.fpbCalc};
}

FantasyPointUpdate::Outcome FantasyPointUpdate::runPass(BulkStatement& update, const Stop& stopped)
{
    Transaction transaction(m_db);
    try {
        update.run();
    } catch (const DbError&) {
        // A DbError with no stop recorded is a genuine engine failure and propagates. One raised
        // after a row function called stop is the requested stop.
        if (!stopped)
            throw;
        // The open pass rolls back when its transaction goes.
        return abandon(stopped->first, stopped->second);
    }
    transaction.commit();
    return Outcome::Completed;
}

FantasyPointUpdate::Outcome FantasyPointUpdate::abandon(const QString& message, Outcome outcome)
{
    // Progress is finished here because run returns early on these paths and never reaches its own
    // finish.
    m_prompter.inform(message);
    m_progress.finish();
    return outcome;
}

FantasyPointUpdate::Outcome FantasyPointUpdate::run()
{
    m_rows = 0;
    // A cancelled or failed first pass ends the run: neither the baselines nor the adjusted points
    // are touched.
    if (const Outcome first = passOne(); first != Outcome::Completed)
        return first;
    // Only computed baselines (fpbCalc 1) are rewritten; with user-defined ones, the stored
    // fp_adjustment values are left as they stand.
    if (m_options.fpbCalc == 1)
        baselines();
    const Outcome second = passTwo();
    if (second == Outcome::Completed)
        m_progress.finish();
    return second;
}

FantasyPointUpdate::Outcome FantasyPointUpdate::passOne()
{
    m_progress.begin(kCaption, QStringLiteral("Updating Fantasy Points"), QStringLiteral("Part 1 of 2"));
    // Read once per pass. The rules cache keeps pointers into scoring, which stays unchanged until
    // the pass ends.
    const QHash<QString, ScoringConstants> scoring = loadScoringSystem(m_db);
    const QHash<QString, QVariant> byes = loadByeWeeks(m_db);
    const qint64 total = m_db.scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
    PercentCounter counter(m_progress, total);

    // What each position text means, worked out once per distinct text.
    struct PositionRule
    {
        int sortKey = 0;
        bool unscored = false;
        bool team = false;
        const ScoringConstants* constants = nullptr;
    };
    QHash<QString, PositionRule> rules;
    // Keyed by the position text exactly as stored, while the scoring lookup upper-cases it, so
    // 'qb' and 'QB' get separate entries that share one constants row.
    const auto ruleFor = [&](const QString& position) -> const PositionRule& {
        auto rule = rules.find(position);
        if (rule == rules.end()) {
            PositionRule r;
            r.sortKey = positionIndex(position);
            r.unscored = isUnscoredPosition(position);
            r.team = usesTeamFormula(position);
            const auto constants = scoring.constFind(position.toUpper());
            r.constants = constants == scoring.constEnd() ? nullptr : &constants.value();
            rule = rules.insert(position, r);
        }
        return *rule;
    };

    // One UPDATE walks the table in rowid order. Its condition scores each
    // row and says whether the row changes, keeping what it worked out; the
    // new values are read back from that row's results. Rows already holding
    // what the update would write are not written again.
    enum Argument
    {
        // These indexes follow the argument order of vork_points_change in the UPDATE below.
        // Statistics start at FirstStat (7), so the function takes 7 plus the number of
        // statistics.
        RowId,
        Position,
        NflTeam,
        Points,
        FieldGoals,
        ByeWeek,
        SortKey,
        FirstStat
    };
    enum class Kind
    {
        Player,  // all four results
        Team,    // fields goals kept
        Refresh, // bye week and sort key only
    };
    struct Row
    {
        // Shared by both functions: the condition fills it for each row it passes, and
        // vork_points_result reads it back. A rowid of -1 matches no row before the first call.
        qint64 rowid = -1;
        Kind kind = Kind::Refresh;
        double points = 0, fieldGoals = 0;
        const QVariant* bye = nullptr;
        int sortKey = 0;
    } row;
    qint64 i = 0;
    Stop stopped;
    // Records the reason and then asks the engine to stop; runPass turns the resulting DbError
    // into this message and outcome.
    const auto stop = [&](EngineFunction::Call& call, const QString& message, Outcome outcome) {
        stopped.emplace(message, outcome);
        call.stop();
    };
    const int statCount = static_cast<int>(PlayerStats::columns().size());
    EngineFunction changes(
        m_db, "vork_points_change", FirstStat + statCount, [&](EngineFunction::Call& call) {
            // i counts every row the condition sees, written or not; it becomes rowsProcessed only
            // when the pass completes.
            counter.row(++i);
            if (m_progress.cancelled())
                return stop(call, QStringLiteral("Cancel Pressed - Aborted"), Outcome::Cancelled);
            const QString position = call.arg(Position).text();
            const QString team = call.arg(NflTeam).text();
            const auto bye = byes.constFind(team.toUpper());
            const PositionRule& rule = ruleFor(position);
            // The team check comes before the position check, so a missing team fails the pass
            // even for an unscored position, since every row's bye week is refreshed.
            if (bye == byes.constEnd())
                return stop(call, QStringLiteral("NFL Team %1 Not Found").arg(team), Outcome::Failed);
            const auto storedIs = [&call](int argument, const auto& value) {
                return storedIntegerIs(call.arg(argument), value);
            };
            const bool sameRefresh = storedIs(ByeWeek, *bye) && storedIs(SortKey, rule.sortKey);
            // Each row starts as Refresh. The pointer into byes stays valid because the hash is
            // not changed during the pass.
            row = Row{call.arg(RowId).integer(), Kind::Refresh, 0, 0, &bye.value(), rule.sortKey};
            bool same = sameRefresh;
            // Unscored positions keep their points and field goals, so only the bye week and sort
            // key decide whether they are written.
            if (!rule.unscored) {
                if (!rule.constants)
                    return stop(call, QStringLiteral("Position %1 Not Found").arg(position), Outcome::Failed);
                // The statistics come in the order of PlayerStats::columns(),
                // which is the order the lookup asks for them.
                int argument = FirstStat;
                const PlayerStats stats = PlayerStats::fromLookup([&call, &argument](const QString& name) {
                    Q_ASSERT(name == PlayerStats::columns().at(argument - FirstStat));
                    (void)name;
                    return call.arg(argument++).number();
                });
                const PlayerScore score = scoreRow(position, stats, *rule.constants);
                row.points = score.fantasyPoints;
                same = same && storedRealIs(call.arg(Points), row.points);
                // Team-formula rows compare and write only the points; their fields goals column
                // keeps its stored value.
                if (rule.team) {
                    row.kind = Kind::Team;
                } else {
                    row.kind = Kind::Player;
                    row.fieldGoals = score.fieldGoals;
                    same = same && storedIntegerIs(call.arg(FieldGoals), row.fieldGoals);
                }
            }
            // Zero makes the WHERE false, so an unchanged row is skipped and vork_points_result is
            // never called for it.
            call.result(qint64(same ? 0 : 1));
        });
    // (rowid, result, stored value): a column the row does not rewrite keeps
    // its stored value as it is.
    EngineFunction results(m_db, "vork_points_result", 3, [&row](EngineFunction::Call& call) {
        // Row holds only the last row the condition passed. A call for any other rowid throws
        // rather than write one row's values to another.
        if (call.arg(0).integer() != row.rowid)
            throw std::logic_error("fantasy point results asked out of turn");
        // The second argument names the column: 0 for points, 1 for fields goals, 2 for bye week
        // and any other value for sort key. resultArg(2) writes the stored value back unchanged.
        switch (call.arg(1).integer()) {
        case 0:
            return row.kind == Kind::Refresh ? call.resultArg(2) : call.result(row.points);
        case 1:
            return row.kind == Kind::Player ? call.result(row.fieldGoals) : call.resultArg(2);
        case 2:
            return call.result(*row.bye);
        default:
            return call.result(qint64(row.sortKey));
        }
    });
    QStringList statColumns;
    for (const QString& column : PlayerStats::columns())
        statColumns << bracket(column);
    BulkStatement update(
        m_db, QStringLiteral("update [Player info] set "
                             "[fantasy points] = vork_points_result(rowid, 0, [fantasy points]), "
                             "[fields goals] = vork_points_result(rowid, 1, [fields goals]), "
                             "[bye week] = vork_points_result(rowid, 2, [bye week]), "
                             "[sort key] = vork_points_result(rowid, 3, [sort key]) "
                             "where vork_points_change(rowid, [position], [nfl team], [fantasy points], "
                             "[fields goals], [bye week], [sort key], %1)")
                  .arg(statColumns.join(u',')));
    const Outcome outcome = runPass(update, stopped);
    if (outcome == Outcome::Completed)
        m_rows = i;
    return outcome;
}

void FantasyPointUpdate::baselines()
{
    // One commit for the seven positions rather than one each: the same
    // values, a fraction of the waits for the disk.
    Transaction transaction(m_db);
    int owners =
        m_db.scalar(QStringLiteral("select count(*) as owner_count from [fantasy team names]")).toInt();
    // With no fantasy teams yet, the baselines assume ten owners.
    if (owners == 0)
        owners = 10;
    for (const QString& code : scoredPositions()) {
        if (m_options.dontUseTE && code == u"TE")
            continue;
        // For example, 12 owners and max_starters 2 give n = 24, so the baseline is the 24th best
        // fantasy points of the season.
        const int n =
            owners *
            m_db.scalar(QStringLiteral("select max_starters from positions where code = ?"), {code}).toInt();
        // A position with no starters keeps its stored fp_adjustment, and so does one whose
        // positions row is missing and reads as 0.
        if (n <= 0)
            continue;
        QString filter = QStringLiteral("[position] = ?");
        if (code == u"QB")
            filter += QStringLiteral(" and ") + teamQbFilter(m_options.teamQB);
        // The n-th best of the season: with fewer rows, the lowest of them.
        const QVariant nth = m_db.scalar(
            QStringLiteral("select min([fantasy points]) from (select [fantasy points] from [player info] "
                           "where [year] = ? and %1 order by [fantasy points] desc limit ?)")
                .arg(filter),
            {m_options.currentYear, code, n});
        // When the position has no rows in the season, min over nothing is NULL, and the stored
        // adjustment stays.
        if (nth.isNull())
            continue;
        // Only the lowest-rowid row of the position is written; any other row with the same code
        // is left alone.
        m_db.exec(
            QStringLiteral("update [scoring system] set [fp_adjustment] = ? "
                           "where rowid = (select min(rowid) from [scoring system] where [position] = ?)"),
            {nth, code});
    }
    transaction.commit();
}

FantasyPointUpdate::Outcome FantasyPointUpdate::passTwo()
{
    m_progress.begin(kCaption, QStringLiteral("Updating Adjusted Fantasy Points"),
                     QStringLiteral("Part 2 of 2"));
    const QHash<QString, ScoringConstants> scoring = loadScoringSystem(m_db);
    const qint64 total = m_db.scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
    PercentCounter counter(m_progress, total);
    // As in the first pass: the condition works a row out, the new value is
    // read back from it.
    enum Argument
    {
        RowId,
        Position,
        Year,
        Points,
        Adjusted
    };
    qint64 rowid = -1;
    double adjusted = 0;
    qint64 i = 0;
    Stop stopped;
    const auto stop = [&](EngineFunction::Call& call, const QString& message, Outcome outcome) {
        stopped.emplace(message, outcome);
        call.stop();
    };
    EngineFunction changes(m_db, "vork_adjusted_change", 5, [&](EngineFunction::Call& call) {
        counter.row(++i);
        if (m_progress.cancelled())
            return stop(call, QStringLiteral("Cancel Pressed - Aborted"), Outcome::Cancelled);
        const QString position = call.arg(Position).text();
        // Unscored rows return 0 before any scoring lookup, so they are never written.
        if (isUnscoredPosition(position))
            return call.result(qint64(0));
        const auto constants = scoring.constFind(position.toUpper());
        if (constants == scoring.constEnd())
            return stop(call, QStringLiteral("Position Not Found"), Outcome::Failed);
        // rowid and adjusted are the state the result function reads back; they are set only for
        // rows that reach this point.
        rowid = call.arg(RowId).integer();
        adjusted = adjustedPoints(call.arg(Points).number(), yearOf(call.arg(Year)), m_options.currentYear,
                                  *constants);
        // Only an exact REAL match skips the row; a stored NULL or INTEGER is always rewritten.
        call.result(qint64(storedRealIs(call.arg(Adjusted), adjusted) ? 0 : 1));
    });
    EngineFunction result(m_db, "vork_adjusted_result", 1, [&](EngineFunction::Call& call) {
        // The same guard as in pass one: the value belongs to the row the condition has just
        // evaluated.
        if (call.arg(0).integer() != rowid)
            throw std::logic_error("adjusted fantasy points asked out of turn");
        call.result(adjusted);
    });
    BulkStatement update(m_db,
                         QStringLiteral("update [Player info] set [adjusted fantasy points] = "
                                        "vork_adjusted_result(rowid) where vork_adjusted_change(rowid, "
                                        "[position], [year], [fantasy points], [adjusted fantasy points])"));
    return runPass(update, stopped);
}

} // namespace vork
