// A league of a later season against one of the first season shipped, in one
// run: the Sample league made from each master the build made, then its mock
// draft (the computer picking for every team to the last slot), its fantasy
// point update and the draft room's boards, timed season by season in turn so
// that every season shares the machine's conditions.
//
//   vork_season_bench [--runs N] [--in DIR] [--keep] [--limit R] [--floor MS] [--by wall|cpu]
//
// Prints the median of N runs (default 5) of every figure and season, and
// each later season's figures over the first's (the median of the runs'
// ratios, each run's pair timed back to back). Exits 1 when a ratio is above
// R (default 1.2), 2 when a figure could not be measured. A figure under MS
// milliseconds (default 5) counts as MS, so that the noise of a small one
// fails nothing. --by cpu judges the process's CPU time in place of the wall
// time (steadier on a loaded machine, blind to waits for the disk). DIR
// (default: the system's temporary folder) holds the leagues; on a memory
// file system (/dev/shm) the mock draft's many commits wait for no disk.
// --keep leaves them.
#include "app/Masters.h"
#include "app/SampleLeague.h"
#include "base/League.h"
#include "base/Progress.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftSession.h"
#include "draftroom/ByeWeekCheckScreen.h"
#include "draftroom/DraftBoardModel.h"
#include "draftroom/FantasyRostersScreen.h"
#include "draftroom/PlayerBoards.h"
#include "draftroom/PositionCountsScreen.h"
#include "draftroom/ProjectedStandingsScreen.h"
#include "draftroom/TeamBoards.h"
#include "ProcessTiming.h"
#include "scoring/FantasyPointUpdate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using namespace vork;
using bench::median;

constexpr int kTeams = 12;
constexpr int kPicks = kTeams * SampleLeague::kRounds;
// A board is timed over enough calls to take about this long, so that the
// clock's and the scheduler's grain stay small beside it.
constexpr double kBatchMs = 25.0;

class Quiet : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
};

// The half-drafted league of one season, open for the boards as the draft
// room holds it; no one picks while it is open.
struct Room
{
    Room(const QString& folder, const QString& fileName)
    {
        if (!bench::openLeague(league, folder, fileName))
            throw std::runtime_error("the half-drafted league did not open");
        if (session.open(false) != DraftSession::Result::Done)
            throw std::runtime_error("the half-drafted league's draft did not open");
    }
    DraftRoomContext context()
    {
        return {league, prompter, session, [] { return false; }, [] {}};
    }

    League league;
    bench::YesPrompter prompter;
    DraftRoomHooks nobody;
    DraftSession session{league, prompter, nobody};
};

struct Season
{
    int year = 0;
    QString sample, started, half, stale; // file names in the folder
    std::unique_ptr<Room> room;
};

// One thing the user waits for. `prepare` runs untimed before each timed call
// of `run`.
struct Figure
{
    const char* name;
    std::function<void(Season&)> prepare;
    std::function<void(Season&)> run;
    bool batched = false; // a small board: timed over a batch of calls
};

struct Times
{
    std::vector<double> wall, cpu; // ms per call
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The copy is synced before it is used, so that a timed step does not wait
// for the writeback of a copy made untimed.
void copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    FileOps::copyFile(from, to);
    QFile copy(to);
    if (!copy.open(QIODevice::ReadWrite) || fsync(copy.handle()) != 0)
        throw std::runtime_error("a copied league could not be synced");
}

// The Sample league of `season` made from its master in `folder`, as
// `vork-cli create NAME --sample --season YEAR` makes it, and the leagues
// made from it: its draft started, half of it drafted, and its points cleared.
Season prepareSeason(const QString& folder, int year)
{
    const QDir dir(folder);
    Season s;
    s.year = year;
    s.sample = QStringLiteral("Sample%1.vrk").arg(year);
    s.started = QStringLiteral("started%1.vrk").arg(year);
    s.half = QStringLiteral("half%1.vrk").arg(year);
    s.stale = QStringLiteral("stale%1.vrk").arg(year);
    // The install path ends in its separator, as the programs keep it.
    SampleLeague::create(folder + QLatin1Char('/'), QStringLiteral("Sample%1").arg(year), year);

    copyFresh(dir.filePath(s.sample), dir.filePath(s.started));
    {
        League league;
        if (!bench::openLeague(league, folder, s.started))
            throw std::runtime_error("the Sample league did not open");
        if (league.season() != year)
            throw std::runtime_error("the Sample league is not of its master's season");
        bench::YesPrompter prompter;
        const std::optional<NewDraft> plan = DraftMenuChecks::startNewDraft(league, prompter);
        DraftRoomHooks nobody;
        DraftSession session(league, prompter, nobody);
        if (!plan || session.open(true, *plan) != DraftSession::Result::Done ||
            session.cursor().overallPick != 1)
            throw std::runtime_error("the Sample league's draft did not start at its first slot");
    }
    copyFresh(dir.filePath(s.started), dir.filePath(s.half));
    {
        League league;
        if (!bench::openLeague(league, folder, s.half))
            throw std::runtime_error("the started league did not open");
        bench::fillFirstPicks(league, kPicks / 2);
    }
    copyFresh(dir.filePath(s.sample), dir.filePath(s.stale));
    {
        auto db = Database::open(dir.filePath(s.stale), OpenMode::Shared);
        Transaction transaction(*db);
        bench::clearComputedColumns(*db);
        transaction.commit();
    }
    s.room = std::make_unique<Room>(folder, s.half);
    return s;
}

