// Where the Statistics Menu's record screens lead.
#include "stats/StatsMenuTargets.h"

#include "stats/StatDialogs.h"
#include "stats/StatisticsScreen.h"
#include "stats/TeamSummaryScreen.h"
#include "ui/MenuTargets.h"

namespace vork {

namespace {
// Returns a factory that fixes the record kind. Each call builds a new screen for the menu's
// league and prompter.
MenuTargets::ScreenFactory statisticsScreen(StatRecords::Kind kind)
{
    return [kind](const MenuContext& c) {
        League& league = c.league;
        Prompter& prompter = c.prompter;
        const auto inFront = c.screenInFront;
        return new StatisticsScreen(
            kind, league, prompter,
            {c.backToMenu, [&league, &prompter, inFront](const QString& last, const QString& first) {
                 showYearlyStats(league, prompter, last, first, inFront());
             }});
    };
}
} // namespace

// Registers the player and team record screens and the Team Summary under their menu commands. The
// summary gets the same two hooks.
void registerStatsMenuTargets(MenuTargets& targets)
{
    targets.addScreen(Menus::kStatistics, QStringLiteral("Command3D4"),
                      statisticsScreen(StatRecords::Kind::Players));
    targets.addScreen(Menus::kStatistics, QStringLiteral("Command3D6"),
                      statisticsScreen(StatRecords::Kind::Teams));
    targets.addScreen(Menus::kStatistics, QStringLiteral("btnTeamSummary"), [](const MenuContext& c) {
        League& league = c.league;
        Prompter& prompter = c.prompter;
        const auto inFront = c.screenInFront;
        return new TeamSummaryScreen(
            league, prompter,
            {c.backToMenu, [&league, &prompter, inFront](const QString& last, const QString& first) {
                 showYearlyStats(league, prompter, last, first, inFront());
             }});
    });
}

} // namespace vork
