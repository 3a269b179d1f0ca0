/*
 * Tests LeagueCreator::createInteractively against a temporary install whose master, draft.mdb,
 * each test alters. It covers name refusals, the confirmation and overwrite questions, and the
 * clearing of league data with frozen players kept. It also covers failures from a broken, missing
 * or damaged master. The create helper sends errors the creator passes on into two globals, reset
 * before each call, so a test can read which error was passed on. filesIn then shows that no
 * half-written or scratch file is left in the install folder.
 */
#include "app/LeagueCreator.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

const QString kTitle = "Create New League Database";

QString confirm(const QString& name)
{
    return "Are you sure you want to create a new league database called '" + name + "'?";
}

// Zero after a call means no error was passed on; each call to create resets it.
int g_unexpected = 0;     // number of the last error passed on
QString g_unexpectedFile; // and the file it named

LeagueCreator::Outcome create(const LeagueCreator& creator, const QString& name, Prompter& prompter)
{
    g_unexpected = 0;
    g_unexpectedFile.clear();
    // The callback receives only the errors the creator passes on, and records each one's number
    // and the file it names.
    return creator.createInteractively(name, prompter, [](const DbError& error) {
        g_unexpected = error.number();
        g_unexpectedFile = error.databasePath();
    });
}

// The install's files but its report layouts, which no league touches.
QStringList filesIn(const TempInstall& install)
{
    // Hidden files are listed too, so a scratch copy left behind would show.
    QStringList names = QDir(install.path()).entryList(QDir::Files | QDir::Hidden);
    // Report layouts are dropped so the lists compare only league and master files.
    names.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".rpt")); });
    names.sort();
    return names;
}

TEST(LeagueCreator, NameRefusalsTouchNoFile)
{
    TempInstall install;
    const LeagueCreator creator(install.path());
    const QList<std::pair<QString, QString>> cases{
        {"", "The league name is blank, please enter"},
        {"My League", "You cannot have spaces in the new league file name"},
    };
    for (const auto& [name, message] : cases) {
        ScriptedPrompter prompter;
        prompter.expectInfo(message);
        // Each refusal raises one info box and returns before any file is written.
        EXPECT_EQ(create(creator, name, prompter), LeagueCreator::Outcome::Refused);
    }
    EXPECT_EQ(filesIn(install), QStringList{"draft.mdb"});
    // Punctuation, quotes, brackets, slashes and operators are all removed, so "Ve.g:a;s..."
    // leaves "Vegas2006".
    EXPECT_EQ(LeagueCreator::withoutForbiddenCharacters("Ve.g:a;s\"/\\[]<>+=,?*|'2006"), "Vegas2006");
    // Tabs, carriage returns and line feeds are removed as well.
    EXPECT_EQ(LeagueCreator::withoutForbiddenCharacters("Ve\tgas\r\n2006"), "Vegas2006");
}

