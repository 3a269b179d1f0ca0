/*
 * Shows one StatRecords row at a time in a window built from statisticsFields, with one widget per
 * column held in m_widgets, and writes it back through StatRecords::save. Every move to another
 * row goes through moveAndShow: it saves pending edits first, then moves and reads inside
 * runCommand, and goes back to the remembered row when either step fails. display puts a row into
 * the widgets under m_loading and resets the edit state (m_changed, m_lockChanged, m_typed);
 * collect reads the widgets back into a Record. Player screens add season tabs that follow the
 * shown row's Year, while team screens add a first, previous, next, last bar.
 */
#include "stats/StatisticsScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "stats/StatDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace vork {

using Keys = FieldKeys;

namespace {
using F = StatisticsScreen;

const QString kSeasonQuery = QStringLiteral("season");

// A null value shows as an empty box; anything else is formatted by moneyText.
QString money(const QVariant& value)
{
    return value.isNull() ? QString() : moneyText(value.toDouble());
}

// Points are shown with two decimals (7.34, not 7.33905071521456); the
// stored value stays as it was unless the user types another.
QString shownText(Keys keys, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (keys == Keys::Money)
        return money(value);
    if (keys == Keys::Decimal || keys == Keys::SignedDecimal) {
        const double points = value.toDouble();
        // Values that would round to zero are shown as zero, so -0.004 gives "0.00" and not
        // "-0.00".
        return QString::number(std::abs(points) < 0.005 ? 0.0 : points, 'f', 2);
    }
    return value.toString();
}

// The fields whose shown text differs from the stored value; collect uses the stored value for
// them unless the user typed.
bool isRounded(Keys keys)
{
    return keys == Keys::Decimal || keys == Keys::SignedDecimal || keys == Keys::Money;
}
} // namespace

