/*
 * Tests the draft fault checker, the due-pick repair and the mender against leagues damaged in
 * known ways. DraftFaultsTest builds a bare two-team order and damages it with raw SQL helpers,
 * then reads the faults through a read-only connection and compares kind, pick and full message in
 * the order reported. ProgramDraftTest instead builds a part-way draft through the program's own
 * keeper, session, pick and trade operations, so each case starts sound and makes one change; its
 * expected messages are matched by fragment. Further tests cover the menu checks for an unreadable
 * position and for starting over, how mendDraft splits faults into mended and left, and the
 * wording of reportLines. Every case calls fresh() first, so no case sees another's damage.
 */
#include "draft/DraftFaults.h"

#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "draft/Keepers.h"
#include "draft/Trades.h"
#include "DraftFixture.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "SilentPrompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <tuple>

namespace vork {
namespace {

using Kind = DraftFault::Kind;

// Two teams, a sequential order of three rounds: Sharks on the odd slots,
// Jets on the even ones, slots 1 to 6, the draft not started.
class DraftFaultsTest : public test::EmptyLeagueTest
{
protected:
    // Runs before each test and again from fresh(), so every case starts from the same six slots
    // and an unstarted draft.
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"Sharks", "Jets"}, OrderKind::Sequential, 3);
    }
    // The next case starts from the same league.
    void fresh()
    {
        // The connection is dropped before its file is removed, and SetUp then builds the league
        // again at the same path.
        db.reset();
        QFile::remove(path);
        SetUp();
    }
};

// Sets the position on every draft info row, so with two rows both move together.
void due(Database& db, int pick)
{
    db.exec("update [draft info] set [overall pick] = ?", {pick});
}

// Slots 1..last hold picks, each of a player the season's list has there.
void picked(Database& db, int last)
{
    // Player rows are for the 2006 season and named 'Player' with first name 'No' followed by the
    // pick, so slot 2 gets "No2"; the team, round and pick are copied from the slot so both sides
    // agree.
    db.exec("insert into [Player info] ([Last Name], [First Name], [Year], [Fantasy Team Name], [round], "
            "[overall pick]) select 'Player', 'No' || [overall pick], 2006, [fantasy team], [round], "
            "[overall pick] from [draft picks] where [overall pick] <= ?",
            {last});
    // The slot side mirrors the player row, with player chosen in "Last, First" form; for slot 2
    // that is "Player, No2", the name the DueSlotFilled message quotes.
    db.exec("update [draft picks] set [last name] = 'Player', [first name] = 'No' || [overall pick], "
            "[player chosen] = 'Player, No' || [overall pick] where [overall pick] <= ?",
            {last});
}

// A keeper on the slot, frozen on both sides as "Correct Pick" leaves one;
// whoever was picked there is free again.
void frozen(Database& db, int pick)
{
    // Frees any player already on the pick first, so that no player row still claims the slot the
    // keeper takes.
    db.exec("update [Player info] set [Fantasy Team Name] = null, [round] = null, [overall pick] = null "
            "where [overall pick] = ?",
            {pick});
    // The keeper row takes the slot's team, round and pick, and carries the same frozen value that
    // the slot row is given below.
    db.exec("insert into [Player info] ([Last Name], [First Name], [Year], [Fantasy Team Name], [round], "
            "[overall pick], [Frozen]) select 'Kept', 'No' || [overall pick], 2006, [fantasy team], [round], "
            "[overall pick], -1 "
            "from [draft picks] where [overall pick] = ?",
            {pick});
    db.exec("update [draft picks] set [last name] = 'Kept', [first name] = 'No' || [overall pick], "
            "[player chosen] = 'Kept, No' || [overall pick], [frozen] = -1 where [overall pick] = ?",
            {pick});
}

void setSlot(Database& db, int pick, const QString& column, const QVariant& value)
{
    // The column name is put into the SQL text through bracket, while the value and the pick are
    // bound as parameters; a null QVariant stores null.
    db.exec("update [draft picks] set " + bracket(column) + " = ? where [overall pick] = ?", {value, pick});
}

// The slots without their unique overall pick, as a file another program
// wrote may hold them.
void withoutUniquePicks(Database& db)
{
    // CREATE TABLE AS SELECT copies the rows and columns but not the constraints, so later updates
    // and inserts may give several slots the same overall pick.
    db.exec("create table [old picks] as select * from [draft picks]");
    db.exec("drop table [draft picks]");
    db.exec("alter table [old picks] rename to [draft picks]");
}

// One damaged league for the checker, with the faults it must produce, each as kind, pick and
// exact message.
struct FaultCase
{
    const char* name;
    std::function<void(Database&)> damage;
    QList<std::tuple<Kind, int, QString>> faults; // in the order reported
};

