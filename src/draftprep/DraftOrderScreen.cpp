/*
 * A window that shows and edits the draft order one round at a time. m_order, a DraftOrder on the
 * league database, supplies rounds, slots, team names and time limits. loadRounds and loadRound
 * fill the round list and grid, and m_loading silences the change signals while they do. The
 * function list routes Select to pick, trade, slot and round commands. Each ends in afterChange,
 * which refreshes any followed DraftSession and reloads through returnToSlot to keep the cursor on
 * its slot. A timer compares the database's dataVersion with m_seenVersion, so commits from other
 * programs reload the grid unless the user is mid-edit.
 */
#include "draftprep/DraftOrderScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "base/WorkInProgress.h"
#include "draft/DraftPicks.h"
#include "draft/DraftState.h"
#include "draft/Trades.h"
#include "draftprep/CorrectPickDialog.h"
#include "draftprep/EarlierPickDialog.h"
#include "draftprep/FrozenPickDialog.h"
#include "draftprep/RoundDialogs.h"
#include "draftprep/TradeScreen.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <algorithm>
#include <memory>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

namespace {
// These texts are the function list's entries and the titles of their questions; select compares
// the chosen entry with them.
const QString kEnterPick = QStringLiteral("Enter Pick");
const QString kCorrectPick = QStringLiteral("Correct Pick");
const QString kEnterFrozenPick = QStringLiteral("Enter Frozen Pick");
const QString kRemovePick = QStringLiteral("Remove Pick");
const QString kChangeTeam = QStringLiteral("Change Fantasy Team");
const QString kEnterTrade = QStringLiteral("Enter Trade");
const QString kAddSlot = QStringLiteral("Add Draft Slot");
const QString kDeleteSlot = QStringLiteral("Delete Draft Slot");
const QString kAddRound = QStringLiteral("Add Round");
const QString kCopyRound = QStringLiteral("Copy Round");
const QString kDeleteRound = QStringLiteral("Delete Round");
const QString kError = QStringLiteral("Error");

// Lists the user chooses from with the mouse or the arrow keys; typed
// characters do not pick an entry.
class IgnoreTyping : public QObject
{
public:
    using QObject::QObject;

protected:
    // Swallows key presses whose first character is printable and not a space. Typing "a" does
    // nothing, while arrows, Enter, Tab and space, whose text is empty or a space, pass on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The team drop-down of the "Fantasy Team" column. `mayOpen` decides (and
// says why not) whether a row's team may change; a chosen team is committed
// at once.
class TeamListDelegate : public QStyledItemDelegate
{
public:
    TeamListDelegate(std::function<bool(int)> mayOpen, const QStringList* teams, QObject* parent)
        : QStyledItemDelegate(parent), m_mayOpen(std::move(mayOpen)), m_teams(teams)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // Only the team column gets an editor. mayOpen may itself tell the user why a row is
        // refused.
        if (index.column() != DraftOrderScreen::TeamColumn || !m_mayOpen(index.row()))
            return nullptr;
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("fantasy_team_list"));
        list->addItems(*m_teams);
        // createEditor is const, but signals must be emitted from a non-const object.
        auto* self = const_cast<TeamListDelegate*>(this);
        // Choosing an entry commits and closes at once, so no further key or click is needed.
        connect(list, &QComboBox::activated, self, [self, list] {
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        // A drop-down: the list opens with the editor.
        QTimer::singleShot(0, list, &QComboBox::showPopup);
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* list = static_cast<QComboBox*>(editor);
        // MatchFixedString compares without case. A name not in the list leaves the index at -1.
        list->setCurrentIndex(list->findText(index.data().toString(), Qt::MatchFixedString));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* list = static_cast<QComboBox*>(editor);
        // Closing with no entry chosen leaves the cell as it was.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText());
    }

private:
    std::function<bool(int)> m_mayOpen;
    // Points at the screen's m_teams, so each reload of the team names reaches the next editor.
    const QStringList* m_teams;
};

// Shows a pick dialog for a slot modally; it loads its list under the hourglass.
template <typename Dialog>
void execDialog(League& league, Prompter& prompter, const DraftSlot& slot, QWidget* parent)
{
    // Built under the hourglass inside runCommand. If it is not built, the pointer stays empty and
    // nothing is shown; the cursor is restored before exec.
    std::unique_ptr<Dialog> dialog;
    {
        BusyCursor busy;
        runCommand(prompter, league,
                   [&] { dialog = std::make_unique<Dialog>(league, prompter, slot, parent); });
    }
    if (dialog)
        dialog->exec();
}
} // namespace

DraftOrderScreen::DraftOrderScreen(League& league, Prompter& prompter, Opener opener,
                                   std::function<void()> leave, QWidget* parent)
    : ManagedWindow(parent), m_league(league), m_prompter(prompter), m_opener(opener),
      m_leave(std::move(leave)), m_order(league.database())
{
    setObjectName(QStringLiteral("draftorder"));
    setWindowTitle(QStringLiteral("Fantasy Draft Order"));
    // The window is left through Exit, which can refuse while a slot has no team.
    disableCloseCommand();
    if (m_opener == Opener::DraftMode)
        setWindowModality(Qt::ApplicationModal);

    auto* ignoreTyping = new IgnoreTyping(this);
    m_roundList = new QComboBox(this);
    m_roundList->setObjectName(QStringLiteral("Round"));
    m_roundList->installEventFilter(ignoreTyping);
    m_roundList->setMinimumContentsLength(3);
    m_totalRounds = new QLineEdit(this);
    m_totalRounds->setObjectName(QStringLiteral("total_rounds"));
    m_totalRounds->setReadOnly(true);
    m_totalRounds->setFocusPolicy(Qt::NoFocus);
    m_totalRounds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalRounds->setFixedWidth(m_totalRounds->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* prev = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Prev"), this);
    auto* next = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Next"), this);
    m_timeLimitBox = new NumericEdit(NumericEdit::Kind::Whole, 5, this);
    m_timeLimitBox->setObjectName(QStringLiteral("Time_Limit"));
    m_timeLimitBox->setFixedWidth(m_timeLimitBox->fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                                  12);
    auto* roundLabel = new QLabel(QStringLiteral("Round:"), this);
    roundLabel->setBuddy(m_roundList);
    auto* timeLabel = new QLabel(QStringLiteral("Time Limit this round:"), this);
    timeLabel->setBuddy(m_timeLimitBox);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("ssdatagrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Round"), QStringLiteral("Overall Pick"),
                                       QStringLiteral("Round Pick"), QStringLiteral("Fantasy Team"),
                                       QStringLiteral("Player Chosen"), QStringLiteral("NFL Team"),
                                       QStringLiteral("Pos"), QStringLiteral("Frozen"),
                                       QStringLiteral("Last Name"), QStringLiteral("First Name")});
    m_grid->verticalHeader()->setVisible(false);
    // Headings stay in their regular weight, so the widths worked out for them hold.
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key may start an edit, but the delegate gives an editor only in the team column.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid: only one column takes input.
    m_grid->setTabKeyNavigation(false);
    m_grid->setItemDelegate(new TeamListDelegate(
        [this](int row) {
            // Out of range rows are refused quietly. An empty slot may change team, and a slot
            // holding a player is refused with a message.
            if (row < 0 || row >= m_slots.size())
                return false;
            if (!m_slots.at(row).hasPlayer())
                return true;
            m_prompter.show({DraftOrder::kPlayerAlreadyPicked, kError, Icon::Warning});
            return false;
        },
        &m_teams, m_grid));

