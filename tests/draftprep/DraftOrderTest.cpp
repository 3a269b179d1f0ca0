/*
 * Tests DraftOrder directly against an empty league database, without widgets. SetUp stores a
 * Sequential draft info row and emplaces the order on the fixture's database. The helpers then add
 * teams, build orders with a seeded or scripted random source, put players on slots, and read the
 * result back as team lists or as a text snapshot of every table the order changes. The failure
 * test compares that snapshot before and after each change a trigger aborts, to prove nothing
 * partial remains.
 */
#include "draft/DraftOrder.h"

#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftState.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QSqlQuery>

namespace vork {
namespace {

class DraftOrderTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // The single draft info row the order reads and updates; build and addRound change its
        // kind and its due pick.
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 0)");
        // Emplaced here because the order needs the database that EmptyLeagueTest::SetUp has just
        // opened.
        order.emplace(*db);
    }
    // Teams "T1".."Tn" in table order, numbered in draft position order n..1
    // so that table order and draft order differ.
    void addTeams(int n)
    {
        // With n = 3, T1 gets position 3, T2 position 2 and T3 position 1.
        for (int i = 1; i <= n; ++i)
            db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                     {QString("T%1").arg(i), n - i + 1});
    }
    // The team of every slot, by overall pick.
    QStringList teamsByOverall()
    {
        QStringList teams;
        for (const DraftSlot& s : order->allSlots())
            teams << s.fantasyTeam;
        return teams;
    }
    void build(OrderKind kind, int rounds, int time = 90)
    {
        // A fixed seed makes the Random builds repeat from run to run.
        SystemRandomSource random(7);
        order->build(kind, rounds, time, random);
    }
    // A draft picks row as a draft leaves it: the player's name on the slot.
    void fill(int overall, const QString& last, const QString& first)
    {
        test::putOnSlot(*db, overall, last, first);
    }
    QString snapshot()
    {
        QString text;
        for (const QString& sql :
             {QStringLiteral("select * from [draft picks] order by [overall pick]"),
              QStringLiteral("select * from [time limits] order by [round]"),
              QStringLiteral("select * from [draft info]"),
              QStringLiteral(
                  "select [Last Name], [Year], [Fantasy Team Name], [round], [overall pick], [bid_amount] "
                  "from [Player info] order by 1, 2"),
              QStringLiteral(
                  "select [Team name], [draft position] from [fantasy team names] order by rowid")}) {
            QSqlQuery q = db->query(sql);
            while (q.next()) {
                for (int c = 0; c < q.record().count(); ++c)
                    text += q.value(c).toString() + '|';
                text += '\n';
            }
        }
        return text;
    }

    std::optional<DraftOrder> order;
};

// The teams in draft order: draft position 1 is T10 ... position 10 is T1.
QStringList inDraftOrder(int n, bool reversed = false)
{
    // With n = 3 this gives T3, T2, T1; reversed, T1, T2, T3, the order of a switchback's second
    // round.
    QStringList teams;
    for (int p = 1; p <= n; ++p)
        teams << QString("T%1").arg(n - p + 1);
    if (reversed)
        std::reverse(teams.begin(), teams.end());
    return teams;
}

TEST_F(DraftOrderTest, SwitchbackAndSequentialFollowTheFirstRound)
{
    addTeams(10);
    const QStringList forward = inDraftOrder(10);
    const QStringList back = inDraftOrder(10, true);
    const struct
    {
        OrderKind kind;
        QStringList expected;
    } cases[] = {{OrderKind::Switchback, forward + back + forward},
                 {OrderKind::Sequential, forward + forward + forward}};
    for (const auto& c : cases) {
        build(c.kind, 3, 45);
        EXPECT_EQ(teamsByOverall(), c.expected) << orderKindName(c.kind).toStdString();
        const QList<DraftSlot> all = order->allSlots();
        ASSERT_EQ(all.size(), 30);
        // For example, i = 13 is overall pick 14, round 2, round pick 4.
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(all[i].overallPick, i + 1);
            EXPECT_EQ(all[i].round, i / 10 + 1);
            EXPECT_EQ(all[i].roundPick, i % 10 + 1);
        }
        EXPECT_EQ(db->scalar("select [draft order] from [draft info]").toString(), orderKindName(c.kind));
        // One time limit row per round, each holding the 45 passed to build.
        EXPECT_EQ(db->scalar("select count(*) from [time limits] where [time_per_pick] = 45").toInt(), 3);
        EXPECT_EQ(order->totalRounds(), 3);
    }
}

