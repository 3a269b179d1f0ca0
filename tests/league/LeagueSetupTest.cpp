/*
 * Checks how a league is set up: which team names are accepted, how team counts are held to the
 * position ranges, renaming and copying teams, the position limit checks, the tight end and team
 * QB options, the league settings and bye weeks, and how a stored overall pick maps to a draft
 * phase. Each test opens its own new league "Alpha" in a temporary install, shared. Many tests
 * first put rows or values in place with plain SQL. They then act through FantasyTeams, DraftBook,
 * PositionLimits or LeagueSettings, and read the result back with scalar queries or by loading a
 * League with loadProgramValues.
 */
#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftState.h"
#include "FixturePlayers.h"
#include "league/FantasyTeams.h"
#include "league/LeagueSettings.h"
#include "league/PositionLimits.h"
#include "TempInstall.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

// SetUp runs before each test body, so db is open for every test and no test sees another's teams
// or settings.
class LeagueSetupTest : public ::testing::Test
{
protected:
    void SetUp() override { db = Database::open(install.createLeague("Alpha"), OpenMode::Shared); }
    // Starts from defaults(false), sets only the name, and saves it as a new team (true) with no
    // old name. When refusal is given, it receives the message of a refused save. The result is
    // returned so that callers can tell Saved from Duplicate or Refused.
    FantasyTeams::SaveResult add(const QString& name, QString* refusal = nullptr)
    {
        FantasyTeams::Team t = FantasyTeams::defaults(false);
        t["Team name"] = name;
        return FantasyTeams(*db).save(t, true, {}, refusal);
    }

    // install is declared before db, so db is destroyed first and the database is closed before
    // the temporary install goes away.
    test::TempInstall install;
    std::unique_ptr<Database> db;
};

TEST_F(LeagueSetupTest, TeamValidationDuplicatesAndDeleteWarnings)
{
    // One rule for every door a name comes in by: the screens and vork-cli.
    const QList<std::pair<QString, QString>> refusals{
        {" ", "Team name can not be blank"},
        {"O'Neal", "Team name can not contain an apostrophe"},
        {"The \"Bus\"", "Team name can not contain a quote"},
        {"A*B", "Team name can not contain any of \"'*?[]!-#&+/<>^"},
        {"Tab\tTeam", "Team name can not contain control characters such as a tab or a line break"},
        {"Twenty-one characters", "Team name can not contain any of \"'*?[]!-#&+/<>^"},
        {"Twentyone characters", ""},
        {"Twenty one characters", "Team name can be at most 20 characters"},
    };
    // An empty message means the name is accepted. "Twentyone characters" is exactly 20 characters
    // (9 + 1 + 10) and passes, while "Twenty one characters" is 21 and fails on length.
    // "Twenty-one characters" is also 21 but gets the character message, so a forbidden character
    // is reported ahead of the length.
    for (const auto& [name, message] : refusals)
        EXPECT_EQ(FantasyTeams::nameProblem(name), message) << name.toStdString();
    QString refusal;
    // A save gives the same message as nameProblem, so a name is checked when it is saved, not
    // only when it is asked about.
    EXPECT_EQ(add("O'Neal", &refusal), FantasyTeams::SaveResult::Refused);
    EXPECT_EQ(refusal, "Team name can not contain an apostrophe");
    // Every character listed in the refusal message is forbidden. A '.' shows that other
    // punctuation is allowed.
    for (const QChar c : QStringLiteral("\"'*?[]!-#&+/<>^"))
        EXPECT_TRUE(FantasyTeams::isForbiddenCharacter(c)) << c.toLatin1();
    EXPECT_FALSE(FantasyTeams::isForbiddenCharacter(u'.'));
    ASSERT_EQ(add("Sharks"), FantasyTeams::SaveResult::Saved);
    // The duplicate check ignores case, so "SHARKS" collides with the saved "Sharks".
    EXPECT_EQ(add("SHARKS", &refusal), FantasyTeams::SaveResult::Duplicate);
    EXPECT_EQ(refusal, "Can't have duplicate team names; record not saved.");
    const FantasyTeams::Team saved = FantasyTeams(*db).team("Sharks");
    // A new team starts with salary 0 and an RB limit of 4.
    EXPECT_EQ(saved.value("team_salary").toDouble(), 0);
    EXPECT_EQ(saved.value("limit_RB").toInt(), 4);
    // With true, both TE columns default to 0.
    EXPECT_EQ(FantasyTeams::defaults(true).value("limit_TE").toInt(), 0);
    EXPECT_EQ(FantasyTeams::defaults(true).value("rec_TE").toInt(), 0);

    FantasyTeams teams(*db);
    // Pairs of an overall pick and the start of the expected warning. Pick 0 gives no warning, 5 a
    // draft in progress and 999 a completed draft. Only the start of the text is compared, so more
    // may follow.
    const QList<std::pair<int, QString>> states{
        {0, ""}, {5, "There is a draft in progress."}, {999, "There is a completed draft."}};
    for (const auto& [overall, start] : states) {
        db->exec("update [draft info] set [overall pick] = ?", {overall});
        const QString warning = DraftMenuChecks::teamDeleteWarning(*db);
        EXPECT_EQ(warning.isEmpty(), start.isEmpty()) << overall;
        EXPECT_TRUE(start.isEmpty() || warning.startsWith(start)) << overall;
    }
}