TEST_F(DraftFaultsTest, ImpossibleStatesAreFoundAndSoundOnesAreNot)
{
    // The first four cases are sound leagues that must give no fault; the rest each name the exact
    // faults expected.
    const QList<FaultCase> cases{
        {"not started", [](Database&) {}, {}},
        {"due on an empty slot",
         [](Database& d) {
             // Picks 1 and 2 made, and 3 due as the next empty slot: a sound state.
             picked(d, 2);
             due(d, 3);
         },
         {}},
        {"due on a frozen slot, picks after it",
         [](Database& d) {
             // Slot 3 holds a keeper while picks 1, 2 and 4 are made; the due pick may still rest
             // on the frozen slot.
             picked(d, 4);
             frozen(d, 3);
             due(d, 3);
         },
         {}},
        {"teams named in another case, blank, or not at all",
         [](Database& d) {
             // Team names must match regardless of case (including non-ASCII letters, as with
             // Łódź) and surrounding spaces; a null, empty or blank team on a slot is not reported
             // as missing.
             d.exec("insert into [fantasy team names] ([Team name]) values ('Łódź')");
             setSlot(d, 1, "fantasy team", "SHARKS");
             setSlot(d, 2, "fantasy team", " Jets ");
             setSlot(d, 3, "fantasy team", "łÓdŹ");
             setSlot(d, 4, "fantasy team", QVariant());
             setSlot(d, 5, "fantasy team", "");
             setSlot(d, 6, "fantasy team", "  ");
         },
         {}},
        {"due slot not in the order",
         [](Database& d) { due(d, 40); },
         {{Kind::DueSlotMissing, 40, "The draft points at pick 40, which is not in the draft order."}}},
        {"due slot already picked",
         [](Database& d) {
             picked(d, 2);
             due(d, 2);
         },
         {{Kind::DueSlotFilled, 2, "The draft points at pick 2, which already holds Player, No2."}}},
        // Not judged once the draft is over: nothing is due.
        {"complete, slot due long gone",
         [](Database& d) {
             // With slots 5 and 6 gone, the position 999 is the one the repair tests below give
             // once nothing is left to pick, so nothing is judged as due.
             d.exec("delete from [draft picks] where [overall pick] > 4");
             due(d, 999);
         },
         {}},
        {"one overall pick on three slots",
         [](Database& d) {
             // Slots 5 and 6 are renumbered to 4, giving three slots on pick 4; only the duplicate
             // is reported, not the position resting on it.
             withoutUniquePicks(d);
             d.exec("update [draft picks] set [overall pick] = 4 where [overall pick] in (5, 6)");
             due(d, 4);
         },
         {{Kind::DuplicateOverallPick, 4, "Pick 4 appears 3 times in the draft order."}}},
        {"rounds missing, text or a fraction",
         [](Database& d) {
             // Null, blank, text and fractional rounds are each reported at their own pick; slot 6
             // takes "3" as a number, so it passes.
             setSlot(d, 2, "round", QVariant());
             setSlot(d, 3, "round", "  ");
             setSlot(d, 4, "round", "two");
             setSlot(d, 5, "round", 2.5);
             setSlot(d, 6, "round", "3"); // stored as the number 3
         },
         {{Kind::RoundNotNumber, 2, "Pick 2 has no round number."},
          {Kind::RoundNotNumber, 3, "Pick 3 has no round number."},
          {Kind::RoundNotNumber, 4, "Pick 4 has the round 'two', which is not a whole number."},
          {Kind::RoundNotNumber, 5, "Pick 5 has the round '2.5', which is not a whole number."}}},
        {"teams that do not exist, one fault each",
         [](Database& d) {
             // Removing Jets leaves its three slots 2, 4 and 6 without a team; they are reported
             // once, at the first pick, with the count of the others.
             d.exec("delete from [fantasy team names] where [Team name] = 'Jets'");
             setSlot(d, 3, "fantasy team", "Sharks FC");
         },
         {{Kind::MissingTeam, 2,
           "Pick 2 and 2 other picks belong to the fantasy team 'Jets', which does not exist."},
          {Kind::MissingTeam, 3, "Pick 3 belongs to the fantasy team 'Sharks FC', which does not exist."}}},
        {"every kind at once, the slot due first",
         [](Database& d) {
             // The extra slot 1 duplicates the first pick; with the position on 7, a null round on
             // 6 and an unknown team on 5, the expected list shows the faults ordered by kind
             // rather than by pick.
             withoutUniquePicks(d);
             d.exec("insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team]) "
                    "values (1, 1, 1, 'Sharks')");
             setSlot(d, 6, "round", QVariant());
             setSlot(d, 5, "fantasy team", "Rays");
             due(d, 7);
         },
         {{Kind::DueSlotMissing, 7, "The draft points at pick 7, which is not in the draft order."},
          {Kind::DuplicateOverallPick, 1, "Pick 1 appears 2 times in the draft order."},
          {Kind::RoundNotNumber, 6, "Pick 6 has no round number."},
          {Kind::MissingTeam, 5, "Pick 5 belongs to the fantasy team 'Rays', which does not exist."}}},
    };
    // Each case runs in a fresh league; SCOPED_TRACE names the case in any failure.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.damage(*db);
        // The writable connection is closed before the file is reopened read-only, so the checker
        // must work without writing anything.
        db.reset();
        // On a connection that cannot write: finding faults changes nothing.
        auto reader = Database::open(path, OpenMode::ReadOnly);
        QList<std::tuple<Kind, int, QString>> found;
        // Faults are flattened to tuples so the whole list, order included, compares in one
        // EXPECT_EQ.
        for (const DraftFault& fault : draftFaults(*reader))
            found << std::tuple{fault.kind, fault.overallPick, fault.message};
        EXPECT_EQ(found, c.faults);
    }
}

