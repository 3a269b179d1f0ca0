/*
 * A dialog with one table per position of DepthChart::positions for the NFL team chosen at the
 * top. Changing the team calls load, which queries each position through DepthChart and refills
 * its table. Players already drafted are shown in red with their fantasy team as the tooltip.
 * kTitles, DepthChart::positions and m_lists share one index, so a table is found by its
 * position's place in that list.
 */
#include "draftprep/DepthChartScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "draftprep/DepthChart.h"
#include "stats/NflTeamList.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
// Read by the position's index in the constructor, so there must be one title per position, in the
// same order.
const QStringList kTitles{QStringLiteral("Quarterbacks"), QStringLiteral("Running Backs"),
                          QStringLiteral("Wide Receivers"), QStringLiteral("Tight Ends"),
                          QStringLiteral("Kickers")};
} // namespace

DepthChartScreen::DepthChartScreen(League& league, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("DepthChart"));
    setWindowTitle(QStringLiteral("Depth Chart"));
    setModal(true);

    m_team = new NflTeamList(league.database(), this);
    auto* teamLabel = new QLabel(QStringLiteral("NFL &Team:"), this);
    teamLabel->setBuddy(m_team);
    auto* exitButton = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_team, &QComboBox::currentIndexChanged, this, &DepthChartScreen::load);

    auto* lists = new QGridLayout;
    const QStringList& positions = DepthChart::positions();
    for (int i = 0; i < positions.size(); ++i) {
        auto* frame = new QGroupBox(kTitles.at(i), this);
        auto* grid = new QTableWidget(0, 3, frame);
        grid->setObjectName(QStringLiteral("list_") + positions.at(i));
        grid->setHorizontalHeaderLabels({QStringLiteral("Player Name"), QStringLiteral("Player Situation"),
                                         QStringLiteral("Fant Points")});
        grid->verticalHeader()->setVisible(false);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setColumnWidth(0, 160);
        grid->setColumnWidth(1, 110);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setMinimumWidth(410);
        (new QVBoxLayout(frame))->addWidget(grid);
        // Three tables per row: QB, RB and WR fill row 0, TE and K take columns 0 and 1 of row 1,
        // and cell (1, 2) is left for the note.
        lists->addWidget(frame, i / 3, i % 3);
        m_lists << grid;
    }
    auto* note = new QLabel(QStringLiteral("A player in red indicates he has already been picked"), this);
    // Placed in the grid cell the five tables leave free.
    lists->addWidget(note, 1, 2, Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(teamLabel);
    top->addWidget(m_team);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({exitButton}));
    mapEnterEscape(this, nullptr, exitButton);
    resize(1320, 720);
    placeAcrossTop(this);
    m_team->setFocus();
}

QTableWidget* DepthChartScreen::list(const QString& position) const
{
    const qsizetype at = DepthChart::positions().indexOf(position);
    // An unknown position gives -1 from indexOf and so nullptr.
    return at < 0 ? nullptr : m_lists.at(at);
}

void DepthChartScreen::showTeam(const QString& code)
{
    // The tables are refilled by load through the currentIndexChanged connection, not here.
    m_team->choose(code);
}

void DepthChartScreen::load()
{
    const QString team = m_team->code();
    BusyCursor busy;
    runCommand(m_prompter, m_league, [&] {
        DepthChart chart(m_league);
        const QStringList& positions = DepthChart::positions();
        for (int i = 0; i < positions.size(); ++i) {
            const QList<DepthEntry> entries = chart.list(team, positions.at(i));
            QTableWidget* grid = m_lists.at(i);
            // Each table's row count is set to the new list, and every remaining row is filled
            // below.
            grid->setRowCount(int(entries.size()));
            for (int row = 0; row < entries.size(); ++row) {
                const DepthEntry& e = entries.at(row);
                // Points show one decimal, so 150.36 becomes "150.4".
                const QStringList cells{e.name, e.situation, QString::number(e.fantasyPoints, 'f', 1)};
                for (int c = 0; c < cells.size(); ++c) {
                    auto* item = new QTableWidgetItem(cells.at(c));
                    if (c == 2)
                        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    // All three cells of a drafted player are red, and each names his fantasy team
                    // in its tooltip.
                    if (e.drafted()) {
                        item->setForeground(Qt::red);
                        item->setToolTip(e.fantasyTeam);
                    }
                    grid->setItem(row, c, item);
                }
            }
        }
    });
}

} // namespace vork
