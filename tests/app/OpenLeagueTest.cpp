/*
 * Checks LeagueOpener::open against a throwaway install. One test edits a new league's settings
 * tables, opens the league, and checks that each value lands in the League struct and that
 * progress ends at 100. The other test runs a table of absent or broken league files through the
 * same call. For each file it tells the scripted prompter the exact message expected, then checks
 * the outcome and that league.db stays empty. The fixture gives every test its own TempInstall,
 * points league.installPath at it, and offers writeFile to put raw bytes into that folder.
 */
#include "app/Startup.h"
#include "base/League.h"
#include "db/Database.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QFile>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

class OpenLeagueTest : public ::testing::Test
{
public:
    // The opener looks for the named file in installPath, which is why the missing-file message
    // quotes this folder; it must be set before any open call.
    void SetUp() override { league.installPath = install.path(); }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(install.file(name));
        // ASSERT_TRUE inside a void helper only returns from writeFile; the calling test goes on
        // running.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempInstall install;
    League league;
    ScriptedPrompter prompter;
};

TEST_F(OpenLeagueTest, LoadsTheProgramWideValues)
{
    const QString path = install.createLeague("Vegas2006");
    {
        auto db = Database::open(path, OpenMode::Shared);
        // minimum_bid is stored as 2.5 but read back as 250, so the League holds it in hundredths.
        db->exec("update [league info] set [team_qb] = 1, [dont use te] = 1, [auction_style] = 1, "
                 "[minimum_bid] = 2.5, [fpb_calc] = 2, [ProjectionsDate] = '2006-08-20'");
        // WR's max_draftees becomes the text 'U', while QB keeps the value the new league was
        // created with ("4").
        db->exec("update [positions] set [max_draftees] = 'U', [min_starters] = 2 where [code] = 'WR'");
        // A position row added here is still expected to be absent from maxDraftees after the
        // open.
        db->exec(
            "insert into [positions] ([Description], [code], [max_draftees]) values ('Punter', 'P', '9')");
    }
    // Preset to 3 and expected as 1 afterwards, so open overwrites the caller's value instead of
    // keeping it.
    league.reportOutput = 3;
    std::vector<int> progress;
    // The callback records every reported percentage; only the last one, 100, is checked.
    ASSERT_EQ(LeagueOpener::open(league, "Vegas2006.vrk", prompter, [&](int p) { progress.push_back(p); }),
              LeagueOpener::Outcome::Opened);
    ASSERT_TRUE(league.db);
    EXPECT_EQ(league.leaguePath, path);
    EXPECT_EQ(league.currentYear, 2006);
    EXPECT_TRUE(league.teamQB);
    EXPECT_TRUE(league.dontUseTE);
    EXPECT_TRUE(league.auctionStyle);
    EXPECT_EQ(league.minimumBid, 250);
    EXPECT_EQ(league.fpbCalc, 2);
    EXPECT_EQ(league.projectionsAsOf, QDate(2006, 8, 20));
    EXPECT_EQ(league.reportOutput, 1);
    EXPECT_EQ(league.maxDraftees.value("WR").text(), "U");
    EXPECT_EQ(league.minStarters.value("WR"), 2);
    EXPECT_EQ(league.maxDraftees.value("QB").text(), "4");
    EXPECT_FALSE(league.maxDraftees.contains("P"));
    EXPECT_EQ(progress.back(), 100);
}

// One refused-file case: a label for SCOPED_TRACE, a step that builds the bad file through the
// fixture, the expected message built from the install (its paths differ per temp folder), and the
// expected outcome.
struct OpenFailure
{
    const char* what;
    std::function<void(OpenLeagueTest&)> prepare;
    std::function<Message(const TempInstall&)> message;
    LeagueOpener::Outcome outcome;
};

TEST_F(OpenLeagueTest, RefusedFilesGetTheirMessageAndNeverBecomeTheLeague)
{
    const auto warning = [](QString text) {
        return Message{std::move(text), kRunTimeErrorTitle, Icon::Warning};
    };
    const QList<OpenFailure> cases{
        {"missing file", [](OpenLeagueTest&) {},
         [&](const TempInstall& i) {
             return warning("The file x.vrk does not exist in the directory " + i.path());
         },
         LeagueOpener::Outcome::ShowChooser},
        {"a season the league holds no players of",
         [](OpenLeagueTest& t) {
             auto db = Database::open(t.install.createLeague("x"), OpenMode::Shared);
             db->exec("update [league info] set [current year] = 2007");
         },
         [&](const TempInstall&) { return warning(LeagueOpener::wrongSeasonMessage(2007)); },
         LeagueOpener::Outcome::ShowChooser},
        {"not a database", [](OpenLeagueTest& t) { t.writeFile("x.vrk", QByteArray(2048, 'z')); },
         [](const TempInstall& i) {
             // The corrupt-file question separates its lines with "\r\r", offers Yes/No and has No
             // as its default answer.
             return Message{i.file("x.vrk") + " is a corrupted database.\r\rAttempt to repair?",
                            kRunTimeErrorTitle, Icon::Question, Buttons::YesNo, Answer::No};
         },
         LeagueOpener::Outcome::ShowChooser},
        {"empty file", [](OpenLeagueTest& t) { t.writeFile("x.vrk", {}); },
         [&](const TempInstall& i) { return warning(i.file("x.vrk") + " is not a valid VORK database"); },
         LeagueOpener::Outcome::EndProgram},
        {"database without league tables",
         [](OpenLeagueTest& t) {
             auto db = Database::open(t.install.createLeague("x"), OpenMode::Shared);
             db->exec("drop table [positions]");
         },
         [&](const TempInstall& i) { return warning(i.file("x.vrk") + " is not a valid VORK database"); },
         LeagueOpener::Outcome::EndProgram},
    };
    for (const OpenFailure& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first keeps one case's x.vrk from leaking into the next; the
        // missing-file case depends on there being none.
        QFile::remove(install.file("x.vrk"));
        c.prepare(*this);
        prompter.expect(c.message(install));
        EXPECT_EQ(LeagueOpener::open(league, "x.vrk", prompter), c.outcome);
        // In every case a refused open leaves league.db null rather than holding a half-opened
        // database.
        EXPECT_FALSE(league.db);
    }
}

} // namespace
} // namespace vork
