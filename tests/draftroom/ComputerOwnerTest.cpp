#include "app/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "draftprep/DraftOrder.h"
#include "draftroom/DraftModel.h"
#include "draftroom/DraftSession.h"
#include "FixturePlayers.h"
#include "league/LeagueSettings.h"
#include "ReferenceModel.h"
#include "SilentPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace vork {
namespace {

// The worked case: three other teams pick before "Us" again; two lack an RB
// starter, the third has its starters and room for another RB.
TEST(ComputerOwner, TheLargerExpectedLossWins)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("league.vrk"));
    createLeagueSchema(*db);
    db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 1)");
    int position = 0;
    for (const char* team : {"Us", "A", "B", "C"})
        db->exec(
            "insert into [fantasy team names] ([Team name], [draft position], [rec_QB], [rec_RB], [rec_WR], "
            "[rec_TE], [rec_K], [rec_DT]) values (?, ?, 1, 1, 1, 1, 1, 1)",
            {team, ++position});
    SystemRandomSource random(1);
    DraftOrder(*db).build(OrderKind::Sequential, 2, 0, random);
    QList<test::Season> players{
        {"Kept", "Ron", 2006, "SD", "RB", {{"Fantasy Team Name", "C"}, {"fantasy points", 300.0}}},
        {"Kept", "Wes", 2006, "SD", "WR", {{"Fantasy Team Name", "C"}, {"fantasy points", 300.0}}}};
    for (double points : {210.0, 180.0, 175.0, 150.0, 120.0})
        players << test::Season{"Runner", QString::number(points),     2006, "SD",
                                "RB",     {{"fantasy points", points}}};
    for (double points : {100.0, 90.0, 80.0, 75.0, 70.0})
        players << test::Season{"Catcher", QString::number(points),     2006, "SD",
                                "WR",      {{"fantasy points", points}}};
    test::addSeasons(*db, players);

    League league;
    league.db = std::move(db);
    for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "LB", "DB", "HC"})
        league.maxDraftees[code] = "0";
    league.maxDraftees["RB"] = "4";
    league.maxDraftees["WR"] = "4";
    league.minStarters["RB"] = 1;
    league.minStarters["WR"] = 1;

    const RosterRules rules = RosterRules::load(league);
    DraftSnapshot snapshot;
    snapshot.load(league.database(), rules);
    const DraftModel model(rules, snapshot);
    EXPECT_EQ(model.picksBeforeNextTurn("Us", 1), 3);
    const DraftModel::Choice choice = model.choose("Us", 1, 1);
    ASSERT_EQ(choice.evaluated.size(), 2);
    EXPECT_EQ(choice.evaluated[0].simulated, 3);
    EXPECT_EQ(choice.evaluated[0].rank, 60.0);
    EXPECT_EQ(choice.evaluated[1].rank, 25.0);
    ASSERT_TRUE(choice.pick);
    EXPECT_EQ(choice.pick->player.firstName, "210");

    const test::ReferenceChoice reference = test::referenceComputerPick(league, "Us", 1, 1);
    EXPECT_EQ(reference.firstName, "210");
    EXPECT_EQ(reference.rank, 60.0);
}

struct LeagueCase
{
    int teams;
    OrderKind kind;
    int rounds;
    bool ranges;      // the master's positions have ranges; false: min = max
    bool unlimitedRB; // RB and ST maxima "U"
    bool waitRounds;  // owners wait for QB, K and DT
    bool teamQB;
    bool keepers; // players frozen before the draft
};

// Complete drafts played by the fast model, with the plain one asked at every
// pick: both must choose the same player with the same rank.
TEST(ComputerOwner, FastModelAgreesWithThePlainOnePickByPick)
{
    const LeagueCase cases[] = {
        {8, OrderKind::Switchback, 14, true, false, false, false, false},
        {10, OrderKind::Random, 12, false, true, true, false, true},
        {12, OrderKind::Switchback, 12, true, true, false, true, true},
        {14, OrderKind::Random, 10, false, false, true, false, false},
    };
    test::TempInstall install;
    int caseNumber = 0;
    for (const LeagueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << caseNumber);
        const QString name = QString("Mock%1").arg(++caseNumber);
        install.createLeague(name);
        League league;
        install.openLeague(league, name);
        Database& db = league.database();
        QRandomGenerator random{quint32(caseNumber)};
        if (!c.ranges)
            db.exec("update positions set min_draftees = cast(max_draftees as integer) where max_draftees <> "
                    "'U'");
        if (c.unlimitedRB)
            db.exec("update positions set max_draftees = 'U' where code in ('RB', 'ST')");
        if (c.teamQB)
            db.exec("update [league info] set team_qb = 1");
        for (int t = 1; t <= c.teams; ++t) {
            db.exec(
                "insert into [fantasy team names] ([Team name], [draft position], [computer], [limit_QB], "
                "[limit_RB], [limit_WR], [limit_TE], [limit_K], [limit_DT], [rec_QB], [rec_RB], [rec_WR], "
                "[rec_TE], [rec_K], [rec_DT]) values (?, ?, 1, ?, ?, ?, 2, 1, ?, ?, 1, 1, ?, ?, ?)",
                {QString("Team %1").arg(t), t, random.bounded(1, 4), random.bounded(3, 7),
                 random.bounded(3, 7), random.bounded(1, 3), c.waitRounds ? random.bounded(1, 5) : 1,
                 c.waitRounds ? 3 : 1, c.waitRounds ? random.bounded(6, 11) : 1,
                 c.waitRounds ? random.bounded(5, 10) : 1});
        }
        loadProgramValues(db, league);
        SystemRandomSource orderRandom{quint64(caseNumber)};
        DraftOrder(db).build(c.kind, c.rounds, 0, orderRandom);
        if (c.keepers)
            db.exec("update [player info] set [Fantasy Team Name] = 'Team 1', [round] = 99, [Frozen] = 1 "
                    "where [year] = 2006 and [Last Name] in (select [Last Name] from [player info] where "
                    "[year] = "
                    "2006 and [Position] in ('RB', 'QB') order by [fantasy points] desc limit 3)");

        test::SilentPrompter prompter;
        DraftRoomHooks people;
        DraftSession session(league, prompter, people);
        session.open(true);
        const RosterRules rules = RosterRules::load(league);
        DraftSnapshot snapshot;
        snapshot.load(db, rules);
        int picks = 0;
        while (!session.cursor().complete) {
            const DraftCursor at = session.cursor();
            const DraftModel::Choice choice =
                DraftModel(rules, snapshot).choose(at.teamPicking, at.overallPick, at.round);
            const test::ReferenceChoice reference =
                test::referenceComputerPick(league, at.teamPicking, at.overallPick, at.round);
            ASSERT_EQ(choice.rosterFull, reference.rosterFull) << "pick " << at.overallPick;
            ASSERT_EQ(!choice.pick, reference.rosterFull || reference.none) << "pick " << at.overallPick;
            if (!choice.pick) {
                session.skip();
                continue;
            }
            ASSERT_EQ(choice.pick->player.lastName + ", " + choice.pick->player.firstName,
                      reference.lastName + ", " + reference.firstName)
                << "pick " << at.overallPick;
            ASSERT_DOUBLE_EQ(choice.pick->rank, reference.rank) << "pick " << at.overallPick;
            const PickedPlayer player = choice.pick->player.picked();
            ASSERT_EQ(session.pickDue(player), DraftSession::Result::Done);
            snapshot.recordPick(at.teamPicking, player);
            ++picks;
        }
        EXPECT_GT(picks, c.teams * c.rounds / 2);
    }
}

} // namespace
} // namespace vork