StatisticsScreen::StatisticsScreen(StatRecords::Kind kind, League& league, Prompter& prompter, Hooks hooks)
    : m_kind(kind), m_league(league), m_prompter(prompter), m_hooks(std::move(hooks))
{
    const bool players = kind == StatRecords::Kind::Players;
    setObjectName(players ? QStringLiteral("Form3") : QStringLiteral("dtstat"));
    setWindowTitle(players ? QStringLiteral("Player Statistics") : QStringLiteral("Team Statistics"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    m_tabYears = league.seasonAndHistory();
    // The first of the league's years serves as the current season, both for StatRecords and for
    // the first tab and Yearly Stats.
    m_records = std::make_unique<StatRecords>(league.database(), kind, m_tabYears.first());

    m_fields = statisticsFields(kind);
    build();
    display(load()); // a failure here fails the opening of the screen
}

StatisticsScreen::~StatisticsScreen()
{
    // The focus watch reads members that go before the window does.
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget* StatisticsScreen::makeField(const Field& field, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (field.keys) {
    case Keys::Text:
    case Keys::Hidden:
    case Keys::Locked: {
        // Hidden and Locked fields take whole numbers, since they hold the field goal counts, the
        // player's Year and the team's Games.
        auto* edit = field.keys == Keys::Text ? new QLineEdit(parent)
                                              : new NumericEdit(NumericEdit::Kind::Whole, 0, parent);
        if (field.max > 0)
            edit->setMaxLength(field.max);
        connect(edit, &QLineEdit::textEdited, this, &StatisticsScreen::edited);
        if (field.keys == Keys::Text) {
            // Leading and trailing blanks go when the field is left.
            connect(edit, &QLineEdit::editingFinished, edit, [edit] {
                if (edit->text() != edit->text().trimmed())
                    edit->setText(edit->text().trimmed());
            });
        }
        edit->setVisible(field.keys != Keys::Hidden);
        // A Locked box cannot be typed in; placeKicking sets its text.
        edit->setEnabled(field.keys != Keys::Locked);
        widget = edit;
        break;
    }
    case Keys::Digits:
    case Keys::Decimal:
    case Keys::SignedDecimal:
    case Keys::Money: {
        // Decimal falls into the last branch, so fantasy points use the Money kind of NumericEdit,
        // just as the dollar value does.
        const NumericEdit::Kind kind = field.keys == Keys::Digits          ? NumericEdit::Kind::Whole
                                       : field.keys == Keys::SignedDecimal ? NumericEdit::Kind::SignedDecimal
                                                                           : NumericEdit::Kind::Money;
        auto* edit = new NumericEdit(kind, field.max, parent);
        edit->setFixedWidth(field.keys == Keys::Digits ? 56 : 84);
        connect(edit, &QLineEdit::textEdited, this, &StatisticsScreen::edited);
        // textEdited comes only from the user's typing, never from setText, so m_typed names
        // exactly the rounded boxes the user changed since the last display.
        if (isRounded(field.keys))
            connect(edit, &QLineEdit::textEdited, this,
                    [this, column = field.column] { m_typed.insert(column); });
        widget = edit;
        break;
    }
    case Keys::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Typed text is kept as the edit text and never added to the list, so a code that is not
        // in the list goes to the save check as typed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        const QList<StatRecords::ListEntry> entries =
            field.column == u"NFL Team" ? StatRecords::nflTeams(m_league.database())
                                        : StatRecords::positions(m_league.database(), m_kind);
        for (const StatRecords::ListEntry& entry : entries) {
            combo->addItem(entry.code);
            // The list shows codes; the full name appears as the item's tool tip.
            combo->setItemData(combo->count() - 1, entry.name, Qt::ToolTipRole);
        }
        connect(combo, &QComboBox::currentTextChanged, this, &StatisticsScreen::edited);
        widget = combo;
        break;
    }
    case Keys::Multiline: {
        auto* box = new QPlainTextEdit(parent);
        box->setFixedHeight(48);
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            // Setting the cut text raises textChanged again; the second pass finds 40 characters
            // and only calls edited. The cursor is moved to the end because setPlainText puts it
            // at the start.
            if (box->toPlainText().size() > 40) {
                QString text = box->toPlainText().left(40);
                box->setPlainText(text);
                box->moveCursor(QTextCursor::End);
            }
            edited();
        });
        widget = box;
        break;
    }
    case Keys::Check: {
        auto* check = new QCheckBox(field.caption, parent);
        // Written with the row, or on its own when the user leaves the row;
        // it does not enable Save by itself.
        connect(check, &QCheckBox::toggled, this, [this] {
            if (!m_loading)
                m_lockChanged = true;
        });
        widget = check;
        break;
    }
    }
    widget->setObjectName(field.control);
    m_widgets.insert(field.column, widget);
    m_hints.insert(field.column, field.status);
    return widget;
}