// repairedDuePick gives the first slot in the order after the last slot holding a picked player;
// skipped slots before it and frozen slots do not count as picks, and 999 comes back when no slot
// follows.
TEST_F(DraftFaultsTest, RepairedDuePickFollowsTheLastPick)
{
    // Each case is a name, a change to the fresh league and the due pick expected.
    const QList<std::tuple<const char*, std::function<void(Database&)>, int>> cases{
        {"nothing picked", [](Database&) {}, 1},
        {"nothing picked, slot 1 deleted",
         [](Database& d) { d.exec("delete from [draft picks] where [overall pick] = 1"); }, 2},
        {"two picked", [](Database& d) { picked(d, 2); }, 3},
        {"skipped slots before the last pick",
         [](Database& d) {
             // Slots 2 and 3 are emptied with null and with an empty string, yet the due pick
             // still follows pick 4 and gives 5.
             picked(d, 4);
             setSlot(d, 2, "player chosen", QVariant());
             setSlot(d, 3, "player chosen", "");
         },
         5},
        {"the last slot picked", [](Database& d) { picked(d, 6); }, 999},
        // Frozen players are no picks: the draft still passes their slots.
        {"only frozen slots, at the end",
         [](Database& d) {
             // With only keepers on slots 5 and 6, nothing counts as picked and slot 1 is due.
             frozen(d, 5);
             frozen(d, 6);
         },
         1},
        {"picks up to the frozen slots at the end",
         [](Database& d) {
             // After picks 1 to 4 the due pick is 5, although slot 5 holds a keeper.
             picked(d, 4);
             frozen(d, 5);
             frozen(d, 6);
         },
         5},
        {"a gap after the last pick",
         [](Database& d) {
             // With slot 4 deleted, the next slot after pick 3 is 5, not 4.
             picked(d, 3);
             d.exec("delete from [draft picks] where [overall pick] = 4");
         },
         5},
        {"no order at all", [](Database& d) { d.exec("delete from [draft picks]"); }, 999},
    };
    // fresh() rebuilds the league, so each setup starts from six empty slots.
    for (const auto& [name, setup, expected] : cases) {
        SCOPED_TRACE(name);
        fresh();
        setup(*db);
        EXPECT_EQ(repairedDuePick(*db), expected);
    }
}