// A team's counts stay in the league's ranges wherever they are entered.
// Master ranges: QB 2-4, RB 4-8, WR 4-8, TE 1-3, K 1-2, DT 1-3; here RB
// has no top and DT (with ST) is not used.
TEST_F(LeagueSetupTest, TeamCountsOutsideTheLeagueRangeAreRefused)
{
    // 'U' takes away RB's top. A maximum of '0' with a minimum of 0 marks DT as not used.
    db->exec("update positions set max_draftees = 'U' where code = 'RB'");
    db->exec("update positions set min_draftees = 0, max_draftees = '0' where code = 'DT'");
    FantasyTeams teams(*db);
    // The defaults are brought into the ranges: a new team saves as offered.
    FantasyTeams::Team t = teams.newTeam(false);
    // newTeam clamps the defaults into the ranges: K becomes 2, the top of 1-2, and DT becomes 0
    // because DT is not used.
    EXPECT_EQ(t.value("limit_K").toInt(), 2);
    EXPECT_EQ(t.value("limit_DT").toInt(), 0);
    t["Team name"] = "Sharks";
    ASSERT_EQ(teams.save(t, true, {}), FantasyTeams::SaveResult::Saved);

    // Each case types one count as text and names the refusal expected. RB at 120 saves because RB
    // has no top. RB at 3 is under its floor of 4, so the message gives only a lower bound. DT is
    // reported under the label DT/ST.
    const struct
    {
        const char* column;
        int count;
        const char* refusal; // empty: saved
    } cases[] = {
        {"limit_K", 3, "K limit must be from 1 to 2"},
        {"limit_K", 0, "K limit must be from 1 to 2"},
        {"limit_K", 1, ""},
        {"limit_RB", 3, "RB limit must be at least 4"},
        {"limit_RB", 120, ""},
        {"limit_DT", 1, "DT/ST limit must be 0"},
        {"limit_QB", 5, "QB limit must be from 2 to 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.count);
        // The team is read again for each case, so a case edits only its own column on top of what
        // is stored. The saved K of 1 stays for the cases after it.
        FantasyTeams::Team edited = teams.team("Sharks");
        edited[c.column] = QString::number(c.count); // as typed
        QString refusal;
        // false with the old name "Sharks" saves over the existing row.
        const FantasyTeams::SaveResult result = teams.save(edited, false, "Sharks", &refusal);
        EXPECT_EQ(result,
                  *c.refusal ? FantasyTeams::SaveResult::OutOfRange : FantasyTeams::SaveResult::Saved);
        EXPECT_EQ(refusal, c.refusal);
        // The stored value equals the typed count only when the save succeeded, so a refusal
        // writes nothing.
        EXPECT_EQ(teams.team("Sharks").value(c.column).toInt() == c.count, !*c.refusal);
        // Copy to all teams takes the same rule.
        EXPECT_EQ(teams.copyCounts(edited), c.refusal);
        // limitProblem names the offending column by its index in countColumns, and that index
        // must point at the column the case edited.
        const std::optional<FantasyTeams::LimitProblem> problem = teams.limitProblem(edited);
        ASSERT_EQ(bool(problem), bool(*c.refusal));
        if (problem) {
            EXPECT_EQ(FantasyTeams::countColumns().at(problem->index), c.column);
        }
    }
    // A new team is refused the same way, and nothing is written.
    FantasyTeams::Team jets = teams.newTeam(false);
    jets["Team name"] = "Jets";
    jets["limit_K"] = 3;
    EXPECT_EQ(teams.save(jets, true, {}), FantasyTeams::SaveResult::OutOfRange);
    // find finding nothing shows that the refused new team was never inserted.
    EXPECT_FALSE(teams.find("Jets"));
}

TEST_F(LeagueSetupTest, RenameCopyAndComputerControl)
{
    ASSERT_EQ(add("Sharks"), FantasyTeams::SaveResult::Saved);
    ASSERT_EQ(add("Jets"), FantasyTeams::SaveResult::Saved);
    // A draft pick and two players that belong to Sharks, so the test can check that a rename
    // reaches both.
    db->exec("insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team]) values (1, "
             "1, 1, 'Sharks')");
    // Two players of the test's own on the team.
    const QMap<QString, QVariant> sharks{{"Fantasy Team Name", "Sharks"}};
    test::addSeasons(
        *db, {{"Keeper", "Kim", 2006, "SD", "QB", sharks}, {"Keeper", "Lee", 2006, "SD", "RB", sharks}});
    FantasyTeams teams(*db);
    // An empty return means the rename happened. A clash and a blank name each return a message
    // and leave the team as it was.
    EXPECT_EQ(DraftBook::renameTeam(*db, "Sharks", "Jets"),
              "There already is a fantasy team named 'Jets'.  The team was not renamed.");
    EXPECT_EQ(DraftBook::renameTeam(*db, "Sharks", ""), "Team name can not be blank");
    EXPECT_EQ(DraftBook::renameTeam(*db, "Sharks", "Rays"), "");
    EXPECT_EQ(teams.names(), (QStringList{"Rays", "Jets"}));
    // The rename is carried into the draft picks and into both players' Fantasy Team Name.
    EXPECT_EQ(db->scalar("select [fantasy team] from [draft picks]").toString(), "Rays");
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [Fantasy Team Name] = 'Rays'").toInt(), 2);

    FantasyTeams::Team from = teams.team("Rays");
    // Every round column is set to 3 and copied to all teams. Jets then has rec_K 3 but limit_RB
    // is still 4, so copyRounds does not touch the limit columns. setAllComputer marks every team
    // as computer-run.
    for (const QString& column : FantasyTeams::roundColumns())
        from[column] = 3;
    teams.copyRounds(from);
    teams.setAllComputer(true);
    const FantasyTeams::Team jets = teams.team("Jets");
    EXPECT_EQ(jets.value("rec_K").toInt(), 3);
    EXPECT_EQ(jets.value("limit_RB").toInt(), 4);
    EXPECT_TRUE(jets.value("computer").toBool());
}

TEST_F(LeagueSetupTest, PositionChecksInOrder)
{
    PositionLimits limits(*db);
    // The four limits are given as typed text. column is the index of the field blamed in the
    // expected message, and an empty message means the case passes.
    struct Case
    {
        QString minDraft, maxDraft, minStart, maxStart;
        QString message; // empty: passes
        int column;
    };
    // The four failing cases each break exactly one rule. The passing cases show that 'U' skips
    // the checks against the maximum, that '0' (not used) overrides the other three, and that
    // empty fields become 0.
    const Case cases[] = {
        {"1", "3", "2", "1", "Minimum # of starters must be less than or equal to Maximum # of starters", 4},
        {"4", "3", "1", "1", "Minimum # of draftees must be less than or equal to Maximum # of draftees", 2},
        {"1", "2", "3", "4", "Minimum # of starters can not be greater than Maximum # of draftees", 2},
        {"1", "2", "1", "3", "Maximum # of starters can not be greater than Maximum # of draftees", 2},
        {"9", "U", "5", "7", "", 0}, // unlimited passes whatever its minimums
        {"5", "0", "5", "9", "", 0}, // not used: the other three become 0
        {"", "", "", "", "", 0},     // empties become 0
    };
    // rows(false) is read again for each case. checkAndWrite returns the first problem, with its
    // row and column, or writes all rows and returns nothing.
    for (const Case& c : cases) {
        QList<PositionLimits::Row> rows = limits.rows(false);
        rows[0].minDraftees = c.minDraft;
        rows[0].maxDraftees = c.maxDraft;
        rows[0].minStarters = c.minStart;
        rows[0].maxStarters = c.maxStart;
        const auto problem = limits.checkAndWrite(rows);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(problem) << c.maxDraft.toStdString()
                                  << (problem ? problem->message.toStdString() : "");
        } else {
            ASSERT_TRUE(problem) << c.message.toStdString();
            EXPECT_EQ(problem->message, c.message);
            EXPECT_EQ(problem->row, 0);
            EXPECT_EQ(problem->column, c.column);
        }
    }
    // Row 0 is QB. After the last case, with all fields empty, QB holds max "0" and min starters
    // 0.
    const auto qb = db->seek("positions", {"code"}, {"QB"});
    EXPECT_EQ(qb->value("max_draftees").toString(), "0");
    EXPECT_EQ(qb->value("min_starters").toInt(), 0);
    // A lower-case u is stored as "U", a second U on top of "U" leaves the field empty, and the x
    // is dropped from "1x2".
    EXPECT_EQ(PositionLimits::filterMaxDraftees("", "u"), "U");
    EXPECT_EQ(PositionLimits::filterMaxDraftees("U", "U"), "");
    EXPECT_EQ(PositionLimits::filterMaxDraftees("", "1x2"), "12");
}

