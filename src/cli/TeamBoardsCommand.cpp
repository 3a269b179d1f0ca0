// vork-cli rosters, standings, counts and byes: the team boards of the draft room.
#include "base/League.h"
#include "base/Progress.h"
#include "cli/CliSupport.h"
#include "draft/BidRules.h"
#include "draftroom/TeamBoards.h"
#include "league/FantasyTeams.h"

namespace vork::cli {

namespace {

using namespace TeamBoards;

// The team named by --team, as the league spells it.
std::optional<QString> chosenTeam(const Context& ctx, League& league, const QStringList& args)
{
    // find gives the league's spelling of the team. On failure, refuse prints the message and
    // nullopt is returned for the caller to exit with 1.
    const QString name = optionValue(args, QStringLiteral("--team"));
    const std::optional<QString> team = FantasyTeams(league.database()).find(name);
    if (!team)
        refuse(ctx, FantasyTeams::missingMessage(name));
    return team;
}

QString points(double value)
{
    // Points are shown with two decimals.
    return QString::number(value, 'f', 2);
}

int rosters(const Context& ctx, League& league, const QStringList& args)
{
    const QString sortName = optionValue(args, QStringLiteral("--sort"));
    // Unlike the report options, this comparison is case-sensitive. Without --sort, rosters are
    // sorted by position.
    if (args.contains(QStringLiteral("--sort")) && sortName != u"position" && sortName != u"round")
        throw UsageError("rosters: --sort takes position or round");
    const RosterSort sort = sortName == u"round" ? RosterSort::Round : RosterSort::Position;
    QStringList teams;
    // With --team, one roster is printed; otherwise every team's roster is.
    if (args.contains(QStringLiteral("--team"))) {
        const std::optional<QString> team = chosenTeam(ctx, league, args);
        if (!team)
            return 1;
        teams << *team;
    } else {
        teams = TeamBoards::teams(league);
    }
    // Read once and reused for the count line of every team.
    const QStringList positions = positionsInUse(league);
    for (const QString& team : teams) {
        const TeamRoster roster = TeamBoards::roster(league, team, sort);
        ctx.out << "Roster for " << team << '\n';
        ctx.out << "Player Name|Pos|NFL Team|Round|Bye|Fant Points|"
                << (league.auctionStyle ? "Bid Amount" : "Adj FP") << '\n';
        for (const RosterRow& row : roster.rows)
            ctx.out << row.playerName << '|' << row.position << '|' << row.nflTeam << '|' << row.round << '|'
                    << row.byeWeek.toString() << '|' << points(row.fantasyPoints) << '|'
                    << (league.auctionStyle ? dollarText(row.bid) : points(row.adjustedPoints)) << '\n';
        ctx.out << "Player Count:";
        for (const QString& code : positions)
            ctx.out << ' ' << code << ' ' << roster.countByPosition.value(code);
        ctx.out << "\nTotal Players: " << roster.totalPlayers << '\n';
        // The salary line is printed only when the roster has a remaining salary.
        if (roster.remainingSalary)
            ctx.out << "Remaining Salary: " << dollarText(*roster.remainingSalary) << '\n';
    }
    return 0;
}

int standings(const Context& ctx, League& league)
{
    QuietProgress quiet;
    // The standings are computed, with progress quiet, before the rows are read from
    // TeamBoards::standings.
    computeStandings(league, quiet);
    ctx.out << "#|Fantasy Team Name|Projected Fantasy Points|Starters Picked\n";
    for (const StandingsRow& row : TeamBoards::standings(league))
        ctx.out << row.ranking << '|' << row.team << '|' << points(row.predictedPoints) << '|'
                << row.startersPicked << '\n';
    return 0;
}

int counts(const Context& ctx, League& league)
{
    const LeagueCounts counts = positionCounts(league);
    // One column per position, headed by the three figures each cell holds.
    ctx.out << "Drafted/Starters Needed/Draftees Needed\nTeam Name|" << counts.positions.join(u'|') << '\n';
    for (const TeamCounts& team : counts.teams)
        ctx.out << team.team << '|' << team.cells.join(u'|') << '\n';
    ctx.out << "Drafted (Total,% of total):";
    for (const QString& code : counts.positions) {
        ctx.out << ' ' << code << ' ' << counts.drafted.value(code);
        // A share is printed only when something has been drafted; when nothing has, only the
        // counts are printed.
        if (counts.totalDrafted > 0)
            ctx.out << " (" << counts.shareText(code) << ')';
    }
    ctx.out << "\nTotal: " << counts.totalDrafted << '\n';
    return 0;
}

int byes(const Context& ctx, League& league, const QStringList& args)
{
    // Unlike rosters, byes always needs --team.
    if (!args.contains(QStringLiteral("--team")))
        throw UsageError("byes needs --team TEAM");
    const std::optional<QString> team = chosenTeam(ctx, league, args);
    if (!team)
        return 1;
    ctx.out << "Bye Week Check for " << *team
            << "\nDrafted/Available That Week/Starters Needed That Week\nPos";
    // The header has one column for each week from 1 to kWeeks.
    for (int week = 1; week <= kWeeks; ++week)
        ctx.out << '|' << week;
    ctx.out << '\n';
    for (const ByeWeekRow& row : byeWeeks(league, *team)) {
        ctx.out << row.position;
        // A star marks a week that still needs starters.
        for (const ByeWeekCell& cell : row.weeks)
            ctx.out << '|' << cell.text() << (cell.needed > 0 ? "*" : "");
        ctx.out << '\n';
    }
    return 0;
}

} // namespace

int cmdTeamBoards(const Context& ctx, const QString& command, QStringList args)
{
    if (args.isEmpty())
        throw UsageError(command.toStdString() + " needs a league");
    // rosters and byes take options; every other command takes none.
    if (command == u"rosters")
        checkOptions(command, args, {}, {{QStringLiteral("--team"), 1}, {QStringLiteral("--sort"), 1}});
    else if (command == u"byes")
        checkOptions(command, args, {}, {{QStringLiteral("--team"), 1}});
    else
        checkOptions(command, args);
    League league;
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    if (command == u"rosters")
        return rosters(ctx, league, args);
    if (command == u"standings")
        return standings(ctx, league);
    if (command == u"counts")
        return counts(ctx, league);
    // Any command not matched above is treated as byes.
    return byes(ctx, league, args);
}

} // namespace vork::cli
