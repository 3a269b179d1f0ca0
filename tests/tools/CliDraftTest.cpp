// vork-cli's draft commands, run as child processes on a league of their own:
// the order, the draft, keepers, trades, auctions and the computer owners.
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vork {
namespace {

using CliRun = test::ChildRun;

using test::cliOn;

TEST(Cli, DraftOrder)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    // The league has no teams yet, so the first order command is refused before any are added.
    install.createLeague("Alpha");
    EXPECT_EQ(run({"order", "Alpha", "--kind", "sequential", "--rounds", "2"}).err,
              "You must enter Fantasy Team Names in League Maintenance first\n");
    for (const char* team : {"Sharks", "Jets", "Owls"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);

    // --first is matched without regard to case: "owls" reaches Owls, as the listing's first row
    // shows.
    CliRun built = run({"order", "Alpha", "--kind", "switchback", "--rounds", "2", "--time", "45", "--first",
                        "owls,Sharks,Jets"});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    // In a switchback the second round runs backwards: Jets, third in round 1, pick first in round
    // 2 at overall #4.
    EXPECT_EQ(run({"order", "Alpha", "--show"}).out, "1|1|1|Owls||No\n2|1|2|Sharks||No\n3|1|3|Jets||No\n"
                                                     "4|2|1|Jets||No\n5|2|2|Sharks||No\n6|2|3|Owls||No\n");

    // Refusals: on standard error, non-zero, nothing changed.
    const QList<std::pair<QStringList, QString>> refusals{
        {{"order", "Alpha", "--kind", "manual", "--rounds", "3"},
         "error: There already is a draft order. Do you still want to create a new draft order? "
         "(answered No; use --yes)\n"},
        {{"order", "Alpha", "--kind", "manual", "--rounds", "0", "--yes"},
         "error: You must enter the number of draft rounds\n"},
        {{"order", "Alpha", "--kind", "sequential", "--rounds", "2", "--yes", "--first", "Owls,Jets"},
         "error: --first must list every fantasy team once (2 listed of 3)\n"},
        {{"order", "Alpha", "--add-round", "3"}, "error: Invalid Round\n"},
        {{"order", "Alpha", "--delete-slot", "7"}, "error: There is no draft slot at Overall Pick #7\n"},
        {{"order", "Alpha", "--set-team", "2", "Eagles"}, "error: There is no fantasy team named 'Eagles'\n"},
    };
    // Each refusal must exit 1 with exactly its message on standard error; that nothing was
    // written is checked by the row count after the loop.
    for (const auto& [args, message] : refusals) {
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1) << args.join(' ').toStdString();
        EXPECT_EQ(refused.err, message) << args.join(' ').toStdString();
    }
    // Still six rows: none of the refused commands changed the order.
    EXPECT_EQ(run({"order", "Alpha", "--show"}).out.count('\n'), 6);

    // A slot added at #4 makes round 2 four picks long against round 1's three, which is why the
    // copy below is refused.
    EXPECT_EQ(run({"order", "Alpha", "--add-slot", "4"}).code, 0);
    EXPECT_EQ(run({"order", "Alpha", "--copy-round", "1", "--to", "2"}).err,
              "error: You can only copy to a round that has the same number of draft picks.\n");
    // The new slot gets Owls, again matched without case.
    EXPECT_EQ(run({"order", "Alpha", "--set-team", "4", "owls"}).code, 0);
    // Rounds 1 and 2 now hold 3 + 4 = 7 picks, so a new round of three slots takes #8 to #10.
    EXPECT_EQ(run({"order", "Alpha", "--add-round", "1"}).out, "Added round 3 (Overall Picks #8 to #10)\n");
    EXPECT_EQ(run({"order", "Alpha", "--time", "3", "40000"}).out, "Round 3: 32000 s per pick\n");
    // Deleting from round 2 on leaves only round 1's three slots, as the listing shows.
    EXPECT_EQ(run({"order", "Alpha", "--delete-rounds", "2"}).code, 0);
    EXPECT_EQ(run({"order", "Alpha", "--show"}).out, "1|1|1|Owls||No\n2|1|2|Sharks||No\n3|1|3|Jets||No\n");

    // The same seed draws the same random order.
    const QStringList random{"order", "Alpha", "--kind", "random", "--rounds", "4", "--seed", "11", "--yes"};
    // --yes replaces the existing order without the question; 4 rounds of 3 teams give the 12 rows
    // counted below.
    ASSERT_EQ(run(random).code, 0);
    const QString first = run({"order", "Alpha", "--show"}).out;
    ASSERT_EQ(run(random).code, 0);
    // The whole listing is compared after a second build with the same --seed, so the draw depends
    // only on the seed.
    EXPECT_EQ(run({"order", "Alpha", "--show"}).out, first);
    EXPECT_EQ(first.count('\n'), 12);
}

// Undo walks the draft back and says what it undid.
TEST(Cli, DraftUndo)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "switchback", "--rounds", "1", "--first", "Sharks,Jets"}).code,
              0);
    // The order is one round of two slots, so one pick and one skip complete the draft.
    ASSERT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);
    // Before any pick, undo is refused on standard error.
    EXPECT_EQ(run({"draft", "Alpha", "undo"}).err, "error: There is no pick to undo.\n");
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    ASSERT_EQ(run({"draft", "Alpha", "skip"}).code, 0); // completes the draft
    // Undoing the last skip reopens the draft at #2: overall 2 of 2 is 50% because one of the two
    // picks is made.
    EXPECT_EQ(run({"draft", "Alpha", "undo"}).out,
              "Undid the skip of Overall Pick #2 (Round 1, Jets)\n"
              "Round 1 of 1, pick 2 of 2, overall 2 of 2 (50%)\nTeam picking: Jets\nOn deck: End of draft\n"
              "Last picks: #1 Sharks: Manning, Peyton\n");
    // A second undo takes back the pick itself, returning to pick 1 at 0%.
    EXPECT_EQ(run({"draft", "Alpha", "undo"}).out,
              "Undid Overall Pick #1 (Round 1, Sharks): Manning, Peyton\n"
              "Round 1 of 1, pick 1 of 2, overall 1 of 2 (0%)\nTeam picking: Sharks\nOn deck: Jets\n"
              "Last picks: none\n");
    // The undone player is free again, so picking him once more succeeds.
    EXPECT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
}