// A draft as the program's own operations leave it part way, in a league
// whose player list holds two seasons (2006 the current one): Sharks on the
// odd slots 1 to 5, Jets on the even ones. Kept is Sharks' keeper without
// the loss of a pick. Alpha went 1st and Bravo 2nd, and the two were then
// traded (their slots keep the teams that drafted them); slot 3 was
// skipped; slot 4 held Foxtrot, frozen on it before the draft, and was
// corrected to Echo, still frozen. Pick 5 is due. (A repair, knowing no
// skip, would set pick 3 due.)
// In an auction league instead: Kept was kept at $5, the draft started over
// three rounds of slots without teams, and Jets bought Alpha at $12 with
// pick 1; pick 2 is due.
class ProgramDraftTest : public test::EmptyLeagueTest
{
protected:
    // Left empty so that each case can choose an auction or a plain league through fresh().
    void SetUp() override {} // each case builds its own league
    void build(bool auction)
    {
        EmptyLeagueTest::SetUp();
        // The league info row gets a name and the auction flag, 1 for an auction and 0 otherwise,
        // matching league.auctionStyle set below.
        db->exec("update [league info] set [league name] = 'L', [auction_style] = ?", {auction ? 1 : 0});
        test::addTeamsAndOrder(*db, {"Sharks", "Jets"}, OrderKind::Sequential, 3);
        // Each of the seven players gets a 2005 and a 2006 row, so the cases can check that only
        // the current season counts.
        QList<test::Season> seasons;
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Kept"})
            seasons << test::Season{last, "Al", 2005} << test::Season{last, "Al", 2006};
        test::addSeasons(*db, seasons);
        league = League{};
        // The connection moves into the league; from here on it is reached through database(), not
        // db.
        league.db = std::move(db);
        league.currentYear = 2006;
        league.auctionStyle = auction;
        // Set for RB, the position every player made by player() has.
        league.maxDraftees["RB"] = DrafteeLimit::parse("U");
        // Amounts here are in cents: 500 is the $5 keeper price the class comment gives, and 1200
        // below is Alpha's $12 bid.
        ASSERT_EQ(Keepers(league).freeze(listed("Kept"), "Sharks", auction ? 500 : 0), "");
        if (auction) {
            // An auction stops after Jets' first purchase, leaving pick 2 due.
            ASSERT_EQ(session().open(true, {3, false}), DraftSession::Result::Done);
            ASSERT_EQ(session().pickDue(player("Alpha"), 1200, "Jets"), DraftSession::Result::Done);
            return;
        }
        // Foxtrot is frozen on slot 4 before the draft opens, so the session then passes that slot
        // by.
        ASSERT_EQ(Keepers(league).freezeOnSlot(slot(4), listed("Foxtrot")), "");
        ASSERT_EQ(session().open(true), DraftSession::Result::Done);
        ASSERT_EQ(session().pickDue(player("Alpha")), DraftSession::Result::Done);
        ASSERT_EQ(session().pickDue(player("Bravo")), DraftSession::Result::Done);
        // Skipping slot 3 also passes the frozen slot 4, which is why pick 5 is due at the end of
        // the build.
        ASSERT_EQ(session().skip(), DraftSession::Result::Done); // and the frozen slot 4 passed by
        // correctPick puts Echo on the frozen slot 4 in Foxtrot's place.
        ASSERT_EQ(DraftPicks(league).correctPick(slot(4), player("Echo")), "");
        Trades trades(league);
        // Gives at most one roster entry, the first with the given last name, so each side of the
        // trade moves exactly one player.
        const auto rosterOf = [&trades](const QString& team, const QString& last) {
            for (const RosterPlayer& p : trades.roster(team)) {
                if (p.lastName == last)
                    return QList<RosterPlayer>{p};
            }
            return QList<RosterPlayer>{};
        };
        // Alpha and Bravo change teams while their slots keep the drafting teams, a state the
        // checker must accept.
        ASSERT_EQ(trades.execute({"Sharks", rosterOf("Sharks", "Alpha"), {}},
                                 {"Jets", rosterOf("Jets", "Bravo"), {}}),
                  "");
        // Pick 5 is due here, while a repair, which cannot know about the skip, would choose 3.
        ASSERT_EQ(DraftState::read(database()), DraftState::due(5));
    }
    void TearDown() override
    {
        // The session is built on the league, so it is destroyed before the league's connection.
        m_session.reset();
        league.db.reset();
    }
    // The next case starts from a league built anew.
    void fresh(bool auction = false)
    {
        m_session.reset();
        league.db.reset();
        // Removal is skipped when no path has been set yet, as before the first build.
        if (!path.isEmpty())
            QFile::remove(path);
        build(auction);
    }
    Database& database() { return *league.db; }
    // Created on first use and kept for the whole case, so the calls in a case share one session;
    // fresh() and TearDown drop it.
    DraftSession& session()
    {
        if (!m_session)
            m_session = std::make_unique<DraftSession>(league, prompter, people);
        return *m_session;
    }
    // The result of find is dereferenced without a check, so only names that the build adds may be
    // passed.
    ListedPlayer listed(const QString& last) { return *DraftPicks(league).find(last, "Al"); }
    // Every picked player has the first name "Al" and the same position and team code.
    static PickedPlayer player(const QString& last) { return {last, "Al", "RB", "SD"}; }
    DraftSlot slot(int pick) { return *DraftOrder(database()).slot(pick); }
    void exec(const QString& sql) { database().exec(sql); }

    League league;
    test::SilentPrompter prompter;
    DraftRoomHooks people;

private:
    std::unique_ptr<DraftSession> m_session;
};

using Expected = std::tuple<Kind, int, QString>; // kind, pick, a name the message gives

// One change to a sound program-built draft, with the faults expected in the order reported; the
// third element of each is a fragment of the message.
struct ProgramCase
{
    const char* name;
    bool auction;
    std::function<void()> change;
    QList<Expected> faults;
};

