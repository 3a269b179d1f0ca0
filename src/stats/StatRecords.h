#pragma once

#include <algorithm>
#include <optional>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vork {

class Database;

// One Player info row as a screen edits it: column name -> value.
using Record = QMap<QString, QVariant>;

// The Player info rows one statistics screen browses: the players (every
// position but DT, ST and TO, newest season first) or the team units (DT, ST,
// TO). Keeps the order of the screen's list, the current row, the find
// criterion, and writes rows through the whole save check.
class StatRecords
{
public:
    enum class Kind
    {
        Players,
        Teams
    };

    StatRecords(Database& db, Kind kind, int currentYear);

    Kind kind() const { return m_kind; }
    void reload();
    qsizetype count() const { return m_rowids.size(); }
    qsizetype index() const { return m_index; }
    bool atRow() const { return m_index >= 0 && m_index < m_rowids.size(); }
    qint64 rowid() const { return atRow() ? m_rowids.at(m_index) : 0; }
    // The current row (empty when there is none).
    Record current() const;
    bool moveTo(qsizetype index);
    bool moveToRowid(qint64 rowid);
    void moveFirst() { moveTo(count() > 0 ? 0 : -1); }
    void moveLast() { moveTo(count() - 1); }

    // "&Next"/"&Prev": the next or previous row of the current season.
    bool nextCurrentSeason(bool forward);
    // The shown player's row of a season; false when he has none.
    bool moveToSeason(int year);
    // The seasons shown (the current year and the three before it) for which
    // the shown player has a row.
    QList<int> seasonsOfCurrent() const;

    struct Criterion
    {
        QString lastName, firstName; // may hold * and ?; empty means any
        QString position, team;      // empty means any
        std::optional<int> year;     // the team screen's optional year
    };
    // Finds the first match from the top; false (and stays) when none.
    bool find(const Criterion& criterion);
    bool hasCriterion() const { return m_criterion.has_value(); }
    // FindNext / FindPrior with the kept criterion; false when none is left.
    bool findAgain(bool forward);
    // The first match of the kept criterion.
    bool refind();
    // Puts the cursor between rows (-1 .. count), for a search that follows.
    void placeAt(qsizetype index) { m_index = std::clamp<qsizetype>(index, -1, m_rowids.size()); }

    struct Refusal
    {
        QString field;   // column to put the cursor on
        QString message; // shown with the warning icon, title "Error"
    };
    struct SaveOptions
    {
        bool isNew = false;
        bool pointsTyped = false;   // the user typed the fantasy points
        bool adjustedTyped = false; // the user typed the adjusted points
    };
    // The save check, then the write (with the rename of the player's other
    // seasons) in one transaction. On success the record gets what the check
    // filled in (bye week, sort key, zeros, points) and becomes current.
    std::optional<Refusal> save(Record& record, const SaveOptions& options);

    // "Lock Stats" on its own: written without the save check.
    void setLocked(qint64 rowid, bool locked);

    // Every season of a player, then the first row (or the criterion's first match).
    void removePlayer(const QString& lastName, const QString& firstName);
    // One team row, then the next row (or the criterion's next match); past the
    // end, the last row (or the criterion's last match).
    void removeRow(qint64 rowid);

    // The eight list flags of one season's row.
    void setFlags(int year, const QString& lastName, const QString& firstName, const QList<bool>& flags);
    QList<bool> flags(int year, const QString& lastName, const QString& firstName);

    struct ListEntry
    {
        QString code, name;
    };
    // The NFL teams by name, for the team combos.
    static QList<ListEntry> nflTeams(Database& db);
    static bool isNflTeam(Database& db, const QString& code);
    // The positions a screen of this kind keeps (players: all but DT, ST and
    // TO; teams: those three), by sort order or by code.
    static QList<ListEntry> positions(Database& db, Kind kind, bool byCode = false);
    // Whether the player already has a row for the season.
    static bool hasRecord(Database& db, const QString& lastName, const QString& firstName, int year);
    // Field goals made: the sum of the four distances.
    static int fieldGoalsMade(const QList<int>& byDistance);

    // Translates the wildcards a user types (* and ?) into a LIKE pattern.
    static QString likePattern(const QString& typed);
    // Statistic columns set to 0 when left empty.
    static const QStringList& zeroedColumns(Kind kind);

private:
    QString baseFilter() const;
    void placeAfterDelete(qsizetype at);
    QList<qint64> matches(const Criterion& criterion) const;

    Database& m_db;
    Kind m_kind;
    int m_currentYear;
    QList<qint64> m_rowids;
    qsizetype m_index = -1;
    std::optional<Criterion> m_criterion;
};

} // namespace vork
