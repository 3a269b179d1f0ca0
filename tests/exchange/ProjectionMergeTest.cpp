// The merge of a projection update file or another league into a league:
// what each row takes, what stays, the comments and the projections date,
// Cancel and the dry run.
#include "exchange/ProjectionMerge.h"

#include "base/League.h"
#include "base/Progress.h"
#include "EmptyLeagueTest.h"
#include "ProjectionFiles.h"
#include "ScriptedPrompter.h"
#include "SilentPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlRecord>

namespace vork {
namespace {

using test::Season;

// Cancel pressed once the merge has passed `cancelAtPercent`.
class ScriptedProgress : public Progress
{
public:
    // Each begin records caption and both lines joined by '|', then sets percent back to 0 so the
    // next run starts fresh.
    void begin(const QString& caption, const QString& line1, const QString& line2) override
    {
        captions << caption + '|' + line1 + '|' + line2;
        percent = 0;
    }
    void setPercent(int value) override { percent = value; }
    // Zero turns cancelling off. With 50, cancelled turns true from the first setPercent of 50 or
    // more.
    bool cancelled() const override { return cancelAtPercent > 0 && percent >= cancelAtPercent; }
    // Counts finish calls, so a test can see that progress is closed exactly once per merge, even
    // on failure.
    void finish() override { ++finished; }

    int cancelAtPercent = 0;
    int percent = 0;
    int finished = 0;
    QStringList captions;
};

// Every row of a table, in the order stored, as text: to prove a table unchanged.
QStringList dump(Database& db, const QString& table)
{
    // Ordering by rowid keeps the stored order, so a reordering counts as a change. Nulls print as
    // "<null>", which keeps them apart from empty text.
    QStringList rows;
    QSqlQuery q = db.query("select * from " + bracket(table) + " order by rowid");
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
        rows << values.join('|');
    }
    return rows;
}

// SHA-256 over the whole file, so a change to any single byte shows. EXPECT, not ASSERT: an
// unreadable file still hashes and fails the comparison later.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The fixture adds four player rows to an empty league: Locked 2006, Open 2006 and 2005, and
// Absent 2006, plus a comment and a projections date. The update file covers Locked, both Open
// rows and a new Rookie, but no Absent.
class ProjectionMergeTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // The comment and date are set so an UpdateFile merge can be seen to replace them and a
        // LeagueDatabase merge to keep them.
        db->exec("insert into [comments] ([Comment]) values ('Old comment')");
        db->exec("update [league info] set [ProjectionsDate] = '2006-05-01'");
        test::addSeasons(
            *db,
            {// Locked: keeps his statistics, status and list flags; drafted and kept.
             {"Locked",
              "Larry",
              2006,
              "SD",
              "RB",
              {{"lock_stats", 1},
               {"rushing yards", 1000},
               {"Player Status", "Q"},
               {"sw1", 1},
               {"Player Age", 25},
               {"NFL Experience", 3},
               {"Games", 16},
               {"player situation", "Starter"},
               {"Fantasy Team Name", "Sharks"},
               {"round", 99},
               {"overall pick", 9999},
               {"Frozen", 1},
               {"bid_amount", 12}}},
             {"Open", "Oscar", 2006, "NYG", "WR", {{"receiving yards", 500}, {"Fantasy Team Name", "Jets"}}},
             {"Open", "Oscar", 2005, "NYG", "WR", {{"receiving yards", 400}}},
             {"Absent", "Alan", 2006, "KC", "QB", {{"Passing Yards", 3000}}}});
        // The league takes ownership of the database; the fixture's db is empty from here on and
        // all reads go through league.
        league.db = std::move(db);
        league.currentYear = 2006;
        // The in-memory date matches the stored one, so a test can tell whether a merge moved
        // either.
        league.projectionsAsOf = QDate(2006, 5, 1);
        source = dir.filePath("update.vkx");
        // "LOCKED larry" differs from the stored row only in case yet updates Locked's row, whose
        // Last Name then reads "LOCKED".
        test::writeUpdateFile(
            source,
            {{"LOCKED",
              "larry",
              2006,
              "DEN",
              "WR",
              {{"rushing yards", 1},
               {"Player Status", "OK"},
               {"sw1", 0},
               {"Player Age", 26},
               {"NFL Experience", 4},
               {"Games", 15},
               {"player situation", "Backup"},
               {"lock_stats", 0},
               {"Fantasy Team Name", "Other"},
               {"round", 3}}},
             {"Open", "Oscar", 2006, "NYJ", "WR", {{"receiving yards", 900}, {"Player Status", "IR"}}},
             {"Open", "Oscar", 2005, "NYG", "WR", {{"receiving yards", 444}}},
             {"Rookie", "Ray", 2006, "CHI", "RB", {{"rushing yards", 700}, {"sw3", 1}, {"Player Age", 21}}}},
            "New projections for the season", "2006-08-15");
    }

    // The column name is bracketed into the text, while name and year are bound.
    QVariant value(const QString& last, int year, const QString& column)
    {
        return league.database().scalar("select " + bracket(column) +
                                            " from [player info] where [last name] = ? and [year] = ?",
                                        {last, year});
    }

    League league;
    QString source;
    test::SilentPrompter silent;
    ScriptedProgress progress;
};