TEST_F(DraftOrderTest, OneTeamGetsEveryPickOfEveryKind)
{
    addTeams(1);
    for (OrderKind kind : {OrderKind::Switchback, OrderKind::Sequential, OrderKind::Random}) {
        // The only draw is 1, so Random's redraw loop cannot spin.
        test::ScriptedRandom random;
        random.thenDraw({1, 1, 1, 1}, 1);
        order->build(kind, 4, 0, random);
        EXPECT_EQ(teamsByOverall(), QStringList(4, "T1")) << orderKindName(kind).toStdString();
    }
}

TEST_F(DraftOrderTest, RandomDrawsEachRoundAfreshAndRedrawsTaken)
{
    addTeams(3);
    // Round 1: 2, 2 (taken, redrawn), 1, 3. Round 2: 3, 1, 1 (taken), 2.
    test::ScriptedRandom random;
    random.thenDraw({2, 2, 1, 3, 3, 1, 1, 2}, 3);
    order->build(OrderKind::Random, 2, 60, random);
    // done() shows that all eight scripted draws were used, redraws included.
    EXPECT_TRUE(random.done());
    // Random numbers the teams in table order first.
    EXPECT_EQ(order->teamsByDraftPosition(), QStringList({"T1", "T2", "T3"}));
    // Draw n gives the team numbered n: round 1 is T2, T1, T3 and round 2 is T3, T1, T2.
    EXPECT_EQ(teamsByOverall(), QStringList({"T2", "T1", "T3", "T3", "T1", "T2"}));
    EXPECT_EQ(db->scalar("select [draft order] from [draft info]").toString(), "Random");

    // Whatever the seed, every round holds every team once.
    db->exec("delete from [fantasy team names]");
    addTeams(7);
    // Forty seeds with seven teams over five rounds; a round that missed or doubled a team would
    // leave fewer than 7 names in the set.
    for (quint64 seed = 1; seed <= 40; ++seed) {
        SystemRandomSource seeded(seed);
        order->build(OrderKind::Random, 5, 60, seeded);
        for (int r = 1; r <= 5; ++r) {
            QSet<QString> teams;
            for (const DraftSlot& s : order->round(r))
                teams.insert(s.fantasyTeam);
            EXPECT_EQ(teams.size(), 7) << "seed " << seed << " round " << r;
        }
    }
}

TEST_F(DraftOrderTest, BuildReleasesPlayersButKeepsRoundNinetyNineKeepers)
{
    addTeams(2);
    test::addSeasons(*db,
                     {{"Keeper",
                       "Kurt",
                       2005,
                       "SD",
                       "QB",
                       {{"Fantasy Team Name", "T1"}, {"round", 99}, {"Frozen", 1}, {"bid_amount", 12.0}}},
                      {"Keeper",
                       "Kurt",
                       2006,
                       "SD",
                       "QB",
                       {{"Fantasy Team Name", "T1"}, {"round", 99}, {"Frozen", 1}, {"bid_amount", 12.0}}},
                      {"Drafted",
                       "Dan",
                       2006,
                       "SD",
                       "RB",
                       {{"Fantasy Team Name", "T2"},
                        {"round", 3},
                        {"overall pick", 6},
                        {"Frozen", 1},
                        {"Frozen Round", 3},
                        {"bid_amount", 5.0}}},
                      {"Loose", "Lou", 2006, "SD", "WR", {{"Fantasy Team Name", "T2"}}}});
    // The draft is marked complete, so the state read after the build shows that build resets it.
    db->exec("update [draft info] set [overall pick] = 999");
    // Six columns joined by '|', with a null shown as '-'.
    const auto row = [&](const QString& last, int year) {
        QSqlQuery q =
            db->query("select [Fantasy Team Name], [round], [overall pick], [Frozen], [Frozen Round], "
                      "[bid_amount] from [Player info] where [Last Name] = ? and [Year] = ?",
                      {last, year});
        EXPECT_TRUE(q.next());
        QStringList values;
        for (int c = 0; c < 6; ++c)
            values << (q.isNull(c) ? QStringLiteral("-") : q.value(c).toString());
        return values.join('|');
    };

    build(OrderKind::Manual, 2);
    // The round 99 keeper keeps his team, round, frozen flag and bid of 12 in both seasons.
    EXPECT_EQ(row("Keeper", 2005), "T1|99|-|1|0|12");
    EXPECT_EQ(row("Keeper", 2006), "T1|99|-|1|0|12");
    // Manual leaves the bid; the other kinds clear it too.
    EXPECT_EQ(row("Drafted", 2006), "-|-|-|0|-|5");
    EXPECT_EQ(row("Loose", 2006), "T2|-|-|0|0|-"); // no round: untouched
    EXPECT_EQ(DraftState::read(*db), DraftState::notStarted());
    // Manual: every slot empty, the teams keep their draft positions.
    EXPECT_EQ(teamsByOverall(), QStringList(4, QString()));
    EXPECT_EQ(order->firstUnassignedSlot(), 1);
    // T1 keeps position 2 from addTeams(2) under a Manual build.
    EXPECT_EQ(order->draftPosition("T1"), 2);

    // The round and bid are put back, so the Switchback build can be seen to clear both.
    db->exec("update [Player info] set [round] = 3, [bid_amount] = 5 where [Last Name] = 'Drafted'");
    build(OrderKind::Switchback, 2);
    EXPECT_EQ(row("Drafted", 2006), "-|-|-|0|-|-");
    EXPECT_EQ(row("Keeper", 2006), "T1|99|-|1|0|12");
    // A Switchback build gives every slot a team, so none is unassigned.
    EXPECT_EQ(order->firstUnassignedSlot(), std::nullopt);
}

