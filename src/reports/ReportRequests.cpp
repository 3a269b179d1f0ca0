/*
 * Builds the ReportRequest for each report the menu starts: a layout file and title, the
 * group-tree and page-break flags, named formulas, a selection formula in the report formula
 * syntax, and sort fields. Most selection formulas are built from clauses that each end in " and
 * ", and withoutTrailingAnd then cuts the last one off; previousSeasons instead starts each added
 * clause with " and ". Shared helpers supply the league's season, the team-quarterback test and
 * one exclusion clause for each position the league leaves unused. Sort fields come from fixed
 * RequestedSort constants, and the ones named Down sort descending.
 */
#include "reports/ReportRequests.h"

#include "base/League.h"
#include "db/ListFlags.h"
#include "db/Positions.h"

namespace vork::ReportRequests {

namespace {

// Named formula values are texts in double quotes, so a bare string is wrapped before it goes into
// ReportRequest::formulas.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Month and day come without leading zeros, and the result is quoted so that the layout's
// ProjectionsDate formula receives a string.
QString projectionsDate(const League& league)
{
    return quoted(league.projectionsAsOf.toString(QStringLiteral("M/d/yyyy")));
}

// The positions a league does not use: a maximum of 0 drafted players.
QStringList unusedPositions(const League& league)
{
    // A position missing from maxDraftees is not counted as unused; only an entry that allows no
    // player is. The codes keep the order of positionCodes().
    QStringList codes;
    for (const QString& code : positionCodes()) {
        if (league.maxDraftees.contains(code) && !league.maxDraftees.value(code).allowsAny())
            codes << code;
    }
    return codes;
}

QString season(const League& league)
{
    return QString::number(league.season());
}

// Chops exactly the five characters of " and ". For example, "a = 1 and " becomes "a = 1". A
// formula without that ending, including an empty one, comes back unchanged.
QString withoutTrailingAnd(QString formula)
{
    if (formula.endsWith(QLatin1String(" and ")))
        formula.chop(5);
    return formula;
}

// When the league counts team quarterbacks, individual QBs are dropped and the 'Team QB' entry is
// kept. Otherwise only the 'Team QB' entries are dropped.
QString teamQbTest(const League& league)
{
    return league.teamQB
               ? QStringLiteral("({player info.last name} = 'Team QB' or {player info.position} <> 'QB')")
               : QStringLiteral("{player info.last name} <> 'Team QB'");
}

// Each constant's second member, when given, is the descending flag; the others sort ascending.
const RequestedSort kSortKey{QStringLiteral("{player info.sort key}")};
const RequestedSort kNflTeam{QStringLiteral("{player info.NFL team}")};
const RequestedSort kLastName{QStringLiteral("{player info.last name}")};
const RequestedSort kFirstName{QStringLiteral("{player info.first name}")};
const RequestedSort kRound{QStringLiteral("{player info.round}")};
const RequestedSort kOverallPick{QStringLiteral("{player info.overall pick}")};
const RequestedSort kPointsDown{QStringLiteral("{player info.fantasy points}"), true};
const RequestedSort kAdjustedDown{QStringLiteral("{player info.adjusted fantasy points}"), true};
const RequestedSort kYardsDown{QStringLiteral("{@totalyards}"), true};
const RequestedSort kPerDollarDown{QStringLiteral("{@fp_per_dollar}"), true};
const RequestedSort kBidDown{QStringLiteral("{player info.bid_amount}"), true};
const RequestedSort kYearDown{QStringLiteral("{player info.year}"), true};

} // namespace

ReportRequest draftSummary()
{
    // The aggregate follows ReportRequest's field order: file, title, groupTree, formulas,
    // selection, sorts, pageBreakAfterGroup.
    return {QStringLiteral("draftsum.rpt"), QStringLiteral("Draft Summary"), true, {}, {}, {}, false};
}

ReportRequest projectedStandings()
{
    return {QStringLiteral("projstd.rpt"), QStringLiteral("Projected Standings"), false, {}, {}, {}, false};
}

ReportRequest draftWorksheet(const League& league, bool teamByTeam)
{
    // Every clause, including the team-QB test, ends in " and ", so the formula always has a
    // trailing " and " for withoutTrailingAnd to remove.
    QString formula =
        QStringLiteral("{player info.year} = %1 and isnull({player info.fantasy team name}) and "
                       "{player info.fantasy points} > 0 and %2 and ")
            .arg(season(league), teamQbTest(league));
    for (const QString& code : unusedPositions(league))
        formula += QStringLiteral("{player info.position} <> '%1' and ").arg(code);
    // The team-by-team layout is the only variant that gets the group tree.
    return {teamByTeam ? QStringLiteral("draftwo2.rpt") : QStringLiteral("draftwor.rpt"),
            QStringLiteral("Draft Worksheet"),
            teamByTeam,
            {},
            withoutTrailingAnd(formula),
            {},
            false};
}

ReportRequest depthChart(const League& league)
{
    // Unlike the other requests, this one drops 'Team QB' whatever the league's teamQB setting is.
    QString formula = QStringLiteral("{player info.year} = %1 and {player info.nfl team} <> 'FA' and "
                                     "{player info.last name} <> 'Team QB' and ")
                          .arg(season(league));
    for (const QString& code : unusedPositions(league))
        formula += QStringLiteral("{player info.position} <> '%1' and ").arg(code);
    return {QStringLiteral("depth.rpt"),
            QStringLiteral("Depth Chart"),
            true,
            {},
            withoutTrailingAnd(formula),
            {},
            false};
}

ReportRequest dollarValue(const League& league, DollarOrder order)
{
    ReportRequest r{order == DollarOrder::ByPosition ? QStringLiteral("dollarpos.rpt")
                                                     : QStringLiteral("dollar.rpt"),
                    QStringLiteral("Player Dollar Value"),
                    false,
                    {},
                    QStringLiteral("{player info.year} = %1").arg(season(league)),
                    {},
                    false};
    // When the league does count team QBs, no QB clause is added at all, so both Team QB and
    // individual QB rows pass.
    if (!league.teamQB)
        r.selection += QStringLiteral(" and {player info.last name} <> 'Team QB' ");
    // ByPosition and Overall request the same sorts and differ only in their layout file.
    switch (order) {
    case DollarOrder::ByPosition:
    case DollarOrder::Overall:
        r.sorts = {kBidDown, kPerDollarDown};
        break;
    case DollarOrder::PointsPerDollar:
        r.sorts = {kPerDollarDown};
        break;
    case DollarOrder::PositionPerDollar:
        r.sorts = {kSortKey, kPerDollarDown};
        break;
    case DollarOrder::NflTeamPerDollar:
        r.sorts = {kNflTeam, kPerDollarDown};
        break;
    }
    return r;
}

const QStringList& listNames()
{
    // The display order of the dialog. It is not the flag order, which lists() takes from
    // listFlagCaptions().
    static const QStringList names{QStringLiteral("Age is a concern"),
                                   QStringLiteral("Injury risk"),
                                   QStringLiteral("Playing for a new team"),
                                   QStringLiteral("Returning from injury"),
                                   QStringLiteral("Sleeper"),
                                   QStringLiteral("Stock down"),
                                   QStringLiteral("Stock up"),
                                   QStringLiteral("70% of carries")};
    return names;
}

// The flag each list is kept in (sw1 .. sw8), not the order offered.
ReportRequest lists(const League& league, const QString& listName, bool includeDrafted)
{
    // The flag each list is kept in (sw1 .. sw8), not the order offered.
    const qsizetype flag = listFlagCaptions().indexOf(listName);
    // An unknown caption gives a default request with an empty file, which is what the header
    // promises.
    if (flag < 0)
        return {};
    ReportRequest r{QStringLiteral("lists.rpt"), QStringLiteral("Lists"), true, {}, {}, {}, false};
    r.formulas = {{QStringLiteral("ProjectionsDate"), projectionsDate(league)},
                  {QStringLiteral("ListHeading"), quoted(listName)}};
    // The index is zero-based, so the first caption selects {player info.sw1}.
    r.selection = QStringLiteral("{player info.sw%1} = True  and {player info.year} = %2 ")
                      .arg(flag + 1)
                      .arg(season(league));
    if (!includeDrafted)
        r.selection += QStringLiteral(" and isnull({player info.fantasy team name})");
    return r;
}

ReportRequest fantasyRosters(bool byRound, bool pageBreak)
{
    ReportRequest r{
        QStringLiteral("fantrost.rpt"), QStringLiteral("Fantasy Rosters"), true, {}, {}, {}, pageBreak};
    // By round, the picks run in draft order. Otherwise rows are grouped by the position sort key
    // first and keep round and pick order inside each position.
    r.sorts = byRound ? QList<RequestedSort>{kRound, kOverallPick}
                      : QList<RequestedSort>{kSortKey, kRound, kOverallPick};
    return r;
}

ReportRequest condensedRosters()
{
    // Same sorts as fantasyRosters without byRound, on the condensed layout and without a page
    // break.
    return {QStringLiteral("fantrostcd.rpt"),
            QStringLiteral("Fantasy Rosters"),
            true,
            {},
            {},
            {kSortKey, kRound, kOverallPick},
            false};
}

ReportRequest quickReference(const League& league)
{
    return {QStringLiteral("fpposcd.rpt"),
            QStringLiteral("Quick Reference Ranking"),
            true,
            {{QStringLiteral("ProjectionsDate"), projectionsDate(league)}},
            {},
            {},
            false};
}

ReportRequest projectedPoints(const League& league, const TempPlayers::Projected& options)
{
    using P = TempPlayers::Projected;
    // The file and title are set by options.by. A value outside the three cases would leave both
    // empty.
    ReportRequest r;
    switch (options.by) {
    case P::By::All:
        r.file = QStringLiteral("fp.rpt");
        r.title = QStringLiteral("Predicted Fantasy Points - All");
        break;
    case P::By::Position:
        r.file = QStringLiteral("fppos.rpt");
        r.title = QStringLiteral("Predicted Fantasy Points - By Position");
        break;
    case P::By::Team:
        r.file = QStringLiteral("fpteam.rpt");
        r.title = QStringLiteral("Predicted Fantasy Points - By Team");
        break;
    }
    QString formula;
    // Each clause ends in " and ". The team-QB test is always present, so the formula is never
    // empty before the trim.
    if (!options.frozen)
        formula += QStringLiteral("{player info.frozen} = False and ");
    formula += QStringLiteral("{player info.year} = %1 and ").arg(season(league));
    formula += teamQbTest(league) + QStringLiteral(" and ");
    if (!options.drafted)
        formula += QStringLiteral("isnull({player info.Fantasy Team Name}) and ");
    for (const QString& code : unusedPositions(league))
        formula += QStringLiteral("{player info.position} <> '%1' and ").arg(code);
    r.selection = withoutTrailingAnd(formula);
    r.formulas = {{QStringLiteral("ProjectionsDate"), projectionsDate(league)}};

    // Only AdjustedPoints and Name are handled explicitly. For All and Position, any other sort
    // leaves r.sorts empty, so no sort is requested.
    const bool adjusted = options.sort == P::Sort::AdjustedPoints;
    const bool byName = options.sort == P::Sort::Name;
    switch (options.by) {
    case P::By::All:
        if (adjusted)
            r.sorts = {kAdjustedDown, kYardsDown};
        else if (byName)
            r.sorts = {kLastName, kFirstName};
        break;
    case P::By::Position:
        if (adjusted)
            r.sorts = {kSortKey, kAdjustedDown, kYardsDown};
        else if (byName)
            r.sorts = {kSortKey, kLastName, kFirstName};
        break;
    case P::By::Team:
        // Team rows are always ordered by NFL team and then position. Within those they go by
        // name, or by adjusted or raw points descending with total yards as the tie-break.
        if (byName)
            r.sorts = {kNflTeam, kSortKey, kLastName, kFirstName};
        else
            r.sorts = {kNflTeam, kSortKey, adjusted ? kAdjustedDown : kPointsDown, kYardsDown};
        break;
    }
    return r;
}

ReportRequest previousSeasons(const League& league, int year, bool includeProjected, bool includeFrozen,
                              PreviousOrder order)
{
    const bool byPosition = order == PreviousOrder::Position;
    ReportRequest r;
    // A single year (nonzero) uses the one-season layouts; year 0 uses the all-seasons layouts.
    // Each has a by-position variant.
    r.file = year != 0 ? (byPosition ? QStringLiteral("prevpos.rpt") : QStringLiteral("prev.rpt"))
                       : (byPosition ? QStringLiteral("prevallp.rpt") : QStringLiteral("prevall.rpt"));
    r.title = QStringLiteral("Previous Seasons");
    // Year 0 without projections excludes the league's own season, because that season holds the
    // projected figures. With projections, every stored season above 0 passes.
    if (year != 0)
        r.selection = QStringLiteral("{player info.year} = %1").arg(year);
    else if (!includeProjected)
        r.selection = QStringLiteral("{player info.year} <> %1").arg(season(league));
    else
        r.selection = QStringLiteral("{player info.year} > 0");
    if (!includeFrozen)
        r.selection += QStringLiteral(" and {player info.frozen} = False");
    // Here each clause begins with " and ", so no trailing " and " is left to trim.
    r.selection += QStringLiteral(" and ") + teamQbTest(league) + QLatin1Char(' ');
    for (const QString& code : unusedPositions(league))
        r.selection += QStringLiteral(" and {player info.position} <> '%1'").arg(code);
    switch (order) {
    case PreviousOrder::PlayerName:
        r.sorts = {kLastName, kFirstName, kYearDown};
        break;
    case PreviousOrder::FantasyPoints:
        r.sorts = {kPointsDown};
        break;
    case PreviousOrder::Position:
        // Across all seasons, a player's years run newest first within a position; for one season,
        // points decide the order instead.
        r.sorts = {kSortKey, year == 0 ? kYearDown : kPointsDown};
        break;
    }
    return r;
}

} // namespace vork::ReportRequests
