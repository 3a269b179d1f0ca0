#include "db/FileOps.h"

#include "db/DbError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace vork::FileOps {

namespace {
[[noreturn]] void throwFileError(const QString& what, const QString& path, int err)
{
    int number = EngineError::DeviceIo;
    if (err == ENOSPC || err == EDQUOT)
        number = EngineError::DiskFull;
    else if (err == ENAMETOOLONG || err == EINVAL)
        number = EngineError::BadFileName;
    else if (err == ENOENT || err == ENOTDIR)
        number = EngineError::PathNotFound;
    throw DbError(number,
                  QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(strerror(err))));
}

void checkTargetFolder(const QString& target)
{
    const QFileInfo info(target);
    if (!isValidFileName(info.fileName()))
        throw DbError(EngineError::BadFileName, QStringLiteral("Bad file name '%1'").arg(target));
    if (!info.absoluteDir().exists())
        throw DbError(EngineError::PathNotFound, QStringLiteral("Path not found '%1'").arg(target));
}
} // namespace

bool isValidFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

QString scratchPathBeside(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

void copyFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw DbError(EngineError::FileNotFound, QStringLiteral("File not found '%1'").arg(source));
    checkTargetFolder(target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throwFileError(QStringLiteral("Cannot read"), source, errno);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwFileError(QStringLiteral("Cannot write"), target, errno);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throwFileError(QStringLiteral("Cannot read"), source, errno);
        if (out.write(chunk) != chunk.size())
            throwFileError(QStringLiteral("Cannot write"), target, errno);
    }
    if (!out.flush())
        throwFileError(QStringLiteral("Cannot write"), target, errno);
}

void replaceFile(const QString& source, const QString& target)
{
    checkTargetFolder(target);
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throwFileError(QStringLiteral("Cannot replace"), target, errno);
}

} // namespace vork::FileOps
