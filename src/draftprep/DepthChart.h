#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vork {

struct League;

// One line of a depth chart list.
struct DepthEntry
{
    QString name; // "First Last"
    QString situation;
    double fantasyPoints = 0;
    QString lastName;
    QString firstName;
    QString fantasyTeam;

    bool drafted() const { return !fantasyTeam.isEmpty(); }
};

// An NFL team's players of the season at one position in depth order,
// with the fantasy team that drafted each, if any.
class DepthChart
{
public:
    explicit DepthChart(League& league);

    // QB, RB, WR, TE and K: the lists in their order.
    static const QStringList& positions();
    // The Team QB rule decides between the quarterbacks and the team's "Team QB" row.
    QList<DepthEntry> list(const QString& nflTeam, const QString& position);

private:
    League& m_league;
};

} // namespace vork
