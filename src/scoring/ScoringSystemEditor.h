#pragma once

#include <optional>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vork {

class Database;

// The rows of the scoring system that one screen edits (the player positions,
// or DT and ST), one shown at a time, with its pending changes.
class ScoringSystemEditor
{
public:
    enum class Rows
    {
        Players,
        Teams
    };

    ScoringSystemEditor(Database& db, Rows rows, QStringList columns);

    // Positions in the order the rows are shown.
    QStringList positions() const { return m_positions; }
    QString current() const { return m_current; }
    // Shows the position's row, writing pending changes first; false when absent.
    bool moveTo(const QString& position);

    // A field's text: what the user typed, or the stored value as shown
    // (rounded to at most four decimals).
    QString text(const QString& column) const { return m_values.value(column); }
    void setText(const QString& column, const QString& text);
    bool changed() const { return m_changed; }
    // How a stored constant is shown: in full, rounded to at most four
    // decimals, without trailing zeros.
    static QString shownNumber(const QVariant& value);

    struct Refusal
    {
        QString column; // the field to correct
        QString message;
    };
    // Checks every field (an empty one counts 0): a text that is not a number
    // is refused. Empty when all fields may be written.
    std::optional<Refusal> check() const;
    // Writes the shown row: a field the user typed gets the typed number (an
    // empty one 0), the others keep their stored value exactly. Call check() first.
    void save();
    // Forgets the pending changes.
    void discard();

    // Copies the shown row's constants (not its baseline) to every player
    // position and its graduated tables to the other player positions.
    void applyToAllPositions();

private:
    void load(const QString& position);
    // What the shown row is to hold for a column.
    QVariant valueOf(const QString& column) const;

    Database& m_db;
    Rows m_rows;
    QStringList m_columns;
    QStringList m_positions;
    QString m_current;
    QMap<QString, QString> m_values;  // as shown or typed
    QMap<QString, QVariant> m_stored; // as read
    QMap<QString, QString> m_shown;   // the text first shown for each stored value
    bool m_changed = false;
};

} // namespace vork
