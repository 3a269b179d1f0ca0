/*
 * Defines four report dialogs on top of ReportDialog. Each builds its options in the constructor
 * and turns them into one ReportRequests call in runReport. Radio choices are read by their index
 * in the list that optionFrame filled, so the order of the option pairs matters. The dollar-value
 * dialog casts the checked index straight to ReportRequests::DollarOrder, and the rosters dialog
 * greys its other options while the condensed version is ticked.
 */
#include "reports/ReportDialogs.h"

#include "reports/ReportRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vork {

// ---- Player Dollar Value ----------------------------------------------------

DollarValueDialog::DollarValueDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("DollarValueRpt"),
                   QStringLiteral("Player Dollar Value"))
{
    // In the order of ReportRequests::DollarOrder.
    QGroupBox* frame = optionFrame(QStringLiteral("Sorted By"),
                                   {{"dollar_position", "Dollar Value by Position"},
                                    {"dollar", "Dollar Value Overall"},
                                    {"dollar_value", "Fantasy Points per Dollar"},
                                    {"position", "Position/FP per Dollar"},
                                    {"nfl_team", "NFL Team/FP per Dollar"}},
                                   m_orders, this);
    // optionFrame checked the first button; checking Overall unchecks it, because radio buttons in
    // one frame are exclusive.
    m_orders.at(int(ReportRequests::DollarOrder::Overall))->setChecked(true);
    auto* options = new QVBoxLayout;
    options->addWidget(frame);
    setOptions(options);
}

void DollarValueDialog::runReport()
{
    // Sends one request for the checked button, whose index becomes the order; for example, the
    // second button (index 1) gives DollarOrder(1), Overall.
    for (int i = 0; i < m_orders.size(); ++i) {
        if (m_orders.at(i)->isChecked())
            send(ReportRequests::dollarValue(m_league, ReportRequests::DollarOrder(i)));
    }
}

// ---- Lists ------------------------------------------------------------------

ListsReportDialog::ListsReportDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("ListsRpt"), QStringLiteral("Lists"))
{
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("SSDBCombo1"));
    // The first name is selected, and the visible text is what the request receives.
    m_list->addItems(ReportRequests::listNames());
    m_list->setCurrentIndex(0);
    auto* label = new QLabel(QStringLiteral("Choose list:"), this);
    label->setBuddy(m_list);
    m_drafted = makeCheckBox("SSCheck1", QStringLiteral("Include Drafted Players"), false, this);
    auto* choose = new QHBoxLayout;
    choose->addWidget(label);
    choose->addWidget(m_list, 1);
    auto* options = new QVBoxLayout;
    options->addLayout(choose);
    options->addWidget(m_drafted);
    setOptions(options);
}

void ListsReportDialog::runReport()
{
    send(ReportRequests::lists(m_league, m_list->currentText(), m_drafted->isChecked()));
}

// ---- Fantasy Rosters --------------------------------------------------------

FantasyRostersDialog::FantasyRostersDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("RosterQual"),
                   QStringLiteral("Fantasy Rosters"))
{
    m_condensed = makeCheckBox("SSCheck2", QStringLiteral("Condensed Version (ignores all settings below)"),
                               false, this);
    QGroupBox* frame =
        optionFrame(QStringLiteral("Sorted By"),
                    {{"sort_position", "Position"}, {"sort_round", "Round Chosen"}}, m_sorts, this);
    m_pageBreak = makeCheckBox("Check3D1", QStringLiteral("Page break after each roster"), false, this);
    // What the condensed version ignores is greyed while it is ticked.
    connect(m_condensed, &QCheckBox::toggled, this, [frame, this](bool on) {
        frame->setEnabled(!on);
        m_pageBreak->setEnabled(!on);
    });
    auto* options = new QVBoxLayout;
    options->addWidget(m_condensed);
    options->addWidget(frame);
    options->addWidget(m_pageBreak);
    setOptions(options);
}

void FantasyRostersDialog::runReport()
{
    // The condensed request takes no league and ignores the sort and page-break options.
    if (m_condensed->isChecked()) {
        send(ReportRequests::condensedRosters());
        return;
    }
    // The first argument is whether the second sort, Round Chosen, is checked.
    send(ReportRequests::fantasyRosters(m_sorts.at(1)->isChecked(), m_pageBreak->isChecked()));
}

// ---- Draft Worksheet --------------------------------------------------------

DraftWorksheetDialog::DraftWorksheetDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("DraftWorksheet"),
                   QStringLiteral("Draft Worksheet"))
{
    QGroupBox* frame =
        optionFrame(QStringLiteral("Report Type"),
                    {{"Option3D1", "Whole League"}, {"Option3D2", "Team-by-Team"}}, m_types, this);
    auto* options = new QVBoxLayout;
    options->addWidget(frame);
    setOptions(options);
}

void DraftWorksheetDialog::runReport()
{
    // True when the second option, Team-by-Team, is checked.
    send(ReportRequests::draftWorksheet(m_league, m_types.at(1)->isChecked()));
}

} // namespace vork
