/*
 * Downloads the update program and its signature from the update server, verifies the signature,
 * and runs the program, which must leave an update file behind. fetchInto does one fetch under the
 * InternetWindow and saves the body, sorting the outcome into Saved, Missing or Failed; for Failed
 * it has already told the user. downloadUpdate first removes earlier copies, then fetches the
 * program and the signature, deletes both when the program cannot be verified, and returns the
 * update file's path only when the run produced it.
 */
#include "net/UpdateDownload.h"

#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "net/HttpGet.h"
#include "net/InternetWindow.h"
#include "net/RunAndWait.h"
#include "net/UpdateServer.h"
#include "ui/BusyCursor.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace vork {

namespace {
const QString kInternetTitle = QStringLiteral("Internet");

enum class Fetched
{
    Saved,
    Missing, // the server has no such file
    Failed   // the user has been told
};

// Fetches one file under the window and saves it whole at `target`.
Fetched fetchInto(Prompter& prompter, InternetWindow& window, const QUrl& url, const QString& target,
                  bool missingIsFailure)
{
    HttpGet get;
    window.watch(get);
    window.showBytes(0);
    // The fetch blocks here while window events keep running, so the window's counter and trace
    // update.
    const HttpGet::Result result = get.fetch(url);
    try {
        if (result.ok()) {
            // The write succeeds only when every byte of the body was written; a failure to save
            // arrives as a DbError.
            FileOps::writeWhole(
                target, [&result](QIODevice& file) { return file.write(result.body) == result.body.size(); });
            return Fetched::Saved;
        }
    } catch (const DbError& error) {
        window.hide();
        prompter.show({QString::number(error.number()) + QStringLiteral(": ") + error.description() +
                           QStringLiteral(".  Please make sure you are currently connected to the Internet."),
                       kInternetTitle, Icon::Warning});
        return Fetched::Failed;
    }
    // With missingIsFailure false, a 404 returns quietly with the window still shown, leaving the
    // caller to decide.
    if (result.code == NetCode::NotFound && !missingIsFailure)
        return Fetched::Missing;
    window.hide();
    // Only connection failures get the numbered message. A 404 that counts as failure, an HTTP
    // status or a bad reply all get the plain "did not complete" warning.
    if (result.code == NetCode::CannotConnect)
        prompter.show({QString::number(result.error) + QStringLiteral(": ") + result.text +
                           QStringLiteral(".  Please make sure you are currently connected to the Internet."),
                       kInternetTitle, Icon::Warning});
    else
        prompter.show({QStringLiteral("Download did NOT complete!"), QStringLiteral("Error"), Icon::Warning});
    return Fetched::Failed;
}
} // namespace

std::optional<QString> downloadUpdate(Prompter& prompter, const QString& server, const QString& installPath,
                                      const QString& expert, QWidget* parent,
                                      const UpdateSignature::PublicKey& publicKey)
{
    // Nothing else starts while the program comes and runs.
    WorkInProgress::Scope work;
    WorkInProgress::EventsOnTop onTop;
    BusyCursor busy;
    const QString program = installPath + UpdateServer::kLocalProgram;
    const QString signature = program + UpdateServer::kSignatureSuffix;
    // Removing both first means a file found later can only be one this call saved.
    QFile::remove(program);
    QFile::remove(signature);

    // Only the program this download saved may run, never one left behind.
    bool downloaded = false;
    bool signed_ = false;
    {
        InternetWindow window(parent);
        window.show();
        window.trace(QStringLiteral("Connecting..."));
        const QUrl url = updateFileUrl(server, UpdateServer::updateProgramPath(expert));
        // The program itself must exist, so a 404 for it is a failure with a message.
        if (fetchInto(prompter, window, url, program, true) == Fetched::Saved) {
            const QUrl signatureUrl = updateFileUrl(server, UpdateServer::updateProgramPath(expert) +
                                                                UpdateServer::kSignatureSuffix);
            const Fetched fetched = fetchInto(prompter, window, signatureUrl, signature, false);
            // A failed signature fetch deletes the program. A missing signature keeps it as
            // downloaded but unsigned, so the check below deletes it with its own message.
            if (fetched == Fetched::Failed) {
                QFile::remove(program);
            } else {
                downloaded = true;
                signed_ = fetched == Fetched::Saved;
                window.trace(QStringLiteral("Disconnecting..."));
            }
        }
        window.hide();
    }

    if (!downloaded || !QFileInfo::exists(program)) {
        prompter.inform(program +
                        QStringLiteral(" not found.\r\rPlayer database was NOT downloaded successfully"));
        return std::nullopt;
    }
    // The program runs only when a signature was saved and matches under publicKey.
    if (!signed_ || !UpdateSignature::verifyFile(program, signature, publicKey)) {
        QFile::remove(program);
        QFile::remove(signature);
        prompter.inform(
            QStringLiteral("The downloaded program ") + program +
                QStringLiteral(" could not be verified as the vendor's (its signature is missing or "
                               "does not match), so it was deleted without being run.\r\rPlayer "
                               "database was NOT downloaded successfully"),
            kInternetTitle);
        return std::nullopt;
    }

    const QString updateFile = installPath + UpdateServer::updateFileName(expert);
    // An update file of an earlier download must not pass for this one's.
    QFile::remove(updateFile);
    // The owner's execute bit is added so the saved file can be started.
    QFile::setPermissions(program,
                          QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // The exit code is not used; success is judged only by whether the update file now exists.
    runAndWait(program, {QStringLiteral("/auto"), installPath});
    if (!QFileInfo::exists(updateFile)) {
        prompter.show({QStringLiteral("The file ") + updateFile + QStringLiteral(" does not exist"),
                       QStringLiteral("File Message"), Icon::Information});
        return std::nullopt;
    }
    return updateFile;
}

} // namespace vork
