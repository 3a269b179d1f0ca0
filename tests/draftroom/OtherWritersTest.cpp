// The draft against a second connection to the same file, which stands for
// another program: what it commits between a screen's reading and its
// writing is found under the write lock, and nothing is written over it.
#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"
#include "DraftFixture.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <QSignalSpy>

namespace vork {
namespace {

const QString kChanged = QStringLiteral("Draft Changed");

// Computer owners that take the first player they are given that is still
// free; `thinking` runs while they choose (another program may commit then).
class Owners : public DraftRoomHooks
{
public:
    bool computerOwnersPick() const override { return true; }
    bool picksFor(const DraftCursor&) const override { return picking; }
    std::optional<PickedPlayer> makeComputerPick(const DraftCursor& cursor, QString* reason) override
    {
        asked << cursor.overallPick;
        if (thinking)
            std::exchange(thinking, nullptr)();
        if (players.isEmpty()) {
            *reason = QStringLiteral("No player left");
            return std::nullopt;
        }
        return players.takeFirst();
    }
    void draftChanged() override { ++changes; }
    QList<PickedPlayer> players;
    QList<int> asked;
    std::function<void()> thinking;
    bool picking = false; // every team is the computer's
    int changes = 0;
};

// Teams A, B, C; a switchback order of two rounds; players Alpha..Hotel
// (two seasons each); the draft at its first slot.
class OtherWritersTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B", "C"}, OrderKind::Switchback, 2);
        QList<test::Season> seasons;
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"})
            seasons << test::Season{last, "Al", 2005} << test::Season{last, "Al", 2006};
        test::addSeasons(*db, seasons);
        db->exec("update [draft info] set [overall pick] = 1");
        league.db = std::move(db);
        other = Database::open(path, OpenMode::Shared);
    }
    Database& database() { return *league.db; }
    static PickedPlayer player(const QString& last) { return {last, "Al", "RB", "SD"}; }
    // What the other program does: a pick of the slot due, as a program of its own would make it.
    void otherPicks(int overall, const QString& last, const QString& team)
    {
        Transaction transaction(*other);
        other->exec("update [Player info] set [Fantasy Team Name] = ?, [round] = 1, [overall pick] = ? "
                    "where [Last Name] = ?",
                    {team, overall, last});
        other->exec("update [draft picks] set [last name] = ?, [first name] = 'Al', [player chosen] = ? "
                    "where [overall pick] = ?",
                    {last, last + ", Al", overall});
        other->exec("update [draft info] set [overall pick] = ?", {overall + 1});
        transaction.commit();
    }
    // Team/round/overall pick of every season's row.
    QString rowsOf(const QString& last)
    {
        return database()
            .scalar("select group_concat(ifnull([Fantasy Team Name], '-') || '/' || ifnull([round], '-') || "
                    "'/' || ifnull([overall pick], '-'), ' ') from [Player info] where [Last Name] = ?",
                    {last})
            .toString();
    }

    League league;
    test::ScriptedPrompter prompter;
    DraftRoomHooks people;
    std::unique_ptr<Database> other;
};

