/*
 * Tests the report engine below the destinations: ReportLayout parsing and loading, ReportRun
 * turning a layout plus a selection, formula and sort into ReportContent, and ReportOutput
 * rendering that content as text, CSV, HTML, PDF or a text document. The fixture seeds four 2006
 * picks, an undrafted player and a 2005 pick. The run helper selects only 2006 and sets the
 * projections date. PDF output is read back by calling poppler's pdftotext and pdfinfo. Failures
 * are checked through errorCode, which turns a thrown ReportError into its code. A final test runs
 * a dialog's ReportRequest as a ReportJob against the source layouts folder.
 */
#include "base/League.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ReadBack.h"
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "reports/ReportLayout.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRun.h"
#include "reports/SelectionFormula.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextDocument>

namespace vork {
namespace {

// Layouts are read straight from the source tree's reports folder, not from an install folder.
QString layoutPath(const QString& name)
{
    return QStringLiteral(VORK_SOURCE_REPORTS "/") + name;
}

using test::readAll;

using test::poppler;

// Returns 0 when work throws nothing, or the code of the ReportError it throws; it also requires
// every error to carry text. Other exceptions propagate out of the test.
int errorCode(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ReportError& e) {
        EXPECT_FALSE(e.text().isEmpty());
        return e.code();
    }
    return 0;
}

// Four picks in two rounds of the 2006 draft, with a player nobody took and
// a pick of another season that the selection leaves out.
class ReportEngineTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // Each pick carries round, overall pick, team, bid and fantasy points; year defaults to
        // 2006.
        const auto drafted = [](const QString& last, const QString& first, const QString& position, int round,
                                int pick, const QString& team, QVariant bid, double points, int year = 2006) {
            return test::Season{last,
                                first,
                                year,
                                QStringLiteral("SD"),
                                position,
                                {{"round", round},
                                 {"overall pick", pick},
                                 {"Fantasy Team Name", team},
                                 {"bid_amount", bid},
                                 {"fantasy points", points}}};
        };
        // Quotes and a comma in the team name exercise CSV quoting and HTML escaping.
        const QString jets = QStringLiteral("The \"Jets\", Inc.");
        // Evans has no draft fields at all, and Adams's 2005 pick has to be left out by the 2006
        // selection.
        test::addSeasons(*db, {drafted("Adams", "Al", "QB", 1, 1, "Sharks", 30, 300),
                               drafted("Brown", "Bo", "RB", 1, 2, jets, 20, 250),
                               drafted("Clark", "Cy", "WR", 2, 3, "Sharks", 0, 100),
                               drafted("Davis", "Di", "TE", 2, 4, jets, 10, 45.5),
                               drafted("Adams", "Al", "QB", 5, 9, "Sharks", 12, 280, 2005),
                               {"Evans", "Ed", 2006, "SD", "K"}});
    }

    ReportContent run(const QString& layoutName, const QList<ReportSort>& sorts = {})
    {
        ReportRun run(ReportLayout::load(layoutPath(layoutName)), *db);
        // Binds 2006 to the placeholder, which drops the 2005 pick.
        run.setSelection(QStringLiteral("[Year] = ?"), {2006});
        // Supplies the date that appears in the "Projections as of" line.
        run.setFormula(QStringLiteral("ProjectionsDate"), QStringLiteral("2006-08-01"));
        if (!sorts.isEmpty())
            run.setSort(sorts);
        return run.run();
    }
};

TEST(ReportLayoutTest, RefusesWhatItDoesNotKnow)
{
    // Begins with a newline, so it opens a new line after whatever precedes it, and anything
    // appended after it falls inside the column section.
    const QString columnX = QStringLiteral("\n[column]\nfield = last name\n");
    const struct
    {
        QString text;
        QString says;
    } cases[] = {
        {"[report]\ntable = player info\ncolour = red" + columnX, "line 3: unknown directive 'colour'"},
        {"[report]\ntable = player info\n[footer]" + columnX, "line 3: unknown section"},
        {"title = Loose\n[report]\ntable = player info" + columnX, "line 1: 'title' outside a section"},
        {"[report]\ntable = players" + columnX, "unknown table"},
        {"[report]\ntable = player info\njust words" + columnX, "line 3: unknown directive"},
        {"[report]\ntable = player info" + columnX + "width = wide", "bad width"},
        {"[report]\ntable = player info" + columnX + "width = 0", "bad width"},
        {"[report]\ntable = player info" + columnX + "align = diagonal", "unknown alignment"},
        {"[report]\ntable = player info" + columnX + "format = roman", "unknown format"},
        {"[report]\ntable = player info" + columnX + "field = [x]; drop table y", "bad field name"},
        {"[report]\ntable = player info\nsort = round sideways, [x]" + columnX, "bad field name"},
        {"[report]\ntable = player info\ntotals = avg(round)" + columnX, "bad total"},
        {"[report]\ntable = player info\ntotals = sum(round)" + columnX,
         "the total of 'round' has no column"},
        {"[report]\ntable = player info\n[group]\nby = round\n[group]\nby = year\n[group]\nby = position" +
             columnX,
         "more than 2 groups"},
        {"[report]\ntable = player info\n[page header]\npage numbers = maybe" + columnX, "not yes or no"},
        {"[report]\ntable = player info\n", "no column"},
        {"[report]\ntitle = No table" + columnX, "names no table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            ReportLayout::parse(c.text, QStringLiteral("test.rpt"));
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.code(), ReportError::BadLayoutLine);
            EXPECT_TRUE(e.text().contains(c.says)) << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith("test.rpt")) << e.text().toStdString();
        }
    }
}