// A trade during the draft: players and picks change hands, the team on the
// clock follows its traded pick; what is not the team's to give is refused.
TEST(Cli, TradeRoundTrip)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "switchback", "--rounds", "2", "--first", "Sharks,Jets"}).code,
              0);
    // Trading is refused before the draft starts.
    EXPECT_EQ(run({"trade", "Alpha", "Sharks", "Jets", "--give-pick", "1", "--get-pick", "2"}).err,
              "error: Trades are made while a draft runs: start the draft first\n");
    ASSERT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);
    // Sharks use #1 on Manning, so #1 is no longer an unused pick and Manning is on their roster
    // for the refusals below.
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);

    const QList<std::pair<QStringList, QString>> refusals{
        {{"--give-pick", "1", "--get-pick", "2"}, "Overall Pick #1 is not an unused pick of Sharks"},
        {{"--give", "Brees, Drew", "--get-pick", "2"},
         "Brees, Drew is not on the roster of Sharks (give \"Last, First\")"},
        {{"--give", "Manning, Peyton"}, "Please highlight the players to trade"},
    };
    // Each case has the team pair prepended; giving a player with nothing in return is the last
    // refusal.
    for (const auto& [options, message] : refusals) {
        const CliRun refused = run(QStringList{"trade", "Alpha", "Sharks", "Jets"} + options);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, "error: " + message + "\n");
    }

    // Teams and players are given in lower case; the output names them as stored.
    const CliRun traded = run({"trade", "Alpha", "sharks", "Jets", "--give", "manning, peyton", "--get-pick",
                               "2", "--get-pick", "3"});
    ASSERT_EQ(traded.code, 0) << traded.err.toStdString();
    EXPECT_EQ(traded.out, "Traded Manning, Peyton from Sharks to Jets\n"
                          "Traded Overall Pick #2 from Jets to Sharks\n"
                          "Traded Overall Pick #3 from Jets to Sharks\n");
    // Pick #2, now owned by Sharks, is the one on the clock, so Sharks pick again.
    EXPECT_TRUE(run({"draft", "Alpha", "status"}).out.contains("Team picking: Sharks\n"));
    // In a two-team switchback #3 is round 2 pick 1; #2 and #3 now both show Sharks.
    EXPECT_TRUE(run({"order", "Alpha", "--show"})
                    .out.startsWith("1|1|1|Sharks|Manning, Peyton|No\n"
                                    "2|1|2|Sharks||No\n3|2|1|Sharks||No\n"));
    // The NFL team code is matched without case; Manning's line on the IND chart now ends with
    // Jets.
    EXPECT_TRUE(run({"depth-chart", "Alpha", "ind"}).out.contains("|Jets\n"));
    const CliRun summary = run({"team-summary", "Alpha", "IND"});
    EXPECT_TRUE(summary.out.contains("\nDifference: Comp ")) << summary.out.toStdString();
    // An unknown code is an error on standard error.
    EXPECT_EQ(run({"depth-chart", "Alpha", "XXX"}).err, "error: There is no NFL team with the code 'XXX'\n");
}

