#include "draft/DraftFaults.h"

#include "db/Database.h"
#include "DraftFixture.h"
#include "EmptyLeagueTest.h"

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
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"Sharks", "Jets"}, OrderKind::Sequential, 3);
    }
    // The next case starts from the same league.
    void fresh()
    {
        db.reset();
        QFile::remove(path);
        SetUp();
    }
};

void due(Database& db, int pick)
{
    db.exec("update [draft info] set [overall pick] = ?", {pick});
}

// Slots 1..last hold picks.
void picked(Database& db, int last)
{
    db.exec(
        "update [draft picks] set [player chosen] = 'Player, No' || [overall pick] where [overall pick] <= ?",
        {last});
}

void frozen(Database& db, int pick)
{
    db.exec("update [draft picks] set [player chosen] = 'Kept, Ken', [frozen] = -1 where [overall pick] = ?",
            {pick});
}

void setSlot(Database& db, int pick, const QString& column, const QVariant& value)
{
    db.exec("update [draft picks] set " + bracket(column) + " = ? where [overall pick] = ?", {value, pick});
}

// The slots without their unique overall pick, as a file another program
// wrote may hold them.
void withoutUniquePicks(Database& db)
{
    db.exec("create table [old picks] as select * from [draft picks]");
    db.exec("drop table [draft picks]");
    db.exec("alter table [old picks] rename to [draft picks]");
}

struct FaultCase
{
    const char* name;
    std::function<void(Database&)> damage;
    QList<std::tuple<Kind, int, QString>> faults; // in the order reported
};

TEST_F(DraftFaultsTest, ImpossibleStatesAreFoundAndSoundOnesAreNot)
{
    const QList<FaultCase> cases{
        {"not started", [](Database&) {}, {}},
        {"due on an empty slot",
         [](Database& d) {
             picked(d, 2);
             due(d, 3);
         },
         {}},
        {"due on a frozen slot, picks after it",
         [](Database& d) {
             picked(d, 4);
             frozen(d, 3);
             due(d, 3);
         },
         {}},
        {"teams named in another case, blank, or not at all",
         [](Database& d) {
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
             picked(d, 1);
             setSlot(d, 2, "player chosen", "Jackson, Darrell");
             due(d, 2);
         },
         {{Kind::DueSlotFilled, 2, "The draft points at pick 2, which already holds Jackson, Darrell."}}},
        // Not judged once the draft is over: nothing is due.
        {"complete, slot due long gone",
         [](Database& d) {
             d.exec("delete from [draft picks] where [overall pick] > 4");
             due(d, 999);
         },
         {}},
        {"one overall pick on three slots",
         [](Database& d) {
             withoutUniquePicks(d);
             d.exec("update [draft picks] set [overall pick] = 4 where [overall pick] in (5, 6)");
             due(d, 4);
         },
         {{Kind::DuplicateOverallPick, 4, "Pick 4 appears 3 times in the draft order."}}},
        {"rounds missing, text or a fraction",
         [](Database& d) {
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
             d.exec("delete from [fantasy team names] where [Team name] = 'Jets'");
             setSlot(d, 3, "fantasy team", "Sharks FC");
         },
         {{Kind::MissingTeam, 2,
           "Pick 2 and 2 other picks belong to the fantasy team 'Jets', which does not exist."},
          {Kind::MissingTeam, 3, "Pick 3 belongs to the fantasy team 'Sharks FC', which does not exist."}}},
        {"every kind at once, the slot due first",
         [](Database& d) {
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
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.damage(*db);
        db.reset();
        // On a connection that cannot write: finding faults changes nothing.
        auto reader = Database::open(path, OpenMode::ReadOnly);
        QList<std::tuple<Kind, int, QString>> found;
        for (const DraftFault& fault : draftFaults(*reader))
            found << std::tuple{fault.kind, fault.overallPick, fault.message};
        EXPECT_EQ(found, c.faults);
    }
}

TEST_F(DraftFaultsTest, RepairedDuePickFollowsTheLastPick)
{
    const QList<std::tuple<const char*, std::function<void(Database&)>, int>> cases{
        {"nothing picked", [](Database&) {}, 1},
        {"nothing picked, slot 1 deleted",
         [](Database& d) { d.exec("delete from [draft picks] where [overall pick] = 1"); }, 2},
        {"two picked", [](Database& d) { picked(d, 2); }, 3},
        {"skipped slots before the last pick",
         [](Database& d) {
             picked(d, 4);
             setSlot(d, 2, "player chosen", QVariant());
             setSlot(d, 3, "player chosen", "");
         },
         5},
        {"the last slot picked", [](Database& d) { picked(d, 6); }, 999},
        // Frozen players are no picks: the draft still passes their slots.
        {"only frozen slots, at the end",
         [](Database& d) {
             frozen(d, 5);
             frozen(d, 6);
         },
         1},
        {"picks up to the frozen slots at the end",
         [](Database& d) {
             picked(d, 4);
             frozen(d, 5);
             frozen(d, 6);
         },
         5},
        {"a gap after the last pick",
         [](Database& d) {
             picked(d, 3);
             d.exec("delete from [draft picks] where [overall pick] = 4");
         },
         5},
        {"no order at all", [](Database& d) { d.exec("delete from [draft picks]"); }, 999},
    };
    for (const auto& [name, setup, expected] : cases) {
        SCOPED_TRACE(name);
        fresh();
        setup(*db);
        EXPECT_EQ(repairedDuePick(*db), expected);
    }
}

} // namespace
} // namespace vork