void StatisticsScreen::build()
{
    const bool players = m_kind == StatRecords::Kind::Players;
    auto* layout = new QVBoxLayout(this);

    // Names on the top line.
    auto* top = new QHBoxLayout;
    // The first two fields are the name pair, placed behind the first field's caption.
    top->addWidget(new QLabel(m_fields.at(0).caption, this));
    top->addWidget(makeField(m_fields.at(0), this));
    top->addWidget(makeField(m_fields.at(1), this));
    // The remaining fields without a group join the top line; Hidden ones are created, so collect
    // and display still reach them, but never placed.
    for (const Field& f : m_fields) {
        if (f.group.isEmpty() && f.column != u"Last Name" && f.column != u"First Name") {
            if (!f.caption.isEmpty() && f.keys != Keys::Check)
                top->addWidget(new QLabel(f.caption, this));
            QWidget* w = makeField(f, this);
            if (f.keys != Keys::Hidden)
                top->addWidget(w);
        }
    }
    top->addStretch();
    layout->addLayout(top);

    if (players) {
        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("SSIndexTab1"));
        for (int year : m_tabYears)
            m_tabs->addTab(QString::number(year));
        // Whatever the user picks, the highlighted tab ends as the shown row's season.
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
            // Moves made while loading, or by syncTabs, are ignored; a refused or failed move is
            // undone because selectSeason calls syncTabs again.
            if (!m_loading && index >= 0)
                selectSeason(m_tabs->tabText(index).toInt());
        });
        m_season = new QLabel(this);
        m_season->setObjectName(QStringLiteral("lblSeason"));
        auto* tabLine = new QHBoxLayout;
        tabLine->addWidget(m_tabs);
        tabLine->addSpacing(12);
        tabLine->addWidget(m_season);
        tabLine->addStretch();
        layout->addLayout(tabLine);
    }

    // Frames in the order their first field comes.
    QStringList groups;
    // The frame order follows the field table, so reordering the fields of one group moves its
    // whole frame.
    for (const Field& f : m_fields) {
        if (!f.group.isEmpty() && !groups.contains(f.group))
            groups << f.group;
    }
    auto* frames = new QGridLayout;
    int i = 0;
    for (const QString& group : groups) {
        auto* frame = new QGroupBox(group, this);
        auto* form = new QFormLayout(frame);
        for (const Field& f : m_fields) {
            if (f.group != group)
                continue;
            QWidget* w = makeField(f, frame);
            // On the player screen the field goals total gets a button as its label, which opens
            // the distance dialog seeded with the four hidden counts.
            if (f.column == u"fields goals" && players) {
                auto* button = new QPushButton(f.caption, frame);
                button->setObjectName(QStringLiteral("Command3D10"));
                connect(button, &QPushButton::clicked, this, [this] {
                    const Record r = collect();
                    PlaceKickingDialog dialog({r.value(QStringLiteral("FG17-29")).toInt(),
                                               r.value(QStringLiteral("FG30-39")).toInt(),
                                               r.value(QStringLiteral("FG40-49")).toInt(),
                                               r.value(QStringLiteral("FG50-99")).toInt()},
                                              this);
                    if (dialog.exec() == QDialog::Accepted)
                        placeKicking(dialog.values());
                });
                form->addRow(button, w);
            } else if (f.caption.isEmpty()) {
                form->addRow(w);
            } else {
                form->addRow(f.caption, w);
            }
        }
        // Three frames to a grid row: the eight player frames fill rows 0 and 1 and the first two
        // cells of row 2.
        frames->addWidget(frame, i / 3, i % 3);
        ++i;
    }
    layout->addLayout(frames);

    auto* buttons = new QGridLayout;
    const auto button = [this](const char* name, const char* caption, const char* status) {
        return makeButton(QString::fromLatin1(name), QString::fromLatin1(caption), this,
                          status ? QString::fromLatin1(status) : QString());
    };
    QPushButton* find = button("Command3D1", "&Find", "Press this button to retrieve a particular record");
    QPushButton* findNextButton =
        button("Command3D2", "FindN&ext", "Press this button to find the next matching record");
    QPushButton* findPrior =
        button("Command3D3", "Find&Prior", "Press this button to find the previous matching record");
    m_cancel = button("Command3D4", "&Cancel", "Press this button to cancel adding a new record");
    QPushButton* create = button("Command3D5", "&New", "Press this button to create a new record");
    QPushButton* remove = button("Command3D6", "&Delete", "Press this button to delete the current record");
    m_save = button("Command3D7", "&Save", "Press this button to save the current record");
    QPushButton* exit = button("Command3D8", "E&xit", "Press this button to exit this screen");
    const QList<QPushButton*> row{find, findNextButton, findPrior, m_cancel, create, remove, m_save, exit};
    for (int c = 0; c < row.size(); ++c)
        buttons->addWidget(row.at(c), 0, c);
    // These are disabled while a new record is being entered, so no move can leave the unsaved
    // record behind.
    m_browsing = {find, findNextButton, findPrior, remove};
    if (players) {
        QPushButton* yearly = button("Command3D9", "Yearly Stats",
                                     "Press this button to view the yearly stats for this player");
        // Alt+N is "&New" and Alt+P "Find&Prior".
        QPushButton* next = button("Command3D11", "Nex&t", nullptr);
        QPushButton* prev = button("Command3D12", "P&rev", nullptr);
        QPushButton* lists = button("SSCommand1", "Lists", nullptr);
        buttons->addWidget(prev, 1, 0);
        buttons->addWidget(next, 1, 1);
        buttons->addWidget(yearly, 1, 2);
        buttons->addWidget(lists, 1, 3);
        m_browsing << next << prev;
        connect(next, &QPushButton::clicked, this, [this] { nextPlayer(true); });
        connect(prev, &QPushButton::clicked, this, [this] { nextPlayer(false); });
        connect(lists, &QPushButton::clicked, this, &StatisticsScreen::openLists);
        connect(yearly, &QPushButton::clicked, this, [this] {
            // The shown row becomes the current season's before the position is read; the hook
            // runs only when positionIndex of that position is from 1 to 5 and a hook is set.
            selectSeason(m_tabYears.first());
            const Record r = collect();
            const QString position = r.value(QStringLiteral("Position")).toString().toUpper();
            if (positionIndex(position) >= 1 && positionIndex(position) <= 5 && m_hooks.yearlyStats)
                m_hooks.yearlyStats(r.value(QStringLiteral("Last Name")).toString(),
                                    r.value(QStringLiteral("First Name")).toString());
        });
    } else {
        // The record navigation bar.
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("sshdata1"));
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(0, 0, 0, 0);
        const QList<std::pair<const char*, std::function<bool()>>> moves{
            {"|<",
             [this] {
                 // moveFirst and moveLast report no result, so these two steps always count as
                 // moved.
                 m_records->moveFirst();
                 return true;
             }},
            {"<", [this] { return m_records->moveTo(m_records->index() - 1); }},
            {">", [this] { return m_records->moveTo(m_records->index() + 1); }},
            {">|", [this] {
                 m_records->moveLast();
                 return true;
             }}};
        for (const auto& [caption, step] : moves) {
            auto* b = new QPushButton(QString::fromLatin1(caption), bar);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, step] { moveAndShow(step); });
            barLayout->addWidget(b);
        }
        buttons->addWidget(bar, 1, 0, 1, 3);
        // The navigation buttons are disabled with the others while adding.
        m_browsing << bar->findChildren<QPushButton*>();
    }
    layout->addLayout(buttons);

    m_status = makeStatusLine(this);
    layout->addWidget(m_status);

    connect(find, &QPushButton::clicked, this, &StatisticsScreen::onFind);
    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(findPrior, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(m_cancel, &QPushButton::clicked, this, &StatisticsScreen::cancelNew);
    connect(create, &QPushButton::clicked, this, &StatisticsScreen::onNew);
    connect(remove, &QPushButton::clicked, this, &StatisticsScreen::deleteShown);
    connect(m_save, &QPushButton::clicked, this, &StatisticsScreen::save);
    connect(exit, &QPushButton::clicked, this, &StatisticsScreen::exitScreen);

    selectAllOnEntry(this);
    showStatusHints(this, m_status);
    mapEnterEscape(this, nullptr, exit);
    enterMovesToNextField(this);
    // Starts out browsing, which disables Cancel.
    setAdding(false);
    // Remember the record's field that last had the focus, to return to it after Save.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* field : std::as_const(m_widgets)) {
            if (now && (now == field || field->isAncestorOf(now)))
                m_lastField = field;
        }
    });
}

