#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vork {

class Database;

// What the "3-Year Statistics" screen shows of one player: the header, the
// list flags of his current season, and one grid row per season, oldest first.
struct YearlyStats
{
    struct Column
    {
        QString group;   // "General", "Passing", ...
        QString caption; // "Att", "Cmp %", ...
        QString source;  // Player info column or computed name
        bool oneDecimal = false;
    };

    QString lastName, firstName;
    QString positionName; // "Quarterback" ...
    QString fantasyTeam, depthChartRank, status;
    QList<bool> flags;           // sw1..sw8 of the current season
    QList<QList<QVariant>> rows; // values in columns() order; a zero divisor gives Null

    static const QList<Column>& columns();
    static const QStringList& flagCaptions();
    // Groups the position hides.
    static QStringList hiddenGroups(const QString& positionName);
    // Nothing when the player has no row at all.
    // The flags and status are those of the row of `season`, the league's.
    static std::optional<YearlyStats> load(Database& db, int season, const QString& lastName,
                                           const QString& firstName);
    // A cell as the grid shows it: empty for Null, one decimal where marked.
    static QString display(const Column& column, const QVariant& value);
};

} // namespace vork
