/*
 * Shows the draft's players in a table and leads the user through choosing one for a pick.
 * `columnsOf` picks the columns for each `Kind`, and `DraftRosterModel` serves those columns for
 * the player list. `RosterView` passes typed letters, Backspace and Enter back to the list, so
 * typing searches names through `m_search` instead of moving the table. `reload` fetches the
 * players once and gives the same ordered list to both the search and the model, so a row number
 * means the same player in each. The pick helpers (`playerToPick`, `askBid`, `confirmTerms`,
 * `showPick`) are each a step a calling screen runs in turn, and a refused or cancelled step
 * clears the search and puts focus back on the list.
 */
#include "draftprep/DraftRosterList.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Positions.h"
#include "draft/DraftBook.h"
#include "draft/DraftSession.h"
#include "draft/Keepers.h"
#include "stats/StatDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <functional>
#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace vork {

namespace {

// One grid column: its header, its minimum width in average characters, how a player's cell value
// is read, and whether it is a number to align right.
struct Column
{
    const char* caption;
    int chars; // width in average characters
    std::function<QVariant(const ListedPlayer&)> value;
    bool number = false;
};

// A null value becomes an empty QVariant, so the cell is left blank.
QVariant shown(const QVariant& value)
{
    return value.isNull() ? QVariant() : value;
}

// A keeper kept without the loss of a pick stands in round 99 at overall
// pick 9999: he reads "F", with no pick.
bool keptWithoutPick(const ListedPlayer& p)
{
    // The null check comes first: a player with no round is undrafted, and his round must not be
    // read as a number.
    return !p.round.isNull() && p.round.toInt() == Keepers::kKeeperRound;
}

// The column set for each kind. The columns before the fantasy team name are the same in every
// set, because the model greys a count of leading columns. An unlisted kind gets no columns.
QList<Column> columnsOf(DraftRosterList::Kind kind)
{
    const Column name{"Player Name", 26, [](const ListedPlayer& p) { return QVariant(p.name); }};
    const Column pos{"Pos", 4, [](const ListedPlayer& p) { return QVariant(p.position); }};
    const Column nfl{"NFL Team", 6, [](const ListedPlayer& p) { return QVariant(p.nflTeam); }};
    const Column bye{"Bye Week", 6, [](const ListedPlayer& p) { return shown(p.byeWeek); }, true};
    const Column team{"Fantasy Team Name", 20, [](const ListedPlayer& p) { return QVariant(p.fantasyTeam); }};
    const Column last{"Last Name", 14, [](const ListedPlayer& p) { return QVariant(p.lastName); }};
    const Column first{"First Name", 15, [](const ListedPlayer& p) { return QVariant(p.firstName); }};
    const Column round{"Round", 5,
                       [](const ListedPlayer& p) {
                           // A keeper kept without a pick shows "F" in place of round 99.
                           return keptWithoutPick(p) ? QVariant(QStringLiteral("F")) : shown(p.round);
                       },
                       true};
    // Such a keeper shows no overall pick, not 9999.
    const Column overall{
        "Overall Pick", 8,
        [](const ListedPlayer& p) { return keptWithoutPick(p) ? QVariant() : shown(p.overallPick); }, true};
    // The bid is stored in cents and shown as money text in dollars. A player with no bid shows
    // blank.
    const Column bid{
        "Bid", 9,
        [](const ListedPlayer& p) { return p.bid ? QVariant(moneyText(dollarsOf(*p.bid))) : QVariant(); },
        true};
    const Column frozen{"Frozen", 6, [](const ListedPlayer& p) {
                            return QVariant(p.frozen ? QStringLiteral("Yes") : QStringLiteral("No"));
                        }};
    switch (kind) {
    case DraftRosterList::Kind::Freeze:
        return {name, pos, nfl, bye, team, last, first, round, overall, frozen};
    case DraftRosterList::Kind::EnterPick:
        return {name, pos, nfl, bye, team, last, first, round, overall, bid};
    case DraftRosterList::Kind::EarlierPick:
        return {name, pos, nfl, bye, team, last, first, round, overall};
    case DraftRosterList::Kind::Correction:
        return {name, pos, nfl, team, last, first};
    }
    return {};
}

// The table view with the list's own keys: typing searches, Enter selects.
class RosterView : public QTableView
{
public:
    using QTableView::QTableView;

