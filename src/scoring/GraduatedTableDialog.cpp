/*
 * Provides two modal dialogs for editing one stepped scoring table. GraduatedTableDialog shows the
 * stored rows in an editable grid, plus one empty row for new entries. It keeps m_ids and m_dirty
 * parallel to the grid rows and writes a row to the database when the current cell leaves it. On
 * OK it writes every changed row, validates the table and computes R from what is stored.
 * AutoEnterDialog collects four numbers and regenerates the whole table with
 * GraduatedTable::replace, after which the calling dialog reloads its grid. Programmatic edits set
 * m_loading so that the itemChanged handler ignores them.
 */
#include "scoring/GraduatedTableDialog.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/EditableCellGrid.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
// Grid column indexes; the two average columns exist only for yardage codes.
enum Column
{
    PositionColumn,
    CodeColumn,
    StartColumn,
    EndColumn,
    PointsColumn,
    Avg1Column,
    Avg2Column
};

// Grid cells take digits, "-" and Backspace only.
class WholeNumberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The pattern allows an optional leading minus and any digits, including empty text, so a
        // cell can be cleared while decimals are refused.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), line));
        return editor;
    }
};

// Columns at least as wide as their headings, the last one
// taking what is left; the grid asks for room for all of them.
void fitColumns(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Each column gets its heading's hint plus 8 pixels, but never less than 64. The minimum
        // grid width adds both frames, a vertical scroll bar and 4 pixels, so no column is
        // squeezed when the bar appears.
        const int width = std::max(header->sectionSizeHint(c) + 8, 64); // numbers are short
        grid->setColumnWidth(c, width);
        total += width;
    }
    header->setStretchLastSection(true);
    grid->setMinimumWidth(total + 2 * grid->frameWidth() +
                          grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString cellText(const QVariant& value)
{
    // Null shows as an empty cell. 'g' with 12 digits drops trailing zeros, so 10.0 appears as
    // "10".
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 12);
}

QVariant cellValue(const QTableWidgetItem* item)
{
    // Blank or whitespace-only text gives a null QVariant, which average() shows as empty. Text
    // that fails to parse becomes 0.
    return item && !item->text().trimmed().isEmpty() ? QVariant(item->text().trimmed().toDouble())
                                                     : QVariant();
}
} // namespace

GraduatedTableDialog::GraduatedTableDialog(League& league, Prompter& prompter, QString position,
                                           GraduatedTable::Code code, QString category, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_league(league), m_prompter(prompter),
      m_position(std::move(position)), m_code(std::move(code)), m_category(std::move(category))
{
    const bool yardage = m_code.kind == GraduatedTable::Kind::Yardage;
    setObjectName(yardage ? QStringLiteral("YardCalc") : QStringLiteral("ScoreCalc"));
    setWindowTitle(m_code.caption);
    setModal(true);

    // Seven columns for yardage codes and five for touchdown codes; appendRow and refreshAverages
    // check the kind before touching the average columns.
    m_grid = new EditableCellGrid(0, yardage ? 7 : 5, this);
    m_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    QStringList headers{QStringLiteral("Position"), QStringLiteral("Scoring Code"),
                        QStringLiteral("Starting Value"), QStringLiteral("Ending Value"),
                        QStringLiteral("Fantasy Points")};
    if (yardage)
        headers << QStringLiteral("avg1") << QStringLiteral("avg2");
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setItemDelegate(new WholeNumberDelegate(m_grid));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setMinimumHeight(280);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command3D1"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3D2"));
    auto* autoFill = new QPushButton(QStringLiteral("&Auto-Populate Grid"), this);
    autoFill->setObjectName(QStringLiteral("Command3D3"));
    // No button is auto-default, so pressing Enter in the grid does not press OK.
    for (QPushButton* b : {ok, cancel, autoFill})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(autoFill);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &GraduatedTableDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &GraduatedTableDialog::reject);
    connect(autoFill, &QPushButton::clicked, this, &GraduatedTableDialog::onAutoPopulate);
    // m_loading is true during every programmatic insertRow and setText, so only user edits reach
    // this body. refreshAverages sets the flag itself, so its own changes do not re-enter here.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading)
            return;
        m_dirty[item->row()] = true;
        refreshAverages(item->row());
        // Typing into the empty last row starts a new one below it.
        if (item->row() == m_grid->rowCount() - 1 && !isBlank(item->row()))
            appendRow({});
    });
    // Moving to another row saves the row just left. Moving within the same row does not, so a row
    // is written only once the user has finished with it.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (previousRow >= 0 && previousRow != row)
            writeRow(previousRow);
    });
    load();
    fitColumns(m_grid);
    centreOnScreen(this);
}