TEST_F(DraftOrderTest, FailuresLeaveThePreviousOrderUntouched)
{
    addTeams(4);
    test::addSeasons(*db, {{"Drafted",
                            "Dan",
                            2006,
                            "SD",
                            "RB",
                            {{"Fantasy Team Name", "T2"}, {"round", 1}, {"overall pick", 2}}}});
    build(OrderKind::Sequential, 3, 30);
    // The player is moved to T3 on pick 3, and pick 4 is made due, so the snapshot holds a draft
    // in progress.
    db->exec("update [Player info] set [Fantasy Team Name] = 'T3', [round] = 1, [overall pick] = 3");
    fill(3, "Drafted", "Dan");
    db->exec("update [draft info] set [overall pick] = 4");
    const QString before = snapshot();

    // A statement that fails part-way through each multi-row change.
    const struct
    {
        const char* trigger;
        std::function<void()> change;
    } cases[] = {
        {"create trigger fail before insert on [draft picks] when new.[overall pick] = 7 "
         "begin select raise(abort, 'injected'); end",
         [&] { build(OrderKind::Switchback, 5); }},
        {"create trigger fail before insert on [time limits] begin select raise(abort, 'injected'); end",
         [&] { build(OrderKind::Random, 2); }},
        {"create trigger fail before insert on [draft picks] begin select raise(abort, 'injected'); end",
         [&] { order->addSlot(2); }},
        {"create trigger fail before update on [Player info] begin select raise(abort, 'injected'); end",
         [&] { order->deleteSlot(3); }},
        {"create trigger fail before update on [draft picks] when new.[round pick] = 2 "
         "begin select raise(abort, 'injected'); end",
         [&] { order->deleteSlot(1); }},
        {"create trigger fail before insert on [draft picks] when new.[overall pick] = 14 "
         "begin select raise(abort, 'injected'); end",
         [&] { order->addRound(1); }},
        {"create trigger fail before insert on [time limits] begin select raise(abort, 'injected'); end",
         [&] { order->copyRound(1, 2); }},
        {"create trigger fail before delete on [time limits] begin select raise(abort, 'injected'); end",
         [&] { order->deleteRounds(2); }},
    };
    for (const auto& c : cases) {
        // Each case creates its own trigger under the same name, so the trigger is dropped before
        // the next case runs.
        db->exec(c.trigger);
        EXPECT_THROW(c.change(), DbError) << c.trigger;
        db->exec("drop trigger fail");
        // A depth of 0 shows the failed change rolled back its transaction rather than leaving it
        // open.
        EXPECT_EQ(db->transactionDepth(), 0);
        EXPECT_EQ(snapshot(), before) << c.trigger;
    }
}