    auto* functionLabel = new QLabel(
        QStringLiteral("Choose the function you wish to perform and press the Select button:"), this);
    m_functions = new QComboBox(this);
    m_functions->setObjectName(QStringLiteral("draftfunction"));
    m_functions->installEventFilter(ignoreTyping);
    functionLabel->setBuddy(m_functions);
    // The list depends on the opener and the league. Enter Pick and Enter Trade appear only from
    // Draft Mode, and Enter Frozen Pick only outside auctions. Opened elsewhere for an auction
    // league, the list is Correct Pick, Remove Pick and Change Fantasy Team, then the five slot
    // and round functions.
    const bool fromDraftMode = m_opener == Opener::DraftMode;
    if (fromDraftMode)
        m_functions->addItem(kEnterPick);
    m_functions->addItem(kCorrectPick);
    if (!m_league.auctionStyle)
        m_functions->addItem(kEnterFrozenPick);
    m_functions->addItems({kRemovePick, kChangeTeam});
    if (fromDraftMode)
        m_functions->addItem(kEnterTrade);
    m_functions->addItems({kAddSlot, kDeleteSlot, kAddRound, kCopyRound, kDeleteRound});
    auto* selectButton = makeButton(QStringLiteral("btnSelect"), QStringLiteral("Select"), this);
    auto* exit = makeButton(QStringLiteral("Command3D4"), QStringLiteral("E&xit"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(roundLabel);
    top->addWidget(m_roundList);
    top->addWidget(new QLabel(QStringLiteral("of"), this));
    top->addWidget(m_totalRounds);
    top->addSpacing(8);
    top->addWidget(prev);
    top->addWidget(next);
    top->addStretch();
    top->addWidget(timeLabel);
    top->addWidget(m_timeLimitBox);
    auto* functionRow = new QHBoxLayout;
    functionRow->addWidget(m_functions);
    functionRow->addWidget(selectButton);
    functionRow->addStretch();
    functionRow->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(functionLabel);
    layout->addLayout(functionRow);

    // The list is 0-based and rounds are 1-based. Changes made while loading are ignored, so
    // rebuilding the list does not reload the grid.
    connect(m_roundList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            showRound(index + 1);
    });
    connect(prev, &QPushButton::clicked, this, [this] { showRound(m_round - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showRound(m_round + 1); });
    connect(m_timeLimitBox, &QLineEdit::editingFinished, this, &DraftOrderScreen::commitTimeLimit);
    // Only a team cell edited by the user is written; cells filled during a load pass through.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading && item->column() == TeamColumn)
            writeTeam(item->row(), item->text());
    });
    connect(selectButton, &QPushButton::clicked, this, &DraftOrderScreen::select);
    connect(exit, &QPushButton::clicked, this, &DraftOrderScreen::exitScreen);
    selectAllOnEntry(this);
    mapEnterEscape(this, nullptr, exit);

