// `vork-cli update-points` timed as the user runs it, beside the floor the
// engine sets: a process that opens the same league the same way and runs a
// plain two-pass SQL update of the same rows (one UPDATE statement per pass,
// each in its own transaction, as the command's two passes are). Both run on
// fresh copies of one prepared league, alternately, so they share the
// machine's conditions.
//
//   vork_update_points_bench [--runs N] [--rows N] [--in DIR] [--keep] [--cli PATH]
//
// The league is the master scaled to N player rows (default 100,000) with
// every computed column cleared, as after a change of the scoring system, so
// that both rewrite every row. DIR (default: the system's temporary folder)
// holds it; --keep leaves it (base.vrk) for other tools. --cli times another
// build of vork-cli (an earlier one, say) in place of this build's.
#include "base/League.h"
#include "BenchLeague.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "ProcessTiming.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

using namespace vork;
using bench::contents;
using bench::median;
using bench::Sample;

// The child: opens the league as vork-cli does and rewrites the columns the
// update computes, one statement per pass: the least the engine does to
// rewrite every row twice.
int floorUpdate(const QString& folder, const QString& fileName)
{
    League league;
    if (!bench::openLeague(league, folder, fileName))
        return 1;
    Database& db = league.database();
    {
        Transaction transaction(db);
        db.exec(QStringLiteral("update [Player info] set [fantasy points] = ?, [fields goals] = ?, "
                               "[bye week] = ?, [sort key] = ?"),
                {1.5, 1, 7, 3});
        transaction.commit();
    }
    Transaction transaction(db);
    db.exec(QStringLiteral("update [Player info] set [adjusted fantasy points] = "
                           "case when [year] = ? then [fantasy points] - 100 else 0 end"),
            {league.season()});
    transaction.commit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == u"--floor")
        return floorUpdate(args.at(2), args.at(3));

    int runs = 5;
    qint64 rows = 100000;
    QString parent;
    bool keep = false;
    QString cliPath = QStringLiteral(VORK_CLI);
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--keep")
            keep = true;
        else if (args.at(i) == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--rows" && i + 1 < args.size())
            rows = std::max<qint64>(0, args.at(++i).toLongLong());
        else if (args.at(i) == u"--cli" && i + 1 < args.size())
            cliPath = args.at(++i);
        else if (args.at(i) == u"--in" && i + 1 < args.size())
            parent = args.at(++i);
    }
    QTemporaryDir dir(parent.isEmpty() ? QString() : parent + QStringLiteral("/vork-points-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString folder = dir.path();
    dir.setAutoRemove(!keep);
    const QString base = dir.filePath(QStringLiteral("base.vrk"));
    const QString runFile = QStringLiteral("run.vrk");
    const QString runPath = dir.filePath(runFile);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString err = dir.filePath(QStringLiteral("err.txt"));
    bench::prepareScaledLeague(base, rows, true);

    std::vector<double> cliWall, cliCpu, floorWall, floorCpu, ratios;
    for (int r = 0; r < runs; ++r) {
        QFile::remove(runPath);
        FileOps::copyFile(base, runPath);
        const Sample cli = bench::runProcess(
            {cliPath, QStringLiteral("--root"), folder, QStringLiteral("update-points"), runFile}, out, err);
        if (cli.exitCode != 0 || !contents(out).startsWith("Scored ")) {
            std::fprintf(stderr, "update-points failed (exit %d): %s\n", cli.exitCode,
                         contents(err).constData());
            return 1;
        }
        cliWall.push_back(cli.wall);
        cliCpu.push_back(cli.cpu);

        QFile::remove(runPath);
        FileOps::copyFile(base, runPath);
        const Sample floor = bench::runProcess(
            {QCoreApplication::applicationFilePath(), QStringLiteral("--floor"), folder, runFile}, out, err);
        if (floor.exitCode != 0) {
            std::fprintf(stderr, "the floor update failed: %s\n", contents(err).constData());
            return 1;
        }
        floorWall.push_back(floor.wall);
        floorCpu.push_back(floor.cpu);
        // The machine's load drifts: each command is set against the floor
        // run right after it.
        ratios.push_back(cli.wall / floor.wall);
    }
    std::printf("%8s %24s %24s %8s\n", "rows", "update-points wall (cpu)", "floor wall (cpu)", "ratio");
    std::printf("%8lld %15.3f s (%5.3f) %15.3f s (%5.3f) %7.2fx\n", static_cast<long long>(rows),
                median(cliWall), median(cliCpu), median(floorWall), median(floorCpu), median(ratios));
    std::printf("medians of %d runs, stale league; ratio: update-points wall / floor wall (both whole "
                "processes, run by run)\n",
                runs);
    if (keep)
        std::printf("league kept in %s\n", qPrintable(base));
    return 0;
}
