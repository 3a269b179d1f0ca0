// Every draft write with a disk error at each of its statements in turn:
// whichever statement fails, the draft on disk is as it was before the
// write or as the whole write leaves it, never part-way, and never a draft
// no pick may be made on.
#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "draft/DraftFaults.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draft/Keepers.h"
#include "draft/Trades.h"
#include "DraftFixture.h"
#include "FakeClock.h"
#include "FixturePlayers.h"
#include "SilentPrompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace vork {
namespace {

// What the draft is on disk: every row of the draft's tables and the draft
// columns of every player row, a line each.
QStringList draftOnDisk(Database& db)
{
    QStringList lines;
    const QStringList selects{
        "select * from [draft info] order by rowid",
        "select * from [draft picks] order by [overall pick], rowid",
        "select * from [time limits] order by rowid",
        "select [Team name], [draft position], [team_salary] from [fantasy team names] order by rowid",
        "select rowid, [Fantasy Team Name], [round], [overall pick], [Frozen], [Frozen Round], [bid_amount] "
        "from [Player info] order by rowid",
    };
    for (const QString& select : selects) {
        QSqlQuery q = db.query(select);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? QString("(null)") : q.value(i).toString());
            lines << fields.join('|');
        }
        lines << "--";
    }
    return lines;
}

// Where `now` first differs from `wanted`, for a failure's message.
std::string firstDifference(const QStringList& now, const QStringList& wanted)
{
    qsizetype line = 0;
    while (line < now.size() && line < wanted.size() && now.at(line) == wanted.at(line))
        ++line;
    return QString("line %1 is '%2', not '%3'")
        .arg(line)
        .arg(now.value(line), wanted.value(line))
        .toStdString();
}

// One league file opened as a screen opens it, with its draft read.
struct OpenLeague
{
    OpenLeague(const QString& path, bool auction)
    {
        league.db = Database::open(path, OpenMode::Shared);
        league.auctionStyle = auction;
        session = std::make_unique<DraftSession>(league, prompter, hooks);
        // The same moment in every run: the stored pick clock is the same too.
        session->setClock(clock);
        EXPECT_EQ(session->open(false), DraftSession::Result::Done);
    }
    Database& db() { return *league.db; }
    DraftSlot slot(int overall) { return DraftOrder(db()).slot(overall).value(); }
    ListedPlayer listed(const QString& last)
    {
        const std::optional<ListedPlayer> found = DraftPicks(league).find(last, "Al");
        EXPECT_TRUE(found) << last.toStdString();
        return found.value_or(ListedPlayer{});
    }
    static PickedPlayer player(const QString& last) { return {last, "Al", "RB", "SD"}; }

    League league;
    test::SilentPrompter prompter;
    DraftRoomHooks hooks;
    test::FakeClock clock;
    std::unique_ptr<DraftSession> session;
};

// What a write returns when it wrote: Done, or no refusal.
using Write = std::function<bool(OpenLeague&)>;
bool done(DraftSession::Result result)
{
    return result == DraftSession::Result::Done;
}
bool written(const QString& refusal)
{
    EXPECT_EQ(refusal, QString());
    return refusal.isEmpty();
}

struct WriteCase
{
    const char* name;
    bool auction = false;
    Write write;
    // Brings the league where the write starts (after the shared start).
    std::function<void(OpenLeague&)> prepare = {};
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// Teams A, B and C on a switchback order of four rounds; players with two
// seasons each. The draft runs: slots 1 to 4 are filled, slot 5 is due, and
// C keeps Golf without the loss of a pick. An auction league instead has
// two rounds of empty slots and Alpha bought by A.
void buildLeague(const QString& path, bool auction)
{
    {
        auto db = Database::create(path);
        createLeagueSchema(*db);
        test::addTeamsAndOrder(*db, {"A", "B", "C"}, OrderKind::Switchback, 4);
        db->exec("update [fantasy team names] set [team_salary] = 200");
        // The league's own kind of draft, as the file says it (the checks read it there).
        if (db->scalar("select count(*) from [league info]").toInt() == 0)
            db->exec("insert into [league info] ([current year], [auction_style]) values (2006, ?)",
                     {auction ? 1 : 0});
        else
            db->exec("update [league info] set [auction_style] = ?", {auction ? 1 : 0});
        QList<test::Season> seasons;
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel",
                                 "India", "Juliet", "Kilo", "Lima"})
            seasons << test::Season{last, "Al", 2005} << test::Season{last, "Al", 2006};
        test::addSeasons(*db, seasons);
    }
    OpenLeague open(path, auction);
    DraftSession& session = *open.session;
    if (auction) {
        ASSERT_EQ(session.open(true, NewDraft{2}), DraftSession::Result::Done);
        ASSERT_TRUE(done(session.pickDue(OpenLeague::player("Alpha"), 2550, "A")));
        return;
    }
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta"})
        ASSERT_TRUE(done(session.pickDue(OpenLeague::player(last))));
    ASSERT_TRUE(written(Keepers(open.league).freeze(open.listed("Golf"), "C")));
}

