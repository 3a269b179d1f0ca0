/*
 * Turns comma-separated text into rows of string fields and back. parse walks the text one
 * character at a time, tracking whether it is inside quotes and whether the current line has begun
 * a field. readFile decodes a file as UTF-8 and hands it to parse. formatRow quotes only the
 * fields that parse would otherwise split.
 */
#include "db/Csv.h"

#include "db/DbError.h"

#include <QFile>

namespace vork {

QList<QStringList> Csv::parse(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Lets a line holding only "" give one empty field, while a blank line gives no row.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote, so "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting even in mid-field; text after the closing quote joins the same
        // field.
        if (c == QLatin1Char('"')) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CRLF counts as one line break, not two.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (fieldStarted || !field.isEmpty() || !row.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Keeps the last row when the text does not end in a line break.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

QList<QStringList> Csv::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(EngineError::FileNotFound,
                      QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
    return parse(QString::fromUtf8(file.readAll()));
}

QString Csv::formatRow(const QStringList& fields)
{
    QStringList out;
    for (const QString& field : fields) {
        // Only commas, quotes and line breaks force quoting, the characters parse treats
        // specially.
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
            QString escaped = field;
            escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + escaped + QLatin1Char('"');
        } else {
            out << field;
        }
    }
    return out.join(QLatin1Char(','));
}

} // namespace vork
