#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vork {

struct League;

// One row of the player boards.
struct BoardPlayer
{
    QString name; // "Last, First"
    QString position;
    QString situation;
    QString nflTeam;
    QVariant byeWeek;
    QVariant age;
    QVariant experience;
    qint64 totalYards = 0; // as stored, what "Total Yards" sorts by
    qint64 totalTds = 0;
    double fantasyPoints = 0;
    double adjustedPoints = 0;
    QString status;
    QString lastName;
    QString firstName;
    QString fantasyTeam; // empty while he is free

    bool drafted() const { return !fantasyTeam.isEmpty(); }
    // Defenses and special teams gain no yards and score no TDs of their own.
    qint64 shownYards() const;
    qint64 shownTds() const;
};

// What Players Remaining shows: the free players of one season.
struct RemainingFilter
{
    int season = 0;        // 0: the program's season
    QStringList positions; // the position codes checked
    QString nflTeam;       // empty: every team
    QString order;         // one of PlayerBoards::sortOrders(); empty: the first
};

// The queries of the two player boards, Players Remaining and Lists. They
// only read.
class PlayerBoards
{
public:
    explicit PlayerBoards(League& league);

    // The "Sort By:" choices, in the order offered.
    static const QStringList& sortOrders();
    // The seasons whose statistics Players Remaining can show, newest first:
    // the league's season and the three before it.
    QList<int> seasons() const;
    // The choices of Lists, in the order offered.
    static const QStringList& listNames();

    // A position is in use when its maximum is "U" or a number above 0.
    // The position codes the league drafts, in index order.
    QStringList positionsInUse() const;

    // The free players for the filter (Team QB rule), best first by its order.
    QList<BoardPlayer> remaining(const RemainingFilter& filter);
    // The players of a list (one of listNames()) in the program's season,
    // drafted ones too when `includeDrafted`, by adjusted fantasy points.
    QList<BoardPlayer> listed(const QString& listName, bool includeDrafted);
    // "NFL team names": code and name, by name.
    QList<QPair<QString, QString>> nflTeams();

private:
    League& m_league;
};

} // namespace vork
