// Timings of what `vork-cli update-points` does for the user: open the league
// as the command does, run the fantasy point update, commit and close. Every
// iteration works on a fresh copy of the league file through a new
// connection, so the engine's page cache starts cold (the operating system's
// file cache stays warm).
//
// Leagues: the master league as shipped, and leagues scaled to N Player info
// rows by copying the master's rows with suffixed last names. "stale" leagues
// have every computed column cleared, as after a change of the scoring system
// and bye weeks, so that the update rewrites every row; the others are already
// scored, as when the update is run again with nothing changed.
#include "app/Startup.h"
#include "base/League.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "scoring/FantasyPointUpdate.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vork;

class SilentPrompter : public Prompter
{
public:
    Answer show(const Message&) override { return Answer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
};

class NoProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A scaled copy of the master league (see bench::prepareScaledLeague), made
// once per kind.
QString leagueWithRows(qint64 rows, bool stale)
{
    const QString path = folder().filePath(QStringLiteral("base%1%2.vrk").arg(rows).arg(stale ? u"s" : u""));
    if (!QFile::exists(path))
        bench::prepareScaledLeague(path, rows, stale);
    return path;
}

void BM_UpdatePointsCommand(benchmark::State& state)
{
    const QString base = leagueWithRows(state.range(0), state.range(1) != 0);
    const QString name = QStringLiteral("run.vrk");
    const QString path = folder().filePath(name);
    SilentPrompter prompter;
    NoProgress progress;
    qint64 scored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        FileOps::copyFile(base, path);
        state.ResumeTiming();

        League league;
        league.installPath = folder().path() + QLatin1Char('/');
        if (LeagueOpener::open(league, name, prompter) != LeagueOpener::Outcome::Opened) {
            state.SkipWithError("league did not open");
            break;
        }
        FantasyPointUpdate update(*league.db, FantasyPointUpdate::optionsOf(league), prompter, progress);
        if (update.run() != FantasyPointUpdate::Outcome::Completed) {
            state.SkipWithError("update failed");
            break;
        }
        scored = update.rowsProcessed();
        league.db.reset();
    }
    state.counters["rows"] = static_cast<double>(scored);
}
BENCHMARK(BM_UpdatePointsCommand)
    ->ArgNames({"rows", "stale"})
    ->ArgsProduct({{0, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
