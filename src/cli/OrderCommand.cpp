// vork-cli order: building, listing and changing the draft order.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "core/Clock.h"
#include "core/RandomSource.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "league/FantasyTeams.h"

#include <QSet>

namespace vork::cli {

namespace {

// The refusal shared by --add-round, --delete-rounds, --copy-round and --time whenever
// DraftOrder::validRound rejects the round number given.
const QString kInvalidRound = QStringLiteral("Invalid Round");

// A whole number of at most `digits` digits, as the screens' boxes take them.
std::optional<int> digitsValue(const QString& text, int digits)
{
    // The length is checked before parsing, so with digits 2 the text "100" gives nullopt without
    // reaching wholeNumber; what an empty or signed text gives is left to wholeNumber.
    if (text.size() > digits)
        return std::nullopt;
    return wholeNumber(text);
}

// The value after `name`; a usage error when it is missing.
QString requiredValue(const QStringList& args, const QString& name)
{
    // indexOf finds only the first occurrence of the option, so a repeated option takes the value
    // after its first use.
    const qsizetype at = args.indexOf(name);
    // The value must follow the option. For args {"league", "--kind"}, at is 1 and at + 1 is 2,
    // which is not below size 2, so this throws.
    if (at < 0 || at + 1 >= args.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(name).toStdString());
    return args.at(at + 1);
}

int number(const QStringList& args, const QString& name)
{
    // Joins requiredValue and numberOf, so a missing value throws UsageError before any parsing is
    // tried.
    return numberOf(requiredValue(args, name), name);
}

// The changes of an order, one a command.
const QList<std::pair<QString, int>>& orderChanges()
{
    // Each pair is an option and how many values follow it. cmdOrder uses the list both as valued
    // options for checkOptions and to count how many changes were asked for. --time takes a round
    // and seconds; --set-team takes an overall pick and a team.
    static const QList<std::pair<QString, int>> changes{
        {QStringLiteral("--add-slot"), 1},   {QStringLiteral("--delete-slot"), 1},
        {QStringLiteral("--add-round"), 1},  {QStringLiteral("--delete-rounds"), 1},
        {QStringLiteral("--copy-round"), 1}, {QStringLiteral("--time"), 2},
        {QStringLiteral("--set-team"), 2}};
    return changes;
}

// Numbers the first round as listed, or keeps the teams' own numbers when
// they already run 1..N, or else numbers them in table order.
QString numberFirstRound(DraftOrder& order, FantasyTeams& teams, const QString& listed)
{
    // Holds the teams in the order they will be numbered, spelled as stored.
    QStringList wanted;
    if (!listed.isEmpty()) {
        for (const QString& name : listed.split(QLatin1Char(','))) {
            // find turns the typed name into the stored spelling. The first name it cannot resolve
            // ends the listing with FantasyTeams' own message.
            const std::optional<QString> stored = teams.find(name);
            if (!stored)
                return FantasyTeams::missingMessage(name.trimmed());
            // The duplicate test uses the stored spelling, so two typings that find resolves to
            // one team are refused here.
            if (wanted.contains(*stored))
                return QStringLiteral("'%1' is listed twice in --first").arg(*stored);
            wanted << *stored;
        }
        // Listing fewer or more names than the order has teams is refused. For example, 3 names
        // for a 4-team order gives "(3 listed of 4)".
        if (wanted.size() != order.teamCount())
            return QStringLiteral("--first must list every fantasy team once (%1 listed of %2)")
                .arg(wanted.size())
                .arg(order.teamCount());
    } else {
        // Without --first, the existing draft positions are gathered to see whether they can be
        // kept as they are.
        QSet<int> positions;
        for (const QString& team : order.teamNames())
            positions.insert(order.draftPosition(team));
        const int n = order.teamCount();
        // For n = 4, positions {1,2,3,4} count as numbered. {0,1,2,3} fails the zero test, and
        // {1,2,2,4} collapses to 3 distinct values and fails the size test.
        const bool numbered = positions.size() == n && !positions.contains(0) &&
                              *std::max_element(positions.begin(), positions.end()) == n;
        // Numbered teams keep their existing order through teamsByDraftPosition; otherwise they
        // are taken in teamNames order.
        wanted = numbered ? order.teamsByDraftPosition() : order.teamNames();
    }
    // Teams are handed to FirstRoundNumbering one choose call at a time, in the order of wanted.
    FirstRoundNumbering numbering(order);
    for (const QString& team : wanted)
        numbering.choose(team);
    // An empty string means success; the caller refuses on any non-empty text.
    return {};
}

int buildOrder(const Context& ctx, League& league, const QStringList& args)
{
    // Prints the message to stderr and yields exit code 1, so each refusal is one return
    // statement.
    const auto refuse = [&ctx](const QString& message) {
        ctx.err << "error: " << message << '\n';
        return 1;
    };
    // requiredValue throws when --kind has no value; an unknown kind name gives nullopt and a
    // usage error.
    const std::optional<OrderKind> kind = orderKindFromName(requiredValue(args, QStringLiteral("--kind")));
    if (!kind)
        throw UsageError("--kind is one of switchback, sequential, random, manual");
    // At most two digits. A value of 100 fails like a missing --rounds does, and 0 is refused on
    // the next line.
    const std::optional<int> rounds = digitsValue(optionValue(args, QStringLiteral("--rounds")), 2);
    if (!rounds || *rounds == 0)
        return refuse(QStringLiteral("You must enter the number of draft rounds"));
    // Used unchanged when --time is not given at all.
    int timePerPick = DraftOrder::kDefaultTimePerPick;
    if (args.contains(QStringLiteral("--time"))) {
        const QString text = optionValue(args, QStringLiteral("--time"));
        // A --time given with empty text counts as 0 seconds; any other text must fit in three
        // digits.
        const std::optional<int> time = text.isEmpty() ? std::optional<int>(0) : digitsValue(text, 3);
        if (!time)
            return refuse(
                QStringLiteral("The time limit per pick is a whole number of seconds from 0 to 999"));
        timePerPick = *time;
    }
    // With --yes the prompter accepts the questions; otherwise the questions it declined are
    // collected for the error lines below.
    CliPrompter prompter(ctx.err, args.contains(QStringLiteral("--yes")));
    // When the menu checks refuse, each declined question is reported on its own line and nothing
    // is built.
    if (!DraftMenuChecks::newDraftOrder(league, prompter)) {
        for (const QString& question : prompter.declined())
            ctx.err << "error: " << oneLine(question) << " (answered No; use --yes)\n";
        return 1;
    }
    Database& db = league.database();
    DraftOrder order(db);
    // The check is on the total pick count. For example, 16 rounds of 12 teams passes 192 to
    // picksProblem.
    if (const QString problem = DraftOrder::picksProblem(*rounds * order.teamCount()); !problem.isEmpty())
        return refuse(problem);
    FantasyTeams teams(db);
    // The first round's numbering and the order built on it are one change.
    Transaction transaction(db);
    // Only switchback and sequential orders use a first-round numbering; random and manual orders
    // skip this step and ignore --first.
    if (*kind == OrderKind::Switchback || *kind == OrderKind::Sequential) {
        if (const QString problem =
                numberFirstRound(order, teams, optionValue(args, QStringLiteral("--first")));
            !problem.isEmpty())
            return refuse(problem);
    }
    SystemClock clock;
    SystemRandomSource random(clock);
    // With --seed, the random source is seeded from the parsed number, cast to quint64.
    if (args.contains(QStringLiteral("--seed")))
        random.seed(static_cast<quint64>(number(args, QStringLiteral("--seed"))));
    // The order is built inside the open transaction. Commit comes only after build, so the
    // numbering and the order land together.
    order.build(*kind, *rounds, timePerPick, random);
    transaction.commit();
    ctx.out << "Draft Order Created: " << orderKindName(*kind) << ", " << *rounds << " rounds of "
            << order.teamCount() << " teams, " << timePerPick << " s per pick\n";
    // A manual order is built without teams in its slots, and the hint points at the command that
    // fills them.
    if (*kind == OrderKind::Manual)
        ctx.out << "Assign a fantasy team to each slot with --set-team.\n";
    return 0;
}

// cmdOrder has already allowed at most one of --show and the changes, so the first matching branch
// below is the only one that can apply.
int changeOrder(const Context& ctx, League& league, const QStringList& args)
{
    const auto refuse = [&ctx](const QString& message) {
        ctx.err << "error: " << message << '\n';
        return 1;
    };
    DraftOrder order(league.database());
    // Every change needs an existing order, but --show is let through and prints whatever allSlots
    // returns.
    if (!order.hasOrder() && !args.contains(QStringLiteral("--show")))
        return refuse(DraftMenuChecks::kNoOrderToModify);
    if (args.contains(QStringLiteral("--show"))) {
        // One pipe-separated row per slot: overall pick, round, pick in round, team, player
        // chosen, and frozen as Yes or No.
        for (const DraftSlot& s : order.allSlots())
            ctx.out << s.overallPick << '|' << s.round << '|' << s.roundPick << '|' << s.fantasyTeam << '|'
                    << s.playerChosen << '|' << (s.frozen ? "Yes" : "No") << '\n';
        return 0;
    }
    if (args.contains(QStringLiteral("--add-slot"))) {
        const int overall = number(args, QStringLiteral("--add-slot"));
        if (const QString refusal = order.addSlot(overall); !refusal.isEmpty())
            return refuse(refusal);
        ctx.out << "Added an empty draft slot at Overall Pick #" << overall << '\n';
        return 0;
    }
    if (args.contains(QStringLiteral("--delete-slot"))) {
        const int overall = number(args, QStringLiteral("--delete-slot"));
        // The slot is read before deleting, both to refuse an unknown pick and to keep its player
        // for the message printed afterwards.
        const std::optional<DraftSlot> slot = order.slot(overall);
        if (!slot)
            return refuse(DraftOrder::noSlotMessage(overall));
        // The player released is the one read here, or nothing is deleted.
        if (const QString refusal = order.deleteSlot(overall, slot); !refusal.isEmpty())
            return refuse(refusal);
        ctx.out << "Deleted the draft slot at Overall Pick #" << overall << '\n';
        // slot is the copy read before deletion, so its player can still be named after the row is
        // gone.
        if (slot->hasPlayer())
            ctx.out << "Released " << slot->playerChosen << '\n';
        return 0;
    }
    if (args.contains(QStringLiteral("--add-round"))) {
        const int source = number(args, QStringLiteral("--add-round"));
        // Three gates apply in order: validRound, then addRoundProblem, then addRound itself,
        // which can still refuse through added.refusal.
        if (!order.validRound(source))
            return refuse(kInvalidRound);
        if (const QString problem = order.addRoundProblem(source); !problem.isEmpty())
            return refuse(problem);
        const DraftOrder::AddedRound added = order.addRound(source);
        if (!added.refusal.isEmpty())
            return refuse(added.refusal);
        ctx.out << "Added round " << added.round << " (Overall Picks #" << added.firstOverall << " to #"
                << added.lastOverall << ")\n";
        // Set when adding the round reopens a draft that was complete; the draft then continues at
        // the new round's first pick.
        if (added.reopened)
            ctx.out << "The completed draft continues at Overall Pick #" << added.firstOverall << '\n';
        return 0;
    }
    if (args.contains(QStringLiteral("--delete-rounds"))) {
        const int count = number(args, QStringLiteral("--delete-rounds"));
        // The count passes the same validRound test as a round number.
        if (!order.validRound(count))
            return refuse(kInvalidRound);
        order.deleteRounds(count);
        // The remaining total is read back from the order after the deletion.
        ctx.out << "Deleted the last " << count << " rounds; " << order.totalRounds() << " remain\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--copy-round"))) {
        const int source = number(args, QStringLiteral("--copy-round"));
        const int target = number(args, QStringLiteral("--to"));
        if (!order.validRound(source) || !order.validRound(target))
            return refuse(kInvalidRound);
        if (const QString refusal = order.copyRound(source, target); !refusal.isEmpty())
            return refuse(refusal);
        ctx.out << "Copied round " << source << " to round " << target << '\n';
        return 0;
    }
    if (args.contains(QStringLiteral("--time"))) {
        const qsizetype at = args.indexOf(QStringLiteral("--time"));
        // Both values must follow --time. For args {"--time", "3"}, at is 0 and at + 2 is 2, which
        // is not below size 2, so this throws.
        if (at + 2 >= args.size())
            throw UsageError("--time needs a round and a number of seconds");
        const int round = numberOf(args.at(at + 1), QStringLiteral("The round of --time"));
        // Up to nine digits here, unlike the three allowed when building. The round is validated
        // first, so a bad round is reported before bad seconds.
        const std::optional<int> seconds = digitsValue(args.at(at + 2), 9);
        if (!order.validRound(round))
            return refuse(kInvalidRound);
        if (!seconds)
            return refuse(QStringLiteral("The time limit is a whole number of seconds"));
        // Prints the value setTimeLimit returns, not the seconds as typed.
        ctx.out << "Round " << round << ": " << order.setTimeLimit(round, *seconds) << " s per pick\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--set-team"))) {
        const qsizetype at = args.indexOf(QStringLiteral("--set-team"));
        if (at + 2 >= args.size())
            throw UsageError("--set-team needs an overall pick and a team");
        const int overall = numberOf(args.at(at + 1), QStringLiteral("The overall pick of --set-team"));
        if (const QString refusal = order.setTeam(overall, args.at(at + 2)); !refusal.isEmpty())
            return refuse(refusal);
        ctx.out << "Overall Pick #" << overall << ": " << order.slot(overall)->fantasyTeam << '\n';
        return 0;
    }
    // Reached only when none of --show or the changes was given.
    throw UsageError("order needs --kind, --show or a change");
}

} // namespace

