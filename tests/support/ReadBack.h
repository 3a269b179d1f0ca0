#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vork::test {

// A text file as written (empty when it cannot be read).
inline QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a poppler tool prints for a PDF (pdftotext -layout keeps the columns'
// layout); a failure is a text no check finds its words in.
inline QString poppler(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace vork::test