QString StatisticsScreen::statusText(const QString& pattern) const
{
    // The name and year come from the boxes as they stand, so the hints follow what the user
    // types.
    const Record r = collect();
    const QString last = r.value(QStringLiteral("Last Name")).toString();
    const QString first = r.value(QStringLiteral("First Name")).toString();
    QString text = pattern;
    // The pair is joined first name then last name; on the team screen that reads city then
    // nickname.
    text.replace(QLatin1String("{N}"), first + QLatin1Char(' ') + last);
    text.replace(QLatin1String("{Y}"), r.value(QStringLiteral("Year")).toString());
    return text;
}

void StatisticsScreen::updateHints()
{
    // Called after each display and each edit, so every hint is rebuilt from the current boxes.
    for (auto it = m_hints.constBegin(); it != m_hints.constEnd(); ++it) {
        if (!it.value().isEmpty())
            setStatusHint(m_widgets.value(it.key()), statusText(it.value()));
    }
}

// Reads the cursor's row; the season list is needed only when tabs exist. Runs inside runCommand
// wherever a failure must not close the screen.
StatisticsScreen::Shown StatisticsScreen::load() const
{
    Shown shown;
    shown.row = m_records->current();
    shown.rowid = m_records->rowid();
    if (m_tabs)
        shown.seasons = m_records->seasonsOfCurrent();
    return shown;
}

bool StatisticsScreen::showCurrent()
{
    Shown shown;
    if (!runCommand(m_prompter, m_league, [&] { shown = load(); })) {
        // Puts the cursor back on the row still in the widgets, so the cursor and the screen
        // agree.
        m_records->moveToRowid(m_rememberedRowid);
        return false;
    }
    display(shown);
    return true;
}

