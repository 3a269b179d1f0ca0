#include "scoring/FantasyPointUpdate.h"

#include "app/League.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "scoring/Formulas.h"

#include <optional>
#include <QHash>

namespace vork {

namespace {
const QString kCaption = QStringLiteral("Update Fantasy Points");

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

FantasyPointUpdate::Outcome FantasyPointUpdate::abandon(const QString& message)
{
    m_prompter.inform(message);
    m_progress.finish();
    return Outcome::Failed;
}

bool FantasyPointUpdate::cancelRequested(QSqlQuery& rows)
{
    if (!m_progress.cancelled())
        return false;
    rows = QSqlQuery(); // the open pass rolls back when its transaction goes
    abandon(QStringLiteral("Cancel Pressed - Aborted"));
    return true;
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
    Statement scorePlayer(m_db,
                          QStringLiteral("update [Player info] set [fantasy points] = ?, [fields goals] = ?, "
                                         "[bye week] = ?, [sort key] = ? where rowid = ?"));
    Statement scoreTeam(m_db, QStringLiteral("update [Player info] set [fantasy points] = ?, [bye week] = ?, "
                                             "[sort key] = ? where rowid = ?"));
    Statement refresh(
        m_db, QStringLiteral("update [Player info] set [bye week] = ?, [sort key] = ? where rowid = ?"));
    QSqlQuery rows = m_db.query(
        QStringLiteral("select rowid, [position], [nfl team], %1 from [Player info] order by rowid")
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
    qint64 i = 0;
    while (rows.next()) {
        counter.row(++i);
        if (cancelRequested(rows))
            return Outcome::Cancelled;
        const QString position = rows.value(1).toString();
        const QString team = rows.value(2).toString();
        const auto bye = byes.constFind(team.toUpper());
        const QVariant rowid = rows.value(0);
        const PositionRule& rule = ruleFor(position);
        if (bye == byes.constEnd()) {
            rows = QSqlQuery();
            return abandon(QStringLiteral("NFL Team %1 Not Found").arg(team));
        }
        if (rule.unscored) {
            refresh.run({*bye, rule.sortKey, rowid});
        } else {
            if (!rule.constants) {
                rows = QSqlQuery();
                return abandon(QStringLiteral("Position %1 Not Found").arg(position));
            }
            const PlayerScore score = scoreRow(position, PlayerStats::fromQuery(rows, 3), *rule.constants);
            if (rule.team)
                scoreTeam.run({score.fantasyPoints, *bye, rule.sortKey, rowid});
            else
                scorePlayer.run({score.fantasyPoints, score.fieldGoals, *bye, rule.sortKey, rowid});
        }
    }
    rows = QSqlQuery();
    transaction.commit();
    m_rows = i;
    return Outcome::Completed;
}

void FantasyPointUpdate::baselines()
{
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
}

FantasyPointUpdate::Outcome FantasyPointUpdate::passTwo()
{
    m_progress.begin(kCaption, QStringLiteral("Updating Adjusted Fantasy Points"),
                     QStringLiteral("Part 2 of 2"));
    const QHash<QString, ScoringConstants> scoring = loadScoringSystem(m_db);
    const qint64 total = m_db.scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
    PercentCounter counter(m_progress, total);
    Transaction transaction(m_db);
    Statement adjust(
        m_db, QStringLiteral("update [Player info] set [adjusted fantasy points] = ? where rowid = ?"));
    QSqlQuery rows = m_db.query(QStringLiteral(
        "select rowid, [position], [year], [fantasy points] from [Player info] order by rowid"));
    qint64 i = 0;
    while (rows.next()) {
        counter.row(++i);
        if (cancelRequested(rows))
            return Outcome::Cancelled;
        const QString position = rows.value(1).toString();
        if (isUnscoredPosition(position))
            continue;
        const auto constants = scoring.constFind(position.toUpper());
        if (constants == scoring.constEnd()) {
            rows = QSqlQuery();
            return abandon(QStringLiteral("Position Not Found"));
        }
        adjust.run({adjustedPoints(rows.value(3).toDouble(), rows.value(2).toInt(), m_options.currentYear,
                                   *constants),
                    rows.value(0)});
    }
    rows = QSqlQuery();
    transaction.commit();
    return Outcome::Completed;
}

} // namespace vork
