/*
 * Tests the computer owner's choice of player in DraftModel, always against
 * test::referenceComputerPick as a second implementation. Two small leagues built by hand pin down
 * a worked choice and a full roster. A table of generated leagues then runs whole drafts through
 * DraftSession and asks both models at every pick. The fast model reads a DraftSnapshot that is
 * loaded once and updated after each pick, so it keeps step with the database that the reference
 * reads. Stops with no pick are skipped in the session and counted, and at the end the counts must
 * equal the empty slots.
 */
#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "draft/DraftModel.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "FixturePlayers.h"
#include "league/LeagueSettings.h"
#include "ReferenceModel.h"
#include "SilentPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace vork {
namespace {

// The worked case: three other teams pick before "Us" again; two lack an RB
// starter, the third has its starters and room for another RB.
TEST(ComputerOwner, TheLargerExpectedLossWins)
{
    // The database is built table by table with no install, so only the rows inserted here exist.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("league.vrk"));
    createLeagueSchema(*db);
    db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 1)");
    int position = 0;
    // Draft positions 1 to 4 follow this list, so Us picks first. Every rec_ column is set to 1.
    for (const char* team : {"Us", "A", "B", "C"})
        db->exec(
            "insert into [fantasy team names] ([Team name], [draft position], [rec_QB], [rec_RB], [rec_WR], "
            "[rec_TE], [rec_K], [rec_DT]) values (?, ?, 1, 1, 1, 1, 1, 1)",
            {team, ++position});
    SystemRandomSource random(1);
    // Two sequential rounds of four teams give Us picks 1 and 5. A, B and C use picks 2, 3 and 4
    // in between, which is the 3 that picksBeforeNextTurn reports.
    DraftOrder(*db).build(OrderKind::Sequential, 2, 0, random);
    QList<test::Season> players{
        {"Kept", "Ron", 2006, "SD", "RB", {{"Fantasy Team Name", "C"}, {"fantasy points", 300.0}}},
        {"Kept", "Wes", 2006, "SD", "WR", {{"Fantasy Team Name", "C"}, {"fantasy points", 300.0}}}};
    // First names carry the points, so the chosen player can be named by its score, as "210".
    for (double points : {210.0, 180.0, 175.0, 150.0, 120.0})
        players << test::Season{"Runner", QString::number(points),     2006, "SD",
                                "RB",     {{"fantasy points", points}}};
    for (double points : {100.0, 90.0, 80.0, 75.0, 70.0})
        players << test::Season{"Catcher", QString::number(points),     2006, "SD",
                                "WR",      {{"fantasy points", points}}};
    test::addSeasons(*db, players);

    League league;
    league.currentYear = 2006;
    league.db = std::move(db);
    // Every position gets a maximum of 0 before RB and WR get 4, so those two are the only
    // positions with room.
    for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "LB", "DB", "HC"})
        league.maxDraftees[code] = DrafteeLimit::parse("0");
    league.maxDraftees["RB"] = DrafteeLimit::parse("4");
    league.maxDraftees["WR"] = DrafteeLimit::parse("4");
    league.minStarters["RB"] = 1;
    league.minStarters["WR"] = 1;

    const RosterRules rules = RosterRules::load(league);
    DraftSnapshot snapshot;
    snapshot.load(league.database(), rules);
    const DraftModel model(rules, snapshot);
    EXPECT_EQ(model.picksBeforeNextTurn("Us", 1), 3);
    // The ranks fit the loss between the best player now and the best one left after the three
    // simulated picks. For RB, 210 less 150 (once 210, 180 and 175 are gone) is 60. For WR, 100
    // less 75 is 25. The larger loss leads to the RB worth 210.
    const DraftModel::Choice choice = model.choose("Us", 1, 1);
    ASSERT_EQ(choice.evaluated.size(), 2);
    EXPECT_EQ(choice.evaluated[0].simulated, 3);
    EXPECT_EQ(choice.evaluated[0].rank, 60.0);
    EXPECT_EQ(choice.evaluated[1].rank, 25.0);
    ASSERT_TRUE(choice.pick);
    EXPECT_EQ(choice.pick->player.firstName, "210");

    // The reference model must reach the same player with the same rank.
    const test::ReferenceChoice reference = test::referenceComputerPick(league, "Us", 1, 1);
    EXPECT_EQ(reference.firstName, "210");
    EXPECT_EQ(reference.rank, 60.0);
}