    // These are set by the DraftRosterList constructor and called without checks, so they must be
    // set before the view gets any keys.
    std::function<void(QChar)> typed;
    std::function<void()> backspace;
    std::function<void()> select;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Shift is allowed, so capital letters still count as typing. Ctrl, Alt and Meta
        // combinations go to the normal table handling.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            select();
            return;
        }
        if (plain && event->key() == Qt::Key_Backspace) {
            backspace();
            return;
        }
        const QString text = event->text();
        // Only a single printable character is treated as search input. Arrows, Page keys and the
        // rest still move through the table.
        if (plain && text.size() == 1 && text.at(0).isPrint()) {
            // Characters the search does not take are dropped, not used to jump.
            if (PlayerSearch::takes(text.at(0)))
                typed(text.at(0));
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

} // namespace

// A read-only table model over the listed players. Each cell comes from its column's value
// function, and drafted players are greyed.
class DraftRosterModel : public QAbstractTableModel
{
public:
    DraftRosterModel(QList<Column> columns, int greyColumns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(std::move(columns)), m_greyColumns(greyColumns)
    {}

    // Replacing the whole list resets the model, which also clears the view's current row.
    void setPlayers(QList<ListedPlayer> players)
    {
        beginResetModel();
        m_players = std::move(players);
        endResetModel();
    }
    const QList<ListedPlayer>& players() const { return m_players; }
    // Replaces one player in place and repaints that whole row. The row must already exist.
    void setPlayer(int row, const ListedPlayer& player)
    {
        m_players[row] = player;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    const QList<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_players.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const ListedPlayer& player = m_players.at(index.row());
        const Column& column = m_columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return column.value(player);
        case Qt::ForegroundRole:
            // Only the first m_greyColumns columns are greyed. For example, with Correction's 4,
            // the name, position, NFL team and fantasy team turn grey for a drafted player.
            if (player.drafted() && index.column() < m_greyColumns)
                return QColor(Qt::gray);
            return {};
        case Qt::TextAlignmentRole:
            return column.number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(m_columns.at(section).caption);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<Column> m_columns;
    int m_greyColumns;
    QList<ListedPlayer> m_players;
};

DraftRosterList::DraftRosterList(League& league, Prompter& prompter, Kind kind, QWidget* parent)
    : QWidget(parent), m_league(league), m_prompter(prompter), m_kind(kind)
{
    setObjectName(QStringLiteral("DraftRosterList"));
    // The grey count reaches the Fantasy Team Name column in each set: it is the 4th column in
    // Correction and the 5th in the others, where Bye Week comes before it.
    m_model = new DraftRosterModel(columnsOf(kind), kind == Kind::Correction ? 4 : 5, this);

    auto* caption = new QLabel(QStringLiteral("Draft Roster"), this);
    caption->setObjectName(QStringLiteral("DraftRosterCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Raised);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    auto* view = new RosterView(this);
    m_view = view;
    view->setObjectName(QStringLiteral("SSDBGrid1"));
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    // Fixed row heights keep thousands of rows quick to show and to scroll.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one font line plus 6 pixels tall.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics metrics = view->fontMetrics();
    view->horizontalHeader()->setStretchLastSection(true);
    // At this point the list has no players yet, so columns are sized only from their captions and
    // character counts.
    fitColumns();
    // The list is at least 20 rows tall.
    view->setMinimumHeight(view->verticalHeader()->defaultSectionSize() * 20);

    view->typed = [this](QChar c) { typed(c); };
    view->backspace = [this] { backspace(); };
    view->select = [this] { emit selectPressed(); };
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { emit selectPressed(); });
    // Right-clicking a row makes it the current row and then shows that player's yearly stats. The
    // Correction list has no such menu.
    if (kind != Kind::Correction) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            const QModelIndex index = m_view->indexAt(at);
            if (index.isValid())
                setCurrentRow(index.row());
            yearlyStats();
        });
    }

