#include "scoring/FantasyPointUpdate.h"

#include "app/League.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "scoring/Formulas.h"

#include <cmath>
#include <optional>
#include <QHash>
#include <vector>

namespace vork {

namespace {
const QString kCaption = QStringLiteral("Update Fantasy Points");
// Rows whose writes wait while the pass reads on (see the passes).
constexpr std::size_t kWriteBatch = 256;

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
bool storedRealIs(const BulkStatement& row, int column, double value)
{
    return row.type(column) == BulkStatement::Type::Real && row.number(column) == value;
}

// Whether an INTEGER column already holds what writing `value` would store
// (a whole number within the exact range of a double becomes an integer).
bool storedIntegerIs(const BulkStatement& row, int column, double value)
{
    constexpr double exact = 9007199254740992.0; // 2^53
    return row.type(column) == BulkStatement::Type::Integer && std::abs(value) < exact &&
           static_cast<double>(row.integer(column)) == value;
}

bool storedIntegerIs(const BulkStatement& row, int column, const QVariant& value)
{
    if (value.isNull())
        return row.type(column) == BulkStatement::Type::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return row.type(column) == BulkStatement::Type::Integer && row.integer(column) == value.toLongLong();
    default:
        return false; // written, whatever it holds
    }
}

// The season of a row as QVariant::toInt reads it.
int yearOf(const BulkStatement& row, int column)
{
    return row.type(column) == BulkStatement::Type::Integer ? static_cast<int>(row.integer(column))
                                                            : row.value(column).toInt();
}

QHash<QString, QVariant> loadByeWeeks(Database& db)
{
    QHash<QString, QVariant> byes;
    QSqlQuery q = db.query(QStringLiteral("select [NFL Team Code], [bye week] from [NFL team names]"));
    while (q.next())
        byes.insert(q.value(0).toString().toUpper(), q.value(1));
    return byes;
}
} // namespace

FantasyPointUpdate::FantasyPointUpdate(Database& db, Options options, Prompter& prompter, Progress& progress)
    : m_db(db), m_options(options), m_prompter(prompter), m_progress(progress)
{}

FantasyPointUpdate::Options FantasyPointUpdate::optionsOf(const League& league)
{
    return {league.currentYear, league.teamQB, league.dontUseTE, league.fpbCalc};
}

FantasyPointUpdate::Outcome FantasyPointUpdate::abandon(const QString& message, Outcome outcome)
{
    m_prompter.inform(message);
    m_progress.finish();
    return outcome;
}

FantasyPointUpdate::Outcome FantasyPointUpdate::run()
{
    m_rows = 0;
    if (const Outcome first = passOne(); first != Outcome::Completed)
        return first;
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
    const QHash<QString, ScoringConstants> scoring = loadScoringSystem(m_db);
    const QHash<QString, QVariant> byes = loadByeWeeks(m_db);
    const qint64 total = m_db.scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
    PercentCounter counter(m_progress, total);

    QStringList statColumns;
    for (const QString& column : PlayerStats::columns())
        statColumns << bracket(column);
    Transaction transaction(m_db);
    BulkStatement scorePlayer(
        m_db, QStringLiteral("update [Player info] set [fantasy points] = ?, [fields goals] = ?, "
                             "[bye week] = ?, [sort key] = ? where rowid = ?"));
    BulkStatement scoreTeam(m_db,
                            QStringLiteral("update [Player info] set [fantasy points] = ?, [bye week] = ?, "
                                           "[sort key] = ? where rowid = ?"));
    BulkStatement refresh(
        m_db, QStringLiteral("update [Player info] set [bye week] = ?, [sort key] = ? where rowid = ?"));
    // The stored results come along so that rows already holding what the
    // update would write are not written again.
    enum Column
    {
        RowId,
        Position,
        NflTeam,
        Points,
        FieldGoals,
        ByeWeek,
        SortKey,
        FirstStat
    };
    BulkStatement rows(m_db, QStringLiteral("select rowid, [position], [nfl team], [fantasy points], "
                                            "[fields goals], [bye week], [sort key], %1 "
                                            "from [Player info] order by rowid")
                                 .arg(statColumns.join(u',')));
    // What each position text means, worked out once per distinct text.
    struct PositionRule
    {
        int sortKey = 0;
        bool unscored = false;
        bool team = false;
        const ScoringConstants* constants = nullptr;
    };
    QHash<QString, PositionRule> rules;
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
    // The statistics are selected in the order of PlayerStats::columns(),
    // which is the order the lookup asks for them.
    const auto statsOf = [&rows] {
        int column = FirstStat;
        return PlayerStats::fromLookup([&rows, &column](const QString& name) {
            Q_ASSERT(name == PlayerStats::columns().at(column - FirstStat));
            (void)name;
            return rows.number(column++);
        });
    };
    // Writes wait in small batches: stepping the read between single writes
    // to the same table costs the engine a new seek each time.
    struct Write
    {
        enum Kind
        {
            Player,
            Team,
            Refresh
        } kind;
        qint64 rowid;
        double points, fieldGoals;
        const QVariant* bye;
        int sortKey;
    };
    std::vector<Write> pending;
    pending.reserve(kWriteBatch);
    const auto flush = [&] {
        for (const Write& w : pending) {
            switch (w.kind) {
            case Write::Player:
                scorePlayer.bind(0, w.points);
                scorePlayer.bind(1, w.fieldGoals);
                scorePlayer.bind(2, *w.bye);
                scorePlayer.bind(3, qint64(w.sortKey));
                scorePlayer.bind(4, w.rowid);
                scorePlayer.run();
                break;
            case Write::Team:
                scoreTeam.bind(0, w.points);
                scoreTeam.bind(1, *w.bye);
                scoreTeam.bind(2, qint64(w.sortKey));
                scoreTeam.bind(3, w.rowid);
                scoreTeam.run();
                break;
            case Write::Refresh:
                refresh.bind(0, *w.bye);
                refresh.bind(1, qint64(w.sortKey));
                refresh.bind(2, w.rowid);
                refresh.run();
                break;
            }
        }
        pending.clear();
    };
    qint64 i = 0;
    while (rows.next()) {
        counter.row(++i);
        if (m_progress.cancelled()) {
            rows.reset(); // the open pass rolls back when its transaction goes
            return abandon(QStringLiteral("Cancel Pressed - Aborted"), Outcome::Cancelled);
        }
        const QString position = rows.text(Position);
        const QString team = rows.text(NflTeam);
        const auto bye = byes.constFind(team.toUpper());
        const qint64 rowid = rows.integer(RowId);
        const PositionRule& rule = ruleFor(position);
        if (bye == byes.constEnd()) {
            rows.reset();
            return abandon(QStringLiteral("NFL Team %1 Not Found").arg(team));
        }
        const bool sameRefresh =
            storedIntegerIs(rows, ByeWeek, *bye) && storedIntegerIs(rows, SortKey, rule.sortKey);
        Write write{Write::Refresh, rowid, 0, 0, &bye.value(), rule.sortKey};
        if (!rule.unscored) {
            if (!rule.constants) {
                rows.reset();
                return abandon(QStringLiteral("Position %1 Not Found").arg(position));
            }
            const PlayerScore score = scoreRow(position, statsOf(), *rule.constants);
            if (rule.team) {
                write.kind = Write::Team;
                write.points = score.fantasyPoints;
                if (sameRefresh && storedRealIs(rows, Points, write.points))
                    continue;
            } else {
                write.kind = Write::Player;
                write.points = score.fantasyPoints;
                write.fieldGoals = score.fieldGoals;
                if (sameRefresh && storedRealIs(rows, Points, write.points) &&
                    storedIntegerIs(rows, FieldGoals, write.fieldGoals))
                    continue;
            }
        } else if (sameRefresh) {
            continue;
        }
        pending.push_back(write);
        if (pending.size() == kWriteBatch)
            flush();
    }
    flush();
    transaction.commit();
    m_rows = i;
    return Outcome::Completed;
}

