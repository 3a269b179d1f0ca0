/*
 * Shows player board rows in a read-only, single-row-selection table. A private table model holds
 * the rows and a list of columns, each a caption, a getter on BoardPlayer and an alignment flag;
 * data() maps display, grey text for drafted players and right alignment through them. The view
 * sizes its columns and rows from font metrics. A double click emits selectPressed, and a right
 * click selects the row under the cursor and opens its yearly stats. setPlayers replaces every row
 * and puts the selection on the first.
 */
#include "draftroom/PlayerBoardList.h"

#include "db/Positions.h"
#include "stats/StatDialogs.h"

#include <functional>
#include <QAbstractTableModel>
#include <QColor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>

namespace vork {

namespace {

// One grid column: its header caption, how a player becomes the shown value, and whether it is a
// number and so right-aligned.
struct Column
{
    const char* caption;
    std::function<QVariant(const BoardPlayer&)> value;
    bool number = false;
};

// Gives text with one decimal, e.g. 123.456 shows as "123.5".
QVariant points(double value)
{
    return QString::number(value, 'f', 1);
}

// The order here gives the column indexes that data() and headerData() use. The fantasy team
// column is added last, and only when asked for.
QList<Column> columnsOf(bool withFantasyTeam)
{
    QList<Column> columns{
        {"Player Name", [](const BoardPlayer& p) { return QVariant(p.name); }},
        {"Pos", [](const BoardPlayer& p) { return QVariant(p.position); }},
        {"Situation", [](const BoardPlayer& p) { return QVariant(p.situation); }},
        {"NFL Team", [](const BoardPlayer& p) { return QVariant(p.nflTeam); }},
        {"Bye Week", [](const BoardPlayer& p) { return p.byeWeek; }, true},
        {"Age", [](const BoardPlayer& p) { return p.age; }, true},
        {"NFL Experience", [](const BoardPlayer& p) { return p.experience; }, true},
        {"Total Yards", [](const BoardPlayer& p) { return QVariant(p.shownYards()); }, true},
        {"Total TDs", [](const BoardPlayer& p) { return QVariant(p.shownTds()); }, true},
        {"Fant Points", [](const BoardPlayer& p) { return points(p.fantasyPoints); }, true},
        {"Adj Fant Points", [](const BoardPlayer& p) { return points(p.adjustedPoints); }, true},
        {"Player Status", [](const BoardPlayer& p) { return QVariant(p.status); }},
        {"Last Name", [](const BoardPlayer& p) { return QVariant(p.lastName); }},
        {"First Name", [](const BoardPlayer& p) { return QVariant(p.firstName); }},
    };
    if (withFantasyTeam)
        columns.append({"Fantasy Team", [](const BoardPlayer& p) { return QVariant(p.fantasyTeam); }});
    return columns;
}

} // namespace

class PlayerBoardModel : public QAbstractTableModel
{
public:
    PlayerBoardModel(bool withFantasyTeam, QObject* parent)
        : QAbstractTableModel(parent), m_columns(columnsOf(withFantasyTeam))
    {}

    void setPlayers(QList<BoardPlayer> players)
    {
        // A model reset makes the view drop its current index and reread the row count.
        beginResetModel();
        m_players = std::move(players);
        endResetModel();
    }
    const QList<BoardPlayer>& players() const { return m_players; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_players.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const BoardPlayer& player = m_players.at(index.row());
        const Column& column = m_columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return column.value(player);
        case Qt::ForegroundRole:
            // Drafted means the player has a fantasy team name.
            return player.drafted() ? QVariant(QColor(Qt::gray)) : QVariant();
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
        // Vertical headers and other roles fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<Column> m_columns;
    QList<BoardPlayer> m_players;
};

PlayerBoardList::PlayerBoardList(League& league, Prompter& prompter, bool withFantasyTeam, QWidget* parent)
    : QTableView(parent), m_league(league), m_prompter(prompter)
{
    setObjectName(QStringLiteral("SSDBGrid1"));
    m_model = new PlayerBoardModel(withFantasyTeam, this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    // Fixed row heights keep a season's players quick to show and to scroll.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One text line plus 6 pixels a row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Tall enough for 20 rows.
    setMinimumHeight(verticalHeader()->defaultSectionSize() * 20);
    // Every column as wide as its caption needs, the names wider.
    const int padding = 16;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = horizontalHeader()->fontMetrics().horizontalAdvance(caption) + padding;
        // Room for long names ("Houshmandzadeh, T.J.").
        const int chars = c == 0 ? 26 : caption.endsWith(QLatin1String(" name")) ? 16 : 0;
        // Each column takes the wider of its caption and a character count; column 0 gets at least
        // 26 average characters plus padding.
        width = std::max(width, fontMetrics().averageCharWidth() * chars + padding);
        setColumnWidth(c, width);
    }

    // The list only signals; the owning screen decides what select does.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit selectPressed(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        if (!index.isValid())
            return;
        // Right clicks outside any row do nothing. Selecting the row first makes it the player
        // that yearlyStats reads through currentPlayer.
        selectRow(index.row());
        yearlyStats();
    });
}

void PlayerBoardList::setPlayers(QList<BoardPlayer> players)
{
    m_model->setPlayers(std::move(players));
    // An empty list leaves no current row, so currentPlayer then returns nullopt.
    if (m_model->rowCount() > 0)
        selectRow(0);
}

int PlayerBoardList::rowCount() const
{
    return m_model->rowCount();
}

const BoardPlayer& PlayerBoardList::playerAt(int row) const
{
    // `row` must be within rowCount().
    return m_model->players().at(row);
}

std::optional<BoardPlayer> PlayerBoardList::currentPlayer() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return m_model->players().at(index.row());
}

void PlayerBoardList::fitWidth()
{
    // The sum of the column widths plus a scroll bar, both frames and 4 pixels. It is capped at
    // 90% of the primary screen's free width, e.g. 1728 on a 1920-wide screen.
    int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth() + 4;
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += columnWidth(column);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    setMinimumWidth(width);
}

void PlayerBoardList::yearlyStats()
{
    const std::optional<BoardPlayer> player = currentPlayer();
    // Nothing happens without a current player or for positions hasYearlyStats turns down.
    if (!player || !hasYearlyStats(player->position))
        return;
    showYearlyStats(m_league, m_prompter, player->lastName, player->firstName, window());
    // Gives focus back to the grid after the stats window.
    setFocus();
}

} // namespace vork
