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

    // The longest team name, typed or given to vork-cli.
    static constexpr int kMaxNameLength = 20;

    // Names in table order.
    QStringList names() const;
    // Team names are compared without regard to case, for every letter (the
    // database's NOCASE folds only A to Z, so it is not asked). Every lookup by
    // a name the user gave goes through here.
    static bool sameName(const QString& a, const QString& b);
    // A key that two names share exactly when sameName holds, for maps.
    static QString nameKey(const QString& name) { return name.toCaseFolded(); }
    // The stored spelling of the team the user means, if there is one.
    std::optional<QString> find(const QString& name) const;
    Team team(const QString& name) const;
    // A new team's values: no names, salary empty, rounds 1, counts 2/4/4/2/2/2;
    // with tight ends not used, 0 for the two TE values.
    static Team defaults(bool dontUseTE);
    // The defaults with each count brought into the league's range, so a
    // new team can be saved as it is offered.
    Team newTeam(bool dontUseTE) const;

    // The counts the league allows at each position of countColumns(): its
    // positions' minimum to maximum draftees; no top for "U", nothing when
    // the league has no row for the position.
    struct LimitRange
    {
        int low = 0;
        std::optional<int> high;
    };
    QList<std::optional<LimitRange>> limitRanges() const;
    // The first count outside its range: its index in countColumns() and
    // the refusal naming the range.
    struct LimitProblem
    {
        int index = 0;
        QString message;
    };
    std::optional<LimitProblem> limitProblem(const Team& team) const;
    // "QB" ... "K", "DT/ST": the counts as the screen labels them.
    static const QStringList& countLabels();

    // The keys the team-name boxes drop as they are typed.
    static const QString& forbiddenCharacters();
    static bool isForbiddenCharacter(QChar c);
    // The refusal of a team name, or empty: blank, an apostrophe or a quote
    // (which typing cannot give but pasting can), the other characters the
    // boxes drop, control characters, more than kMaxNameLength characters.
    static QString nameProblem(const QString& name);
    static QString duplicateMessage()
    {
        return QStringLiteral("Can't have duplicate team names; record not saved.");
    }
    static QString missingMessage(const QString& name)
    {
        return QStringLiteral("There is no fantasy team named '%1'").arg(name);
    }

    enum class SaveResult
    {
        Saved,
        Refused,    // the name is not allowed
        OutOfRange, // a count is outside the league's range (limitProblem says which)
        Duplicate,  // another team has the name
        Missing     // the team to update is no longer there
    };
    // Writes a team: a new one (`isNew`) is inserted under the name it
    // carries; an existing one, `originalName`, keeps its name whatever the
    // values say, since only a rename may change it. Empty salary, rounds and
    // counts become 0; a count outside the league's range is refused.
    // Refusals are returned with their text.
    SaveResult save(Team& team, bool isNew, const QString& originalName, QString* refusal = nullptr);
    // Deletes the team; false when there is none of that name.
    bool remove(const QString& name);
    void setAllComputer(bool computer);
    // The six rounds-to-wait or per-position counts of one team, to every team.
    void copyRounds(const Team& from);
    // Refused (with the refusal returned) when a count is outside its range.
    QString copyCounts(const Team& from);
    // Why the team cannot be renamed (including a new name that changes
    // nothing), or empty with its stored name in *stored. The draft's
    // writer renames it (DraftBook::renameTeam), on its slots and players too.
    QString renameRefusal(const QString& oldName, const QString& newName, QString* stored) const;
    // The team's row only, inside the rename's transaction.
    void writeName(const QString& stored, const QString& newName);

    static const QStringList& roundColumns();
    static const QStringList& countColumns();

private:
    void copyColumns(const QStringList& columns, const Team& from);

    Database& m_db;
};

} // namespace vork
