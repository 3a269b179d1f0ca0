#pragma once

#include "app/LeagueCreator.h"

#include <QDialog>

class QLineEdit;

namespace vork {

class Prompter;

// "Enter League Name": names and creates a new league database.
class LeagueNameDialog : public QDialog
{
    Q_OBJECT

public:
    LeagueNameDialog(const QString& installPath, Prompter& prompter, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void onOk();

    LeagueCreator m_creator;
    Prompter& m_prompter;
    QLineEdit* m_name;
};

} // namespace vork
