// Timings of the draft board's redraw after a pick: the board read again from
// the league file and painted into a 1920x1080 image, as the window does.
//
// Leagues: copies of the built master with N teams and a switchback order of
// R rounds (BenchLeague.h), the first half of the slots filled.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "draftroom/DraftBoardModel.h"
#include "draftroom/DraftBoardPainter.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace vork;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

void openHalfDrafted(League& league, int teams, int rounds)
{
    const QString name = QStringLiteral("board%1x%2.vrk").arg(teams).arg(rounds);
    if (!QFile::exists(folder().filePath(name))) {
        bench::prepareDraftLeague(folder().path(), name, teams, rounds);
        League setUp;
        bench::openLeague(setUp, folder().path(), name);
        const int half = teams * rounds / 2;
        setUp.database().exec(QStringLiteral("update [draft picks] set [player chosen] = 'x', "
                                             "[last name] = ?, [first name] = ?, [position] = 'WR', "
                                             "[nfl team] = 'JAX' where [overall pick] <= ?"),
                              {QStringLiteral("Fitzgerald"), QStringLiteral("Larry"), half});
        setUp.database().exec(QStringLiteral("update [draft info] set [overall pick] = ?"), {half + 1});
    }
    bench::openLeague(league, folder().path(), name);
}

void BM_BoardRedrawAfterPick(benchmark::State& state)
{
    League league;
    openHalfDrafted(league, int(state.range(0)), int(state.range(1)));
    const QSize size(1920, 1080);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        const DraftBoardModel board = DraftBoardModel::read(league.database(), league.season());
        QPainter painter(&image);
        DraftBoardPainter::paint(painter, size, board, 45, QStringLiteral("Bench"));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BoardRedrawAfterPick)->Args({12, 16})->Args({32, 30})->Unit(benchmark::kMillisecond);

// The reading alone, to tell it from the painting.
void BM_BoardRead(benchmark::State& state)
{
    League league;
    openHalfDrafted(league, int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DraftBoardModel::read(league.database(), league.season()));
}
BENCHMARK(BM_BoardRead)->Args({12, 16})->Args({32, 30})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Text needs a graphical application; the image needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