// Each case one change to the draft: by the program's own operations, which
// leave it sound, or by hand, which leaves the fault named.
TEST_F(ProgramDraftTest, OneCheckCoversTheWholeDraft)
{
    // Restricts an update to Alpha's current-season row, leaving the 2005 row alone.
    const QString alphaRow = "[Last Name] = 'Alpha' and [Year] = 2006";
    const QList<ProgramCase> cases{
        // Sound: what the program's operations leave behind.
        {"keepers, a corrected frozen slot, a trade, a skipped slot", false, [] {}, {}},
        {"complete, the skipped slot still empty",
         false,
         [this] {
             // Charlie and Delta fill slots 5 and 6, completing the draft while slot 3 stays
             // empty.
             ASSERT_EQ(session().pickDue(player("Charlie")), DraftSession::Result::Done);
             ASSERT_EQ(session().pickDue(player("Delta")), DraftSession::Result::Done);
             ASSERT_TRUE(DraftState::read(database()).isComplete());
         },
         {}},
        {"the last pick undone",
         false,
         [this] { ASSERT_EQ(session().undoLastPick(), DraftSession::Result::Done); },
         {}},
        {"a new draft started over it",
         false,
         [this] { ASSERT_EQ(session().open(true), DraftSession::Result::Done); },
         {}},
        {"a slot added before the picks and one deleted after them",
         false,
         [this] {
             // Order edits made around the picks must leave the draft sound.
             ASSERT_EQ(DraftOrder(database()).addSlot(1), "");
             ASSERT_EQ(DraftOrder(database()).deleteSlot(7), "");
         },
         {}},
        {"a pick entered for the skipped slot",
         false,
         [this] { ASSERT_EQ(DraftPicks(league).enterEarlierPick(slot(3), player("Delta")), ""); },
         {}},
        {"the pick on a slot removed",
         false,
         [this] { ASSERT_EQ(DraftPicks(league).removePick(slot(2)), ""); },
         {}},
        {"an auction: a keeper's bid, slots without teams", true, [] {}, {}},
        // The position of the draft cannot be read.
        {"no draft info row",
         false,
         [this] { exec("delete from [draft info]"); },
         {{Kind::DraftPositionMissing, 0, "no record"}}},
        {"position blank",
         false,
         [this] { exec("update [draft info] set [overall pick] = ' '"); },
         {{Kind::DraftPositionMissing, 0, "empty"}}},
        {"position null, in a table written without the rule against it",
         false,
         [this] {
             // Copying the table drops its constraints, so the position can then be set to null.
             exec("create table [old info] as select * from [draft info]");
             exec("drop table [draft info]");
             exec("alter table [old info] rename to [draft info]");
             exec("update [draft info] set [overall pick] = null");
         },
         {{Kind::DraftPositionMissing, 0, "empty"}}},
        {"position text",
         false,
         [this] { exec("update [draft info] set [overall pick] = 'five'"); },
         {{Kind::DraftPositionNotNumber, 0, "'five'"}}},
        {"position a fraction",
         false,
         [this] { exec("update [draft info] set [overall pick] = 4.5"); },
         {{Kind::DraftPositionNotNumber, 0, "'4.5'"}}},
        {"position past complete",
         false,
         [this] { exec("update [draft info] set [overall pick] = 1000"); },
         {{Kind::DraftPositionOutOfRange, 0, "1000"}}},
        {"position below zero",
         false,
         [this] { exec("update [draft info] set [overall pick] = -1"); },
         {{Kind::DraftPositionOutOfRange, 0, "-1"}}},
        {"two draft info rows",
         false,
         [this] {
             // A second row on the same pick is still a fault; the message gives the count and
             // both values.
             exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 5)");
         },
         {{Kind::DraftPositionRepeated, 0, "2 times (5, 5)"}}},
        // Picks and the player list disagree.
        {"the keeper without a pick also on another team's slot",
         false,
         [this] {
             // Kept was kept without a slot, so naming him on Jets' slot 6 is a KeeperOnSlot
             // fault.
             exec("update [draft picks] set [last name] = 'Kept', [first name] = 'Al', [player chosen] = "
                  "'Kept, Al' where [overall pick] = 6");
         },
         {{Kind::KeeperOnSlot, 6, "Kept, Al"}}},
        {"a drafted player's slot emptied",
         false,
         [this] {
             // The player row still claims pick 2 while the slot is emptied, so the fault sits on
             // the player's side.
             exec("update [draft picks] set [last name] = null, [first name] = null, [player chosen] = null "
                  "where [overall pick] = 2");
         },
         {{Kind::DraftedPlayerOffSlot, 2, "Bravo, Al of Sharks is drafted at pick 2, which is empty"}}},
        {"a drafted player listed at another player's pick",
         false,
         [&] { exec("update [Player info] set [overall pick] = 2 where " + alphaRow); },
         {{Kind::DraftedPlayerOffSlot, 2, "which holds Bravo, Al, and stands on pick 1"}}},
        {"a drafted player listed at a pick the order lacks",
         false,
         [&] { exec("update [Player info] set [overall pick] = 40 where " + alphaRow); },
         {{Kind::DraftedPlayerOffSlot, 40, "not in the draft order"}}},
        {"a slot's player free in the list",
         false,
         [&] {
             exec(
                 "update [Player info] set [Fantasy Team Name] = null, [round] = null, [overall pick] = null "
                 "where " +
                 alphaRow);
         },
         {{Kind::SlotPlayerFree, 1, "Alpha, Al, who is free"}}},
        {"a slot's player missing from the season",
         false,
         [&] { exec("delete from [Player info] where " + alphaRow); },
         {{Kind::SlotPlayerFree, 1, "for 2006"}}},
        {"a slot's player on a team at no pick",
         false,
         [&] { exec("update [Player info] set [overall pick] = null where " + alphaRow); },
         {{Kind::SlotPlayerElsewhere, 1, "on Jets at no pick"}}},
        {"one player on two slots",
         false,
         [this] {
             // The player is reported once, at his first pick, with every pick that holds him.
             exec("update [draft picks] set [last name] = 'Alpha', [first name] = 'Al', [player chosen] = "
                  "'Alpha, Al' where [overall pick] = 6");
         },
         {{Kind::PlayerOnTwoSlots, 1, "Alpha, Al stands on more than one pick: 1, 6"}}},
        {"player chosen names another player",
         false,
         [this] { exec("update [draft picks] set [player chosen] = 'Bravo, Al' where [overall pick] = 1"); },
         {{Kind::PlayerChosenMismatch, 1, "shows Bravo, Al"}}},
        {"player chosen empty on a slot with a player",
         false,
         [this] { exec("update [draft picks] set [player chosen] = '' where [overall pick] = 1"); },
         {{Kind::PlayerChosenMismatch, 1, "holds Alpha, Al but shows no player"}}},
        {"player chosen on a slot naming no player",
         false,
         [this] { exec("update [draft picks] set [player chosen] = 'Zulu, Al' where [overall pick] = 3"); },
         {{Kind::PlayerChosenMismatch, 3, "Zulu, Al"}}},
        {"slot frozen, its player not",
         false,
         [this] { exec("update [draft picks] set [frozen] = 1 where [overall pick] = 1"); },
         {{Kind::FrozenOnOneSide, 1, "Alpha, Al"}}},
        {"player frozen, his slot not",
         false,
         [&] { exec("update [Player info] set [Frozen] = 1 where " + alphaRow); },
         {{Kind::FrozenOnOneSide, 1, "Alpha, Al"}}},
        {"a team's salary below zero",
         false,
         [this] { exec("update [fantasy team names] set [team_salary] = -5 where [Team name] = 'Sharks'"); },
         {{Kind::NegativeSalary, 0, "Sharks"}}},
        {"a bid below zero",
         true,
         [&] { exec("update [Player info] set [bid_amount] = -3 where " + alphaRow); },
         {{Kind::NegativeBid, 1, "Alpha, Al of Jets"}}},
        {"a bid that is no number",
         true,
         [&] { exec("update [Player info] set [bid_amount] = 'lots' where " + alphaRow); },
         {{Kind::BidNotNumber, 1, "'lots'"}}},
        {"a bid outside an auction",
         false,
         [&] { exec("update [Player info] set [bid_amount] = 12 where " + alphaRow); },
         {{Kind::BidOutsideAuction, 1, "Alpha, Al of Jets"}}},
        {"an auction league's bids once it is no auction",
         true,
         [this] { exec("update [league info] set [auction_style] = 0"); },
         {{Kind::BidOutsideAuction, 1, "Alpha, Al"}, {Kind::BidOutsideAuction, 0, "Kept, Al"}}},
        // Only the league's current season counts.
        {"another season's row disagrees",
         false,
         [this] {
             // The 2005 rows are damaged in several ways at once, yet no fault follows, since only
             // 2006 is current.
             exec(
                 "update [Player info] set [Fantasy Team Name] = null, [overall pick] = 3, [bid_amount] = -1 "
                 "where [Year] = 2005");
         },
         {}},
        {"the season read from the league",
         false,
         [&] {
             // The season is read from the league info row in the database, so after switching it
             // to 2005, freeing Alpha's 2006 row is not a fault.
             exec("update [league info] set [current year] = 2005");
             exec(
                 "update [Player info] set [Fantasy Team Name] = null, [round] = null, [overall pick] = null "
                 "where " +
                 alphaRow);
         },
         {}},
    };
    // Each case first asserts that the fresh build is sound, so every fault found comes from its
    // change.
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.auction);
        ASSERT_EQ(draftFaults(database()).size(), 0);
        c.change();
        QList<Expected> found;
        // When a fault matches an expected kind and pick and its message contains that entry's
        // fragment, the fragment is recorded in its place; otherwise the full message is kept, so
        // a failure shows the text that was actually given.
        for (const DraftFault& fault : draftFaults(database())) {
            QString fragment;
            for (const Expected& e : c.faults) {
                if (std::get<0>(e) == fault.kind && std::get<1>(e) == fault.overallPick &&
                    fault.message.contains(std::get<2>(e)))
                    fragment = std::get<2>(e);
            }
            found << Expected{fault.kind, fault.overallPick, fragment.isEmpty() ? fault.message : fragment};
        }
        EXPECT_EQ(found, c.faults);
    }
}