void GraduatedTableDialog::load()
{
    QList<GraduatedTable::Row> stored;
    runCommand(m_prompter, m_league,
               [&] { stored = GraduatedTable::load(m_league.database(), m_position, m_code.code); });
    // m_loading keeps the removal of old rows from reaching itemChanged. m_ids and m_dirty are
    // cleared together with the rows so they stay parallel to them.
    m_loading = true;
    m_grid->setRowCount(0);
    m_ids.clear();
    m_dirty.clear();
    m_loading = false;
    for (const GraduatedTable::Row& row : stored)
        appendRow(row);
    // The trailing empty row is where new entries are typed; load always ends with it.
    appendRow({});
}

void GraduatedTableDialog::appendRow(const GraduatedTable::Row& row)
{
    m_loading = true;
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    // Position and code appear only for stored rows; a new row shows them once writeRow saves it.
    m_grid->setItem(r, PositionColumn, readOnlyItem(row.id ? m_position : QString()));
    m_grid->setItem(r, CodeColumn, readOnlyItem(row.id ? m_code.code : QString()));
    m_grid->setItem(r, StartColumn, new QTableWidgetItem(cellText(row.start)));
    m_grid->setItem(r, EndColumn, new QTableWidgetItem(cellText(row.end)));
    m_grid->setItem(r, PointsColumn, new QTableWidgetItem(cellText(row.points)));
    if (m_code.kind == GraduatedTable::Kind::Yardage) {
        m_grid->setItem(r, Avg1Column, readOnlyItem({}));
        m_grid->setItem(r, Avg2Column, readOnlyItem({}));
    }
    // Each inserted row adds one entry to m_ids and to m_dirty, which keeps index r in step with
    // grid row r.
    m_ids << row.id;
    m_dirty << false;
    m_loading = false;
    refreshAverages(r);
}