TEST_F(DraftOrderTest, AddAndDeleteSlotsRenumberLaterPicks)
{
    addTeams(3);
    test::addSeasons(*db, {{"Taken", "Tom", 2005}, {"Taken", "Tom", 2006}});
    build(OrderKind::Sequential, 2); // T3 T2 T1 | T3 T2 T1
    const auto layout = [&] {
        QStringList rows;
        for (const DraftSlot& s : order->allSlots())
            rows
                << QString("%1/%2/%3/%4").arg(s.overallPick).arg(s.round).arg(s.roundPick).arg(s.fantasyTeam);
        return rows.join(' ');
    };

    // An empty message means success; inserting at 1 pushes every slot down by one, and round 1
    // grows to four slots.
    EXPECT_EQ(order->addSlot(1), "");
    EXPECT_EQ(layout(), "1/1/1/ 2/1/2/T3 3/1/3/T2 4/1/4/T1 5/2/1/T3 6/2/2/T2 7/2/3/T1");
    EXPECT_EQ(order->addSlot(6), "");
    EXPECT_EQ(layout(), "1/1/1/ 2/1/2/T3 3/1/3/T2 4/1/4/T1 5/2/1/T3 6/2/2/ 7/2/3/T2 8/2/4/T1");
    // The last slot: nothing after it to renumber.
    EXPECT_EQ(order->deleteSlot(8), "");
    EXPECT_EQ(layout(), "1/1/1/ 2/1/2/T3 3/1/3/T2 4/1/4/T1 5/2/1/T3 6/2/2/ 7/2/3/T2");
    // 9 is past the last slot, 7, and 0 is below the first; both get the same no-slot message.
    EXPECT_EQ(order->addSlot(9), DraftOrder::noSlotMessage(9));
    EXPECT_EQ(order->deleteSlot(0), DraftOrder::noSlotMessage(0));

    // A filled slot frees its player for the draft again, every season of him.
    db->exec("update [Player info] set [Fantasy Team Name] = 'T3', [round] = 1, [overall pick] = 2, "
             "[Frozen] = 1, [Frozen Round] = 1, [bid_amount] = 4");
    fill(2, "Taken", "Tom");
    EXPECT_EQ(order->setTeam(2, "T1"), DraftOrder::kPlayerAlreadyPicked);
    // Deleting the filled slot clears every drafted field in both seasons, so the count below is
    // 2.
    EXPECT_EQ(order->deleteSlot(2), "");
    EXPECT_EQ(layout(), "1/1/1/ 2/1/2/T2 3/1/3/T1 4/2/1/T3 5/2/2/ 6/2/3/T2");
    EXPECT_EQ(
        db->scalar("select count(*) from [Player info] where [Fantasy Team Name] is null and [round] is null "
                   "and [overall pick] is null and [Frozen] = 0 and [Frozen Round] is null "
                   "and [bid_amount] is null")
            .toInt(),
        2);

    // "t1" matches T1 regardless of case, and the slot stores the spelling in the teams table.
    EXPECT_EQ(order->setTeam(5, "t1"), QString());
    EXPECT_EQ(order->slot(5)->fantasyTeam, "T1"); // the stored spelling
    EXPECT_EQ(order->setTeam(5, "Nobody"), "There is no fantasy team named 'Nobody'");
}

