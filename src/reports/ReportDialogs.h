#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QComboBox;

namespace vork {

// "Player Dollar Value" (DollarValueRpt): the players' dollar values in one of five orders.
class DollarValueDialog : public ReportDialog
{
    Q_OBJECT

public:
    DollarValueDialog(League& league, Prompter& prompter, std::function<void()> leave);

protected:
    void runReport() override;

private:
    QList<QRadioButton*> m_orders;
};

// "Lists" (ListsRpt): the players on one of the eight lists.
class ListsReportDialog : public ReportDialog
{
    Q_OBJECT

public:
    ListsReportDialog(League& league, Prompter& prompter, std::function<void()> leave);

protected:
    void runReport() override;

private:
    QComboBox* m_list;
    QCheckBox* m_drafted;
};

// "Fantasy Rosters" (RosterQual): every team's roster, full or condensed.
class FantasyRostersDialog : public ReportDialog
{
    Q_OBJECT

public:
    FantasyRostersDialog(League& league, Prompter& prompter, std::function<void()> leave);

protected:
    void runReport() override;

private:
    QCheckBox* m_condensed;
    QList<QRadioButton*> m_sorts;
    QCheckBox* m_pageBreak;
};

// "Draft Worksheet" (DraftWorksheet): for the whole league or team by team.
class DraftWorksheetDialog : public ReportDialog
{
    Q_OBJECT

public:
    DraftWorksheetDialog(League& league, Prompter& prompter, std::function<void()> leave);

protected:
    void runReport() override;

private:
    QList<QRadioButton*> m_types;
};

} // namespace vork
