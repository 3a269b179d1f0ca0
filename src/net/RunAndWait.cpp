#include "net/RunAndWait.h"

#include "base/WorkInProgress.h"

#include <QEventLoop>
#include <QProcess>

namespace vork {

int runAndWait(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments);
    // Starting is brief (the program is found and loaded); the wait for its
    // end is not, so it lets events run.
    if (!process.waitForStarted(-1))
        return -1;
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        WorkInProgress::Scope work;
        WorkInProgress::EventsOnTop onTop;
        loop.exec();
    }
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

int runAndWait(const QString& commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return -1;
    const QString program = words.takeFirst();
    return runAndWait(program, words);
}

} // namespace vork