TEST(ReportLayoutTest, MissingOrUnreadableFiles)
{
    QTemporaryDir dir;
    // A folder with a layout's name exists but cannot be read as a file, so it is expected to be
    // unreadable rather than missing.
    QDir(dir.path()).mkdir("folder.rpt");
    QFile latin1(dir.filePath("latin1.rpt"));
    ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
    // The file holds a byte sequence that is not valid UTF-8, and the test expects it to be
    // reported as unreadable.
    latin1.write("[report]\ntitle = Caf\xe9\n");
    latin1.close();
    EXPECT_EQ(errorCode([&] { ReportLayout::load(dir.filePath("none.rpt")); }), ReportError::MissingLayout);
    EXPECT_EQ(errorCode([&] { ReportLayout::load(dir.filePath("folder.rpt")); }),
              ReportError::UnreadableLayout);
    EXPECT_EQ(errorCode([&] { ReportLayout::load(dir.filePath("latin1.rpt")); }),
              ReportError::UnreadableLayout);
}

TEST(ReportLayoutTest, ReadsTheShippedLayouts)
{
    const ReportLayout summary = ReportLayout::load(layoutPath("draftsum.rpt"));
    EXPECT_EQ(summary.title, "Draft Summary");
    EXPECT_EQ(summary.table, "player info");
    ASSERT_EQ(summary.groups.size(), 1);
    EXPECT_EQ(summary.groups[0].field, "round");
    ASSERT_EQ(summary.sorts.size(), 2);
    EXPECT_EQ(summary.sorts[1].field, "overall pick");
    const ReportLayout dollar = ReportLayout::load(layoutPath("dollar.rpt"));
    ASSERT_EQ(dollar.columns.size(), 7);
    EXPECT_EQ(dollar.columns[4].format, ReportFormat::Money);
    EXPECT_EQ(dollar.columns[6].field, "@fp_per_dollar");
    EXPECT_EQ(dollar.columns[6].format, ReportFormat::TwoDecimals);
    EXPECT_TRUE(dollar.sorts[0].descending);
}

// rowCount is 4: the undrafted player and the 2005 pick are not rows. Each round ends with a
// footer counting its picks, and the report footer counts all four.
TEST_F(ReportEngineTest, DraftSummaryAsTextGroupsPicksByRound)
{
    const ReportContent content = run("draftsum.rpt");
    EXPECT_EQ(content.rowCount, 4);
    // The list heading was not set, so its line is left out.
    const QString expected = "Draft Summary\n"
                             "Projections as of 2006-08-01\n"
                             "\n"
                             "Pick  Fantasy Team             Player                       Pos  NFL\n"
                             "----- ------------------------ ---------------------------- ---- ----\n"
                             "\n"
                             "Round 1\n"
                             "    1 Sharks                   Adams, Al                     QB   SD\n"
                             "    2 The \"Jets\", Inc.         Brown, Bo                     RB   SD\n"
                             "Picks in round 1               2\n"
                             "\n"
                             "Round 2\n"
                             "    3 Sharks                   Clark, Cy                     WR   SD\n"
                             "    4 The \"Jets\", Inc.         Davis, Di                     TE   SD\n"
                             "Picks in round 2               2\n"
                             "Players drafted                4\n";
    EXPECT_EQ(ReportOutput::toText(content).toStdString(), expected.toStdString());
}

