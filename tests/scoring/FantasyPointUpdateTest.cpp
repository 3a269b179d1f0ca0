/*
 * Checks the scoring formulas on hand-worked numbers, and FantasyPointUpdate on a small league and
 * on a copy of the built master database. The formula cases set only the members they name,
 * through pointers to members, on default-built stats and constants. UpdateTest builds a schema
 * with seven scoring rows, one starter per position and a baseline of -5, and drives the update
 * with a scripted prompter and a ScriptedProgress that can press Cancel mid-pass. The master test
 * recomputes every row from values read through QtSql and demands exact equality, then checks that
 * a second run changes little.
 */
#include "scoring/FantasyPointUpdate.h"

#include "base/Progress.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "scoring/Formulas.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace vork {
namespace {

using test::ScriptedPrompter;

// ---- formulas ---------------------------------------------------------------

struct FormulaCase
{
    const char* what;
    PlayerStats stats;
    ScoringConstants constants;
    double points;
    // Expected field goals; 0 leaves them unchecked.
    double fieldGoals = 0;
};

PlayerStats stats(std::initializer_list<std::pair<double PlayerStats::*, double>> values)
{
    // Starts from a default PlayerStats and sets each listed member through its pointer to member.
    PlayerStats s;
    for (const auto& [member, value] : values)
        s.*member = value;
    return s;
}

ScoringConstants constants(std::initializer_list<std::pair<double ScoringConstants::*, double>> values)
{
    ScoringConstants c;
    for (const auto& [member, value] : values)
        c.*member = value;
    return c;
}

TEST(Formulas, PlayerFormula)
{
    using P = PlayerStats;
    using S = ScoringConstants;
    // 260 yards at 1 point per 25 gives 10.4, not 10, so the division is not rounded down. The
    // combination numbers show c1 counting passing, rushing and receiving yards (180 / 10 = 18),
    // c2 rushing and receiving (80 / 8 = 10) and c3 passing and rushing (150 / 50 x 2 = 6). Kicker
    // points are the four buckets (30 + 24 + 24 + 10) plus 38 extra points, minus 4 missed field
    // goals (30 - 26) and 2 missed extra points at 0.5; field goals come out as the bucket sum 26,
    // not the stored 99.
    const FormulaCase cases[] = {
        {"real division", stats({{&P::passingYards, 260}}),
         constants({{&S::passingPoints, 1}, {&S::passingPerYard, 25}}), 10.4},
        {"per yard 0 disables", stats({{&P::passingYards, 300}}), constants({{&S::passingPoints, 5}}), 0},
        {"rushing and receiving", stats({{&P::rushingYards, 95}, {&P::receivingYards, 41}}),
         constants({{&S::rushingPoints, 1},
                    {&S::rushingPerYard, 10},
                    {&S::receivingPoints, 2},
                    {&S::receivingPerYard, 20}}),
         9.5 + 4.1},
        {"combinations", stats({{&P::passingYards, 100}, {&P::rushingYards, 50}, {&P::receivingYards, 30}}),
         constants({{&S::c1Points, 1},
                    {&S::c1PerYard, 10},
                    {&S::c2Points, 1},
                    {&S::c2PerYard, 8},
                    {&S::c3Points, 2},
                    {&S::c3PerYard, 50}}),
         18 + 10 + 6},
        {"touchdowns and 2-pointers",
         stats({{&P::passingTds, 3},
                {&P::rushingTds, 2},
                {&P::receivingTds, 1},
                {&P::passing2pt, 1},
                {&P::rushing2pt, 2},
                {&P::receiving2pt, 3}}),
         constants({{&S::passingTd, 4},
                    {&S::rushingTd, 6},
                    {&S::receivingTd, 7},
                    {&S::passing2pt, 1},
                    {&S::rushing2pt, 10},
                    {&S::receiving2pt, 100}}),
         12 + 12 + 7 + 1 + 20 + 300},
        {"per action",
         stats({{&P::passingAttempts, 40},
                {&P::passingCompletions, 25},
                {&P::rushingAttempts, 20},
                {&P::receivingCompletions, 8}}),
         constants({{&S::passingAttempts, 0.05},
                    {&S::passingCompletions, 0.5},
                    {&S::rushingAttempts, -0.1},
                    {&S::receivingCompletions, 1}}),
         2 + 12.5 - 2 + 8},
        {"interceptions are deducted", stats({{&P::interceptions, 3}}),
         constants({{&S::passingInterceptions, 2}}), -6},
        {"kicker buckets, misses deducted",
         stats({{&P::fg17, 10},
                {&P::fg30, 8},
                {&P::fg40, 6},
                {&P::fg50, 2},
                {&P::fieldGoals, 99},
                {&P::fieldGoalAttempts, 30},
                {&P::extraPoints, 38},
                {&P::extraPointAttempts, 40}}),
         constants({{&S::fg17, 3},
                    {&S::fg30, 3},
                    {&S::fg40, 4},
                    {&S::fg50, 5},
                    {&S::extraPoint, 1},
                    {&S::missedFg, 1},
                    {&S::missedEp, 0.5}}),
         30 + 24 + 24 + 10 + 38 - 4 - 1, 26},
    };
    for (const FormulaCase& c : cases) {
        const PlayerScore score = playerFormula(c.stats, c.constants);
        EXPECT_NEAR(score.fantasyPoints, c.points, 1e-9) << c.what;
        // Cases without kicker stats leave fieldGoals at 0 and skip this check.
        if (c.fieldGoals != 0) {
            EXPECT_EQ(score.fieldGoals, c.fieldGoals) << c.what;
        }
    }
}

// Each team statistic multiplies exactly the constant it is paired with.
TEST(Formulas, TeamFormulaPairing)
{
    using P = PlayerStats;
    using S = ScoringConstants;
    const QList<std::pair<double P::*, double S::*>> pairs{
        {&P::passingAttempts, &S::passingTd},
        {&P::passingCompletions, &S::rushingTd},
        {&P::passingYards, &S::receivingTd},
        {&P::interceptions, &S::fg17},
        {&P::passingTds, &S::fg30},
        {&P::passing2pt, &S::fg40},
        {&P::receivingCompletions, &S::receiving2pt},
        {&P::receivingYards, &S::passingPoints},
        {&P::receivingTds, &S::passingPerYard},
        {&P::receiving2pt, &S::rushingPoints},
        {&P::extraPoints, &S::rushingPerYard},
        {&P::extraPointAttempts, &S::receivingPoints},
        {&P::fieldGoals, &S::receivingPerYard},
        {&P::fieldGoalAttempts, &S::passingAttempts},
        {&P::fg17, &S::passingCompletions},
        {&P::fg30, &S::passingInterceptions},
        {&P::fg40, &S::rushingAttempts},
        {&P::rushingAttempts, &S::fg50},
        {&P::rushingYards, &S::extraPoint},
        {&P::rushingTds, &S::passing2pt},
        {&P::rushing2pt, &S::rushing2pt},
    };
    // Constants get the powers of two 1, 2, 4 up to 2^20, so each statistic set to 3 alone must
    // give exactly 3 times its own constant, and a wrong pairing gives a different power; these
    // products are exact in double, so EXPECT_EQ can compare them.
    ScoringConstants all;
    double weight = 1;
    for (const auto& [stat, constant] : pairs) {
        all.*constant = weight;
        weight *= 2;
    }
    weight = 1;
    for (const auto& [stat, constant] : pairs) {
        PlayerStats one;
        one.*stat = 3;
        EXPECT_EQ(teamFormula(one, all), 3 * weight);
        weight *= 2;
    }
    // Points-allowed constants may be negative: nothing is subtracted or divided.
    ScoringConstants dt;
    // 2 extra points times -1 plus 1 attempt times -4 gives -6, the plain sum of the products.
    dt.rushingPerYard = -1;
    dt.receivingPoints = -4;
    PlayerStats games;
    games.extraPoints = 2;
    games.extraPointAttempts = 1;
    EXPECT_EQ(teamFormula(games, dt), -6);
}

// ---- the update over a small league -------------------------------------

class ScriptedProgress : public Progress
{
public:
    int cancelInPass = 0; // 1 or 2: press Cancel half-way through that pass
    // Counts begin calls, one per pass.
    int pass = 0;
    // Caption and both lines of each begin, joined with " / ".
    QStringList captions;
    QList<int> percents;
    bool finished = false;

