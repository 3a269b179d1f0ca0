#pragma once

#include <optional>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace vork {

class Database;

// The league's fantasy teams (fantasy team names), in table order, with the
// rules of the Fantasy Teams screen and of Rename Fantasy Team.
class FantasyTeams
{
public:
    using Team = QMap<QString, QVariant>; // column -> value

    explicit FantasyTeams(Database& db) : m_db(db) {}

    // Names in table order.
    QStringList names() const;
    Team team(const QString& name) const;
    // A new team's values: no names, salary empty, rounds 1, counts 2/4/4/2/2/2;
    // with tight ends not used, 0 for the two TE values.
    static Team defaults(bool dontUseTE);

    static const QString& forbiddenCharacters();
    static QString withoutForbiddenCharacters(const QString& text);
    // The refusal of a team name, or empty.
    static QString nameProblem(const QString& name);
    static QString duplicateMessage()
    {
        return QStringLiteral("Can't have duplicate team names; record not saved.");
    }

    enum class SaveResult
    {
        Saved,
        Refused,
        Duplicate
    };
    // Writes a team (insert when `isNew`, else update of `originalName`); empty
    // salary, rounds and counts become 0. Refusals are returned with their text.
    SaveResult save(Team& team, bool isNew, const QString& originalName, QString* refusal = nullptr);
    void remove(const QString& name);
    void setAllComputer(bool computer);
    // The six rounds-to-wait or per-position counts of one team, to every team.
    void copyRounds(const Team& from);
    void copyCounts(const Team& from);
    // Renames a team in all three tables at once. Returns the refusal, if any.
    QString rename(const QString& oldName, const QString& newName);

    // The draft-state question Delete asks after its first one, or empty.
    QString deleteWarning() const;

    static const QStringList& roundColumns();
    static const QStringList& countColumns();

private:
    void copyColumns(const QStringList& columns, const Team& from);

    Database& m_db;
};

} // namespace vork
