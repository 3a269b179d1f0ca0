#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vork {

// A file that cannot be read as a table of players: the message says why in
// plain words, for the user.
class NotATable : public std::runtime_error
{
public:
    explicit NotATable(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One data row of a table file and the line of the file it starts on.
struct TableRow
{
    int line = 0;
    QStringList cells;
};

// A CSV or TSV file as spreadsheets and projection sites write it: fields in
// double quotes may hold separators, doubled quotes and line breaks; the
// separator (comma, semicolon or tab) is the one the header line uses most.
// Blank lines and copies of the header further down (pages pasted together)
// are left out. A header may be two lines: group headings ("Passing", with
// empty cells after each) over captions that repeat under each group.
class TableFile
{
public:
    // Reads a file; DbError 53 when it cannot be read, NotATable when it is
    // no table.
    static TableFile read(const QString& path);
    // The same from the file's bytes; `name` is what messages call it.
    static TableFile parse(const QByteArray& bytes, const QString& name);

    QChar separator() const { return m_separator; }
    // The caption of each column, and the group heading above it (empty
    // when the header is one line or the column has none).
    const QStringList& captions() const { return m_captions; }
    const QStringList& groups() const { return m_groups; }
    bool hasGroupRow() const { return m_hasGroupRow; }
    // The header as one line of text: what a remembered mapping is keyed on.
    QString headerKey() const;
    const QList<TableRow>& rows() const { return m_rows; }
    // Copies of the header skipped inside the data.
    int repeatedHeaders() const { return m_repeatedHeaders; }

private:
    QChar m_separator = QLatin1Char(',');
    QStringList m_captions;
    QStringList m_groups;
    bool m_hasGroupRow = false;
    QList<TableRow> m_rows;
    int m_repeatedHeaders = 0;
};

} // namespace vork
