// vork-cli update-projections through the real program: the counts, the dry
// run that writes nothing, and the refusals.
#include "ChildCli.h"
#include "db/Database.h"
#include "ProjectionFiles.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>

namespace vork {
namespace {

// Hashes the whole file with SHA-256, so comparing two digests shows whether any byte of the
// league database changed. A failed open is reported as a test failure.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(UpdateProjectionsCommand, DryRunCountsThenTheMergeWritesAndScores)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    int season = 0;
    {
        auto db = Database::open(league, OpenMode::Shared);
        season = db->scalar("select [current year] from [league info]").toInt();
        // Locks the current season's lowest-rowid player. The query below orders by lock_stats
        // descending, so that locked row is the first of the two players copied into the file.
        db->exec(
            "update [player info] set [lock_stats] = 1 where rowid = (select min(rowid) from [player info] "
            "where [year] = ?)",
            {season});
        // Two of the league's players and a rookie: one locked, one open.
        const QString file = install.file("update.vkx");
        QList<test::Season> rows;
        // Returns the locked player first, then the lowest-rowid unlocked one. Both get 1234
        // rushing yards, the marker checked after the merge.
        QSqlQuery q =
            db->query("select [last name], [first name], [lock_stats] from [player info] where [year] "
                      "= ? order by [lock_stats] desc, rowid limit 2",
                      {season});
        while (q.next())
            rows.append({q.value(0).toString(),
                         q.value(1).toString(),
                         season,
                         "CHI",
                         "RB",
                         {{"rushing yards", 1234}}});
        // The rookie matches no league row, so it becomes the one added row.
        rows.append({"Rookie", "Ray", season, "CHI", "RB", {{"rushing yards", 700}}});
        test::writeUpdateFile(file, rows, "Vendor notes", QString::number(season) + "-08-15");
    }
    const auto run = test::cliOn(install);

    // Taken before the dry run to prove that the dry run wrote nothing.
    const QByteArray before = digestOf(league);
    const test::ChildRun dry = run({"update-projections", "Alpha", install.file("update.vkx"), "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err.toStdString();
    // Two rows updated (both existing players), one added (the rookie), and one of the updated
    // rows is locked, so it kept its statistics.
    EXPECT_EQ(dry.out, "Rows updated: 2\nRows added: 1\nRows that kept their statistics (lock_stats): 1\n"
                       "Dry run: nothing was written\n");
    EXPECT_EQ(digestOf(league), before);

    // The real run names the league "Alpha.vrk" where the dry run used "Alpha", so both forms are
    // expected to work.
    const test::ChildRun real = run({"update-projections", "Alpha.vrk", install.file("update.vkx")});
    EXPECT_EQ(real.code, 0) << real.err.toStdString();
    // The projections date is printed as month/day/year without leading zeros, for example
    // 8/15/2006.
    EXPECT_EQ(real.out, "Rows updated: 2\nRows added: 1\nRows that kept their statistics (lock_stats): 1\n"
                        "Projections as of: 8/15/" +
                            QString::number(season) + "\nFantasy points updated\n");
    auto db = Database::open(league, OpenMode::ReadOnly);
    // Only one row carries 1234 rushing yards: the unlocked player. The locked player kept its
    // statistics.
    EXPECT_EQ(db->scalar("select count(*) from [player info] where [rushing yards] = 1234").toInt(), 1);
    EXPECT_GT(
        db->scalar("select [fantasy points] from [player info] where [last name] = 'Rookie'").toDouble(), 0);
    // The file's note lands in the comments table, and the date is stored in year-month-day form.
    EXPECT_EQ(db->scalar("select [Comment] from [comments]").toString(), "Vendor notes");
    EXPECT_EQ(db->scalar("select [ProjectionsDate] from [league info]").toString(),
              QString::number(season) + "-08-15");
}

TEST(UpdateProjectionsCommand, RefusesTheLeagueItselfAndFilesOfOtherKinds)
{
    test::TempInstall install;
    const QString league = install.createLeague("Alpha");
    const auto run = test::cliOn(install);
    // One digest covers every refusal below, and none of them may change the league file.
    const QByteArray before = digestOf(league);
    struct Case
    {
        QStringList args;
        int code;
        QString err;
    };
    // Each refusal exits with code 1, prints one error line and writes nothing to stdout.
    // notes.txt is never created, yet it is refused for its kind rather than as missing, so the
    // kind is checked first.
    const Case cases[] = {
        {{"update-projections", "Alpha", league},
         1,
         "error: You have chosen the current database -- Please choose another database\n"},
        {{"update-projections", "Alpha", install.file("notes.txt")},
         1,
         "error: " + install.file("notes.txt") +
             " is neither a projection update file (.vkx) nor a league database (.vrk)\n"},
        {{"update-projections", "Alpha", install.file("missing.vkx")},
         1,
         "error: The file " + install.file("missing.vkx") + " does not exist\n"},
    };
    for (const Case& c : cases) {
        const test::ChildRun result = run(c.args);
        EXPECT_EQ(result.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    // A missing FILE argument is a usage error with code 2, apart from the refusals' code 1.
    const test::ChildRun usage = run({"update-projections", "Alpha"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.err.startsWith("error: update-projections needs LEAGUE and FILE"))
        << usage.err.toStdString();
    EXPECT_TRUE(
        run({"--help"})
            .out.contains("update-projections LEAGUE FILE [--season YEAR] [--map MAPFILE] [--dry-run]"));
    EXPECT_EQ(digestOf(league), before);
}

} // namespace
} // namespace vork