// A league with ranges that does not use ST: ST takes DT's team limit, yet a
// position with a maximum of 0 has no room. "Us" has its two RBs, the only
// position it may draft: its roster is full, whether ST players are there
// to take or not.
TEST(ComputerOwner, APositionWithMaximumZeroHasNoRoom)
{
    // The case runs with and without an ST player in the pool, since a maximum of 0 must mean no
    // room either way.
    for (const bool specialTeams : {true, false}) {
        SCOPED_TRACE(specialTeams ? "ST players available" : "no ST players");
        QTemporaryDir dir;
        auto db = Database::create(dir.filePath("league.vrk"));
        createLeagueSchema(*db);
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 1)");
        // RB gets a range of 1 to 2 and ST a maximum of 0. Us's RB limit of 2 is already met by
        // Ron and Ray.
        db->exec("insert into [positions] ([code], [min_draftees], [max_draftees], [min_starters]) values "
                 "('RB', 1, '2', 1), ('ST', 0, '0', 0)");
        db->exec("insert into [fantasy team names] ([Team name], [draft position], [limit_RB], [limit_DT], "
                 "[rec_QB], [rec_RB], [rec_WR], [rec_TE], [rec_K], [rec_DT]) "
                 "values ('Us', 1, 2, 2, 1, 1, 1, 1, 1, 1)");
        SystemRandomSource random(1);
        DraftOrder(*db).build(OrderKind::Sequential, 3, 0, random);
        QList<test::Season> players{
            {"Kept", "Ron", 2006, "SD", "RB", {{"Fantasy Team Name", "Us"}, {"fantasy points", 300.0}}},
            {"Kept", "Ray", 2006, "SD", "RB", {{"Fantasy Team Name", "Us"}, {"fantasy points", 250.0}}},
            {"Runner", "Free", 2006, "SD", "RB", {{"fantasy points", 200.0}}}};
        if (specialTeams)
            players << test::Season{"Returner", "Fast", 2006, "SD", "ST", {{"fantasy points", 90.0}}};
        test::addSeasons(*db, players);

        League league;
        league.currentYear = 2006;
        league.db = std::move(db);
        for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "LB", "DB", "HC"})
            league.maxDraftees[code] = DrafteeLimit::parse("0");
        league.maxDraftees["RB"] = DrafteeLimit::parse("2");
        league.minStarters["RB"] = 1;

        const RosterRules rules = RosterRules::load(league);
        // Guards the premise: rules loaded from this positions table must count as having ranges.
        ASSERT_TRUE(rules.hasRanges);
        DraftSnapshot snapshot;
        snapshot.load(league.database(), rules);
        const DraftModel::Choice choice = DraftModel(rules, snapshot).choose("Us", 1, 1);
        // With no room anywhere, choose reports a full roster and makes no pick, and the reference
        // reports the same.
        EXPECT_TRUE(choice.rosterFull);
        EXPECT_FALSE(choice.pick);
        EXPECT_TRUE(test::referenceComputerPick(league, "Us", 1, 1).rosterFull);
    }
}

// Describes one generated league for the pick-by-pick test. Its flags choose which edits are
// applied to a newly created league before the draft.
struct LeagueCase
{
    int teams;
    OrderKind kind; // Manual: the teams are given round by round, each round turned by three
    int rounds;
    bool ranges = false;         // the master's positions have ranges; false: min = max
    bool unlimitedRB = false;    // RB and ST maxima "U"; the master has no ST player to take
    bool unlimitedOther = false; // QB, WR, TE and K maxima "U"
    bool waitRounds = false;     // owners wait for QB, K and DT
    bool teamQB = false;
    bool keepers = false;     // players kept by Team 1 before the draft (round 99)
    bool frozenSlots = false; // keepers on frozen slots of Teams 2, 4 and 5
    bool lonelyTeam = false;  // Team 3 has no slot after round 1
    bool smallLimits = false; // every team will draft 10 players, fewer than the rounds
    bool rostersFill = false; // the draft ends with roster-full stops
};

