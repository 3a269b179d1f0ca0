/*
 * Lets the user number the teams in first-round order by choosing grid rows, then builds the whole
 * draft order from that numbering. begin must run first: it creates the FirstRoundNumbering over
 * m_order and lists the team names, and choose does nothing while m_numbering is empty. Each
 * accepted choice writes the next number into the row's Draft Position cell. The choice that
 * completes the numbering hands over to buildOrder, which relists the teams by position, builds
 * the order and accepts. Rejecting before m_built is set clears every draft position again.
 */
#include "draftprep/FirstRoundOrderDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
}

FirstRoundOrderDialog::FirstRoundOrderDialog(League& league, Prompter& prompter, RandomSource& random,
                                             OrderKind kind, int rounds, int timePerPick, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter), m_random(random), m_kind(kind), m_rounds(rounds), m_timePerPick(timePerPick),
      m_order(league.database())
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(orderKindName(kind) + QStringLiteral(" Draft Order"));
    // Modal for the whole program: the screen that opened it is hidden meanwhile.
    setWindowModality(Qt::ApplicationModal);

    // Zero rows until begin fills them; a row's position cell stays blank until that team is
    // numbered.
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Team name"), QStringLiteral("Draft Position")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Row height is the font height plus 8 pixels; begin uses the same value to size the grid.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->setMinimumWidth(360);
    // Double click and Select both go through choose, which checks the row and the numbering
    // itself.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });

    m_status = makeStatusLine(this);
    auto* select = makeButton(QStringLiteral("Command1"), QStringLiteral("Select"), this);
    auto* cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    connect(select, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current, for example with no teams listed.
        if (m_grid->currentRow() >= 0)
            choose(m_grid->currentRow());
    });
    connect(cancel, &QPushButton::clicked, this, &FirstRoundOrderDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttonRow({select, cancel}));
    layout->addWidget(m_status);
    mapEnterEscape(this, nullptr, cancel);
}

bool FirstRoundOrderDialog::begin()
{
    BusyCursor busy;
    QStringList teams;
    if (!runCommand(m_prompter, m_league, [&] {
            // If the command fails, m_numbering may stay empty, which keeps choose inert.
            m_numbering.emplace(m_order);
            teams = m_order.teamNames();
        }))
        return false;
    showTeams(teams);
    // Every team in view at once, up to a league of twenty.
    const int rows = std::clamp(static_cast<int>(teams.size()), 8, 20);
    // Header, the rows, and the frame on both edges together make the height that shows exactly
    // that many rows.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             rows * m_grid->verticalHeader()->defaultSectionSize() +
                             2 * m_grid->frameWidth());
    m_status->setText(m_numbering->statusText());
    // With no teams there is no cell to make current.
    if (!teams.isEmpty())
        m_grid->setCurrentCell(0, 0);
    m_grid->setFocus();
    centreOnScreen(this);
    return true;
}

void FirstRoundOrderDialog::showTeams(const QStringList& teams)
{
    // Rebuilding both columns blanks every Draft Position cell; callers fill them again where
    // needed.
    m_grid->setRowCount(static_cast<int>(teams.size()));
    for (int row = 0; row < teams.size(); ++row) {
        m_grid->setItem(row, 0, new QTableWidgetItem(teams.at(row)));
        auto* position = new QTableWidgetItem;
        position->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, 1, position);
    }
}

void FirstRoundOrderDialog::choose(int row)
{
    // Drops a click that arrives while another is handled, clicks before begin or after
    // completion, and rows outside the grid.
    if (m_choosing || !m_numbering || m_numbering->complete() || row < 0 || row >= m_grid->rowCount())
        return;
    // Restores m_choosing on every return, including the early one after a failed command.
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    const QString team = m_grid->item(row, 0)->text();
    // Read before the choice is made, because the cell shows the number this team receives, not
    // the one after it.
    const int number = m_numbering->nextNumber();
    FirstRoundNumbering::Result result = FirstRoundNumbering::Result::Ignored;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league, [&] { result = m_numbering->choose(team); }))
            return;
    }
    switch (result) {
    case FirstRoundNumbering::Result::Ignored:
        return;
    case FirstRoundNumbering::Result::AlreadyHasOne:
        // The team keeps its existing number; its cell and the status stay as they were.
        m_prompter.show({FirstRoundNumbering::kAlreadyNumbered, kErrorTitle, Icon::Warning});
        return;
    case FirstRoundNumbering::Result::Numbered:
        m_grid->item(row, 1)->setText(QString::number(number));
        m_status->setText(m_numbering->statusText());
        return;
    case FirstRoundNumbering::Result::Complete:
        // The last team's cell is not written here, because buildOrder relists every team with its
        // position.
        buildOrder();
        return;
    }
}

void FirstRoundOrderDialog::buildOrder()
{
    BusyCursor busy;
    QStringList ordered;
    // Read back from the database, so the grid shows the positions as stored.
    if (!runCommand(m_prompter, m_league, [&] { ordered = m_order.teamsByDraftPosition(); }))
        return;
    showTeams(ordered);
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->item(row, 1)->setText(QString::number(row + 1));
    m_grid->clearSelection();
    m_status->setText(m_numbering->statusText());
    // Paints the numbered grid at once, before build runs under the busy cursor.
    m_grid->repaint();
    // On failure m_built stays false, so a later Cancel clears the positions.
    if (!runCommand(m_prompter, m_league, [&] { m_order.build(m_kind, m_rounds, m_timePerPick, m_random); }))
        return;
    m_built = true;
    m_prompter.show(
        {QStringLiteral("Draft Order Created"), QStringLiteral("Draft Order"), Icon::Information});
    accept();
}

void FirstRoundOrderDialog::reject()
{
    // Leaving before the order is built takes back the numbers handed out.
    if (!m_built) {
        BusyCursor busy;
        // The result is not checked: the dialog closes either way.
        runCommand(m_prompter, m_league, [this] { m_order.clearDraftPositions(); });
    }
    QDialog::reject();
}

} // namespace vork
