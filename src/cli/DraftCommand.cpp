// vork-cli draft: running a draft from scripts, one command per step.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "core/Money.h"
#include "db/Database.h"
#include "draft/BidRules.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftBook.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "draft/DraftStatus.h"
#include "draft/PickSteps.h"
#include "draft/Recommendations.h"
#include "league/FantasyTeams.h"

#include <QSqlQuery>

namespace vork::cli {

namespace {

const QString kAuctionRounds =
    QStringLiteral("An auction draft needs its number of rounds: --rounds R, a whole number from 1");

// Answers the questions as the flags say and hands over the rounds an
// auction asks for.
class DraftPrompter : public CliPrompter
{
public:
    // An empty `rounds` means --rounds was not given, and input then answers nothing, as
    // CliPrompter does.
    DraftPrompter(QTextStream& err, bool yes, QString rounds)
        : CliPrompter(err, yes), m_rounds(std::move(rounds))
    {}
    // Every text request is answered with the same rounds text, whatever its prompt.
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        if (m_rounds.isEmpty())
            return std::nullopt;
        return m_rounds;
    }

private:
    QString m_rounds;
};

// Prints one of three headers: complete, the halt message, or the position with teams on the clock
// and on deck. The header is followed by the three filled picks with the highest overall numbers,
// newest first.
void printStatus(const Context& ctx, League& league, const DraftCursor& c)
{
    if (c.complete) {
        ctx.out << "Draft complete (100%)\n";
    } else if (!c.halted.isEmpty()) {
        ctx.out << c.halted << '\n';
    } else {
        ctx.out << "Round " << c.round << " of " << c.totalRounds << ", pick " << c.pick << " of "
                << c.totalTeams << ", overall " << c.overallPick << " of " << c.totalOverallPicks << " ("
                << c.percentText() << ")\n";
        ctx.out << "Team picking: " << c.teamPicking << '\n' << "On deck: " << c.teamOnDeck << '\n';
    }
    QStringList last;
    QSqlQuery q = league.database().query(
        QStringLiteral("select [overall pick], [fantasy team], [player chosen] from [draft picks] "
                       "where [player chosen] <> '' order by [overall pick] desc limit 3"));
    while (q.next())
        last << QStringLiteral("#%1 %2: %3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    ctx.out << "Last picks: " << (last.isEmpty() ? QStringLiteral("none") : last.join(QStringLiteral("; ")))
            << '\n';
}

// Draft Mode's message area and position counts for the team on the clock.
void printMessageArea(const Context& ctx, League& league, const DraftCursor& c)
{
    // A complete or halted draft has no team on the clock, so there is nothing to show.
    if (c.complete || !c.halted.isEmpty())
        return;
    QString text = DraftStatus::of(league, c).text;
    // Windows line ends are turned into plain newlines, so each output line ends only in '\n'.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty())
        ctx.out << "Message area:\n" << text << (text.endsWith(QLatin1Char('\n')) ? "" : "\n");
    // Auction leagues get the message area but no position counts.
    if (league.auctionStyle)
        return;
    ctx.out << "Position counts (starters, draftees):\n";
    // One line per position: code|starters|draftees.
    for (const PositionCount& count : positionCounts(league, c.teamPicking))
        ctx.out << count.code << '|' << count.starters << '|' << count.draftees << '\n';
}

int slotNumber(const QStringList& args, int at)
{
    // Digits only, from 0 to 999,999,999; anything else is a usage error naming "An overall pick".
    return numberOf(args.value(at), QStringLiteral("An overall pick"));
}

// The options of each draft command; any other command is a usage error.
void checkDraftOptions(const QString& command, const QStringList& args)
{
    const QString name = QStringLiteral("draft ") + command;
    const QString bid = QStringLiteral("--bid");
    const QString override = QStringLiteral("--override");
    // Word limits per command: start, status, resume, skip, undo and auto take none; pick takes
    // one (the player); enter and correct take two (the overall pick and the player); remove takes
    // one. An unknown command fails here, before the league is opened.
    if (command == u"start")
        checkOptions(name, args, {QStringLiteral("--yes")}, {{QStringLiteral("--rounds"), 1}}, 0);
    else if (command == u"status" || command == u"resume" || command == u"skip" || command == u"undo")
        checkOptions(name, args, {}, {}, 0);
    else if (command == u"auto")
        checkOptions(name, args, {QStringLiteral("--all")}, {}, 0);
    else if (command == u"pick")
        checkOptions(name, args, {override}, {{QStringLiteral("--team"), 1}, {bid, 1}});
    else if (command == u"enter" || command == u"correct")
        checkOptions(name, args, {override}, {{bid, 1}}, 2);
    else if (command == u"remove")
        checkOptions(name, args);
    else
        throw UsageError(
            "draft commands: start, status, pick, skip, enter, correct, remove, resume, auto, undo");
}

// The bid given with --bid, none when not given; only an auction prices its
// picks, and a bid that is no amount of money is refused.
std::optional<Cents> givenBid(const Context& ctx, const League& league, const QStringList& args,
                              bool* refused)
{
    *refused = false;
    // `refused` separates "no --bid" from "--bid refused", since both return no amount.
    if (!args.contains(QStringLiteral("--bid")))
        return std::nullopt;
    if (!league.auctionStyle) {
        refuse(ctx, QStringLiteral("Only an auction league prices its picks: leave out --bid"));
        *refused = true;
        return std::nullopt;
    }
    QString problem;
    // parseBid fills `problem` when the text is no amount, and that text becomes the refusal.
    const std::optional<Cents> amount = parseBid(optionValue(args, QStringLiteral("--bid")), &problem);
    if (!amount) {
        refuse(ctx, problem);
        *refused = true;
    }
    return amount;
}

} // namespace

int cmdDraft(const Context& ctx, QStringList args)
{
    if (args.size() < 2)
        throw UsageError("draft needs a league and a command");
    // The first two arguments are taken out as the league and the command, so the option checks
    // below see only the command's own arguments.
    const QString path = leaguePath(ctx, args.takeFirst());
    const QString command = args.takeFirst();
    checkDraftOptions(command, args);
    // An auction's rounds as the screens' box would never read them: "-3",
    // "1e9" and "2abc" are no number of rounds.
    if (args.contains(QStringLiteral("--rounds")) &&
        !wholeNumber(optionValue(args, QStringLiteral("--rounds")), 1))
        return refuse(ctx, kAuctionRounds);
    League league;
    if (!openLeague(path, league, ctx.err))
        return 1;
    // --yes makes every Yes/No question answer Yes. The --rounds text, already checked to be a
    // whole number of at least 1, answers the opener's request for an auction's rounds.
    DraftPrompter prompter(ctx.err, args.contains(QStringLiteral("--yes")),
                           optionValue(args, QStringLiteral("--rounds")));
    // Computer-controlled owners pick for themselves whenever the draft moves
    // to them; `auto --all` lets every team pick so.
    ComputerOwners owners(league);
    owners.setEveryTeam(command == u"auto" && args.contains(QStringLiteral("--all")));
    if (command == u"auto") {
        // With auto, each pick a computer owner records is printed as overall|round|team|Last,
        // First|position|rank.
        owners.recorded = [&ctx](const DraftCursor& at, const DraftModel::Evaluation& e) {
            ctx.out << at.overallPick << '|' << at.round << '|' << at.teamPicking << '|' << e.player.lastName
                    << ", " << e.player.firstName << '|' << e.player.position << '|' << e.rank << '\n';
        };
    }
    DraftSession session(league, prompter, owners);
    Database& db = league.database();

    if (command == u"start") {
        // The screens ask for an auction's rounds; here they must be given.
        if (league.auctionStyle && !args.contains(QStringLiteral("--rounds")))
            return refuse(ctx, kAuctionRounds);
        // Outside an auction the draft order supplies the rounds, so --rounds is refused rather
        // than ignored.
        if (!league.auctionStyle && args.contains(QStringLiteral("--rounds")))
            return refuse(ctx, QStringLiteral("Only an auction draft is given its rounds here; the draft "
                                              "order holds them: leave out --rounds"));
        // No plan means the start did not go ahead. Each declined question is listed with a hint
        // that --yes answers it Yes.
        const std::optional<NewDraft> plan = DraftMenuChecks::startNewDraft(league, prompter);
        if (!plan) {
            for (const QString& question : prompter.declined())
                ctx.err << "error: " << oneLine(question) << " (answered No; use --yes)\n";
            return 1;
        }
        // true opens a new draft from the plan rather than the stored one.
        if (session.open(true, *plan) != DraftSession::Result::Done)
            return 1;
        printStatus(ctx, league, session.cursor());
        return 0;
    }
    if (command == u"status") {
        // Looks only: no loop runs and nothing is written.
        if (DraftState::readStored(db).noDraft())
            return refuse(ctx, DraftMenuChecks::kNoDraftInProgress);
        // openToRead positions the cursor without running the draft loop, so no computer owner
        // picks during a status check.
        if (session.openToRead() != DraftSession::Result::Done)
            return 1;
        printStatus(ctx, league, session.cursor());
        printMessageArea(ctx, league, session.cursor());
        return 0;
    }
    // auto is refused before any draft is opened in leagues where recommendations are not used.
    if (command == u"auto" && !DraftRoomRules::recommendationsUsed(league))
        return refuse(ctx, DraftRoomRules::kNoRecommendationsInAuction);
    // resume has its own menu check. Every other command needs a stored draft in progress.
    if (command == u"resume") {
        if (!DraftMenuChecks::resumeDraft(league, prompter))
            return 1;
    } else if (DraftState::readStored(db).noDraft()) {
        return refuse(ctx, DraftMenuChecks::kNoDraftInProgress);
    }
    if (command == u"undo") {
        // Opened only to look: opened to run, the draft would let the
        // computer owners due pick before the undo.
        if (session.openToRead() != DraftSession::Result::Done)
            return 1;
        // Nothing to undo gives a refusal, not a usage error.
        const std::optional<DraftSlot> slot = session.pickToUndo();
        if (!slot)
            return refuse(ctx, DraftSession::kNothingToUndo);
        if (session.undoLastPick(*slot) != DraftSession::Result::Done)
            return 1;
        ctx.out << DraftSession::undoneText(*slot) << '\n';
        printStatus(ctx, league, session.cursor());
        return 0;
    }
    // Every other command works on the draft as it stands.
    const DraftState dueBefore = DraftState::read(db);
    if (session.open(false) != DraftSession::Result::Done)
        return 1;
    const DraftCursor& cursor = session.cursor();
    // Shared ending: a result other than Done gives exit code 1 without a status, and Done prints
    // the status from the cursor as it now stands.
    const auto done = [&](DraftSession::Result result) {
        if (result != DraftSession::Result::Done)
            return 1;
        printStatus(ctx, league, cursor);
        return 0;
    };
    DraftPicks picks(league);
    DraftOrder order(db);

    // Opening already ran the loop, so resuming only needs to report where the draft stands.
    if (command == u"resume")
        return done(DraftSession::Result::Done);
    // Opening ran the draft loop: the computer owners due have picked.
    if (command == u"auto") {
        // The reason of a stop was said as it happened; where it happened is said here.
        if (!session.stoppedBecause().isEmpty())
            return cursor.halted.isEmpty()
                       ? refuse(ctx, QStringLiteral("The draft stopped at Overall Pick #%1 (Round %2, %3): "
                                                    "no pick was made there.")
                                         .arg(cursor.overallPick)
                                         .arg(cursor.round)
                                         .arg(cursor.teamPicking))
                       : 1;
        const DraftState dueAfter = DraftState::read(db);
        // Any change in the due pick or in completion means at least one pick was made. Example:
        // due pick #12 before and #15 after gives exit 0.
        if (dueAfter.duePick() != dueBefore.duePick() || dueAfter.isComplete() != dueBefore.isComplete())
            return 0;
        if (cursor.complete)
            return refuse(ctx, QStringLiteral("The draft is complete: there is no pick to make."));
        // Nothing changed and the draft is not complete: the team on the clock was left to a
        // person.
        return refuse(ctx,
                      QStringLiteral("%1 is on the clock at Overall Pick #%2 and is not "
                                     "computer-controlled: no pick was made (--all picks for every team).")
                          .arg(cursor.teamPicking)
                          .arg(cursor.overallPick));
    }
    if (command == u"skip")
        return done(session.skip());
    if (command == u"pick") {
        if (args.isEmpty())
            throw UsageError("draft pick needs a player \"Last, First\"");
        // The checks come in order: the player exists, the draft is not complete or halted, and
        // the player is not yet drafted. The first failure is the one reported.
        const std::optional<ListedPlayer> player = playerNamed(ctx, league, args.first());
        if (!player)
            return 1;
        if (cursor.complete)
            return refuse(ctx, DraftSession::kSelectComplete);
        if (!cursor.halted.isEmpty())
            return refuse(ctx, cursor.halted);
        if (player->drafted())
            return refuse(ctx, DraftSession::kAlreadyPicked);
        // A non-auction pick goes to the team on the clock at bid 0. In an auction the buyer comes
        // from --team and a bid is required.
        QString team = cursor.teamPicking;
        Cents bid = 0;
        if (league.auctionStyle) {
            // When find gives no team, including when --team is absent, the auction pick is
            // refused.
            const std::optional<QString> buyer =
                FantasyTeams(db).find(optionValue(args, QStringLiteral("--team")));
            if (!buyer)
                return refuse(ctx, QStringLiteral("An auction pick needs the buying team: --team TEAM"));
            team = *buyer;
            if (!args.contains(QStringLiteral("--bid")))
                return refuse(ctx, QStringLiteral("An auction pick needs the winning bid: --bid AMOUNT"));
        } else if (args.contains(QStringLiteral("--team"))) {
            return refuse(ctx, QStringLiteral("Only an auction pick names its buyer; the team on the clock "
                                              "picks: leave out --team"));
        }
        bool refused = false;
        // givenBid also refuses --bid outside an auction, so a non-auction pick never keeps a bid.
        if (const std::optional<Cents> amount = givenBid(ctx, league, args, &refused); amount)
            bid = *amount;
        if (refused)
            return 1;
        // The questions are answered from the arguments: --override says Yes.
        class Answers final : public PickQuestions
        {
        public:
            Answers(const Context& ctx, League& league, const QString& team, Cents bid, bool override)
                : m_ctx(ctx), m_league(league), m_team(team), m_bid(bid), m_override(override)
            {}
            std::optional<WinningBid> winningBid(const PickedPlayer&) override
            {
                // Remaining salary is read before the bid question, so the returned WinningBid
                // carries the amount before this purchase.
                const Cents remaining =
                    BidRules::remainingSalary(m_league.database(), m_team, m_league.season());
                // A non-empty bid question must be answered Yes, by --override, or the pick is
                // abandoned.
                if (QString question = BidRules::questionFor(m_league.database(), m_team, m_league.season(),
                                                             m_league.minimumBid, m_bid);
                    !question.isEmpty() && !answer(question))
                    return std::nullopt;
                return WinningBid{m_team, m_bid, remaining};
            }
            bool overrideMaximum(const QString& question) override { return answer(question); }
            // Set when a question was declined. The refusal is already printed, so the caller only
            // returns 1.
            bool refused = false;

        private:
            bool answer(const QString& question)
            {
                // --override answers every question Yes; without it the question is printed with a
                // hint and answered No.
                if (m_override)
                    return true;
                refuse(m_ctx, oneLine(question) + QStringLiteral(" (answered No; use --override)"));
                refused = true;
                return false;
            }
            const Context& m_ctx;
            League& m_league;
            QString m_team;
            Cents m_bid;
            bool m_override;
        } answers(ctx, league, team, bid, args.contains(QStringLiteral("--override")));
        // The team on the clock is copied before the pick, because `cursor` refers to the
        // session's cursor, which moves on once the pick is recorded.
        const QString picked = cursor.teamPicking;
        const DraftSession::Result result =
            pickDueByHand(session, league, answers, player->picked(), cursor.overallPick);
        // A declined question ends with exit code 1 whatever the result was.
        if (answers.refused)
            return 1;
        if (result == DraftSession::Result::Done)
            ctx.out << (league.auctionStyle ? team : picked) << " picked " << player->name << '\n';
        return done(result);
    }
    if (command == u"enter" || command == u"correct" || command == u"remove") {
        const bool remove = command == u"remove";
        // remove needs only the overall pick; enter and correct also need a player.
        if (args.size() < (remove ? 1 : 2))
            throw UsageError("draft enter and correct need an overall pick and a player \"Last, First\"; "
                             "remove an overall pick");
        const int overall = slotNumber(args, 0);
        bool refused = false;
        // With no --bid the bid is 0.
        const Cents bid = givenBid(ctx, league, args, &refused).value_or(0);
        if (refused)
            return 1;
        // What is read here is what the change is made against.
        const std::optional<DraftSlot> slot = order.slot(overall);
        if (!slot)
            return refuse(ctx, DraftOrder::noSlotMessage(overall));
        if (remove) {
            // An empty string from removePick means the pick was removed; any other text is the
            // refusal.
            if (const QString refusal = picks.removePick(*slot); !refusal.isEmpty())
                return refuse(ctx, refusal);
            ctx.out << "Removed the pick of Overall Pick #" << overall << '\n';
            return 0;
        }
        const std::optional<ListedPlayer> player = playerNamed(ctx, league, args.at(1));
        if (!player)
            return 1;
        const bool enter = command == u"enter";
        // Only the first refusal is kept. Each later check runs only while no refusal has been
        // found.
        QString refusal =
            enter ? DraftPicks::earlierSlotRefusal(*slot, cursor) : DraftPicks::correctRefusal(*slot);
        if (refusal.isEmpty() && player->drafted())
            refusal = DraftSession::kAlreadyPicked;
        // A correction replaces a pick already counted: no maximum question.
        DraftBook book(league);
        // The terms are figured for the slot's team, not the team on the clock.
        PickTerms terms = book.terms(slot->fantasyTeam, player->position, bid);
        terms.maximumAsked = enter;
        // A bid is held to the bid rules as an auction pick is, unless
        // overridden; a correction spends again what the player it replaces cost.
        PickTerms asked = terms;
        // A correction frees what the replaced player cost, read from this season's player info.
        // Example: 10 remaining and a replaced player who cost 25 lets a new bid be checked
        // against 35.
        if (!enter && slot->hasPlayer())
            asked.remaining +=
                centsOf(db.scalar(QStringLiteral("select [bid_amount] from [player info] where "
                                                 "[year] = ? and [last name] = ? and [first name] = ?"),
                                  {league.season(), slot->lastName, slot->firstName})
                            .toDouble());
        // Two possible questions: the bid question, only when --bid was given, and the
        // maximum-draftees question, only when entering. Without --override, either one becomes
        // the refusal.
        for (const QString& question :
             {args.contains(QStringLiteral("--bid")) ? book.bidQuestion(asked) : QString(),
              enter ? book.maxDrafteesQuestion(terms) : QString()}) {
            if (refusal.isEmpty() && !question.isEmpty() && !args.contains(QStringLiteral("--override")))
                refusal = oneLine(question) + QStringLiteral(" (answered No; use --override)");
        }
        // The pick is written only if every check passed. The helper returns an empty string on
        // success or the refusal text.
        if (refusal.isEmpty())
            refusal = enter ? picks.enterEarlierPick(*slot, player->picked(), bid, terms)
                            : picks.correctPick(*slot, player->picked(), bid, terms);
        if (!refusal.isEmpty())
            return refuse(ctx, refusal);
        ctx.out << "Overall Pick #" << overall << ": " << slot->fantasyTeam << " - " << player->name << '\n';
        return 0;
    }
    throw UsageError("draft commands: start, status, pick, skip, enter, correct, remove, resume, auto, undo");
}

int cmdRecommend(const Context& ctx, QStringList args)
{
    if (args.isEmpty())
        throw UsageError("recommend needs a league");
    // The league word is still in args here, so the default limit of one word allows nothing
    // besides it.
    checkOptions(QStringLiteral("recommend"), args, {}, {{QStringLiteral("--basis"), 1}});
    League league;
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    if (!DraftRoomRules::recommendationsUsed(league))
        return refuse(ctx, DraftRoomRules::kNoRecommendationsInAuction);
    const QString basisName = optionValue(args, QStringLiteral("--basis"));
    // Expected loss is the default and is also what "look-ahead" selects.
    RecommendationBasis basis = RecommendationBasis::ExpectedLoss;
    if (basisName == u"fp")
        basis = RecommendationBasis::FantasyPoints;
    else if (basisName == u"afp")
        basis = RecommendationBasis::AdjustedFantasyPoints;
    else if (!basisName.isEmpty() && basisName != u"look-ahead")
        throw UsageError("--basis is one of fp, afp, look-ahead");
    // Recommendations need a stored draft in progress; the session is only opened to read.
    if (DraftState::readStored(league.database()).noDraft())
        return refuse(ctx, DraftMenuChecks::kNoDraftInProgress);
    CliPrompter prompter(ctx.err);
    // The session here gets DraftRoomHooks instead of computer owners.
    DraftRoomHooks people;
    DraftSession session(league, prompter, people);
    // Looks only: no loop runs and nothing is written.
    if (session.openToRead() != DraftSession::Result::Done)
        return 1;
    if (session.cursor().complete)
        return refuse(ctx, QStringLiteral("Cannot recommend a pick, draft is complete"));
    if (!session.cursor().halted.isEmpty())
        return refuse(ctx, session.cursor().halted);
    // The team on the clock must be a known fantasy team before recommendations are computed for
    // it.
    if (!FantasyTeams(league.database()).find(session.cursor().teamPicking))
        return refuse(ctx, DraftSession::missingTeamMessage(session.cursor().teamPicking));
    // The computer-owner model is used only for its rules and its snapshot of the league.
    ComputerOwners model(league);
    const Recommendations list =
        Recommendations::compute(basis, model.rules(), model.snapshot(), session.cursor());
    if (!list.message.isEmpty())
        return refuse(ctx, list.message);
    ctx.out << "Recommendations for " << session.cursor().teamPicking << " at Overall Pick #"
            << session.cursor().overallPick << '\n';
    // One line per recommendation: rank|name|position|NFL team|bye week|status.
    for (const Recommendation& r : list.rows)
        ctx.out << r.rank << '|' << r.playerName() << '|' << r.player.position << '|' << r.player.nflTeam
                << '|' << r.player.byeWeek.toString() << '|' << r.player.status << '\n';
    return 0;
}

} // namespace vork::cli
