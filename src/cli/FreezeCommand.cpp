// vork-cli freeze, unfreeze and frozen: the keepers of each team.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "core/Money.h"
#include "draft/BidRules.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/Keepers.h"
#include "league/FantasyTeams.h"

namespace vork::cli {

namespace {

// Builds the refusal for an Override question the command line did not answer: the question
// flattened to one line, with a hint that --override answers it Yes.
QString declined(const QString& question)
{
    return oneLine(question) + QStringLiteral(" (answered No; use --override)");
}

// Freezes a player on a given overall pick, which only a non-auction league allows. The args
// follow the league: "--slot N" and "Last, First".
int freezeOnSlot(const Context& ctx, League& league, const QStringList& args)
{
    if (league.auctionStyle)
        return refuse(ctx, QStringLiteral("An auction league freezes no player on a draft slot: "
                                          "freeze him without --slot"));
    if (args.contains(QStringLiteral("--bid")))
        return refuse(ctx, QStringLiteral("Only an auction league prices its keepers: leave out --bid"));
    const qsizetype at = args.indexOf(QStringLiteral("--slot"));
    // Two values must follow --slot: the pick at at + 1 and the player at at + 2. For args
    // ["--slot", "5"], at is 0 and 0 + 2 >= 2, so the usage error is thrown.
    if (at + 2 >= args.size())
        throw UsageError("freeze --slot needs an overall pick and a player \"Last, First\"");
    const int overall = numberOf(args.at(at + 1), QStringLiteral("The overall pick of --slot"));
    CliPrompter prompter(ctx.err);
    // The draft order must pass the same checks as viewing it. A failure returns 1 with no message
    // of its own.
    if (!DraftMenuChecks::viewDraftOrder(league, prompter))
        return 1;
    // What is read here is what the freeze is made against.
    const std::optional<DraftSlot> slot = DraftOrder(league.database()).slot(overall);
    if (!slot)
        return refuse(ctx, DraftOrder::noSlotMessage(overall));
    const std::optional<ListedPlayer> player = playerNamed(ctx, league, args.at(at + 2));
    if (!player)
        return 1;
    // Keepers reports success with an empty string, otherwise with the text of its refusal.
    if (const QString refusal = Keepers(league).freezeOnSlot(*slot, *player); !refusal.isEmpty())
        return refuse(ctx, refusal);
    ctx.out << "Froze " << player->name << " on Overall Pick #" << overall << " for " << slot->fantasyTeam
            << " (round " << slot->round << ")\n";
    return 0;
}

// Freezes a player to a team outside any slot. In an auction league he needs a --bid price, and
// Override questions are answered only by --override.
int freeze(const Context& ctx, League& league, const QStringList& args)
{
    if (args.contains(QStringLiteral("--slot")))
        return freezeOnSlot(ctx, league, args);
    QStringList names;
    // Gathers the positional words, stepping over the value of --bid and any other "--" word.
    // ["Hawks", "--bid", "12", "Doe, John"] gives Hawks and "Doe, John".
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--bid")
            ++i;
        else if (!args.at(i).startsWith(QLatin1String("--")))
            names << args.at(i);
    }
    if (names.size() != 2)
        throw UsageError("freeze needs a team and a player \"Last, First\"");
    CliPrompter prompter(ctx.err);
    if (!DraftMenuChecks::freezePlayers(league, prompter))
        return 1;
    const std::optional<QString> team = FantasyTeams(league.database()).find(names.at(0));
    if (!team)
        return refuse(ctx, FantasyTeams::missingMessage(names.at(0)));
    const std::optional<ListedPlayer> player = playerNamed(ctx, league, names.at(1));
    if (!player)
        return 1;
    // A player already drafted cannot become a keeper.
    if (player->drafted())
        return refuse(ctx, DraftSession::kAlreadyPicked);
    const bool override = args.contains(QStringLiteral("--override"));
    Cents bid = 0;
    Cents remaining = 0;
    if (league.auctionStyle) {
        if (!args.contains(QStringLiteral("--bid")))
            return refuse(ctx, QStringLiteral("An auction keeper needs his price: --bid AMOUNT"));
        const QString text = optionValue(args, QStringLiteral("--bid"));
        QString problem;
        const std::optional<Cents> amount = parseBid(text, &problem);
        if (!amount)
            return refuse(ctx, problem);
        bid = *amount;
        // The remaining salary is kept so that it can go into the pick terms below.
        remaining = BidRules::remainingSalary(league.database(), *team, league.season());
        // The Bid Amount dialog's Override questions, answered by --override.
        const QString question =
            BidRules::questionFor(league.database(), *team, league.season(), league.minimumBid, bid);
        // A non-empty question is one the Bid Amount dialog would ask. Without --override it
        // counts as answered No.
        if (!question.isEmpty() && !override)
            return refuse(ctx, declined(question));
    } else if (args.contains(QStringLiteral("--bid"))) {
        return refuse(ctx, QStringLiteral("Only an auction league prices its keepers: leave out --bid"));
    }
    // The figures the questions were answered on: the freeze is refused if
    // another program changes them first so that a question would now be asked.
    DraftBook book(league);
    PickTerms terms = book.terms(*team, player->position, bid);
    // The terms carry the remaining salary, which is zero outside an auction league, together with
    // the bid.
    terms.remaining = remaining;
    const QString question = book.maxDrafteesQuestion(terms);
    if (!question.isEmpty() && !override)
        return refuse(ctx, declined(question));
    if (const QString refusal = Keepers(league).freeze(*player, *team, bid, terms); !refusal.isEmpty())
        return refuse(ctx, refusal);
    ctx.out << "Froze " << player->name << " for " << *team;
    if (league.auctionStyle)
        ctx.out << " at " << dollarText(bid);
    ctx.out << '\n';
    return 0;
}

int unfreeze(const Context& ctx, League& league, const QStringList& args)
{
    // --all must stand alone after the league.
    if (args.contains(QStringLiteral("--all"))) {
        if (args.size() != 1)
            throw UsageError("unfreeze needs a player \"Last, First\" or --all");
        // unfreezeAll returns how many were un-frozen. Zero becomes a refusal, not a success.
        if (Keepers(league).unfreezeAll() == 0)
            return refuse(ctx, QStringLiteral("No player is frozen without the loss of a draft pick: "
                                              "nothing was un-frozen."));
        ctx.out << "Un-froze every player frozen without the loss of a draft pick\n";
        return 0;
    }
    if (args.size() != 1)
        throw UsageError("unfreeze needs a player \"Last, First\" or --all");
    const std::optional<ListedPlayer> player = playerNamed(ctx, league, args.first());
    if (!player)
        return 1;
    if (const QString refusal = Keepers(league).unfreeze(*player); !refusal.isEmpty())
        return refuse(ctx, refusal);
    ctx.out << "Un-froze " << player->name << '\n';
    return 0;
}

// With no team named, every team is listed in draft-position order. Each keeper is written as
// team|name|position|NFL team|frozen round, one per line.
int listFrozen(const Context& ctx, League& league, const QStringList& args)
{
    QStringList teams;
    if (args.isEmpty()) {
        teams = DraftOrder(league.database()).teamsByDraftPosition();
    } else {
        const std::optional<QString> team = FantasyTeams(league.database()).find(args.first());
        if (!team)
            return refuse(ctx, FantasyTeams::missingMessage(args.first()));
        teams << *team;
    }
    Keepers keepers(league);
    for (const QString& team : teams) {
        for (const FrozenPlayer& p : keepers.frozenPlayers(team))
            ctx.out << team << '|' << p.name << '|' << p.position << '|' << p.nflTeam << '|' << p.frozenRound
                    << '\n';
    }
    return 0;
}

} // namespace

// Checks the options of the named command, opens the league given as the first argument and hands
// the rest to freeze, unfreeze or listFrozen. Any other command lists the frozen players.
int cmdFreeze(const Context& ctx, const QString& command, QStringList args)
{
    if (args.isEmpty())
        throw UsageError(command.toStdString() + " needs a league");
    const QString bid = QStringLiteral("--bid");
    if (command == u"freeze" && args.contains(QStringLiteral("--slot")))
        // A keeper on a slot costs the pick; a price is an auction's, and an
        // auction has no such keepers.
        checkOptions(command, args, {}, {{QStringLiteral("--slot"), 1}, {bid, 1}}, 2);
    else if (command == u"freeze")
        checkOptions(command, args, {QStringLiteral("--override")}, {{bid, 1}}, 3);
    else if (command == u"unfreeze")
        checkOptions(command, args, {QStringLiteral("--all")}, {}, 2);
    else
        checkOptions(command, args, {}, {}, 2);
    League league;
    // takeFirst removes the league path, so the handlers see only the words after it.
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    if (command == u"freeze")
        return freeze(ctx, league, args);
    if (command == u"unfreeze")
        return unfreeze(ctx, league, args);
    return listFrozen(ctx, league, args);
}

} // namespace vork::cli