// Points per dollar is fantasy points over bid: 250 / 20 = 12.50, 300 / 30 = 10.00, 45.5 / 10 =
// 4.55. Clark's bid of 0 gives an empty cell instead of a division by zero.
TEST_F(ReportEngineTest, DollarValueComputesPointsPerDollarNullSafely)
{
    const ReportContent content = run("dollar.rpt");
    // Best value first; a player bought for nothing has no value to rank and comes last.
    const QString expected = "Player,Pos,NFL,Fantasy Team,Bid,Fantasy Pts,Pts per $\r\n"
                             "\"Brown, Bo\",RB,SD,\"The \"\"Jets\"\", Inc.\",$20.00,250.0,12.50\r\n"
                             "\"Adams, Al\",QB,SD,Sharks,$30.00,300.0,10.00\r\n"
                             "\"Davis, Di\",TE,SD,\"The \"\"Jets\"\", Inc.\",$10.00,45.5,4.55\r\n"
                             "\"Clark, Cy\",WR,SD,Sharks,$0.00,100.0,\r\n";
    EXPECT_EQ(ReportOutput::toCsv(content).toStdString(), expected.toStdString());
    ASSERT_FALSE(content.lines.isEmpty());
    const ReportLine& total = content.lines.last();
    EXPECT_EQ(total.kind, ReportLine::ReportFooter);
    EXPECT_EQ(total.text, "Total");
    // The Bid total is 30 + 20 + 0 + 10 = 60, and the points total is 300 + 250 + 100 + 45.5 =
    // 695.5; the other columns have no total.
    EXPECT_EQ(total.cells, (QStringList{"", "", "", "", "$60.00", "695.5", ""}));

    // The caller's sort leads; the layout's only breaks its ties.
    const ReportContent byName = run("dollar.rpt", {{"Last Name", true}});
    QStringList names;
    for (const ReportLine& line : byName.lines) {
        if (line.kind == ReportLine::Row)
            names << line.cells[0];
    }
    EXPECT_EQ(names, (QStringList{"Davis, Di", "Clark, Cy", "Brown, Bo", "Adams, Al"}));
}

TEST_F(ReportEngineTest, CsvQuotesAsSpreadsheetsExpect)
{
    const QString csv = ReportOutput::toCsv(run("draftsum.rpt"));
    const QStringList lines = csv.split("\r\n");
    // CSV has no group or total lines, only the caption line and one line per row.
    ASSERT_EQ(lines.size(), 6); // captions, four picks, the empty rest after the last CRLF
    EXPECT_EQ(lines[0], "Pick,Fantasy Team,Player,Pos,NFL");
    EXPECT_EQ(lines[2], "2,\"The \"\"Jets\"\", Inc.\",\"Brown, Bo\",RB,SD");
    EXPECT_EQ(lines[5], "");
}

TEST_F(ReportEngineTest, HtmlHasGroupsRowsAndTotalsEscaped)
{
    const QString html = ReportOutput::toHtml(run("draftsum.rpt"));
    EXPECT_TRUE(html.contains("<title>Draft Summary</title>"));
    EXPECT_TRUE(html.contains("<p>Projections as of 2006-08-01</p>"));
    EXPECT_TRUE(html.contains("<tr class=\"group0\"><th colspan=\"5\">Round 2</th></tr>"));
    EXPECT_TRUE(
        html.contains("<tr><td class=\"r\">2</td><td>The &quot;Jets&quot;, Inc.</td><td>Brown, Bo</td>"
                      "<td class=\"c\">RB</td><td class=\"c\">SD</td></tr>"));
    // Three total rows are expected: one footer per round plus the report footer.
    EXPECT_TRUE(html.contains("<tr class=\"total\"><td colspan=\"2\">Players drafted</td><td>4</td>"))
        << html.toStdString();
    EXPECT_EQ(html.count("<tr class=\"total\">"), 3);
}

// Groups last first, rows ranked within their group; only the league's
// season, whatever the caller selects.
TEST_F(ReportEngineTest, GroupOrderRankAndTheLeaguesSeason)
{
    // With no selection set, season = league alone drops the 2005 row, and Evans, who has no
    // round, does not appear. Rank restarts in each group: Clark 100 and Davis 45.5 are 1 and 2 in
    // round 2; Adams 300 and Brown 250 are 1 and 2 in round 1.
    ReportRun run(ReportLayout::parse("[report]\ntable = player info\nseason = league\nrequire = round\n"
                                      "sort = fantasy points desc\n"
                                      "[group]\nby = round\norder = round desc\nheader = R{value}\n"
                                      "[column]\nfield = @rank\n[column]\nfield = last name\n",
                                      "t.rpt"),
                  *db);
    QStringList shown;
    for (const ReportLine& line : run.run().lines)
        shown << (line.kind == ReportLine::GroupHeader ? line.text : line.cells.join(' '));
    // Adams's 2005 row (round 5) is of another season.
    EXPECT_EQ(shown, (QStringList{"R2", "1 Clark", "2 Davis", "R1", "1 Adams", "2 Brown"}));
}

