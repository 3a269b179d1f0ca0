#pragma once

#include "app/LeagueCreator.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vork {

class Prompter;
struct League;

// "Enter League Name": names and creates a new league database, of the
// season chosen where the install folder holds masters of several.
class LeagueNameDialog : public QDialog
{
    Q_OBJECT

public:
    LeagueNameDialog(League& league, Prompter& prompter, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void onOk();
    int chosenSeason() const;
    void showAdvice();

    League& m_league;
    Prompter& m_prompter;
    QLabel* m_text;
    QLineEdit* m_name;
    QComboBox* m_season = nullptr; // only with more than one master
    int m_newest = 0;
};

} // namespace vork
