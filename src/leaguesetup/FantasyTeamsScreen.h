/*
 * Declares the window that edits a league's fantasy teams. It keeps a FantasyTeams store, the list
 * of team names, and the position of the shown team within that list. The shown team's fields are
 * edited through line edits, check boxes and two lists of numeric boxes. Public calls save,
 * cancel, start a new team, step through the list, delete a team, copy settings to all teams and
 * leave the screen. The closed callback is kept so it can be run when the screen ends.
 */
#pragma once

#include "league/FantasyTeams.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// "Fantasy Teams" (FantasyTeams).
class FantasyTeamsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    FantasyTeamsScreen(League& league, Prompter& prompter, std::function<void()> closed);

    QString shownTeam() const;
    bool save();
    void cancel();
    void startNew(bool teRule);
    bool move(int step);
    void deleteTeam();
    bool copyToAll(bool rounds);
    void setAllComputer(bool on);
    bool exitScreen();
    void renamed();
    // Starts a new team when the league has none (on activation).
    void checkEmpty();

protected:
    bool event(QEvent* event) override;

private:
    void showTeam(const QString& name);
    FantasyTeams::Team collect() const;
    void edited();
    // A refused save: the message, then the box to correct.
    void showRefusal(const QString& refusal, FantasyTeams::SaveResult result);
    void setAdding(bool adding);
    bool writeIfChanged(bool closing);

    League& m_league;
    Prompter& m_prompter;
    std::function<void()> m_closed;
    FantasyTeams m_teams;
    QStringList m_names;
    // Starts at -1, which is before any position in m_names.
    int m_index = -1;
    // Kept apart from the name box, so the stored name is still known after the box has been
    // edited.
    QString m_original; // name of the shown team as stored
    bool m_adding = false;
    bool m_changed = false;
    bool m_loading = false;
    QLineEdit* m_name;
    QLineEdit* m_owner;
    QLineEdit* m_coOwner;
    NumericEdit* m_salary;
    QCheckBox* m_computer;
    QCheckBox* m_prompt;
    QList<NumericEdit*> m_rounds;
    QList<NumericEdit*> m_counts;
    QLabel* m_teamCount;
    QPushButton* m_saveButton;
    QPushButton* m_cancelButton;
    QPushButton* m_newButton;
    QPushButton* m_deleteButton;
};

} // namespace vork
