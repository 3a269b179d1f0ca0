/*
 * Builds the Team Summary window, in which a team picker, the read-only season, a players grid, a
 * kickers grid and labelled totals all sit on one TeamSummary. Choosing a team reloads both grids
 * and the totals. Each finished cell edit is written straight to the database through
 * TeamSummary::write, and a refused value gets a beep and a queued reload. ReCalc and Done first
 * commit any open cell editor so the last typing is stored. m_playerRows and m_kickerRows hold the
 * loaded rows by grid row, and cellEdited and yearlyStats use them to find the player. m_loading
 * mutes itemChanged while a grid is being filled.
 */
#include "stats/TeamSummaryScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Positions.h"
#include "stats/NflTeamList.h"
#include "ui/BusyCursor.h"
#include "ui/EditableCellGrid.h"
#include "ui/WindowRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vork {

namespace {
using Grid = TeamSummary::Grid;
using Kind = SummaryColumn::Kind;

// Starts with zero rows and one column per SummaryColumn, so a cell's column index is also its
// index in TeamSummary::columns and Row::values. AnyKeyPressed lets typing open the editor, and
// the custom context menu policy turns a right-click into customContextMenuRequested, which the
// constructor ties to Yearly Stats.
EditableCellGrid* makeGrid(const QString& name, Grid kind, QWidget* parent)
{
    const QList<SummaryColumn>& columns = TeamSummary::columns(kind);
    auto* grid = new EditableCellGrid(0, int(columns.size()), parent);
    grid->setObjectName(name);
    QStringList captions;
    for (const SummaryColumn& c : columns)
        captions << c.caption;
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The width fits "-00000" plus padding, so a negative five-digit difference still fits.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
    return label;
}
} // namespace

TeamSummaryScreen::TeamSummaryScreen(League& league, Prompter& prompter, Hooks hooks)
    : m_league(league), m_prompter(prompter), m_hooks(std::move(hooks)), m_summary(league)
{
    setObjectName(QStringLiteral("TeamSummary"));
    setWindowTitle(QStringLiteral("Team Summary"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    m_team = new NflTeamList(league.database(), this);
    auto* teamLabel = new QLabel(QStringLiteral("NFL &Team:"), this);
    teamLabel->setBuddy(m_team);
    auto* year = new QLineEdit(QString::number(league.season()), this);
    year->setObjectName(QStringLiteral("year"));
    // Shows the season read at construction and cannot take focus, so tabbing skips it.
    year->setReadOnly(true);
    year->setFocusPolicy(Qt::NoFocus);
    year->setMaximumWidth(year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);

    auto* playerFrame = new QGroupBox(QStringLiteral("Positions: QB, RB, WR, TE"), this);
    m_players = makeGrid(QStringLiteral("SSDataGrid1"), Grid::Players, playerFrame);
    (new QVBoxLayout(playerFrame))->addWidget(m_players);
    auto* kickerFrame = new QGroupBox(QStringLiteral("Positions: K"), this);
    m_kickers = makeGrid(QStringLiteral("SSDataGrid2"), Grid::Kickers, kickerFrame);
    (new QVBoxLayout(kickerFrame))->addWidget(m_kickers);

    // The totals.
    auto* passing = new QGroupBox(QStringLiteral("Passing Totals"), this);
    auto* passGrid = new QGridLayout(passing);
    const QStringList passHeads{QStringLiteral("Comp"), QStringLiteral("Yards"), QStringLiteral("TD's"),
                                QStringLiteral("Int")};
    for (int c = 0; c < passHeads.size(); ++c)
        passGrid->addWidget(new QLabel(passHeads.at(c), passing), 0, c + 1, Qt::AlignCenter);
    // Column 0 holds the caption and the values start at column 1, under the headings. Each value
    // label is stored in m_totals by name, which is how showTotals and total() find it.
    const auto addRow = [this](QGridLayout* grid, QWidget* frame, int row, const QString& caption,
                               const QStringList& names) {
        auto* label = new QLabel(caption, frame);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
        for (int c = 0; c < names.size(); ++c) {
            QLabel* value = valueLabel(names.at(c), frame);
            m_totals.insert(names.at(c), value);
            grid->addWidget(value, row, c + 1);
        }
    };
    addRow(passGrid, passing, 1, QStringLiteral("Passing:"),
           {QStringLiteral("pass_att_comp"), QStringLiteral("pass_yards"), QStringLiteral("pass_tds"),
            QStringLiteral("pass_int")});
    addRow(passGrid, passing, 2, QStringLiteral("Receiving:"),
           {QStringLiteral("rec_comp"), QStringLiteral("rec_yards"), QStringLiteral("rec_tds")});
    // The Difference row has three values, so they line up under Comp, Yards and TD's with no Int.
    addRow(passGrid, passing, 3, QStringLiteral("Difference:"),
           {QStringLiteral("diff_comp"), QStringLiteral("diff_yards"), QStringLiteral("diff_tds")});

    auto* rushing = new QGroupBox(QStringLiteral("Rushing Totals"), this);
    auto* rushGrid = new QGridLayout(rushing);
    const QStringList rushHeads{QStringLiteral("Att"), QStringLiteral("Yards"), QStringLiteral("TD's")};
    for (int c = 0; c < rushHeads.size(); ++c)
        rushGrid->addWidget(new QLabel(rushHeads.at(c), rushing), 0, c + 1, Qt::AlignCenter);
    addRow(rushGrid, rushing, 1, QStringLiteral("Rushing:"),
           {QStringLiteral("rush_att"), QStringLiteral("rush_yards"), QStringLiteral("rush_tds")});
    addRow(rushGrid, rushing, 2, QStringLiteral("Passing and Rushing TD's:"), {QStringLiteral("total_tds")});
    addRow(rushGrid, rushing, 3, QStringLiteral("Extra Points:"), {QStringLiteral("total_eps")});

    auto* recalcButton = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&ReCalc"), this);
    auto* statsButton = makeButton(QStringLiteral("Command3D9"), QStringLiteral("Yearly Stats"), this);
    auto* doneButton = makeButton(QStringLiteral("btnOK"), QStringLiteral("&Done"), this);
    connect(recalcButton, &QPushButton::clicked, this, &TeamSummaryScreen::recalc);
    // The button always works on the players grid, while a right-click works on whichever grid was
    // clicked.
    connect(statsButton, &QPushButton::clicked, this, [this] { yearlyStats(Grid::Players); });
    connect(doneButton, &QPushButton::clicked, this, &TeamSummaryScreen::done);
    // Changing the team reloads both grids before the totals, all under one busy cursor.
    connect(m_team, &QComboBox::currentIndexChanged, this, [this] {
        BusyCursor busy;
        loadGrid(Grid::Players);
        loadGrid(Grid::Kickers);
        showTotals();
    });
    for (Grid kind : {Grid::Players, Grid::Kickers}) {
        EditableCellGrid* g = grid(kind);
        connect(g, &QTableWidget::itemChanged, this,
                [this, kind](QTableWidgetItem* item) { cellEdited(kind, item); });
        // Moves the current cell to the clicked cell first so yearlyStats picks that row. A click
        // outside any cell keeps the current row.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g, kind](const QPoint& at) {
            const QModelIndex index = g->indexAt(at);
            if (index.isValid())
                g->setCurrentIndex(index);
            yearlyStats(kind);
        });
    }

    auto* top = new QHBoxLayout;
    top->addWidget(teamLabel);
    top->addWidget(m_team);
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("Year:"), this));
    top->addWidget(year);
    top->addStretch();
    auto* totals = new QHBoxLayout;
    totals->addWidget(passing);
    totals->addWidget(rushing);
    totals->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(recalcButton);
    buttons->addWidget(statsButton);
    buttons->addWidget(doneButton);
    totals->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(playerFrame, 3);
    layout->addWidget(kickerFrame, 1);
    layout->addLayout(totals);
    mapEnterEscape(this, nullptr, doneButton);
    // Before a team is chosen the headings alone set the widths.
    m_players->resizeColumnsToContents();
    m_kickers->resizeColumnsToContents();
}

