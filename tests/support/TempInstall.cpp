/*
 * Builds a throwaway install folder for tests and keeps the settings store away from the user's
 * own. The constructor saves the earlier $XDG_CONFIG_HOME, points the store at a private temporary
 * folder, then copies the built masters and report layouts in; the destructor puts the earlier
 * folder back. createLeague and openLeague make league files from the copied master, and
 * setRootDir writes the rootdir value into the redirected store.
 */
#include "TempInstall.h"

#include "app/LeagueCreator.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/FileOps.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSettings>

namespace vork::test {

TempInstall::TempInstall(const QList<int>& moreSeasons)
    : m_previousConfig(qEnvironmentVariable("XDG_CONFIG_HOME"))
{
    // The earlier value was read in the initializer, before this call overwrites the variable, so
    // the destructor can restore it.
    useConfigFolder(m_config.path());
    FileOps::copyFile(builtMasterPath(), masterPath());
    // Each extra season is copied as draftNNNN.mdb beside draft.mdb: 2025 gives draft2025.mdb.
    for (int season : moreSeasons)
        FileOps::copyFile(builtMasterPath(season), file(QStringLiteral("draft%1.mdb").arg(season)));
    // The report layouts sit beside the masters, as an install puts them.
    const QDir data(QStringLiteral(VORK_BUILT_DATA));
    for (const QString& layout : data.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        FileOps::copyFile(data.filePath(layout), file(layout));
}

TempInstall::~TempInstall()
{
    useConfigFolder(m_previousConfig);
}

void TempInstall::useConfigFolder(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    // Both formats are pointed at the folder, so a store opened in either format lands there.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

QString TempInstall::path() const
{
    // The trailing slash lets callers append a file name directly, as file() does.
    return m_dir.path() + QLatin1Char('/');
}

QString TempInstall::builtMasterPath(int season)
{
    // Any season other than 2025, the default 2006 included, gives the 2006 master.
    return season == 2025 ? QStringLiteral(VORK_BUILT_MASTER_2025_DB) : QStringLiteral(VORK_BUILT_MASTER_DB);
}

QString TempInstall::createLeague(const QString& name, int season) const
{
    // The path returned is built from the name, as path() plus NAME.vrk.
    LeagueCreator(path(), season).createFile(name);
    return file(name + QStringLiteral(".vrk"));
}

namespace {
// Opening a fresh league shows nothing; any box would be a failure.
class NoPrompts : public Prompter
{
public:
    Answer show(const Message& message) override
    {
        // Any box fails the test, and the Ok answer lets the open carry on so the failure is
        // reported rather than blocking.
        ADD_FAILURE() << "Unexpected prompt: " << message.text.toStdString();
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void beep() override {}
};
} // namespace

void TempInstall::openLeague(League& league, const QString& name) const
{
    // The opener is given only the file name, so the file must exist and installPath must be set
    // before it runs.
    createLeague(name);
    league.installPath = path();
    NoPrompts prompter;
    // ASSERT_EQ in a void function returns from it on failure; the calling test then continues
    // unless it checks for a fatal failure.
    ASSERT_EQ(LeagueOpener::open(league, name + QStringLiteral(".vrk"), prompter),
              LeagueOpener::Outcome::Opened);
}

void TempInstall::setRootDir(const QString& value) const
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, Settings::kSection, Settings::kSection);
    // An empty value removes the key rather than storing an empty string.
    if (value.isEmpty())
        store.remove(Settings::kRootDir);
    else
        store.setValue(Settings::kRootDir, value);
    // Writing the store out now lets a child process started next read the value.
    store.sync();
}

} // namespace vork::test
