#include "TempInstall.h"

#include "app/LeagueCreator.h"
#include "app/Settings.h"
#include "db/FileOps.h"

#include <QSettings>

namespace vork::test {

TempInstall::TempInstall()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    FileOps::copyFile(builtMasterPath(), masterPath());
}

QString TempInstall::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempInstall::builtMasterPath()
{
    return QStringLiteral(VORK_BUILT_MASTER_DB);
}

QString TempInstall::createLeague(const QString& name) const
{
    LeagueCreator(path()).createFile(name);
    return file(name + QStringLiteral(".vrk"));
}

void TempInstall::setRootDir(const QString& value) const
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, Settings::kSection, Settings::kSection);
    if (value.isEmpty())
        store.remove(Settings::kRootDir);
    else
        store.setValue(Settings::kRootDir, value);
    store.sync();
}

} // namespace vork::test