void FantasyPointUpdate::baselines()
{
    // One commit for the seven positions rather than one each: the same
    // values, a fraction of the waits for the disk.
    Transaction transaction(m_db);
    int owners =
        m_db.scalar(QStringLiteral("select count(*) as owner_count from [fantasy team names]")).toInt();
    if (owners == 0)
        owners = 10;
    QStringList codes{QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR")};
    if (!m_options.dontUseTE)
        codes << QStringLiteral("TE");
    codes << QStringLiteral("K") << QStringLiteral("DT") << QStringLiteral("ST");
    for (const QString& code : codes) {
        const int n =
            owners *
            m_db.scalar(QStringLiteral("select max_starters from positions where code = ?"), {code}).toInt();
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
        if (nth.isNull())
            continue;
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
    Transaction transaction(m_db);
    BulkStatement adjust(
        m_db, QStringLiteral("update [Player info] set [adjusted fantasy points] = ? where rowid = ?"));
    enum Column
    {
        RowId,
        Position,
        Year,
        Points,
        Adjusted
    };
    BulkStatement rows(m_db, QStringLiteral("select rowid, [position], [year], [fantasy points], "
                                            "[adjusted fantasy points] from [Player info] order by rowid"));
    std::vector<std::pair<qint64, double>> pending; // rowid, adjusted points
    pending.reserve(kWriteBatch);
    const auto flush = [&] {
        for (const auto& [rowid, adjusted] : pending) {
            adjust.bind(0, adjusted);
            adjust.bind(1, rowid);
            adjust.run();
        }
        pending.clear();
    };
    qint64 i = 0;
    while (rows.next()) {
        counter.row(++i);
        if (m_progress.cancelled()) {
            rows.reset();
            return abandon(QStringLiteral("Cancel Pressed - Aborted"), Outcome::Cancelled);
        }
        const QString position = rows.text(Position);
        if (isUnscoredPosition(position))
            continue;
        const auto constants = scoring.constFind(position.toUpper());
        if (constants == scoring.constEnd()) {
            rows.reset();
            return abandon(QStringLiteral("Position Not Found"));
        }
        const double adjusted =
            adjustedPoints(rows.number(Points), yearOf(rows, Year), m_options.currentYear, *constants);
        if (storedRealIs(rows, Adjusted, adjusted))
            continue;
        pending.emplace_back(rows.integer(RowId), adjusted);
        if (pending.size() == kWriteBatch)
            flush();
    }
    flush();
    transaction.commit();
    return Outcome::Completed;
}

} // namespace vork