TEST_F(DraftOrderTest, RoundsAddDeleteAndCopy)
{
    addTeams(3);
    build(OrderKind::Switchback, 2, 60); // T3 T2 T1 | T1 T2 T3
    order->setTimeLimit(2, 75);
    db->exec("update [draft picks] set [frozen] = -1 where [overall pick] = 4");
    fill(4, "Kept", "Ken");
    db->exec("update [draft info] set [overall pick] = 999");

    // A completed draft continues at the first slot of the new round; a
    // frozen slot is copied as an ordinary one.
    const DraftOrder::AddedRound added = order->addRound(2);
    // After two rounds of three, the new round 3 spans picks 7 to 9, and the completed draft is
    // reopened at 7.
    EXPECT_EQ(added.round, 3);
    EXPECT_EQ(added.firstOverall, 7);
    EXPECT_EQ(added.lastOverall, 9);
    EXPECT_EQ(added.slotCount, 3);
    EXPECT_TRUE(added.reopened);
    EXPECT_EQ(DraftState::read(*db), DraftState::due(7));
    const QList<DraftSlot> third = order->round(3);
    ASSERT_EQ(third.size(), 3);
    EXPECT_EQ(third[0].fantasyTeam, "T1");
    EXPECT_FALSE(third[0].frozen);
    EXPECT_FALSE(third[0].hasPlayer());
    EXPECT_EQ(third[2].roundPick, 3);
    // The new round takes round 2's limit, 75.
    EXPECT_EQ(order->timeLimit(3), 75);
    // The draft is now due at 7, so round 4 is added without reopening it.
    EXPECT_FALSE(order->addRound(1).reopened); // only a completed draft reopens

    // Four rounds exist now, so 4 is valid while 0 and 5 are not.
    EXPECT_TRUE(order->validRound(4));
    EXPECT_FALSE(order->validRound(5));
    EXPECT_FALSE(order->validRound(0));

    // Copy: refused onto a round with a player, and onto a round of another size even when empty.
    EXPECT_EQ(order->copyRound(1, 2), DraftOrder::kCopyToDraftedRound);
    // An extra slot makes round 3 four slots long, so the copy is refused for size; after the slot
    // is deleted, the copy goes through.
    order->addSlot(9);
    EXPECT_EQ(order->copyRound(1, 3), DraftOrder::kCopyDifferentSize);
    order->deleteSlot(9);
    EXPECT_EQ(order->copyRound(1, 3), QString());
    QStringList teams;
    for (const DraftSlot& s : order->round(3))
        teams << QString("%1:%2").arg(s.overallPick).arg(s.fantasyTeam);
    EXPECT_EQ(teams.join(' '), "7:T3 8:T2 9:T1");
    // Round 1's limit, 60, is copied along with its teams.
    EXPECT_EQ(order->timeLimit(3), 60);
    // Onto itself the round comes back as it was.
    EXPECT_EQ(order->copyRound(4, 4), QString());
    EXPECT_EQ(order->round(4).size(), 3);
    EXPECT_EQ(order->round(4).first().fantasyTeam, "T3");

    // The call returns kMaxTimePerPick and still stores the capped 32000.
    EXPECT_EQ(order->setTimeLimit(1, 40000), DraftOrder::kMaxTimePerPick);
    EXPECT_EQ(order->timeLimit(1), 32000);

    // Overall pick 999 would read as a completed draft.
    EXPECT_EQ(DraftOrder::picksProblem(998), QString());
    EXPECT_EQ(DraftOrder::picksProblem(999),
              "A draft can have at most 998 picks; this order would have 999.");
    EXPECT_EQ(order->addRoundProblem(1), QString());

    // deleteRounds counts from the end: 1 leaves three rounds, then 3 removes them all along with
    // their time limits.
    order->deleteRounds(1);
    EXPECT_EQ(order->totalRounds(), 3);
    order->deleteRounds(3);
    EXPECT_FALSE(order->hasOrder());
    EXPECT_EQ(db->scalar("select count(*) from [time limits]").toInt(), 0);
}

TEST_F(DraftOrderTest, FirstRoundNumbering)
{
    addTeams(3);
    // Constructing the numbering clears every team's draft position before the first choice.
    FirstRoundNumbering numbering(*order);
    EXPECT_EQ(db->scalar("select count(*) from [fantasy team names] where [draft position] is null").toInt(),
              3);
    EXPECT_EQ(numbering.statusText(), "Double click on team with draft pick 1");
    EXPECT_EQ(numbering.choose("T2"), FirstRoundNumbering::Result::Numbered);
    // The same team twice: refused, the counter stays.
    EXPECT_EQ(numbering.choose("T2"), FirstRoundNumbering::Result::AlreadyHasOne);
    EXPECT_EQ(numbering.statusText(), "Double click on team with draft pick 2");
    EXPECT_EQ(numbering.choose("T3"), FirstRoundNumbering::Result::Numbered);
    // The third of three teams completes the order, and the status text changes with it.
    EXPECT_EQ(numbering.choose("T1"), FirstRoundNumbering::Result::Complete);
    EXPECT_EQ(numbering.statusText(), "1st Round Draft Order Set");
    // After Complete, any further choice is Ignored and the positions stay T2, T3, T1.
    EXPECT_EQ(numbering.choose("T1"), FirstRoundNumbering::Result::Ignored);
    EXPECT_EQ(order->teamsByDraftPosition(), QStringList({"T2", "T3", "T1"}));
}

} // namespace
} // namespace vork
