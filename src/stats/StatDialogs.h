#pragma once

#include "stats/StatRecords.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vork {

class Prompter;
struct League;

// "Find Player" (Form7) and "Find Defensive Team" (finddt).
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    FindDialog(League& league, Prompter& prompter, StatRecords::Kind kind, QWidget* parent = nullptr);
    StatRecords::Criterion criterion() const { return m_criterion; }
    void onSearch();

private:
    League& m_league;
    Prompter& m_prompter;
    StatRecords::Kind m_kind;
    QLineEdit* m_last;
    QLineEdit* m_first;
    QLineEdit* m_year = nullptr;
    QComboBox* m_team;
    QComboBox* m_position;
    StatRecords::Criterion m_criterion;
};

// "Create New Record" (YearPrompt): for whom and for which season.
class CreateRecordDialog : public QDialog
{
    Q_OBJECT

public:
    CreateRecordDialog(League& league, Prompter& prompter, QString lastName, QString firstName,
                       QWidget* parent = nullptr);
    bool currentPlayer() const;
    int year() const;
    void choose(bool currentPlayer, int year);
    void onOk();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    League& m_league;
    Prompter& m_prompter;
    QString m_last, m_first;
    QRadioButton* m_current;
    QList<QRadioButton*> m_years;
};

// "Place Kicking" (Form25): field goals made by distance.
class PlaceKickingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PlaceKickingDialog(const QList<int>& made, QWidget* parent = nullptr);
    QList<int> values() const;

private:
    QList<QLineEdit*> m_fields;
};

// "Lists" (Switches): the eight list flags of one season's row.
class ListsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ListsDialog(const QList<bool>& flags, QWidget* parent = nullptr);
    QList<bool> flags() const;

private:
    QList<QCheckBox*> m_boxes;
};

// "Add Player" (Form17): a current-season row for a player the lists lack.
class AddPlayerDialog : public QDialog
{
    Q_OBJECT

public:
    AddPlayerDialog(League& league, Prompter& prompter, QWidget* parent = nullptr);
    // The player saved (empty until then).
    QString savedLastName() const { return m_savedLast; }
    QString savedFirstName() const { return m_savedFirst; }
    bool save();
    bool exitDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    League& m_league;
    Prompter& m_prompter;
    QLineEdit* m_last;
    QLineEdit* m_first;
    QComboBox* m_team;
    QComboBox* m_position;
    QPushButton* m_saveButton;
    bool m_changed = false;
    bool m_done = false;
    QString m_savedLast, m_savedFirst;
};

// ShowYearlyStats: the "3-Year Statistics" screen (Form24) of one player,
// modal. Says so and shows nothing when the player has no rows.
void showYearlyStats(League& league, Prompter& prompter, const QString& lastName, const QString& firstName,
                     QWidget* parent);

} // namespace vork
