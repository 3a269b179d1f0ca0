/*
 * Checks the report requests built from a league without running any report. Each ReportRequests
 * builder returns a ReportRequest whose file, selection formula, sorts and formulas are compared
 * to exact strings. leagueOf builds a League in memory, so the expected text depends only on the
 * season, the draftee limits and the team-QB flag. The table-driven test turns each request's
 * sorts into strings with a leading minus for descending ones, so a single comparison covers both
 * field and direction.
 */
#include "reports/ReportRequests.h"

#include "base/League.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// Every position code gets a limit, and codes missing from limits default to "U". projectionsAsOf
// is set to December 31 of the season, which the lists formula later shows as "12/31/2025".
League leagueOf(int season, const QMap<QString, QString>& limits = {}, bool teamQB = false)
{
    League league;
    league.currentYear = season;
    league.teamQB = teamQB;
    league.projectionsAsOf = QDate(season, 12, 31);
    for (const QString& code : positionCodes())
        league.maxDraftees[code] = DrafteeLimit::parse(limits.value(code, QStringLiteral("U")));
    return league;
}

TEST(ReportRequests, DepthChartLeavesOutThePositionsNotUsed)
{
    // With every limit "U", the selection keeps only the season, the FA exclusion and the Team QB
    // exclusion, and adds no position clause.
    EXPECT_EQ(ReportRequests::depthChart(leagueOf(2006)).selection,
              "{player info.year} = 2006 and {player info.nfl team} <> 'FA' and {player info.last name} <> "
              "'Team QB'");
    // Only a limit of "0" adds a position exclusion, in the order TE then HC. QB at "U" adds
    // nothing.
    EXPECT_EQ(ReportRequests::depthChart(leagueOf(2025, {{"QB", "U"}, {"TE", "0"}, {"HC", "0"}})).selection,
              "{player info.year} = 2025 and {player info.nfl team} <> 'FA' and {player info.last name} <> "
              "'Team QB' and {player info.position} <> 'TE' and {player info.position} <> 'HC'");
    // A numeric limit other than zero, here QB at 2, adds no position clause at all.
    EXPECT_EQ(ReportRequests::depthChart(leagueOf(2025, {{"QB", "2"}})).selection.count("position"), 0);
}

TEST(ReportRequests, SelectionsAndSortsOfTheDialogs)
{
    // K is limited to 0, so every builder that filters by position ends its selection with the K
    // exclusion; lists and dollar value do not.
    const League league = leagueOf(2025, {{"K", "0"}});
    using P = TempPlayers::Projected;
    struct Case
    {
        const char* what;
        ReportRequest request;
        const char* file;
        const char* selection;
        QStringList sorts; // "-" before a descending field
    };
    // The expected selections are compared exactly, so their doubled and trailing spaces are part
    // of what is checked.
    const QList<Case> cases{
        {"lists, injury risk, undrafted only",
         ReportRequests::lists(league, "Injury risk", false),
         "lists.rpt",
         "{player info.sw7} = True  and {player info.year} = 2025  and isnull({player info.fantasy team "
         "name})",
         {}},
        {"draft worksheet, team by team",
         ReportRequests::draftWorksheet(league, true),
         "draftwo2.rpt",
         "{player info.year} = 2025 and isnull({player info.fantasy team name}) and {player info.fantasy "
         "points} > 0 "
         "and {player info.last name} <> 'Team QB' and {player info.position} <> 'K'",
         {}},
        {"dollar value by position",
         ReportRequests::dollarValue(league, ReportRequests::DollarOrder::ByPosition),
         "dollarpos.rpt",
         "{player info.year} = 2025 and {player info.last name} <> 'Team QB' ",
         {"-{player info.bid_amount}", "-{@fp_per_dollar}"}},
        {"projected, all players, by adjusted points, no frozen or drafted",
         ReportRequests::projectedPoints(league, {P::By::All, P::Sort::AdjustedPoints, 12, false, false}),
         "fp.rpt",
         "{player info.frozen} = False and {player info.year} = 2025 and {player info.last name} <> 'Team "
         "QB' "
         "and isnull({player info.Fantasy Team Name}) and {player info.position} <> 'K'",
         {"-{player info.adjusted fantasy points}", "-{@totalyards}"}},
        {"projected, team and position by name",
         ReportRequests::projectedPoints(league, {P::By::Team, P::Sort::Name}),
         "fpteam.rpt",
         "{player info.year} = 2025 and {player info.last name} <> 'Team QB' and {player info.position} <> "
         "'K'",
         {"{player info.NFL team}", "{player info.sort key}", "{player info.last name}",
          "{player info.first name}"}},
        {"previous seasons, one year by position",
         ReportRequests::previousSeasons(league, 2023, false, false, ReportRequests::PreviousOrder::Position),
         "prevpos.rpt",
         "{player info.year} = 2023 and {player info.frozen} = False and {player info.last name} <> 'Team "
         "QB' "
         " and {player info.position} <> 'K'",
         {"{player info.sort key}", "-{player info.fantasy points}"}},
        {"previous seasons, all but the league's own, by name",
         ReportRequests::previousSeasons(league, 0, false, true, ReportRequests::PreviousOrder::PlayerName),
         "prevall.rpt",
         "{player info.year} <> 2025 and {player info.last name} <> 'Team QB'  and {player info.position} <> "
         "'K'",
         {"{player info.last name}", "{player info.first name}", "-{player info.year}"}},
        {"rosters by round, page break",
         ReportRequests::fantasyRosters(true, true),
         "fantrost.rpt",
         "",
         {"{player info.round}", "{player info.overall pick}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.request.file, c.file);
        EXPECT_EQ(c.request.selection, c.selection);
        QStringList sorts;
        for (const RequestedSort& sort : c.request.sorts)
            sorts << (sort.descending ? "-" : "") + sort.field;
        EXPECT_EQ(sorts, c.sorts);
    }
    EXPECT_TRUE(ReportRequests::fantasyRosters(true, true).pageBreakAfterGroup);
    const ReportRequest list = ReportRequests::lists(league, "Sleeper", true);
    // formulas are read by index: index 1 holds the list name in quotes, and index 0 holds the
    // projections date as MM/DD/YYYY.
    EXPECT_EQ(list.formulas.value(1).second, "\"Sleeper\"");
    EXPECT_EQ(list.formulas.value(0).second, "\"12/31/2025\"");
    // Passing true includes drafted players, so no isnull clause appears; "Sleeper" selects on
    // sw6.
    EXPECT_EQ(list.selection, "{player info.sw6} = True  and {player info.year} = 2025 ");
    // A list name the builder does not know gives a request with an empty file.
    EXPECT_TRUE(ReportRequests::lists(league, "Nonsense", true).file.isEmpty());
    // Team quarterbacks only where the league drafts them.
    EXPECT_TRUE(
        ReportRequests::projectedPoints(leagueOf(2006, {}, true), {})
            .selection.contains("({player info.last name} = 'Team QB' or {player info.position} <> 'QB')"));
}

} // namespace
} // namespace vork
