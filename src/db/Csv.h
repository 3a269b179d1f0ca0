#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vork {

// Comma-separated text as written by spreadsheets: fields may be quoted with
// double quotes, a quote inside a quoted field is doubled.
class Csv
{
public:
    static QList<QStringList> parse(const QString& text);
    // Reads a UTF-8 file; throws DbError 53 when it cannot be read.
    static QList<QStringList> readFile(const QString& path);
    static QString formatRow(const QStringList& fields);
};

} // namespace vork
