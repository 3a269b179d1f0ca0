#pragma once

#include "db/Database.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>

namespace vork::test {

// How long a screen is given to show what a child committed (it looks four
// times a second; the bound is generous for a loaded machine).
constexpr int kShownWithinMs = 3000;

// How long a child is given to end. The bound is generous for a loaded
// machine: a child still running after it is hung, and fails the test.
constexpr int kChildEndsWithinMs = 60000;

// What a child said and how it ended (-1: killed, crashed or never started).
struct ChildRun
{
    int code = -1;
    QString out;
    QString err;
};

// Starts a child, vork-cli unless another program is named, with nothing on
// its standard input. One that does not start fails the test.
inline bool startChild(QProcess& process, const QStringList& args,
                       const QString& program = QStringLiteral(VORK_CLI))
{
    process.start(program, args);
    process.closeWriteChannel();
    if (process.waitForStarted())
        return true;
    ADD_FAILURE() << program.toStdString() << " did not start: " << process.errorString().toStdString();
    return false;
}

// Waits for the child's end and returns what it said. One that has not ended
// within `waitMs` is killed and fails the test. Waiting runs no events of
// this process: screens have not looked at the file again when it returns.
inline ChildRun finishChild(QProcess& process, int waitMs = kChildEndsWithinMs)
{
    // The state is only brought up to date by a wait: NotRunning is a child
    // already waited for (or never started).
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(waitMs)) {
        ADD_FAILURE() << "'" << QStringList(process.arguments()).join(QLatin1Char(' ')).toStdString()
                      << "' had not ended after " << waitMs << " ms; killed";
        process.kill();
        process.waitForFinished();
    }
    const bool exited =
        process.error() != QProcess::FailedToStart && process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs a child to its end, as another program would.
inline ChildRun runChild(const QStringList& args, const QString& program = QStringLiteral(VORK_CLI))
{
    QProcess process;
    if (!startChild(process, args, program))
        return {-1, {}, process.errorString()};
    return finishChild(process);
}

// vork-cli on the install's leagues.
inline ChildRun runCli(const TempInstall& install, const QStringList& args)
{
    return runChild(QStringList{QStringLiteral("--root"), install.path()} + args);
}

// vork-cli on the install folder of `install`, as a function of its arguments.
inline auto cliOn(const TempInstall& install)
{
    return [&install](const QStringList& args) { return runCli(install, args); };
}

// League "Alpha": an auction of two teams, Sharks and Jets, with $50 each and
// a $1 minimum bid, started with two rounds. Returns the league's path.
inline QString twoTeamAuction(TempInstall& install)
{
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        EXPECT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    {
        auto db = Database::open(league, OpenMode::Shared);
        db->exec("update [league info] set [auction_style] = 1, [minimum_bid] = 1");
        db->exec("update [fantasy team names] set [team_salary] = 50");
    }
    EXPECT_EQ(run({"draft", "Alpha", "start", "--rounds", "2", "--yes"}).code, 0);
    return league;
}

} // namespace vork::test