QSize TeamSummaryScreen::sizeHint() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // Asks for 190 average characters by 48 lines, capped at 95% of the available screen. It falls
    // back to the primary screen and is left unbounded when there is no screen at all.
    const QSize wanted(fontMetrics().averageCharWidth() * 190, fontMetrics().height() * 48);
    return shown ? wanted.boundedTo(shown->availableGeometry().size() * 0.95) : wanted;
}

EditableCellGrid* TeamSummaryScreen::grid(Grid kind) const
{
    return kind == Grid::Players ? m_players : m_kickers;
}

QString TeamSummaryScreen::total(const QString& name) const
{
    const QLabel* label = m_totals.value(name);
    // An unknown name gives an empty string rather than a crash.
    return label ? label->text() : QString();
}

void TeamSummaryScreen::showTeam(const QString& code)
{
    m_team->choose(code);
}

void TeamSummaryScreen::loadGrid(Grid kind)
{
    const QString team = m_team->code();
    QList<TeamSummary::Row>& rows = kind == Grid::Players ? m_playerRows : m_kickerRows;
    EditableCellGrid* g = grid(kind);
    m_loading = true;
    // With no team chosen the rows are emptied without touching the database.
    runCommand(m_prompter, m_league,
               [&] { rows = team.isEmpty() ? QList<TeamSummary::Row>{} : m_summary.rows(kind, team); });
    const QList<SummaryColumn>& columns = TeamSummary::columns(kind);
    // The current cell is remembered before the rebuild and restored only if that row still
    // exists. For example, row 5 is dropped when the new team has 3 rows, and a column of -1
    // becomes 0.
    const int keepRow = g->currentRow();
    const int keepColumn = g->currentColumn();
    g->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const SummaryColumn& column = columns.at(c);
            const QVariant value = rows.at(row).values.at(c);
            auto* item = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Yes/no columns become checkboxes and never get a text editor, even when they are
            // editable.
            if (column.kind == Kind::YesNo) {
                item->setCheckState(value.toInt() != 0 ? Qt::Checked : Qt::Unchecked);
                flags |= Qt::ItemIsUserCheckable;
            } else {
                // Decimal values show one decimal place, so 123.45 shows as "123.5". A null shows
                // as blank.
                if (column.kind == Kind::Decimal)
                    item->setText(value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 1));
                else
                    item->setText(value.toString());
                if (column.editable)
                    flags |= Qt::ItemIsEditable;
                if (column.kind != Kind::Text)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setFlags(flags);
            g->setItem(row, c, item);
        }
    }
    g->resizeColumnsToContents();
    if (keepRow >= 0 && keepRow < g->rowCount())
        g->setCurrentCell(keepRow, std::max(keepColumn, 0));
    m_loading = false;
}