// Complete drafts played by the fast model, with the plain one asked at every
// pick: both must choose the same player with the same rank, and every slot
// is filled but for the stops a case expects: a full roster, or an owner
// with room only at ST, which has no players.
TEST(ComputerOwner, FastModelAgreesWithThePlainOnePickByPick)
{
    // Designated initializers leave the flags a case does not name at false, so each case sets
    // only what it changes.
    const LeagueCase cases[] = {
        {.teams = 8, .kind = OrderKind::Switchback, .rounds = 14, .ranges = true},
        {.teams = 10,
         .kind = OrderKind::Random,
         .rounds = 12,
         .unlimitedRB = true,
         .waitRounds = true,
         .keepers = true,
         .rostersFill = true},
        {.teams = 12,
         .kind = OrderKind::Switchback,
         .rounds = 12,
         .ranges = true,
         .unlimitedRB = true,
         .teamQB = true,
         .keepers = true},
        {.teams = 14, .kind = OrderKind::Random, .rounds = 10, .waitRounds = true},
        {.teams = 6,
         .kind = OrderKind::Sequential,
         .rounds = 12,
         .ranges = true,
         .smallLimits = true,
         .rostersFill = true},
        {.teams = 8,
         .kind = OrderKind::Manual,
         .rounds = 10,
         .unlimitedOther = true,
         .frozenSlots = true,
         .lonelyTeam = true},
        // Team 4, with Team 3's slots too, fills its roster.
        {.teams = 8,
         .kind = OrderKind::Sequential,
         .rounds = 11,
         .ranges = true,
         .unlimitedOther = true,
         .waitRounds = true,
         .frozenSlots = true,
         .lonelyTeam = true,
         .rostersFill = true},
    };
    // One install holds every case, each in its own league named Mock1, Mock2 and so on.
    test::TempInstall install;
    int caseNumber = 0;
    for (const LeagueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << caseNumber);
        const QString name = QString("Mock%1").arg(++caseNumber);
        install.createLeague(name);
        League league;
        league.currentYear = 2006;
        install.openLeague(league, name);
        Database& db = league.database();
        // Seeding from the case number makes each case's random limits and order repeatable.
        QRandomGenerator random{quint32(caseNumber)};
        // Without ranges, each limited position's minimum is set to its maximum; 'U' maxima are
        // left alone.
        if (!c.ranges)
            db.exec("update positions set min_draftees = cast(max_draftees as integer) where max_draftees <> "
                    "'U'");
        if (c.unlimitedRB)
            db.exec("update positions set max_draftees = 'U' where code in ('RB', 'ST')");
        if (c.unlimitedOther)
            db.exec("update positions set max_draftees = 'U' where code in ('QB', 'WR', 'TE', 'K')");
        if (c.teamQB)
            db.exec("update [league info] set team_qb = 1");
        for (int t = 1; t <= c.teams; ++t) {
            // QRandomGenerator::bounded excludes its upper value, so the limits run QB 1 to 3, RB
            // and WR 3 to 6, TE 2, K 1 and DT 1 to 2. The small set adds up to 1 + 3 + 3 + 1 + 1 +
            // 1 = 10 players per team, fewer than the 12 rounds of its case.
            const QVariantList limits =
                c.smallLimits
                    ? QVariantList{1, 3, 3, 1, 1, 1}
                    : QVariantList{random.bounded(1, 4), random.bounded(3, 7), random.bounded(3, 7), 2, 1,
                                   random.bounded(1, 3)};
            // The four values after the limits fill rec_QB, rec_TE, rec_K and rec_DT, while rec_RB
            // and rec_WR stay 1. All four are 1 without waitRounds. Braced lists evaluate left to
            // right, so the random draws keep a fixed order for each seed.
            db.exec(
                "insert into [fantasy team names] ([Team name], [draft position], [computer], [limit_QB], "
                "[limit_RB], [limit_WR], [limit_TE], [limit_K], [limit_DT], [rec_QB], [rec_RB], [rec_WR], "
                "[rec_TE], [rec_K], [rec_DT]) values (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?)",
                QVariantList{QString("Team %1").arg(t), t} + limits +
                    QVariantList{c.waitRounds ? random.bounded(1, 5) : 1, c.waitRounds ? 3 : 1,
                                 c.waitRounds ? random.bounded(6, 11) : 1,
                                 c.waitRounds ? random.bounded(5, 10) : 1});
        }
        loadProgramValues(db, league);
        SystemRandomSource orderRandom{quint64(caseNumber)};
        DraftOrder order(db);
        order.build(c.kind, c.rounds, 0, orderRandom);
        if (c.kind == OrderKind::Manual) {
            // Here round counts from 0, and each round's order is turned by three. With 8 teams,
            // overall 9 is (0 + 3) % 8 + 1 = Team 4, so the second round runs 4, 5, 6, 7, 8, 1, 2,
            // 3.
            for (int overall = 1; overall <= c.teams * c.rounds; ++overall) {
                const int round = (overall - 1) / c.teams;
                const int team = ((overall - 1) % c.teams + 3 * round) % c.teams + 1;
                ASSERT_EQ(order.setTeam(overall, QString("Team %1").arg(team)), QString());
            }
        }
        // Team 3's slots after round 1 go to Team 4, which then holds two slots in most rounds.
        if (c.lonelyTeam)
            db.exec("update [draft picks] set [fantasy team] = 'Team 4' where [fantasy team] = 'Team 3' and "
                    "[round] > 1");
        // The three best 2006 RBs or QBs go to Team 1 as frozen keepers with round 99 and no
        // overall pick.
        if (c.keepers)
            db.exec("update [player info] set [Fantasy Team Name] = 'Team 1', [round] = 99, [Frozen] = 1 "
                    "where [year] = 2006 and [Last Name] in (select [Last Name] from [player info] where "
                    "[year] = "
                    "2006 and [Position] in ('RB', 'QB') order by [fantasy points] desc limit 3)");
        if (c.frozenSlots) {
            // The best WR left goes to the team's slot of a later round.
            const std::pair<QString, int> keptAt[] = {{"Team 2", 2}, {"Team 4", 3}, {"Team 5", 4}};
            // Each pass takes the team's first slot in that round and the best WR still without a
            // team. The previous pass gave its WR a team, so the three teams get three different
            // players.
            for (const auto& [team, round] : keptAt) {
                const int overall = db.scalar("select min([overall pick]) from [draft picks] where "
                                              "[fantasy team] = ? and [round] = ?",
                                              {team, round})
                                        .toInt();
                ASSERT_GT(overall, 0);
                QSqlQuery kept = db.query("select [Last Name], [First Name], [NFL Team] from [player info] "
                                          "where [year] = 2006 and [Position] = 'WR' and [Fantasy Team Name] "
                                          "is null order by [fantasy points] desc limit 1");
                ASSERT_TRUE(kept.next());
                const QString last = kept.value(0).toString(), first = kept.value(1).toString();
                const QString nflTeam = kept.value(2).toString();
                // The query is finished before the updates below write to the same table.
                kept.finish();
                db.exec("update [player info] set [Fantasy Team Name] = ?, [round] = ?, [overall pick] = ?, "
                        "[Frozen] = -1 where [year] = 2006 and [Last Name] = ? and [First Name] = ?",
                        {team, round, overall, last, first});
                // Fills the slot the way a pick does, marked frozen -1 like the player's row.
                db.exec("update [draft picks] set [player chosen] = ?, [Last Name] = ?, [First Name] = ?, "
                        "[Position] = 'WR', [NFL Team] = ?, [frozen] = -1 where [overall pick] = ?",
                        {last + ", " + first, last, first, nflTeam, overall});
            }
        }

        test::SilentPrompter prompter;
        DraftRoomHooks people;
        DraftSession session(league, prompter, people);
        session.open(true);
        const RosterRules rules = RosterRules::load(league);
        DraftSnapshot snapshot;
        // The snapshot is loaded once; recordPick below keeps it in step with each pick the
        // session writes.
        snapshot.load(db, rules);
        int rosterFull = 0, noPlayer = 0;
        // At each due pick both models are asked from the same state, before anything is written.
        while (!session.cursor().complete) {
            const DraftCursor at = session.cursor();
            const DraftModel::Choice choice =
                DraftModel(rules, snapshot).choose(at.teamPicking, at.overallPick, at.round);
            const test::ReferenceChoice reference =
                test::referenceComputerPick(league, at.teamPicking, at.overallPick, at.round);
            ASSERT_EQ(choice.rosterFull, reference.rosterFull) << "pick " << at.overallPick;
            // A missing pick is right only when the reference finds a full roster or no player to
            // take.
            ASSERT_EQ(!choice.pick, reference.rosterFull || reference.none) << "pick " << at.overallPick;
            if (reference.none) {
                // Expected only where ST is the one position left with room.
                const DraftModel::NeedsAndRooms nr =
                    DraftModel(rules, snapshot).needsAndRooms(at.teamPicking, at.round, true);
                ASSERT_EQ(DraftModel::wantedPositions(nr), QList<int>{6}) << "pick " << at.overallPick;
                ++noPlayer;
            }
            // A stop leaves the slot empty and skip moves the session on. Only full-roster stops
            // are counted here, because the ST stops were counted above.
            if (!choice.pick) {
                rosterFull += choice.rosterFull ? 1 : 0;
                session.skip();
                continue;
            }
            ASSERT_EQ(choice.pick->player.lastName + ", " + choice.pick->player.firstName,
                      reference.lastName + ", " + reference.firstName)
                << "pick " << at.overallPick;
            ASSERT_DOUBLE_EQ(choice.pick->rank, reference.rank) << "pick " << at.overallPick;
            const PickedPlayer player = choice.pick->player.picked();
            // Done means the session accepted the pick, and the snapshot is then told of it.
            ASSERT_EQ(session.pickDue(player), DraftSession::Result::Done);
            snapshot.recordPick(at.teamPicking, player);
        }
        // Every empty slot must be one of the counted stops, and the draft must still have one
        // slot per team per round.
        const int empty =
            db.scalar("select count(*) from [draft picks] where coalesce([player chosen], '') = ''").toInt();
        EXPECT_EQ(empty, rosterFull + noPlayer);
        EXPECT_EQ(db.scalar("select count(*) from [draft picks]").toInt(), c.teams * c.rounds);
        EXPECT_EQ(rosterFull > 0, c.rostersFill) << rosterFull;
        // Only leagues with unlimited RB have no ST player to take, so only they may stop on ST.
        if (!c.unlimitedRB) {
            EXPECT_EQ(noPlayer, 0);
        }
    }
}

} // namespace
} // namespace vork
