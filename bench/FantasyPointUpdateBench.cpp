// Timings of the fantasy point update: the master league as shipped, and
// leagues scaled to many more Player info rows to show how the cost grows.
#include "app/Progress.h"
#include "app/Prompter.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "scoring/FantasyPointUpdate.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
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

// A copy of the master league with its Player info replicated to `rows` rows
// (copies get a numbered first name so every key stays unique).
QString leagueWithRows(const QTemporaryDir& dir, qint64 rows)
{
    const QString path = dir.filePath(QStringLiteral("bench%1.vrk").arg(rows));
    if (QFile::exists(path))
        return path;
    FileOps::copyFile(QStringLiteral(VORK_BUILT_MASTER_DB), path);
    if (rows > 0) {
        auto db = Database::open(path, OpenMode::Shared);
        const qint64 base = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        Transaction transaction(*db);
        QStringList columns = db->columns(QStringLiteral("Player info"));
        columns.removeOne(QStringLiteral("First Name"));
        QStringList quoted;
        for (const QString& column : columns)
            quoted << bracket(column);
        for (qint64 copy = 1; base * (copy + 1) <= rows; ++copy) {
            db->exec(QStringLiteral(
                         "insert into [Player info] ([First Name], %1) select [First Name] || ' #' || ?, %1 "
                         "from [Player info] where rowid <= ?")
                         .arg(quoted.join(QLatin1Char(','))),
                     {copy, base});
        }
        const qint64 have = db->scalar(QStringLiteral("select count(*) from [Player info]")).toLongLong();
        if (have < rows)
            db->exec(QStringLiteral(
                         "insert into [Player info] ([First Name], %1) select [First Name] || ' #last', %1 "
                         "from [Player info] where rowid <= ?")
                         .arg(quoted.join(QLatin1Char(','))),
                     {rows - have});
        transaction.commit();
    }
    return path;
}

void runUpdate(benchmark::State& state, qint64 rows)
{
    static QTemporaryDir dir;
    auto db = Database::open(leagueWithRows(dir, rows), OpenMode::Shared);
    SilentPrompter prompter;
    NoProgress progress;
    qint64 scored = 0;
    for (auto _ : state) {
        FantasyPointUpdate update(*db, FantasyPointUpdate::Options{}, prompter, progress);
        if (update.run() != FantasyPointUpdate::Outcome::Completed)
            state.SkipWithError("update failed");
        scored = update.rowsProcessed();
    }
    state.counters["rows"] = static_cast<double>(scored);
    state.SetItemsProcessed(state.iterations() * scored);
}

void BM_UpdateMasterLeague(benchmark::State& state)
{
    runUpdate(state, 0);
}
BENCHMARK(BM_UpdateMasterLeague)->Unit(benchmark::kMillisecond);

void BM_UpdateScaledLeague(benchmark::State& state)
{
    runUpdate(state, state.range(0));
}
BENCHMARK(BM_UpdateScaledLeague)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
