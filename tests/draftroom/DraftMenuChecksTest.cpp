/*
 * Tests the draft menu's checks for starting, resuming and freezing a draft, run against an empty
 * league database. The fixture gives the league a Sequential draft info row, a zero draftee limit
 * at every position except RB, and ownership of the database. Helpers add two teams, build a
 * two-round draft already under way, run "Start New Draft" as the menu does, and dump the draft
 * tables as text. Tests queue the messages they expect on the scripted prompter before each call,
 * then compare the dumps to show that a refused or failed start changes nothing.
 */
#include "draft/DraftMenuChecks.h"

#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace vork {
namespace {

class DraftStartTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 0)");
        // After this move the base fixture's db is empty, so every later query goes through
        // database(), which reads league.db.
        league.db = std::move(db);
        // Every position starts at a limit of 0 and RB is raised to 3, so the zero-draftee check
        // passes unless a test lowers RB.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("0");
        league.maxDraftees["RB"] = DrafteeLimit::parse("3");
    }
    Database& database() { return *league.db; }
    void addTeams()
    {
        // name[0] - 'A' + 1 gives team A draft position 1 and team B position 2.
        for (const char* name : {"A", "B"})
            database().exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                            {name, name[0] - 'A' + 1});
    }
    // Two rounds; Frozen Fred kept on slot 1, Drafted Dan on slot 2, draft in progress.
    void draftUnderWay()
    {
        addTeams();
        SystemRandomSource random(1);
        // Two teams over two rounds give four slots, the same rule by which the auction test
        // expects 26 slots from 13 rounds.
        DraftOrder(database()).build(OrderKind::Sequential, 2, 60, random);
        // Fred has two seasons with team A, which is why later counts of team A rows expect 2;
        // Dan's single season carries a bid of 3.
        test::addSeasons(
            database(),
            {{"Frozen",
              "Fred",
              2005,
              "SD",
              "RB",
              {{"Fantasy Team Name", "A"}, {"round", 1}, {"overall pick", 1}, {"Frozen", 1}}},
             {"Frozen",
              "Fred",
              2006,
              "SD",
              "RB",
              {{"Fantasy Team Name", "A"}, {"round", 1}, {"overall pick", 1}, {"Frozen", 1}}},
             {"Drafted",
              "Dan",
              2006,
              "SD",
              "RB",
              {{"Fantasy Team Name", "B"}, {"round", 1}, {"overall pick", 2}, {"bid_amount", 3.0}}}});
        database().exec("update [draft picks] set [player chosen] = 'Frozen, Fred', [last name] = 'Frozen', "
                        "[first name] = 'Fred', [frozen] = -1 where [overall pick] = 1");
        database().exec("update [draft picks] set [player chosen] = 'Drafted, Dan', [last name] = 'Drafted', "
                        "[first name] = 'Dan' where [overall pick] = 2");
        // Setting the next pick to 3 marks slots 1 and 2 as used, so the draft counts as in
        // progress.
        database().exec("update [draft info] set [overall pick] = 3");
    }
    // "Start New Draft" as the menu runs it: the checks, then the session's start.
    bool start()
    {
        // An empty optional means a refusal or a No answer; otherwise the plan carries the user's
        // choices into the session.
        const std::optional<NewDraft> plan = DraftMenuChecks::startNewDraft(league, prompter);
        if (!plan)
            return false;
        DraftSession session(league, prompter, people);
        return session.open(true, *plan) == DraftSession::Result::Done;
    }
    QString state()
    {
        QString text;
        // Each row's columns are joined with '|' and each query ends with a newline, so any change
        // to picks, players, draft info or time limits alters the string.
        for (const char* sql :
             {"select [player chosen], [frozen] from [draft picks] order by [overall pick]",
              "select [Last Name], [Fantasy Team Name], [bid_amount] from [Player info] order by 1, "
              "[Year]",
              "select * from [draft info]", "select * from [time limits]"}) {
            QSqlQuery q = database().query(sql);
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    text += q.value(c).toString() + '|';
            text += '\n';
        }
        return text;
    }

    League league;
    test::ScriptedPrompter prompter;
    DraftRoomHooks people;
};

// Every refusal uses the same titled warning box, so only the text differs between checks.
const Message refusal(const QString& text)
{
    return {text, "Error", Icon::Warning};
}