    loadRounds(); // from round 1
    loadRound();
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    // Sized after the first round is loaded, since the row estimate uses m_slots as well as
    // m_teams.
    sizeGrid();

    // The league file is the truth: what another program commits shows
    // here within a second.
    auto* follow = new QTimer(this);
    follow->setInterval(kFollowIntervalMs);
    connect(follow, &QTimer::timeout, this, &DraftOrderScreen::followOtherPrograms);
    follow->start();
}

DraftOrderScreen::~DraftOrderScreen()
{
    // The box may lose the focus while the window is taken down.
    m_timeLimitBox->disconnect(this);
}

void DraftOrderScreen::showEvent(QShowEvent* event)
{
    ManagedWindow::showEvent(event);
    // Placed on the first show only, so a window the user moved stays where it is.
    if (m_placed)
        return;
    m_placed = true;
    // Over Draft Mode: centred across, near the top, so the draft's own fields stay in view below.
    if (m_opener == Opener::DraftMode)
        placeAcrossTop(this);
}

void DraftOrderScreen::followDraft(DraftSession& session)
{
    // Only a screen opened from Draft Mode keeps the session, so only there does afterChange
    // refresh it.
    if (m_opener != Opener::DraftMode)
        return;
    m_session = &session;
    const DraftCursor& now = session.cursor();
    // The session is still kept when the cursor is outside the rounds shown, but the view does not
    // move.
    if (now.complete || now.round < 1 || now.round > m_total)
        return;
    showRound(now.round);
    for (int row = 0; row < m_slots.size(); ++row) {
        // Moves to the row whose round pick is due. If none matches, showRound has already put the
        // cursor on row 0.
        if (m_slots.at(row).roundPick == now.pick) {
            m_grid->setCurrentCell(row, 0);
            break;
        }
    }
}

const DraftCursor& DraftOrderScreen::cursor() const
{
    // Without a session the default cursor is used, so earlierSlotRefusal sees no draft running.
    static const DraftCursor kNoDraft;
    return m_session ? m_session->cursor() : kNoDraft;
}