bool StatisticsScreen::moveAndShow(const std::function<bool()>& step)
{
    // Pending edits are saved before any move; a refused save keeps the row, and syncTabs undoes a
    // tab the user clicked.
    if (!saveIfChanged()) {
        syncTabs();
        return false;
    }
    bool moved = false;
    Shown shown;
    if (!runCommand(m_prompter, m_league, [&] {
            // The move and the read run together, so a read failure after a move also returns the
            // cursor to the remembered row.
            moved = step();
            shown = load();
        })) {
        m_records->moveToRowid(m_rememberedRowid);
        syncTabs();
        return false;
    }
    display(shown);
    // True only when the step reports that it moved; callers use this to beep or warn.
    return moved;
}

void StatisticsScreen::display(const Shown& shown)
{
    // With m_loading set, setting the widgets raises no edited, no lock change and no tab move.
    m_loading = true;
    // The shown row and its rowid are kept to undo failed moves, to cancel a new record and to
    // supply unchanged rounded values.
    m_remembered = shown.row;
    m_rememberedRowid = shown.rowid;
    m_seasons = shown.seasons;
    for (const Field& f : m_fields) {
        QWidget* w = m_widgets.value(f.column);
        const QVariant value = m_remembered.value(f.column);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setEditText(value.toString());
        else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            box->setPlainText(value.toString());
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(value.toBool());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(shownText(f.keys, value));
    }
    m_loading = false;
    m_changed = false;
    m_lockChanged = false;
    m_typed.clear();
    m_save->setEnabled(false);
    refreshTabs();
    updateHints();
}

Record StatisticsScreen::collect() const
{
    Record r;
    for (const Field& f : m_fields) {
        QWidget* w = m_widgets.value(f.column);
        QVariant value;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            value = combo->currentText().trimmed();
        else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            value = box->toPlainText();
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            value = check->isChecked() ? 1 : 0;
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A rounded box the user left alone gives the value it was shown from.
            if (isRounded(f.keys) && !m_typed.contains(f.column)) {
                // When adding, an untouched rounded box gives null, so no value of the previously
                // shown row is carried into the new record.
                r.insert(f.column, m_adding ? QVariant() : m_remembered.value(f.column));
                continue;
            }
            QString text = edit->text();
            // Group separators are removed, so a typed 1,250.00 is stored as 1250.00.
            if (f.keys == Keys::Money)
                text.remove(QLatin1Char(','));
            // Empty or blank boxes give null, which the save check turns into zeros for the zeroed
            // columns.
            value = text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
        }
        r.insert(f.column, value);
    }
    return r;
}

void StatisticsScreen::edited()
{
    // Ignores the signals that display, startNew and refreshTabs raise while filling the widgets.
    if (m_loading)
        return;
    m_changed = true;
    m_save->setEnabled(true);
    updateHints();
}

void StatisticsScreen::refreshTabs()
{
    if (!m_tabs)
        return;
    // The enabled tabs depend on the Year in the boxes and on m_seasons.
    const int shownYear = collect().value(QStringLiteral("Year")).toInt();
    const bool wasLoading = m_loading;
    m_loading = true;
    for (int i = 0; i < m_tabYears.size(); ++i)
        m_tabs->setTabEnabled(i, m_adding ? m_tabYears.at(i) == shownYear
                                          : (i == 0 || m_seasons.contains(m_tabYears.at(i))));
    m_loading = wasLoading;
    syncTabs();
}

