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
    const qint64 copies = (2 * qint64(picks) + have - 1) / have - 1;
    if (copies <= 0)
        return;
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
    for (int extra = 0; extra < rounds - 16; ++extra)
        ++limits[order[extra % 4]];
    return limits;
}

} // namespace

QString playerCopyStatement(Database& db, bool oneSeason)
{
    QStringList columns = db.columns(QStringLiteral("Player info"));
    columns.removeOne(QStringLiteral("Last Name"));
    QStringList quoted;
    for (const QString& column : columns)
        quoted << bracket(column);
    return QStringLiteral("insert into [Player info] ([Last Name], %1) select [Last Name] || ' ' || ?, %1 "
                          "from [Player info] where %2rowid <= ?")
        .arg(quoted.join(QLatin1Char(',')), oneSeason ? QStringLiteral("[year] = ? and ") : QString());
}

void prepareScaledLeague(const QString& path, qint64 rows, bool stale)
{
    QFile::remove(path);
    FileOps::copyFile(QStringLiteral(VORK_BUILT_MASTER_DB), path);
    auto db = Database::open(path, OpenMode::Shared);
    Transaction transaction(*db);
    if (rows > 0) {
        const qint64 base = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        const QString copy = playerCopyStatement(*db, false);
        for (qint64 n = 1; base * (n + 1) <= rows; ++n)
            db->exec(copy, {QStringLiteral("%1").arg(n), base});
        const qint64 have = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        if (have < rows)
            db->exec(copy, {QStringLiteral("last"), rows - have});
    }
    if (stale)
        db->exec(QStringLiteral("update [Player info] set [fantasy points] = 0, [fields goals] = 0, "
                                "[bye week] = 0, [sort key] = 0, [adjusted fantasy points] = 0"));
    transaction.commit();
}

bool openLeague(League& league, const QString& folder, const QString& fileName)
{
    league.installPath = QDir(folder).path() + QLatin1Char('/');
    YesPrompter prompter;
    return LeagueOpener::open(league, fileName, prompter) == LeagueOpener::Outcome::Opened;
}

void prepareDraftLeague(const QString& folder, const QString& fileName, int teams, int rounds)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile::remove(path);
    FileOps::copyFile(QStringLiteral(VORK_BUILT_MASTER_DB), path);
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
    DraftOrder(db).build(OrderKind::Switchback, rounds, 0, random);
    YesPrompter prompter;
    if (!DraftMenuChecks::startNewDraft(league, prompter))
        throw std::runtime_error("the draft did not start");
    DraftRoomHooks people;
    DraftSession session(league, prompter, people);
    if (session.open(true) != DraftSession::Result::Done || session.cursor().overallPick != 1)
        throw std::runtime_error("the draft did not open at its first slot");
}

} // namespace vork::bench