// `vork-cli update-points` as it runs: open, update, commit, close.
void updatePoints(const QString& folder, const QString& fileName)
{
    League league;
    bench::YesPrompter prompter;
    if (!bench::openLeague(league, folder, fileName))
        throw std::runtime_error("the league to update did not open");
    Quiet quiet;
    FantasyPointUpdate update(league.database(), FantasyPointUpdate::optionsOf(league), prompter, quiet);
    if (update.run() != FantasyPointUpdate::Outcome::Completed)
        throw std::runtime_error("the fantasy point update did not complete");
}

std::vector<Figure> figures(const QString& folder)
{
    const QDir dir(folder);
    const QString run = QStringLiteral("run.vrk");
    const auto fromFile = [dir, run](QString Season::*file) {
        return [dir, run, file](Season& s) { copyFresh(dir.filePath(s.*file), dir.filePath(run)); };
    };
    const auto board = [](Season& s) { return s.room->context(); };
    return {
        {"mock draft", fromFile(&Season::started),
         [folder, run](Season&) {
             // `vork-cli draft LEAGUE auto --all`: open, every slot picked, close.
             League league;
             if (!bench::openLeague(league, folder, run))
                 throw std::runtime_error("the league to draft did not open");
             bench::YesPrompter prompter;
             ComputerOwners owners(league);
             owners.setEveryTeam(true);
             int picks = 0;
             owners.recorded = [&picks](const DraftCursor&, const DraftModel::Evaluation&) { ++picks; };
             DraftSession session(league, prompter, owners);
             if (session.open(false) != DraftSession::Result::Done || !session.cursor().complete ||
                 picks != kPicks)
                 throw std::runtime_error("the mock draft did not pick every slot");
         }},
        {"update points, stale", fromFile(&Season::stale),
         [folder, run](Season&) { updatePoints(folder, run); }},
        {"update points, scored", fromFile(&Season::sample),
         [folder, run](Season&) { updatePoints(folder, run); }},
        {"Players Remaining",
         {},
         [](Season& s) {
             PlayerBoards boards(s.room->league);
             const QList<BoardPlayer> rows =
                 boards.remaining({0, boards.positionsInUse(), QString(), QString()});
             if (rows.isEmpty())
                 throw std::runtime_error("Players Remaining is empty");
         },
         true},
        {"Fantasy Rosters", {}, [board](Season& s) { FantasyRostersScreen screen(board(s)); }, true},
        {"Position Counts", {}, [board](Season& s) { PositionCountsScreen screen(board(s)); }, true},
        {"Bye Week Check", {}, [board](Season& s) { ByeWeekCheckScreen screen(board(s)); }, true},
        {"Projected Standings",
         {},
         [board](Season& s) {
             Quiet quiet;
             TeamBoards::computeStandings(s.room->league, quiet);
             ProjectedStandingsScreen screen(board(s));
         },
         true},
        {"draft board read",
         {},
         [](Season& s) {
             const DraftBoardModel model = DraftBoardModel::read(s.room->league.database(), s.year);
             (void)model;
         },
         true},
    };
}

// One sample of a figure: `calls` timed calls, each after its preparation.
void measure(const Figure& figure, Season& season, int calls, Times& into)
{
    double wall = 0, cpu = 0;
    for (int i = 0; i < calls; ++i) {
        if (figure.prepare)
            figure.prepare(season);
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        figure.run(season);
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpu += (cpuSeconds() - cpuStart) * 1e3;
    }
    into.wall.push_back(wall / calls);
    into.cpu.push_back(cpu / calls);
}

