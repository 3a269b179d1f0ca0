/*
 * A modal dialog listing the free players for a chosen set of positions, sort order, NFL team and
 * season. filter() reads those controls, and reload runs PlayerBoards::remaining with it and fills
 * the grid. It also records the overall pick the list was read for in m_shownPick. The draft
 * session's reread and cursor signals reload the list, the cursor signal only when the pick has
 * moved. select makes the due pick from the highlighted player through pickDueByHand, passing
 * m_shownPick. A local PickQuestions answers the bid and over-maximum questions, and the dialog
 * then closes or reloads.
 */
#include "draftroom/PlayersRemainingScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "core/Money.h"
#include "db/Positions.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "draftprep/BidAmountDialog.h"
#include "draftroom/DraftToolbar.h"
#include "draftroom/PlayerBoardList.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace vork {

namespace {
const QString kErrorTitle = QStringLiteral("Error");
}

PlayersRemainingScreen::PlayersRemainingScreen(const DraftRoomContext& room, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_room(room)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Players Remaining"));
    setModal(true);

    auto* toolbar = new DraftToolbar(room.league, this);
    connect(toolbar, &DraftToolbar::draftModeButtonChosen, this, [this](const QString& target) {
        // Closes this dialog first, then passes the target on for the owner to open.
        reject();
        emit draftModeButtonChosen(target);
    });

    // The position boxes, with All and None.
    auto* positionsFrame = new QGroupBox(QStringLiteral("Positions"), this);
    auto* positionsRow = new QHBoxLayout(positionsFrame);
    const QStringList inUse = PlayerBoards(room.league).positionsInUse();
    for (const QString& code : positionCodes()) {
        auto* box = new QCheckBox(code, positionsFrame);
        box->setObjectName(QStringLiteral("btn") + code);
        // Positions the league does not draft stay disabled, and checkAll never checks them.
        box->setEnabled(inUse.contains(code));
        connect(box, &QCheckBox::clicked, this, &PlayersRemainingScreen::reload);
        positionsRow->addWidget(box);
        m_positions << box;
    }
    positionsRow->addSpacing(12);
    auto* all = makeButton(QStringLiteral("btnAll"), QStringLiteral("All"), positionsFrame);
    auto* none = makeButton(QStringLiteral("btnNone"), QStringLiteral("None"), positionsFrame);
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    positionsRow->addWidget(all);
    positionsRow->addWidget(none);
    positionsRow->addStretch();

    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("SSCombo1"));
    m_order->addItems(PlayerBoards::sortOrders());
    m_order->setMaxVisibleItems(int(PlayerBoards::sortOrders().size()));
    auto* orderLabel = new QLabel(QStringLiteral("Sort By:"), this);
    orderLabel->setBuddy(m_order);

    // The NFL teams by name, code and name in two columns; the empty first row is every team.
    m_nflTeam = new QComboBox(this);
    m_nflTeam->setObjectName(QStringLiteral("nfl_team"));
    auto* teams = new QStandardItemModel(0, 2, m_nflTeam);
    teams->setHorizontalHeaderLabels({QStringLiteral("NFL Team Code"), QStringLiteral("NFL Team Name")});
    // The empty first row gives empty current text, which the filter reads as every team. Other
    // rows give the code from column 0.
    teams->appendRow({new QStandardItem(), new QStandardItem()});
    for (const auto& [code, name] : PlayerBoards(room.league).nflTeams())
        teams->appendRow({new QStandardItem(code), new QStandardItem(name)});
    auto* teamView = new QTreeView(m_nflTeam);
    teamView->setRootIsDecorated(false);
    teamView->setItemsExpandable(false);
    teamView->setAllColumnsShowFocus(true);
    m_nflTeam->setModel(teams);
    m_nflTeam->setView(teamView);
    teamView->header()->resizeSection(
        0, teamView->fontMetrics().horizontalAdvance(QStringLiteral("NFL Team Code")) + 16);
    teamView->setMinimumWidth(teamView->fontMetrics().averageCharWidth() * 46);
    m_nflTeam->setMinimumContentsLength(5);
    auto* teamLabel = new QLabel(QStringLiteral("NFL Team:"), this);
    teamLabel->setBuddy(m_nflTeam);

    auto* seasonsFrame = new QGroupBox(QStringLiteral("Year"), this);
    auto* seasonsRow = new QHBoxLayout(seasonsFrame);
    for (int season : room.league.seasonAndHistory()) {
        auto* option = new QRadioButton(QString::number(season), seasonsFrame);
        option->setObjectName(QStringLiteral("year_%1").arg(season));
        connect(option, &QRadioButton::clicked, this, &PlayersRemainingScreen::reload);
        seasonsRow->addWidget(option);
        m_seasons << option;
    }
    // Seasons come newest first, so this is the league's season.
    m_seasons.first()->setChecked(true);

    auto* filters = new QHBoxLayout;
    filters->addWidget(orderLabel);
    filters->addWidget(m_order);
    filters->addSpacing(16);
    filters->addWidget(teamLabel);
    filters->addWidget(m_nflTeam);
    filters->addSpacing(16);
    filters->addWidget(seasonsFrame);
    filters->addStretch();

    // No fantasy team column: the list holds free players only.
    m_list = new PlayerBoardList(room.league, room.prompter, false, this);

    m_select = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* stats = makeButton(QStringLiteral("Command3D3"), QStringLiteral("Yearly Stats"), this);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(stats);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(positionsFrame);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_select, &QPushButton::clicked, this, &PlayersRemainingScreen::select);
    connect(stats, &QPushButton::clicked, m_list, &PlayerBoardList::yearlyStats);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // A double click in the grid presses Select.
    connect(m_list, &PlayerBoardList::selectPressed, m_select, &QPushButton::click);
    mapEnterEscape(this, nullptr, exit);

    // The order of the last opening in this run.
    const QString order = room.league.remainingListOrder.isEmpty() ? PlayerBoards::sortOrders().first()
                                                                   : room.league.remainingListOrder;
    // A remembered order no longer offered falls back to the first.
    m_order->setCurrentIndex(std::max<int>(int(PlayerBoards::sortOrders().indexOf(order)), 0));
    // activated fires only on a user's choice, so setting the index above does not reload.
    connect(m_order, &QComboBox::activated, this, &PlayersRemainingScreen::chooseOrder);
    connect(m_nflTeam, &QComboBox::activated, this, &PlayersRemainingScreen::reload);

    // Picks made here, by the computer owners or by other programs: the list shows who is left.
    connect(&room.session, &DraftSession::draftReread, this, &PlayersRemainingScreen::reload);
    // Cursor changes within the same pick do not reread the list.
    connect(&room.session, &DraftSession::cursorChanged, this, [this] {
        if (m_room.session.cursor().overallPick != m_shownPick)
            reload();
    });

    // Also does the first load; the list, combos and season options must already exist.
    checkAll(true);
    m_list->setFocus();
    // Before adjustSize, so the dialog grows to the list's minimum width.
    m_list->fitWidth();
    adjustSize();
    placeAcrossTop(this);
}

