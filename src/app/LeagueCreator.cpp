/*
 * Creates a league database by copying a season's master database and clearing its league data. It
 * also holds the name rules and messages that the dialog and other callers share. createFile()
 * checks the name, builds the new league in a scratch file beside the target and moves it into
 * place only after every step succeeded, removing the scratch file on any failure.
 * createInteractively() wraps it in the dialog's questions in a fixed order and maps each stopping
 * point to an Outcome.
 */
#include "app/LeagueCreator.h"

#include "app/Masters.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/FileOps.h"
#include "draft/DraftBook.h"

#include <QFile>
#include <QFileInfo>

namespace vork {

const QString& LeagueCreator::forbiddenCharacters()
{
    static const QString chars = QStringLiteral(".:;\"/\\[]<>+=,?*|'");
    return chars;
}

bool LeagueCreator::isForbidden(QChar c)
{
    // Control characters (tab, line breaks) have no place in a file name either.
    return forbiddenCharacters().contains(c) || c.category() == QChar::Other_Control;
}

QString LeagueCreator::withoutForbiddenCharacters(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (!isForbidden(c))
            out += c;
    }
    return out;
}

const QString& LeagueCreator::dialogTitle()
{
    static const QString title = QStringLiteral("Create New League Database");
    return title;
}

QString LeagueCreator::nameProblem(const QString& name) const
{
    // Checked in this order, so a blank name is reported first. The length is counted in UTF-8
    // bytes: 126 two-byte characters (252 bytes) are too long, while 251 ASCII letters pass.
    if (name.isEmpty())
        return QStringLiteral("The league name is blank, please enter");
    if (name.contains(QLatin1Char(' ')))
        return QStringLiteral("You cannot have spaces in the new league file name");
    if (name.toUtf8().size() > kMaxNameBytes)
        return QStringLiteral("The league name is too long (at most %1 characters)").arg(kMaxNameBytes);
    return {};
}

QString LeagueCreator::masterPath() const
{
    if (const QString found = Masters::pathOf(m_installPath, m_season); !found.isEmpty())
        return found;
    // None installed: the name the missing-file message gives.
    return m_installPath +
           (m_season == 0 ? QStringLiteral("draft.mdb") : QStringLiteral("draft%1.mdb").arg(m_season));
}

QString LeagueCreator::targetPath(const QString& name) const
{
    // The install path is joined without a separator, so it must end with one.
    return m_installPath + name + QStringLiteral(".vrk");
}

QString LeagueCreator::missingMasterMessage() const
{
    return QStringLiteral(
               "The file %1 is missing.  This file needs to exist in order to create another league "
               "database.  Re-installing VORK will create this file.")
        .arg(masterPath());
}

QString LeagueCreator::invalidNameMessage(const QString& name)
{
    return name + QStringLiteral(" is not a valid DOS file name");
}

QString LeagueCreator::confirmQuestion(const QString& name)
{
    return QStringLiteral("Are you sure you want to create a new league database called '%1'?").arg(name);
}

QString LeagueCreator::overwriteQuestion(const QString& name)
{
    return QStringLiteral(
               "There already is a league database with the name '%1'.\r\nDo you want to overwrite it?")
        .arg(name);
}

void LeagueCreator::createFile(const QString& name, const std::function<void(Database&)>& fill) const
{
    // Names that the key filter would have dropped cannot come from the
    // screen; from anywhere else they are not valid file names.
    if (!nameProblem(name).isEmpty() || withoutForbiddenCharacters(name) != name ||
        !FileOps::isValidFileName(name + QStringLiteral(".vrk")) || name.trimmed() != name)
        throw DbError(EngineError::BadFileName, QStringLiteral("Bad file name '%1'").arg(name));
    const QString target = targetPath(name);
    FileOps::removeStaleScratchFiles(QFileInfo(target).absolutePath());
    const QString scratch = FileOps::scratchPathBeside(target);
    const QString master = masterPath();
    try {
        FileOps::copyFile(master, scratch);
        {
            std::unique_ptr<Database> db;
            try {
                db = Database::open(scratch, OpenMode::Exclusive);
                Transaction transaction(*db);
                DraftBook book(*db);
                // The clearing steps share one transaction, committed only after the last of them.
                book.releaseForNewDraft(true);
                db->exec(QStringLiteral("delete from [fantasy team names]"));
                book.setNotStarted();
                book.replaceOrder({});
                db->exec(QStringLiteral("update [league info] set [league name] = ?"), {name});
                transaction.commit();
            } catch (DbError& error) {
                // The scratch file is a byte copy of the master: damage found in
                // it is the master's, and the scratch file is about to go.
                if (error.databasePath() == scratch)
                    error.inDatabase(master);
                throw;
            }
            // fill runs after the commit, on the still-open database, and before the file is
            // moved; if it throws, the scratch file is still discarded.
            if (fill)
                fill(*db);
        }
        // The database went out of scope at the end of the block above, so it is closed before its
        // file is moved over the target.
        FileOps::replaceFile(scratch, target);
    } catch (...) {
        QFile::remove(scratch);
        // The journal file that may accompany the scratch database is removed as well.
        QFile::remove(scratch + QStringLiteral("-journal"));
        throw;
    }
}

LeagueCreator::Outcome
LeagueCreator::createInteractively(const QString& name, Prompter& prompter,
                                   const std::function<void(const DbError&)>& unexpected) const
{
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        prompter.inform(problem);
        return Outcome::Refused;
    }
    if (prompter.ask(confirmQuestion(name), dialogTitle()) != Answer::Yes)
        return Outcome::Declined;
    // Checked only after confirmation; a missing master ends the dialog (Abandoned) instead of
    // leaving it open.
    if (!QFileInfo(masterPath()).isFile()) {
        prompter.show({missingMasterMessage(), dialogTitle(), Icon::Warning, Buttons::Ok, Answer::Ok});
        return Outcome::Abandoned;
    }
    // Only an existing league file triggers the overwrite question; answering No keeps the dialog
    // open.
    if (QFileInfo::exists(targetPath(name)) &&
        prompter.ask(overwriteQuestion(name), dialogTitle()) != Answer::Yes)
        return Outcome::Declined;
    try {
        createFile(name);
        return Outcome::Created;
    } catch (const DbError& error) {
        // Errors about the name or its path become the invalid-name warning and send the user back
        // to the name. Every other database error goes to the caller's handler.
        if (error.number() == EngineError::BadFileName || error.number() == EngineError::InvalidPath) {
            prompter.warn(invalidNameMessage(name));
            return Outcome::Refused;
        }
        unexpected(error);
        return Outcome::Failed;
    }
}

} // namespace vork