// Draft Mode, the menu and vork-cli name a position that cannot be read;
// none says there is no draft.
TEST_F(ProgramDraftTest, AnUnreadablePositionHaltsTheDraftNamed)
{
    // resumeDraft is expected to return true here; the session opened afterwards refuses, halts
    // with the fault as its text and tells it through the prompter as a warning.
    fresh();
    exec("update [draft info] set [overall pick] = 'five'");
    const QString fault =
        "The league's record of where its draft stands holds 'five', which is not a whole number.";
    EXPECT_TRUE(DraftMenuChecks::resumeDraft(league, prompter));
    test::ScriptedPrompter told;
    told.expect({fault, "Error", Icon::Warning});
    DraftSession session(league, told, people);
    EXPECT_EQ(session.openToRead(), DraftSession::Result::Refused);
    EXPECT_EQ(session.cursor().halted, fault);
    EXPECT_FALSE(session.cursor().complete);
    // Opening the session to read leaves the stored position as it was.
    EXPECT_EQ(database().scalar("select [overall pick] from [draft info]").toString(), "five");
}

// "Start New Draft" asks before erasing picks, even when draft info says no
// draft was started; frozen slots, which it keeps, are no reason to ask.
TEST_F(ProgramDraftTest, StartingOverPicksIsAsked)
{
    // Position 0 says no draft started, yet Alpha and Bravo sit on slots 1 and 2; the frozen slot
    // 4 is not counted, which gives the 2 in the question.
    fresh();
    const QString question = "The draft order holds 2 picks, which a new draft erases.\n\nDo you still want "
                             "to start a new draft?";
    exec("update [draft info] set [overall pick] = 0");
    test::ScriptedPrompter asked;
    asked.expectQuestion(question, "Start New Draft", Answer::No);
    // Answering No refuses and leaves slot 1 holding Alpha.
    EXPECT_FALSE(DraftMenuChecks::startNewDraft(league, asked));
    EXPECT_EQ(slot(1).playerChosen, "Alpha, Al");
    asked.expectQuestion(question, "Start New Draft", Answer::Yes);
    EXPECT_TRUE(DraftMenuChecks::startNewDraft(league, asked));

    // Only the frozen slot left: nothing to erase, nothing asked.
    exec("update [draft picks] set [last name] = null, [first name] = null, [player chosen] = null "
         "where [frozen] = 0");
    // With only the frozen slot 4 still filled, a plain draft erases nothing, so startNewDraft
    // proceeds without asking.
    EXPECT_EQ(picksANewDraftErases(database(), false), 0);
    EXPECT_TRUE(DraftMenuChecks::startNewDraft(league, asked));
    // An auction's order is built anew: its frozen slots go too.
    EXPECT_EQ(picksANewDraftErases(database(), true), 1);
}

