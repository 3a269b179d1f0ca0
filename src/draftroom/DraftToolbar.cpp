#include "draftroom/DraftToolbar.h"

#include "app/League.h"
#include "draft/PickSteps.h"
#include "draftroom/EnterPickDialog.h"
#include "ui/Icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vork {

namespace {

struct ToolbarButton
{
    const char* name;   // the button on the screen
    const char* tip;    // its tool tip
    const char* target; // the Draft Mode button it presses
    const char* icon;
};

const ToolbarButton kToolbar[] = {
    {"Command3D9", "Enter Pick", "Enter_Pick", "enter-pick"},
    {"Command3D5", "Players Remaining", "Command3D1", "players-remaining"},
    {"Command3D6", "Fantasy Rosters", "Command3D2", "fantasy-rosters"},
    {"Command3D7", "Position Counts", "Command3D4", "position-counts"},
    {"Command3D8", "Bye Week", "Command3D9", "bye-week"},
    {"Command3D10", "Recommended Pick", "Command3D7", "recommended-pick"},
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
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setIcon(programIcon(b.icon));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        const QString target = QString::fromLatin1(b.target);
        bool enabled = EnterPickDialog::toolbarTargets().contains(target);
        if (target == QLatin1String("Command3D7") && !DraftRoomRules::recommendationsUsed(league))
            enabled = false;
        button->setEnabled(enabled);
        connect(button, &QToolButton::clicked, this, [this, target] { emit draftModeButtonChosen(target); });
        row->addWidget(button);
    }
    row->addStretch();
}

} // namespace vork
