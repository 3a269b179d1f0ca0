/*
 * Reads and writes the league's fantasy teams in the "fantasy team names" table through a
 * Database, and enforces the rules a team must meet before it is written. A name the user gives is
 * resolved by find, which prefers the exact stored spelling and falls back to a case-insensitive
 * match; updates, deletes and renames then target that stored spelling with a binary collation, so
 * a row that differs only in case is never touched. Per-position counts are checked against
 * limitRanges, which re-reads the positions table on every call. save first normalises the raw
 * screen text (commas removed, blanks become 0, booleans become 1/0), then checks it, then writes
 * it.
 */
#include "league/FantasyTeams.h"

#include "core/DrafteeLimit.h"
#include "db/Database.h"

#include <algorithm>
#include <QLocale>

namespace vork {

namespace {
const QString kName = QStringLiteral("Team name");

QVariant number(const QVariant& value)
{
    const QString text = value.toString().remove(QLatin1Char(',')).trimmed();
    return text.isEmpty() ? QVariant(0) : QVariant(QLocale::c().toDouble(text));
}
} // namespace

// Index i means the same position in roundColumns, countColumns and countLabels (QB, RB, WR, TE,
// K, DT). The screen's six boxes and defaults' count table depend on this shared order.
const QStringList& FantasyTeams::roundColumns()
{
    static const QStringList columns{QStringLiteral("rec_QB"), QStringLiteral("rec_RB"),
                                     QStringLiteral("rec_WR"), QStringLiteral("rec_TE"),
                                     QStringLiteral("rec_K"),  QStringLiteral("rec_DT")};
    return columns;
}

const QStringList& FantasyTeams::countColumns()
{
    static const QStringList columns{QStringLiteral("limit_QB"), QStringLiteral("limit_RB"),
                                     QStringLiteral("limit_WR"), QStringLiteral("limit_TE"),
                                     QStringLiteral("limit_K"),  QStringLiteral("limit_DT")};
    return columns;
}

const QStringList& FantasyTeams::countLabels()
{
    static const QStringList labels{QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR"),
                                    QStringLiteral("TE"), QStringLiteral("K"),  QStringLiteral("DT/ST")};
    return labels;
}

QList<std::optional<FantasyTeams::LimitRange>> FantasyTeams::limitRanges() const
{
    // There is one slot per count column, and all start empty. A slot stays empty when positions
    // has no row whose code maps to it, and that position is then never checked.
    QList<std::optional<LimitRange>> ranges(countColumns().size());
    QSqlQuery q =
        m_db.query(QStringLiteral("select [code], [min_draftees], [max_draftees] from [positions]"));
    while (q.next()) {
        // limit_QB ... limit_DT: the column names the code (ST has none).
        const QString column = QStringLiteral("limit_") + q.value(0).toString().trimmed();
        // The match ignores case, so a code stored as "qb" still finds limit_QB.
        const auto found = std::find_if(countColumns().begin(), countColumns().end(), [&](const QString& c) {
            return c.compare(column, Qt::CaseInsensitive) == 0;
        });
        // A code that is not one of the six gets -1 and is skipped.
        const qsizetype index = found == countColumns().end() ? -1 : found - countColumns().begin();
        // When a column is already filled, the first row read for it wins and later rows with the
        // same code are ignored.
        if (index < 0 || ranges.at(index))
            continue;
        const DrafteeLimit max = DrafteeLimit::parse(q.value(2).toString());
        LimitRange range;
        range.low = q.value(1).toInt();
        // An unlimited maximum leaves high empty, so only the minimum applies.
        if (!max.unlimited()) {
            range.high = max.count();
            // The low end is clamped to the top so the range is never inverted. Example: min 3 and
            // max 2 give the range 2..2.
            range.low = std::min(range.low, *range.high);
        }
        ranges[index] = range;
    }
    return ranges;
}

std::optional<FantasyTeams::LimitProblem> FantasyTeams::limitProblem(const Team& team) const
{
    const QList<std::optional<LimitRange>> ranges = limitRanges();
    for (int i = 0; i < countColumns().size(); ++i) {
        if (!ranges.at(i))
            continue;
        const LimitRange& range = *ranges.at(i);
        // The count goes through number(), so a blank box is checked as 0.
        const int count = number(team.value(countColumns().at(i))).toInt();
        // A count is in range when it is at least low and either there is no top or it is at most
        // high. Example: with the range 1..3, a count of 0 fails and gives "QB limit must be from
        // 1 to 3".
        if (count >= range.low && (!range.high || count <= *range.high))
            continue;
        const QString& label = countLabels().at(i);
        QString message;
        // The wording follows the shape of the range: "at least" when there is no top, a single
        // value when both ends are equal, and "from..to" otherwise.
        if (!range.high)
            message = QStringLiteral("%1 limit must be at least %2").arg(label, QString::number(range.low));
        else if (range.low == *range.high)
            message = QStringLiteral("%1 limit must be %2").arg(label, QString::number(range.low));
        else
            message = QStringLiteral("%1 limit must be from %2 to %3")
                          .arg(label, QString::number(range.low), QString::number(*range.high));
        // Positions are checked in countColumns order, so only the first failing position is
        // reported.
        return LimitProblem{i, message};
    }
    return std::nullopt;
}

FantasyTeams::Team FantasyTeams::newTeam(bool dontUseTE) const
{
    Team t = defaults(dontUseTE);
    const QList<std::optional<LimitRange>> ranges = limitRanges();
    for (int i = 0; i < countColumns().size(); ++i) {
        if (!ranges.at(i))
            continue;
        // Each default count is raised to the minimum and then lowered to the maximum. Example: RB
        // 4 with the range 1..3 becomes 3, and with the range 5..U it becomes 5. A TE count of 0
        // set by dontUseTE is also raised when the league's TE minimum is above 0. Positions that
        // have no range keep their default.
        int count = std::max(t.value(countColumns().at(i)).toInt(), ranges.at(i)->low);
        if (ranges.at(i)->high)
            count = std::min(count, *ranges.at(i)->high);
        t[countColumns().at(i)] = count;
    }
    return t;
}

QStringList FantasyTeams::names() const
{
    QStringList out;
    QSqlQuery q = m_db.query(QStringLiteral("select [Team name] from [fantasy team names] order by rowid"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool FantasyTeams::sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QString> FantasyTeams::find(const QString& name) const
{
    // The input is trimmed, so spaces around a typed name do not prevent a match.
    const QString wanted = name.trimmed();
    const QStringList all = names();
    // The exact spelling first: a league may still hold two names that
    // differ only in the case of a letter outside A to Z.
    if (all.contains(wanted))
        return wanted;
    // The fallback returns the first stored name, in table order, that equals the input when case
    // is ignored.
    for (const QString& stored : all) {
        if (sameName(stored, wanted))
            return stored;
    }
    return std::nullopt;
}

FantasyTeams::Team FantasyTeams::team(const QString& name) const
{
    Team out;
    // The ordering term is true for a row whose name matches byte for byte. Such a row therefore
    // sorts first whenever the where clause admits several rows, and limit 1 keeps only it. When
    // no row matches, the map comes back empty.
    QSqlQuery q = m_db.query(QStringLiteral("select * from [fantasy team names] where [Team name] = ? "
                                            "order by ([Team name] = ? collate binary) desc limit 1"),
                             {name, name});
    if (q.next()) {
        const QSqlRecord row = q.record();
        for (int i = 0; i < row.count(); ++i)
            out.insert(row.fieldName(i), row.value(i));
    }
    return out;
}

FantasyTeams::Team FantasyTeams::defaults(bool dontUseTE)
{
    // Salary is a null QVariant, so it shows as empty. Computer control and the prompt are both
    // off.
    Team t{{kName, QString()},
           {QStringLiteral("owner"), QString()},
           {QStringLiteral("Co-Owner"), QString()},
           {QStringLiteral("team_salary"), QVariant()},
           {QStringLiteral("computer"), 0},
           {QStringLiteral("prompt"), 0}};
    // These are the counts in countColumns order: QB 2, RB 4, WR 4, TE 2, K 2, DT 2.
    const int counts[] = {2, 4, 4, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        t[roundColumns().at(i)] = 1;
        t[countColumns().at(i)] = counts[i];
    }
    if (dontUseTE) {
        t[QStringLiteral("rec_TE")] = 0;
        t[QStringLiteral("limit_TE")] = 0;
    }
    return t;
}

const QString& FantasyTeams::forbiddenCharacters()
{
    static const QString chars = QStringLiteral("\"'*?[]!-#&+/<>^");
    return chars;
}

bool FantasyTeams::isForbiddenCharacter(QChar c)
{
    return forbiddenCharacters().contains(c);
}

QString FantasyTeams::nameProblem(const QString& name)
{
    // The checks run in this order: blank, apostrophe, quote, then each character against the
    // forbidden list and the control characters, then length. Apostrophe and quote are tested on
    // their own before the loop so each gets a specific message.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Team name can not be blank");
    if (name.contains(QLatin1Char('\'')))
        return QStringLiteral("Team name can not contain an apostrophe");
    if (name.contains(QLatin1Char('"')))
        return QStringLiteral("Team name can not contain a quote");
    for (const QChar c : name) {
        if (isForbiddenCharacter(c))
            return QStringLiteral("Team name can not contain any of %1").arg(forbiddenCharacters());
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Team name can not contain control characters such as a tab or a line "
                                  "break");
    }
    // Length is measured after trimming, so "  Bears  " counts as 5 characters.
    if (name.trimmed().size() > kMaxNameLength)
        return QStringLiteral("Team name can be at most %1 characters").arg(kMaxNameLength);
    return {};
}

FantasyTeams::SaveResult FantasyTeams::save(Team& team, bool isNew, const QString& originalName,
                                            QString* refusal)
{
    // The text is written out only when the caller passed a pointer, and the given result is
    // returned either way.
    const auto refuse = [refusal](SaveResult result, const QString& text) {
        if (refusal)
            *refusal = text;
        return result;
    };
    if (isNew) {
        const QString name = team.value(kName).toString().trimmed();
        if (const QString problem = nameProblem(name); !problem.isEmpty())
            return refuse(SaveResult::Refused, problem);
        // This match ignores case, so "bears" is refused as a duplicate when "Bears" exists.
        if (find(name))
            return refuse(SaveResult::Duplicate, duplicateMessage());
        // The trimmed name is the one stored.
        team[kName] = name;
    } else {
        // The name is the key other tables refer to; it is not part of the row written.
        team.remove(kName);
    }
    // Normalisation happens in place on the caller's map. Example: a salary of "1,200" becomes
    // 1200.0, and a blank count becomes 0.
    team[QStringLiteral("team_salary")] = number(team.value(QStringLiteral("team_salary")));
    for (const QString& column : roundColumns() + countColumns())
        team[column] = number(team.value(column)).toInt();
    // Checkbox values, which may arrive as bools, are stored as 1 or 0.
    team[QStringLiteral("computer")] = team.value(QStringLiteral("computer")).toBool() ? 1 : 0;
    team[QStringLiteral("prompt")] = team.value(QStringLiteral("prompt")).toBool() ? 1 : 0;
    // The range check runs after normalisation, so a blank count is tested as 0. No write happens
    // when a count is out of range.
    if (const std::optional<LimitProblem> problem = limitProblem(team)) {
        if (!isNew)
            team[kName] = originalName;
        return refuse(SaveResult::OutOfRange, problem->message);
    }
    try {
        if (isNew) {
            // A new team is inserted. An existing team is updated by its original name, matched
            // byte for byte, and 0 rows updated means that row is gone.
            m_db.insertRow(QStringLiteral("fantasy team names"), team);
        } else if (m_db.updateRows(QStringLiteral("fantasy team names"), team,
                                   QStringLiteral("[Team name] = ? collate binary"), {originalName}) == 0) {
            return refuse(SaveResult::Missing, missingMessage(originalName));
        }
    } catch (const DbError& error) {
        // Only a duplicate-key error becomes a Duplicate result. Every other DbError propagates to
        // the caller.
        if (error.number() != EngineError::DuplicateKey)
            throw;
        return refuse(SaveResult::Duplicate, duplicateMessage());
    }
    if (!isNew)
        team[kName] = originalName;
    return SaveResult::Saved;
}

bool FantasyTeams::remove(const QString& name)
{
    const std::optional<QString> stored = find(name);
    // The stored spelling is resolved first and the delete matches it byte for byte, so a team
    // whose name differs only in case survives. The result is true only when a row was deleted.
    return stored && m_db.exec(QStringLiteral("delete from [fantasy team names] where [Team name] = ? "
                                              "collate binary"),
                               {*stored}) > 0;
}

void FantasyTeams::setAllComputer(bool computer)
{
    // There is no where clause, so every team is set.
    m_db.exec(QStringLiteral("update [fantasy team names] set [computer] = ?"), {computer ? 1 : 0});
}

void FantasyTeams::copyRounds(const Team& from)
{
    copyColumns(roundColumns(), from);
}

QString FantasyTeams::copyCounts(const Team& from)
{
    // Every team receives the same counts, so checking the source team once covers all of them.
    // When it fails, nothing is written.
    if (const std::optional<LimitProblem> problem = limitProblem(from))
        return problem->message;
    copyColumns(countColumns(), from);
    return {};
}

void FantasyTeams::copyColumns(const QStringList& columns, const Team& from)
{
    Team values;
    // Values are normalised the same way save normalises them, so blank boxes become 0.
    for (const QString& column : columns)
        values[column] = number(from.value(column)).toInt();
    // "1 = 1" matches every row, so all teams are updated.
    m_db.updateRows(QStringLiteral("fantasy team names"), values, QStringLiteral("1 = 1"));
}

QString FantasyTeams::renameRefusal(const QString& oldName, const QString& newName, QString* stored) const
{
    // The checks run in this order: the old team must exist, the new name must pass nameProblem,
    // it must differ from the stored spelling, and no other team may share it when case is
    // ignored.
    const std::optional<QString> found = find(oldName);
    if (!found)
        return missingMessage(oldName);
    const QString name = newName.trimmed();
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return problem;
    // The comparison is byte for byte, so a rename that changes only letter case, such as "bears"
    // to "Bears", is allowed.
    if (name == *found)
        return QStringLiteral("The new name is the same as the old one.  The team was not renamed.");
    for (const QString& other : names()) {
        // The team itself is skipped, so its own case variant does not count as a clash.
        if (other != *found && sameName(other, name))
            return QStringLiteral("There already is a fantasy team named '%1'.  The team was not renamed.")
                .arg(other);
    }
    // The stored spelling is handed back only when the rename is allowed.
    if (stored)
        *stored = *found;
    return {};
}

void FantasyTeams::writeName(const QString& stored, const QString& newName)
{
    // The match on the stored spelling is byte for byte, so only that team's row is renamed.
    m_db.exec(QStringLiteral("update [fantasy team names] set [team name] = ? where [team name] = ? "
                             "collate binary"),
              {newName, stored});
}

} // namespace vork
