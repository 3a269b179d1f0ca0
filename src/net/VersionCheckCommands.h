#pragma once

#include <QString>

class QWidget;

namespace vork {

class Prompter;
class VersionCheck;

// "Check For Software Upgrade": asks the update server whether a newer
// program is published than `localVersion` and says what it found. The check
// runs while the window stays live, under the hourglass; it belongs to
// `parent` (closing that ends it unseen). False, doing nothing, while an
// earlier check still runs.
bool checkForSoftwareUpgrade(Prompter& prompter, const QString& server, const QString& localVersion,
                             QWidget* parent);

// "Check For Stat Update": the same for the projections of `expert`, whose
// local version the caller computes from the league's projections date
// (ProjectionMerge::localVersion).
bool checkForStatUpdate(Prompter& prompter, const QString& server, const QString& expert,
                        const QString& localVersion, QWidget* parent);

// The check running now of each kind (nullptr when none), for tests.
VersionCheck* runningProgramCheck();
VersionCheck* runningStatCheck();

} // namespace vork
