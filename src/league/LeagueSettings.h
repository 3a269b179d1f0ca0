#pragma once

#include <optional>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace vork {

class Database;
struct League;

// The one league info row as the League Info screen edits it, and the NFL
// teams' bye weeks.
class LeagueSettings
{
public:
    using Values = QMap<QString, QVariant>; // column -> value

    explicit LeagueSettings(Database& db) : m_db(db) {}

    Values load() const;
    // The validation, then the write: the year must be a season the league
    // holds players of (from 1980 on); empty
    // seconds, an empty sound size limit and an empty minimum bid become 0.
    // Returns the refusal, if any.
    std::optional<QString> save(Values& values);
    struct NflTeam
    {
        QString code, name, byeWeek;
    };
    // The NFL teams by name, with their bye weeks.
    QList<NflTeam> nflTeams() const;
    // Sets an NFL team's bye week, which must lie in 1..17. Returns the
    // refusal, if any.
    std::optional<QString> setByeWeek(const QString& teamCode, const QString& week);

    // "Auto-pick when time runs out", on its own (vork-cli sets it so).
    void setAutoPick(bool on);

    static QString secondsColumn(int n) { return QStringLiteral("t%1seconds").arg(n); }
    static QString playColumn(int n) { return QStringLiteral("t%1play").arg(n); }
    static QString soundColumn(int n) { return QStringLiteral("t%1sound").arg(n); }

private:
    Database& m_db;
};

// Loads the program-wide values that live in the league database (current
// year, tight-end and team-quarterback options, baseline rule, auction
// setting and minimum bid, auto-pick, projections date, and MaxDraftees and
// MinStarters of every position code) into `league`. Opening a league calls
// it, and so do the screens that change any of them, when they close.
void loadProgramValues(Database& db, League& league);
// MaxDraftees and MinStarters of every position code alone, as the
// positions table holds them now.
void loadPositionValues(Database& db, League& league);

} // namespace vork
