/*
 * Declares the rename dialog; it keeps the league and the prompter by reference, so both must
 * outlive it, and keeps the old name as its own copy.
 */
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace vork {

class Prompter;
struct League;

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

} // namespace vork
