#pragma once

#include "app/MenuTargets.h"

namespace vork {

// The form names of the menus, under which each subsystem registers its targets.
namespace Menus {
inline const QString kMain = QStringLiteral("Form1");
inline const QString kLeagueMaintenance = QStringLiteral("leaguemenu");
inline const QString kScoring = QStringLiteral("ScoringMenu");
inline const QString kStatistics = QStringLiteral("statmenu");
inline const QString kDatabaseTools = QStringLiteral("Form21");
inline const QString kDraft = QStringLiteral("Form2");
} // namespace Menus

// Each subsystem's registration, in its own folder.
void registerShellMenuTargets(MenuTargets& targets);
void registerLeagueMenuTargets(MenuTargets& targets);
void registerScoringMenuTargets(MenuTargets& targets);
void registerStatsMenuTargets(MenuTargets& targets);
void registerDraftMenuTargets(MenuTargets& targets);

// Every subsystem's menus and targets: the one list a new subsystem joins.
MenuTargets programMenuTargets();

} // namespace vork
