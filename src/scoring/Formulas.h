#pragma once

#include <functional>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace vork {

// The statistics of one Player info row that the formulas read. Team rows
// keep their team statistics in the same columns (see teamFormula).
struct PlayerStats
{
    double passingYards = 0, rushingYards = 0, receivingYards = 0;
    double passingTds = 0, rushingTds = 0, receivingTds = 0;
    double passingAttempts = 0, passingCompletions = 0, interceptions = 0;
    double rushingAttempts = 0, receivingCompletions = 0;
    double passing2pt = 0, rushing2pt = 0, receiving2pt = 0;
    double extraPoints = 0, extraPointAttempts = 0;
    double fg17 = 0, fg30 = 0, fg40 = 0, fg50 = 0;
    double fieldGoals = 0, fieldGoalAttempts = 0;

    // Player info column names, in the order fromValues reads them.
    static const QStringList& columns();
    // Null reads as 0.
    static PlayerStats fromRecord(const QSqlRecord& record, int firstColumn = 0);
    // Values by column name (as columns() spells them).
    static PlayerStats fromLookup(const std::function<double(const QString& column)>& valueOf);
    // The current row of a query, without building a record (batch updates).
    static PlayerStats fromQuery(const QSqlQuery& query, int firstColumn);
};

// One scoring system row. The three deductions are stored positive.
struct ScoringConstants
{
    double passingTd = 0, rushingTd = 0, receivingTd = 0;
    double fg17 = 0, fg30 = 0, fg40 = 0, fg50 = 0, extraPoint = 0;
    double missedFg = 0, missedEp = 0;
    double passing2pt = 0, rushing2pt = 0, receiving2pt = 0;
    double passingAttempts = 0, passingCompletions = 0, passingInterceptions = 0;
    double rushingAttempts = 0, receivingCompletions = 0;
    double passingPoints = 0, passingPerYard = 0, rushingPoints = 0, rushingPerYard = 0;
    double receivingPoints = 0, receivingPerYard = 0;
    double c1Points = 0, c1PerYard = 0, c2Points = 0, c2PerYard = 0, c3Points = 0, c3PerYard = 0;
    double fpAdjustment = 0;

    static const QStringList& columns();
    static ScoringConstants fromRecord(const QSqlRecord& record, int firstColumn = 0);
};

struct PlayerScore
{
    double fantasyPoints = 0;
    double fieldGoals = 0; // rewritten from the four distance columns
};

// Every position but DT and ST.
PlayerScore playerFormula(const PlayerStats& p, const ScoringConstants& s);
// DT and ST: each team statistic times its paired constant.
double teamFormula(const PlayerStats& p, const ScoringConstants& s);
// Positions that are never scored: TO, DL, LB, DB, HC.
bool isUnscoredPosition(const QString& code);
bool usesTeamFormula(const QString& code);

// The scoring of one row at its position, as the batch update and a single
// saved record both do it: the team formula for DT and ST (field goals are
// then the row's own column), the player formula for every other position.
PlayerScore scoreRow(const QString& position, const PlayerStats& p, const ScoringConstants& s);
// Adjusted points: above the position's baseline in the current season, 0 in any other.
double adjustedPoints(double fantasyPoints, int year, int currentYear, const ScoringConstants& s);

} // namespace vork
