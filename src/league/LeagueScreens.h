/*
 * Declares the league setup windows: three managed windows (league info with NFL bye weeks,
 * fantasy teams, player positions) and a modal dialog that renames a fantasy team. Each window
 * holds references to the League and a Prompter, plus a callback for when it closes, and works on
 * the database through a model object it owns: LeagueSettings, FantasyTeams or PositionLimits. The
 * fantasy teams screen shows one team at a time and tracks it by its stored name (m_original), its
 * place in m_names (m_index) and the m_adding, m_changed and m_loading flags.
 */
#pragma once

#include "league/FantasyTeams.h"
#include "league/LeagueSettings.h"
#include "league/PositionLimits.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QDialog>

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
    QList<QCheckBox*> m_play;
    QList<NumericEdit*> m_seconds;
    QList<QLabel*> m_files;
    QTableWidget* m_teams;
    QPushButton* m_save;
    bool m_loading = false;
    bool m_changed = false;
};

// "Fantasy Teams" (FantasyTeams).
class FantasyTeamsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    // The closed callback is stored and run by exitScreen after the window closes itself; an empty
    // callback is skipped.
    FantasyTeamsScreen(League& league, Prompter& prompter, std::function<void()> closed);

    // The name box's text, which while a new team is being entered is what has been typed, not the
    // stored name in m_original.
    QString shownTeam() const;
    bool save();
    void cancel();
    void startNew(bool teRule);
    // step is added to m_index and clamped to the list, so stepping past either end stays on the
    // first or last team; false when pending edits fail to save or there are no teams.
    bool move(int step);
    void deleteTeam();
    // true copies the six round boxes to every team, false the six count boxes; pending edits are
    // saved first.
    bool copyToAll(bool rounds);
    void setAllComputer(bool on);
    bool exitScreen();
    void renamed();
    // Starts a new team when the league has none (on activation).
    void checkEmpty();

protected:
    // Runs the base handling, then on each window activation checks for an empty league.
    bool event(QEvent* event) override;

private:
    void showTeam(const QString& name);
    FantasyTeams::Team collect() const;
    void edited();
    void setAdding(bool adding);
    // closing chooses whether the user is asked before saving; without it pending edits are saved
    // at once.
    bool writeIfChanged(bool closing);

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_closed;
    FantasyTeams m_teams;
    QStringList m_names;
    // -1 while no stored team is shown; otherwise an index into m_names.
    int m_index = -1;
    QString m_original; // name of the shown team as stored
    // True while a new team is being entered; the name box is then editable and Delete is off.
    bool m_adding = false;
    bool m_changed = false;
    // Set while the code fills the widgets, so edit signals then are not counted as user changes.
    bool m_loading = false;
    QLineEdit* m_name;
    QLineEdit* m_owner;
    QLineEdit* m_coOwner;
    NumericEdit* m_salary;
    QCheckBox* m_computer;
    QCheckBox* m_prompt;
    // Six boxes each, in the order QB, RB, WR, TE, K, DT/ST; index 3 is the tight end.
    QList<NumericEdit*> m_rounds;
    QList<NumericEdit*> m_counts;
    QLabel* m_teamCount;
    QPushButton* m_saveButton;
    QPushButton* m_cancelButton;
    QPushButton* m_newButton;
    QPushButton* m_deleteButton;
};

// "Rename Fantasy Team" (RenameTeam).
class RenameTeamDialog : public QDialog
{
    Q_OBJECT

public:
    RenameTeamDialog(League& league, Prompter& prompter, const QString& oldName, QWidget* parent = nullptr);
    void onSave();

private:
    League& m_league;
    Prompter& m_prompter;
    QString m_old;
    QLineEdit* m_new;
};

// "Player Positions" (Positions).
class PositionsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    PositionsScreen(League& league, Prompter& prompter, std::function<void()> closed);

    void setTightEndsAsReceivers(bool on);
    void setTeamQB(bool on);
    bool exitScreen();
    QTableWidget* grid() const { return m_grid; }

private:
    void load();
    void writeRow(int row);

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_closed;
    PositionLimits m_limits;
    QList<PositionLimits::Row> m_rows;
    QTableWidget* m_grid;
    QCheckBox* m_te;
    QCheckBox* m_teamQb;
    QLabel* m_status;
    bool m_loading = false;
};

} // namespace vork
