// vork-cli check-version: asks the update server whether a newer program is
// published, as "Check For Software Upgrade" does.
#include "cli/CliSupport.h"
#include "net/UpdateServer.h"
#include "net/VersionCheck.h"

namespace vork::cli {

int cmdCheckVersion(const Context& ctx, QStringList args)
{
    // Allows only --server, with one value, and no positional arguments.
    checkOptions(QStringLiteral("check-version"), args, {}, {{QStringLiteral("--server"), 1}}, 0);
    // A --server on the command line is used in place of the server from the settings.
    const QString server = args.contains(QStringLiteral("--server"))
                               ? optionValue(args, QStringLiteral("--server"))
                               : UpdateServer::fromSettings();
    const QString localVersion = QStringLiteral(VORK_VERSION);
    VersionCheck check;
    check.setAddress(server, UpdateServer::kProgramVersionPath);
    check.setLocalVersion(localVersion);
    const VersionCheckResult result = check.checkNow();
    // The boxes break lines with carriage returns; a terminal wants line feeds.
    const auto lines = [](QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    // Newer and Same exit with 0; Failed falls through to the error messages below.
    switch (result.outcome) {
    case VersionCheckResult::Outcome::Newer:
        // trimmed drops the line feeds left at either end after the carriage returns are replaced.
        ctx.out << lines(UpdateServer::programNewerMessage(result.remote, localVersion)).trimmed() << '\n';
        return 0;
    case VersionCheckResult::Outcome::Same:
        ctx.out << lines(UpdateServer::programSameMessage()) << '\n';
        return 0;
    case VersionCheckResult::Outcome::Failed:
        break;
    }
    // An empty server gets its own hint. Codes accepted by isShownFailure get the connection
    // message, and every other code gets a plain failure line. All three exit with 1.
    if (server.isEmpty())
        ctx.err << "error: " << UpdateServer::kCannotConnect
                << " (no update server: give --server URL or set updateServer in the settings)\n";
    else if (UpdateServer::isShownFailure(result.code))
        ctx.err << "error: " << UpdateServer::kCannotConnect << " (code " << result.code << ")\n";
    else
        ctx.err << "error: the version check failed (code " << result.code << ")\n";
    return 1;
}

} // namespace vork::cli
