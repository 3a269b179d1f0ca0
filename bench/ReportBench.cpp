// Timings of the largest report, "Predicted Fantasy Points - All" with every
// player of the season, on a copy of each master the build made: the scratch
// table trimmed and the job run (what comes before any page), the preview
// window opened to its first page on screen, and the whole report written
// as a PDF. Targets: the preview under 300 ms, the PDF under 1 s.
#include "base/League.h"
#include "BenchLeague.h"
#include "reports/ReportDestinations.h"
#include "reports/ReportJob.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreviewWindow.h"
#include "reports/ReportRequests.h"
#include "reports/TempPlayers.h"

#include <benchmark/benchmark.h>
#include <map>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace vork;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A league of the master's season, opened; made once per master.
League& leagueOf(const QString& master)
{
    static std::map<QString, std::unique_ptr<League>> leagues;
    auto& league = leagues[master];
    if (!league) {
        const QString name = QFileInfo(master).completeBaseName() + QStringLiteral(".vrk");
        bench::prepareScaledLeague(folder().filePath(name), 0, false, master);
        league = std::make_unique<League>();
        bench::openLeague(*league, folder().path(), name);
    }
    return *league;
}

ReportContent projectedAll(League& league)
{
    const TempPlayers::Projected options; // every player, by fantasy points
    TempPlayers(league).fillProjected(options);
    return ReportJob(QStringLiteral(VORK_INSTALL_DATA), ReportRequests::projectedPoints(league, options),
                     league.database())
        .run();
}

void BM_ProjectedJob(benchmark::State& state, const QString& master)
{
    League& league = leagueOf(master);
    for (auto _ : state)
        benchmark::DoNotOptimize(projectedAll(league).rowCount);
}

void BM_ProjectedPreview(benchmark::State& state, const QString& master)
{
    League& league = leagueOf(master);
    bench::YesPrompter prompter;
    for (auto _ : state) {
        auto* window =
            new ReportPreviewWindow(projectedAll(league), false, ReportDestinations::printer(), prompter);
        window->show();
        QCoreApplication::processEvents(); // the first page painted
        benchmark::DoNotOptimize(window->pageCount());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}

void BM_ProjectedPdf(benchmark::State& state, const QString& master)
{
    League& league = leagueOf(master);
    const QString pdf = folder().filePath(QStringLiteral("projected.pdf"));
    for (auto _ : state)
        ReportOutput::writePdf(projectedAll(league), pdf);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const QString& master : bench::builtMasters()) {
        const std::string season = QFileInfo(master).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(("ProjectedJob/" + season).c_str(), BM_ProjectedJob, master)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ProjectedPreview/" + season).c_str(), BM_ProjectedPreview, master)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ProjectedPdf/" + season).c_str(), BM_ProjectedPdf, master)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