// One change to a sound build, the mended lines expected, the kinds left unmended and the position
// read afterwards.
struct MendCase
{
    const char* name;
    std::function<void()> change;
    QStringList mended;
    QList<Kind> left;
    int positionAfter; // draft info's overall pick
};

// A repair mends what has one sound answer and names the rest.
TEST_F(ProgramDraftTest, MendingSetsRightOnlyWhatHasOneAnswer)
{
    // In each case the repaired position is 3, not 5, because the repair follows the last pick
    // made (2) and cannot know slot 3 was skipped.
    const QList<MendCase> cases{
        {"sound", [] {}, {}, {}, 5},
        {"slot due astray",
         [this] { exec("update [draft info] set [overall pick] = 40"); },
         {"The draft now continues at pick 3."},
         {},
         3},
        {"slot due on a pick made",
         [this] { exec("update [draft info] set [overall pick] = 2"); },
         {"The draft now continues at pick 3."},
         {},
         3},
        {"position unreadable",
         [this] { exec("update [draft info] set [overall pick] = 'five'"); },
         {"The draft now continues at pick 3."},
         {},
         3},
        {"no draft info row",
         [this] { exec("delete from [draft info]"); },
         {"The draft now continues at pick 3."},
         {},
         3},
        {"position unreadable and nothing picked",
         [this] {
             // Clears every pick and keeper on both sides, so the repair finds nothing picked.
             exec("update [draft picks] set [last name] = null, [first name] = null, [player chosen] = null, "
                  "[frozen] = 0");
             exec("update [Player info] set [Fantasy Team Name] = null, [round] = null, [overall pick] = "
                  "null, "
                  "[Frozen] = 0");
             // With nothing picked, the out-of-range position is mended to 0, marking the draft as
             // not started.
             exec("update [draft info] set [overall pick] = 1000");
         },
         {"The draft is now marked as not started."},
         {},
         0},
        {"the same draft info row twice",
         [this] { exec("insert into [draft info] select * from [draft info]"); },
         {"The league recorded where its draft stands more than once, the same each time; it now does so "
          "once."},
         {},
         5},
        {"two draft info rows that differ",
         [this] {
             exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 3)");
         },
         {},
         {Kind::DraftPositionRepeated},
         5},
        {"player chosen astray, the list agreeing on the slot's player",
         [this] { exec("update [draft picks] set [player chosen] = 'Bravo, Al' where [overall pick] = 1"); },
         {"Pick 1 now shows Alpha, Al, the player it holds."},
         {},
         5},
        {"player chosen astray on the slot due, made a pick by mending",
         [this] {
             // The slot's player chosen is rebuilt from the list first; the slot due then holds a
             // player, so the position moves on to 3, and the lines keep that order.
             exec("update [draft picks] set [player chosen] = null where [overall pick] = 2");
             exec("update [draft info] set [overall pick] = 2");
         },
         {"Pick 2 now shows Bravo, Al, the player it holds.", "The draft now continues at pick 3."},
         {},
         3},
        {"player chosen on a slot naming no player",
         [this] { exec("update [draft picks] set [player chosen] = 'Zulu, Al' where [overall pick] = 3"); },
         {},
         {Kind::PlayerChosenMismatch},
         5},
        {"slot due astray and a team missing",
         [this] {
             // The due pick is mended while the missing team is named as left.
             exec("update [draft info] set [overall pick] = 40");
             exec("update [draft picks] set [fantasy team] = 'Rays' where [overall pick] = 6");
         },
         {"The draft now continues at pick 3."},
         {Kind::MissingTeam},
         3},
        {"slot due astray and two slots on one number",
         [this] {
             // With two slots on one number nothing is mended, and the position stays at 40.
             exec("create table [old picks] as select * from [draft picks]");
             exec("drop table [draft picks]");
             exec("alter table [old picks] rename to [draft picks]");
             exec("update [draft picks] set [overall pick] = 5 where [overall pick] = 6");
             exec("update [draft info] set [overall pick] = 40");
         },
         {},
         {Kind::DueSlotMissing, Kind::DuplicateOverallPick},
         40},
        {"a slot's player free in the list",
         [this] {
             exec(
                 "update [Player info] set [Fantasy Team Name] = null, [round] = null, [overall pick] = null "
                 "where [Last Name] = 'Alpha'");
         },
         {},
         {Kind::SlotPlayerFree},
         5},
    };
    // Checks that the mender sees what draftFaults sees, reports what it mended, leaves the
    // expected kinds, keeps one draft info row unless rows differ, and leaves exactly its left
    // faults behind.
    for (const MendCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.change();
        const QList<DraftFault> before = draftFaults(database());
        const DraftMending mending = mendDraft(database());
        EXPECT_EQ(mending.found.size(), before.size());
        EXPECT_EQ(mending.mended, c.mended);
        QList<Kind> left;
        for (const DraftFault& fault : mending.left)
            left << fault.kind;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(database().scalar("select count(*) from [draft info]").toInt(),
                  c.left.contains(Kind::DraftPositionRepeated) ? 2 : 1);
        // Orders by rowid, so with two rows the original row's position is the one compared.
        EXPECT_EQ(database().scalar("select [overall pick] from [draft info] order by rowid").toInt(),
                  c.positionAfter);
        EXPECT_EQ(draftFaults(database()).size(), mending.left.size());
    }
}