    void begin(const QString& caption, const QString& line1, const QString& line2) override
    {
        ++pass;
        captions << caption + " / " + line1 + " / " + line2;
    }
    void setPercent(int percent) override
    {
        percents << percent;
        m_percent = percent;
    }
    // Cancel is reported only during the chosen pass, and only once a percent of 50 or more has
    // been set.
    bool cancelled() const override { return pass == cancelInPass && m_percent >= 50; }
    void finish() override { finished = true; }

private:
    // The last percent set.
    int m_percent = 0;
};

class UpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Database::create(dir.filePath("fixture.vrk"));
        createLeagueSchema(*db);
        // SD gets bye week 9 and IND 6. Each of the seven scoring rows gives 1 point per passing
        // TD and a baseline of -5; HC has no scoring row. Positions get one starter each and sort
        // orders 1 to 7, TE being 4.
        db->exec("insert into [NFL team names] values ('SD', 'San Diego Chargers', 9), ('IND', 'Indianapolis "
                 "Colts', 6)");
        for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST"})
            db->exec("insert into [scoring system] ([position], [Passing TD], [Rushing TD], [Receiving TD], "
                     "[Field Goal 17-29], [fp_adjustment]) values (?, 1, 1, 1, 1, -5)",
                     {QString::fromLatin1(code)});
        int order = 1;
        for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST"})
            db->exec("insert into [positions] ([code], [max_starters], [sort_order]) values (?, 1, ?)",
                     {QString::fromLatin1(code), order++});
        // Thirty quarterbacks worth 1..30 points in 2006, one unit per team, a
        // history row, a tight end, a kicker, an unscored head coach.
        for (int i = 1; i <= 30; ++i)
            addPlayer(QStringLiteral("Qb%1").arg(i, 2, 10, QLatin1Char('0')), "QB", 2006, i);
        // The Team QB rows carry the unit's name as first name and score 40 and 35.
        addPlayer("Team QB", "QB", 2006, 40, "Chargers");
        addPlayer("Team QB", "QB", 2006, 35, "Colts");
        addPlayer("Qb30", "QB", 2005, 99);
        addPlayer("End", "TE", 2006, 7);
        addPlayer("Coach", "HC", 2006, 0);
        // HC points are set by hand so the test can show that the update keeps them.
        db->exec("update [Player info] set [fantasy points] = 123 where [position] = 'HC'");
        db->exec("insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position]) "
                 "values ('Nulls', 'Kicker', 2006, 'SD', 'K')"); // statistics all Null
    }

    void addPlayer(const QString& last, const char* position, int year, int tds, const QString& first = "Joe")
    {
        // Stores tds as passing TDs, so with 1 point each a row scores tds; odd counts go to SD
        // and even to IND, so Qb07 has bye week 9 and Qb08 has 6.
        db->exec("insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position], "
                 "[Passing TDs]) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {last, first, year, tds % 2 ? "SD" : "IND", QString::fromLatin1(position), tds});
    }
    FantasyPointUpdate::Outcome run(FantasyPointUpdate::Options options = {2006})
    {
        FantasyPointUpdate update(*db, options, prompter, progress);
        return update.run();
    }
    QVariant value(const QString& column, const QString& last, int year = 2006)
    {
        return db->scalar(
            QStringLiteral("select [%1] from [Player info] where [last name] = ? and [year] = ?").arg(column),
            {last, year});
    }
    double baseline(const char* code)
    {
        // Reads the fp_adjustment of a position's scoring row.
        return db
            ->scalar("select fp_adjustment from [scoring system] where position = ?",
                     {QString::fromLatin1(code)})
            .toDouble();
    }
    void addTeams(int n)
    {
        // Teams are named T0, T1 and so on; their count sets how deep into each position the
        // baseline is taken.
        for (int i = 0; i < n; ++i)
            db->exec("insert into [fantasy team names] ([Team name]) values (?)",
                     {QStringLiteral("T%1").arg(i)});
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
    ScriptedProgress progress;
};

TEST_F(UpdateTest, ScoresEveryRowAndSetsBaselines)
{
    addTeams(12);
    ASSERT_EQ(run(), FantasyPointUpdate::Outcome::Completed);
    EXPECT_EQ(progress.captions,
              (QStringList{"Update Fantasy Points / Updating Fantasy Points / Part 1 of 2",
                           "Update Fantasy Points / Updating Adjusted Fantasy Points / Part 2 of 2"}));
    EXPECT_TRUE(progress.finished);
    // Each of the two passes reaches 100 once.
    EXPECT_EQ(progress.percents.count(100), 2);
    EXPECT_EQ(value("fantasy points", "Qb07").toDouble(), 7);
    EXPECT_EQ(value("bye week", "Qb07").toInt(), 9);
    EXPECT_EQ(value("bye week", "Qb08").toInt(), 6);
    EXPECT_EQ(value("sort key", "End").toInt(), 4);
    EXPECT_EQ(value("fantasy points", "Nulls").toDouble(), 0);
    EXPECT_EQ(value("fields goals", "Nulls").toDouble(), 0);
    // Unscored: points kept, bye week and sort key set.
    EXPECT_EQ(value("fantasy points", "Coach").toDouble(), 123);
    EXPECT_EQ(value("sort key", "Coach").toInt(), 12);
    EXPECT_EQ(value("bye week", "Coach").toInt(), 6);

    // 12 owners x 1 starter: the 12th best individual quarterback (30 .. 19).
    EXPECT_EQ(baseline("QB"), 19);
    EXPECT_EQ(baseline("TE"), 7); // fewer rows than 12: the lowest of them
    // Adjusted points are points minus the baseline: 25 - 19 = 6.
    EXPECT_EQ(value("adjusted fantasy points", "Qb25").toDouble(), 6);
    EXPECT_EQ(value("adjusted fantasy points", "Qb30", 2005).toDouble(), 0); // other seasons get 0
    EXPECT_EQ(value("adjusted fantasy points", "Coach").toDouble(), 0);
    EXPECT_EQ(baseline("DT"), -5); // no rows of the season: left as it was
}

TEST_F(UpdateTest, BaselineRules)
{
    struct Case
    {
        const char* what;
        int teams;
        FantasyPointUpdate::Options options;
        double qb, te;
    };
    // With no owners the count is 10, so the QB baseline is the 10th best, 30 down to 21. With
    // team quarterbacks only, the two Team QB rows (40 and 35) are fewer than 12, so the lower,
    // 35, is taken. The other two cases leave baselines at the -5 set before each case.
    const Case cases[] = {
        {"no owners counts as 10", 0, {2006}, 21, 7},
        {"team quarterbacks only", 12, {2006, true, false, 1}, 35, 7},
        {"TE not used: its baseline stays", 12, {2006, false, true, 1}, 19, -5},
        {"user defined baselines", 12, {2006, false, false, 2}, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no owners and baselines of -5.
        db->exec("delete from [fantasy team names]");
        db->exec("update [scoring system] set fp_adjustment = -5");
        addTeams(c.teams);
        ASSERT_EQ(run(c.options), FantasyPointUpdate::Outcome::Completed);
        EXPECT_EQ(baseline("QB"), c.qb);
        EXPECT_EQ(baseline("TE"), c.te);
    }
    // Ties: the n-th best value, however many share it.
    db->exec("update [Player info] set [Passing TDs] = 20 where [last name] between 'Qb15' and 'Qb25'");
    addTeams(0);
    ASSERT_EQ(run(), FantasyPointUpdate::Outcome::Completed);
    EXPECT_EQ(baseline("QB"), 20);
}

TEST_F(UpdateTest, CancelRollsBackTheOpenPassOnly)
{
    db->exec("update [Player info] set [fantasy points] = -1, [adjusted fantasy points] = -2");
    // Cancel in pass 1: no fantasy points are written and the QB baseline stays -5.
    progress.cancelInPass = 1;
    prompter.expectInfo("Cancel Pressed - Aborted");
    EXPECT_EQ(run(), FantasyPointUpdate::Outcome::Cancelled);
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [fantasy points] <> -1").toInt(), 0);
    EXPECT_EQ(baseline("QB"), -5);

    // A fresh ScriptedProgress restarts the pass count at 0.
    progress = ScriptedProgress();
    // Cancel in pass 2: pass 1's points stay written, the QB baseline reads 21 (10th best with no
    // owners), and every adjusted value is still -2.
    progress.cancelInPass = 2;
    prompter.expectInfo("Cancel Pressed - Aborted");
    EXPECT_EQ(run(), FantasyPointUpdate::Outcome::Cancelled);
    EXPECT_EQ(value("fantasy points", "Qb07").toDouble(), 7);
    EXPECT_EQ(baseline("QB"), 21);
    EXPECT_EQ(db->scalar("select count(*) from [Player info] where [adjusted fantasy points] <> -2").toInt(),
              0);
}

TEST_F(UpdateTest, MissingScoringRowOrTeamLeavesNothingHalfWritten)
{
    const QList<std::pair<QString, QString>> cases{
        {"insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position]) "
         "values ('Zed', 'Punter', 2006, 'SD', 'P')",
         "Position P Not Found"},
        {"insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position]) "
         "values ('Zed', 'Mover', 2006, 'LA', 'RB')",
         "NFL Team LA Not Found"},
    };
    for (const auto& [insert, message] : cases) {
        // Removes the previous case's Zed row so each run meets only one bad row.
        db->exec("delete from [Player info] where [last name] = 'Zed'");
        db->exec(insert);
        db->exec("update [Player info] set [fantasy points] = -1");
        // P has no scoring row and LA is not among the NFL teams, so the run fails with that
        // message and no row's points move from -1.
        prompter.expectInfo(message);
        EXPECT_EQ(run(), FantasyPointUpdate::Outcome::Failed);
        EXPECT_TRUE(progress.finished);
        EXPECT_EQ(db->scalar("select count(*) from [Player info] where [fantasy points] <> -1").toInt(), 0);
    }
}

// The update reads the statistics straight from the engine and writes only
// rows whose results change. Whatever the stored values' types, every row
// must end up as the formulas give it from the values as QtSql reads them,
// bit for bit, and typed as a write stores it.
TEST(UpdateOfTheMaster, AgreesWithTheFormulasOverQtSqlBitForBit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("master.vrk");
    // The run writes to a copy, so the built master stays as it was.
    FileOps::copyFile(test::TempInstall::builtMasterPath(), path);
    auto db = Database::open(path, OpenMode::Shared);
    // Constants that do not divide evenly, so rounding shows.
    db->exec("update [scoring system] set [Passing TD] = 4.3, [Passing points] = 1.1, "
             "[Passing per yard] = 23, [Rushing points] = 0.7, [Rushing per yard] = 9");
    // Statistics stored as fractions, as text, as text that is not a number
    // and as Null; results stored with other types than a write gives.
    const char* odd[] = {
        "update [Player info] set [Passing TDs] = 2.5, [fantasy points] = '0' where rowid % 7 = 1",
        "update [Player info] set [rushing yards] = '112', [bye week] = '9' where rowid % 7 = 2",
        "update [Player info] set [rushing yards] = '12abc', [sort key] = 2.5 where rowid % 7 = 3",
        "update [Player info] set [FG30-39] = null, [fields goals] = 1.5, [sort key] = null where rowid % 7 "
        "= 4",
        "update [Player info] set [fantasy points] = null, [adjusted fantasy points] = 'x' where rowid % 7 = "
        "5",
    };
    for (const char* statement : odd)
        db->exec(statement);

    test::ScriptedPrompter prompter;
    ScriptedProgress progress;
    FantasyPointUpdate update(*db, {2006}, prompter, progress);
    ASSERT_EQ(update.run(), FantasyPointUpdate::Outcome::Completed);

    // Constants are keyed by upper-cased position so each row's lookup ignores case; fromRecord
    // starts at field 1, after [position].
    QHash<QString, ScoringConstants> scoring;
    QSqlQuery constants = db->query(QStringLiteral("select [position], %1 from [scoring system]")
                                        .arg("[" + ScoringConstants::columns().join("],[") + "]"));
    while (constants.next())
        scoring.insert(constants.value(0).toString().toUpper(),
                       ScoringConstants::fromRecord(constants.record(), 1));
    QSqlQuery rows = db->query(
        QStringLiteral("select [position], [year], typeof([fantasy points]), [fantasy points], "
                       "typeof([adjusted fantasy points]), [adjusted fantasy points], [fields goals], "
                       "typeof([bye week]), typeof([sort key]), %1 from [Player info]")
            .arg("[" + PlayerStats::columns().join("],[") + "]"));
    int checked = 0;
    while (rows.next()) {
        const QString position = rows.value(0).toString();
        const ScoringConstants& c = scoring[position.toUpper()];
        // Statistics start at field 9, after the nine fixed columns selected before them.
        const PlayerStats stats = PlayerStats::fromRecord(rows.record(), 9);
        // Team-formula rows are compared with their stored field goals; the player formula gives
        // its own.
        double points = 0, fieldGoals = rows.value(6).toDouble();
        if (usesTeamFormula(position)) {
            points = teamFormula(stats, c);
        } else {
            const PlayerScore score = playerFormula(stats, c);
            points = score.fantasyPoints;
            fieldGoals = score.fieldGoals;
        }
        // Only 2006 rows get points minus the baseline; other years must hold 0.
        const double adjusted = rows.value(1).toInt() == 2006 ? points - c.fpAdjustment : 0.0;
        SCOPED_TRACE(checked);
        // Results must be stored as real, and bye week and sort key as integer, whatever types the
        // odd updates left.
        EXPECT_EQ(rows.value(2).toString(), "real");
        EXPECT_EQ(rows.value(3).toDouble(), points);
        EXPECT_EQ(rows.value(4).toString(), "real");
        EXPECT_EQ(rows.value(5).toDouble(), adjusted);
        EXPECT_EQ(rows.value(6).toDouble(), fieldGoals);
        EXPECT_EQ(rows.value(7).toString(), "integer");
        EXPECT_EQ(rows.value(8).toString(), "integer");
        // Stops at the first failing row so one fault does not print thousands of lines.
        if (HasFailure())
            break;
        ++checked;
    }
    EXPECT_GT(checked, 2000);

    // Run again: nothing left to write in Player info.
    const int before = db->scalar("select total_changes()").toInt();
    FantasyPointUpdate again(*db, {2006}, prompter, progress);
    ASSERT_EQ(again.run(), FantasyPointUpdate::Outcome::Completed);
    EXPECT_LE(db->scalar("select total_changes()").toInt() - before, 7); // the baselines only
}

} // namespace
} // namespace vork
