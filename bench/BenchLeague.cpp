/*
 * Builds benchmark leagues by copying a master database and editing its tables.
 * prepareScaledLeague grows Player info with playerCopyStatement and can clear the computed
 * columns. prepareDraftLeague opens its copy through openLeague, then adds season copies and
 * raises position limits. It saves the teams, builds a switchback order and starts the draft.
 * fillFirstPicks then writes picks into a draft that has already started. Each edit runs inside a
 * Transaction that is committed only after all its statements.
 */
#include "BenchLeague.h"

#include "app/Startup.h"
#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "league/FantasyTeams.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <stdexcept>

namespace vork::bench {

namespace {

// The season's rows of a copied master hold about 600 players; a draft that
// takes more than half of them gets copies, so late picks still choose.
void addSeasonCopies(Database& db, int season, int picks)
{
    const qint64 have =
        db.scalar(QStringLiteral("select count(*) from [Player info] where [year] = ?"), {season})
            .toLongLong();
    // The number of extra copies is ceil(2*picks/have) - 1. With 960 picks (32x30) and 600 rows,
    // (1920+599)/600 = 4, so 3 copies are made and the season holds 2400 rows. With 192 picks the
    // result is 0 and nothing is copied.
    const qint64 copies = (2 * qint64(picks) + have - 1) / have - 1;
    if (copies <= 0)
        return;
    // The highest rowid is read before any copy is made, so each copy takes only the original rows
    // and not the copies added before it.
    const qint64 lastRow = db.scalar(QStringLiteral("select max(rowid) from [Player info]")).toLongLong();
    const QString copy = playerCopyStatement(db, true);
    for (qint64 n = 1; n <= copies; ++n)
        db.exec(copy, {QStringLiteral("%1").arg(n), season, lastRow});
}

// The default limits (2/4/4/2/2/2 add up to 16), the extra rounds spread
// over RB, WR, QB and TE in turn.
std::array<int, 6> limitsFor(int rounds)
{
    std::array<int, 6> limits{2, 4, 4, 2, 2, 2};
    const int order[] = {1, 2, 0, 3};
    // Rounds 17 and up go in turn to RB, WR, QB and TE. At 20 rounds the limits are {3,5,5,3,2,2},
    // which add up to 20. Up to 16 rounds the loop does not run.
    for (int extra = 0; extra < rounds - 16; ++extra)
        ++limits[order[extra % 4]];
    return limits;
}

} // namespace

QString builtMaster()
{
    return QStringLiteral(VORK_BUILT_MASTER_DB);
}

QStringList builtMasters()
{
    return {QStringLiteral(VORK_BUILT_MASTER_DB), QStringLiteral(VORK_BUILT_MASTER_2025_DB)};
}

QString playerCopyStatement(Database& db, bool oneSeason)
{
    QStringList columns = db.columns(QStringLiteral("Player info"));
    columns.removeOne(QStringLiteral("Last Name"));
    QStringList quoted;
    for (const QString& column : columns)
        quoted << bracket(column);
    // Last Name is the only column that gets the bound suffix; the others are copied unchanged.
    // With oneSeason, the year filter is put in front of the rowid bound, which is why the year is
    // bound before the last rowid.
    return QStringLiteral("insert into [Player info] ([Last Name], %1) select [Last Name] || ' ' || ?, %1 "
                          "from [Player info] where %2rowid <= ?")
        .arg(quoted.join(QLatin1Char(',')), oneSeason ? QStringLiteral("[year] = ? and ") : QString());
}

void clearComputedColumns(Database& db)
{
    db.exec(QStringLiteral("update [Player info] set [fantasy points] = 0, [fields goals] = 0, "
                           "[bye week] = 0, [sort key] = 0, [adjusted fantasy points] = 0"));
}

void prepareScaledLeague(const QString& path, qint64 rows, bool stale, const QString& master)
{
    QFile::remove(path);
    FileOps::copyFile(master, path);
    auto db = Database::open(path, OpenMode::Shared);
    Transaction transaction(*db);
    if (rows > 0) {
        const qint64 base = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        const QString copy = playerCopyStatement(*db, false);
        // Each full copy binds suffix n and takes rows with rowid up to base. With base 600 and
        // 100000 rows, n runs from 1 to 165 and the table reaches 99600 rows.
        for (qint64 n = 1; base * (n + 1) <= rows; ++n)
            db->exec(copy, {QStringLiteral("%1").arg(n), base});
        const qint64 have = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        // The remainder is one partial copy suffixed "last", made of the rows with rowid up to
        // rows - have. In the example above that is 400 rows.
        if (have < rows)
            db->exec(copy, {QStringLiteral("last"), rows - have});
    }
    if (stale)
        clearComputedColumns(*db);
    transaction.commit();
}

bool openLeague(League& league, const QString& folder, const QString& fileName)
{
    // The folder is given a trailing slash before it is stored as installPath.
    league.installPath = QDir(folder).path() + QLatin1Char('/');
    YesPrompter prompter;
    return LeagueOpener::open(league, fileName, prompter) == LeagueOpener::Outcome::Opened;
}

void prepareDraftLeague(const QString& folder, const QString& fileName, int teams, int rounds,
                        const QString& master)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile::remove(path);
    FileOps::copyFile(master, path);
    League league;
    if (!openLeague(league, folder, fileName))
        throw std::runtime_error("the copied master league did not open");
    Database& db = league.database();
    const std::array<int, 6> limits = limitsFor(rounds);
    {
        Transaction transaction(db);
        addSeasonCopies(db, league.season(), teams * rounds);
        // The league's maxima are never below a team's limit.
        const QStringList codes{QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR"),
                                QStringLiteral("TE"), QStringLiteral("K"),  QStringLiteral("DT")};
        // A limit is written only where it is numeric, not 'U', and lower than the team's limit,
        // so a maximum can rise but is never lowered.
        for (int i = 0; i < 6; ++i)
            db.exec(QStringLiteral("update [positions] set [max_draftees] = ? where [code] = ? and "
                                   "[max_draftees] <> 'U' and cast([max_draftees] as integer) < ?"),
                    {QString::number(limits[i]), codes.at(i), limits[i]});
        FantasyTeams fantasyTeams(db);
        DraftOrder order(db);
        order.clearDraftPositions();
        for (int t = 1; t <= teams; ++t) {
            FantasyTeams::Team team = FantasyTeams::defaults(league.dontUseTE);
            team[QStringLiteral("Team name")] = QStringLiteral("Team %1").arg(t);
            // Counts are written only past 16 rounds; the defaults already add up to the 16
            // rounds.
            if (rounds > 16) {
                for (int i = 0; i < 6; ++i)
                    team[FantasyTeams::countColumns().at(i)] = limits[i];
            }
            if (fantasyTeams.save(team, true, {}) != FantasyTeams::SaveResult::Saved)
                throw std::runtime_error("a fantasy team was not saved");
            // The first round in table order, as `order` numbers it without --first.
            order.setDraftPosition(QStringLiteral("Team %1").arg(t), t);
        }
        transaction.commit();
    }
    SystemRandomSource random(1);
    // The order is built after the teams' transaction commits, so it sees every team and draft
    // position.
    DraftOrder(db).build(OrderKind::Switchback, rounds, 0, random);
    YesPrompter prompter;
    if (!DraftMenuChecks::startNewDraft(league, prompter))
        throw std::runtime_error("the draft did not start");
    DraftRoomHooks people;
    DraftSession session(league, prompter, people);
    // The session must open at overall pick 1; any other slot means the draft did not start clean.
    if (session.open(true) != DraftSession::Result::Done || session.cursor().overallPick != 1)
        throw std::runtime_error("the draft did not open at its first slot");
}

