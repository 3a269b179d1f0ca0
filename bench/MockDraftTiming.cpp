// Whole mock drafts timed as the user runs them, beside the floor the file
// sets: `vork-cli draft LEAGUE auto --all` as a whole process, and a process
// that opens the same league the same way and makes the same number of bare
// commits of the same kind (per pick one transaction: the player's row, the
// slot, draft info's overall pick). Both run on fresh copies of one prepared
// league, alternately, so they share the machine's conditions.
//
//   vork_mock_draft_bench [--runs N] [--in DIR] [--keep]
//
// DIR (default: the system's temporary folder) holds the leagues; a folder
// on another file system shows what its sync latency does to both. --keep
// leaves the prepared leagues (base12x16.vrk, base32x30.vrk) for other tools.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "draft/DraftOrder.h"
#include "ProcessTiming.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <vector>

namespace {

using namespace vork;
using bench::contents;
using bench::median;
using bench::Sample;

int lineCount(const QString& path)
{
    return int(contents(path).count('\n'));
}

// The child: opens the league as vork-cli does and gives every slot the best
// player left, one commit per pick with the statements the draft makes.
// Prints the time of the commits alone, in seconds.
int bareCommits(const QString& folder, const QString& fileName)
{
    League league;
    if (!bench::openLeague(league, folder, fileName))
        return 1;
    Database& db = league.database();
    const QList<DraftSlot> order = DraftOrder(db).allSlots();
    struct Player
    {
        QString last, first, nflTeam, position;
    };
    QList<Player> players;
    QSqlQuery q = db.query(QStringLiteral("select [Last Name], [First Name], [NFL Team], [Position] from "
                                          "[player info] where [year] = ? and [fantasy team name] is null "
                                          "order by [fantasy points] desc limit ?"),
                           {league.season(), order.size()});
    while (q.next())
        players << Player{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString()};
    if (players.size() < order.size())
        return 1;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < order.size(); ++i) {
        const DraftSlot& slot = order.at(i);
        const Player& p = players.at(i);
        Transaction transaction(db);
        db.exec(QStringLiteral("Update [player info] set [bid_amount] = ?, [round] = ?, [overall pick] = ?, "
                               "[Fantasy Team Name] = ? where [last name] = ? and [first name] = ?"),
                {0.0, slot.round, slot.overallPick, slot.fantasyTeam, p.last, p.first});
        db.exec(
            QStringLiteral("Update [draft picks] set [last name] = ?, [first name] = ?, [player chosen] = "
                           "?, [NFL Team] = ?, [position] = ? where [overall pick] = ?"),
            {p.last, p.first, p.last + QStringLiteral(", ") + p.first, p.nflTeam, p.position,
             slot.overallPick});
        db.exec(QStringLiteral("update [draft info] set [overall pick] = ?"),
                {i + 1 < order.size() ? order.at(i + 1).overallPick : 999});
        transaction.commit();
    }
    std::printf("%.6f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}

double readNumber(const QString& path)
{
    return contents(path).trimmed().toDouble();
}

struct Size
{
    int teams;
    int rounds;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == u"--bare-commits")
        return bareCommits(args.at(2), args.at(3));

    int runs = 3;
    QString parent;
    bool keep = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--keep")
            keep = true;
        else if (args.at(i) == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--in" && i + 1 < args.size())
            parent = args.at(++i);
    }
    QTemporaryDir dir(parent.isEmpty() ? QString() : parent + QStringLiteral("/vork-mock-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString folder = dir.path();
    dir.setAutoRemove(!keep);
    const QString runFile = QStringLiteral("run.vrk");
    const QString runPath = dir.filePath(runFile);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString err = dir.filePath(QStringLiteral("err.txt"));
    const Size sizes[] = {{12, 16}, {32, 30}};

    std::printf("%-7s %5s %21s %21s %12s %8s %14s\n", "league", "picks", "vork-cli wall (cpu)",
                "bare commits (cpu)", "per commit", "ratio", "cpu/pick/team");
    for (const Size& size : sizes) {
        const int picks = size.teams * size.rounds;
        const QString base = QStringLiteral("base%1x%2.vrk").arg(size.teams).arg(size.rounds);
        bench::prepareDraftLeague(folder, base, size.teams, size.rounds);
        std::vector<double> draftWall, draftCpu, bareWall, bareCpu, commitsOnly, ratios;
        for (int r = 0; r < runs; ++r) {
            QFile::remove(runPath);
            FileOps::copyFile(dir.filePath(base), runPath);
            const Sample draft = bench::runProcess({QStringLiteral(VORK_CLI), QStringLiteral("--root"),
                                                    folder, QStringLiteral("draft"), runFile,
                                                    QStringLiteral("auto"), QStringLiteral("--all")},
                                                   out, err);
            if (draft.exitCode != 0 || lineCount(out) != picks) {
                std::fprintf(stderr, "the mock draft of %dx%d failed (exit %d, %d picks): %s\n", size.teams,
                             size.rounds, draft.exitCode, lineCount(out), contents(err).constData());
                return 1;
            }
            draftWall.push_back(draft.wall);
            draftCpu.push_back(draft.cpu);

            QFile::remove(runPath);
            FileOps::copyFile(dir.filePath(base), runPath);
            const Sample bare = bench::runProcess(
                {QCoreApplication::applicationFilePath(), QStringLiteral("--bare-commits"), folder, runFile},
                out, err);
            if (bare.exitCode != 0) {
                std::fprintf(stderr, "the bare commits of %dx%d failed: %s\n", size.teams, size.rounds,
                             contents(err).constData());
                return 1;
            }
            bareWall.push_back(bare.wall);
            bareCpu.push_back(bare.cpu);
            commitsOnly.push_back(readNumber(out));
            // The disk's sync latency drifts over minutes: each draft is set
            // against the bare commits run right after it.
            ratios.push_back(draft.wall / bare.wall);
        }
        const double wall = median(draftWall);
        const double cpu = median(draftCpu);
        std::printf("%2dx%-4d %5d %11.3f s (%5.3f) %11.3f s (%5.3f) %9.2f ms %7.2fx %11.2f us\n", size.teams,
                    size.rounds, picks, wall, cpu, median(bareWall), median(bareCpu),
                    median(commitsOnly) * 1e3 / picks, median(ratios),
                    (cpu - median(bareCpu)) * 1e6 / (double(picks) * size.teams));
        std::fflush(stdout);
    }
    std::printf("medians of %d runs; per commit: the bare commits alone, without the process's start and "
                "open; ratio: vork-cli wall / bare commits wall (both whole processes, run by run); "
                "cpu/pick/team: the "
                "draft's CPU beyond the bare commits' per pick and team\n",
                runs);
    if (keep)
        std::printf("leagues kept in %s\n", qPrintable(folder));
    return 0;
}