// The auto-pick setting is shown and set, never on in an auction.
TEST(Cli, AutoPickSetting)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    EXPECT_EQ(run({"settings", "Alpha"}).out, "Auto-pick when time runs out: off\n");
    EXPECT_EQ(run({"settings", "Alpha", "--auto-pick", "on"}).out, "Auto-pick when time runs out: on\n");
    EXPECT_TRUE(run({"info", "Alpha"}).out.contains("\nAuto-pick:          yes\n"));
    // A value other than on or off exits 2, unlike the refusals that exit 1.
    EXPECT_EQ(run({"settings", "Alpha", "--auto-pick", "maybe"}).code, 2);
    EXPECT_EQ(run({"settings", "Alpha", "--auto-pick", "off"}).out, "Auto-pick when time runs out: off\n");
    // The returned handle is a temporary, destroyed at the end of this statement, before the next
    // child runs.
    Database::open(league, OpenMode::Shared)->exec("update [league info] set [auction_style] = 1");
    // Once the league is an auction, turning auto-pick on is refused.
    const CliRun refused = run({"settings", "Alpha", "--auto-pick", "on"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "error: Auto-pick is not used in an auction draft.\n");
}

// "draft start" erases picks only when told to, whatever draft info says of
// the draft.
TEST(Cli, StartWantsYesWheneverASlotHoldsAPlayer)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(
        run({"order", "Alpha", "--kind", "sequential", "--rounds", "13", "--first", "Sharks,Jets"}).code, 0);
    // Opens a fresh read-only handle on each call, so each count sees what the children last
    // wrote.
    const auto picks = [&league] {
        return Database::open(league, OpenMode::ReadOnly)
            ->scalar("select count(*) from [draft picks] where [player chosen] <> ''")
            .toInt();
    };
    // No slot holds a player yet, so start runs without --yes.
    ASSERT_EQ(run({"draft", "Alpha", "start"}).code, 0); // nothing to erase: nothing asked
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    ASSERT_EQ(run({"draft", "Alpha", "pick", "Brady, Tom"}).code, 0);
    // Resetting the overall pick makes draft info look like a draft not yet started, while two
    // slots still hold players.
    Database::open(league, OpenMode::Shared)->exec("update [draft info] set [overall pick] = 0");

    const CliRun refused = run({"draft", "Alpha", "start"});
    EXPECT_EQ(refused.code, 1);
    // The 2 in the question is the count of filled slots, read from the slots themselves.
    EXPECT_EQ(refused.err,
              "error: The draft order holds 2 picks, which a new draft erases. Do you still want "
              "to start a new draft? (answered No; use --yes)\n");
    // The refusal erased nothing; --yes then empties both slots.
    EXPECT_EQ(picks(), 2);
    EXPECT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);
    EXPECT_EQ(picks(), 0);
}