TEST_F(DraftStartTest, RefusalsComeInOrderAndChangeNothing)
{
    // Each refusal is queued twice, once for start and once for resume. The steps that follow show
    // the order: no teams comes first, then no draft order.
    prompter.expect(refusal(DraftMenuChecks::kNoTeams)).expect(refusal(DraftMenuChecks::kNoTeams));
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
    EXPECT_FALSE(DraftMenuChecks::resumeDraft(league, prompter));
    addTeams();
    prompter.expect(refusal(DraftMenuChecks::kNoOrder)).expect(refusal(DraftMenuChecks::kNoOrder));
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
    EXPECT_FALSE(DraftMenuChecks::resumeDraft(league, prompter));
    SystemRandomSource random(1);
    // A Manual order leaves the team of slot 1 unset, so the third refusal names Overall Pick #1.
    DraftOrder(database()).build(OrderKind::Manual, 2, 60, random);
    prompter.expect(
        refusal("There is a draft order slot (Overall Pick #1) that is not assigned a fantasy team "
                "name.  Use 'View/Modify Draft Order' to assign the fantasy team name."));
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
    DraftOrder(database()).build(OrderKind::Sequential, 2, 60, random);
    // With RB lowered to 0, every position is now zero and the zero-draftee refusal fires.
    league.maxDraftees["RB"] = DrafteeLimit::parse("0");
    prompter.expect(refusal(DraftMenuChecks::kZeroDraftees));
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
    // A U limit clears the zero check. The minimums of QB 2 and RB 1 total 3, which exceeds the 2
    // rounds, so the warning is asked, and answering No refuses the start.
    league.maxDraftees["HC"] = DrafteeLimit::parse("U"); // one U anywhere lets it through
    database().exec("insert into positions (code, min_draftees) values ('QB', 2), ('RB', 1)");
    prompter.expect(
        {"The specified number of draft rounds is 2, and the total of the 'minimum # can draft' column in "
         "the 'Player Positions' screen is 3.  The draft rounds should be equal to or greater than the "
         "minimum position requirements.\r\rContinue?",
         "Warning", Icon::Warning, Buttons::YesNo, Answer::No},
        Answer::No);
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
}

