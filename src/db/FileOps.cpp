/*
 * Wraps file-system work on league files so that every failure throws a DbError numbered like the
 * file errors callers test for, mostly through throwFileError's mapping of errno. Files the user
 * names are replaced whole: writeWhole fills a QSaveFile and commits it, and replaceFile renames a
 * finished file over the target. Both then sync the folder so the new name survives a power cut.
 * Scratch files are hidden siblings whose names embed the owning process id and a random suffix.
 * That lets removeStaleScratchFiles match them with one pattern and delete those whose process is
 * gone.
 */
#include "db/FileOps.h"

#include "db/DbError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace vork::FileOps {

namespace {
// Long enough to tell leagues apart in a listing, short enough that the
// scratch name of any file name the folder can hold stays a valid name.
constexpr int kScratchStemLength = 24;

const QRegularExpression& scratchPattern()
{
    // Matches the names scratchPathBeside builds, with or without a journal suffix. The first
    // capture is the process id, so ".league.db.4711-0a1b2c3d.tmp" gives 4711.
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.(\\d+)-[0-9a-f]{8}\\.tmp(-journal)?$"));
    return pattern;
}

bool isFolderAccessError(int err)
{
    // These three mean the folder refuses the write rather than the disk failing, so they are
    // reported as permission denied (70) with the folder's path.
    return err == EACCES || err == EPERM || err == EROFS;
}

[[noreturn]] void throwFileError(const QString& what, const QString& path, int err)
{
    if (isFolderAccessError(err))
        throw DbError(EngineError::PermissionDenied,
                      QStringLiteral("The folder %1 is not writable (%2 '%3': %4)")
                          .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), what, path,
                               QString::fromLocal8Bit(strerror(err))));
    // Any errno not listed below is reported as a device I/O error (57). For example, ENOSPC gives
    // 61 and ENOENT gives 76.
    int number = EngineError::DeviceIo;
    if (err == ENOSPC || err == EDQUOT)
        number = EngineError::DiskFull;
    else if (err == ENAMETOOLONG || err == EINVAL)
        number = EngineError::BadFileName;
    else if (err == ENOENT || err == ENOTDIR)
        number = EngineError::PathNotFound;
    else if (err == ENOMEDIUM)
        number = EngineError::DiskNotReady;
    else if (err == ENODEV || err == ENXIO)
        number = EngineError::DeviceUnavailable;
    throw DbError(number,
                  QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(strerror(err))));
}

void checkTargetFolder(const QString& target)
{
    const QFileInfo info(target);
    // Checked before any write, so a bad name or a missing folder gives 64 or 76 instead of
    // whatever errno a failed open would leave.
    if (!isValidFileName(info.fileName()))
        throw DbError(EngineError::BadFileName, QStringLiteral("Bad file name '%1'").arg(target));
    if (!info.absoluteDir().exists())
        throw DbError(EngineError::PathNotFound, QStringLiteral("Path not found '%1'").arg(target));
}

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throwFileError(QStringLiteral("Cannot open"), path, errno);
    const int synced = ::fsync(fd);
    // errno is saved before close, which may overwrite it.
    const int err = errno;
    ::close(fd);
    // EINVAL: a file system that has nothing to sync.
    if (synced != 0 && err != EINVAL)
        throwFileError(QStringLiteral("Cannot write"), path, err);
}

// What a failed QSaveFile said, as a file-system error number: its own kind
// of error first (errno may have moved on since), else the errno seen.
[[noreturn]] void throwSaveError(QFileDevice::FileError error, const QString& reason, const QString& target,
                                 int err)
{
    // A resource error from the save file is reported as disk full (61) whatever errno now holds.
    // With no errno at all, the device error (57) carries Qt's own reason.
    if (error == QFileDevice::ResourceError)
        err = ENOSPC;
    if (err == 0)
        throw DbError(EngineError::DeviceIo, QStringLiteral("Cannot write '%1': %2").arg(target, reason));
    throwFileError(QStringLiteral("Cannot write"), target, err);
}

bool processIsRunning(qint64 pid)
{
    // Zero and negative ids would make kill address process groups rather than one process, so
    // they count as not running.
    if (pid <= 0)
        return false;
    // Signal 0 only probes the process. Any failure other than ESRCH, such as EPERM for another
    // user's process, means it exists and its files are kept.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}
} // namespace