RemainingFilter PlayersRemainingScreen::filter() const
{
    RemainingFilter filter;
    for (QCheckBox* box : m_positions) {
        if (box->isChecked())
            filter.positions << box->text();
    }
    filter.nflTeam = m_nflTeam->currentText();
    filter.order = m_order->currentText();
    for (int i = 0; i < m_seasons.size(); ++i) {
        if (m_seasons.at(i)->isChecked())
            filter.season = m_seasons.at(i)->text().toInt();
    }
    return filter;
}

void PlayersRemainingScreen::checkAll(bool on)
{
    for (QCheckBox* box : m_positions)
        box->setChecked(on && box->isEnabled());
    reload();
}

void PlayersRemainingScreen::chooseOrder(int index)
{
    // Kept on the league so the next opening starts with this order.
    m_room.league.remainingListOrder = m_order->itemText(index);
    reload();
}

void PlayersRemainingScreen::reload()
{
    QList<BoardPlayer> players;
    BusyCursor busy;
    const bool read = runCommand(m_room.prompter, m_room.league,
                                 [&] { players = PlayerBoards(m_room.league).remaining(filter()); });
    // When runCommand reports failure, the list and m_shownPick keep their previous values.
    if (!read)
        return;
    // Recorded only after a successful read, so it always matches the rows shown.
    m_shownPick = m_room.session.cursor().overallPick;
    m_list->setPlayers(std::move(players));
    // Select is off for an empty list.
    m_select->setEnabled(m_list->rowCount() > 0);
}

void PlayersRemainingScreen::select()
{
    DraftSession& session = m_room.session;
    Prompter& prompter = m_room.prompter;
    // A complete draft takes no more picks.
    if (session.cursor().complete) {
        prompter.show({DraftSession::kSelectComplete, kErrorTitle, Icon::Warning});
        return;
    }
    const std::optional<BoardPlayer> chosen = m_list->currentPlayer();
    if (!chosen)
        return;
    // The slot the list was read for: a pick made elsewhere meanwhile refuses this one.
    const int seenPick = m_shownPick;
    const PickedPlayer player{chosen->lastName, chosen->firstName, chosen->position, chosen->nflTeam};
    class Questions final : public PickQuestions
    {
    public:
        Questions(PlayersRemainingScreen& screen, const QString& name) : m_screen(screen), m_name(name) {}
        std::optional<WinningBid> winningBid(const PickedPlayer&) override
        {
            // The bid is asked for the chosen player's "Last, First" name.
            return BidAmountDialog::ask(m_screen.m_room.league, m_screen.m_room.prompter, m_name, {},
                                        &m_screen);
        }
        bool overrideMaximum(const QString& question) override
        {
            // Answering No, the default, keeps the position maximum.
            return m_screen.m_room.prompter.ask(question, QStringLiteral("Warning"), Buttons::YesNo,
                                                Answer::No, Icon::Warning) == Answer::Yes;
        }
        DraftSession::Result write(const std::function<DraftSession::Result()>& pick) override
        {
            // The busy cursor shows only while the pick is written.
            BusyCursor busy;
            return pick();
        }

    private:
        PlayersRemainingScreen& m_screen;
        QString m_name;
    } questions(*this, chosen->name);
    DraftSession::Result result = DraftSession::Result::Refused;
    runCommand(prompter, m_room.league,
               [&] { result = pickDueByHand(session, m_room.league, questions, player, seenPick); });
    // When the questions were declined the screen stays as it is, without a reload.
    if (questions.declined)
        return;
    // A finished pick closes the dialog unless the room's leaveWindowOpen callback exists and
    // returns true. In every other case the list is reread to drop the picked player.
    if (result == DraftSession::Result::Done && !(m_room.leaveWindowOpen && m_room.leaveWindowOpen())) {
        accept();
        return;
    }
    reload();
    // Back after the computer owners' picks it hid itself for.
    if (isHidden())
        show();
    // Focus goes back to the grid for the next pick.
    m_list->setFocus();
}

} // namespace vork
