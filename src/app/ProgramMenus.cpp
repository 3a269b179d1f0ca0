/*
 * Assembles the program's MenuTargets by passing one collection through each subsystem's register
 * function in turn. It also supplies the projection-update targets with the network and
 * import-studio hooks they call. Every hook takes its MenuContext at call time, so the server
 * address is read from settings and the window in front is looked up on each use, not once when
 * the targets are built.
 */
#include "app/ProgramMenus.h"

#include "base/League.h"
#include "draftroom/DraftMenuTargets.h"
#include "exchange/ExchangeMenuTargets.h"
#include "exchange/ImportStudio.h"
#include "exchange/ProjectionUpdateTargets.h"
#include "leaguesetup/LeagueMenuTargets.h"
#include "net/NetMenuTargets.h"
#include "net/UpdateDownload.h"
#include "net/UpdateServer.h"
#include "net/VersionCheckCommands.h"
#include "reports/ReportingMenu.h"
#include "scoring/ScoringMenuTargets.h"
#include "stats/StatsMenuTargets.h"
#include "ui/MenuTargets.h"

#include <QDesktopServices>
#include <QUrl>

namespace vork {

namespace {
// The stat prompt's Internet method and checks go to the update server; its
// table files go to the import studio.
ProjectionUpdateHooks projectionUpdateHooks()
{
    ProjectionUpdateHooks hooks;
    hooks.network = [](const MenuContext& c) {
        StatPromptNetwork network;
        // The context is captured by value, and screenInFront() is called when the check runs, so
        // the check gets whichever window is in front at that moment.
        network.checkForStatUpdate = [c](const QString& expert, const QString& localVersion) {
            checkForStatUpdate(c.prompter, UpdateServer::fromSettings(), expert, localVersion,
                               c.screenInFront());
        };
        network.downloadUpdate = [c](const QString& expert) {
            return downloadUpdate(c.prompter, UpdateServer::fromSettings(), c.league.installPath, expert,
                                  c.screenInFront());
        };
        // An empty server setting makes this a no-op, so no relative URL is ever opened.
        network.openDownloadPage = [] {
            const QString server = UpdateServer::fromSettings();
            if (!server.isEmpty())
                QDesktopServices::openUrl(QUrl(server + QStringLiteral("/download/vorkdown.html#db")));
        };
        return network;
    };
    // A table file chosen in the stat prompt is handed to the import studio with its path.
    hooks.importStudio = [](const MenuContext& c, const QString& path) {
        openImportStudio(c.league, c.prompter, c.screenInFront(), path);
    };
    return hooks;
}
} // namespace

MenuTargets programMenuTargets()
{
    MenuTargets targets;
    registerShellMenuTargets(targets);
    registerLeagueMenuTargets(targets);
    registerScoringMenuTargets(targets);
    registerStatsMenuTargets(targets);
    registerDraftMenuTargets(targets);
    registerReportingMenuTargets(targets);
    registerNetMenuTargets(targets);
    registerProjectionUpdateTargets(targets, projectionUpdateHooks());
    registerExchangeMenuTargets(targets);
    return targets;
}

} // namespace vork
