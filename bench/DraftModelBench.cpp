// Timings of the computer owners' drafting model, evaluation only: the
// league's rules and the draft snapshot are loaded before the clock starts,
// as a running draft keeps them, and nothing is written.
//
// Leagues: copies of the built master with N teams and a switchback order
// of R rounds (BenchLeague.h). The worst case gives slot 1 to a team that
// has no later slot and needs a starter at every model position (ST too), so
// that each of the seven positions is evaluated with the look-ahead over
// every remaining slot of the draft.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "draft/DraftModel.h"
#include "draft/DraftOrder.h"
#include "league/FantasyTeams.h"

#include <benchmark/benchmark.h>
#include <map>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vork;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A league ready for the model: its rules, the snapshot at the first slot
// and its slots in order.
struct ModelLeague
{
    RosterRules rules;
    DraftSnapshot snapshot;
    QList<DraftSlot> order;
};

const QString kSolo = QStringLiteral("Solo");

ModelLeague loadLeague(int teams, int rounds, bool worstCase)
{
    const QString name = QStringLiteral("t%1r%2%3.vrk").arg(teams).arg(rounds).arg(worstCase ? u"w" : u"");
    if (!QFile::exists(folder().filePath(name))) {
        bench::prepareDraftLeague(folder().path(), name, teams, rounds);
        if (worstCase) {
            League league;
            bench::openLeague(league, folder().path(), name);
            Database& db = league.database();
            Transaction transaction(db);
            FantasyTeams::Team solo = FantasyTeams::defaults(league.dontUseTE);
            solo[QStringLiteral("Team name")] = kSolo;
            FantasyTeams(db).save(solo, true, {});
            db.exec(QStringLiteral("update [draft picks] set [fantasy team] = ? where [overall pick] = 1"),
                    {kSolo});
            db.exec(QStringLiteral("update [positions] set [min_draftees] = 1, [max_draftees] = '1', "
                                   "[min_starters] = 1, [max_starters] = 1 where [code] = 'ST'"));
            transaction.commit();
        }
    }
    League league;
    if (!bench::openLeague(league, folder().path(), name))
        throw std::runtime_error("the league did not open");
    ModelLeague model;
    model.rules = RosterRules::load(league);
    model.snapshot.load(league.database(), model.rules);
    model.order = DraftOrder(league.database()).allSlots();
    return model;
}

// Leagues are kept across benchmarks: one preparation per kind and size.
const ModelLeague& league(int teams, int rounds, bool worstCase = false)
{
    static std::map<std::tuple<int, int, bool>, ModelLeague> cache;
    const auto key = std::make_tuple(teams, rounds, worstCase);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, loadLeague(teams, rounds, worstCase)).first;
    return it->second;
}

// Plays the draft's first `picks` slots in memory with the model's choices.
int playInMemory(const ModelLeague& l, DraftSnapshot& snapshot, qsizetype picks)
{
    int chosen = 0;
    for (qsizetype i = 0; i < picks && i < l.order.size(); ++i) {
        const DraftSlot& slot = l.order.at(i);
        const DraftModel::Choice choice =
            DraftModel(l.rules, snapshot).choose(slot.fantasyTeam, slot.overallPick, slot.round);
        if (choice.pick) {
            snapshot.recordPick(slot.fantasyTeam, choice.pick->player.picked());
            ++chosen;
        }
    }
    return chosen;
}

const std::vector<std::vector<int64_t>> kSizes{{8, 16}, {12, 16}, {16, 20}, {24, 24}, {32, 30}};

// One computer pick at its worst: seven positions, each looking ahead over
// every remaining slot.
void BM_WorstCasePick(benchmark::State& state)
{
    const ModelLeague& l = league(int(state.range(0)), int(state.range(1)), true);
    const DraftModel model(l.rules, l.snapshot);
    for (auto _ : state) {
        const DraftModel::Choice choice = model.choose(kSolo, 1, 1);
        benchmark::DoNotOptimize(choice.pick);
    }
    int simulated = 0;
    for (const DraftModel::Evaluation& e : model.choose(kSolo, 1, 1).evaluated)
        simulated = std::max(simulated, e.simulated);
    state.counters["positions"] =
        double(DraftModel::wantedPositions(model.needsAndRooms(kSolo, 1, true)).size());
    state.counters["slots"] = l.snapshot.slotCount() - 1;
    state.counters["simulated"] = simulated;
}
BENCHMARK(BM_WorstCasePick)
    ->ArgNames({"teams", "rounds"})
    ->ArgsProduct({{12}, {16}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstCasePick)
    ->ArgNames({"teams", "rounds"})
    ->Args({8, 16})
    ->Args({16, 20})
    ->Args({24, 24})
    ->Args({32, 30})
    ->Unit(benchmark::kMicrosecond);

// A pick half-way through a 12-team, 16-round draft (overall pick 97, the
// first of round 9) after the model made the 96 before it.
void BM_TypicalPick(benchmark::State& state)
{
    const ModelLeague& l = league(12, 16);
    const qsizetype before = l.order.size() / 2;
    DraftSnapshot snapshot = l.snapshot;
    playInMemory(l, snapshot, before);
    const DraftSlot& slot = l.order.at(before);
    const DraftModel model(l.rules, snapshot);
    for (auto _ : state) {
        const DraftModel::Choice choice = model.choose(slot.fantasyTeam, slot.overallPick, slot.round);
        benchmark::DoNotOptimize(choice.pick);
    }
    state.counters["overall"] = slot.overallPick;
}
BENCHMARK(BM_TypicalPick)->Unit(benchmark::kMicrosecond);

// Every pick of a whole draft chosen and recorded in memory: the model's
// share of a mock draft. `per_pick` grows with the look-ahead (about two
// rounds of teams); `per_pick_team` stays flat when the whole draft costs
// no more than linearly in picks x teams.
void BM_MockDraftInMemory(benchmark::State& state)
{
    const int teams = int(state.range(0));
    const ModelLeague& l = league(teams, int(state.range(1)));
    int chosen = 0;
    for (auto _ : state) {
        DraftSnapshot snapshot = l.snapshot;
        chosen = playInMemory(l, snapshot, l.order.size());
    }
    const double picks = double(l.order.size());
    state.counters["picks"] = picks;
    state.counters["chosen"] = chosen;
    // Seconds per pick, and per pick and team.
    state.counters["per_pick"] = benchmark::Counter(picks, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["per_pick_team"] = benchmark::Counter(
        picks * teams, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MockDraftInMemory)
    ->ArgNames({"teams", "rounds"})
    ->ArgsProduct({{12}, {16}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MockDraftInMemory)
    ->ArgNames({"teams", "rounds"})
    ->Args({8, 16})
    ->Args({16, 20})
    ->Args({24, 24})
    ->Args({32, 30})
    ->Unit(benchmark::kMillisecond);

// What a draft loads once from the file before its first computer pick.
void BM_SnapshotLoad(benchmark::State& state)
{
    const QString name = QStringLiteral("t%1r%2.vrk").arg(state.range(0)).arg(state.range(1));
    league(int(state.range(0)), int(state.range(1)));
    League opened;
    bench::openLeague(opened, folder().path(), name);
    const RosterRules rules = RosterRules::load(opened);
    for (auto _ : state) {
        DraftSnapshot snapshot;
        snapshot.load(opened.database(), rules);
        benchmark::DoNotOptimize(snapshot.slotCount());
    }
}
BENCHMARK(BM_SnapshotLoad)
    ->ArgNames({"teams", "rounds"})
    ->Args({12, 16})
    ->Args({32, 30})
    ->Unit(benchmark::kMillisecond);

} // namespace