TEST(Cli, DraftCommands)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "switchback", "--rounds", "3", "--first", "Sharks,Jets"}).code,
              0);

    // No draft has been started, so status has nothing to show.
    EXPECT_EQ(run({"draft", "Alpha", "status"}).err, "error: There is no draft in progress.\n");
    // Start raises a question about the three rounds, answered No without --yes, so it exits 1.
    CliRun start = run({"draft", "Alpha", "start"});
    EXPECT_EQ(start.code, 1);
    EXPECT_TRUE(start.err.startsWith("error: The specified number of draft rounds is 3"))
        << start.err.toStdString();
    start = run({"draft", "Alpha", "start", "--yes"});
    EXPECT_EQ(start.out,
              "Round 1 of 3, pick 1 of 2, overall 1 of 6 (0%)\nTeam picking: Sharks\nOn deck: Jets\n"
              "Last picks: none\n");

    // Pick #1 goes to Sharks, leaving Jets on the clock at #2 for the refusals below.
    EXPECT_EQ(run({"draft", "Alpha", "pick", "Manning, Peyton"}).code, 0);
    // enter fills only slots before the current pick, and correct and remove need a filled slot,
    // so #5 and the empty #2 are refused.
    const QList<std::pair<QStringList, QString>> refusals{
        {{"draft", "Alpha", "pick", "Manning, Peyton"}, "error: This player has already been picked\n"},
        {{"draft", "Alpha", "pick", "Nobody, Ned"},
         "error: There is no player named 'Nobody, Ned' (give \"Last, First\")\n"},
        {{"draft", "Alpha", "enter", "5", "Brady, Tom"},
         "error: You can only enter picks for draft slots prior to the current overall pick\n"},
        {{"draft", "Alpha", "correct", "2", "Brady, Tom"},
         "error: A player has not been chosen for this pick\n"},
        {{"draft", "Alpha", "remove", "2"}, "error: A player has not been chosen for this pick\n"},
    };
    for (const auto& [args, message] : refusals) {
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1) << args.join(' ').toStdString();
        EXPECT_EQ(refused.err, message) << args.join(' ').toStdString();
    }
    // Skipping #2 leaves it empty and behind the current pick, so enter can fill it next.
    EXPECT_EQ(run({"draft", "Alpha", "skip"}).code, 0);
    EXPECT_EQ(run({"draft", "Alpha", "enter", "2", "Brady, Tom"}).out,
              "Overall Pick #2: Jets - Brady, Tom\n");
    // correct puts Vick on #1 in Manning's place; remove then empties #2 again.
    EXPECT_EQ(run({"draft", "Alpha", "correct", "1", "Vick, Michael"}).code, 0);
    EXPECT_EQ(run({"draft", "Alpha", "remove", "2"}).code, 0);
    // Status looks and writes nothing; it shows Draft Mode's message area too.
    const auto bytes = [&] {
        // Reads the league file's raw bytes, to show that status leaves the file byte for byte the
        // same.
        QFile file(install.file("Alpha.vrk"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    CliRun status = run({"draft", "Alpha", "status"});
    // Overall 3 of 6 is round 2 pick 1, Jets in a switchback; 2 of 6 picks behind gives 33%. Only
    // #1 shows, since #2 was emptied.
    EXPECT_TRUE(status.out.startsWith(
        "Round 2 of 3, pick 1 of 2, overall 3 of 6 (33%)\nTeam picking: Jets\nOn deck: Sharks\n"
        "Last picks: #1 Sharks: Vick, Michael\nMessage area:\nStarting Round 2\n"))
        << status.out.toStdString();
    // The status ends with the position table; every count in it is zero here.
    EXPECT_TRUE(status.out.endsWith("Position counts (starters, draftees):\nQB|0/1|0/4\nRB|0/2|0/8\n"
                                    "WR|0/3|0/8\nTE|0/1|0/3\nK|0/1|0/2\nDT|0/1|0/3\n"))
        << status.out.toStdString();
    // Byte-for-byte equality shows status wrote nothing at all.
    EXPECT_EQ(bytes(), before);
    // Three skips take #3 to #5; the fourth, of #6, completes the draft with #2 to #6 empty, the
    // five slots reported.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run({"draft", "Alpha", "skip"}).code, 0);
    CliRun last = run({"draft", "Alpha", "skip"});
    EXPECT_TRUE(last.err.startsWith("Draft Complete\n\n5 skipped slots are still empty:\n"))
        << last.err.toStdString();
    // After completion, skip and resume report on standard error without the "error: " prefix.
    EXPECT_EQ(run({"draft", "Alpha", "skip"}).err, "Cannot skip a pick, draft is complete\n");
    EXPECT_EQ(run({"draft", "Alpha", "resume"}).err, "The draft has been completed.\n");
}

// Keepers of both kinds from the command line: each refusal exits 1 and
// writes nothing, and the listing shows what stayed.
TEST(Cli, FreezeAndUnfreeze)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "sequential", "--rounds", "2", "--first", "Sharks,Jets"}).code,
              0);
    // Capping QB draftees at one makes a second QB for Sharks raise the maximum question.
    Database::open(league, OpenMode::Shared)
        ->exec("update [positions] set [max_draftees] = '1' where [code] = 'QB'");

    // A keeper frozen without --slot belongs to the team named; the listing marks him F in the
    // last column.
    EXPECT_EQ(run({"freeze", "Alpha", "sharks", "Manning, Peyton"}).out,
              "Froze Manning, Peyton for Sharks\n");
    // A slot keeper takes the slot's team and round: #4 of a two-team sequential order is Jets in
    // round 2.
    EXPECT_EQ(run({"freeze", "Alpha", "--slot", "4", "Brady, Tom"}).out,
              "Froze Brady, Tom on Overall Pick #4 for Jets (round 2)\n");
    const QString maxQuestion = "error: You have exceeded the maximum number of draftees (1) at QB Override? "
                                "(answered No; use --override)\n";
    // Manning is taken either way; Brees would be a second Sharks QB over the cap; --bid belongs
    // to auctions only; Brady sits on a slot.
    const QList<std::pair<QStringList, QString>> refusals{
        {{"freeze", "Alpha", "Jets", "Manning, Peyton"}, "error: This player has already been picked\n"},
        {{"freeze", "Alpha", "--slot", "3", "Manning, Peyton"},
         "error: This player has already been picked\n"},
        {{"freeze", "Alpha", "Sharks", "Brees, Drew"}, maxQuestion},
        {{"freeze", "Alpha", "Sharks", "Brees, Drew", "--bid", "5"},
         "error: Only an auction league prices its keepers: leave out --bid\n"},
        {{"unfreeze", "Alpha", "Brady, Tom"},
         "error: This is a player who was frozen with the loss of a draft pick.  Please use 'View/Modify "
         "Draft Order' on the Draft Menu to Un-Freeze\n"},
        {{"unfreeze", "Alpha", "Brees, Drew"}, "error: This player has not been frozen\n"},
    };
    for (const auto& [args, message] : refusals) {
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1) << args.join(' ').toStdString();
        EXPECT_EQ(refused.err, message) << args.join(' ').toStdString();
    }
    // The refusals wrote nothing: only the two keepers made above are listed.
    EXPECT_EQ(run({"frozen", "Alpha"}).out, "Sharks|Manning, Peyton|QB|IND|F\nJets|Brady, Tom|QB|NE|2\n");
    // --override answers the cap question Yes.
    EXPECT_EQ(run({"freeze", "Alpha", "Sharks", "Brees, Drew", "--override"}).code, 0);
    EXPECT_EQ(run({"unfreeze", "Alpha", "Brees, Drew"}).code, 0);
    // --all unfreezes Manning but not Brady, the slot keeper, who is still listed after it.
    EXPECT_EQ(run({"unfreeze", "Alpha", "--all"}).code, 0);
    EXPECT_EQ(run({"frozen", "Alpha"}).out, "Jets|Brady, Tom|QB|NE|2\n");

    // An auction keeper has a price, held to the bid rules unless overridden.
    Database::open(league, OpenMode::Shared)
        ->exec("update [league info] set [auction_style] = 1, [minimum_bid] = 1");
    // Each team has $100 and the minimum is $1, so 0.99 falls under the minimum and 100.01 over
    // the salary.
    Database::open(league, OpenMode::Shared)->exec("update [fantasy team names] set [team_salary] = 100");
    const QStringList vick{"freeze", "Alpha", "Sharks", "Vick, Michael"};
    const QList<std::pair<QStringList, QString>> bids{
        {{}, "error: An auction keeper needs his price: --bid AMOUNT\n"},
        {{"--bid", "abc"}, "error: 'abc' is not an amount of money.\n"},
        {{"--bid", "0.99"},
         "error: You have entered a bid lower than the minimum bid. Override? (answered No; use "
         "--override)\n"},
        {{"--bid", "100.01"},
         "error: You have entered a bid higher than the remaining salary. Override? "
         "(answered No; use --override)\n"},
    };
    for (const auto& [bid, message] : bids) {
        const CliRun refused = run(vick + bid);
        EXPECT_EQ(refused.code, 1) << bid.join(' ').toStdString();
        EXPECT_EQ(refused.err, message) << bid.join(' ').toStdString();
    }
    // An auction freezes no keeper on a slot.
    EXPECT_EQ(run({"freeze", "Alpha", "--slot", "3", "Vick, Michael"}).err,
              "error: An auction league freezes no player on a draft slot: freeze him without --slot\n");
    // $100, the whole salary, is accepted: only a bid above the remaining salary is refused.
    EXPECT_EQ(run(vick + QStringList{"--bid", "100"}).out, "Froze Vick, Michael for Sharks at $100.00\n");
    // A team filter lists only that team's keepers; Brady, a Jets keeper, is left out.
    EXPECT_EQ(run({"frozen", "Alpha", "Sharks"}).out, "Sharks|Vick, Michael|QB|ATL|F\n");
}

