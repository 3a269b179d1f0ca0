// Timings of the projections import from a CSV file: a generated file of
// 2,000 rows (every player of the 2025 master's season, spelled as
// projection sites spell names, and rookies to make up the rest) into a copy
// of that master's league. The preview alone (read, map, match every row),
// and preview to committed points (the rows written in one transaction and
// the fantasy point update). Target: preview to committed points under 1 s.
#include "base/League.h"
#include "base/Progress.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "exchange/ProjectionImport.h"
#include "scoring/FantasyPointUpdate.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using namespace vork;

constexpr int kRows = 2000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

class NoProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

QString masterOf2025()
{
    for (const QString& master : bench::builtMasters())
        if (master.endsWith(QLatin1String("draft2025.mdb")))
            return master;
    return bench::builtMaster();
}

// The league once, and the file made from its season's players.
const QString& templateLeague()
{
    static const QString path = [] {
        const QString league = folder().filePath(QStringLiteral("template.vrk"));
        bench::prepareScaledLeague(league, 0, false, masterOf2025());
        auto db = Database::open(league, OpenMode::Shared);
        const int season = storedSeason(*db);
        QFile file(folder().filePath(QStringLiteral("projections.csv")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the projections file");
        QTextStream out(&file);
        out << "Player,Team,Pos,Bye,Passing "
               "Yards,Pass_TDs,Int,Rush_Att,Rush_Yds,Rush_TDs,Rec,Rec_Yds,Rec_TDs,"
               "FG,FGA,XP,XPA\n";
        QSqlQuery q =
            db->query(QStringLiteral("select [First Name], [Last Name], [NFL Team], [Position] from "
                                     "[Player info] where [Year] = ? and [Position] in "
                                     "('QB','RB','WR','TE','K') and [Last Name] <> 'Team QB'"),
                      {season});
        int n = 0;
        while (q.next() && n < kRows) {
            // Every third name last name first, as some sites write it.
            const QString name =
                n % 3 == 0 ? QStringLiteral("\"%1, %2\"").arg(q.value(1).toString(), q.value(0).toString())
                           : q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
            out << name << ',' << q.value(2).toString() << ',' << q.value(3).toString() << ",9,"
                << (n * 7) % 4000 << ",20,8,150," << (n * 13) % 1500 << ",9,60,700,6,25,30,40,41\n";
            ++n;
        }
        for (; n < kRows; ++n)
            out << "Rookie" << n << " Prospect,CHI,WR,9,0,0,0,0,0,0,30,400,2,0,0,0,0\n";
        return league;
    }();
    return path;
}

// A fresh copy of the league, opened.
std::unique_ptr<League> freshLeague()
{
    const QString copy = folder().filePath(QStringLiteral("run.vrk"));
    QFile::remove(copy);
    QFile::copy(templateLeague(), copy);
    auto league = std::make_unique<League>();
    bench::openLeague(*league, folder().path(), QStringLiteral("run.vrk"));
    return league;
}

void BM_ImportPreview(benchmark::State& state)
{
    auto league = freshLeague();
    const QString file = folder().filePath(QStringLiteral("projections.csv"));
    for (auto _ : state) {
        ProjectionImport import(league->database(), folder().path() + QLatin1Char('/'), league->season());
        import.load(file);
        import.buildPreview();
        benchmark::DoNotOptimize(import.counts().matched);
    }
}

void BM_ImportToCommittedPoints(benchmark::State& state)
{
    const QString file = folder().filePath(QStringLiteral("projections.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        auto league = freshLeague();
        state.ResumeTiming();
        ProjectionImport import(league->database(), folder().path() + QLatin1Char('/'), league->season());
        import.load(file);
        import.buildPreview();
        NoProgress progress;
        bench::YesPrompter prompter;
        import.apply(progress, prompter, FantasyPointUpdate::optionsOf(*league));
        if (!import.pointsUpdated())
            state.SkipWithError("the fantasy point update did not complete");
        state.counters["rows"] = import.rowsWritten();
        state.PauseTiming();
        league.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ImportPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportToCommittedPoints)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