void StatisticsScreen::syncTabs()
{
    if (!m_tabs)
        return;
    const int shownYear = collect().value(QStringLiteral("Year")).toInt();
    const bool wasLoading = m_loading;
    m_loading = true;
    // A season without a tab of its own gets one while it is shown.
    const qsizetype at = m_tabYears.indexOf(shownYear);
    // Only one extra tab is ever kept. For example, with tabs for four years and a shown year
    // outside them, a fifth tab with that year is added and highlighted, and it is removed once a
    // listed year is shown again.
    if (at < 0 && shownYear > 0) {
        if (m_tabs->count() == m_tabYears.size())
            m_tabs->addTab(QString());
        m_tabs->setTabText(m_tabs->count() - 1, QString::number(shownYear));
        m_tabs->setTabEnabled(m_tabs->count() - 1, true);
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
    } else {
        // A Year of 0 or empty moves no tab; it only drops the extra tab and clears the season
        // label.
        if (at >= 0)
            m_tabs->setCurrentIndex(static_cast<int>(at));
        if (m_tabs->count() > m_tabYears.size())
            m_tabs->removeTab(m_tabs->count() - 1);
    }
    m_season->setText(shownYear > 0 ? QStringLiteral("Season %1").arg(shownYear) : QString());
    m_loading = wasLoading;
}

void StatisticsScreen::setAdding(bool adding)
{
    m_adding = adding;
    m_cancel->setEnabled(adding);
    // Cancel and the browsing buttons always have opposite states.
    for (QPushButton* b : std::as_const(m_browsing))
        b->setEnabled(!adding);
}

void StatisticsScreen::focusColumn(const QString& column)
{
    // Hidden fields, such as the players' Year, are never focused.
    if (QWidget* w = m_widgets.value(column); w && w->isVisible()) {
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    }
}

bool StatisticsScreen::save()
{
    // Outside adding there must be a shown row, because the write goes to it.
    if (!m_adding && !m_records->atRow())
        return false; // nothing shown to write
    BusyCursor busy;
    Record r = collect();
    std::optional<StatRecords::Refusal> refusal;
    const bool ran = runCommand(m_prompter, m_league, [&] {
        // The typed flags tell the save check whether the user typed the points, so it can leave
        // them as typed.
        refusal = m_records->save(r, {m_adding, m_typed.contains(QStringLiteral("fantasy points")),
                                      m_typed.contains(QStringLiteral("adjusted fantasy points"))});
    });
    if (!ran)
        return false;
    // A refusal writes nothing: the message is shown, the cursor goes to the field it names, and
    // the edits stay in the boxes.
    if (refusal) {
        m_prompter.show({refusal->message, QStringLiteral("Error"), Icon::Warning});
        focusColumn(refusal->field);
        return false;
    }
    setAdding(false);
    m_changed = false;
    m_lockChanged = false;
    // The save made the written row current; it is remembered before showCurrent reads it, so a
    // failed read returns to that row.
    m_rememberedRowid = m_records->rowid();
    showCurrent();
    // Save disabled itself; the focus goes back into the record, not on to Exit.
    if (QWidget* focus = focusWidget(); !focus || qobject_cast<QPushButton*>(focus)) {
        if (m_lastField && m_lastField->isVisible() && m_lastField->isEnabled())
            m_lastField->setFocus(Qt::OtherFocusReason);
        else
            focusColumn(QStringLiteral("Last Name"));
    }
    return true;
}

bool StatisticsScreen::writeLock()
{
    // Writes just the lock to the remembered row, without the save check; the copy in m_remembered
    // is updated so a cancel or a redisplay keeps it.
    const bool locked = collect().value(QStringLiteral("lock_stats")).toBool();
    if (!runCommand(m_prompter, m_league, [&] { m_records->setLocked(m_rememberedRowid, locked); }))
        return false;
    m_remembered.insert(QStringLiteral("lock_stats"), locked ? 1 : 0);
    m_lockChanged = false;
    return true;
}

bool StatisticsScreen::saveIfChanged()
{
    // A new record counts as a change even when nothing was typed, so leaving it always runs the
    // save check.
    if (m_changed || m_adding)
        return save();
    // Only the lock changed: it is written on its own, with no question asked.
    return !m_lockChanged || writeLock();
}

bool StatisticsScreen::exitScreen()
{
    // "Lock Stats" alone is written without a question, as when leaving the row.
    if (!m_changed && !m_adding && m_lockChanged && !writeLock())
        return false;
    if (m_changed) {
        const QString text =
            m_kind == StatRecords::Kind::Players
                ? QStringLiteral("The data for this player has changed.\n\nDo you want to save the changes?")
                : QStringLiteral("The data for this team has changed.\n\nDo you want to save the changes?");
        const Answer answer =
            m_prompter.ask(text, QStringLiteral("Player Statistics"), Buttons::YesNoCancel, Answer::Yes);
        // Cancel keeps the screen open; No closes it and drops the edits; Yes closes only when the
        // save succeeds.
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes && !save())
            return false;
    }
    // The closed hook runs after the window closes by program.
    closeByProgram();
    if (m_hooks.closed)
        m_hooks.closed();
    return true;
}

