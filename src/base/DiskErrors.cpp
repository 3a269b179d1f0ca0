/*
 * Recognises the disk errors a user can fix and retries a step after showing the matching Disk
 * Error box. runStep catches each DbError the step throws and sends non-disk errors to the common
 * handler. It repeats the step until it succeeds, the user cancels, a missing path is
 * acknowledged, or maxAttempts runs are used up. driveOf supplies the drive named in those boxes.
 */
#include "base/DiskErrors.h"

#include "base/CommonErrorHandler.h"
#include "base/Prompter.h"
#include "db/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace vork::DiskErrors {

namespace {
const QString kTitle = QStringLiteral("Disk Error");

// Each box carries its own buttons and default answer. Only the not-ready case offers OK/Cancel,
// and the default branch serves PathNotFound with OK alone.
Message messageFor(int number, const QString& drive)
{
    switch (number) {
    case EngineError::DeviceIo:
        return {QStringLiteral("ERROR 57: Internal disk error on drive %1.").arg(drive), kTitle,
                Icon::Warning, Buttons::RetryCancel, Answer::Retry};
    case EngineError::DiskFull:
        return {QStringLiteral("ERROR 61: Disk %1 is full.").arg(drive), kTitle, Icon::Warning,
                Buttons::RetryCancel, Answer::Retry};
    case EngineError::DeviceUnavailable:
        return {QStringLiteral("ERROR 68: Drive %1 not available.").arg(drive), kTitle, Icon::Warning,
                Buttons::RetryCancel, Answer::Retry};
    case EngineError::DiskNotReady:
        return {QStringLiteral("ERROR 71: Insert a disk in drive %1 and close the door.").arg(drive), kTitle,
                Icon::Warning, Buttons::OkCancel, Answer::Ok};
    default:
        return {QStringLiteral("ERROR 76: That path doesn't exist."), kTitle, Icon::Warning, Buttons::Ok,
                Answer::Ok};
    }
}
} // namespace

bool isDiskError(int number)
{
    return number == EngineError::DeviceIo || number == EngineError::DiskFull ||
           number == EngineError::DeviceUnavailable || number == EngineError::DiskNotReady ||
           number == EngineError::PathNotFound;
}

QString driveOf(const QString& path)
{
    QFileInfo info(path);
    QDir dir = info.isDir() ? QDir(info.absoluteFilePath()) : info.absoluteDir();
    // Climbs to the nearest existing folder, because QStorageInfo needs a path that exists; cdUp
    // failing at the top ends the climb.
    while (!dir.exists() && !dir.isRoot()) {
        if (!dir.cdUp())
            break;
    }
    const QStorageInfo storage(dir.absolutePath());
    const QString root = storage.isValid() ? storage.rootPath() : QString();
    // Falls back to the filesystem root when no mount point is found.
    return QDir::toNativeSeparators(root.isEmpty() ? QDir::rootPath() : root);
}

Outcome runStep(Prompter& prompter, League& league, const QString& drive, const std::function<void()>& step,
                const std::function<void()>& beforeMessage, int maxAttempts)
{
    // With maxAttempts 10 and Retry chosen every time, the step runs ten times; the tenth failure
    // still shows its box and then stops.
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return Outcome::Done;
        } catch (const DbError& error) {
            if (beforeMessage)
                beforeMessage();
            if (!isDiskError(error.number())) {
                commonErrorHandler(prompter, league, error);
                return Outcome::Stopped;
            }
            const Answer answer = prompter.show(messageFor(error.number(), drive));
            // A missing path stops whatever the answer, so its single OK button never leads to a
            // retry.
            if (error.number() == EngineError::PathNotFound || answer == Answer::Cancel ||
                attempt >= maxAttempts)
                return Outcome::Stopped;
        }
    }
}

} // namespace vork::DiskErrors
