/*
 * Covers the program's first start: the sample league a new install gets, which install folders
 * receive it, how a data folder without a master is refused, and how Startup::firstStart uses the
 * stored rootdir to decide whether to prepare a folder. The tests build throwaway installs with
 * TempInstall. They compare SHA-1 hashes of existing leagues before and after preparation and read
 * the install path back from the settings store. The sample test also walks the draft order and
 * the scoring baselines.
 */
#include "app/InstallFolder.h"
#include "app/LeagueCreator.h"
#include "app/SampleLeague.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "db/Database.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftOrder.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vork {
namespace {

using test::ScriptedPrompter;
using test::TempInstall;

// The data folder a build gives an install folder.
QString builtData()
{
    // builtMasterPath names the master file; its folder is the data that prepare copies from.
    return QFileInfo(TempInstall::builtMasterPath()).absolutePath();
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // A file that will not open fails the check but still yields the hash of no bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

TEST(SampleLeague, IsReadyForStartNewDraft)
{
    TempInstall install;
    SampleLeague::create(install.path(), "Demo");
    League league;
    league.installPath = install.path();
    ScriptedPrompter prompter; // opening and starting ask nothing
    ASSERT_EQ(LeagueOpener::open(league, "Demo.vrk", prompter), LeagueOpener::Outcome::Opened);
    Database& db = *league.db;

    EXPECT_EQ(db.scalar("select [league name] from [league info]").toString(), "Demo");
    EXPECT_EQ(db.scalar("select count(*) from [fantasy team names]").toInt(), 12);
    // Of the 12 teams, 4 are run by the computer and the other 8 by people.
    EXPECT_EQ(db.scalar("select count(*) from [fantasy team names] where [computer] <> 0").toInt(), 4);
    EXPECT_EQ(
        db.scalar("select count(*) from [fantasy team names] where trim(coalesce([owner], '')) = ''").toInt(),
        0);
    // The first pick is a person's.
    EXPECT_EQ(db.scalar("select [computer] from [fantasy team names] where [draft position] = 1").toInt(), 0);

    DraftOrder order(db);
    EXPECT_EQ(db.scalar("select [draft order] from [draft info]").toString(), "Switchback");
    EXPECT_EQ(db.scalar("select [overall pick] from [draft info]").toInt(), 0);
    // 12 teams times 16 rounds gives 192 slots.
    EXPECT_EQ(order.slotCount(), 12 * 16);
    EXPECT_EQ(order.totalRounds(), 16);
    const QStringList first = order.teamsByDraftPosition();
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(order.slot(1)->fantasyTeam, first.first());
    EXPECT_EQ(order.slot(12)->fantasyTeam, first.last());
    // Switchback reverses each round: slot 12 is the last team's round 1 pick and slot 13 is its
    // round 2 pick, so slot 24 returns to the first team.
    EXPECT_EQ(order.slot(13)->fantasyTeam, first.last()); // round 2 turns back
    EXPECT_EQ(order.slot(24)->fantasyTeam, first.first());
    // Every one of the 16 rounds has the same limit of 90.
    for (int round = 1; round <= 16; ++round)
        EXPECT_EQ(order.timeLimit(round), 90) << "round " << round;

    const QString scored = "select count(*) from [Player info] where [year] = 2006 and %1 <> 0";
    // Both point columns must be filled for the 2006 season, for more than 300 and more than 100
    // players respectively.
    EXPECT_GT(db.scalar(scored.arg("[fantasy points]")).toInt(), 300);
    EXPECT_GT(db.scalar(scored.arg("[adjusted fantasy points]")).toInt(), 100);
    // Each position's baseline is its last starter among the 12 teams (the
    // 12th QB, the 24th RB, the 36th WR ...), counted by hand from the 2006
    // master: adjusted points compare the positions fairly.
    const QList<std::pair<QString, double>> baselines{{"QB", 195.86}, {"RB", 158.1}, {"WR", 109.9},
                                                      {"TE", 81.4},   {"K", 122.0},  {"DT", 148.0}};
    // For each position, the first row by rowid is compared with the hand count, within 0.005.
    for (const auto& [code, points] : baselines)
        EXPECT_NEAR(
            db.scalar("select [fp_adjustment] from [scoring system] where [position] = ? order by rowid",
                      {code})
                .toDouble(),
            points, 0.005)
            << code.toStdString();

    // The sample passes the checks for starting a new draft.
    EXPECT_TRUE(DraftMenuChecks::startNewDraft(league, prompter).has_value());
}

// A new folder (missing or empty) gets the sample; a folder that exists keeps
// its leagues, a Sample.vrk of the user's own among them, as they are.
TEST(InstallFolder, OnlyANewFolderGetsTheSample)
{
    TempInstall scratch;
    struct Case
    {
        const char* name;
        QStringList leagues; // already there
        bool created;
    };
    const Case cases[] = {
        {"missing", {}, true},
        {"empty", {}, true},
        {"with a league", {"Vegas2006"}, false},
        {"with a Sample of its own", {"Sample"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spaces become underscores, so "with a league" gives a folder named with_a_league under
        // the scratch path.
        const QString folder = scratch.path() + QString::fromLatin1(c.name).replace(' ', '_');
        // Only the missing case leaves the folder uncreated.
        if (QString::fromLatin1(c.name) != "missing") {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        QMap<QString, QByteArray> before;
        if (!c.leagues.isEmpty()) {
            // A master copy must be in the folder before LeagueCreator can make a league from it.
            ASSERT_TRUE(QFile::copy(TempInstall::builtMasterPath(), folder + "/draft.mdb"));
        }
        for (const QString& name : c.leagues) {
            LeagueCreator(folder + "/").createFile(name);
            // Each league's hash is taken before prepare, to show afterwards that the league kept
            // every byte.
            before[name + ".vrk"] = fileHash(folder + "/" + name + ".vrk");
        }

        const InstallFolder::Result result = InstallFolder::prepare(folder, builtData());
        EXPECT_EQ(result.created, c.created);
        EXPECT_EQ(result.folder, QFileInfo(folder).absoluteFilePath());
        // The help pages are present in every case, and the settings store keeps the folder with a
        // trailing separator.
        EXPECT_TRUE(QFileInfo(folder + "/help/index.html").isFile());
        EXPECT_EQ(Settings::installPathFromStore(), Settings::withTrailingSeparator(result.folder));
        QStringList expected = c.leagues;
        if (c.created)
            expected << "Sample";
        QStringList leagues = QDir(folder).entryList({"*.vrk"}, QDir::Files);
        for (QString& name : leagues)
            name.chop(4);
        EXPECT_EQ(leagues, expected);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(fileHash(folder + "/" + it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(InstallFolder, DataFolderWithoutAMasterIsRefused)
{
    TempInstall scratch;
    const QString folder = scratch.path() + "VORK";
    try {
        // The data folder does not exist, so no master can be found there.
        InstallFolder::prepare(folder, scratch.path() + "nothing");
        FAIL() << "prepared from a folder without a master";
    } catch (const DbError& error) {
        EXPECT_EQ(error.number(), EngineError::FileNotFound);
    }
    // The refusal comes before anything is made: the install folder is not created and rootdir
    // keeps "Error".
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(Settings::readValue("VORK", "rootdir"), "Error");
}

// The program's first start: without rootdir it makes the install folder
// itself; with one, or without its data, it leaves everything to start-up.
TEST(Startup, FirstStartPreparesTheInstallFolder)
{
    TempInstall scratch;
    scratch.setRootDir({});
    const QString folder = scratch.path() + "home/VORK";
    ScriptedPrompter prompter;

    // With no data folder nothing is prepared, and the "Error" value comes back unchanged.
    EXPECT_EQ(Startup::firstStart("Error", {}, folder, prompter), "Error");
    // A stored root other than "Error" is returned as it stands, and the default folder is not
    // made.
    EXPECT_EQ(Startup::firstStart(scratch.path(), builtData(), folder, prompter), scratch.path());
    EXPECT_FALSE(QFileInfo::exists(folder));

    // "Error" plus a data folder makes the folder, stores its absolute path as rootdir and puts
    // the sample in it.
    const std::optional<QString> root = Startup::firstStart("Error", builtData(), folder, prompter);
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(Settings::readValue("VORK", "rootdir"), *root);
    EXPECT_TRUE(QFileInfo(folder + "/Sample.vrk").isFile());
    League league;
    // Start-up from the new root goes to the league chooser.
    EXPECT_EQ(Startup::run(league, prompter, *root), Startup::Action::ShowChooser);

    // A folder that cannot be made is said, and the program ends.
    scratch.setRootDir({});
    // A plain file where a folder is needed makes the folder below it impossible to create.
    QFile blocker(scratch.path() + "file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString impossible = scratch.path() + "file/VORK";
    prompter.expectStartingWith("VORK could not prepare its folder " + impossible + ":\n", "Run-Time Error",
                                Icon::Warning);
    // An empty optional tells the caller to end the program.
    EXPECT_FALSE(Startup::firstStart("Error", builtData(), impossible, prompter));
}

} // namespace
} // namespace vork
