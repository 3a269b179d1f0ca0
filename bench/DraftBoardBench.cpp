// Timings of the draft board's redraw after a pick: the board read again from
// the league file and painted into a 1920x1080 image, as the window does,
// by a painter that has painted the board as it stood before the pick.
//
// Leagues: copies of the built master with N teams and a switchback order of
// R rounds (BenchLeague.h), the first half of the slots filled.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
#include "draft/DraftOrder.h"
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

// The slot due filled (the next one due), or emptied again (due again).
void pickOrTakeBack(League& league, int overallPick, bool pick)
{
    Database& db = league.database();
    Transaction transaction(db);
    DraftBook book(league);
    const std::optional<DraftSlot> slot = DraftOrder(db).slot(overallPick);
    const PickedPlayer player{QStringLiteral("Houshmandzadeh"), QStringLiteral("T.J."), QStringLiteral("WR"),
                              QStringLiteral("CIN")};
    if (pick) {
        book.place(*slot, player, slot->fantasyTeam, 0);
        book.setDue(overallPick + 1);
    } else {
        book.release(player.lastName, player.firstName);
        book.emptySlot(overallPick, false);
        book.setDue(overallPick);
    }
    transaction.commit();
}

void paintBoard(DraftBoardPainter& boardPainter, QImage& image, const DraftBoardModel& board)
{
    QPainter painter(&image);
    boardPainter.paint(painter, image.size(), board, BoardClock{45, false}, QStringLiteral("Bench"));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_BoardRedrawAfterPick(benchmark::State& state)
{
    League league;
    const int teams = int(state.range(0));
    openHalfDrafted(league, teams, int(state.range(1)));
    const int due = teams * int(state.range(1)) / 2 + 1;
    QImage image(QSize(1920, 1080), QImage::Format_RGB32);
    DraftBoardPainter boardPainter;
    paintBoard(boardPainter, image, DraftBoardModel::read(league.database(), league.season()));
    bool picked = false;
    for (auto _ : state) {
        // Untimed: a pick, or the pick taken back, so that every redraw
        // shows a changed board.
        state.PauseTiming();
        picked = !picked;
        pickOrTakeBack(league, due, picked);
        state.ResumeTiming();
        paintBoard(boardPainter, image, DraftBoardModel::read(league.database(), league.season()));
    }
    if (picked)
        pickOrTakeBack(league, due, false);
}
BENCHMARK(BM_BoardRedrawAfterPick)->Args({12, 16})->Args({32, 30})->Unit(benchmark::kMillisecond);

// A first paint, or one after the window changed size: every card laid out.
void BM_BoardFirstPaint(benchmark::State& state)
{
    League league;
    openHalfDrafted(league, int(state.range(0)), int(state.range(1)));
    const DraftBoardModel board = DraftBoardModel::read(league.database(), league.season());
    QImage image(QSize(1920, 1080), QImage::Format_RGB32);
    for (auto _ : state) {
        DraftBoardPainter boardPainter;
        paintBoard(boardPainter, image, board);
    }
}
BENCHMARK(BM_BoardFirstPaint)->Args({12, 16})->Args({32, 30})->Unit(benchmark::kMillisecond);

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
