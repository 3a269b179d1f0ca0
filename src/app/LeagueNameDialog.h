#pragma once

#include "app/LeagueCreator.h"

#include <QDialog>

class QLineEdit;

namespace vork {

class Prompter;
struct League;

// "Enter League Name": names and creates a new league database.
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

    League& m_league;
    LeagueCreator m_creator;
    Prompter& m_prompter;
    QLineEdit* m_name;
};

} // namespace vork
