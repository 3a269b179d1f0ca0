// Every report of the Reporting Menu, run headless by vork-cli on a drafted
// league of each shipped season and read back from its PDF.
#include "ChildCli.h"
#include "db/Database.h"
#include "ReadBack.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace vork {
namespace {

// Runs pdftotext in layout mode with - as the output, so the text arrives on standard output with
// each row's columns kept on one line.
QString pdfText(const QString& path)
{
    return test::poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

using test::readAll;

// "Last, First" of the first row a query gives.
QString playerOf(Database& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = db.query(sql, values);
    // Gives an empty string when the query returns no row, which the callers assert against.
    return q.next() ? q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString() : QString();
}

// Parameterized by season. Each test gets its own install, creates a sample league for that
// season, starts the draft and drafts every pick automatically, then opens the league file in
// shared mode for its own queries.
class ReportCommandTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // Points XDG_RUNTIME_DIR at a path built from the install folder, for this process and the
        // children it starts.
        qputenv("XDG_RUNTIME_DIR", QByteArray(m_install.path().toUtf8() + "run"));
        ASSERT_EQ(run({"create", "L", "--sample", "--season", QString::number(season())}).code, 0);
        ASSERT_EQ(run({"draft", "L", "start", "--yes"}).code, 0);
        ASSERT_EQ(run({"draft", "L", "auto", "--all"}).code, 0);
        m_db = Database::open(m_install.file("L.vrk"), OpenMode::Shared);
    }

    int season() const { return GetParam(); }
    test::ChildRun run(const QStringList& args) { return test::runCli(m_install, args); }
    QString out(const QString& name) const { return m_install.file(name); }

    test::TempInstall m_install{{2025}};
    std::unique_ptr<Database> m_db;
};

// Each row runs one report to PDF and checks the title, the page footer and the expected captions
// and names. The names are queried from the drafted league, so they hold for either season.
TEST_P(ReportCommandTest, EveryReportPrintsItsTitleCaptionsAndRows)
{
    const QString year = QString::number(season());
    const QString prior = QString::number(season() - 1);
    Database& db = *m_db;
    // The first overall pick is expected on the summary, depth, dollar, roster, reference and
    // projection reports.
    const QString firstPick = playerOf(db,
                                       "select [last name], [first name] from [player info] "
                                       "where [overall pick] = 1 and [year] = ?",
                                       {season()});
    // The top scorer left undrafted, skipping the Team QB rows. It is expected on the worksheet
    // and on the projection that hides drafted players.
    const QString bestFree = playerOf(db,
                                      "select [last name], [first name] from [player info] where [year] = ? "
                                      "and [fantasy team name] is null and [last name] <> 'Team QB' "
                                      "order by [fantasy points] desc",
                                      {season()});
    // The previous season's top scorer, expected on every Previous Seasons row.
    const QString bestPrior = playerOf(db,
                                       "select [last name], [first name] from [player info] where [year] = ? "
                                       "and [last name] <> 'Team QB' order by [fantasy points] desc",
                                       {season() - 1});
    // A name a font could set with a ligature must still read as its letters.
    const QString ligatureName =
        playerOf(db,
                 "select [last name], [first name] from [player info] where [year] = ? and "
                 "([last name] like '%fi%' or [last name] like '%ff%' or [last name] like '%fl%')",
                 {season() - 1});
    // QString::contains of an empty string is true, so an empty name would let its check pass
    // without testing anything; the asserts stop the test first.
    ASSERT_FALSE(ligatureName.isEmpty());
    const QString topTeam =
        db.scalar("select [team name] from [fantasy team names] order by [predicted fp] desc").toString();
    ASSERT_FALSE(firstPick.isEmpty());
    ASSERT_FALSE(bestFree.isEmpty());

    const struct
    {
        QStringList args;
        QString title;
        QStringList shows; // captions, headings and rows the text must hold
    } cases[] = {
        {{"summary"}, "Draft Summary", {"Fantasy Team", "Round 1", firstPick, "Players drafted"}},
        {{"depth"}, "Depth Chart", {"Depth", "Fantasy Team", firstPick}},
        {{"standings"}, "Projected Standings", {"Projected Pts", "Owner"}},
        {{"worksheet"}, "Draft Worksheet", {"Got", "Fantasy Pts", bestFree}},
        {{"worksheet", "--by", "team"}, "Draft Worksheet", {"Got", bestFree}},
        {{"dollar", "--order", "overall"}, "Player Dollar Value", {"Pts per $", firstPick}},
        {{"dollar"}, "Player Dollar Value", {"QB total", firstPick}},
        {{"rosters", "--sort", "round"}, "Fantasy Rosters", {"Keeper", firstPick}},
        {{"rosters", "--condensed"}, "Fantasy Rosters", {"Rd", firstPick}},
        {{"quickref"}, "Quick Reference Ranking", {"Projections as of", "QB", firstPick}},
        {{"projected"}, "Predicted Fantasy Points - All", {"Adj Pts", "Yards", firstPick}},
        {{"projected", "--by", "position", "--top", "3"},
         "Predicted Fantasy Points - By Position",
         {"RB", firstPick}},
        {{"projected", "--by", "team", "--no-drafted"}, "Predicted Fantasy Points - By Team", {bestFree}},
        {{"previous"}, "Previous Seasons", {"Rush", prior, bestPrior, ligatureName}},
        {{"previous", "--year", "all", "--sort", "position", "--include-projected"},
         "Previous Seasons",
         {year, prior, bestPrior}},
        {{"previous", "--year", "all"}, "Previous Seasons", {prior, bestPrior}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString pdf = out("report.pdf");
        const test::ChildRun result =
            run(QStringList{"report", "L"} + c.args + QStringList{"--format", "pdf", "--out", pdf});
        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.startsWith(c.title) || text.contains(c.title)) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains("Page 1 of")) << text.left(300).toStdString();
        for (const QString& shown : c.shows)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in\n"
                                              << text.left(600).toStdString();
        // Each row's PDF is removed, so the next row cannot read a stale file if its run writes
        // nothing.
        QFile::remove(pdf);
    }
    // The standings report ranks what it computed first.
    EXPECT_TRUE(pdfText([&] {
                    run({"report", "L", "standings", "--out", out("s.pdf")});
                    return out("s.pdf");
                }())
                    .contains(topTeam));
}