void DraftOrderScreen::followOtherPrograms()
{
    // Not under an open team list, typed time limit or running command.
    const bool editing = m_grid->indexWidget(m_grid->model()->index(m_grid->currentRow(), TeamColumn));
    if (m_loading || WorkInProgress::active() || editing ||
        (m_timeLimitBox->hasFocus() && m_timeLimitBox->text() != QString::number(m_timeLimit)))
        return;
    qint64 version = 0;
    try {
        version = m_league.database().dataVersion();
    } catch (const DbError&) {
        return; // locked for a moment, or closed: the next look tries again
    }
    // An unchanged version means no commit since the last load, so nothing is reread.
    if (version == m_seenVersion)
        return;
    const std::optional<DraftSlot> slot = currentSlot();
    // The current slot's pick is kept; with no slot, 0 puts the cursor on the first row.
    returnToSlot(slot ? slot->overallPick : 0);
}

void DraftOrderScreen::afterChange(int overallPick)
{
    // The session is refreshed before the grid reloads, so the cursor and the grid agree.
    if (m_session)
        runCommand(m_prompter, m_league, [this] { m_session->refresh(); });
    returnToSlot(overallPick);
}

void DraftOrderScreen::loadRounds()
{
    runCommand(m_prompter, m_league, [this] {
        // Recorded in the same pass as the data, so later comparisons are made against what is on
        // screen.
        m_seenVersion = m_league.database().dataVersion();
        m_total = m_order.totalRounds();
        m_teams = m_order.teamNames();
    });
    // Keeps the shown round in range: round 7 of a draft that now has 5 shows round 5. With no
    // rounds it is 0, and the list is left with no entry.
    m_round = m_total > 0 ? std::clamp(m_round, 1, m_total) : 0;
    m_loading = true;
    m_roundList->clear();
    for (int r = 1; r <= m_total; ++r)
        m_roundList->addItem(QString::number(r));
    m_roundList->setCurrentIndex(m_round - 1);
    m_loading = false;
    m_totalRounds->setText(QString::number(m_total));
}

void DraftOrderScreen::loadRound()
{
    m_slots.clear();
    // Reset so that with no round the grid and time limit show nothing from before.
    m_timeLimit = 0;
    DraftState state = DraftState::notStarted();
    QMap<int, QString> traded;
    if (m_round > 0) {
        runCommand(m_prompter, m_league, [&] {
            m_slots = m_order.round(m_round);
            m_timeLimit = m_order.timeLimit(m_round);
            state = DraftState::read(m_league.database());
            traded = Trades(m_league).tradedAway(m_slots);
        });
    }
    // A blank choice stays blank. A player traded away shows as "Brees, Drew (now Team B)".
    const auto chosen = [&](const DraftSlot& s) {
        if (s.playerChosen.trimmed().isEmpty())
            return QString();
        const auto now = traded.constFind(s.overallPick);
        return now == traded.cend() ? s.playerChosen
                                    : QStringLiteral("%1 (now %2)").arg(s.playerChosen, *now);
    };
    // Passed by, as the board says: a slot before the one due (or any once
    // the draft is complete) left empty.
    const auto passedBy = [&state](const DraftSlot& s) {
        // With the draft in progress and pick 20 due, an empty slot 14 reads "(skipped)" while an
        // empty slot 25 stays blank. Once the draft is complete, every empty slot reads
        // "(skipped)".
        return s.playerChosen.trimmed().isEmpty() &&
               (state.isComplete() || (state.inProgress() && s.overallPick < state.overallPick()));
    };
    m_loading = true;
    // Emptied first, so no item from the previous round survives into the new rows.
    m_grid->setRowCount(0);
    m_grid->setRowCount(static_cast<int>(m_slots.size()));
    for (int row = 0; row < m_slots.size(); ++row) {
        const DraftSlot& s = m_slots.at(row);
        const QStringList cells{QString::number(s.round),
                                QString::number(s.overallPick),
                                QString::number(s.roundPick),
                                s.fantasyTeam,
                                passedBy(s) ? QStringLiteral("(skipped)") : chosen(s),
                                s.nflTeam,
                                s.position,
                                s.frozen ? QStringLiteral("Yes") : QStringLiteral("No"),
                                s.lastName,
                                s.firstName};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Only the team cell is editable; the other columns change through the functions.
            if (c != TeamColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The numeric columns, up to RoundPickColumn, are right-aligned.
            if (c <= RoundPickColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, item);
        }
    }
    m_loading = false;
    showTimeLimit();
}

