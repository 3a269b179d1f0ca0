/*
 * Maps an expert to the server and local file names of its updates, reads the server's address
 * from the settings store, and builds the texts the version checks show. Each per-expert choice
 * rests on one test: only an exact match with the second expert picks the names ending in 2, so
 * any other text, the first expert's or an empty one alike, gets the plain names.
 */
#include "net/UpdateServer.h"

#include <QSettings>

namespace vork::UpdateServer {

namespace {
// Exact, case-sensitive comparison with no trimming, so a name with a stray space falls to the
// first expert's files.
bool isSecondExpert(const QString& expert)
{
    return expert == kSecondExpert;
}
} // namespace

QString projectionsVersionPath(const QString& expert)
{
    return isSecondExpert(expert) ? QStringLiteral("/vorkprojectionsvercheck2.txt")
                                  : QStringLiteral("/vorkprojectionsvercheck.txt");
}

QString updateProgramPath(const QString& expert)
{
    return isSecondExpert(expert) ? QStringLiteral("/vorkupd2.exe") : QStringLiteral("/vorkupd.exe");
}

QString updateFileName(const QString& expert)
{
    return isSecondExpert(expert) ? QStringLiteral("vorkupd2.vkx") : QStringLiteral("vorkupd.vkx");
}

QString fromSettings()
{
    // The store of app/Settings (organisation and section "VORK"), read here
    // because the network layer sits below the application's.
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VORK"),
                          QStringLiteral("VORK"));
    // Trimmed so a value stored with spaces still forms a usable address; a missing key gives an
    // empty text.
    return store.value(kSettingName).toString().trimmed();
}

QString programNewerMessage(const PublishedVersion& remote, const QString& localVersion)
{
    return QStringLiteral("A new version of VORK is available!\n\nVersion available is SR ") +
           remote.version + QStringLiteral(", Current Version is SR ") + localVersion +
           QStringLiteral("\n\nDownload URL set to : ") + remote.downloadAddress + QStringLiteral("\n\n") +
           remote.text1 + QStringLiteral("\n\n") + remote.text2;
}

QString programSameMessage()
{
    return QStringLiteral("You have the latest version of the VORK software.\r\rNOTE: To get the latest stat "
                          "projections, choose\r'Update Stat Projections' on the main menu.");
}

QString projectionsNewerMessage(const PublishedVersion& remote)
{
    return QStringLiteral("New stat projections (") + remote.version + QStringLiteral(") are available!");
}

QString projectionsSameMessage()
{
    return QStringLiteral(
        "You already have the latest stat projections!\r\rNOTE: In order for this check to work "
        "correctly,\rmake sure your default browser is set to check\rfor newer versions of web "
        "pages on every visit\rto a page.");
}

// Only these two codes reach the user; a bad reply (NetCode::BadReply) or any other HTTP status
// passes silently.
bool isShownFailure(int code)
{
    return code == NetCode::CannotConnect || code == NetCode::NotFound;
}

} // namespace vork::UpdateServer
