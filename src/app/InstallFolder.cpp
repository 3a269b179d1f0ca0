/*
 * Sets up the user's install folder from the program's data folder and records it as the root
 * folder. prepare() checks that the data folder holds the master database and creates the target.
 * It then copies subfolders over whatever is there and top-level files only where absent. The
 * sample league is added only to a folder that was missing or empty.
 */
#include "app/InstallFolder.h"

#include "app/SampleLeague.h"
#include "app/Settings.h"
#include "db/DbError.h"
#include "db/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace vork {

namespace {
const QString kMaster = QStringLiteral("draft.mdb");
}

InstallFolder::Result InstallFolder::prepare(const QString& folder, const QString& dataFolder)
{
    const QDir source(dataFolder);
    if (!QFileInfo(source.filePath(kMaster)).isFile())
        throw DbError(EngineError::FileNotFound,
                      QStringLiteral("The folder %1 holds no master database (%2)").arg(dataFolder, kMaster));
    Result result;
    result.folder = QFileInfo(folder).absoluteFilePath();
    const QDir target(result.folder);
    // Hidden and system entries count, so a folder holding only a hidden file is not treated as
    // new.
    result.created = !target.exists() ||
                     target.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!QDir().mkpath(result.folder))
        throw DbError(EngineError::PathNotFound,
                      QStringLiteral("Cannot create the folder %1").arg(result.folder));

    // Each file is copied whole or not at all: a full disk leaves the one
    // already there as it was.
    const QStringList entries = source.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QFileInfo from(source.filePath(entry));
        const QString to = target.filePath(entry);
        if (from.isDir()) {
            QDir().mkpath(to);
            // Only the files directly inside each subfolder are copied, and they replace existing
            // copies; deeper folders are not walked.
            for (const QString& file : QDir(from.filePath()).entryList(QDir::Files)) {
                FileOps::copyFileWhole(QDir(from.filePath()).filePath(file), QDir(to).filePath(file));
                ++result.filesCopied;
            }
        } else if (!QFileInfo::exists(to)) {
            FileOps::copyFileWhole(from.filePath(), to);
            ++result.filesCopied;
        }
    }
    if (result.created)
        SampleLeague::create(Settings::withTrailingSeparator(result.folder), SampleLeague::name());
    Settings::writeRootDir(result.folder);
    return result;
}

QString InstallFolder::dataFolderBeside(const QString& binFolder)
{
    // Installed: P/bin and P/share/vork; built: build/src and build/install-data.
    for (const QString& relative : {QStringLiteral(VORK_DATA_FROM_BIN), QStringLiteral("../install-data")}) {
        const QString candidate = QDir::cleanPath(QDir(binFolder).filePath(relative));
        if (QFileInfo(QDir(candidate).filePath(kMaster)).isFile())
            return candidate;
    }
    return {};
}

QString InstallFolder::defaultFolder()
{
    const QString chosen = qEnvironmentVariable("VORK_HOME");
    // An empty VORK_HOME counts as unset.
    return chosen.isEmpty() ? QDir::home().filePath(QStringLiteral("VORK")) : chosen;
}

} // namespace vork