void DraftOrderScreen::showRound(int round)
{
    // Out of range rounds are ignored, so Prev on round 1 and Next on the last round do nothing.
    if (round < 1 || round > m_total)
        return;
    // Written before m_round changes; afterwards a typed limit would be stored for the round being
    // opened.
    commitTimeLimit();
    m_round = round;
    // Setting the list here would otherwise call showRound again through the currentIndexChanged
    // handler.
    m_loading = true;
    m_roundList->setCurrentIndex(m_round - 1);
    m_loading = false;
    loadRound();
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    m_grid->scrollToTop();
}

void DraftOrderScreen::showTimeLimit()
{
    m_timeLimitBox->setText(m_round > 0 ? QString::number(m_timeLimit) : QString());
}

void DraftOrderScreen::commitTimeLimit()
{
    if (m_round < 1)
        return;
    // An empty box keeps the limit that is stored.
    const QString text = m_timeLimitBox->text();
    // A limit equal to the stored one is not rewritten. The stored value setTimeLimit returns
    // becomes m_timeLimit.
    if (!text.isEmpty() && text.toInt() != m_timeLimit)
        runCommand(m_prompter, m_league, [&] { m_timeLimit = m_order.setTimeLimit(m_round, text.toInt()); });
    // Refreshed in every case, so the box shows the stored limit even when nothing was written.
    showTimeLimit();
}

bool DraftOrderScreen::openTeamList(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return false;
    m_grid->setCurrentCell(row, TeamColumn);
    m_grid->setFocus();
    const QModelIndex cell = m_grid->model()->index(row, TeamColumn);
    // The delegate's mayOpen can refuse, so the result reports whether an editor actually opened.
    m_grid->edit(cell);
    return m_grid->indexWidget(cell) != nullptr;
}

void DraftOrderScreen::writeTeam(int row, const QString& team)
{
    if (row < 0 || row >= m_slots.size() || team.isEmpty())
        return;
    // A copy, since m_slots may be reloaded before this method is done with it.
    const DraftSlot seen = m_slots.at(row);
    const int overallPick = seen.overallPick;
    QString refusal;
    // The slot as the screen saw it goes with the write, so setTeam can refuse when the stored
    // slot differs.
    if (!runCommand(m_prompter, m_league, [&] { refusal = m_order.setTeam(overallPick, team, seen); }) ||
        !refusal.isEmpty()) {
        if (!refusal.isEmpty())
            m_prompter.show({refusal, kError, Icon::Warning});
        // Show the slot as it is stored. Queued: the grid is still closing its editor.
        QTimer::singleShot(0, this, [this, overallPick] { returnToSlot(overallPick); });
        return;
    }
    // On success only the cached slot is updated; a full reload follows only when a draft is
    // followed.
    m_slots[row].fantasyTeam = team;
    // The team on the clock may be the one just written.
    if (m_session)
        QTimer::singleShot(0, this, [this, overallPick] { afterChange(overallPick); });
}

std::optional<DraftSlot> DraftOrderScreen::currentSlot() const
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_slots.size())
        return std::nullopt;
    return m_slots.at(row);
}

void DraftOrderScreen::returnToSlot(int overallPick)
{
    // The column is kept across the reload, and 0 is used when there is none.
    const int column = std::max(m_grid->currentColumn(), 0);
    loadRounds();
    loadRound();
    // The slot itself, else the one before it in the round (it may have moved on to the next).
    int at = 0;
    // Keeps the last row at or before the pick. With round picks 13 to 24 and pick 15 deleted, the
    // cursor lands on 14. A target of 0 gives row 0, and one past the round gives the last row.
    for (int row = 0; row < m_slots.size(); ++row) {
        if (m_slots.at(row).overallPick <= overallPick)
            at = row;
    }
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(at, column);
}