// reportLines prints each found fault after "Draft fault: ", then each mended line, then a closing
// line that depends on whether some faults were mended and some left, or none were mended; a sound
// draft gives no lines.
TEST(DraftMending, ReportNamesEveryFaultThenWhatWasDone)
{
    const DraftFault due{Kind::DueSlotMissing, 40, "The draft points at pick 40."};
    const DraftFault team{Kind::MissingTeam, 6, "Pick 6 belongs to Rays."};
    const struct
    {
        const char* name;
        // Given as found, mended and left, in that order.
        DraftMending mending;
        QStringList lines;
    } cases[] = {
        {"sound", {}, {}},
        {"all mended",
         {{due}, {"The draft now continues at pick 5."}, {}},
         {"Draft fault: The draft points at pick 40.", "The draft now continues at pick 5."}},
        {"some left",
         {{due, team}, {"The draft now continues at pick 5."}, {team}},
         {"Draft fault: The draft points at pick 40.", "Draft fault: Pick 6 belongs to Rays.",
          "The draft now continues at pick 5.",
          "The other faults were left as they were; they are yours to fix."}},
        {"none mended",
         {{team}, {}, {team}},
         {"Draft fault: Pick 6 belongs to Rays.",
          "The draft was left as it was; its faults are yours to fix."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mending.reportLines(), c.lines) << c.name;
}

} // namespace
} // namespace vork