// A new league is a copy of the master with its league data cleared; frozen
// players keep their team, round and pick.
TEST(LeagueCreator, CreatesAndOverwritesKeepingFrozenPlayers)
{
    TempInstall install;
    {
        auto master = Database::open(install.masterPath(), OpenMode::Shared);
        // Players of the test's own on a team: one frozen, one only drafted.
        test::Season frozen{"Frost", "Fay"};
        // Unusual round and pick values, so finding them in the new league shows they were kept
        // rather than set afresh.
        frozen.columns = {
            {"Fantasy Team Name", "Sharks"}, {"round", 99}, {"overall pick", 9999}, {"Frozen", 1}};
        test::Season drafted{"Draft", "Dan"};
        drafted.columns = {
            {"Fantasy Team Name", "Sharks"}, {"round", 2}, {"overall pick", 14}, {"bid_amount", 20}};
        test::addSeasons(*master, {frozen, drafted});
        // The master also gets a team, a draft pick and a draft position of 999, all of which the
        // new league must clear.
        master->exec("insert into [fantasy team names] ([Team name]) values ('Sharks')");
        master->exec("insert into [draft picks] ([round], [round pick], [overall pick]) values (1, 1, 1)");
        master->exec("update [draft info] set [overall pick] = 999");
    }
    const LeagueCreator creator(install.path());
    ScriptedPrompter prompter;
    prompter.expectQuestion(confirm("Vegas2006"), kTitle, Answer::Yes);
    ASSERT_EQ(create(creator, "Vegas2006", prompter), LeagueCreator::Outcome::Created);

    // Over an existing league: No leaves it, Yes replaces it with a fresh copy.
    {
        auto league = Database::open(install.file("Vegas2006.vrk"), OpenMode::Shared);
        // The created league has no teams, so this one row tells it apart from a fresh copy.
        league->exec("insert into [fantasy team names] ([Team name]) values ('Added later')");
    }
    const QString overwrite =
        "There already is a league database with the name 'Vegas2006'.\r\nDo you want to overwrite it?";
    prompter.expectQuestion(confirm("Vegas2006"), kTitle, Answer::Yes)
        .expectQuestion(overwrite, kTitle, Answer::No);
    EXPECT_EQ(create(creator, "Vegas2006", prompter), LeagueCreator::Outcome::Declined);
    {
        auto league = Database::open(install.file("Vegas2006.vrk"), OpenMode::ReadOnly);
        // The added team is still the only row, so answering No left the file as it was.
        EXPECT_EQ(league->scalar("select count(*) from [fantasy team names]").toInt(), 1);
    }
    prompter.expectQuestion(confirm("Vegas2006"), kTitle, Answer::Yes)
        .expectQuestion(overwrite, kTitle, Answer::Yes);
    ASSERT_EQ(create(creator, "Vegas2006", prompter), LeagueCreator::Outcome::Created);

    auto league = Database::open(install.file("Vegas2006.vrk"), OpenMode::ReadOnly);
    // The copy made after Yes replaced the league: the added team, the draft pick and the draft
    // position of 999 are all cleared.
    EXPECT_EQ(league->scalar("select count(*) from [fantasy team names]").toInt(), 0);
    EXPECT_EQ(league->scalar("select count(*) from [draft picks]").toInt(), 0);
    EXPECT_EQ(league->scalar("select [overall pick] from [draft info]").toInt(), 0);
    EXPECT_EQ(league->scalar("select [league name] from [league info]").toString(), "Vegas2006");
    const auto frozen =
        league->seek("Player info", {"Last Name", "First Name", "Year"}, {"Frost", "Fay", 2006});
    ASSERT_TRUE(frozen);
    // The frozen player keeps team, round and pick.
    EXPECT_EQ(frozen->value("Fantasy Team Name").toString(), "Sharks");
    EXPECT_EQ(frozen->value("round").toInt(), 99);
    EXPECT_EQ(frozen->value("overall pick").toInt(), 9999);
    const auto drafted =
        league->seek("Player info", {"Last Name", "First Name", "Year"}, {"Draft", "Dan", 2006});
    ASSERT_TRUE(drafted);
    // The player who was only drafted loses team and bid.
    EXPECT_TRUE(drafted->value("Fantasy Team Name").isNull());
    EXPECT_TRUE(drafted->value("bid_amount").isNull());
    // No scratch file remains beside the new league and the master.
    EXPECT_EQ(filesIn(install), (QStringList{"Vegas2006.vrk", "draft.mdb"}));
}