    auto* searchCaption = new QLabel(QStringLiteral("Player's name typed in so far:"), this);
    m_searchingFor = new QLabel(this);
    m_searchingFor->setObjectName(QStringLiteral("searching_for"));
    m_searchingFor->setFrameShape(QFrame::Panel);
    m_searchingFor->setFrameShadow(QFrame::Sunken);
    // About 30 average characters wide, enough for the typed name.
    m_searchingFor->setMinimumWidth(metrics.averageCharWidth() * 30);
    m_searchingFor->setAutoFillBackground(true);
    m_noMatch = new QLabel(QStringLiteral("No available player's name begins with this"), this);
    m_noMatch->setObjectName(QStringLiteral("no_match"));
    QPalette warning = m_noMatch->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_noMatch->setPalette(warning);
    // The row keeps its height whether or not the note shows.
    QSizePolicy keepSpace = m_noMatch->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_noMatch->setSizePolicy(keepSpace);
    m_noMatch->hide();
    auto* search = new QHBoxLayout;
    search->addWidget(searchCaption);
    search->addWidget(m_searchingFor);
    search->addSpacing(8);
    search->addWidget(m_noMatch);
    search->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(view, 1);
    layout->addSpacing(6);
    layout->addLayout(search);
    setFocusProxy(view);
    // A row chosen by hand is what Select takes, whatever was typed.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DraftRosterList::showSearch);
}

DraftRosterList::~DraftRosterList() = default;

// Fetches the players under a busy cursor. It returns false, leaving the list as it was, if the
// command fails. The current row is read before the model is reset, because the reset clears it.
bool DraftRosterList::reload()
{
    QList<ListedPlayer> players;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league, [&] { players = DraftPicks(m_league).players(); }))
            return false;
    }
    const int row = currentRow();
    QList<PlayerSearch::Row> rows;
    rows.reserve(players.size());
    // The search gets the names and drafted flags in the model's own order, so the row numbers the
    // search returns pick the same players in the model.
    for (const ListedPlayer& player : players)
        rows.append({player.name, player.drafted()});
    m_search.setRows(std::move(rows));
    m_model->setPlayers(std::move(players));
    fitColumns();
    // A search that found nobody still finds nobody: no row is chosen for it.
    if (m_model->rowCount() > 0 && (row >= 0 || m_search.text().isEmpty()))
        setCurrentRow(std::clamp(row, 0, m_model->rowCount() - 1));
    showSearch();
    return true;
}

std::optional<ListedPlayer> DraftRosterList::currentPlayer() const
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return m_model->players().at(row);
}

int DraftRosterList::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void DraftRosterList::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Keeps the column the cursor was in, or uses column 0 when there is none.
    const QModelIndex index = m_model->index(row, std::max(m_view->currentIndex().column(), 0));
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

// Selects the first player whose trimmed last and first names match, ignoring case. If nobody
// matches, the current row stays as it was.
void DraftRosterList::goToPlayer(const QString& lastName, const QString& firstName)
{
    const QList<ListedPlayer>& players = m_model->players();
    for (int row = 0; row < players.size(); ++row) {
        if (players.at(row).lastName.compare(lastName.trimmed(), Qt::CaseInsensitive) == 0 &&
            players.at(row).firstName.compare(firstName.trimmed(), Qt::CaseInsensitive) == 0) {
            setCurrentRow(row);
            return;
        }
    }
}

int DraftRosterList::rowCount() const
{
    return m_model->rowCount();
}

// The row must be within 0..rowCount()-1.
const ListedPlayer& DraftRosterList::playerAt(int row) const
{
    return m_model->players().at(row);
}