qint64 count(const QString& path, const QString& sql, const QVariantList& values = {})
{
    auto db = Database::open(path, OpenMode::ReadOnly);
    return db->scalar(sql, values).toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    // The boards are built without showing them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    double limit = 1.2;
    double floorMs = 5.0;
    bool byCpu = false;
    bool keep = false;
    QString parent;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool valued = i + 1 < args.size();
        if (arg == u"--keep")
            keep = true;
        else if (arg == u"--runs" && valued)
            runs = std::max(1, args.at(++i).toInt());
        else if (arg == u"--limit" && valued)
            limit = args.at(++i).toDouble();
        else if (arg == u"--floor" && valued)
            floorMs = args.at(++i).toDouble();
        else if (arg == u"--by" && valued)
            byCpu = args.at(++i) == u"cpu";
        else if (arg == u"--in" && valued)
            parent = args.at(++i);
        else {
            std::fprintf(stderr, "usage: vork_season_bench [--runs N] [--in DIR] [--keep] [--limit R] "
                                 "[--floor MS] [--by wall|cpu]\n");
            return 2;
        }
    }
    QTemporaryDir dir(parent.isEmpty() ? QString() : parent + QStringLiteral("/vork-season-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    dir.setAutoRemove(!keep);
    const QString folder = dir.path();

    std::vector<Season> seasons;
    try {
        // The folder is an install folder holding every master the build made.
        for (const QString& master : bench::builtMasters())
            FileOps::copyFile(master, dir.filePath(QFileInfo(master).fileName()));
        QList<Masters::Master> masters = Masters::installed(folder);
        if (masters.size() < 2) {
            std::fprintf(stderr, "fewer than two masters were built\n");
            return 2;
        }
        // Oldest first: the first is what the others are held to.
        std::reverse(masters.begin(), masters.end());
        for (const Masters::Master& master : masters)
            seasons.push_back(prepareSeason(folder, master.season));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the leagues could not be prepared: %s\n", error.what());
        return 2;
    }

    std::printf("Sample leagues (%d teams, %d picks), Player info rows (of the season):", kTeams, kPicks);
    for (const Season& s : seasons) {
        const QString path = dir.filePath(s.sample);
        std::printf(
            " %d: %lld (%lld)", s.year, count(path, QStringLiteral("select count(*) from [Player info]")),
            count(path, QStringLiteral("select count(*) from [Player info] where [year] = ?"), {s.year}));
    }
    std::printf("\n");
    std::fflush(stdout);

    const std::vector<Figure> all = figures(folder);
    std::vector<int> calls(all.size(), 1);
    std::vector<std::vector<Times>> times(all.size(), std::vector<Times>(seasons.size()));
    try {
        // Untimed calls first warm the caches of every season alike; a
        // board's batch is sized by the first season's second call, the first
        // one paying for what a process does once (fonts, styles).
        for (size_t f = 0; f < all.size(); ++f) {
            for (size_t s = 0; s < seasons.size(); ++s) {
                Times warm;
                measure(all[f], seasons[s], 1, warm);
                if (all[f].batched) {
                    measure(all[f], seasons[s], 1, warm);
                    if (s == 0)
                        calls[f] =
                            std::clamp(int(std::ceil(kBatchMs / std::max(warm.wall.back(), 0.01))), 1, 1000);
                }
            }
        }
        for (int r = 0; r < runs; ++r) {
            for (size_t f = 0; f < all.size(); ++f) {
                // Seasons alternate which goes first, so that neither always
                // follows the other's work.
                for (size_t i = 0; i < seasons.size(); ++i) {
                    const size_t s = r % 2 ? seasons.size() - 1 - i : i;
                    measure(all[f], seasons[s], calls[f], times[f][s]);
                }
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a figure could not be measured: %s\n", error.what());
        return 2;
    }

    std::printf("\n%-6s  %-22s %10s %10s %6s\n", "season", "figure", "wall ms", "cpu ms", "calls");
    for (size_t s = 0; s < seasons.size(); ++s)
        for (size_t f = 0; f < all.size(); ++f)
            std::printf("%-6d  %-22s %10.2f %10.2f %6d\n", seasons[s].year, all[f].name,
                        median(times[f][s].wall), median(times[f][s].cpu), calls[f]);

    bool over = false;
    const int base = seasons.front().year;
    std::printf("\n%-10s  %-22s %10s %10s %10s   %s\n", "ratio", "figure", "wall", "cpu", "unfloored",
                "judged");
    for (size_t s = 1; s < seasons.size(); ++s) {
        for (size_t f = 0; f < all.size(); ++f) {
            // The disk's sync latency and the machine's load drift over
            // seconds: each run's figure is set against the first season's
            // of the same run, and the median of those ratios taken.
            const auto ratio = [&](const std::vector<double> Times::*which, double least) {
                const std::vector<double>& later = times[f][s].*which;
                const std::vector<double>& first = times[f][0].*which;
                std::vector<double> ratios;
                for (size_t r = 0; r < later.size(); ++r)
                    ratios.push_back(std::max(later[r], least) / std::max(first[r], least));
                return median(ratios);
            };
            const double wall = ratio(&Times::wall, floorMs);
            const double cpu = ratio(&Times::cpu, floorMs);
            const bool fails = (byCpu ? cpu : wall) > limit;
            over = over || fails;
            std::printf("%d/%d  %-22s %9.2fx %9.2fx %9.2fx   %s\n", seasons[s].year, base, all[f].name, wall,
                        cpu, ratio(byCpu ? &Times::cpu : &Times::wall, 1e-6), fails ? "OVER" : "ok");
        }
    }
    std::printf(
        "\nmedians of %d runs, seasons in turn; ms per call (boards: the mean of a batch of calls "
        "on the league half drafted); ratio: the median of the runs' ratios, each run's figure over the "
        "first season's of the same run; ratios judged by %s time against %.2fx, a figure under %.1f ms "
        "counted as %.1f ms so that noise on a small one does not fail (unfloored: the same ratio "
        "without that floor, not judged)\n",
        runs, byCpu ? "CPU" : "wall", limit, floorMs, floorMs);
    if (keep)
        std::printf("leagues kept in %s\n", qPrintable(folder));
    std::printf("%s\n", over ? "FAILED: a later season is slower than allowed" : "passed");
    return over ? 1 : 0;
}