// The summary CSV has one header line and one CR LF-ended line per pick, so picks are the line
// count minus one. Only the league season's rows are counted, so a player with rows in several
// seasons is counted once.
TEST_P(ReportCommandTest, ReportsOfTheDraftKeepToTheLeaguesSeason)
{
    // A drafted player's team and pick stand on every season's row of his.
    ASSERT_EQ(run({"report", "L", "summary", "--format", "csv", "--out", out("s.csv")}).code, 0);
    const qsizetype picks = readAll(out("s.csv")).count("\r\n") - 1;
    EXPECT_EQ(
        picks,
        m_db->scalar("select count(*) from [player info] where [overall pick] > 0 and [year] = ?", {season()})
            .toInt());
}

// Both fixture tests run once for each of the two seasons.
INSTANTIATE_TEST_SUITE_P(Seasons, ReportCommandTest, ::testing::Values(2006, 2025));

// Uses one undrafted sample league for the output formats, the selection option and the refusals.
TEST(ReportCommand, SelectionsOutputsAndRefusals)
{
    test::TempInstall install;
    const auto run = test::cliOn(install);
    qputenv("XDG_RUNTIME_DIR", QByteArray(install.path().toUtf8() + "run"));
    ASSERT_EQ(run({"create", "L", "--sample", "--season", "2006"}).code, 0);
    const QString html = install.file("lists.html");

    // Plain-text HTML: the report's text between the two wrapping lines.
    {
        ASSERT_EQ(
            run({"report", "L", "projected", "--format", "txt", "--top", "5", "--out", install.file("p.txt")})
                .code,
            0);
        ASSERT_EQ(run({"report", "L", "projected", "--format", "html", "--top", "5", "--out", html}).code, 0);
        const QString text = readAll(install.file("p.txt"));
        // The HTML file is the txt output wrapped in a PRE element, with the report title as the
        // page title. No temporary text file is left behind.
        EXPECT_EQ(readAll(html),
                  "<HTML><HEAD><TITLE>Predicted Fantasy Points - All</TITLE></HEAD><BODY><PRE>\n" + text +
                      "</PRE></BODY></HTML>\n");
        EXPECT_FALSE(QFile::exists(install.file("tempxyz.txt")));
    }
    // --selection replaces the dialog's formula; its values are bound, never pasted.
    {
        // Runs the depth report with a selection and returns its CSV row count without the header.
        const auto rows = [&](const QString& selection) {
            const test::ChildRun r = run({"report", "L", "depth", "--selection", selection, "--format", "csv",
                                          "--out", install.file("d.csv")});
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            return readAll(install.file("d.csv")).count("\r\n") - 1;
        };
        // The expected count is taken straight from the database with the same three conditions.
        const int sdQuarterbacks = Database::open(install.file("L.vrk"), OpenMode::Shared)
                                       ->scalar("select count(*) from [player info] where [year] = 2006 "
                                                "and [nfl team] = 'SD' and [position] = 'QB'")
                                       .toInt();
        ASSERT_GT(sdQuarterbacks, 0);
        EXPECT_EQ(rows("{player info.year} = 2006 and {player info.nfl team} = 'SD' and {player "
                       "info.position} = 'QB'"),
                  sdQuarterbacks);
        // The doubled quote and the always-true clause stay inside one bound last-name value, so
        // nothing matches and no rows come back.
        EXPECT_EQ(rows("{player info.year} = 2006 and {player info.last name} = 'x'' or 1=1 --'"), 0);
    }
    const struct
    {
        QStringList args;
        const char* says;
    } refusals[] = {
        {{"--selection", "{player info.year} = = 2006"}, "Error Code: 50"},
        {{"--selection", "{player info.colour} = 'red'"}, "Error Code: 50"},
        {{"--format", "doc"}, "--format is one of pdf|html|txt|csv"},
    };
    // Every refused run exits non-zero, names the problem on standard error and leaves no output
    // file.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.says);
        const test::ChildRun result =
            run(QStringList{"report", "L", "depth", "--out", install.file("bad.pdf")} + r.args);
        EXPECT_NE(result.code, 0);
        EXPECT_TRUE(result.err.contains(r.says)) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(install.file("bad.pdf")));
    }
    // A report of a league that has no draft is refused as the menu refuses it.
    const test::ChildRun standings = run({"report", "L", "standings", "--out", install.file("s.pdf")});
    EXPECT_EQ(standings.code, 1);
    EXPECT_TRUE(standings.err.contains("There is no draft in progress.")) << standings.err.toStdString();
    // A layout missing from the install folder.
    QFile::remove(install.file("depth.rpt"));
    const test::ChildRun missing = run({"report", "L", "depth", "--out", install.file("d.pdf")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("Error Code: 510")) << missing.err.toStdString();
}

} // namespace
} // namespace vork
