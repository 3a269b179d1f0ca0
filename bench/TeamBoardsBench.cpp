// Timings of the draft room's team boards: each board opened (its queries
// and its grid filled) on a 12-team, 16-round league half-way through its
// draft (96 picks made, overall pick 97 due).
#include "base/League.h"
#include "base/Progress.h"
#include "BenchLeague.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftSession.h"
#include "draftroom/ByeWeekCheckScreen.h"
#include "draftroom/FantasyRostersScreen.h"
#include "draftroom/PositionCountsScreen.h"
#include "draftroom/ProjectedStandingsScreen.h"
#include "draftroom/TeamBoards.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace vork;

constexpr int kTeams = 12;
constexpr int kRounds = 16;

// The league, its session and what the boards share, made once.
struct Room
{
    Room()
    {
        const QString name = QStringLiteral("boards.vrk");
        bench::prepareDraftLeague(folder.path(), name, kTeams, kRounds);
        if (!bench::openLeague(league, folder.path(), name))
            throw std::runtime_error("the league did not open");
        bench::fillFirstPicks(league, kTeams * kRounds / 2);
        session.open(false);
    }
    DraftRoomContext context()
    {
        return {league, prompter, session, [] { return false; }, [] {}};
    }

    QTemporaryDir folder;
    League league;
    bench::YesPrompter prompter;
    ComputerOwners owners{league};
    DraftSession session{league, prompter, owners};
};

Room& room()
{
    static Room shared;
    return shared;
}

template <typename Screen> void openBoard(benchmark::State& state)
{
    Room& r = room();
    for (auto _ : state) {
        Screen screen(r.context());
        benchmark::DoNotOptimize(&screen);
    }
}

void BM_FantasyRosters(benchmark::State& state)
{
    openBoard<FantasyRostersScreen>(state);
}
BENCHMARK(BM_FantasyRosters)->Unit(benchmark::kMillisecond);

void BM_PositionCounts(benchmark::State& state)
{
    openBoard<PositionCountsScreen>(state);
    // The league really is half-way through: its drafted players.
    state.counters["drafted"] = TeamBoards::positionCounts(room().league).totalDrafted;
}
BENCHMARK(BM_PositionCounts)->Unit(benchmark::kMillisecond);

void BM_ByeWeekCheck(benchmark::State& state)
{
    openBoard<ByeWeekCheckScreen>(state);
}
BENCHMARK(BM_ByeWeekCheck)->Unit(benchmark::kMillisecond);

// The computation (one transaction, every team's starters) and the screen.
void BM_ProjectedStandings(benchmark::State& state)
{
    Room& r = room();
    struct Quiet : Progress
    {
        void begin(const QString&, const QString&, const QString&) override {}
        void setPercent(int) override {}
    } quiet;
    for (auto _ : state) {
        TeamBoards::computeStandings(r.league, quiet);
        ProjectedStandingsScreen screen(r.context());
        benchmark::DoNotOptimize(&screen);
    }
}
BENCHMARK(BM_ProjectedStandings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The screens are built without showing them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
