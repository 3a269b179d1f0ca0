/*
 * Appends numbered error entries to vorkerr.txt in the install folder, each stamped with the
 * system locale's short date and time. append returns an empty string on success, or Qt's error
 * text on failure.
 */
#include "base/ErrorLog.h"

#include <QFile>
#include <QLocale>

namespace vork::ErrorLog {

QString path(const QString& installPath)
{
    return installPath + QStringLiteral("vorkerr.txt");
}

QString entry(const QDateTime& when, int number, const QString& description)
{
    const QLocale locale = QLocale::system();
    return QStringLiteral("*** %1 %2  Initial Version ***\r\nError #: %3\r\nDescription: %4\r\n \r\n")
        .arg(locale.toString(when.date(), QLocale::ShortFormat),
             locale.toString(when.time(), QLocale::ShortFormat))
        .arg(number)
        .arg(description);
}

QString append(const QString& installPath, int number, const QString& description, const QDateTime& when)
{
    QFile log(path(installPath));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return log.errorString();
    const QByteArray bytes = entry(when, number, description).toUtf8();
    // A short write or a failed flush is reported as well, so a partly written entry does not pass
    // silently.
    if (log.write(bytes) != bytes.size() || !log.flush())
        return log.errorString();
    return {};
}

} // namespace vork::ErrorLog