// A row counts as blank when its three editable cells hold only whitespace; the position and code
// cells are ignored.
bool GraduatedTableDialog::isBlank(int row) const
{
    for (int c : {StartColumn, EndColumn, PointsColumn}) {
        const QTableWidgetItem* item = m_grid->item(row, c);
        if (item && !item->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

void GraduatedTableDialog::refreshAverages(int row)
{
    // Touchdown tables have no average columns, and out-of-range rows are ignored.
    if (m_code.kind != GraduatedTable::Kind::Yardage || row < 0 || row >= m_grid->rowCount())
        return;
    m_loading = true;
    const QVariant points = cellValue(m_grid->item(row, PointsColumn));
    m_grid->item(row, Avg1Column)
        ->setText(GraduatedTable::average(cellValue(m_grid->item(row, StartColumn)), points));
    m_grid->item(row, Avg2Column)
        ->setText(GraduatedTable::average(cellValue(m_grid->item(row, EndColumn)), points));
    m_loading = false;
}

void GraduatedTableDialog::writeRow(int row)
{
    // The empty row for new entries is not a row of the table until typed
    // in; a stored row the user has emptied is written as zeros.
    if (row < 0 || row >= m_grid->rowCount() || !m_dirty.value(row) ||
        (isBlank(row) && m_ids.value(row) == 0))
        return;
    // Empty cells are written as 0 and shown so.
    m_loading = true;
    for (int c : {StartColumn, EndColumn, PointsColumn}) {
        if (m_grid->item(row, c)->text().trimmed().isEmpty())
            m_grid->item(row, c)->setText(QStringLiteral("0"));
    }
    m_grid->item(row, PositionColumn)->setText(m_position);
    m_grid->item(row, CodeColumn)->setText(m_code.code);
    m_loading = false;
    refreshAverages(row);
    // The values are read after the zero-fill, so the saved row matches what the grid shows.
    const GraduatedTable::Row values{m_ids.at(row), cellValue(m_grid->item(row, StartColumn)),
                                     cellValue(m_grid->item(row, EndColumn)),
                                     cellValue(m_grid->item(row, PointsColumn))};
    // m_dirty is cleared only after save returns, so a row whose save does not complete stays
    // marked and OK tries it again.
    runCommand(m_prompter, m_league, [&] {
        m_ids[row] = GraduatedTable::save(m_league.database(), m_position, m_code.code, values);
        m_dirty[row] = false;
    });
}

QList<GraduatedTable::Row> GraduatedTableDialog::rows() const
{
    QList<GraduatedTable::Row> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // The untouched entry row and new rows left blank are skipped, so they never reach
        // validate.
        if (isBlank(r) && m_ids.value(r) == 0)
            continue;
        out << GraduatedTable::Row{m_ids.value(r), cellValue(m_grid->item(r, StartColumn)),
                                   cellValue(m_grid->item(r, EndColumn)),
                                   cellValue(m_grid->item(r, PointsColumn))};
    }
    return out;
}

void GraduatedTableDialog::onOk()
{
    BusyCursor busy;
    m_grid->setCurrentCell(-1, -1); // commits an open editor and writes its row
    // Every changed row is written before validation, so a refused table is already stored as
    // typed; the refusal only keeps the dialog open.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        writeRow(r);
    const QList<GraduatedTable::Row> table = rows();
    const QString problem = GraduatedTable::validate(table);
    if (!problem.isEmpty()) {
        m_prompter.show({problem, QStringLiteral("Error"), Icon::Warning});
        // After setCurrentCell(-1, -1) there is no current row, so qMax sends the cursor to the
        // start cell of the first row.
        m_grid->setCurrentCell(qMax(0, m_grid->currentRow()), StartColumn);
        return;
    }
    // R is the constant of the table as stored, which is what the user sees
    // when the calculator is opened again.
    if (!runCommand(m_prompter, m_league, [this] {
            m_result = GraduatedTable::storedResult(m_league.database(), m_position, m_code, m_category);
        }))
        return;
    // m_cancelled becomes false only on this path, and reject sets it back to true.
    m_cancelled = false;
    accept();
}

void GraduatedTableDialog::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

void GraduatedTableDialog::onAutoPopulate()
{
    AutoEnterDialog autoEnter(m_league, m_prompter, m_position, m_code, this);
    // replace gave every row a new rowid, so the grid is reloaded to pick up the new ids instead
    // of keeping the old ones.
    if (autoEnter.exec() == QDialog::Accepted)
        load();
}

void GraduatedTableDialog::keyPressEvent(QKeyEvent* event)
{
    // Delete removes the current row from the table.
    // While a cell is edited the focus is in its editor, not the grid.
    if (event->key() == Qt::Key_Delete && m_grid->hasFocus()) {
        const int row = m_grid->currentRow();
        // The last row is the entry row and is never removed. An unsaved row (id 0) is dropped
        // without touching the database, and a stored row only after remove completes.
        if (row >= 0 && row < m_grid->rowCount() - 1) {
            const qint64 id = m_ids.at(row);
            if (id == 0 ||
                runCommand(m_prompter, m_league, [&] { GraduatedTable::remove(m_league.database(), id); })) {
                m_grid->removeRow(row);
                m_ids.removeAt(row);
                m_dirty.removeAt(row);
            }
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

AutoEnterDialog::AutoEnterDialog(League& league, Prompter& prompter, QString position,
                                 GraduatedTable::Code code, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_league(league), m_prompter(prompter), m_position(std::move(position)), m_code(std::move(code))
{
    setObjectName(QStringLiteral("AutoEnter"));
    setWindowTitle(QStringLiteral("Auto-Populate Grid"));
    setModal(true);
    const QString unit = GraduatedTable::unitLabel(m_code.caption);
    const auto box = [this](const char* name) {
        auto* edit = new NumericEdit(NumericEdit::Kind::SignedWhole, 0, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(70);
        return edit;
    };
    NumericEdit* firstStart = box("first_start");
    NumericEdit* firstIncrement = box("first_increment");
    NumericEdit* secondStart = box("second_start");
    NumericEdit* secondIncrement = box("second_increment");
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Save_Button"));
    // OK stays disabled until the user types into any one of the four fields.
    ok->setEnabled(false);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Exit_button"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Starting at"), this), 0, 0);
    grid->addWidget(firstStart, 0, 1);
    grid->addWidget(new QLabel(unit, this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("a player gets"), this), 0, 3);
    grid->addWidget(firstIncrement, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("fantasy point(s)"), this), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("After that, a player gets"), this), 1, 0);
    grid->addWidget(secondStart, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("fantasy point(s)"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("for every"), this), 1, 3);
    grid->addWidget(secondIncrement, 1, 4);
    grid->addWidget(new QLabel(unit, this), 1, 5);
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (NumericEdit* edit : {firstStart, firstIncrement, secondStart, secondIncrement})
        connect(edit, &QLineEdit::textEdited, ok, [ok] { ok->setEnabled(true); });
    connect(ok, &QPushButton::clicked, this, &AutoEnterDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    selectAllOnEntry(this);
    centreOnScreen(this);
}

void AutoEnterDialog::onOk()
{
    const auto text = [this](const char* name) {
        return findChild<QLineEdit*>(QString::fromLatin1(name))->text().trimmed();
    };
    // A lone "-" holds no number, so it is refused like an empty field.
    for (const char* name : {"first_start", "first_increment", "second_start", "second_increment"}) {
        if (text(name).isEmpty() || text(name) == u"-") {
            m_prompter.show({QStringLiteral("All the fields must contain a value"),
                             QStringLiteral("Auto-Populate Grid"), Icon::Warning});
            return;
        }
    }
    // second_increment is the width of each row in units, and second_start is the number of points
    // added for each later row, as the labels "After that, a player gets X fantasy point(s) for
    // every Y" read.
    const int step = text("second_increment").toInt();
    if (step == 0) {
        m_prompter.show(
            {QStringLiteral("This value cannot be zero"), QStringLiteral("Auto-Populate"), Icon::Warning});
        findChild<QLineEdit*>(QStringLiteral("second_increment"))->setFocus();
        return;
    }
    BusyCursor busy;
    // Example: inputs 1, 1, 1 and 10 with a limit of 500 give rows 1–10, 11–20 and so on, each
    // worth one point more than the last, up to the first row that reaches 500. The start is read
    // as a whole number and both point values as decimals.
    const QList<GraduatedTable::Row> rows =
        GraduatedTable::autoPopulate(text("first_start").toInt(), text("first_increment").toDouble(),
                                     text("second_start").toDouble(), step, m_code.upperLimit);
    // The dialog closes only when the whole replacement completes; otherwise it stays open with
    // the values entered.
    if (runCommand(m_prompter, m_league,
                   [&] { GraduatedTable::replace(m_league.database(), m_position, m_code.code, rows); }))
        accept();
}

} // namespace vork