void DraftOrderScreen::select()
{
    // A time limit still being typed is saved before any function runs.
    commitTimeLimit();
    const QString function = m_functions->currentText();
    const std::optional<DraftSlot> slot = currentSlot();
    // A filled slot is refused before the confirmation question is asked.
    if (function == kEnterFrozenPick && slot && slot->hasPlayer()) {
        m_prompter.show(
            {QStringLiteral(
                 "A player has already been chosen for this pick.  You must remove the pick first."),
             kError, Icon::Warning});
        return;
    }
    if (function == kEnterFrozenPick) {
        if (slot)
            enterFrozenPick(*slot);
        return;
    }
    // Trades and round functions need no selected slot; the slot functions below return when there
    // is none.
    if (function == kEnterTrade) {
        enterTrade();
        return;
    }
    if (function == kAddRound || function == kCopyRound || function == kDeleteRound) {
        roundDialog(function);
        return;
    }
    if (!slot)
        return;
    if (function == kEnterPick)
        enterPick(*slot);
    else if (function == kCorrectPick)
        correctPick(*slot);
    else if (function == kRemovePick)
        removePick(*slot);
    else if (function == kChangeTeam)
        openTeamList(m_grid->currentRow());
    else if (function == kAddSlot)
        addDraftSlot(*slot);
    else if (function == kDeleteSlot)
        deleteDraftSlot(*slot);
}

void DraftOrderScreen::addDraftSlot(const DraftSlot& slot)
{
    if (m_prompter.ask(QStringLiteral("Are you sure you want to add a draft slot at Overall Pick #%1?")
                           .arg(slot.overallPick),
                       kAddSlot) != Answer::Yes)
        return;
    QString refusal;
    {
        BusyCursor busy;
        // The slot as seen is passed with its pick, so addSlot can refuse when it has changed.
        runCommand(m_prompter, m_league, [&] { refusal = m_order.addSlot(slot.overallPick, slot); });
    }
    if (!refusal.isEmpty())
        m_prompter.show({refusal, kError, Icon::Warning});
    // Runs after a refusal too, so the grid shows what is stored.
    afterChange(slot.overallPick);
}

void DraftOrderScreen::deleteDraftSlot(const DraftSlot& slot)
{
    if (m_prompter.ask(QStringLiteral("Are you sure you want to delete the draft slot at Overall Pick #%1?")
                           .arg(slot.overallPick),
                       kDeleteSlot) != Answer::Yes)
        return;
    QString refusal;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league, [&] { refusal = m_order.deleteSlot(slot.overallPick, slot); });
    }
    if (!refusal.isEmpty())
        m_prompter.show({refusal, kError, Icon::Warning});
    afterChange(slot.overallPick);
}

void DraftOrderScreen::enterPick(const DraftSlot& slot)
{
    // The cursor comes from the followed session, or is the default when there is none.
    if (const QString refusal = DraftPicks::earlierSlotRefusal(slot, cursor()); !refusal.isEmpty()) {
        m_prompter.show({refusal, kError, Icon::Warning});
        return;
    }
    // The grid is reloaded however the dialog ended.
    execDialog<EarlierPickDialog>(m_league, m_prompter, slot, this);
    afterChange(slot.overallPick);
}

void DraftOrderScreen::enterTrade()
{
    std::unique_ptr<TradeScreen> screen;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league,
                   [&] { screen = std::make_unique<TradeScreen>(m_league, m_prompter, this); });
    }
    if (!screen)
        return;
    screen->exec();
    // Traded picks may move the team on the clock.
    const std::optional<DraftSlot> slot = currentSlot();
    // Returns to the slot that was current before the trade.
    afterChange(slot ? slot->overallPick : 0);
}

void DraftOrderScreen::enterFrozenPick(const DraftSlot& slot)
{
    if (m_prompter.ask(QStringLiteral("Are you sure you want to enter a frozen pick for Overall Pick #%1?")
                           .arg(slot.overallPick),
                       kEnterFrozenPick) != Answer::Yes)
        return;
    execDialog<FrozenPickDialog>(m_league, m_prompter, slot, this);
    afterChange(slot.overallPick);
}

void DraftOrderScreen::correctPick(const DraftSlot& slot)
{
    // The slot is checked before the question, so the user is not asked about a correction that
    // would be refused.
    if (const QString refusal = DraftPicks::correctRefusal(slot); !refusal.isEmpty()) {
        m_prompter.show({refusal, kError, Icon::Warning});
        return;
    }
    if (m_prompter.ask(
            QStringLiteral("Are you sure you want to correct this pick for %1?").arg(slot.fantasyTeam),
            kCorrectPick) != Answer::Yes)
        return;
    execDialog<CorrectPickDialog>(m_league, m_prompter, slot, this);
    afterChange(slot.overallPick);
}