TEST_F(ReportEngineTest, FieldsAreCheckedAgainstTheTable)
{
    const auto layout = [](const QString& table, const QString& field) {
        return ReportLayout::parse(
            QStringLiteral("[report]\ntable = %1\n[column]\nfield = %2\n").arg(table, field),
            QStringLiteral("t.rpt"));
    };
    const struct
    {
        ReportLayout layout;
        QList<ReportSort> sorts;
    } cases[] = {
        {layout("player info", "shoe size"), {}},
        {layout("player info", "@nonsense"), {}},
        {layout("draft picks", "@totalyards"), {}}, // the picks have no yards
        {layout("player info", "last name"), {{"shoe size", false}}},
    };
    // Unknown columns, unknown computed fields, a computed field the table cannot supply, and an
    // unknown sort field all fail as UnknownField. The generated SQL is printed if a case passes.
    for (const auto& c : cases) {
        ReportRun run(c.layout, *db);
        run.setSort(c.sorts);
        EXPECT_EQ(errorCode([&] { run.run(); }), ReportError::UnknownField) << run.sql().toStdString();
    }
    ReportRun yards(layout("player info", "@totalyards"), *db);
    // A null yard count is expected to count as zero: 4000 + null + 12 gives 4012.
    db->exec(
        "update [Player info] set [passing yards] = 4000, [rushing yards] = null, [receiving yards] = 12 "
        "where [Last Name] = 'Adams' and [Year] = 2006");
    yards.setSelection("[Last Name] = ? and [Year] = ?", {"Adams", 2006});
    const ReportContent content = yards.run();
    ASSERT_EQ(content.rowCount, 1);
    EXPECT_EQ(content.lines[0].cells[0], "4012");
}

TEST_F(ReportEngineTest, PdfCarriesTitleHeadersAndRows)
{
    const QString pdf = dir.filePath("draftsum.pdf");
    ReportOutput::writePdf(run("draftsum.rpt"), pdf);
    const QString text = poppler("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected :
         {"Draft Summary", "Page 1 of 1", "Projections as of 2006-08-01", "Fantasy Team", "Round 1",
          "Round 2", "Adams, Al", "The \"Jets\", Inc.", "Players drafted"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // Without a page size the PDF is letter, 612 x 792 points; the next write asks for A4.
    EXPECT_TRUE(poppler("pdfinfo", {pdf}).contains("612 x 792 pts (letter)"));

    ReportOutput::writePdf(run("dollar.rpt"), pdf, QPageSize::A4);
    EXPECT_TRUE(poppler("pdfinfo", {pdf}).contains("(A4)"));
    EXPECT_TRUE(poppler("pdftotext", {"-layout", pdf, "-"}).contains("12.50"));
}

TEST_F(ReportEngineTest, PdfPagesRepeatTheirHeaderAndKeepLongNames)
{
    QList<test::Season> more;
    const QString longTeam = QStringLiteral("Gentlemen Of Leisure Who Never Read The Waiver Wire");
    // Adds picks 5 to 140 to the fixture's four, which is enough for several pages, all under one
    // long team name.
    for (int pick = 5; pick <= 140; ++pick) {
        more.append({QStringLiteral("Player%1").arg(pick),
                     "Some",
                     2006,
                     "SD",
                     "WR",
                     {{"round", (pick + 1) / 2}, {"overall pick", pick}, {"Fantasy Team Name", longTeam}}});
    }
    test::addSeasons(*db, more);
    const QString pdf = dir.filePath("long.pdf");
    ReportOutput::writePdf(run("draftsum.rpt"), pdf);
    const QString info = poppler("pdfinfo", {pdf});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    const int count = pages.captured(1).toInt();
    ASSERT_GE(count, 2);
    // Every page must repeat the title, its own "Page n of count" and the column captions.
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        const QString text = poppler(
            "pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains("Draft Summary"));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(count)));
        EXPECT_TRUE(text.contains("Fantasy Team")) << "the captions repeat on every page";
    }
    // The long team name wraps in its column: every word of it is printed.
    const QString all = poppler("pdftotext", {pdf, "-"});
    // pdftotext is run without -layout here, so wrapped words are found even when they are split
    // across lines.
    for (const QString& word : longTeam.split(' '))
        EXPECT_TRUE(all.contains(word)) << word.toStdString();
    EXPECT_TRUE(all.contains("Player140, Some"));
}

TEST_F(ReportEngineTest, DocumentHoldsTheTable)
{
    const auto doc = ReportOutput::toDocument(run("draftsum.rpt"), true);
    const QString text = doc->toPlainText();
    EXPECT_TRUE(text.startsWith("Draft Summary"));
    EXPECT_TRUE(text.contains("Round 2"));
    EXPECT_TRUE(text.contains("Davis, Di"));
}

TEST_F(ReportEngineTest, UnwritableDestinationLeavesNoFile)
{
    const ReportContent content = run("draftsum.rpt");
    // A folder named like the target makes both the PDF and the HTML writes fail, as does a path
    // inside a folder that does not exist.
    QDir(dir.path()).mkdir("taken.pdf"); // a folder under the name cannot become the report
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QList<std::function<void()>> writes = {
        [&] { ReportOutput::writePdf(content, dir.filePath("taken.pdf")); },
        [&] { ReportOutput::writeText(content, dir.filePath("missing/out.txt")); },
        [&] { ReportOutput::writeCsv(content, dir.filePath("missing/out.csv")); },
        [&] { ReportOutput::writeHtml(content, dir.filePath("taken.pdf")); },
        [&] { ReportOutput::writePlainTextHtml(dir.filePath("missing/out.htm"), "Lists", "x"); },
    };
    // Each write must throw UnwritableDestination and leave the folder listing exactly as before,
    // with no partial or scratch file and nothing inside taken.pdf.
    for (const auto& write : writes)
        EXPECT_EQ(errorCode(write), ReportError::UnwritableDestination);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(dir.filePath("taken.pdf")).isEmpty());
}

TEST(PlainTextHtmlTest, WrapsTheTextUnchanged)
{
    QTemporaryDir dir;
    // The text holds angle brackets, an ampersand, quotes and a tab, and the file must contain
    // them unchanged, with no escaping.
    const QString text = "Lists\n  QB   Adams, Al  <1>\n\tR&B  \"x\"\n";
    const QString path = dir.filePath("lists.htm");
    ReportOutput::writePlainTextHtml(path, "Lists", text);
    EXPECT_EQ(readAll(path),
              "<HTML><HEAD><TITLE>Lists</TITLE></HEAD><BODY><PRE>\n" + text + "</PRE></BODY></HTML>\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"lists.htm"});
}

} // namespace
} // namespace vork

