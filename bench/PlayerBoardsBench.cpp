// Players Remaining opening: the query of the free players and the rows
// built from it, on a 12-team league of 16 rounds halfway through its draft.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "draftroom/PlayerBoards.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

namespace {

using namespace vork;

void BM_PlayersRemainingOpen(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString name = QStringLiteral("boards.vrk");
    bench::prepareDraftLeague(dir.path(), name, 12, 16);
    League league;
    bench::openLeague(league, dir.path(), name);
    // Half the draft made: the best 96 players belong to teams (every season's row, as a pick leaves them).
    league.database().exec(
        QStringLiteral("update [player info] set [fantasy team name] = 'Team 1' where [last name] || ',' || "
                       "[first name] in (select [last name] || ',' || [first name] from [player info] where "
                       "[year] = ? order by [adjusted fantasy points] desc limit 96)"),
        {league.season()});
    PlayerBoards boards(league);
    const RemainingFilter all{0, boards.positionsInUse(), QString(), QString()};
    for (auto _ : state) {
        const QList<BoardPlayer> rows = boards.remaining(all);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_PlayersRemainingOpen)->Unit(benchmark::kMillisecond);

} // namespace