TEST_F(LeagueSetupTest, TightEndOptionConversionAndReload)
{
    League league;
    PositionLimits limits(*db);
    FantasyTeams::Team t = FantasyTeams::defaults(false);
    t["Team name"] = "Sharks";
    // One team exists so that its limit_te can be checked after the option changes.
    FantasyTeams(*db).save(t, true, {});
    // A single call sets the League flag, the [dont use te] column, a TE maximum of "0" and every
    // team's TE limit of 0.
    limits.setTightEndsAsReceivers(league, true);
    EXPECT_TRUE(league.dontUseTE);
    EXPECT_EQ(db->scalar("select [dont use te] from [league info]").toInt(), 1);
    EXPECT_EQ(db->scalar("select max_draftees from positions where code = 'TE'").toString(), "0");
    EXPECT_EQ(db->scalar("select limit_te from [fantasy team names]").toInt(), 0);
    // rows(true) gives 11 rows here.
    EXPECT_EQ(limits.rows(true).size(), 11);
    // The tight ends are counted before the conversion, and currentTightEnds shows there are some
    // to convert.
    const int tightEnds = db->scalar("select count(*) from [Player info] where position = 'TE'").toInt();
    EXPECT_GT(limits.currentTightEnds(), 0);
    const int receivers = db->scalar("select count(*) from [Player info] where position = 'WR'").toInt();
    limits.convertTightEnds();
    // The WR rows with sort key 3 now number the old receivers plus the old tight ends, so the
    // receivers already had sort key 3 and the converted tight ends got it too.
    EXPECT_EQ(
        db->scalar("select count(*) from [Player info] where position = 'WR' and [sort key] = 3").toInt(),
        receivers + tightEnds);
    limits.setTeamQB(league, true);
    EXPECT_EQ(db->scalar("select team_qb from [league info]").toInt(), 1);

    // Written straight to the table, so the reload can only take these values from the database.
    db->exec("update positions set max_draftees = 'U', min_starters = 2 where code = 'RB'");
    loadProgramValues(*db, league);
    EXPECT_EQ(league.maxDraftees.value("RB").text(), "U");
    EXPECT_EQ(league.minStarters.value("RB"), 2);
    EXPECT_TRUE(league.dontUseTE);
    EXPECT_TRUE(league.teamQB);
}

