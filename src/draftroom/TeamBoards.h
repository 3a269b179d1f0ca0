#pragma once

#include "core/Money.h"

#include <array>
#include <optional>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vork {

class Progress;
struct League;

// What the draft room's team boards show: the roster of one team, the
// projected standings, the position counts of every team and the bye weeks
// of one team. Read from the league file each time a board is shown; only
// the standings write (their own three columns of the teams).
namespace TeamBoards {

// The positions a league uses: the maximum draftees is "U" or above 0.
bool inUse(const League& league, const QString& code);
QStringList positionsInUse(const League& league);
// The fantasy teams in draft position order.
QStringList teams(League& league);

// Fantasy Rosters -------------------------------------------------------

enum class RosterSort
{
    Position,
    Round,
};

struct RosterRow
{
    QString playerName; // "Last, First"
    QString position;
    QString nflTeam;
    QString round; // "F" for a player frozen in an auction (round 99)
    QVariant byeWeek;
    // Passing, rushing and receiving yards; passing, rushing and receiving
    // TDs; field goals; extra points. All 0 for a team's defense.
    std::array<int, 8> stats{};
    double fantasyPoints = 0;
    double adjustedPoints = 0;
    QString lastName;
    QString firstName;
    Cents bid = 0;
};

struct TeamRoster
{
    QString team;
    QList<RosterRow> rows;
    QMap<QString, int> countByPosition; // by position code
    int totalPlayers = 0;
    // In an auction league: the salary the team has left.
    std::optional<Cents> remainingSalary;
};

TeamRoster roster(League& league, const QString& team, RosterSort sort);

// The team after `team` in `teams` (`step` 1) or before it (-1), staying
// put at either end; the first team when `team` is not listed.
QString stepTeam(const QStringList& teams, const QString& team, int step);

// Projected Standings ---------------------------------------------------

struct StandingsRow
{
    int ranking = 0;
    QString team;
    double predictedPoints = 0;
    QString startersPicked; // "filled/required"
};

// Works out every team's projected points from its best starters, the
// starters it has and its ranking, and writes them, all in one
// transaction: a failure leaves the teams' stored standings as they were.
void computeStandings(League& league, Progress& progress);
// The stored standings, best team first.
QList<StandingsRow> standings(League& league);

// Position Counts -------------------------------------------------------

struct TeamCounts
{
    QString team;
    QStringList cells; // per position code in use: "drafted-starters needed-draftees allowed"
};

struct LeagueCounts
{
    QStringList positions; // the codes in use, in index order
    QList<TeamCounts> teams;
    QMap<QString, int> drafted; // the league's drafted players by code
    int totalDrafted = 0;
    // "12%": the code's share of every drafted player; empty while none is drafted.
    QString shareText(const QString& code) const;
};

LeagueCounts positionCounts(League& league);

// Bye Week Check --------------------------------------------------------

inline constexpr int kWeeks = 17;

struct ByeWeekCell
{
    int drafted = 0;
    int available = 0;
    int needed = 0;
    QString text() const;
};

struct ByeWeekRow
{
    QString position;
    std::array<ByeWeekCell, kWeeks> weeks; // weeks 1 to 17
};

QList<ByeWeekRow> byeWeeks(League& league, const QString& team);

} // namespace TeamBoards
} // namespace vork
