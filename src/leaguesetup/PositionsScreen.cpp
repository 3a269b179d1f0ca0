/*
 * Shows the league's position limits in a six-column grid and writes each edited row back through
 * m_limits as soon as a cell changes. The constructor builds the grid and the two option boxes and
 * copies the league's TE and team-QB flags into them. It then calls load(), which fills m_rows and
 * the grid row for row. m_loading is the shared guard: while it is set, the itemChanged handler
 * and both checkbox handlers do nothing, so filling the grid never writes rows back. Exit writes
 * every row and lets checkAndWrite judge the whole set. Only when it finds no problem does it
 * carry out the tight-end option, reload the program values and close.
 */
#include "leaguesetup/PositionsScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "league/LeagueSettings.h"
#include "leaguesetup/LeagueScreenParts.h"
#include "ui/BusyCursor.h"
#include "ui/EditableCellGrid.h"
#include "ui/NumericEdit.h"
#include "ui/SoundPlayer.h"
#include "ui/WindowRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vork {

// m_limits is built on the league's database; this screen reads and writes every limit through it.
PositionsScreen::PositionsScreen(League& league, Prompter& prompter, std::function<void()> closed)
    : m_league(league), m_prompter(prompter), m_closed(std::move(closed)), m_limits(league.database())
{
    setObjectName(QStringLiteral("Positions"));
    setWindowTitle(QStringLiteral("Player Positions"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    // The grid starts with no rows; load() adds one per position, and its six columns follow the
    // headings set next.
    m_grid = new EditableCellGrid(0, 6, this);
    m_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Code"),
                                       QStringLiteral("Min # can draft"), QStringLiteral("Max # can draft"),
                                       QStringLiteral("Min # can start"), QStringLiteral("Max # can start")});
    m_grid->verticalHeader()->setVisible(false);
    // The delegate limits every edit box to digits; in column 3 it also allows "U", which the
    // status line explains as unlimited.
    m_grid->setItemDelegate(new LimitDelegate(m_grid));
    m_grid->setMinimumSize(680, 420);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 10);
    // Every column shares the spare width except the description column, which is sized to its
    // longest text.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    keepHeadingsWhole(m_grid);
    m_te = new QCheckBox(QStringLiteral("TE is equivalent to a WR"), this);
    m_te->setObjectName(QStringLiteral("dont_use_te_field"));
    m_teamQb = new QCheckBox(QStringLiteral("Use Team QB"), this);
    m_teamQb->setObjectName(QStringLiteral("chkteamqb"));
    auto* note = new QLabel(
        QStringLiteral("NOTE: A zero in the \"Max # can draft\" column indicates that your league does "
                       "not use this position."),
        this);
    note->setWordWrap(true);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    m_status = makeStatusLine(this);
    auto* options = new QHBoxLayout;
    options->addWidget(m_te);
    options->addWidget(m_teamQb);
    options->addStretch();
    options->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(note);
    layout->addLayout(options);
    layout->addWidget(m_status);

    m_loading = true;
    // The TE box is disabled whenever it starts checked, so once the league treats TE as WR this
    // screen cannot turn that off.
    m_te->setChecked(m_league.dontUseTE);
    m_te->setEnabled(!m_league.dontUseTE);
    m_teamQb->setChecked(m_league.teamQB);
    m_loading = false;
    connect(m_te, &QCheckBox::clicked, this, &PositionsScreen::setTightEndsAsReceivers);
    connect(m_teamQb, &QCheckBox::clicked, this, &PositionsScreen::setTeamQB);
    connect(exit, &QPushButton::clicked, this, &PositionsScreen::exitScreen);
    // itemChanged also fires for cells set by the program, so without the m_loading test load()
    // would write each row back while building it. A change to any one cell writes its whole row.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            writeRow(item->row());
    });
    // Columns 0 and 1 have empty texts, and texts.value gives an empty string for a column out of
    // range such as -1. In all these cases the status line is cleared instead of showing a
    // half-filled message.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const QString description = row >= 0 && row < m_rows.size() ? m_rows.at(row).description : QString();
        static const QStringList texts{
            QString(),
            QString(),
            QStringLiteral("Enter the minumum number that can be drafted at %1"),
            QStringLiteral("Enter the maximum number that can be drafted at %1 (U = Unlimited)"),
            QStringLiteral("Enter the minumum number that can start at %1"),
            QStringLiteral("Enter the maximum number that can start at %1")};
        const QString text = texts.value(column);
        m_status->setText(text.isEmpty() ? QString() : text.arg(description));
    });
    mapEnterEscape(this, nullptr, exit);
    load();
}

