/*
 * Turns a text file's bytes into a TableFile. It decodes them to text, picks the separator from
 * the first line that holds anything, and splits the text into records with quote handling. It
 * then trims cells, drops blank records, reads a one- or two-line header and fixes the column
 * count. The remaining records become rows, and copies of the header among them are skipped. Each
 * rejection throws NotATable with a message for the user; a file that cannot be read throws
 * DbError. The helpers compare cells after trimming, and captions without regard to case.
 */
#include "exchange/TableFile.h"

#include "db/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace vork {

namespace {

// A record before blank filtering, with the line its first cell starts on.
struct Record
{
    int line = 0;
    QStringList cells;
};

bool isBlank(const QStringList& cells)
{
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

bool looksNumeric(const QString& cell)
{
    bool ok = false;
    // Commas are dropped first so "1,234" counts as a number; an empty cell does not.
    QString(cell).remove(QLatin1Char(',')).toDouble(&ok);
    return ok;
}

int numericCells(const QStringList& cells)
{
    int n = 0;
    for (const QString& cell : cells)
        if (looksNumeric(cell.trimmed()))
            ++n;
    return n;
}

int filledCells(const QStringList& cells)
{
    int n = 0;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            ++n;
    return n;
}

// Compares trimmed, lowercased, non-empty cells, so "Yds" under two groups counts as a repeat.
bool hasRepeats(const QStringList& cells)
{
    QStringList seen;
    for (const QString& cell : cells) {
        const QString key = cell.trimmed().toLower();
        if (key.isEmpty())
            continue;
        if (seen.contains(key))
            return true;
        seen << key;
    }
    return false;
}

bool sameCells(const QStringList& a, const QStringList& b)
{
    // Missing cells read as empty, so lists that differ only by trailing empty cells compare
    // equal.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a.value(i).trimmed().compare(b.value(i).trimmed(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Text from bytes: a byte-order mark decides (UTF-8 or UTF-16, as some
// spreadsheets save "Unicode text"), else UTF-8, else the single-byte
// encoding older programs write.
QString decode(const QByteArray& bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    // Latin-1 maps every byte to one character, so this fallback cannot fail.
    if (decoder.hasError())
        text = QString::fromLatin1(bytes);
    // Drops a leading byte-order mark if one is still in the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The separator the first line that holds anything uses most outside quotes.
QChar detectSeparator(const QString& text)
{
    const QChar candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    bool seenText = false;
    // A quote toggles the quoted state, so separators inside a quoted field are not counted.
    // Leading blank lines are passed over because a line break stops the scan only after text has
    // been seen.
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            seenText = true;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (seenText)
                break;
            continue;
        }
        if (!c.isSpace())
            seenText = true;
        for (int i = 0; i < 3; ++i)
            if (c == candidates[i])
                ++counts[i];
    }
    // Ties go to the earlier candidate: comma, then semicolon, then tab. Example: "a;b,c;d" counts
    // 1 comma and 2 semicolons, so semicolon wins.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    // A null QChar means no candidate appeared, and parse rejects the file.
    return counts[best] > 0 ? candidates[best] : QChar();
}

QList<Record> records(const QString& text, QChar separator)
{
    QList<Record> out;
    Record record;
    QString field;
    bool quoted = false;
    int line = 1;
    record.line = 1;
    const auto endRecord = [&] {
        record.cells << field;
        out << record;
        record = Record{};
        field.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Line feeds are counted even inside quotes, so a record after a quoted line break gets
        // its true starting line.
        if (c == QLatin1Char('\n'))
            ++line;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes becomes one literal quote.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                continue; // a quoted line break keeps its line feed only
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but spaces came before it, and those
        // spaces are dropped. A quote later in a field stays as text.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            quoted = true;
            field.clear();
        } else if (c == separator) {
            record.cells << field;
            field.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    continue; // the line feed ends the record
                ++line;       // a lone carriage return ends a line too
            }
            endRecord();
            // The next record starts on the line just counted.
            record.line = line;
        } else {
            field += c;
        }
    }
    // A last line without a line break still becomes a record; an empty line after the final break
    // adds none.
    if (!field.isEmpty() || !record.cells.isEmpty())
        endRecord();
    return out;
}

} // namespace

