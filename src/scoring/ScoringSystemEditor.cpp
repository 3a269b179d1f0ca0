/*
 * Edits the Scoring System table one position row at a time, for either the player positions or DT
 * and ST. load() reads a row into three maps: the stored values, the text first shown for each,
 * and the current text, which setText() changes. save() writes each column through valueOf() to
 * the same lowest-rowid row that load() reads, then reloads. moveTo() saves pending edits before
 * switching rows. applyToAllPositions() copies constants and graduated-table detail rows to the
 * other player positions inside one transaction.
 */
#include "scoring/ScoringSystemEditor.h"

#include "db/Database.h"
#include "db/Positions.h"

#include <QLocale>

namespace vork {

namespace {
// This filter is pasted into the SQL text. Teams means DT or ST; Players means every other
// position.
QString rowFilter(ScoringSystemEditor::Rows rows)
{
    return rows == ScoringSystemEditor::Rows::Players
               ? QStringLiteral("[position] <> 'DT' and [position] <> 'ST'")
               : QStringLiteral("[position] = 'DT' or [position] = 'ST'");
}
} // namespace

// Rounds to four decimals in the C locale, then strips trailing zeros and any trailing point. For
// example, 0.123456 becomes "0.1235", 3.0 becomes "3.0000" and then "3", and a null value becomes
// an empty string.
QString ScoringSystemEditor::shownNumber(const QVariant& value)
{
    if (value.isNull())
        return {};
    QString text = QLocale::c().toString(value.toDouble(), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0", so it is shown
    // as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

ScoringSystemEditor::ScoringSystemEditor(Database& db, Rows rows, QStringList columns)
    : m_db(db), m_rows(rows), m_columns(std::move(columns))
{
    // Positions are listed in rowid order. When none match, nothing is loaded and current() stays
    // empty.
    QSqlQuery q = m_db.query(QStringLiteral("select [position] from [Scoring System] where %1 order by rowid")
                                 .arg(rowFilter(m_rows)));
    while (q.next())
        m_positions << q.value(0).toString();
    if (!m_positions.isEmpty())
        load(m_positions.first());
}

void ScoringSystemEditor::load(const QString& position)
{
    QStringList columns;
    for (const QString& column : m_columns)
        columns << bracket(column);
    // "limit 1" with rowid order selects the same row that save() updates through min(rowid).
    QSqlQuery q = m_db.query(
        QStringLiteral("select %1 from [Scoring System] where [position] = ? order by rowid limit 1")
            .arg(columns.join(u',')),
        {position});
    m_values.clear();
    m_stored.clear();
    m_shown.clear();
    // When the position has no row, all three maps stay empty, so every field shows empty text.
    if (q.next()) {
        for (int i = 0; i < m_columns.size(); ++i) {
            m_stored.insert(m_columns.at(i), q.value(i));
            m_shown.insert(m_columns.at(i), shownNumber(q.value(i)));
        }
    }
    // The editing text starts as the shown text, so a fresh row reports no changes.
    m_values = m_shown;
    m_current = position;
    m_changed = false;
}

bool ScoringSystemEditor::moveTo(const QString& position)
{
    for (const QString& p : m_positions) {
        // The match ignores case, but the row is loaded under the stored spelling, not the
        // argument's.
        if (p.compare(position, Qt::CaseInsensitive) == 0) {
            if (m_changed)
                save();
            load(p);
            return true;
        }
    }
    return false;
}

void ScoringSystemEditor::setText(const QString& column, const QString& text)
{
    // Retyping the current text changes nothing. Typing back a value after an edit still leaves
    // the row marked changed.
    if (m_values.value(column) == text)
        return;
    m_values[column] = text;
    m_changed = true;
}

std::optional<ScoringSystemEditor::Refusal> ScoringSystemEditor::check() const
{
    // Empty fields are skipped and later written as 0. The first column, in m_columns order, whose
    // trimmed text the C locale cannot read is the one refused, so "1,5" is refused.
    for (const QString& column : m_columns) {
        const QString text = m_values.value(column).trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        QLocale::c().toDouble(text, &ok);
        if (!ok)
            return Refusal{
                column, QStringLiteral("'%1' is not a number.  Please correct it before saving.").arg(text)};
    }
    return std::nullopt;
}

QVariant ScoringSystemEditor::valueOf(const QString& column) const
{
    // For example, stored 0.123456 is shown as "0.1235". If it is left as is, or typed again as
    // "0.1235", the full 0.123456 is written back. A null stored value always falls through to the
    // text conversion.
    const QString text = m_values.value(column).trimmed();
    // A value shown but not typed over is written back as it was read: the
    // screen rounds it for showing, and rounding is not an edit.
    if (text == m_shown.value(column) && !m_stored.value(column).isNull())
        return m_stored.value(column);
    return text.isEmpty() ? 0.0 : QLocale::c().toDouble(text);
}

void ScoringSystemEditor::save()
{
    QMap<QString, QVariant> values;
    for (const QString& column : m_columns)
        values[column] = valueOf(column);
    // Only the lowest-rowid row for the position is written.
    m_db.updateRows(QStringLiteral("Scoring System"), values,
                    QStringLiteral("rowid = (select min(rowid) from [Scoring System] where [position] = ?)"),
                    {m_current});
    // Reloading refreshes the stored and shown maps from the database, so later valueOf() calls
    // return the values just written.
    load(m_current); // shows what is stored now, empty fields as 0
}

void ScoringSystemEditor::discard()
{
    load(m_current);
}

void ScoringSystemEditor::applyToAllPositions()
{
    const QStringList& players = playerPositions();
    // Written together, so that no position is left half copied.
    Transaction transaction(m_db);
    // Saving first puts the edits into the stored map. valueOf() then returns those stored values
    // for the copy that follows.
    save();
    QMap<QString, QVariant> values;
    for (const QString& column : m_columns) {
        // The comparison ignores case and leaves fp_adjustment out, so each position keeps its own
        // baseline.
        if (column.compare(QLatin1String("fp_adjustment"), Qt::CaseInsensitive) != 0)
            values[column] = valueOf(column);
    }
    // This writes every player row, the current one included, with no rowid limit.
    m_db.updateRows(QStringLiteral("scoring system"), values,
                    QStringLiteral("[position] <> 'DT' and [position] <> 'ST'"));
    // This removes every detail row not belonging to the current position, whatever its group, DT
    // and ST included.
    m_db.exec(QStringLiteral("delete from [scoring system detail] where [position] <> ?"), {m_current});
    m_db.exec(QStringLiteral("delete from [temp scoring system detail]"));
    // The temp table now holds only the current position's detail rows. They are copied from it
    // because the insert below reads and writes the detail table.
    m_db.exec(QStringLiteral("insert into [temp scoring system detail] select [scoring system detail].* "
                             "from [scoring system detail]"));
    // Each other player position, matched ignoring case, receives a copy of all the current
    // position's detail rows under its own name.
    for (const QString& position : players) {
        if (position.compare(m_current, Qt::CaseInsensitive) == 0)
            continue;
        m_db.exec(QStringLiteral(
                      "insert into [scoring system detail] ([position], [scoring code], [Starting Value], "
                      "[ending value], [points]) select ?, [scoring code], [Starting Value], [ending value], "
                      "[points] from [temp scoring system detail]"),
                  {position});
    }
    transaction.commit();
}

} // namespace vork
