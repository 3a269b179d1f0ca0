/*
 * Builds one tool button per entry of a fixed table, and a click emits the name of the Draft Mode
 * button that the entry targets. A button is enabled only when EnterPickDialog lists its target
 * and, for the recommendation button, only when the league uses recommendations.
 */
#include "draftroom/DraftToolbar.h"

#include "base/League.h"
#include "draft/PickSteps.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/EnterPickDialog.h"
#include "ui/Icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vork {

namespace {

struct ToolbarButton
{
    QLatin1String name;   // the button on the screen
    const char* tip;      // its tool tip
    QLatin1String target; // the Draft Mode button it presses
    const char* icon;
};

// The order of this table is the order of the buttons on the screen, from left to right.
const ToolbarButton kToolbar[] = {
    {DraftToolbarButton::kEnterPick, "Enter Pick", DraftModeButton::kEnterPick, "enter-pick"},
    {DraftToolbarButton::kPlayersRemaining, "Players Remaining", DraftModeButton::kPlayersRemaining,
     "players-remaining"},
    {DraftToolbarButton::kFantasyRosters, "Fantasy Rosters", DraftModeButton::kFantasyRosters,
     "fantasy-rosters"},
    {DraftToolbarButton::kPositionCounts, "Position Counts", DraftModeButton::kPositionCounts,
     "position-counts"},
    {DraftToolbarButton::kByeWeek, "Bye Week", DraftModeButton::kByeWeekCheck, "bye-week"},
    {DraftToolbarButton::kRecommendedPick, "Recommended Pick", DraftModeButton::kRecommendPick,
     "recommended-pick"},
};

} // namespace

DraftToolbar::DraftToolbar(const League& league, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DraftToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const ToolbarButton& b : kToolbar) {
        auto* button = new QToolButton(this);
        button->setObjectName(b.name);
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setIcon(programIcon(b.icon));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(false);
        // No focus, so clicking a button leaves the keyboard focus on the screen's own widgets.
        button->setFocusPolicy(Qt::NoFocus);
        // Copied into a QString so that the lambda below holds its own value for each button.
        const QString target = b.target;
        bool enabled = EnterPickDialog::toolbarTargets().contains(target);
        if (target == DraftModeButton::kRecommendPick && !DraftRoomRules::recommendationsUsed(league))
            enabled = false;
        button->setEnabled(enabled);
        connect(button, &QToolButton::clicked, this, [this, target] { emit draftModeButtonChosen(target); });
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left.
    row->addStretch();
}

} // namespace vork
