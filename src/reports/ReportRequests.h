#pragma once

#include "reports/TempPlayers.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vork {

struct League;

// A sort field as the report dialogs ask for it, in the formula syntax: a
// column reference "{player info.sort key}" or a formula reference
// "{@fp_per_dollar}"; the job checks it and makes it a ReportSort.
struct RequestedSort
{
    QString field;
    bool descending = false;
    bool operator==(const RequestedSort&) const = default;
};

// What a report job is asked for: the layout file (a name in the install
// folder), its title, the group tree, the named formulas (name -> text, a
// text in double quotes), the selection formula, the sort fields, and
// whether each first-level group ends its page.
struct ReportRequest
{
    QString file;
    QString title;
    bool groupTree = false;
    QList<QPair<QString, QString>> formulas;
    QString selection;
    QList<RequestedSort> sorts;
    bool pageBreakAfterGroup = false;
};

// Every report the Reporting Menu and its dialogs start. The season in a
// selection formula is the league's, written as a number the program holds.
namespace ReportRequests {

ReportRequest draftSummary();
ReportRequest projectedStandings();
// The players still to be drafted who are expected to score, of the
// positions the league uses; team quarterbacks as the league counts them.
ReportRequest draftWorksheet(const League& league, bool teamByTeam);
// Every NFL player of the season but free agents and team quarterbacks, less
// the positions the league does not use.
ReportRequest depthChart(const League& league);

enum class DollarOrder
{
    ByPosition,        // "Dollar Value by Position"
    Overall,           // "Dollar Value Overall"
    PointsPerDollar,   // "Fantasy Points per Dollar"
    PositionPerDollar, // "Position/FP per Dollar"
    NflTeamPerDollar,  // "NFL Team/FP per Dollar"
};
ReportRequest dollarValue(const League& league, DollarOrder order);

// The eight list flags in the order the Lists dialog offers them.
const QStringList& listNames();
// Empty file when `listName` is not one of them.
ReportRequest lists(const League& league, const QString& listName, bool includeDrafted);

ReportRequest fantasyRosters(bool byRound, bool pageBreak);
ReportRequest condensedRosters();
// The report of the Quick Reference Ranking, once `temp players` was trimmed.
ReportRequest quickReference(const League& league);
// "Projected Fantasy Points", once `temp players` was trimmed with the same options.
ReportRequest projectedPoints(const League& league, const TempPlayers::Projected& options);

enum class PreviousOrder
{
    PlayerName,
    FantasyPoints,
    Position,
};
// `year` 0: every season (with the league's own only when `includeProjected`).
ReportRequest previousSeasons(const League& league, int year, bool includeProjected, bool includeFrozen,
                              PreviousOrder order);

} // namespace ReportRequests
} // namespace vork