void StatisticsScreen::onFind()
{
    // The pending edits are saved first; on the player screen the current season is then shown, so
    // the search starts from it.
    if (!saveIfChanged())
        return;
    if (m_kind == StatRecords::Kind::Players)
        selectSeason(m_tabYears.first());
    std::optional<FindDialog> dialog; // its lists come from the database
    // The dialog fills its lists from the database, so it is built inside runCommand and a failure
    // leaves the screen as it was.
    if (!runCommand(m_prompter, m_league, [&] { dialog.emplace(m_league, m_prompter, m_kind, this); }))
        return;
    if (dialog->exec() == QDialog::Accepted)
        search(dialog->criterion());
}

void StatisticsScreen::search(const StatRecords::Criterion& criterion)
{
    BusyCursor busy;
    bool found = true;
    moveAndShow([&] {
        const qint64 before = m_records->rowid();
        found = m_records->find(criterion);
        // When nothing matches, the cursor returns to the row shown before, and moveAndShow reads
        // that row again.
        if (!found)
            m_records->moveToRowid(before);
        return found;
    });
    if (!found)
        m_prompter.show({m_kind == StatRecords::Kind::Players ? QStringLiteral("Player not found")
                                                              : QStringLiteral("Team not found"),
                         QStringLiteral("Search"), Icon::Warning});
}

void StatisticsScreen::findNext(bool forward)
{
    BusyCursor busy;
    bool found = true;
    // FindNext and FindPrior use the criterion kept by the last Find; a beep means that no match
    // is left in that direction.
    moveAndShow([&] { return found = m_records->findAgain(forward); });
    if (!found)
        m_prompter.beep();
}

void StatisticsScreen::nextPlayer(bool forward)
{
    bool found = true;
    // Next and Prev stay within the current season.
    moveAndShow([&] { return found = m_records->nextCurrentSeason(forward); });
    if (!found)
        m_prompter.beep();
}

void StatisticsScreen::selectSeason(int year)
{
    // While adding, or when the year is already shown, nothing is read; syncTabs only resets the
    // highlight to the shown Year.
    if (m_adding || collect().value(QStringLiteral("Year")).toInt() == year) {
        syncTabs();
        return;
    }
    bool found = true;
    moveAndShow([&] { return found = m_records->moveToSeason(year); });
    if (!found)
        m_prompter.beep();
}

void StatisticsScreen::onNew()
{
    if (!saveIfChanged())
        return;
    if (m_kind == StatRecords::Kind::Teams) {
        // A team record skips the dialog and starts in the league's season.
        startNew(false, m_league.season());
        return;
    }
    const Record r = collect();
    // The dialog starts from the shown names and tells whether the new season is for the shown
    // player, and for which year.
    CreateRecordDialog dialog(m_league, m_prompter, r.value(QStringLiteral("Last Name")).toString(),
                              r.value(QStringLiteral("First Name")).toString(), this);
    if (dialog.exec() == QDialog::Accepted)
        startNew(dialog.currentPlayer(), dialog.year());
}

