/*
 * Takes a cold start from the store's rootdir value to either an opened league or the chooser.
 * firstStart may prepare an install folder on a brand-new setup. run then reads the master
 * database for the startup choice and fills league.installPath and leagueFileName.
 * LeagueOpener::open checks the chosen file's existence, schema and season before it becomes
 * league.db. Errors that mean a file is missing become a plain "can not find" message; all others
 * go to the common error handler.
 */
#include "app/Startup.h"

#include "app/InstallFolder.h"
#include "app/MasterDb.h"
#include "app/Settings.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Positions.h"
#include "db/SchemaVersion.h"
#include "league/LeagueSettings.h"

#include <QFileInfo>

namespace vork {

namespace {
// Error numbers reported to the user as a missing file rather than passed to the common handler.
bool isFileNotFound(int number)
{
    // 3024 is what the engine reports for a missing file in a valid folder;
    // to the user it is the same "can not find" as a bad path.
    return number == EngineError::InvalidPath || number == EngineError::PathNotFound ||
           number == EngineError::CouldNotFindFile;
}
} // namespace

QString Startup::missingRootDirMessage()
{
    return QStringLiteral("Can not find the entry '%1' in section '%2' of the Windows Registry")
        .arg(Settings::kRootDir, Settings::kSection);
}

QString Startup::installFailedMessage(const QString& folder, const QString& reason)
{
    return QStringLiteral("VORK could not prepare its folder %1:\n%2").arg(folder, reason);
}

std::optional<QString> Startup::firstStart(const QString& rootDirValue, const QString& dataFolder,
                                           const QString& folder, Prompter& prompter)
{
    // An existing rootdir is never replaced. Without a data folder nothing can be prepared, so
    // kNotFound passes through unchanged for run() to report.
    if (rootDirValue != Settings::kNotFound || dataFolder.isEmpty())
        return rootDirValue;
    try {
        // The path of the prepared folder becomes the rootdir value.
        return InstallFolder::prepare(folder, dataFolder).folder;
    } catch (const DbError& error) {
        prompter.warn(installFailedMessage(folder, error.description()));
        return std::nullopt;
    }
}

Startup::Action Startup::run(League& league, Prompter& prompter, const QString& rootDirValue)
{
    league.recommendationBasis = 0;
    if (rootDirValue == Settings::kNotFound) {
        prompter.warn(missingRootDirMessage());
        return Action::EndProgram;
    }
    // Stored with a trailing '/' because every later path is built by appending a file name to
    // installPath.
    league.installPath = Settings::withTrailingSeparator(rootDirValue);
    try {
        MasterDb master(league.masterPath());
        // Called before read(), so that the row read() looks at exists.
        master.ensureDefaultRow();
        const MasterDb::StartupChoice choice = master.read();
        league.leagueFileName = choice.fileName;
        // When the master's choice is automatic, the named league opens without asking; otherwise
        // the chooser is shown with leagueFileName already set.
        return choice.automatic ? Action::OpenLeague : Action::ShowChooser;
    } catch (const DbError& error) {
        if (isFileNotFound(error.number()))
            prompter.warn(QStringLiteral("Can not find the database ") + league.masterPath());
        else
            commonErrorHandler(prompter, league, error);
        // Every failure to read the master ends the program, since there is no league to fall back
        // on.
        return Action::EndProgram;
    }
}

QString LeagueOpener::wrongSeasonMessage(int season)
{
    return QStringLiteral("This league database holds no players of its season, %1: it was not created with "
                          "VORK or it is damaged, and it will not work in this version.  You will need to "
                          "create a new league database, and then use "
                          "the 'Import League Info' option (on the 'League Maintenance' menu) to transfer "
                          "your league info from "
                          "this database to the new league database.")
        .arg(season);
}

LeagueOpener::Outcome LeagueOpener::open(League& league, const QString& fileName, Prompter& prompter,
                                         const ProgressFn& progress)
{
    // The progress callback may be empty; report then does nothing.
    const auto report = [&progress](int percent) {
        if (progress)
            progress(percent);
    };
    league.leaguePath = league.installPath + fileName;
    // Fixed percentages along the way keep a splash bar moving; they mark steps, not measured
    // work.
    report(10);
    report(20);
    report(30);
    // An empty name would make leaguePath the folder itself, so it is refused along with any name
    // that is not a file. Both cases go back to the chooser rather than ending the program.
    if (fileName.isEmpty() || !QFileInfo(league.leaguePath).isFile()) {
        prompter.warn(QStringLiteral("The file %1 does not exist in the directory %2")
                          .arg(fileName, league.installPath));
        return Outcome::ShowChooser;
    }
    try {
        // Held in a local until it proves to be a league of this season, so a
        // refused file never becomes the open league.
        auto db = Database::open(league.leaguePath, OpenMode::Shared);
        // Checked before anything is read from the file, so a file with a newer schema is neither
        // read nor upgraded.
        if (SchemaVersion::isTooNew(*db)) {
            prompter.warn(SchemaVersion::tooNewMessage(fileName), SchemaVersion::tooNewTitle());
            return Outcome::ShowChooser;
        }
        report(40);
        const auto info = db->firstRow(QStringLiteral("League Info"));
        // An empty League Info table is raised as a DbError so it takes the same path as an engine
        // error: the common handler shows it, then the chooser.
        if (!info)
            throw DbError(EngineError::NoCurrentRecord,
                          QStringLiteral("No current record (league info is empty)"));
        report(50);
        // A league opens for any season it holds players of.
        const int season = info->value(QStringLiteral("current year")).toInt();
        if (!holdsSeason(*db, season)) {
            prompter.warn(wrongSeasonMessage(season));
            return Outcome::ShowChooser;
        }
        // The upgrade runs only after the season check, so a refused file is left as it was.
        SchemaVersion::upgrade(*db);
        loadProgramValues(*db, league);
        // Report output and copies are reset to 1 each time a league is opened.
        league.reportOutput = 1;
        league.reportCopies = 1;
        report(60);
        report(70);
        league.leagueFileName = fileName;
        // Only here, with every check passed, does the database replace the open league.
        league.db = std::move(db);
        report(80);
        report(90);
        report(100);
        return Outcome::Opened;
    } catch (const DbError& error) {
        if (isFileNotFound(error.number())) {
            prompter.warn(QStringLiteral("Can not find the database ") + league.leaguePath);
            return Outcome::EndProgram;
        }
        // A missing table means the file is not a league database at all; like a missing file,
        // this ends the program rather than returning to the chooser.
        if (error.number() == EngineError::TableNotFound ||
            error.number() == EngineError::TableNotFoundInStatement) {
            prompter.warn(league.leaguePath + QStringLiteral(" is not a valid VORK database"));
            return Outcome::EndProgram;
        }
        commonErrorHandler(prompter, league, error);
        return Outcome::ShowChooser;
    }
}

} // namespace vork
