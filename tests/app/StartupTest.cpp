/*
 * Runs Startup::run through its stopping points and its fallback to the league chooser, using a
 * throwaway install and a scripted prompter. It also checks that TempInstall keeps the settings
 * store inside each test's own folder and removes it afterwards.
 */
#include "app/Startup.h"

#include "app/MasterDb.h"
#include "app/Settings.h"
#include "base/League.h"
#include "db/Database.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

// Each test's settings land in its own folder and go with it: a later test
// neither reads them nor writes into a folder that is gone.
TEST(TempInstallTest, SettingsStayInTheTestsOwnFolder)
{
    QString firstConfig;
    {
        TempInstall first;
        firstConfig = first.configPath();
        // setRootDir writes VORK.conf under this install's config path, and the stored install
        // path then reads back as this folder.
        first.setRootDir(first.path());
        EXPECT_TRUE(QFile::exists(first.configPath() + "/VORK/VORK.conf"));
        EXPECT_EQ(Settings::installPathFromStore(), first.path());
    }
    TempInstall second;
    // Once the first install is gone, a key that is no longer stored reads back as "Error".
    EXPECT_EQ(Settings::readValue("VORK", "rootdir"), "Error");
    second.setRootDir(second.path());
    EXPECT_TRUE(QFile::exists(second.configPath() + "/VORK/VORK.conf"));
    // The first install's config folder was deleted when it went out of scope.
    EXPECT_FALSE(QFileInfo::exists(firstConfig));
}

TEST(Startup, MissingRootDirStopsWithTheRegistryMessage)
{
    TempInstall install;
    // With an empty rootdir, run gets "Error" from readValue and stops with the registry warning.
    install.setRootDir({});
    League league;
    ScriptedPrompter prompter;
    prompter.expectWarning("Can not find the entry 'rootdir' in section 'VORK' of the Windows Registry");
    EXPECT_EQ(Startup::run(league, prompter, Settings::readValue("VORK", "rootdir")),
              Startup::Action::EndProgram);
}

TEST(Startup, MissingMasterDatabaseEndsTheProgram)
{
    TempInstall install;
    QFile::remove(install.masterPath());
    League league;
    ScriptedPrompter prompter;
    prompter.expectWarning("Can not find the database " + install.masterPath());
    EXPECT_EQ(Startup::run(league, prompter, install.path()), Startup::Action::EndProgram);
}

TEST(Startup, EmptyDefaultdbGetsItsRowAndTheChooserShows)
{
    TempInstall install;
    {
        auto db = Database::open(install.masterPath(), OpenMode::Shared);
        // With the defaultdb table dropped, run still shows the chooser and leaves a startup
        // choice that is not automatic and has no file name.
        db->exec("drop table defaultdb");
    }
    install.setRootDir(install.path());
    League league;
    ScriptedPrompter prompter;
    // Given without a trailing separator, the folder still forms correct paths.
    QString root = install.path();
    // Dropping the trailing separator still gives a masterPath equal to the install's own.
    root.chop(1);
    EXPECT_EQ(Startup::run(league, prompter, root), Startup::Action::ShowChooser);
    EXPECT_EQ(league.masterPath(), install.masterPath());
    const MasterDb::StartupChoice choice = MasterDb(install.masterPath()).read();
    EXPECT_FALSE(choice.automatic);
    EXPECT_TRUE(choice.fileName.isEmpty());
}

TEST(Startup, RememberedLeagueThatWasDeletedFallsBackToTheChooser)
{
    TempInstall install;
    // The remembered league is automatic but names a file that does not exist.
    MasterDb(install.masterPath()).setStartup(true, "gone.vrk");
    League league;
    ScriptedPrompter prompter;
    // run trusts the stored choice and asks to open the league; only the later open finds the file
    // missing and falls back to the chooser.
    ASSERT_EQ(Startup::run(league, prompter, install.path()), Startup::Action::OpenLeague);
    EXPECT_EQ(league.leagueFileName, "gone.vrk");
    prompter.expectWarning("The file gone.vrk does not exist in the directory " + install.path());
    EXPECT_EQ(LeagueOpener::open(league, league.leagueFileName, prompter),
              LeagueOpener::Outcome::ShowChooser);
    EXPECT_FALSE(league.db);
}

} // namespace
} // namespace vork