bool isValidFileName(const QString& name)
{
    // The 255 limit counts UTF-8 bytes, not characters, so a name of 128 two-byte characters (256
    // bytes) is refused.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

QString scratchPathBeside(const QString& path)
{
    const QFileInfo info(path);
    // Only the first 24 characters of the name are kept. The process id and an 8-digit,
    // zero-padded hex random number make the name unique and let scratchPattern recognise it.
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2-%3.tmp")
            .arg(info.fileName().left(kScratchStemLength), QString::number(::getpid()),
                 QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
}

QString createScratchBeside(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Checked first, so a missing folder is reported as 76 rather than through the create error.
    if (!QFileInfo(folder).isDir())
        throw DbError(EngineError::PathNotFound, QStringLiteral("Path not found '%1'").arg(folder));
    for (int attempt = 0;; ++attempt) {
        const QString scratch = scratchPathBeside(path);
        // O_EXCL makes creation fail with EEXIST when the name already exists, so two callers
        // never share a scratch file.
        const int fd =
            ::open(QFile::encodeName(scratch).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return scratch;
        }
        // A name clash draws a new random name. After 12 attempts, or on any other error, the
        // errno of the last open is thrown.
        if (errno != EEXIST || attempt > 10)
            throwFileError(QStringLiteral("Cannot create"), scratch, errno);
    }
}

void removeStaleScratchFiles(const QString& folder)
{
    const QDir dir(folder);
    // The wildcards only narrow the listing; the pattern check below decides which files are
    // scratch files.
    const QStringList hidden = dir.entryList({QStringLiteral(".*.tmp"), QStringLiteral(".*.tmp-journal")},
                                             QDir::Files | QDir::Hidden);
    for (const QString& name : hidden) {
        const QRegularExpressionMatch match = scratchPattern().match(name);
        // A journal carries the same id as its scratch file, so both are removed once the owner
        // has stopped. A failed removal is ignored.
        if (match.hasMatch() && !processIsRunning(match.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
    }
}

void copyFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw DbError(EngineError::FileNotFound, QStringLiteral("File not found '%1'").arg(source));
    checkTargetFolder(target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throwFileError(QStringLiteral("Cannot read"), source, errno);
    // Unlike copyFileWhole, this truncates the target at once, so a failure partway through leaves
    // it cut short.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwFileError(QStringLiteral("Cannot write"), target, errno);
    while (!in.atEnd()) {
        // Reads in 1 MiB chunks, so a large league file is never held whole in memory.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throwFileError(QStringLiteral("Cannot read"), source, errno);
        if (out.write(chunk) != chunk.size())
            throwFileError(QStringLiteral("Cannot write"), target, errno);
    }
    if (!out.flush())
        throwFileError(QStringLiteral("Cannot write"), target, errno);
}

void writeWhole(const QString& target, const std::function<bool(QIODevice&)>& write)
{
    checkTargetFolder(target);
    QSaveFile file(target);
    // A folder that takes no new file must not get the old one cut short instead.
    file.setDirectWriteFallback(false);
    // errno is cleared before each step so a value left from earlier work is not blamed;
    // throwSaveError treats zero as no errno.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throwSaveError(file.error(), file.errorString(), target, errno);
    errno = 0;
    // A write callback that reports success still fails if the device recorded an error along the
    // way.
    const bool written = write(file) && file.error() == QFileDevice::NoError;
    if (!written) {
        // Read before cancelling, which sets an error of its own.
        const int err = errno;
        const QFileDevice::FileError error = file.error();
        const QString reason = file.errorString();
        file.cancelWriting();
        throwSaveError(error, reason, target, err);
    }
    errno = 0;
    if (!file.commit())
        throwSaveError(file.error(), file.errorString(), target, errno);
    // The new name reaches the disk before this returns, as in replaceFile.
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void copyFileWhole(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw DbError(EngineError::FileNotFound, QStringLiteral("File not found '%1'").arg(source));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throwFileError(QStringLiteral("Cannot read"), source, errno);
    // A read error throws from inside the callback and leaves writeWhole before commit. QSaveFile
    // discards an uncommitted temporary file when destroyed, so the target is untouched.
    writeWhole(target, [&in, &source](QIODevice& out) {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                throwFileError(QStringLiteral("Cannot read"), source, errno);
            // Returning false makes writeWhole cancel the save and report the device's error.
            if (out.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
}

void copyPermissions(const QString& source, const QString& target)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(source).constData(), &info) != 0)
        throwFileError(QStringLiteral("Cannot read"), source, errno);
    // The mask keeps the permission bits plus setuid, setgid and sticky, and drops the file-type
    // bits of st_mode.
    if (::chmod(QFile::encodeName(target).constData(), info.st_mode & 07777) != 0)
        throwFileError(QStringLiteral("Cannot change"), target, errno);
}

void replaceFile(const QString& source, const QString& target)
{
    checkTargetFolder(target);
    // The contents reach the disk before the name does, and the name before
    // this returns: after a power cut the target is the old file or the
    // whole new one, and a replace reported done stays done.
    syncPath(source, O_RDONLY);
    // rename swaps the name in one step only within one file system, which holds for scratch files
    // made beside their target.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throwFileError(QStringLiteral("Cannot replace"), target, errno);
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace vork::FileOps
