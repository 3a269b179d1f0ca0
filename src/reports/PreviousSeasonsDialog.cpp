/*
 * Report dialog for the seasons before the league's: a radio button per earlier season plus All, a
 * sort choice and two check boxes, sent through ReportRequests::previousSeasons. yearChosen keeps
 * the other options consistent with the chosen year, and runReport reads them back with year 0
 * standing for All.
 */
#include "reports/PreviousSeasonsDialog.h"

#include "base/League.h"
#include "reports/ReportRequests.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vork {

PreviousSeasonsDialog::PreviousSeasonsDialog(League& league, Prompter& prompter, std::function<void()> leave)
    : ReportDialog(league, prompter, std::move(leave), QStringLiteral("Form16"),
                   QStringLiteral("Previous Seasons"))
{
    auto* yearFrame = new QGroupBox(QStringLiteral("Year"), this);
    auto* yearLayout = new QVBoxLayout(yearFrame);
    // The first entry of seasonAndHistory is skipped, leaving the earlier seasons in the order
    // that list gives them.
    const QList<int> seasons = league.seasonAndHistory().mid(1);
    for (int year : seasons) {
        auto* option = new QRadioButton(QString::number(year), yearFrame);
        option->setObjectName(QStringLiteral("year_%1").arg(year));
        m_years << option;
    }
    auto* all = new QRadioButton(QStringLiteral("All"), yearFrame);
    all->setObjectName(QStringLiteral("year_all"));
    // All is appended last; yearChosen and runReport recognise it only as m_years.last().
    m_years << all;
    for (QRadioButton* option : std::as_const(m_years)) {
        yearLayout->addWidget(option);
        // clicked, not toggled, so only a user's choice calls yearChosen; the constructor calls it
        // itself for the first choice.
        connect(option, &QRadioButton::clicked, this, [this, option] { yearChosen(option); });
    }
    yearLayout->addStretch();

    QGroupBox* sortFrame = optionFrame(
        QStringLiteral("Sorted By"),
        {{"Fantasy_points", "Fantasy Points"}, {"Player_name", "Player Name"}, {"position", "Position"}},
        m_sorts, this);
    m_frozen = makeCheckBox("Include_frozen", QStringLiteral("Include Frozen Players"), true, this);
    m_projected = makeCheckBox("include_predicted", QStringLiteral("Include Projected"), false, this);

    auto* frames = new QHBoxLayout;
    frames->addWidget(yearFrame);
    frames->addWidget(sortFrame);
    auto* options = new QVBoxLayout;
    options->addLayout(frames);
    options->addWidget(m_frozen);
    options->addWidget(m_projected);
    setOptions(options);

    // setChecked emits no clicked, so yearChosen is called directly to set the sort and Projected
    // states.
    m_years.first()->setChecked(true);
    yearChosen(m_years.first());
}

void PreviousSeasonsDialog::yearChosen(QRadioButton* option)
{
    const bool all = option == m_years.last();
    if (all) {
        // The seasons together have no one ranking by points: by name instead.
        m_sorts.at(1)->setChecked(true);
        m_sorts.at(0)->setEnabled(false);
        // Projected figures can be asked for only with All; for one season the box is cleared and
        // disabled, so runReport sends false.
        m_projected->setEnabled(true);
    } else {
        m_sorts.at(0)->setEnabled(true);
        m_projected->setChecked(false);
        m_projected->setEnabled(false);
    }
}

void PreviousSeasonsDialog::runReport()
{
    int year = 0;
    for (QRadioButton* option : std::as_const(m_years)) {
        // A season button's text is its year, so toInt gives the year; with All checked, year
        // stays 0.
        if (option->isChecked() && option != m_years.last())
            year = option->text().toInt();
    }
    using Order = ReportRequests::PreviousOrder;
    // Sort buttons in order: 0 Fantasy Points, 1 Player Name, anything else Position.
    const Order order = m_sorts.at(0)->isChecked()   ? Order::FantasyPoints
                        : m_sorts.at(1)->isChecked() ? Order::PlayerName
                                                     : Order::Position;
    send(ReportRequests::previousSeasons(m_league, year, m_projected->isChecked(), m_frozen->isChecked(),
                                         order));
}

} // namespace vork
