/*
 * Runs the two menu version checks without blocking the window and tells the user what each found.
 * Each kind keeps its running check in a file-level QPointer, which both blocks a second start of
 * that kind and lets tests see the check. startCheck does the shared work; each command supplies
 * only how a result is shown.
 */
#include "net/VersionCheckCommands.h"

#include "base/Prompter.h"
#include "net/UpdateServer.h"
#include "net/VersionCheck.h"

#include <functional>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vork {

namespace {
// Guarded pointers read as null once their check is deleted, so a check destroyed with its parent
// window frees its kind for a new start.
QPointer<VersionCheck> s_programCheck;
QPointer<VersionCheck> s_statCheck;

// Starts a check under the hourglass unless one of its kind still runs; the
// pointer is normal again before `show` says anything, and also when the
// check dies with its window.
bool startCheck(QPointer<VersionCheck>& running, const QString& server, const QString& path,
                const QString& localVersion, QWidget* parent,
                std::function<void(const VersionCheckResult&)> show)
{
    if (running)
        return false;
    auto* check = new VersionCheck(parent);
    check->setObjectName(QStringLiteral("WebVrChk1"));
    check->setAddress(server, path);
    check->setLocalVersion(localVersion);
    running = check;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shared by the two handlers so the override cursor is restored once, whichever of done or
    // destroyed comes first; QApplication stacks override cursors, so a second restore would pop
    // one set elsewhere.
    auto busy = std::make_shared<bool>(true);
    const auto normalPointer = [busy] {
        if (*busy) {
            *busy = false;
            QApplication::restoreOverrideCursor();
        }
    };
    // Covers a check destroyed with its parent before done arrives, which would otherwise leave
    // the hourglass on.
    QObject::connect(check, &QObject::destroyed, normalPointer);
    QObject::connect(
        check, &VersionCheck::done, check,
        [&running, check, normalPointer, show = std::move(show)](const VersionCheckResult& result) {
            normalPointer();
            running = nullptr;
            // deleteLater, because this runs inside the check's own signal.
            check->deleteLater();
            show(result);
        });
    check->start();
    return true;
}
} // namespace

bool checkForSoftwareUpgrade(Prompter& prompter, const QString& server, const QString& localVersion,
                             QWidget* parent)
{
    return startCheck(s_programCheck, server, UpdateServer::kProgramVersionPath, localVersion, parent,
                      [&prompter, localVersion](const VersionCheckResult& result) {
                          switch (result.outcome) {
                          case VersionCheckResult::Outcome::Newer:
                              prompter.inform(UpdateServer::programNewerMessage(result.remote, localVersion),
                                              QStringLiteral("A new version has been found"),
                                              Icon::Information);
                              break;
                          case VersionCheckResult::Outcome::Same:
                              prompter.inform(UpdateServer::programSameMessage());
                              break;
                          case VersionCheckResult::Outcome::Failed:
                              if (UpdateServer::isShownFailure(result.code))
                                  prompter.inform(UpdateServer::kCannotConnect);
                              break;
                          }
                      });
}

bool checkForStatUpdate(Prompter& prompter, const QString& server, const QString& expert,
                        const QString& localVersion, QWidget* parent)
{
    return startCheck(s_statCheck, server, UpdateServer::projectionsVersionPath(expert), localVersion, parent,
                      [&prompter](const VersionCheckResult& result) {
                          switch (result.outcome) {
                          case VersionCheckResult::Outcome::Newer:
                              prompter.inform(UpdateServer::projectionsNewerMessage(result.remote));
                              break;
                          case VersionCheckResult::Outcome::Same:
                              prompter.inform(UpdateServer::projectionsSameMessage());
                              break;
                          case VersionCheckResult::Outcome::Failed:
                              if (UpdateServer::isShownFailure(result.code))
                                  prompter.inform(UpdateServer::kCannotConnect);
                              break;
                          }
                      });
}

VersionCheck* runningProgramCheck()
{
    return s_programCheck;
}

VersionCheck* runningStatCheck()
{
    return s_statCheck;
}

} // namespace vork