TEST_F(LeagueSetupTest, LeagueSettingsSaveAndReload)
{
    LeagueSettings settings(*db);
    LeagueSettings::Values v = settings.load();
    // Before 1980, or a season the league holds no players of (it could not be opened again).
    for (int year : {1979, 2007}) {
        v["current year"] = year;
        EXPECT_EQ(settings.save(v), std::optional<QString>("Please enter a valid year")) << year;
    }
    v = settings.load();
    v["auction_style"] = 1;
    // The comma and the decimals are accepted. 1,234.50 loads as 123450, which is in hundredths.
    v["minimum_bid"] = "1,234.50";
    v["fpb_calc"] = 2;
    // An empty t3seconds is saved as 0, not NULL. save returns nothing when it succeeds.
    v["t3seconds"] = "";
    ASSERT_FALSE(settings.save(v));
    EXPECT_EQ(db->scalar("select t3seconds from [league info]").toInt(), 0);
    EXPECT_FALSE(db->scalar("select t3seconds from [league info]").isNull());
    League league;
    loadProgramValues(*db, league);
    EXPECT_TRUE(league.auctionStyle);
    EXPECT_EQ(league.minimumBid, 123450);
    EXPECT_EQ(league.fpbCalc, 2);
}

TEST_F(LeagueSetupTest, EmptyNumbersOfLeagueInfoAreStoredAsZero)
{
    LeagueSettings settings(*db);
    // A null QVariant, a null string and a single space are each treated as empty. The value 300
    // is restored each time, so the stored 0 can only come from the save.
    for (const QVariant& empty : {QVariant(), QVariant(QString()), QVariant(QStringLiteral(" "))}) {
        db->exec("update [league info] set play_sounds_limit = 300");
        LeagueSettings::Values v = settings.load();
        v["play_sounds_limit"] = empty;
        ASSERT_FALSE(settings.save(v));
        const QVariant stored = db->scalar("select play_sounds_limit from [league info]");
        EXPECT_FALSE(stored.isNull());
        EXPECT_EQ(stored.toInt(), 0);
    }
}