void DraftRosterList::clearSearch()
{
    m_search.clear();
    showSearch();
}

void DraftRosterList::focusList()
{
    m_view->setFocus();
}

// Returns the current player if he can still be picked. With no current row, the message says
// either that nothing is selected or that nothing matches the typed text. A player already drafted
// is refused with kAlreadyPicked.
std::optional<ListedPlayer> DraftRosterList::playerToPick()
{
    const std::optional<ListedPlayer> player = currentPlayer();
    if (!player) {
        const QString typed = m_search.text();
        refuse({typed.isEmpty() ? kNoneSelected : kNoneMatches.arg(typed), kAppTitle, Icon::Information});
        return std::nullopt;
    }
    if (player->drafted()) {
        refuse({DraftSession::kAlreadyPicked, QStringLiteral("Error"), Icon::Warning});
        return std::nullopt;
    }
    return player;
}

void DraftRosterList::refuse(const Message& message)
{
    m_prompter.show(message);
    // What was typed led to the refusal; the next name starts afresh.
    clearSearch();
    focusList();
}

// Works out the pick terms from DraftBook for the team, position and bid amount. Auction leagues
// take the money remaining from the bid. A non-empty question is a roster-size warning the user
// must accept, and a No or a failed command returns nothing.
std::optional<PickTerms> DraftRosterList::confirmTerms(const QString& team, const QString& position,
                                                       const WinningBid& bid)
{
    PickTerms terms;
    QString question;
    {
        BusyCursor busy;
        if (!runCommand(m_prompter, m_league, [&] {
                DraftBook book(m_league);
                terms = book.terms(team, position, bid.bid);
                if (m_league.auctionStyle)
                    terms.remaining = bid.remaining;
                question = book.maxDrafteesQuestion(terms);
            }))
            return std::nullopt;
    }
    if (question.isEmpty())
        return terms;
    if (!confirmQuestion(question))
        return std::nullopt;
    return terms;
}

bool DraftRosterList::confirmQuestion(const QString& question)
{
    // The default answer is No, so pressing Enter does not accept the warning.
    const bool yes = m_prompter.ask(question, QStringLiteral("Warning"), Buttons::YesNo, Answer::No,
                                    Icon::Warning) == Answer::Yes;
    // The search is cleared whatever the answer. The focus returns to the list only on No, because
    // on Yes the caller goes on with the pick.
    clearSearch();
    if (!yes)
        focusList();
    return yes;
}

std::optional<WinningBid> DraftRosterList::askBid(const ListedPlayer& player, const QString& fixedBidder)
{
    // Non-auction leagues ask for no bid. The fixed bidder wins with a bid and remaining amount of
    // 0.
    if (!m_league.auctionStyle)
        return WinningBid{fixedBidder, 0, 0};
    std::optional<WinningBid> bid =
        BidAmountDialog::ask(m_league, m_prompter, player.name, fixedBidder, window());
    // The bid dialog was cancelled.
    if (!bid) {
        clearSearch();
        focusList();
    }
    return bid;
}

// Marks the current row as drafted without reloading the list. It does nothing when there is no
// current row.
void DraftRosterList::showPick(const QString& team, int round, int overallPick, Cents bid)
{
    const int row = currentRow();
    if (row < 0)
        return;
    ListedPlayer player = m_model->players().at(row);
    player.fantasyTeam = team;
    player.round = round;
    player.overallPick = overallPick;
    player.bid = bid;
    m_model->setPlayer(row, player);
}

void DraftRosterList::yearlyStats()
{
    const std::optional<ListedPlayer> player = currentPlayer();
    // Only positions for which hasYearlyStats is true open the stats.
    if (!player || !hasYearlyStats(player->position))
        return;
    showYearlyStats(m_league, m_prompter, player->lastName, player->firstName, window());
    m_view->setFocus();
}

