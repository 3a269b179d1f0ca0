/*
 * Routes unexpected database errors to the user. A locked database gets a short notice, a damaged
 * file gets an offer to repair and compact it in place, and anything else is appended to the
 * install folder's error log and shown with its number. runCommand wraps one command in this
 * handling, and it refuses commands that arrive while long work is still running.
 */
#include "base/CommonErrorHandler.h"

#include "base/ErrorLog.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "db/DatabaseRepair.h"
#include "db/DbError.h"

namespace vork {

bool refuseReadOnly(Prompter& prompter, const QString& path, const QString& title)
{
    // Checked before the league is closed, so a refusal leaves the open league usable.
    if (!DatabaseRepair::isReadOnly(path))
        return false;
    prompter.show({DatabaseRepair::readOnlyMessage(path), title, Icon::Warning});
    return true;
}

namespace {

void offerRepair(Prompter& prompter, League& league, const QString& damagedPath)
{
    if (prompter.ask(damagedPath + QStringLiteral(" is a corrupted database.\r\rAttempt to repair?"),
                     kRunTimeErrorTitle) != Answer::Yes)
        return;
    if (refuseReadOnly(prompter, damagedPath, QStringLiteral("Repair Database")))
        return;
    // The open screens keep their reference to the league; closed, it only
    // refuses work until the program is restarted.
    if (league.db)
        league.db->close();
    try {
        DatabaseRepair::repairAndCompact(damagedPath);
    } catch (const DbError& error) {
        prompter.show({QStringLiteral("Repair of %1 failed: %2 (#%3)\r\n\r\nThe file was left as it was.")
                           .arg(damagedPath, error.description(), QString::number(error.number())),
                       QStringLiteral("Repair Database"), Icon::Warning});
        return;
    }
    prompter.show({QStringLiteral("Repair of %1 completed successfully.\r\rPlease restart the application.")
                       .arg(damagedPath),
                   QStringLiteral("Repair Database"), Icon::Information});
}

} // namespace

void commonErrorHandler(Prompter& prompter, League& league, const DbError& error)
{
    if (error.isDamagedFile()) {
        // The error's own path is preferred, with the open league's path as the fallback. With
        // neither path there is nothing to repair, so the error is reported like any other.
        const QString damaged = error.databasePath().isEmpty() ? league.leaguePath : error.databasePath();
        if (!damaged.isEmpty()) {
            offerRepair(prompter, league, damaged);
            return;
        }
    }
    commonErrorHandler(prompter, league, error.number(), error.description());
}

void commonErrorHandler(Prompter& prompter, League& league, int number, const QString& description)
{
    // A lock is neither logged nor given a number; the user only sees that the database is in use.
    if (number == EngineError::Locked) {
        prompter.warn(QStringLiteral("Database is already in use"));
        return;
    }
    QString text = QStringLiteral("Description:  %1 (#%2)").arg(description, QString::number(number));
    // A failed log write is added to the message rather than hidden, so the original error still
    // reaches the user.
    const QString failure = ErrorLog::append(league.installPath, number, description);
    if (!failure.isEmpty())
        text += QStringLiteral("\r\n\r\nThis error could not be recorded in %1 (%2).")
                    .arg(ErrorLog::path(league.installPath), failure);
    prompter.warn(text);
}

bool runCommand(Prompter& prompter, League& league, const std::function<void()>& command)
{
    // An event let through by long work (a timer, a queued call) starts nothing.
    if (WorkInProgress::reentered())
        return false;
    try {
        command();
        return true;
    } catch (const DbError& error) {
        commonErrorHandler(prompter, league, error);
    } catch (const std::exception& error) {
        // Other exceptions are reported under OtherBase with their what() text, decoded from the
        // local 8-bit encoding.
        commonErrorHandler(prompter, league, EngineError::OtherBase, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace vork
