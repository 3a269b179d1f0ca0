/*
 * A modal dialog that lists, through a PlayerBoardList, the players carrying one chosen list flag.
 * Changing the list in the combo box or toggling the drafted check box calls reload, which asks
 * PlayerBoards for the players and hands them to the list. The Yearly Stats button goes straight
 * to the list, and Exit rejects the dialog.
 */
#include "draftroom/DraftListsScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "draftroom/PlayerBoardList.h"
#include "draftroom/PlayerBoards.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

DraftListsScreen::DraftListsScreen(League& league, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_league(league),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("DraftLists"));
    setWindowTitle(QStringLiteral("Lists"));
    setModal(true);

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("SSDBCombo1"));
    m_choice->addItems(PlayerBoards::listNames());
    // Shows every list name at once in the drop-down, with no scrolling.
    m_choice->setMaxVisibleItems(int(PlayerBoards::listNames().size()));
    auto* choiceLabel = new QLabel(QStringLiteral("List:"), this);
    choiceLabel->setBuddy(m_choice);
    m_includeDrafted = new QCheckBox(QStringLiteral("Include Drafted Players"), this);
    m_includeDrafted->setObjectName(QStringLiteral("SSCheck1"));
    auto* top = new QHBoxLayout;
    top->addWidget(choiceLabel);
    top->addWidget(m_choice);
    top->addSpacing(16);
    top->addWidget(m_includeDrafted);
    top->addStretch();

    m_list = new PlayerBoardList(league, prompter, true, this);

    auto* stats = makeButton(QStringLiteral("Command3D4"), QStringLiteral("Yearly Stats"), this);
    auto* exit = makeButton(QStringLiteral("Command3D1"), QStringLiteral("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stats);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_choice, &QComboBox::currentIndexChanged, this, &DraftListsScreen::reload);
    connect(m_includeDrafted, &QCheckBox::toggled, this, &DraftListsScreen::reload);
    connect(stats, &QPushButton::clicked, m_list, &PlayerBoardList::yearlyStats);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    mapEnterEscape(this, nullptr, exit);

    // Filled first, so fitting the width and sizing the dialog see the first list's rows.
    reload();
    m_list->fitWidth();
    m_list->setFocus();
    adjustSize();
    placeAcrossTop(this);
}

void DraftListsScreen::reload()
{
    QList<BoardPlayer> players;
    // The wait cursor lasts for the rest of the method, through the reading and the refill.
    BusyCursor busy;
    // runCommand handles a failed reading; the list is replaced only when it reports success, so a
    // failure leaves the previous rows shown.
    if (runCommand(m_prompter, m_league, [&] {
            players = PlayerBoards(m_league).listed(m_choice->currentText(), m_includeDrafted->isChecked());
        }))
        m_list->setPlayers(std::move(players));
}

} // namespace vork