// Each column needs the largest of its character width, its caption width and its widest value,
// plus 16 pixels. For example, with 7-pixel average characters, Player Name needs 26×7=182 pixels,
// or the widest name if that is more, plus 16.
void DraftRosterList::fitColumns()
{
    const QFontMetrics metrics = m_view->fontMetrics();
    const QFontMetrics headerMetrics = m_view->horizontalHeader()->fontMetrics();
    const QList<Column>& columns = m_model->columns();
    const QList<ListedPlayer>& players = m_model->players();
    const int padding = 16;
    int width = 0;
    for (int c = 0; c < columns.size(); ++c) {
        const Column& column = columns.at(c);
        int needed = std::max(metrics.averageCharWidth() * column.chars,
                              headerMetrics.horizontalAdvance(QString::fromLatin1(column.caption)));
        // The longest name in the list is shown whole ("Houshmandzadeh" is wider than 14 average letters).
        for (const ListedPlayer& player : players)
            needed = std::max(needed, metrics.horizontalAdvance(column.value(player).toString()));
        needed += padding;
        // Wider only: a column the user widened stays so.
        if (needed > m_view->columnWidth(c))
            m_view->setColumnWidth(c, needed);
        // The total counts each column at its actual width, including columns the user made wider.
        width += std::max(needed, m_view->columnWidth(c));
    }
    // Once the list is shown, only columns grow. The minimum width is set only before the list
    // first appears.
    if (isVisible())
        return;
    // Every column in view where the screen is wide enough; else they scroll.
    width += m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_view->frameWidth() + 2;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    m_view->setMinimumWidth(width);
}

void DraftRosterList::showEvent(QShowEvent* event)
{
    // Each showing of the list starts with an empty search.
    clearSearch();
    QWidget::showEvent(event);
}

void DraftRosterList::typed(QChar c)
{
    // The search gets the new character and the current row, and returns the row it found, or -1
    // when no name fits.
    showFound(m_search.type(c, currentRow()));
}

void DraftRosterList::backspace()
{
    showFound(m_search.backspace());
}

// A negative row means the search found nobody.
void DraftRosterList::showFound(int row)
{
    if (row < 0) {
        // Nobody fits: no row stays chosen for Select or Enter to take.
        m_view->selectionModel()->clear();
    } else {
        setCurrentRow(row);
        // The player found heads the rows in view, the names after his below.
        m_view->scrollTo(m_view->currentIndex(), QAbstractItemView::PositionAtTop);
    }
    showSearch();
}

bool DraftRosterList::nothingMatches() const
{
    // A failed search has text typed and no current row. An empty search with no row is not a
    // failure.
    return !m_search.text().isEmpty() && currentRow() < 0;
}

void DraftRosterList::showSearch()
{
    m_searchingFor->setText(m_search.text());
    const bool none = nothingMatches();
    // Starting from the widget's own palette restores the normal colours once a match comes back.
    QPalette colours = palette();
    if (none) {
        colours.setColor(QPalette::Window, QColor(255, 225, 225));
        colours.setColor(QPalette::WindowText, QColor(170, 0, 0));
    }
    m_searchingFor->setPalette(colours);
    m_noMatch->setVisible(none);
}

// Builds a list dialog: the list above a row of buttons, with a stretch pushing the last button to
// the right edge. Enter and double-click in the list click the Select button, Stats shows yearly
// stats, and Close rejects. The list is then loaded and focused.
void layOutListScreen(QDialog& screen, DraftRosterList& list, const QList<QPushButton*>& buttons,
                      QPushButton* select, QPushButton* stats, QPushButton* close)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        if (button == buttons.constLast())
            row->addStretch();
        row->addWidget(button);
    }
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(&list, 1);
    layout->addLayout(row);

    QObject::connect(close, &QPushButton::clicked, &screen, &QDialog::reject);
    QObject::connect(stats, &QPushButton::clicked, &list, &DraftRosterList::yearlyStats);
    QObject::connect(&list, &DraftRosterList::selectPressed, select, &QPushButton::click);
    mapEnterEscape(&screen, nullptr, close);
    list.reload();
    list.focusList();
}

} // namespace vork