void TeamSummaryScreen::showTotals()
{
    TeamSummary::Totals t;
    const QString team = m_team->code();
    // With no team the labels show the zeroed Totals without a query. If the query fails, the
    // labels keep what they showed.
    if (!team.isEmpty() && !runCommand(m_prompter, m_league, [&] { t = m_summary.totals(team); }))
        return;
    const std::pair<const char*, int> values[] = {
        {"pass_att_comp", t.passComp},
        {"pass_yards", t.passYards},
        {"pass_tds", t.passTds},
        {"pass_int", t.passInt},
        {"rec_comp", t.recComp},
        {"rec_yards", t.recYards},
        {"rec_tds", t.recTds},
        {"diff_comp", t.compDifference()},
        {"diff_yards", t.yardsDifference()},
        {"diff_tds", t.tdDifference()},
        {"rush_att", t.rushAtt},
        {"rush_yards", t.rushYards},
        {"rush_tds", t.rushTds},
        {"total_tds", t.totalTds},
        {"total_eps", t.extraPoints},
    };
    // Every name here is one the constructor added to m_totals, so value() never returns null for
    // them.
    for (const auto& [name, value] : values)
        m_totals.value(QString::fromLatin1(name))->setText(QString::number(value));
}

void TeamSummaryScreen::cellEdited(Grid kind, QTableWidgetItem* item)
{
    // Filling a grid in loadGrid raises itemChanged for each new item, and those signals must not
    // be written back.
    if (m_loading)
        return;
    const QList<TeamSummary::Row>& rows = kind == Grid::Players ? m_playerRows : m_kickerRows;
    if (item->row() < 0 || item->row() >= rows.size())
        return;
    const SummaryColumn& column = TeamSummary::columns(kind).at(item->column());
    // A checkbox cell passes the check state as a bool. Any other cell passes its text, which
    // write parses.
    const QVariant value =
        column.kind == Kind::YesNo ? QVariant(item->checkState() == Qt::Checked) : QVariant(item->text());
    bool written = false;
    runCommand(m_prompter, m_league,
               [&] { written = m_summary.write(kind, rows.at(item->row()), item->column(), value); });
    // written stays false both when write refuses the value and when the command does not finish.
    if (!written) {
        // Not a number the column holds: show what is stored.
        m_prompter.beep();
        // The reload is queued so the grid is not rebuilt, and the item deleted, while its
        // itemChanged for that item is still being delivered. A successful write leaves the totals
        // as they are until ReCalc.
        QMetaObject::invokeMethod(
            this, [this, kind] { loadGrid(kind); }, Qt::QueuedConnection);
    }
}

void TeamSummaryScreen::commitOpenEdit(QTableWidget* g)
{
    QWidget* editor = QApplication::focusWidget();
    // An open cell editor lives in the viewport.
    if (!editor || !g->viewport()->isAncestorOf(editor))
        return;
    // commitData and closeEditor are the view's slots, called by name, so the typed text reaches
    // the item and goes through itemChanged and cellEdited before the caller goes on.
    QMetaObject::invokeMethod(g, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(g, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void TeamSummaryScreen::recalc()
{
    // Without a team there is nothing to sum, so it warns, puts the focus on the picker and
    // commits nothing.
    if (m_team->code().isEmpty()) {
        m_prompter.show({TeamSummary::kNoTeam, QStringLiteral("Error"), Icon::Warning});
        m_team->setFocus();
        return;
    }
    commitOpenEdit(m_players);
    commitOpenEdit(m_kickers);
    showTotals();
}

void TeamSummaryScreen::yearlyStats(Grid kind)
{
    const QList<TeamSummary::Row>& rows = kind == Grid::Players ? m_playerRows : m_kickerRows;
    const int row = grid(kind)->currentRow();
    if (row < 0 || row >= rows.size())
        return;
    const TeamSummary::Row& player = rows.at(row);
    // Nothing happens for a position outside playerPositions() after trimming and upper-casing, or
    // when no hook was given.
    if (!playerPositions().contains(player.position.trimmed().toUpper()) || !m_hooks.yearlyStats)
        return;
    m_hooks.yearlyStats(player.lastName, player.firstName);
}

void TeamSummaryScreen::done()
{
    // Commits open edits before closing so a value still in an editor is written. The closed hook
    // runs only after the window has closed.
    commitOpenEdit(m_players);
    commitOpenEdit(m_kickers);
    closeByProgram();
    if (m_hooks.closed)
        m_hooks.closed();
}

} // namespace vork