namespace vork {
namespace {

// A dialog's request run as a job: the layout from the install folder, the
// selection formula parsed and bound, the sort references checked.
TEST_F(ReportEngineTest, ADialogsRequestRunsAsAJob)
{
    League league;
    league.currentYear = 2006;
    const QString folder = QStringLiteral(VORK_SOURCE_REPORTS);
    // The request's rows come out in a different order from the one dollar.rpt gives in
    // DollarValueComputesPointsPerDollarNullSafely, which shows the request's own sort is applied.
    const ReportRequest overall = ReportRequests::dollarValue(league, ReportRequests::DollarOrder::Overall);
    EXPECT_EQ(ReportOutput::toCsv(ReportJob(folder, overall, *db).run()).toStdString(),
              "Player,Pos,NFL,Fantasy Team,Bid,Fantasy Pts,Pts per $\r\n"
              "\"Adams, Al\",QB,SD,Sharks,$30.00,300.0,10.00\r\n"
              "\"Brown, Bo\",RB,SD,\"The \"\"Jets\"\", Inc.\",$20.00,250.0,12.50\r\n"
              "\"Davis, Di\",TE,SD,\"The \"\"Jets\"\", Inc.\",$10.00,45.5,4.55\r\n"
              "\"Clark, Cy\",WR,SD,Sharks,$0.00,100.0,\r\n");

    ReportRequest broken = overall;
    // A comparison with no right-hand side cannot be parsed and fails as MalformedFormula.
    broken.selection = QStringLiteral("{player info.year} = ");
    EXPECT_EQ(errorCode([&] { ReportJob(folder, broken, *db).run(); }), ReportErrorCode::MalformedFormula);
    broken = overall;
    // A sort naming a column the table lacks fails as UnknownField.
    broken.sorts = {{QStringLiteral("{player info.no such column}")}};
    EXPECT_EQ(errorCode([&] { ReportJob(folder, broken, *db).run(); }), ReportErrorCode::UnknownField);
    broken = overall;
    // The layout is looked up in the given folder, and a name not found there fails as
    // MissingLayout.
    broken.file = QStringLiteral("nowhere.rpt");
    EXPECT_EQ(errorCode([&] { ReportJob(folder, broken, *db).run(); }), ReportError::MissingLayout);
}

} // namespace
} // namespace vork