// A bid is money: whole cents, never negative, never more than $1,000,000,
// and required in an auction. A refused bid writes nothing.
TEST(Cli, AuctionBidsAreMoney)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    // In an auction league start needs --rounds; each form in the loop is refused.
    Database::open(league, OpenMode::Shared)->exec("update [league info] set [auction_style] = 1");
    // A missing, non-numeric or zero round count gets the same refusal.
    for (const QStringList& rounds :
         {QStringList(), QStringList{"--rounds", "abc"}, QStringList{"--rounds", "0"}}) {
        const CliRun refused = run(QStringList{"draft", "Alpha", "start", "--yes"} + rounds);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err,
                  "error: An auction draft needs its number of rounds: --rounds R, a whole number from 1\n");
    }
    ASSERT_EQ(run({"draft", "Alpha", "start", "--rounds", "16", "--yes"}).code, 0);
    // Nobody picks or recommends for a team in an auction: the slots have none.
    for (const QStringList& args :
         {QStringList{"draft", "Alpha", "auto", "--all"}, QStringList{"recommend", "Alpha"}}) {
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, "error: Computer-controlled owners and recommendations are not used in an "
                               "auction draft.\n");
    }
    // Manning bought by Jets; each refusal appends its own --bid.
    const QStringList pick{"draft", "Alpha", "pick", "Manning, Peyton", "--team", "Jets"};
    // 1e308 and inf are refused as money; 1.005 holds a fraction of a cent; the cap is
    // $1,000,000.00.
    const QList<std::pair<QStringList, QString>> refusals{
        {{}, "error: An auction pick needs the winning bid: --bid AMOUNT\n"},
        {{"--bid", "-5"}, "error: A bid can not be negative.\n"},
        {{"--bid", "1e308"}, "error: '1e308' is not an amount of money.\n"},
        {{"--bid", "inf"}, "error: 'inf' is not an amount of money.\n"},
        {{"--bid", "abc"}, "error: 'abc' is not an amount of money.\n"},
        {{"--bid", "1.005"}, "error: A bid can not hold a fraction of a cent.\n"},
        {{"--bid", "1000000.01"}, "error: A bid can not be more than $1,000,000.00.\n"},
    };
    for (const auto& [bid, message] : refusals) {
        const CliRun refused = run(pick + bid);
        EXPECT_EQ(refused.code, 1) << bid.join(' ').toStdString();
        EXPECT_EQ(refused.err, message) << bid.join(' ').toStdString();
    }
    // No player has a fantasy team, so no refused bid wrote a row.
    EXPECT_EQ(Database::open(league, OpenMode::ReadOnly)
                  ->scalar("select count(*) from [Player info] where [Fantasy Team Name] <> ''")
                  .toInt(),
              0);
    // More than the team has left is a question, answered No unless overridden.
    const CliRun tooMuch = run(pick + QStringList{"--bid", "$1,000,000.00"});
    EXPECT_EQ(tooMuch.code, 1);
    EXPECT_EQ(tooMuch.err, "error: You have entered a bid higher than the remaining salary. Override? "
                           "(answered No; use --override)\n");
    // A bid may carry a dollar sign and thousands commas; $1,000,000.00 is exactly the cap, so
    // only the salary question stands and --override answers it.
    const CliRun bought = run(pick + QStringList{"--bid", "$1,000,000.00", "--override"});
    EXPECT_EQ(bought.code, 0) << bought.err.toStdString();
    // The stored bid is the parsed amount.
    EXPECT_EQ(Database::open(league, OpenMode::ReadOnly)
                  ->scalar("select [bid_amount] from [Player info] where [Last Name] = 'Manning' and "
                           "[First Name] = 'Peyton' and [Year] = 2006")
                  .toDouble(),
              1000000.0);
}

