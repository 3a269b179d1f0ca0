#pragma once

#include "reports/ReportDialog.h"

namespace vork {

// "Previous Seasons" (Form16): the statistics of one of the three seasons
// before the league's, or of all of them.
class PreviousSeasonsDialog : public ReportDialog
{
    Q_OBJECT

public:
    PreviousSeasonsDialog(League& league, Prompter& prompter, std::function<void()> leave);

protected:
    void runReport() override;

private:
    void yearChosen(QRadioButton* option);

    QList<QRadioButton*> m_years; // the three seasons, newest first, then "All"
    QList<QRadioButton*> m_sorts; // Fantasy Points, Player Name, Position
    QCheckBox* m_frozen;
    QCheckBox* m_projected;
};

} // namespace vork