// Freezing looks at the six positions players are kept at, no others.
TEST_F(DraftStartTest, FreezeWantsTeamsAndADrafteeAtAKeptPosition)
{
    prompter.expect(refusal(DraftMenuChecks::kNoTeams));
    EXPECT_FALSE(DraftMenuChecks::freezePlayers(league, prompter));
    addTeams();
    // Each case resets every limit to 0 and then raises a single position. Only RB, DT and QB let
    // freezing proceed, whatever their limit, U included.
    const struct
    {
        const char* code;
        const char* max;
        bool allowed;
    } cases[] = {{"RB", "3", true},  {"DT", "1", true},  {"QB", "U", true},
                 {"LB", "2", false}, {"HC", "U", false}, {"ST", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("0");
        league.maxDraftees[c.code] = DrafteeLimit::parse(c.max);
        if (!c.allowed)
            prompter.expect(refusal(DraftMenuChecks::kZeroDraftees));
        EXPECT_EQ(DraftMenuChecks::freezePlayers(league, prompter), c.allowed);
    }
}

TEST_F(DraftStartTest, NewDraftKeepsFrozenPlayersAndIsAllOrNothing)
{
    draftUnderWay();
    const QString before = state();
    prompter.expectQuestion("There is a draft in progress.\n\nDo you still want to start a new draft?",
                            "Start New Draft", Answer::No);
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
    EXPECT_EQ(state(), before);

    // A failure part way leaves the previous draft intact.
    database().exec("create trigger fail before update on [draft picks] begin select raise(abort, 'x'); end");
    prompter.expectQuestion("There is a draft in progress.\n\nDo you still want to start a new draft?",
                            "Start New Draft", Answer::Yes);
    EXPECT_THROW(start(), DbError);
    database().exec("drop trigger fail");
    EXPECT_EQ(state(), before);

    prompter
        .expectQuestion("There is a draft in progress.\n\nDo you still want to start a new draft?",
                        "Start New Draft", Answer::Yes)
        .expectInfo("A loses pick due to frozen player (Frozen, Fred)");
    EXPECT_TRUE(start());
    DraftOrder order(database());
    EXPECT_EQ(DraftState::read(database()), DraftState::due(2)); // the frozen slot passed by
    EXPECT_EQ(order.slot(1)->playerChosen, "Frozen, Fred");
    EXPECT_EQ(order.slot(2)->playerChosen, QString());
    // Team A keeps both of Fred's seasons, while Dan's team is cleared.
    EXPECT_EQ(database().scalar("select count(*) from [Player info] where [Fantasy Team Name] = 'A'").toInt(),
              2);
    // Outside an auction the bid stays; the team goes.
    EXPECT_EQ(database()
                  .scalar("select [bid_amount] from [Player info] where [Last Name] = 'Drafted' "
                          "and [Fantasy Team Name] is null")
                  .toDouble(),
              3.0);
}

TEST_F(DraftStartTest, AuctionAsksForTheRounds)
{
    // Auction style is set before the draft is built, so the start below asks for a round count.
    league.auctionStyle = true;
    draftUnderWay();
    // Fred is kept without the loss of a pick: his slot is an empty one.
    database().exec(
        "update [Player info] set [round] = 99, [overall pick] = 9999 where [Last Name] = 'Frozen'");
    database().exec(
        "update [draft picks] set [player chosen] = null, [last name] = null, [first name] = null, "
        "[frozen] = 0 where [overall pick] = 1");
    const QString before = state();
    // Text that is not a number, a zero, and a cancelled input each refuse the start and leave the
    // tables unchanged.
    for (const std::optional<QString>& answer :
         {std::optional<QString>("abc"), std::optional<QString>("0"), std::optional<QString>()}) {
        prompter
            .expectQuestion("There is a draft in progress.\n\nDo you still want to start a new draft?",
                            "Start New Draft", Answer::Yes)
            .expectInput("Enter the number of draft rounds", answer);
        EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, prompter));
        EXPECT_EQ(state(), before);
    }
    prompter
        .expectQuestion("There is a draft in progress.\n\nDo you still want to start a new draft?",
                        "Start New Draft", Answer::Yes)
        .expectInput("Enter the number of draft rounds", QString("12.6"));
    EXPECT_TRUE(start());
    DraftOrder order(database());
    EXPECT_EQ(order.totalRounds(), 13);
    EXPECT_EQ(order.slotCount(), 26);
    EXPECT_EQ(order.firstUnassignedSlot(), 1);
    EXPECT_EQ(order.timeLimit(13), 0);
    EXPECT_EQ(database().scalar("select [draft order] from [draft info]").toString(), "Auction");
    EXPECT_EQ(DraftState::read(database()), DraftState::due(1));
    // The round-99 keeper stays with his team; the drafted player and his bid go.
    EXPECT_EQ(database().scalar("select count(*) from [Player info] where [Fantasy Team Name] = 'A'").toInt(),
              2);
    // In an auction every bid is cleared, unlike the sequential start, where Dan kept his 3.0.
    EXPECT_EQ(database().scalar("select count(*) from [Player info] where [bid_amount] is not null").toInt(),
              0);

    // auctionRounds reads a leading number, rounding fractions and ignoring leading spaces and
    // trailing text, and returns 0 when no number is found.
    const QList<std::pair<QString, int>> answers{
        {"12.6", 13}, {" 7", 7}, {"3rounds", 3}, {"abc", 0}, {"", 0}};
    for (const auto& [text, rounds] : answers)
        EXPECT_EQ(DraftMenuChecks::auctionRounds(text), rounds) << text.toStdString();
}

TEST_F(DraftStartTest, ResumeOpensACompletedDraftWithAWarning)
{
    draftUnderWay();
    // At pick 3 of 4 the draft resumes with no message.
    EXPECT_TRUE(DraftMenuChecks::resumeDraft(league, prompter));
    // A next pick of 999 lies past the last slot, so resuming warns that the draft is complete but
    // still succeeds.
    database().exec("update [draft info] set [overall pick] = 999");
    prompter.expect({"The draft has been completed.", "Warning", Icon::Warning});
    EXPECT_TRUE(DraftMenuChecks::resumeDraft(league, prompter));
}

} // namespace
} // namespace vork
