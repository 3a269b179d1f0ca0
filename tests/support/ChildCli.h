#pragma once

#include "TempInstall.h"

#include <QProcess>
#include <QStringList>

namespace vork::test {

// How long a screen is given to show what a child committed (it looks four
// times a second; the bound is generous for a loaded machine).
constexpr int kShownWithinMs = 3000;

// What a vork-cli child said and how it ended (-1: killed, or never ended).
struct ChildRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs vork-cli on the install's leagues as another program would, to its
// end. Waiting for it runs no events of this process: the screens have not
// looked at the file again when it returns.
inline ChildRun runCli(const TempInstall& install, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VORK_CLI), QStringList{QStringLiteral("--root"), install.path()} + args);
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(30000);
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vork::test