TEST_F(ProjectionMergeTest, LockedRowsKeepTheirStatisticsNewPlayersAreAddedOthersStay)
{
    Database& base = league.database();
    // filter matches substrings, so this keeps every row containing "Absent|", the rows of the
    // player the file lacks.
    const QStringList absentBefore = dump(base, "player info").filter("Absent|");
    ProjectionMerge merge(league, silent, progress);
    ASSERT_EQ(merge.merge(source, ProjectionMerge::Source::UpdateFile), ProjectionMerge::Outcome::Merged);
    // Three updated (Locked 2006, Open 2006, Open 2005), one added (Rookie), and one of the
    // updated rows kept its statistics (Locked).
    EXPECT_EQ(merge.counts().updated, 3);
    EXPECT_EQ(merge.counts().added, 1);
    EXPECT_EQ(merge.counts().statsKept, 1);
    // One begin call whose second line is empty.
    EXPECT_EQ(progress.captions, QStringList{"Update Player Projections|Updating Player Projections|"});
    EXPECT_EQ(progress.percent, 100);
    EXPECT_EQ(progress.finished, 1);

    struct Case
    {
        const char* last;
        int year;
        const char* column;
        QVariant expected;
    };
    const Case cases[] = {
        // The locked row takes who and where he is, the names as the file spells them...
        {"Locked", 2006, "Last Name", "LOCKED"},
        {"Locked", 2006, "NFL Team", "DEN"},
        {"Locked", 2006, "Position", "WR"},
        {"Locked", 2006, "player situation", "Backup"},
        {"Locked", 2006, "Player Age", 26},
        {"Locked", 2006, "NFL Experience", 4},
        {"Locked", 2006, "Games", 15},
        // ...but keeps his statistics, status and list flags, the lock and his draft.
        {"Locked", 2006, "rushing yards", 1000},
        {"Locked", 2006, "Player Status", "Q"},
        {"Locked", 2006, "sw1", 1},
        {"Locked", 2006, "lock_stats", 1},
        {"Locked", 2006, "Fantasy Team Name", "Sharks"},
        {"Locked", 2006, "round", 99},
        {"Locked", 2006, "overall pick", 9999},
        {"Locked", 2006, "Frozen", 1},
        {"Locked", 2006, "bid_amount", 12},
        // An open row takes the statistics too, in the season the file names.
        {"Open", 2006, "NFL Team", "NYJ"},
        {"Open", 2006, "receiving yards", 900},
        {"Open", 2006, "Player Status", "IR"},
        {"Open", 2006, "Fantasy Team Name", "Jets"},
        {"Open", 2005, "receiving yards", 444},
        // A new player comes with every copied column, unlocked and undrafted.
        {"Rookie", 2006, "NFL Team", "CHI"},
        {"Rookie", 2006, "rushing yards", 700},
        {"Rookie", 2006, "sw3", 1},
        {"Rookie", 2006, "Player Age", 21},
        {"Rookie", 2006, "lock_stats", 0},
        {"Rookie", 2006, "Fantasy Team Name", QVariant()},
        {"Rookie", 2006, "round", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant stored = value(c.last, c.year, c.column);
        // Expected nulls are tested with isNull; everything else is compared as text, so 26
        // matches "26".
        if (c.expected.isNull())
            EXPECT_TRUE(stored.isNull()) << c.last << " " << c.column;
        else
            EXPECT_EQ(stored.toString(), c.expected.toString()) << c.last << " " << c.year << " " << c.column;
    }
    EXPECT_EQ(dump(base, "player info").filter("Absent|"), absentBefore);
    // The four rows from before plus Rookie make five.
    EXPECT_EQ(base.scalar("select count(*) from [player info]").toInt(), 5);
}

TEST_F(ProjectionMergeTest, OnlyAnUpdateFileBringsCommentsAndTheProjectionsDate)
{
    Database& base = league.database();
    // The same file read as a league database: players only.
    {
        // The same file read as a league database merges the players, yet the comment and both
        // dates stay as they were.
        ProjectionMerge merge(league, silent, progress);
        merge.merge(source, ProjectionMerge::Source::LeagueDatabase);
        EXPECT_EQ(value("Open", 2006, "receiving yards").toInt(), 900);
        EXPECT_EQ(dump(base, "comments"), QStringList{"Old comment"});
        EXPECT_EQ(base.scalar("select [ProjectionsDate] from [league info]").toString(), "2006-05-01");
        EXPECT_EQ(league.projectionsAsOf, QDate(2006, 5, 1));
    }
    ProjectionMerge merge(league, silent, progress);
    // Read as an update file, it replaces the comment and sets the projections date both in the
    // table and on the League.
    merge.merge(source, ProjectionMerge::Source::UpdateFile);
    EXPECT_EQ(dump(base, "comments"), QStringList{"New projections for the season"});
    EXPECT_EQ(ProjectionMerge::leagueComment(base), "New projections for the season");
    EXPECT_EQ(base.scalar("select [ProjectionsDate] from [league info]").toString(), "2006-08-15");
    EXPECT_EQ(league.projectionsAsOf, QDate(2006, 8, 15));
    // The source is read, never written.
    EXPECT_EQ(ProjectionMerge::sourceOf(source), ProjectionMerge::Source::UpdateFile);
    EXPECT_EQ(ProjectionMerge::sourceOf(dir.filePath("Other.VRK")), ProjectionMerge::Source::LeagueDatabase);
}

TEST_F(ProjectionMergeTest, TheSourceFileIsOnlyRead)
{
    const QByteArray before = digestOf(source);
    ProjectionMerge merge(league, silent, progress);
    merge.merge(source, ProjectionMerge::Source::UpdateFile);
    EXPECT_EQ(digestOf(source), before);
    // Attached so that nothing can write it, whatever its name holds.
    const QString odd = dir.filePath("odd ?#% name.vkx");
    ASSERT_TRUE(QFile::copy(source, odd));
    // An attachment made read-only refuses any write, whatever characters the file name holds.
    league.database().attachReadOnly(odd, "other");
    EXPECT_EQ(league.database().scalar("select count(*) from [other].[player info]").toInt(), 4);
    EXPECT_THROW(league.database().exec("delete from [other].[player info]"), DbError);
    // Detaching frees the alias "other", so later attachments can use it.
    league.database().detach("other");
    EXPECT_EQ(digestOf(odd), before);

    // Detached again: the file can be merged a second time, to the same end.
    const QStringList once = dump(league.database(), "player info");
    // A second merge of the same file leaves the rows exactly as the first did.
    merge.merge(source, ProjectionMerge::Source::UpdateFile);
    EXPECT_EQ(dump(league.database(), "player info"), once);
}

TEST_F(ProjectionMergeTest, CancelAndDryRunLeaveTheLeagueExactlyAsItWas)
{
    Database& base = league.database();
    const QStringList players = dump(base, "player info");
    const QStringList comments = dump(base, "comments");
    const QStringList info = dump(base, "league info");

    // Cancel half-way: the rows merged so far go too.
    test::ScriptedPrompter prompter;
    prompter.expectInfo("Cancel Pressed - Aborted");
    // Cancel fires once the merge reports 50 percent or more.
    progress.cancelAtPercent = 50;
    ProjectionMerge cancelled(league, prompter, progress);
    // A cancelled merge shows the abort message, reports Cancelled and closes progress once.
    EXPECT_EQ(cancelled.merge(source, ProjectionMerge::Source::UpdateFile),
              ProjectionMerge::Outcome::Cancelled);
    EXPECT_EQ(progress.finished, 1);
    // No transaction is left open, and every table plus the in-memory date is back to its state
    // before the merge.
    EXPECT_EQ(base.transactionDepth(), 0);
    EXPECT_EQ(dump(base, "player info"), players);
    EXPECT_EQ(dump(base, "comments"), comments);
    EXPECT_EQ(dump(base, "league info"), info);
    EXPECT_EQ(league.projectionsAsOf, QDate(2006, 5, 1));

    // A dry run counts what it would do, and undoes it.
    progress.cancelAtPercent = 0;
    ProjectionMerge dryRun(league, silent, progress);
    // The third argument asks for a dry run: the counts match a real merge, but every table reads
    // as before.
    EXPECT_EQ(dryRun.merge(source, ProjectionMerge::Source::UpdateFile, true),
              ProjectionMerge::Outcome::Merged);
    EXPECT_EQ(dryRun.counts().updated, 3);
    EXPECT_EQ(dryRun.counts().added, 1);
    EXPECT_EQ(dryRun.counts().statsKept, 1);
    EXPECT_EQ(dump(base, "player info"), players);
    EXPECT_EQ(dump(base, "comments"), comments);
    EXPECT_EQ(dump(base, "league info"), info);
    EXPECT_EQ(league.projectionsAsOf, QDate(2006, 5, 1));
}

TEST_F(ProjectionMergeTest, AFileThatIsNoDatabaseOrLacksARowChangesNothing)
{
    Database& base = league.database();
    const QStringList players = dump(base, "player info");
    const QStringList comments = dump(base, "comments");

    const QString text = dir.filePath("notes.vkx");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are no SQLite file, so the merge throws before changing anything.
    file.write(QByteArray(4096, 'x'));
    file.close();
    ProjectionMerge merge(league, silent, progress);
    EXPECT_THROW(merge.merge(text, ProjectionMerge::Source::UpdateFile), DbError);

    // An update file without its projections date: the players merged before it go too.
    const QString noDate = dir.filePath("nodate.vkx");
    // Without a projections date, writeUpdateFile returns after the players, so the file has no
    // comment row and no ProjectionsDate table.
    test::writeUpdateFile(noDate, {{"Open", "Oscar", 2006, "NYJ", "WR", {{"receiving yards", 1}}}});
    try {
        merge.merge(noDate, ProjectionMerge::Source::UpdateFile);
        ADD_FAILURE() << "merged a file without comments";
    } catch (const DbError& error) {
        // The failure comes from reading a comment row that is not there, after the players have
        // been merged.
        EXPECT_EQ(error.number(), EngineError::NoCurrentRecord);
    }
    EXPECT_EQ(dump(base, "player info"), players);
    EXPECT_EQ(dump(base, "comments"), comments);
    EXPECT_EQ(base.transactionDepth(), 0);
    // Two: one finish per failed merge, so finish runs even when merge throws.
    EXPECT_EQ(progress.finished, 2);
    // Neither a leftover "source" table nor a still-attached database remains; only the main
    // database is listed.
    EXPECT_FALSE(base.tables().contains("source"));
    EXPECT_EQ(base.scalar("select count(*) from pragma_database_list").toInt(), 1);
}

// localVersion counts whole days since 2006-01-01 and gives them as text: 2006-01-31 is 30 and
// 2007-01-01 is 365. An invalid date gives "0".
TEST(ProjectionMergeRules, LocalVersionIsWholeDaysSinceTheFirstOf2006)
{
    EXPECT_EQ(ProjectionMerge::localVersion(QDate(2006, 1, 31)), "30");
    EXPECT_EQ(ProjectionMerge::localVersion(QDate(2006, 1, 1)), "0");
    EXPECT_EQ(ProjectionMerge::localVersion(QDate(2007, 1, 1)), "365");
    EXPECT_EQ(ProjectionMerge::localVersion(QDate()), "0");
}

TEST_F(ProjectionMergeTest, TheOpenLeagueIsNoSourceUnderAnySpelling)
{
    // The open league's own path, a path through "sub/.." and a link to it all count as the open
    // league; the update file does not.
    EXPECT_TRUE(ProjectionMerge::isOpenLeague(league, path));
    EXPECT_TRUE(ProjectionMerge::isOpenLeague(league, dir.filePath("sub/../league.vrk")));
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.vrk")));
    EXPECT_TRUE(ProjectionMerge::isOpenLeague(league, dir.filePath("link.vrk")));
    EXPECT_FALSE(ProjectionMerge::isOpenLeague(league, source));
}

// With tight ends not used, those the file brings are wide receivers by
// the time the points are worked out, and are scored as such.
TEST(ProjectionMergeWithMaster, TightEndsBecomeWideReceiversBeforeThePointsAreUpdated)
{
    test::TempInstall install;
    // One install holds both leagues, one with tight ends dropped and one without.
    for (const bool dontUseTE : {true, false}) {
        League league;
        install.openLeague(league, dontUseTE ? "NoTE" : "WithTE");
        // Only the League field is set here, and the merge follows it.
        league.dontUseTE = dontUseTE;
        // The file's row and projections date use the league's own season, so the merged date is 1
        // August of that season.
        const int season = league.season();
        const QString file = install.file(dontUseTE ? "te1.vkx" : "te2.vkx");
        test::writeUpdateFile(
            file,
            {{"Endzone", "Tyler", season, "DEN", "TE", {{"receiving yards", 800}, {"receiving TDs", 6}}}},
            "Tight ends", QString::number(season) + "-08-01");
        test::SilentPrompter prompter;
        ScriptedProgress progress;
        ProjectionMerge merge(league, prompter, progress);
        ASSERT_EQ(merge.merge(file, ProjectionMerge::Source::UpdateFile), ProjectionMerge::Outcome::Merged);
        Database& db = league.database();
        const QString where = " from [player info] where [last name] = 'Endzone'";
        EXPECT_EQ(db.scalar("select [position]" + where).toString(), dontUseTE ? "WR" : "TE");
        // With tight ends dropped, no TE is left anywhere in the table; with them kept, at least
        // Endzone remains one.
        EXPECT_EQ(db.scalar("select count(*) from [player info] where [position] = 'TE'").toInt() == 0,
                  dontUseTE);
        // Points are worked out in a separate call after the merge, and Endzone's must come out
        // above zero in either case.
        ASSERT_TRUE(merge.updateFantasyPoints());
        EXPECT_GT(db.scalar("select [fantasy points]" + where).toDouble(), 0.0);
        EXPECT_EQ(league.projectionsAsOf, QDate(season, 8, 1));
    }
}

} // namespace
} // namespace vork