TEST_F(LeagueSetupTest, ByeWeeksLieInTheSeason)
{
    LeagueSettings settings(*db);
    const LeagueSettings::NflTeam first = settings.nflTeams().first();
    // 0 and 18 fall outside 1-17, and an empty or non-numeric week is refused too.
    for (const char* week : {"0", "18", "", "x"})
        EXPECT_EQ(settings.setByeWeek(first.code, week),
                  std::optional<QString>("Please enter a bye week from 1 to 17"))
            << week;
    // A refused week leaves the stored bye week unchanged.
    EXPECT_EQ(settings.nflTeams().first().byeWeek, first.byeWeek);
    EXPECT_FALSE(settings.setByeWeek(first.code, "17"));
    EXPECT_EQ(settings.nflTeams().first().byeWeek, "17");
}

TEST_F(LeagueSetupTest, SavingAnExistingTeamNeverRenamesIt)
{
    ASSERT_EQ(add("Sharks"), FantasyTeams::SaveResult::Saved);
    db->exec("insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team]) values (1, "
             "1, 1, 'Sharks')");
    FantasyTeams teams(*db);
    FantasyTeams::Team t = teams.team("Sharks");
    t["Team name"] = "Rays";
    t["owner"] = "Pat";
    // A save with false only updates the existing row under the old name. The new "Team name" is
    // ignored, so the team and its draft pick stay "Sharks" while the owner changes.
    EXPECT_EQ(teams.save(t, false, "Sharks"), FantasyTeams::SaveResult::Saved);
    EXPECT_EQ(teams.names(), QStringList{"Sharks"});
    EXPECT_EQ(teams.team("Sharks").value("owner").toString(), "Pat");
    EXPECT_EQ(db->scalar("select [fantasy team] from [draft picks]").toString(), "Sharks");

    // A team another program deleted meanwhile is said to be missing.
    QString refusal;
    // An old name with no row gives Missing and a message naming it.
    EXPECT_EQ(teams.save(t, false, "Gone", &refusal), FantasyTeams::SaveResult::Missing);
    EXPECT_EQ(refusal, "There is no fantasy team named 'Gone'");
}