void PositionsScreen::load()
{
    // The league's TE flag is passed in, so the list of positions follows that option.
    runCommand(m_prompter, m_league, [this] { m_rows = m_limits.rows(m_league.dontUseTE); });
    m_loading = true;
    // Clearing the rows first makes a reload replace the grid rather than add a second copy below
    // it.
    m_grid->setRowCount(0);
    for (const PositionLimits::Row& r : std::as_const(m_rows)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        // The cell order must match the headings, because writeRow reads the limits back from
        // columns 2 to 5 by number.
        const QStringList cells{r.description, r.code,        r.minDraftees,
                                r.maxDraftees, r.minStarters, r.maxStarters};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable); // description and code stay as delivered
            m_grid->setItem(row, c, item);
        }
    }
    m_loading = false;
}

// Copies a grid row's four limit cells into the matching entry of m_rows and writes that entry.
// Row indexes of m_rows and the grid are the same because load() builds both in one pass.
void PositionsScreen::writeRow(int row)
{
    // Rows outside m_rows, such as -1, are ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    PositionLimits::Row& r = m_rows[row];
    r.minDraftees = m_grid->item(row, 2)->text();
    // A typed "u" is stored as "U", the unlimited mark.
    r.maxDraftees = m_grid->item(row, 3)->text().toUpper();
    r.minStarters = m_grid->item(row, 4)->text();
    r.maxStarters = m_grid->item(row, 5)->text();
    runCommand(m_prompter, m_league, [&] { m_limits.write(r); });
}

// Changes the league's TE option and reloads, because the rows load() asks for depend on the
// league's TE flag.
void PositionsScreen::setTightEndsAsReceivers(bool on)
{
    if (m_loading)
        return;
    BusyCursor busy;
    runCommand(m_prompter, m_league, [&] { m_limits.setTightEndsAsReceivers(m_league, on); });
    m_te->setChecked(on);
    load();
}

// Unlike the TE option, this one does not change which rows are shown, so no reload follows.
void PositionsScreen::setTeamQB(bool on)
{
    if (m_loading)
        return;
    runCommand(m_prompter, m_league, [&] { m_limits.setTeamQB(m_league, on); });
    m_teamQb->setChecked(on);
}

// Returns true only when the limits pass the check and the screen has closed; on false it stays
// open.
bool PositionsScreen::exitScreen()
{
    // Every row is written again first, so the check sees exactly what the grid shows.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        writeRow(row);
    std::optional<PositionLimits::Problem> problem;
    if (!runCommand(m_prompter, m_league, [&] { problem = m_limits.checkAndWrite(m_rows); }))
        return false;
    // The reload happens before a problem is reported, so the grid shows the stored values when
    // the cursor lands on the faulty cell.
    load();
    if (problem) {
        m_prompter.inform(problem->message);
        // The problem names the row and column to put the cursor on.
        m_grid->setCurrentCell(problem->row, problem->column);
        return false;
    }
    // This order is kept: the tight-end option is carried out, then the program values are
    // reloaded from the database, and only then does the screen close and notify its caller.
    runCommand(m_prompter, m_league, [&] { m_limits.carryOutTightEndOption(m_league, m_prompter); });
    runCommand(m_prompter, m_league, [&] { loadProgramValues(m_league.database(), m_league); });
    closeByProgram();
    if (m_closed)
        m_closed();
    return true;
}

} // namespace vork