TEST_F(OtherWritersTest, APickOrSkipIsMadeOnlyOnTheDraftItWasDecidedOn)
{
    const struct
    {
        const char* what;
        std::function<void()> meanwhile;
        bool skip; // else a pick of Alpha
        QString message;
        int dueAfter; // 0: no draft in progress
    } cases[] = {
        {"a pick of the same slot", [this] { otherPicks(1, "Bravo", "A"); }, false,
         "Pick 1 was recorded by another program (Bravo, Al for A) while this screen was open. The screen "
         "now shows pick 2.",
         2},
        {"a skip", [this] { other->exec("update [draft info] set [overall pick] = 2"); }, true,
         "The draft was moved from pick 1 to pick 2 by another program while this screen was open. The "
         "screen now shows pick 2.",
         2},
        {"another team on the slot",
         [this] { other->exec("update [draft picks] set [fantasy team] = 'C' where [overall pick] = 1"); },
         false,
         "Pick 1 was given to C by another program while this screen was open. The screen now shows pick 1.",
         1},
        {"a new order",
         [this] {
             SystemRandomSource random(2);
             DraftOrder(*other).build(OrderKind::Sequential, 2, 60, random);
         },
         false,
         "The draft was reset by another program while this screen was open. There is no draft in progress.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        database().exec("update [draft info] set [overall pick] = 1");
        database().exec("update [draft picks] set [player chosen] = null, [last name] = null, "
                        "[first name] = null");
        database().exec("update [draft picks] set [fantasy team] = 'A' where [overall pick] = 1");
        database().exec("update [Player info] set [Fantasy Team Name] = null, [round] = null, "
                        "[overall pick] = null");
        DraftSession session(league, prompter, people);
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
        c.meanwhile();
        const QString before = rowsOf("Alpha");
        prompter.expect({c.message, kChanged, Icon::Warning});
        EXPECT_EQ(c.skip ? session.skip() : session.pickDue(player("Alpha")), DraftSession::Result::Changed);
        EXPECT_EQ(rowsOf("Alpha"), before);
        EXPECT_EQ(session.cursor().overallPick, c.dueAfter);
        EXPECT_EQ(DraftState::read(database()).duePick(), c.dueAfter);
        EXPECT_TRUE(prompter.done());
    }
}

// An undo is made only while the pick the user was asked about is still the
// last one and the slot still holds it.
TEST_F(OtherWritersTest, AnUndoIsMadeOnlyOnThePickItWasAskedAbout)
{
    const struct
    {
        const char* what;
        std::function<void()> meanwhile;
        QString message;
        int dueAfter;
        QString alphaAfter;
    } cases[] = {
        {"a pick of the slot due", [this] { otherPicks(2, "Bravo", "B"); },
         "The draft was moved from pick 2 to pick 3 by another program while this screen was open. The "
         "screen now shows pick 3.",
         3, "A/1/1 A/1/1"},
        {"a correction of the pick",
         [this] {
             Transaction transaction(*other);
             other->exec("update [Player info] set [Fantasy Team Name] = null, [round] = null, "
                         "[overall pick] = null where [Last Name] = 'Alpha'");
             other->exec(
                 "update [Player info] set [Fantasy Team Name] = 'A', [round] = 1, [overall pick] = 1 "
                 "where [Last Name] = 'Bravo'");
             other->exec("update [draft picks] set [last name] = 'Bravo', [player chosen] = 'Bravo, Al' "
                         "where [overall pick] = 1");
             transaction.commit();
         },
         "Pick 1 was changed by another program from Alpha, Al to Bravo, Al while this screen was open. The "
         "screen now shows pick 2.",
         2, "-/-/- -/-/-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        database().exec("update [draft info] set [overall pick] = 1");
        database().exec("update [draft picks] set [player chosen] = null, [last name] = null, "
                        "[first name] = null");
        database().exec("update [Player info] set [Fantasy Team Name] = null, [round] = null, "
                        "[overall pick] = null");
        DraftSession session(league, prompter, people);
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
        ASSERT_EQ(session.pickDue(player("Alpha")), DraftSession::Result::Done);
        const std::optional<DraftSlot> asked = session.pickToUndo();
        ASSERT_TRUE(asked);
        c.meanwhile();
        const QString bravo = rowsOf("Bravo");
        prompter.expect({c.message, kChanged, Icon::Warning});
        EXPECT_EQ(session.undoLastPick(*asked), DraftSession::Result::Changed);
        EXPECT_EQ(rowsOf("Alpha"), c.alphaAfter);
        EXPECT_EQ(rowsOf("Bravo"), bravo);
        EXPECT_EQ(DraftState::read(database()).duePick(), c.dueAfter);
        EXPECT_EQ(session.cursor().overallPick, c.dueAfter);
    }
}

// A screen that still shows a slot the draft has left (the dialog was open
// when another program picked) cannot pick for the slot now due.
TEST_F(OtherWritersTest, AScreenOnAnOlderSlotIsRefused)
{
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    otherPicks(1, "Bravo", "A");
    ASSERT_TRUE(session.followOtherPrograms());
    EXPECT_EQ(session.cursor().overallPick, 2);
    prompter.expect(
        {"Pick 1 was recorded by another program (Bravo, Al for A) while this screen was open. The "
         "screen now shows pick 2.",
         kChanged, Icon::Warning});
    EXPECT_EQ(session.pickDue(player("Alpha"), 0, {}, 1), DraftSession::Result::Changed);
    EXPECT_EQ(rowsOf("Alpha"), "-/-/- -/-/-");
    EXPECT_EQ(session.pickDue(player("Alpha"), 0, {}, 2), DraftSession::Result::Done);
    EXPECT_EQ(rowsOf("Alpha"), "B/1/2 B/1/2");
}

TEST_F(OtherWritersTest, OtherProgramsCommitsAreFollowedOnlyWhenTheyHappen)
{
    Owners owners;
    DraftSession session(league, prompter, owners);
    ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    QSignalSpy reread(&session, &DraftSession::draftReread);
    EXPECT_FALSE(session.followOtherPrograms());
    // This session's own commits are not another program's.
    ASSERT_EQ(session.pickDue(player("Alpha")), DraftSession::Result::Done);
    EXPECT_FALSE(session.followOtherPrograms());
    const int changes = owners.changes;
    otherPicks(2, "Bravo", "B");
    EXPECT_TRUE(session.followOtherPrograms());
    EXPECT_EQ(session.cursor().overallPick, 3);
    EXPECT_EQ(session.cursor().teamPicking, "C");
    EXPECT_EQ(reread.count(), 1);
    EXPECT_EQ(owners.changes, changes + 1); // the computer owners' model is rebuilt
    EXPECT_FALSE(session.followOtherPrograms());
}

// Computer owners see what another program commits while they think: the
// player it took is not drafted again, and the owner due chooses again.
TEST_F(OtherWritersTest, ComputerOwnersFollowPicksMadeWhileTheyThink)
{
    Owners owners;
    owners.picking = true;
    owners.players = {player("Alpha"), player("Charlie"), player("Delta")};
    owners.thinking = [this] { otherPicks(1, "Alpha", "A"); };
    DraftSession session(league, prompter, owners);
    prompter.expect({"No player left", "Recommended Pick", Icon::None});
    ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    EXPECT_EQ(owners.asked, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(rowsOf("Alpha"), "A/1/1 A/1/1");
    EXPECT_EQ(rowsOf("Charlie"), "B/1/2 B/1/2");
    EXPECT_EQ(rowsOf("Delta"), "C/1/3 C/1/3");
    EXPECT_EQ(DraftState::read(database()), DraftState::due(4));
}

// Picks by hand on the order screen are made against the slot it showed.
TEST_F(OtherWritersTest, EnterCorrectAndRemoveAreMadeAgainstTheSlotShown)
{
    DraftPicks picks(league);
    DraftOrder order(database());
    database().exec("update [draft info] set [overall pick] = 4");
    const DraftSlot empty = *order.slot(2);
    other->exec("update [draft picks] set [fantasy team] = 'C' where [overall pick] = 2");
    EXPECT_EQ(picks.enterEarlierPick(empty, player("Alpha")),
              "Pick 2 was given to C by another program while this screen was open.");
    EXPECT_EQ(rowsOf("Alpha"), "-/-/- -/-/-");

    ASSERT_EQ(picks.enterEarlierPick(*order.slot(2), player("Alpha")), QString());
    const DraftSlot filled = *order.slot(2);
    ASSERT_EQ(picks.correctPick(filled, player("Bravo")), QString());
    EXPECT_EQ(
        picks.correctPick(filled, player("Charlie")),
        "Pick 2 was changed by another program from Alpha, Al to Bravo, Al while this screen was open.");
    EXPECT_EQ(
        picks.removePick(filled),
        "Pick 2 was changed by another program from Alpha, Al to Bravo, Al while this screen was open.");
    EXPECT_EQ(rowsOf("Bravo"), "C/1/2 C/1/2");
    EXPECT_EQ(rowsOf("Charlie"), "-/-/- -/-/-");

    // A completed draft reopened by a new round: its first slot is due, not earlier.
    database().exec("update [draft info] set [overall pick] = 999");
    const DraftOrder::AddedRound added = DraftOrder(*other).addRound(1);
    ASSERT_TRUE(added.reopened);
    EXPECT_EQ(picks.enterEarlierPick(*order.slot(added.firstOverall), player("Delta")),
              DraftPicks::kOnlyEarlierSlots);
    EXPECT_EQ(rowsOf("Delta"), "-/-/- -/-/-");
}

// Slots added or deleted before the one due move the drafted players and the
// slot due with them, so the team on the clock stays on the clock.
TEST_F(OtherWritersTest, SlotsAddedOrDeletedMoveThePlayersAndTheSlotDue)
{
    const struct
    {
        const char* what;
        bool add;
        int at;
        int due;       // before
        int dueAfter;  // 999: complete
        QString alpha; // Alpha's rows after (he is on slot 3)
        QString bravo; // Bravo's (on slot 2)
    } cases[] = {
        {"add before", true, 2, 5, 6, "C/1/4 C/1/4", "B/1/3 B/1/3"},
        {"add at the slot due", true, 5, 5, 6, "C/1/3 C/1/3", "B/1/2 B/1/2"},
        {"add after", true, 6, 5, 5, "C/1/3 C/1/3", "B/1/2 B/1/2"},
        {"delete a filled slot before", false, 2, 5, 4, "C/1/2 C/1/2", "-/-/- -/-/-"},
        {"delete the slot due", false, 5, 5, 5, "C/1/3 C/1/3", "B/1/2 B/1/2"},
        {"delete the last slot while it is due", false, 6, 6, 999, "C/1/3 C/1/3", "B/1/2 B/1/2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SystemRandomSource random(1);
        DraftOrder order(database());
        order.build(OrderKind::Switchback, 2, 60, random); // A B C C B A, every player free
        DraftPicks picks(league);
        database().exec("update [draft info] set [overall pick] = ?", {c.due});
        ASSERT_EQ(picks.enterEarlierPick(*order.slot(2), player("Bravo")), QString());
        ASSERT_EQ(picks.enterEarlierPick(*order.slot(3), player("Alpha")), QString());
        const DraftSlot seen = *order.slot(c.at);
        EXPECT_EQ(c.add ? order.addSlot(c.at, seen) : order.deleteSlot(c.at, seen), QString());
        EXPECT_EQ(DraftState::read(database()).overallPick(), c.dueAfter);
        EXPECT_EQ(rowsOf("Alpha"), c.alpha);
        EXPECT_EQ(rowsOf("Bravo"), c.bravo);
        // Every filled slot still names the player that carries it.
        QStringList faults;
        for (const DraftFault& fault : draftFaults(database()))
            faults << fault.message;
        EXPECT_EQ(faults, QStringList());
    }
}

// A slot changed by another program since the order screen read it is not
// added to, deleted or given a team.
TEST_F(OtherWritersTest, OrderChangesAreMadeAgainstTheSlotShown)
{
    DraftOrder order(database());
    const DraftSlot seen = *order.slot(3);
    ASSERT_EQ(DraftOrder(*other).deleteSlot(1), QString());
    const QString moved =
        "The draft order around pick 3 was changed by another program while this screen was open.";
    EXPECT_EQ(order.deleteSlot(3, seen), moved);
    EXPECT_EQ(order.addSlot(3, seen), moved);
    EXPECT_EQ(order.setTeam(3, "A", seen), moved);
    EXPECT_EQ(order.slotCount(), 5);
    const DraftSlot now = *order.slot(3);
    other->exec("update [draft picks] set [fantasy team] = 'B' where [overall pick] = 3");
    EXPECT_EQ(order.setTeam(3, "A", now),
              "Pick 3 was given to B by another program while this screen was open.");
}

// A draft no pick may be made on is refused as it is, with its fault named.
TEST_F(OtherWritersTest, ADraftInAnImpossibleStateIsRefusedAsItIs)
{
    // Another program picks and the draft's place is put back on its pick.
    otherPicks(1, "Hotel", "A");
    database().exec("update [draft info] set [overall pick] = 1");
    DraftSession session(league, prompter, people);
    prompter.expect({"The draft points at pick 1, which already holds Hotel, Al.", "Error", Icon::Warning});
    EXPECT_EQ(session.open(false), DraftSession::Result::Refused);
    EXPECT_EQ(DraftState::read(database()), DraftState::due(1));
    prompter.expect({"The draft points at pick 1, which already holds Hotel, Al.", "Error", Icon::Warning});
    EXPECT_EQ(session.pickDue(player("Alpha")), DraftSession::Result::Refused);
    EXPECT_EQ(rowsOf("Alpha"), "-/-/- -/-/-");

    database().exec("update [draft info] set [overall pick] = 40");
    prompter.expect(
        {"The draft points at pick 40, which is not in the draft order.", "Error", Icon::Warning});
    EXPECT_EQ(session.openToRead(), DraftSession::Result::Refused);
    EXPECT_EQ(DraftState::read(database()), DraftState::due(40)); // not turned into a completed draft
}

} // namespace
} // namespace vork