int cmdOrder(const Context& ctx, QStringList args)
{
    if (args.isEmpty())
        throw UsageError("order needs a league");
    // --kind switches to building, with its own options and the --yes flag; every other call takes
    // the change options.
    if (args.contains(QStringLiteral("--kind"))) {
        checkOptions(QStringLiteral("order"), args, {QStringLiteral("--yes")},
                     {{QStringLiteral("--kind"), 1},
                      {QStringLiteral("--rounds"), 1},
                      {QStringLiteral("--time"), 1},
                      {QStringLiteral("--first"), 1},
                      {QStringLiteral("--seed"), 1}});
    } else {
        checkOptions(QStringLiteral("order"), args, {QStringLiteral("--show")},
                     orderChanges() + ValuedOptions{{QStringLiteral("--to"), 1}});
        qsizetype asked = args.contains(QStringLiteral("--show")) ? 1 : 0;
        for (const auto& change : orderChanges())
            asked += args.contains(change.first) ? 1 : 0;
        // For example, --show together with --add-slot counts 2 and is refused.
        if (asked > 1)
            throw UsageError("order shows or makes one change at a time");
        // --to and --copy-round must appear together or not at all.
        if (args.contains(QStringLiteral("--to")) != args.contains(QStringLiteral("--copy-round")))
            throw UsageError("--to goes with --copy-round");
    }
    League league;
    // takeFirst removes the league argument, so the helpers see only options; checkOptions ran on
    // the full list before this.
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    if (args.contains(QStringLiteral("--kind")))
        return buildOrder(ctx, league, args);
    return changeOrder(ctx, league, args);
}

} // namespace vork::cli