TableFile TableFile::read(const QString& path)
{
    QFile file(path);
    // A file that exists but will not open is reported as a permission error, and an absent one as
    // not found.
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(file.exists() ? EngineError::PermissionDenied : EngineError::FileNotFound,
                      QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DbError(EngineError::DeviceIo,
                      QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
    return parse(bytes, QFileInfo(path).fileName());
}

TableFile TableFile::parse(const QByteArray& bytes, const QString& name)
{
    // UTF-16 text holds zero bytes, so text that starts with a UTF-16 byte-order mark is exempt
    // from the binary check.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // Only the first 64 KiB are searched for a zero byte.
    if (!utf16 && bytes.left(64 * 1024).contains('\0'))
        throw NotATable(
            QStringLiteral("The file %1 is not a table of players: it holds binary data, not text.")
                .arg(name));
    const QString text = decode(bytes);
    if (text.trimmed().isEmpty())
        throw NotATable(QStringLiteral("The file %1 is empty.").arg(name));
    const QChar separator = detectSeparator(text);
    if (separator.isNull())
        throw NotATable(QStringLiteral("The file %1 is not a table of players: its first line has no commas, "
                                       "semicolons or tabs between columns.")
                            .arg(name));

    QList<Record> all;
    // Cells are trimmed before the blank test, so a line of only separators and spaces is dropped.
    for (Record& record : records(text, separator)) {
        for (QString& cell : record.cells)
            cell = cell.trimmed();
        if (!isBlank(record.cells))
            all << record;
    }
    TableFile table;
    table.m_separator = separator;
    const Record header = all.value(0);
    // Fewer than two filled cells means the first line names at most one column.
    if (filledCells(header.cells) < 2)
        throw NotATable(QStringLiteral("The file %1 is not a table of players: its first line names only one "
                                       "column.")
                            .arg(name));
    // More than half numeric counts as data. Example: 3 numbers among 5 filled cells gives 6 > 5,
    // so the file is rejected.
    if (numericCells(header.cells) * 2 > filledCells(header.cells))
        throw NotATable(QStringLiteral("The file %1 has no header line: its first line should name the "
                                       "columns (Player, Team, Pos ...), not hold numbers.")
                            .arg(name));

    // Group headings: a first line with gaps, over a line of captions with
    // no numbers that repeats captions or names more columns.
    qsizetype first = 1;
    QStringList groupRow;
    QStringList captionRow = header.cells;
    if (all.size() > 1) {
        const QStringList& next = all.at(1).cells;
        // Example: "Passing,,,Rushing,," (2 of 6 cells filled) over "Player,Yds,TD,Yds,TD,Att" has
        // gaps and no numbers, and it repeats Yds, so the first line becomes the group row.
        const bool gaps = filledCells(header.cells) < std::max(header.cells.size(), next.size());
        if (gaps && numericCells(next) == 0 && numericCells(header.cells) == 0 &&
            (hasRepeats(next) || filledCells(next) > filledCells(header.cells))) {
            groupRow = header.cells;
            captionRow = next;
            first = 2;
        }
    }
    // The width is the wider header line, less trailing columns that are empty in both lines.
    qsizetype width = std::max(groupRow.size(), captionRow.size());
    while (width > 0 && captionRow.value(width - 1).isEmpty() && groupRow.value(width - 1).isEmpty())
        --width;
    QString group;
    for (qsizetype i = 0; i < width; ++i) {
        const QString heading = groupRow.value(i);
        QString caption = captionRow.value(i);
        // A heading carries over to the empty cells after it, so each caption gets the nearest
        // heading at or to its left.
        if (!heading.isEmpty())
            group = heading;
        if (caption.isEmpty() && !heading.isEmpty()) {
            // A column named on the first line only ("Player" over nothing).
            table.m_captions << heading;
            table.m_groups << QString();
            continue;
        }
        table.m_captions << caption;
        table.m_groups << (groupRow.isEmpty() ? QString() : group);
    }
    table.m_hasGroupRow = !groupRow.isEmpty();

    for (qsizetype i = first; i < all.size(); ++i) {
        const Record& record = all.at(i);
        // A data line equal to either header line, trimmed and ignoring case, is counted in
        // m_repeatedHeaders instead of kept.
        if (sameCells(record.cells, captionRow) ||
            (!groupRow.isEmpty() && sameCells(record.cells, groupRow))) {
            ++table.m_repeatedHeaders;
            continue;
        }
        // Rows are cut or padded with empty cells to exactly width cells, one for each caption.
        QStringList cells = record.cells.mid(0, width);
        while (cells.size() < width)
            cells << QString();
        table.m_rows << TableRow{record.line, cells};
    }
    // Raised when every line after the header was blank or a repeated header.
    if (table.m_rows.isEmpty())
        throw NotATable(QStringLiteral("The file %1 has a header line but no rows of players.").arg(name));
    return table;
}

QString TableFile::headerKey() const
{
    QStringList parts;
    for (qsizetype i = 0; i < m_captions.size(); ++i)
        parts << (m_groups.value(i).isEmpty() ? m_captions.at(i)
                                              : m_groups.at(i) + QLatin1Char('/') + m_captions.at(i))
                     .toLower();
    return parts.join(QLatin1Char('|'));
}

} // namespace vork