void fillFirstPicks(League& league, int picks)
{
    Database& db = league.database();
    Transaction transaction(db);
    // filled and rounds are parallel lists, so index i describes the same slot in both.
    QList<std::pair<int, QString>> filled;
    QList<int> rounds;
    QSqlQuery order =
        db.query(QStringLiteral("select [overall pick], [fantasy team], [round] from [draft picks] "
                                "order by [overall pick] limit ?"),
                 {picks});
    while (order.next()) {
        filled << std::make_pair(order.value(0).toInt(), order.value(1).toString());
        rounds << order.value(2).toInt();
    }
    QSqlQuery best =
        db.query(QStringLiteral("select [Last Name], [First Name], [NFL Team], [Position] from [player info] "
                                "where [year] = ? and [position] in ('QB', 'RB', 'WR', 'TE', 'K', 'DT') "
                                "order by [fantasy points] desc limit ?"),
                 {league.season(), filled.size()});
    // If fewer players qualify than there are slots, the later slots stay empty.
    for (int i = 0; best.next() && i < filled.size(); ++i) {
        const QString last = best.value(0).toString();
        const QString first = best.value(1).toString();
        db.exec(QStringLiteral(
                    "update [player info] set [fantasy team name] = ?, [round] = ?, [overall pick] = ? "
                    "where [Last Name] = ? and [First Name] = ? and [year] = ?"),
                {filled.at(i).second, rounds.at(i), filled.at(i).first, last, first, league.season()});
        db.exec(
            QStringLiteral("update [draft picks] set [player chosen] = ?, [last name] = ?, [first name] = ?, "
                           "[nfl team] = ?, [position] = ? where [overall pick] = ?"),
            {last + QStringLiteral(", ") + first, last, first, best.value(2), best.value(3),
             filled.at(i).first});
    }
    // The due slot is set past the slots selected, even when fewer players were available to fill
    // them.
    db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {int(filled.size()) + 1});
    transaction.commit();
}

} // namespace vork::bench
