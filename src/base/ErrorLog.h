#pragma once

#include <QDateTime>
#include <QString>

namespace vork {

// The error log vorkerr.txt in the install folder: four lines per error,
// appended, never truncated.
namespace ErrorLog {

QString path(const QString& installPath);
QString entry(const QDateTime& when, int number, const QString& description);
// Appends one entry; returns the reason when the log could not be written.
QString append(const QString& installPath, int number, const QString& description,
               const QDateTime& when = QDateTime::currentDateTime());

} // namespace ErrorLog
} // namespace vork
