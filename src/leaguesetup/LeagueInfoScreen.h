/*
 * Declares the League Info window, which edits the league's settings row through a LeagueSettings
 * member and shows the NFL teams' bye weeks in a grid. m_values holds the row as last loaded, so a
 * save carries its unshown columns. m_loading and m_changed separate filling by the program from
 * edits by the user.
 */
#pragma once

#include "league/LeagueSettings.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// "League Info" (Form4): the league info row and the NFL teams' bye weeks.
class LeagueInfoScreen : public ManagedWindow
{
    Q_OBJECT

public:
    LeagueInfoScreen(League& league, Prompter& prompter, std::function<void()> closed);

    bool save();
    bool exitScreen();
    void chooseSound(int row);
    void setAuction(bool on);

private:
    void showValues();
    void edited();
    LeagueSettings::Values collect() const;

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_closed;
    LeagueSettings m_settings;
    LeagueSettings::Values m_values;
    QLineEdit* m_name;
    QLineEdit* m_year;
    QCheckBox* m_auction;
    NumericEdit* m_minimumBid;
    QButtonGroup* m_baseline;
    QCheckBox* m_playSounds;
    NumericEdit* m_soundLimit;
    QGroupBox* m_timer;
    // Each of these three lists has five entries, and index n - 1 belongs to timer row n.
    QList<QCheckBox*> m_play;
    QList<NumericEdit*> m_seconds;
    QList<QLabel*> m_files;
    QCheckBox* m_autoPick;
    QTableWidget* m_teams;
    QPushButton* m_save;
    bool m_loading = false;
    bool m_changed = false;
};

} // namespace vork