const WriteCase kWrites[] = {
    {"PickOfTheSlotDue", false, [](OpenLeague& l) { return done(l.session->pickDue(l.player("Echo"))); }},
    {"Skip", false, [](OpenLeague& l) { return done(l.session->skip()); }},
    {"UndoLastPick", false, [](OpenLeague& l) { return done(l.session->undoLastPick()); }},
    {"UndoOfTheLastPickOfACompleteDraft", false,
     [](OpenLeague& l) { return done(l.session->undoLastPick()); },
     [](OpenLeague& l) {
         while (!l.session->cursor().complete)
             ASSERT_TRUE(done(l.session->skip()));
     }},
    {"FreezeAKeeper", false,
     [](OpenLeague& l) { return written(Keepers(l.league).freeze(l.listed("Hotel"), "B")); }},
    {"UnfreezeAKeeper", false,
     [](OpenLeague& l) { return written(Keepers(l.league).unfreeze(l.listed("Golf"))); }},
    {"UnfreezeEveryKeeper", false, [](OpenLeague& l) { return Keepers(l.league).unfreezeAll() > 0; }},
    {"FreezeOnASlot", false,
     [](OpenLeague& l) { return written(Keepers(l.league).freezeOnSlot(l.slot(8), l.listed("India"))); }},
    {"Trade", false,
     [](OpenLeague& l) {
         Trades trades(l.league);
         const TradeSide one{"A", trades.roster("A"), {}};
         const TradeSide two{"B", {}, trades.remainingPicks("B", trades.duePick()).mid(0, 1)};
         return written(trades.execute(one, two));
     }},
    {"AddSlot", false, [](OpenLeague& l) { return written(DraftOrder(l.db()).addSlot(3, l.slot(3))); }},
    {"DeleteAFilledSlot", false,
     [](OpenLeague& l) { return written(DraftOrder(l.db()).deleteSlot(2, l.slot(2))); }},
    {"DeleteTheSlotDue", false,
     [](OpenLeague& l) { return written(DraftOrder(l.db()).deleteSlot(5, l.slot(5))); }},
    {"SetTeam", false, [](OpenLeague& l) { return written(DraftOrder(l.db()).setTeam(7, "C", l.slot(7))); }},
    {"AddRound", false, [](OpenLeague& l) { return DraftOrder(l.db()).addRound(1).slotCount == 3; }},
    {"DeleteRounds", false,
     [](OpenLeague& l) {
         DraftOrder(l.db()).deleteRounds(3);
         return true;
     }},
    {"CopyRound", false, [](OpenLeague& l) { return written(DraftOrder(l.db()).copyRound(3, 4)); }},
    {"BuildANewOrder", false,
     [](OpenLeague& l) {
         SystemRandomSource random(1);
         DraftOrder(l.db()).build(OrderKind::Sequential, 3, 90, random);
         return true;
     }},
    {"StartANewDraft", false,
     [](OpenLeague& l) { return l.session->open(true) == DraftSession::Result::Done; }},
    {"AuctionPurchase", true,
     [](OpenLeague& l) { return done(l.session->pickDue(l.player("Bravo"), 1200, "B")); }},
    {"StartANewAuction", true,
     [](OpenLeague& l) { return l.session->open(true, NewDraft{3}) == DraftSession::Result::Done; }},
    {"EarlierSlotPick", false,
     [](OpenLeague& l) {
         return written(DraftPicks(l.league).enterEarlierPick(l.slot(5), l.player("Kilo")));
     },
     [](OpenLeague& l) { ASSERT_TRUE(done(l.session->skip())); }},
    {"CorrectPick", false,
     [](OpenLeague& l) { return written(DraftPicks(l.league).correctPick(l.slot(2), l.player("Lima"))); }},
    {"RemovePick", false, [](OpenLeague& l) { return written(DraftPicks(l.league).removePick(l.slot(3))); }},
};

class DraftFaultLoop : public ::testing::TestWithParam<WriteCase>
{
protected:
    // The draft on disk, read by a connection of its own; its faults fail the test.
    QStringList stored(const QString& path)
    {
        auto db = Database::open(path, OpenMode::ReadOnly);
        for (const DraftFault& fault : draftFaults(*db))
            ADD_FAILURE() << fault.message.toStdString();
        return draftOnDisk(*db);
    }

    QTemporaryDir dir;
};

TEST_P(DraftFaultLoop, AFailedStatementLeavesTheDraftAsBeforeOrAsAfter)
{
    const WriteCase& c = GetParam();
    const QString base = dir.filePath("base.vrk"), run = dir.filePath("run.vrk");
    ASSERT_NO_FATAL_FAILURE(buildLeague(base, c.auction));
    if (c.prepare) {
        OpenLeague open(base, c.auction);
        ASSERT_NO_FATAL_FAILURE(c.prepare(open));
    }
    const QStringList before = stored(base);

    ASSERT_TRUE(QFile::copy(base, run));
    {
        OpenLeague open(run, c.auction);
        ASSERT_TRUE(c.write(open)) << "the write did not write";
    }
    const QStringList after = stored(run);
    ASSERT_NE(after, before);

    int faults = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "statement " << n << " failed");
        ASSERT_TRUE(QFile::remove(run) && QFile::copy(base, run));
        bool metFault = false;
        {
            OpenLeague open(run, c.auction);
            open.db().failStatementAfter(n);
            try {
                c.write(open);
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), EngineError::DeviceIo) << error.what();
            }
            metFault = open.db().statementsBeforeFailure() == 0;
            open.db().failStatementAfter(0);
            EXPECT_EQ(open.db().transactionDepth(), 0);
        }
        const QStringList now = stored(run);
        EXPECT_TRUE(now == before || now == after)
            << "left part-way; as it was: " << firstDifference(now, before)
            << "; wholly written: " << firstDifference(now, after);
        if (!metFault) {
            EXPECT_EQ(now, after) << "the write without a fault";
            break;
        }
        ++faults;
        ASSERT_LT(n, 1000) << "the write never ran to its end";
    }
    RecordProperty("statements", faults);
}

INSTANTIATE_TEST_SUITE_P(EveryDraftWrite, DraftFaultLoop, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<WriteCase>& param) { return param.param.name; });

} // namespace
} // namespace vork