// An auction played to its end: each player bought by the team named, for the
// bid given; a bid over what the team has left or under the minimum is
// refused unless overridden, so only an override spends past the salary.
TEST(Cli, AnAuctionIsPlayedToTheEndWithinEachTeamsSalary)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    // Each team has $50 and the minimum is $1 over two rounds, so four purchases complete the
    // draft.
    const QString league = test::twoTeamAuction(install);
    // Builds one purchase; override adds --override.
    const auto buy = [&](const char* player, const char* team, const char* bid, bool override = false) {
        QStringList args{"draft", "Alpha", "pick", player, "--team", team, "--bid", bid};
        if (override)
            args << "--override";
        return run(args);
    };
    const QString aboveRemaining =
        "error: You have entered a bid higher than the remaining salary. Override? (answered No; use "
        "--override)\n";
    struct Step
    {
        const char* player;
        const char* team;
        const char* bid;
        bool override;
        int code;
        QString err;
    };
    // Sharks: 30 leaves 20, so 20.01 is refused and 20 is accepted. Jets: 50 leaves 0, so a $1 bid
    // needs the override, taking Jets to 51.
    const QList<Step> steps{
        {"Manning, Peyton", "Sharks", "0.99", false, 1,
         "error: You have entered a bid lower than the minimum bid. Override? (answered No; use "
         "--override)\n"},
        {"Manning, Peyton", "Sharks", "30", false, 0, ""},
        {"Tomlinson, LaDainian", "Jets", "50", false, 0, ""}, // all it has left
        {"Johnson, Larry", "Sharks", "20.01", false, 1, aboveRemaining},
        {"Johnson, Larry", "Sharks", "20", false, 0, ""},
        {"Alexander, Shaun", "Jets", "1", false, 1, aboveRemaining},
        {"Alexander, Shaun", "Jets", "1", true, 0, "Draft Complete\n"},
    };
    for (const Step& step : steps) {
        // Tags each step's failures with its player, team and bid.
        SCOPED_TRACE(QString("%1 %2 %3").arg(step.player, step.team, step.bid).toStdString());
        const CliRun result = buy(step.player, step.team, step.bid, step.override);
        EXPECT_EQ(result.code, step.code);
        EXPECT_EQ(result.err, step.err);
    }
    auto db = Database::open(league, OpenMode::ReadOnly);
    // The slots fill in the order of the purchases, each naming its buyer.
    EXPECT_EQ(db->scalar("select group_concat([fantasy team] || ':' || [player chosen], '|') from (select * "
                         "from [draft picks] order by [overall pick])")
                  .toString(),
              "Sharks:Manning, Peyton|Jets:Tomlinson, LaDainian|Sharks:Johnson, Larry|Jets:Alexander, Shaun");
    // Spending per team: Jets 50 + 1 = 51, Sharks 30 + 20 = 50, with the sums printed as reals.
    EXPECT_EQ(db->scalar("select group_concat(t || '=' || spent, '|') from (select [fantasy team name] as t, "
                         "sum([bid_amount]) as spent from [Player info] where [year] = 2006 and [fantasy "
                         "team name] <> '' group by t order by t)")
                  .toString(),
              "Jets=51.0|Sharks=50.0");
    // A complete draft's status begins with a single line at 100%.
    EXPECT_EQ(run({"draft", "Alpha", "status"}).out.split(QLatin1Char('\n')).first(),
              "Draft complete (100%)");
}