TEST(LeagueCreator, MissingOrBrokenMasterLeavesNothingHalfWritten)
{
    TempInstall install;
    const LeagueCreator creator(install.path());
    // A damaged master: the copy fails to clear, the old league stays as it was.
    const QString existing = install.createLeague("Keep");
    // The existing league's bytes, kept to show that a failed overwrite leaves them as they were.
    const QByteArray before = [&] {
        QFile f(existing);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        QFile master(install.masterPath());
        ASSERT_TRUE(master.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 8192 'x' bytes are not a database, so work on the copy fails with UnrecognizedFormat.
        master.write(QByteArray(8192, 'x'));
    }
    ScriptedPrompter prompter;
    prompter.expectQuestion(confirm("Keep"), kTitle, Answer::Yes)
        .expectQuestion(
            "There already is a league database with the name 'Keep'.\r\nDo you want to overwrite it?",
            kTitle, Answer::Yes);
    // Both questions are answered Yes, yet the creation fails and the error goes to the callback.
    EXPECT_EQ(create(creator, "Keep", prompter), LeagueCreator::Outcome::Failed);
    EXPECT_EQ(g_unexpected, EngineError::UnrecognizedFormat);
    QFile after(existing);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The scratch copy is gone and Keep.vrk is untouched.
    EXPECT_EQ(filesIn(install), (QStringList{"Keep.vrk", "draft.mdb"}));

    // With no master at all, a warning follows the confirmation and the creation is abandoned.
    QFile::remove(install.masterPath());
    prompter.expectQuestion(confirm("New"), kTitle, Answer::Yes)
        .expect({"The file " + install.masterPath() +
                     " is missing.  This file needs to exist in order to create another league database.  "
                     "Re-installing VORK will create this file.",
                 kTitle, Icon::Warning});
    EXPECT_EQ(create(creator, "New", prompter), LeagueCreator::Outcome::Abandoned);
}

// Damage in the master shows while the new league's copy is cleared; the
// repair offered is for the master, which is then repaired, not for the
// scratch copy that no longer exists.
TEST(LeagueCreator, DamagedMasterIsNamedAndRepaired)
{
    TempInstall install;
    {
        // A player of the test's own marks a page of [Player info]: the status
        // is in no index, so only the table's page holds it.
        auto master = Database::open(install.masterPath(), OpenMode::Shared);
        test::Season marked{"Marked", "Mo"};
        marked.columns = {{"Player Status", "on the damaged page"}};
        test::addSeasons(*master, {marked});
    }
    {
        QFile master(install.masterPath());
        ASSERT_TRUE(master.open(QIODevice::ReadWrite));
        QByteArray data = master.readAll();
        // The marker's byte offset in the file locates the page that holds that row.
        const qsizetype at = data.indexOf("on the damaged page");
        ASSERT_GT(at, 0);
        // Rounds down to a 4096-byte boundary: a marker at offset 10000 gives 8192, the start of
        // its page.
        master.seek(at / 4096 * 4096);
        master.write(QByteArray(4096, '\xff'));
    }
    const LeagueCreator creator(install.path());
    League league;
    league.installPath = install.path();
    ScriptedPrompter prompter;
    prompter.expectQuestion(confirm("Vegas2006"), kTitle, Answer::Yes)
        .expectQuestion(install.masterPath() + " is a corrupted database.\r\rAttempt to repair?",
                        kRunTimeErrorTitle, Answer::Yes)
        .expect({"Repair of " + install.masterPath() +
                     " completed successfully.\r\rPlease restart the application.",
                 "Repair Database", Icon::Information});
    // Here the callback is the common error handler, so damage found while the copy is cleared
    // leads to the repair question for the master's path.
    EXPECT_EQ(creator.createInteractively(
                  "Vegas2006", prompter,
                  [&](const DbError& error) { commonErrorHandler(prompter, league, error); }),
              LeagueCreator::Outcome::Failed);
    // The scratch copy has been removed, and only the master remains.
    EXPECT_EQ(filesIn(install), QStringList{"draft.mdb"});

    prompter.expectQuestion(confirm("Vegas2006"), kTitle, Answer::Yes);
    // After the repair, the master is copied and cleared without trouble, and no error is passed
    // on.
    EXPECT_EQ(create(creator, "Vegas2006", prompter), LeagueCreator::Outcome::Created);
    EXPECT_EQ(g_unexpected, 0);
}

} // namespace
} // namespace vork