TEST_F(LeagueSetupTest, TeamNamesCompareWithoutCaseForEveryLetter)
{
    // The case comparison covers letters outside ASCII: "Łódź" and "ŁÓDŹ" are duplicates.
    ASSERT_EQ(add("Łódź"), FantasyTeams::SaveResult::Saved);
    QString refusal;
    EXPECT_EQ(add("ŁÓDŹ", &refusal), FantasyTeams::SaveResult::Duplicate);
    EXPECT_EQ(refusal, FantasyTeams::duplicateMessage());
    ASSERT_EQ(add("Ärzte"), FantasyTeams::SaveResult::Saved);
    FantasyTeams teams(*db);
    // find matches without case and returns the spelling that is stored.
    EXPECT_EQ(teams.find("łÓdŹ"), std::optional<QString>("Łódź"));
    EXPECT_EQ(DraftBook::renameTeam(*db, "ärzte", "ŁÓDŹ"),
              "There already is a fantasy team named 'Łódź'.  The team was not renamed.");
    EXPECT_EQ(DraftBook::renameTeam(*db, "Łódź", "Łódź"),
              "The new name is the same as the old one.  The team was not renamed.");
    // The old name is also matched without case. "ŁÓDŹ" finds "Łódź".
    EXPECT_EQ(DraftBook::renameTeam(*db, "ŁÓDŹ", "Lodz"), "");
    EXPECT_EQ(teams.names(), (QStringList{"Lodz", "Ärzte"}));
    EXPECT_EQ(DraftBook::renameTeam(*db, "Nobody", "X"), "There is no fantasy team named 'Nobody'");
    // remove reports whether a row went away, so a second remove gives false.
    EXPECT_TRUE(teams.remove("ÄRZTE"));
    EXPECT_FALSE(teams.remove("ÄRZTE"));
    EXPECT_EQ(teams.names(), QStringList{"Lodz"});

    // A league that already holds both spellings: each is reached by its own.
    db->exec("insert into [fantasy team names] ([Team name]) values ('Ñu'), ('ñu')");
    EXPECT_EQ(teams.find("ñu"), std::optional<QString>("ñu"));
    EXPECT_TRUE(teams.remove("ñu"));
    EXPECT_EQ(teams.names(), (QStringList{"Lodz", "Ñu"}));
}

TEST_F(LeagueSetupTest, DraftStateNames)
{
    // Each case is a stored overall pick, the phase it maps to and the due pick. Picks 1 to 998
    // are Due, with that same pick due. 999 is Complete, and 0 or a negative pick is NotStarted.
    // Both of those give a due pick of 0.
    const QList<std::tuple<int, DraftState::Phase, int>> cases{
        {0, DraftState::Phase::NotStarted, 0},  {1, DraftState::Phase::Due, 1},
        {998, DraftState::Phase::Due, 998},     {999, DraftState::Phase::Complete, 0},
        {-3, DraftState::Phase::NotStarted, 0},
    };
    for (const auto& [stored, phase, due] : cases) {
        db->exec("update [draft info] set [overall pick] = ?", {stored});
        const DraftState state = DraftState::read(*db);
        EXPECT_EQ(state.phase(), phase) << stored;
        EXPECT_EQ(state.duePick(), due) << stored;
    }
    EXPECT_EQ(DraftState::complete().overallPick(), 999);
    EXPECT_EQ(DraftState::notStarted().overallPick(), 0);
}

} // namespace
} // namespace vork
