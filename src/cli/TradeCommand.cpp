// vork-cli trade, team-summary and depth-chart.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "draft/DraftState.h"
#include "draft/Trades.h"
#include "draftprep/DepthChart.h"
#include "league/FantasyTeams.h"
#include "stats/StatRecords.h"
#include "stats/TeamSummary.h"

namespace vork::cli {

namespace {

// The values given after each occurrence of an option.
QStringList valuesOf(const QStringList& args, const QString& option)
{
    QStringList values;
    // The loop stops one short of the end, so an option with no value after it is ignored. ++i
    // skips the value just taken, so a value spelled like the option is not read again as the
    // option. {"--give","A","--give","B"} gives {"A","B"}.
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == option)
            values << args.at(++i);
    }
    return values;
}

// One side of the trade from its names and overall picks; a refusal when
// something is not the team's to give.
QString fillSide(Trades& trades, TradeSide& side, const QStringList& names, const QStringList& picks,
                 int duePick)
{
    // The roster is fetched once. Names are matched trimmed and case-insensitively, and the first
    // match is taken.
    const QList<RosterPlayer> roster = trades.roster(side.team);
    for (const QString& name : names) {
        const auto at = std::find_if(roster.begin(), roster.end(), [&](const RosterPlayer& p) {
            return p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        // The first name not found ends the side with a refusal.
        if (at == roster.end())
            return QStringLiteral("%1 is not on the roster of %2 (give \"Last, First\")")
                .arg(name, side.team);
        side.players << *at;
    }
    // Only picks that remain from duePick on can be given.
    const QList<DraftSlot> open = trades.remainingPicks(side.team, duePick);
    for (const QString& text : picks) {
        // Text that does not parse is nullopt, which equals no pick number, so it is refused as an
        // unused pick.
        const std::optional<int> overall = wholeNumber(text);
        const auto at = std::find_if(open.begin(), open.end(),
                                     [&](const DraftSlot& s) { return overall == s.overallPick; });
        if (at == open.end())
            return QStringLiteral("Overall Pick #%1 is not an unused pick of %2").arg(text, side.team);
        side.picks << *at;
    }
    return {};
}

int trade(const Context& ctx, League& league, const QStringList& args)
{
    QStringList teams;
    // Every argument beginning with "--" skips itself and the value after it, so what is left are
    // the team names. {"A","--give","X","B"} gives A and B.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1String("--")))
            ++i;
        else
            teams << args.at(i);
    }
    if (teams.size() != 2)
        throw UsageError("trade needs two fantasy teams");
    // Trades are refused until the draft state reads as started.
    if (!DraftState::read(league.database()).started())
        return refuse(ctx, QStringLiteral("Trades are made while a draft runs: start the draft first"));
    TradeSide one, two;
    // Both team names are resolved to the league's spelling before any side is filled.
    for (const auto& [side, name] : {std::pair{&one, teams.at(0)}, std::pair{&two, teams.at(1)}}) {
        const std::optional<QString> team = FantasyTeams(league.database()).find(name);
        if (!team)
            return refuse(ctx, FantasyTeams::missingMessage(name));
        side->team = *team;
    }
    Trades trades(league);
    // Read once and used for both sides, so both check their picks against the same due pick.
    const int due = trades.duePick();
    // The first team gives --give and --give-pick; the second team gives --get and --get-pick.
    if (QString problem = fillSide(trades, one, valuesOf(args, QStringLiteral("--give")),
                                   valuesOf(args, QStringLiteral("--give-pick")), due);
        !problem.isEmpty())
        return refuse(ctx, problem);
    if (QString problem = fillSide(trades, two, valuesOf(args, QStringLiteral("--get")),
                                   valuesOf(args, QStringLiteral("--get-pick")), due);
        !problem.isEmpty())
        return refuse(ctx, problem);
    if (const QString refusal = trades.execute(one, two); !refusal.isEmpty())
        return refuse(ctx, refusal);
    // Each traded item is printed moving from its side's team to the other team.
    for (const TradeSide* side : {&one, &two}) {
        const QString& to = side == &one ? two.team : one.team;
        for (const RosterPlayer& p : side->players)
            ctx.out << "Traded " << p.name << " from " << side->team << " to " << to << '\n';
        for (const DraftSlot& s : side->picks)
            ctx.out << "Traded Overall Pick #" << s.overallPick << " from " << side->team << " to " << to
                    << '\n';
    }
    return 0;
}

QString nflTeam(const Context& ctx, League& league, const QStringList& args, const char* command)
{
    // After the league is taken, exactly one argument, the NFL team code, must remain.
    if (args.size() != 1)
        throw UsageError(std::string(command) + " needs an NFL team code");
    if (!StatRecords::isNflTeam(league.database(), args.first())) {
        refuse(ctx, QStringLiteral("There is no NFL team with the code '%1'").arg(args.first()));
        // The empty string signals the refusal already printed; both callers turn it into exit
        // code 1.
        return {};
    }
    // The code is printed and looked up in upper case, whatever case was typed.
    return args.first().toUpper();
}

int teamSummary(const Context& ctx, League& league, const QStringList& args)
{
    const QString team = nflTeam(ctx, league, args, "team-summary");
    if (team.isEmpty())
        return 1;
    TeamSummary summary(league);
    // Players first, then kickers, each grid as a header line of captions followed by one row per
    // entry.
    for (TeamSummary::Grid grid : {TeamSummary::Grid::Players, TeamSummary::Grid::Kickers}) {
        QStringList captions;
        for (const SummaryColumn& c : TeamSummary::columns(grid))
            captions << c.caption;
        ctx.out << captions.join(u'|') << '\n';
        for (const TeamSummary::Row& row : summary.rows(grid, team)) {
            QStringList cells;
            for (const QVariant& v : row.values)
                cells << v.toString();
            ctx.out << cells.join(u'|') << '\n';
        }
    }
    const TeamSummary::Totals t = summary.totals(team);
    // The totals for the team follow both grids.
    ctx.out << "Passing: Comp " << t.passComp << " Yards " << t.passYards << " TD's " << t.passTds << " Int "
            << t.passInt << '\n'
            << "Receiving: Comp " << t.recComp << " Yards " << t.recYards << " TD's " << t.recTds << '\n'
            << "Difference: Comp " << t.compDifference() << " Yards " << t.yardsDifference() << " TD's "
            << t.tdDifference() << '\n'
            << "Rushing: Att " << t.rushAtt << " Yards " << t.rushYards << " TD's " << t.rushTds << '\n'
            << "Passing and Rushing TD's: " << t.totalTds << '\n'
            << "Extra Points: " << t.extraPoints << '\n';
    return 0;
}

int depthChart(const Context& ctx, League& league, const QStringList& args)
{
    const QString team = nflTeam(ctx, league, args, "depth-chart");
    if (team.isEmpty())
        return 1;
    DepthChart chart(league);
    // Positions are listed in the order DepthChart::positions gives.
    for (const QString& position : DepthChart::positions()) {
        for (const DepthEntry& e : chart.list(team, position))
            ctx.out << position << '|' << e.name << '|' << e.situation << '|'
                    << QString::number(e.fantasyPoints, 'f', 1) << '|' << e.fantasyTeam << '\n';
    }
    return 0;
}

} // namespace

int cmdTrade(const Context& ctx, const QString& command, QStringList args)
{
    if (args.isEmpty())
        throw UsageError(command.toStdString() + " needs a league");
    if (command == u"trade") {
        // These options may carry values for either side; sides is passed to checkOptions again as
        // its last argument.
        const QStringList sides{QStringLiteral("--give"), QStringLiteral("--give-pick"),
                                QStringLiteral("--get"), QStringLiteral("--get-pick")};
        ValuedOptions valued;
        for (const QString& side : sides)
            valued.append({side, 1});
        checkOptions(command, args, {}, valued, 3, sides);
    } else {
        checkOptions(command, args, {}, {}, 2);
    }
    League league;
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    if (command == u"trade")
        return trade(ctx, league, args);
    if (command == u"team-summary")
        return teamSummary(ctx, league, args);
    // Any command other than trade and team-summary runs the depth chart.
    return depthChart(ctx, league, args);
}

} // namespace vork::cli
