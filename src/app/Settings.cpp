/*
 * Reads and writes the user's native configuration store under the kSection organisation, with
 * each section as its own application. The install folder is saved as an absolute path and read
 * back with a trailing '/'.
 */
#include "app/Settings.h"

#include <QDir>
#include <QSettings>

namespace vork::Settings {

QString readValue(const QString& section, const QString& name)
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, kSection, section);
    const QString value = store.value(name).toString();
    // An empty stored value counts as missing, just like an absent one.
    return value.isEmpty() ? kNotFound : value;
}

void writeRootDir(const QString& installFolder)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kSection, kSection);
    // Made absolute so that a relative folder given at install time still resolves later, whatever
    // the working directory.
    store.setValue(kRootDir, QDir(installFolder).absolutePath());
    store.sync();
}

QString installPathFromStore()
{
    const QString value = readValue(kSection, kRootDir);
    return value == kNotFound ? QString() : withTrailingSeparator(value);
}

QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace vork::Settings
