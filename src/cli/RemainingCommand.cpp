// vork-cli remaining: the rows of Players Remaining.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "draftroom/PlayerBoards.h"

namespace vork::cli {

namespace {

QString orderNamed(const QString& name)
{
    // No --sort, or an empty value, picks the first sort order PlayerBoards lists.
    if (name.isEmpty())
        return PlayerBoards::sortOrders().first();
    for (const QString& order : PlayerBoards::sortOrders()) {
        // The match ignores case, but the order's own spelling is returned, so "fp" can resolve to
        // whatever capitalisation sortOrders uses.
        if (order.compare(name, Qt::CaseInsensitive) == 0)
            return order;
    }
    throw UsageError("--sort is one of: " +
                     PlayerBoards::sortOrders().join(QStringLiteral(", ")).toStdString());
}

QString field(const QVariant& value)
{
    // A null value prints as an empty cell rather than whatever toString gives for null.
    return value.isNull() ? QString() : value.toString();
}

} // namespace

int cmdRemaining(const Context& ctx, QStringList args)
{
    // The league must come first and must not look like an option.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageError("remaining needs a league");
    checkOptions(QStringLiteral("remaining"), args, {},
                 {{QStringLiteral("--sort"), 1},
                  {QStringLiteral("--positions"), 1},
                  {QStringLiteral("--team"), 1},
                  {QStringLiteral("--season"), 1},
                  {QStringLiteral("--top"), 1}});
    const QString path = leaguePath(ctx, args.takeFirst());
    RemainingFilter filter;
    filter.order = orderNamed(optionValue(args, QStringLiteral("--sort")));
    filter.nflTeam = optionValue(args, QStringLiteral("--team")).trimmed().toUpper();
    const bool seasonAsked = args.contains(QStringLiteral("--season"));
    if (seasonAsked)
        filter.season = wholeNumber(optionValue(args, QStringLiteral("--season"))).value_or(0);
    // -1 means no limit; --top 0 prints no rows.
    int top = -1;
    if (args.contains(QStringLiteral("--top")))
        top = numberOf(optionValue(args, QStringLiteral("--top")), QStringLiteral("--top"));
    League league;
    if (!openLeague(path, league, ctx.err))
        return 1;
    PlayerBoards boards(league);
    if (seasonAsked && !boards.seasons().contains(filter.season))
        throw UsageError(
            QStringLiteral("--season is one of %1").arg(seasonList(boards.seasons())).toStdString());
    // As "All" on the screen: every position the league drafts, or those of them asked for.
    filter.positions = boards.positionsInUse();
    if (const QString wanted = optionValue(args, QStringLiteral("--positions")); !wanted.isEmpty()) {
        // Codes are upper-cased and split on commas, with empty pieces dropped.
        const QStringList codes = wanted.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList chosen;
        for (const QString& code : codes) {
            // Codes not in use are dropped silently. If none match, the filter ends with an empty
            // position list.
            if (filter.positions.contains(code.trimmed()))
                chosen << code.trimmed();
        }
        filter.positions = chosen;
    }
    const QList<BoardPlayer> players = boards.remaining(filter);
    // Stops at top rows when a limit was given; otherwise every remaining player is printed.
    for (qsizetype row = 0; row < players.size() && (top < 0 || row < top); ++row) {
        const BoardPlayer& p = players.at(row);
        ctx.out << p.name << '|' << p.position << '|' << p.situation << '|' << p.nflTeam << '|'
                << field(p.byeWeek) << '|' << field(p.age) << '|' << field(p.experience) << '|'
                << p.shownYards() << '|' << p.shownTds() << '|' << QString::number(p.fantasyPoints, 'f', 1)
                << '|' << QString::number(p.adjustedPoints, 'f', 1) << '|' << p.status << '\n';
    }
    return 0;
}

} // namespace vork::cli