void DraftOrderScreen::removePick(const DraftSlot& slot)
{
    // The same check as a correction: a pick that cannot be corrected cannot be removed either.
    if (const QString refusal = DraftPicks::correctRefusal(slot); !refusal.isEmpty()) {
        m_prompter.show({refusal, kError, Icon::Warning});
        return;
    }
    if (m_prompter.ask(QStringLiteral("Are you sure you want to remove the pick for Overall Pick #%1?")
                           .arg(slot.overallPick),
                       kRemovePick) != Answer::Yes)
        return;
    QString refusal;
    {
        BusyCursor busy;
        runCommand(m_prompter, m_league, [&] { refusal = DraftPicks(m_league).removePick(slot); });
    }
    if (!refusal.isEmpty())
        m_prompter.show({refusal, kError, Icon::Warning});
    afterChange(slot.overallPick);
}

void DraftOrderScreen::roundDialog(const QString& function)
{
    // Captured before the dialog, as the round it belongs to may be added, copied over or deleted.
    const std::optional<DraftSlot> slot = currentSlot();
    if (function == kAddRound) {
        AddRoundDialog dialog(m_league, m_prompter, this);
        // Signalled only when the added round reopened the draft.
        if (dialog.exec() == QDialog::Accepted && dialog.added().reopened)
            emit draftReopened(dialog.added());
    } else if (function == kCopyRound) {
        CopyRoundDialog dialog(m_league, m_prompter, m_round, this);
        dialog.setPrompt(QStringLiteral("Copy round %1 to round:").arg(m_round));
        dialog.exec();
    } else {
        DeleteRoundDialog dialog(m_league, m_prompter, this);
        dialog.exec();
    }
    afterChange(slot ? slot->overallPick : 0);
}

bool DraftOrderScreen::exitScreen()
{
    commitTimeLimit();
    // A running draft cannot pass a slot that no team owns (an auction's
    // slots belong to whoever wins the bid).
    if (m_opener == Opener::DraftMode && !m_league.auctionStyle) {
        std::optional<int> unassigned;
        // If the check itself fails, the window stays open.
        if (!runCommand(m_prompter, m_league, [&] { unassigned = m_order.firstUnassignedSlot(); }))
            return false;
        if (unassigned) {
            m_prompter.show(
                {QStringLiteral("There is a draft order slot (Overall Pick #%1) that is not assigned "
                                "a fantasy team name.  You must assign the fantasy team name before "
                                "exiting.")
                     .arg(*unassigned),
                 kError, Icon::Warning});
            return false;
        }
    }
    // Copied first so that the call after closing does not read the screen's members.
    const std::function<void()> leave = m_leave;
    closeByProgram();
    if (leave)
        leave();
    return true;
}

void DraftOrderScreen::sizeGrid()
{
    // Wide enough for every heading and for the usual contents, tall enough
    // for a whole round of a large league, so nothing needs scrolling.
    const QFontMetrics metrics = m_grid->fontMetrics();
    const int padding = 2 * m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) + padding; };
    int team = 0;
    for (const QString& name : std::as_const(m_teams))
        team = std::max(team, widthOf(name));
    // The drop-down's arrow sits beside the team's name while it is open.
    team += m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // Sample texts set the widths of the name columns. A 0 leaves a column at its heading's width.
    const int contents[ColumnCount] = {0,
                                       0,
                                       0,
                                       team,
                                       widthOf(QStringLiteral("Christopher Richardson")),
                                       0,
                                       0,
                                       0,
                                       widthOf(QStringLiteral("Richardson-Smith")),
                                       widthOf(QStringLiteral("Christopher"))};
    QHeaderView* header = m_grid->horizontalHeader();
    int total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        // Each column takes the wider of its heading and its sample content.
        const int width = std::max(header->sectionSizeHint(c), contents[c]);
        header->resizeSection(c, width);
        total += width;
    }
    header->setStretchLastSection(true);
    const int frame = 2 * m_grid->frameWidth();
    // Room for every column, the frame and a vertical scroll bar.
    m_grid->setMinimumWidth(total + frame + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    int rows = std::max(static_cast<int>(m_teams.size()), static_cast<int>(m_slots.size()));
    // The row count is held between 12 and 20. Ten teams with twelve slots give 12 rows, and 24
    // teams give 20.
    rows = std::clamp(rows, 12, 20);
    int height = header->sizeHint().height() + rows * rowHeight + frame;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() - 220);
    m_grid->setMinimumHeight(height);
}

} // namespace vork