// Damage is found before a draft writes: the pick is not made on the file
// and the user is sent to repair.
TEST(Cli, ADamagedLeagueIsSentToRepairBeforeADraftWrites)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    const QString league = install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "switchback", "--rounds", "16"}).code, 0);
    ASSERT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);
    {
        // A table the draft never reads, its last page overwritten: the
        // draft's own rows still read, only the check sees the damage.
        auto db = Database::open(league, OpenMode::Shared);
        // Fifty 1000-byte blobs make sure the file's final 4096 bytes belong to this table.
        db->exec("create table [damage check] (filler blob)");
        for (int i = 0; i < 50; ++i)
            db->exec("insert into [damage check] values (zeroblob(1000))");
    }
    {
        QFile damaged(league);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // Overwrites the last 4096 bytes with one filler byte; the handle above was closed at the
        // end of its block.
        damaged.seek(damaged.size() - 4096);
        damaged.write(QByteArray(4096, '\x5a'));
    }
    // Looking is not writing: status reads the draft as it is.
    EXPECT_EQ(run({"draft", "Alpha", "status"}).code, 0);
    QFile file(league);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The damaged bytes are kept, to show that each refused command leaves the file unchanged.
    const QByteArray before = file.readAll();
    file.close();
    // pick, start and auto would all write; pick needs a player and start needs --yes to get past
    // their own checks.
    for (const QString command : {"pick", "start", "auto"}) {
        QStringList args{"draft", "Alpha", command};
        if (command == "pick")
            args << "Manning, Peyton";
        if (command == "start")
            args << "--yes";
        const CliRun refused = run(args);
        EXPECT_EQ(refused.code, 1) << command.toStdString();
        // The message only has to mention repair.
        EXPECT_TRUE(refused.err.contains("repair")) << refused.err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is compared after each command in turn, so a write by any one of them is
        // caught.
        EXPECT_EQ(file.readAll(), before) << command.toStdString();
        file.close();
    }
}

