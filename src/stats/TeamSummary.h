#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vork {

struct League;

// One column of a Team Summary grid: its caption, its column of
// Player info, and whether the user may change it there.
struct SummaryColumn
{
    enum class Kind
    {
        Text,
        Number,  // whole numbers
        Decimal, // fantasy points
        YesNo
    };
    QString caption;
    QString column;
    Kind kind = Kind::Number;
    bool editable = true;
};

// One NFL team's projected statistics for the season: the players by
// position, and the sums that show whether passing matches receiving.
class TeamSummary
{
public:
    enum class Grid
    {
        Players, // QB, RB, WR, TE
        Kickers
    };

    struct Row
    {
        QString lastName;
        QString firstName;
        QString position;
        QVariantList values; // in the order of columns()
    };

    struct Totals
    {
        int passComp = 0, passYards = 0, passTds = 0, passInt = 0;
        int recComp = 0, recYards = 0, recTds = 0;
        int rushAtt = 0, rushYards = 0, rushTds = 0;
        int totalTds = 0;    // passing and rushing
        int extraPoints = 0; // the kickers'
        int compDifference() const { return passComp - recComp; }
        int yardsDifference() const { return passYards - recYards; }
        int tdDifference() const { return passTds - recTds; }
    };

    explicit TeamSummary(League& league);

    static const QList<SummaryColumn>& columns(Grid grid);
    // The team's rows of the season (the Team QB rule on the players' grid).
    QList<Row> rows(Grid grid, const QString& nflTeam);
    // Writes one edited cell back to the player's row of the season. A
    // value that does not fit the column is refused (false) and not written.
    bool write(Grid grid, const Row& row, int column, const QVariant& value);
    // What is stored; a team without rows sums to 0.
    Totals totals(const QString& nflTeam);

    static const QString kNoTeam;

private:
    QString playerFilter() const;

    League& m_league;
};

} // namespace vork
