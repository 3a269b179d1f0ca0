#include "app/BackupRestore.h"

#include "base/CommonErrorHandler.h"
#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/Schema.h"
#include "db/SchemaVersion.h"
#include "league/LeagueSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vork {

namespace {

const QString kFileMessage = QStringLiteral("File Message");

QString titleOf(BackupRestore::Direction direction)
{
    return direction == BackupRestore::Direction::Backup ? QStringLiteral("Backup")
                                                         : QStringLiteral("Restore");
}

// The tables every league file holds, from the schema this program builds.
QStringList leagueTables()
{
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\\[([^\\]]+)\\]"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const QString& statement : leagueSchemaStatements()) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch())
            tables << match.captured(1);
    }
    return tables;
}

// A connection that keeps other programs from changing `path` while it is
// copied: a read lock on the league being backed up, the write lock on the
// league being replaced. A file too damaged to be opened is copied without
// one; a file another program holds is reported as locked.
std::unique_ptr<Database> hold(const QString& path, BackupRestore::Direction direction)
{
    try {
        if (direction == BackupRestore::Direction::Restore)
            return Database::open(path, OpenMode::Recovery);
        auto db = Database::open(path, OpenMode::ReadOnly);
        db->exec(QStringLiteral("begin"));
        db->scalar(QStringLiteral("select count(*) from sqlite_master"));
        return db;
    } catch (const DbError& error) {
        if (error.number() == EngineError::Locked)
            throw;
        return nullptr;
    }
}

} // namespace

BackupRestore::BackupRestore(League& league, Prompter& prompter, Direction direction)
    : m_league(league), m_prompter(prompter), m_direction(direction)
{}

QString BackupRestore::copyPathIn(const QString& folder, const QString& fileName)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

bool BackupRestore::sameFolder(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

QString BackupRestore::leagueProblem(const QString& path)
{
    std::unique_ptr<Database> db;
    QStringList missing;
    bool tooNew = false;
    try {
        db = Database::open(path, OpenMode::ReadOnly);
        for (const QString& table : leagueTables()) {
            if (!db->tableExists(table))
                missing << QLatin1Char('[') + table + QLatin1Char(']');
        }
        tooNew = SchemaVersion::isTooNew(*db);
    } catch (const DbError& error) {
        return QStringLiteral("it can not be read as a database (%1)").arg(error.description());
    }
    if (!missing.isEmpty())
        return QStringLiteral("it lacks the league's tables %1").arg(missing.join(QStringLiteral(", ")));
    // This program would refuse to open it afterwards.
    if (tooNew)
        return QStringLiteral("it was made by a newer version of VORK");
    try {
        const QStringList problems = db->integrityProblems();
        if (!problems.isEmpty())
            return QStringLiteral("it is damaged (%1)").arg(problems.first());
    } catch (const DbError& error) {
        return QStringLiteral("it is damaged (%1)").arg(error.description());
    }
    return {};
}

QString BackupRestore::successText(Direction direction)
{
    return direction == Direction::Backup ? QStringLiteral("Database successfully backed up")
                                          : QStringLiteral("Database successfully restored");
}

bool BackupRestore::refuse(const QString& folder, const QString& other)
{
    const bool backup = m_direction == Direction::Backup;
    const QString& name = m_league.leagueFileName;
    if (backup) {
        if (QFileInfo::exists(other) &&
            m_prompter.show({QStringLiteral("The file ") + name + QStringLiteral(" already exists on ") +
                                 folder +
                                 QStringLiteral("\r\n\r\nChoose OK to replace file, Cancel to stop."),
                             kFileMessage, Icon::Information, Buttons::OkCancel, Answer::Ok}) != Answer::Ok)
            return true;
        return false;
    }
    if (!QFileInfo::exists(other)) {
        m_prompter.inform(QStringLiteral("The file ") + name + QStringLiteral(" does not exist on ") + folder,
                          kFileMessage, Icon::Information);
        return true;
    }
    // Whatever replaces the league must be one: the current league stays
    // as it is otherwise.
    if (const QString problem = leagueProblem(other); !problem.isEmpty()) {
        m_prompter.show({QStringLiteral("The file %1 on %2 can not be restored: %3.\r\n\r\nThe current "
                                        "league was left as it was.")
                             .arg(name, folder, problem),
                         titleOf(m_direction), Icon::Warning});
        return true;
    }
    return refuseReadOnly(m_prompter, m_league.leaguePath, titleOf(m_direction));
}

void BackupRestore::copy(const QString& other)
{
    const auto held = hold(m_league.leaguePath, m_direction);
    if (m_direction == Direction::Backup) {
        FileOps::copyFileWhole(m_league.leaguePath, other);
        return;
    }
    // A league too damaged to be opened had its unfinished change left
    // behind; played onto the restored file it would damage that too.
    if (!held)
        QFile::remove(m_league.leaguePath + QStringLiteral("-journal"));
    FileOps::copyFileWhole(other, m_league.leaguePath);
}

BackupRestore::Outcome BackupRestore::run(const QString& folder)
{
    const bool backup = m_direction == Direction::Backup;
    const QString title = titleOf(m_direction);
    // The league's own folder too: from vork-cli it may lie outside the install folder.
    if (sameFolder(folder, m_league.installPath) ||
        sameFolder(folder, QFileInfo(m_league.leaguePath).absolutePath())) {
        m_prompter.show({backup ? QStringLiteral("You can not backup the file to the same directory")
                                : QStringLiteral("You can not restore the file from the same directory"),
                         QStringLiteral("Error"), Icon::Warning});
        return Outcome::Refused;
    }
    const QString question = backup ? QStringLiteral("Are you sure you want to backup the file to ")
                                    : QStringLiteral("Are you sure you want to restore the file from ");
    if (m_prompter.ask(question + folder + QLatin1Char('?'), title) != Answer::Yes)
        return Outcome::Refused;
    const QString other = copyPathIn(folder, m_league.leagueFileName);
    if (refuse(folder, other))
        return Outcome::Refused;

    // Nothing may start a command or close a screen while the league is closed.
    WorkInProgress::Scope working;
    if (m_beforeClosing)
        m_beforeClosing();
    if (m_league.db)
        m_league.db->close();
    const DiskErrors::Outcome copied =
        DiskErrors::runStep(m_prompter, m_league, DiskErrors::driveOf(folder), [&] { copy(other); });
    if (copied == DiskErrors::Outcome::Done)
        m_prompter.inform(successText(m_direction), title, Icon::Information);
    // Opened again whatever happened to the copy.
    const bool reopened = runCommand(m_prompter, m_league, [&] {
        if (!m_league.db)
            return;
        m_league.db->reopen();
        if (backup || copied != DiskErrors::Outcome::Done)
            return;
        // The values of the file now open, brought to this program's layout
        // as opening it would; its draft is checked again before a change.
        SchemaVersion::upgrade(*m_league.db);
        loadProgramValues(*m_league.db, m_league);
        m_league.draftCheckedDb = nullptr;
        m_league.draftCheckedVersion = -1;
    });
    return copied == DiskErrors::Outcome::Done && reopened ? Outcome::Copied : Outcome::Stopped;
}

} // namespace vork
