#pragma once

#include <QList>
#include <QString>

namespace vork {

// The type-ahead search of the pick lists: the user types a name and the
// list goes to the first undrafted player it could be, or to none when no
// undrafted player's name begins with what was typed.
class PlayerSearch
{
public:
    struct Row
    {
        QString name; // "Last, First", the list sorted by it
        bool drafted = false;
    };

    explicit PlayerSearch(QList<Row> rows = {}) : m_rows(std::move(rows)) {}
    void setRows(QList<Row> rows) { m_rows = std::move(rows); }

    const QString& text() const { return m_text; }
    void clear() { m_text.clear(); }

    // Keys the search takes: letters and the marks names are written with
    // (space, apostrophe, comma, hyphen, period).
    static bool takes(QChar c);
    // Appends `c` (ignored unless taken, `current` returned) and returns the
    // row to go to, -1 when no undrafted player fits the text.
    int type(QChar c, int current);
    // Removes the last character and returns the row to go to (-1: none).
    int backspace();

private:
    // First row from `from` that is not drafted and whose name starts with
    // the text (like "S*"), or sorts at or after it (">= S").
    int firstStartingWith(int from) const;
    int firstAtOrAfter() const;
    // A single letter that no name starts with goes to the names after it;
    // a longer text that fits nobody finds nobody.
    int firstStartingWithOrAfter() const;

    QList<Row> m_rows;
    QString m_text;
};

} // namespace vork
