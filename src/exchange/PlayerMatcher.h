#pragma once

#include <functional>
#include <optional>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vork {

class Database;

// A player of the league: his [Player info] rows share these two names.
struct PlayerKey
{
    QString lastName;
    QString firstName;

    bool isEmpty() const { return lastName.isEmpty() && firstName.isEmpty(); }
    // "Last, First", as the player lists show him.
    QString display() const
    {
        return firstName.isEmpty() ? lastName : lastName + QStringLiteral(", ") + firstName;
    }
    // As the league's key compares: without regard to case.
    bool operator==(const PlayerKey& other) const
    {
        return lastName.compare(other.lastName, Qt::CaseInsensitive) == 0 &&
               firstName.compare(other.firstName, Qt::CaseInsensitive) == 0;
    }
};

inline size_t qHash(const PlayerKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.lastName.toLower(), key.firstName.toLower());
}

namespace PlayerNames {

// A name as names are compared: case, accents, punctuation and spaces do not
// count, a generation suffix at the end (Jr., Sr., II, III, IV, V) is
// dropped, initials are joined ("D.K." = "DK" = "D K"), and a team tag in
// parentheses ("Josh (JAX)", how the league tells two of one name apart) is
// left out.
QString normalise(const QString& name);

// What a name cell of a file says: the name as first and last name, and a
// team or position written after it ("Justin Jefferson MIN WR",
// "Justin Jefferson (MIN - WR)"). "Jefferson, Justin" is last name first.
struct ParsedName
{
    QString firstName;
    QString lastName;
    QString team;     // as written, to be resolved
    QString position; // a position code
    QString full() const { return (firstName + QLatin1Char(' ') + lastName).trimmed(); }
};
ParsedName parseCell(const QString& cell, const std::function<bool(const QString&)>& isTeamCode);

// The league's position code for a file's ("PK" is K, "FB" and "HB" RB,
// "DST" DT); empty when the text is no position.
QString positionCode(const QString& text);

} // namespace PlayerNames

// The league's NFL team codes and the other spellings of each (JAX/JAC,
// LA/LAR/STL, LV/OAK, LAC/SD, WAS/WSH, ARI/ARZ, the three-letter ones some
// sites use: GNB, KAN, NWE, NOR, SFO, TAM ...), checked against
// [NFL team names].
class TeamCodes
{
public:
    explicit TeamCodes(Database& db);
    explicit TeamCodes(const QStringList& codes);
    // The league's code for a spelling; empty for no team ("", "FA", "2TM":
    // a free agent, or several teams in one season); nothing when the text
    // is no team the league knows.
    std::optional<QString> resolve(const QString& text) const;
    // Several codes in one cell ("LV|NYJ"): each resolved; nothing when any
    // one is no team.
    std::optional<QStringList> resolveAll(const QString& text) const;
    bool isCode(const QString& text) const;

private:
    QSet<QString> m_codes;
};

// Finds the league player a file's row is about, by the ordered cascade:
// an identity (when file and league both have one), a link the user made,
// then the normalised name with position and team, with position, with
// team, and alone, taking a key only when it points at exactly one player.
// A player is seen with his row of the season imported, or his latest row
// when he has none of that season.
class PlayerMatcher
{
public:
    struct Candidate
    {
        PlayerKey key;
        QString position;
        QString team;
        int season = 0;
    };
    struct Query
    {
        QString identity;
        QString name;      // the full name, any spelling
        QString position;  // a league position code or empty
        QStringList teams; // league team codes, possibly empty
    };
    enum class Kind
    {
        Matched,
        NotFound,
        Ambiguous
    };
    struct Result
    {
        Kind kind = Kind::NotFound;
        Candidate player;            // when matched
        QList<Candidate> candidates; // when ambiguous
        QString how;                 // which step of the cascade matched
        // Ambiguous because no player has the name, but some have its first
        // initial and last name at the position ("Chris" for "Christopher"):
        // offered, never taken.
        bool similar = false;
    };

    PlayerMatcher(Database& db, int season);

    Result match(const Query& query) const;
    const Candidate* find(const PlayerKey& key) const;

    // Links the user made: the normalised name and position of a file's
    // row, and the player it is.
    static QString linkKey(const QString& name, const QString& position);
    void setLinks(QHash<QString, PlayerKey> links) { m_links = std::move(links); }
    // Whether the league keeps an identity column the cascade's first step can use.
    bool hasIdentity() const { return !m_identityColumn.isEmpty(); }

private:
    QList<Candidate> m_players;
    QHash<QString, QList<int>> m_byName;
    QHash<QString, QList<int>> m_byInitialAndLast;
    QHash<PlayerKey, int> m_byKey;
    QHash<QString, int> m_byIdentity;
    QHash<QString, PlayerKey> m_links;
    QString m_identityColumn;
};

} // namespace vork