TEST(Cli, MockDraftAndRecommendations)
{
    test::TempInstall install;
    const auto run = cliOn(install);
    install.createLeague("Alpha");
    for (const char* team : {"Sharks", "Jets", "Owls"})
        ASSERT_EQ(run({"team", "add", "Alpha", team}).code, 0);
    ASSERT_EQ(run({"order", "Alpha", "--kind", "switchback", "--rounds", "4"}).code, 0);
    ASSERT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);

    const CliRun recommend = run({"recommend", "Alpha"});
    EXPECT_EQ(recommend.code, 0) << recommend.err.toStdString();
    // Sharks hold #1, so the list is theirs; the first entry starts with rank 1 and a bar.
    EXPECT_TRUE(recommend.out.startsWith("Recommendations for Sharks at Overall Pick #1\n1|"));
    // With --basis fp the output has 31 lines: the heading and 30 more.
    EXPECT_EQ(run({"recommend", "Alpha", "--basis", "fp"}).out.count('\n'), 31);
    // A team on the clock that is no longer in the league gets no list.
    {
        // This handle stays open across the child run and puts Sharks back on #1 afterwards.
        auto db = Database::open(install.file("Alpha.vrk"), OpenMode::Shared);
        db->exec("update [draft picks] set [fantasy team] = 'Gone' where [overall pick] = 1");
        const CliRun gone = run({"recommend", "Alpha"});
        EXPECT_EQ(gone.code, 1);
        // A slot naming a team not in the league is an error, with nothing on standard output.
        EXPECT_TRUE(
            gone.err.startsWith("error: ERROR - The fantasy team 'Gone' is in the draft order but does "
                                "not exist."))
            << gone.err.toStdString();
        EXPECT_EQ(gone.out, "");
        db->exec("update [draft picks] set [fantasy team] = 'Sharks' where [overall pick] = 1");
    }
    // Human owners only: nothing to do, and said so.
    const CliRun idle = run({"draft", "Alpha", "auto"});
    // Without --all, auto picks only for computer-controlled teams; Sharks is human, so nothing is
    // picked and it exits 1.
    EXPECT_EQ(idle.code, 1);
    EXPECT_EQ(idle.out, "");
    EXPECT_EQ(idle.err, "error: Sharks is on the clock at Overall Pick #1 and is not computer-controlled: no "
                        "pick was made (--all picks for every team).\n");

    const CliRun mock = run({"draft", "Alpha", "auto", "--all"});
    EXPECT_EQ(mock.code, 0) << mock.err.toStdString();
    const QStringList lines = mock.out.split('\n', Qt::SkipEmptyParts);
    // 4 rounds of 3 teams give 12 lines, one per pick; line index 3 is #4, round 2's first, which
    // the switchback gives to Owls.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith("1|1|Sharks|")) << lines[0].toStdString();
    EXPECT_TRUE(lines[3].startsWith("4|2|Owls|")) << lines[3].toStdString();
    EXPECT_EQ(lines[0].split('|').size(), 6);
    EXPECT_EQ(mock.err, "Draft Complete\n");
    // Once the draft is complete, recommending is refused.
    EXPECT_EQ(run({"recommend", "Alpha"}).err, "error: Cannot recommend a pick, draft is complete\n");
    // The same league drafted again gives the same draft: the model is deterministic.
    ASSERT_EQ(run({"draft", "Alpha", "start", "--yes"}).code, 0);
    // Restarting with --yes clears the picks; the second mock draft must print the same lines.
    EXPECT_EQ(run({"draft", "Alpha", "auto", "--all"}).out, mock.out);
}

} // namespace
} // namespace vork
