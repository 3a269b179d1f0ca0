#pragma once

#include "ui/ManagedWindow.h"
#include "ui/MenuTargets.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vork {

struct League;

// "Reporting Menu" (Form5): where reports go and how many copies print, and
// a button for every report, run at once or through its dialog. Escape
// presses "&Main Menu".
class ReportingMenu : public ManagedWindow
{
    Q_OBJECT

public:
    ReportingMenu(League& league, const QList<MenuTargets::ButtonAction>& buttons);

    QPushButton* button(const QString& name) const;

private:
    // One button's action at a time: a second click while a report runs
    // (or a double click) is dropped.
    void choose(const std::function<void()>& action);

    League& m_league;
    QList<QRadioButton*> m_destinations; // by League::reportOutput - 1
    QLineEdit* m_copies;
    QList<QPushButton*> m_buttons;
    bool m_busy = false;
};

// The Reporting Menu, its dialogs and its commands, which the shell's menu list registers.
void registerReportingMenuTargets(MenuTargets& targets);

} // namespace vork