void StatisticsScreen::startNew(bool currentPlayer, int year)
{
    // The shown names are read before the boxes are cleared, so they can be copied back for the
    // same player.
    const Record shown = collect();
    m_loading = true;
    for (const Field& f : m_fields) {
        QWidget* w = m_widgets.value(f.column);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setEditText(QString());
        else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            box->clear();
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(false);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
    }
    if (currentPlayer) {
        qobject_cast<QLineEdit*>(m_widgets.value(QStringLiteral("Last Name")))
            ->setText(shown.value(QStringLiteral("Last Name")).toString());
        qobject_cast<QLineEdit*>(m_widgets.value(QStringLiteral("First Name")))
            ->setText(shown.value(QStringLiteral("First Name")).toString());
    }
    qobject_cast<QLineEdit*>(m_widgets.value(QStringLiteral("Year")))->setText(QString::number(year));
    if (m_kind == StatRecords::Kind::Teams) {
        // Games and Position are preset on a team record; these settings raise no edited because
        // m_loading is set.
        qobject_cast<QLineEdit*>(m_widgets.value(QStringLiteral("Games")))->setText(QStringLiteral("16"));
        // A team unit needs a team position to be listed here at all.
        qobject_cast<QComboBox*>(m_widgets.value(QStringLiteral("Position")))
            ->setEditText(QStringLiteral("DT"));
    }
    m_loading = false;
    m_typed.clear();
    m_lockChanged = false;
    setAdding(true);
    // Save stays disabled until something is typed, yet saveIfChanged and exitScreen still run the
    // save because m_adding is set.
    m_changed = false;
    m_save->setEnabled(false);
    refreshTabs();
    updateHints();
    // For the shown player the names are already filled, so the focus is left where it is.
    if (!currentPlayer)
        focusColumn(QStringLiteral("Last Name"));
}

void StatisticsScreen::cancelNew()
{
    if (!m_adding)
        return;
    setAdding(false);
    // Back to the row as it was shown: nothing to read again.
    m_records->moveToRowid(m_rememberedRowid);
    display({m_remembered, m_rememberedRowid, m_seasons});
}

void StatisticsScreen::deleteShown()
{
    if (!m_records->atRow())
        return;
    // The names come from the stored row, not the boxes, so a typed name never chooses what is
    // deleted.
    const QString last = m_remembered.value(QStringLiteral("Last Name")).toString();
    const QString first = m_remembered.value(QStringLiteral("First Name")).toString();
    const bool players = m_kind == StatRecords::Kind::Players;
    const QString question =
        players ? QStringLiteral("Are you sure you want to delete the following player?\n\n%1 %2")
                      .arg(first, last)
                : QStringLiteral("Are you sure you want to delete the following team?\n\n%1 %2 %3")
                      .arg(first, last, m_remembered.value(QStringLiteral("Year")).toString());
    // Any answer but Yes leaves the row untouched.
    if (m_prompter.ask(question, QStringLiteral("Delete Player")) != Answer::Yes)
        return;
    BusyCursor busy;
    // What was typed into the row goes with it, unless the delete fails.
    const bool changed = m_changed;
    const bool lockChanged = m_lockChanged;
    // The flags are cleared so that moveAndShow does not save the edits of the row that is being
    // deleted.
    m_changed = m_lockChanged = false;
    if (!moveAndShow([&] {
            if (players)
                m_records->removePlayer(last, first);
            else
                m_records->removeRow(m_rememberedRowid);
            return true;
        })) {
        // Restored when the delete or the read after it fails, so the edits are still pending.
        m_changed = changed;
        m_lockChanged = lockChanged;
    }
}

void StatisticsScreen::placeKicking(const QList<int>& made)
{
    const char* columns[] = {"FG17-29", "FG30-39", "FG40-49", "FG50-99"};
    for (int i = 0; i < 4; ++i)
        qobject_cast<QLineEdit*>(m_widgets.value(QString::fromLatin1(columns[i])))
            ->setText(QString::number(made.value(i)));
    qobject_cast<QLineEdit*>(m_widgets.value(QStringLiteral("fields goals")))
        ->setText(QString::number(StatRecords::fieldGoalsMade(made)));
    // setText raises no textEdited, so the change is marked by hand, which enables Save.
    edited();
}

void StatisticsScreen::openLists()
{
    const Record r = collect();
    // The flags belong to the year and names now in the boxes, which while adding may not yet
    // match a stored row.
    const int year = r.value(QStringLiteral("Year")).toInt();
    const QString last = r.value(QStringLiteral("Last Name")).toString();
    const QString first = r.value(QStringLiteral("First Name")).toString();
    QList<bool> flags;
    // The read and the write each run in their own runCommand; a failed read opens no dialog.
    if (!runCommand(m_prompter, m_league, [&] { flags = m_records->flags(year, last, first); }))
        return;
    ListsDialog dialog(flags, this);
    if (dialog.exec() == QDialog::Accepted)
        runCommand(m_prompter, m_league, [&] { m_records->setFlags(year, last, first, dialog.flags()); });
}

} // namespace vork
