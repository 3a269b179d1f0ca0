/*
 * Builds the main menu window: a header showing the open league's file name and its projection
 * date, and a two-column grid of buttons made from kButtons. For each button, the constructor asks
 * the AppController whether a target is registered under Menus::kMain and the button's object
 * name, and a click passes that same name to choose. The header is refreshed at construction and
 * on every window activation, so changes made in other windows show when the menu returns to the
 * front.
 */
#include "app/MainMenuScreen.h"

#include "app/AppController.h"
#include "app/ProgramMenus.h"
#include "base/League.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

namespace {
// Latin-1 literals: the object name, which also serves as the key of the menu target, and the
// caption with its & mnemonic.
struct MenuButton
{
    const char* name;
    const char* caption;
};

// In screen order; a button that no subsystem has registered a target for stays disabled.
constexpr MenuButton kButtons[] = {
    {"Command3D1", "&League Maintenance"},
    {"Command3D3", "&Fantasy Scoring System"},
    {"Command3D2", "&Statistics"},
    {"SSCommand1", "Update Stat Projections"},
    {"Command3D4", "&Reporting"},
    {"Command3D5", "&Draft Fantasy Teams"},
    {"Command3D8", "Database &Tools"},
    {"Command3D11", "&Open/Create DB"},
    {"Command3D10", "&About"},
    {"Command3D9", "&Help"},
    {"Command1", "Check For Software Upgrade"},
    {"Command3D6", "E&xit"},
};

// A sunken panel at least 160 pixels wide keeps its box and width while its text is empty.
QLabel* panelLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(160);
    return label;
}
} // namespace

MainMenuScreen::MainMenuScreen(AppController& controller) : m_controller(controller)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VORK"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    m_leagueName = panelLabel(QStringLiteral("cur_league_name"), this);
    m_projectionsDate = panelLabel(QStringLiteral("txtProjectionsDate"), this);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("League Database"), this), 0, 0);
    header->addWidget(m_leagueName, 1, 0);
    header->addWidget(new QLabel(QStringLiteral("Player projections as of:"), this), 0, 1);
    header->addWidget(m_projectionsDate, 1, 1);
    layout->addLayout(header);

    auto* grid = new QGridLayout;
    int index = 0;
    // Buttons fill the grid row by row, two per row: indexes 0 and 1 go in row 0, index 4 goes to
    // row 2, column 0, and the twelve entries make six rows.
    for (const MenuButton& item : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(item.caption), this);
        button->setObjectName(QString::fromLatin1(item.name));
        button->setMinimumSize(200, 36);
        const QString name = button->objectName();
        // The enabled state is set only here, so a target registered after the menu is built does
        // not enable its button.
        button->setEnabled(m_controller.hasTarget(Menus::kMain, name));
        // The name is captured by value, so each button keeps its own key after the loop moves on.
        connect(button, &QPushButton::clicked, this,
                [this, name] { m_controller.choose(Menus::kMain, name); });
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    }
    layout->addLayout(grid);
    auto* support = new QLabel(
        QStringLiteral("Questions? Press Help, or see the help pages in the install folder."), this);
    support->setAlignment(Qt::AlignCenter);
    layout->addWidget(support);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setProperty("helpPage", QStringLiteral("index.html#menus"));
    refresh();
}

bool MainMenuScreen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return ManagedWindow::event(event);
}

void MainMenuScreen::refresh()
{
    const League& league = m_controller.league();
    m_leagueName->setText(league.leagueFileName);
    // An invalid date, such as one never set, leaves the field blank; a valid one shows as
    // month/day/year without leading zeros on month or day.
    m_projectionsDate->setText(league.projectionsAsOf.isValid()
                                   ? league.projectionsAsOf.toString(QStringLiteral("M/d/yyyy"))
                                   : QString());
}

// Closing the main menu ends the program.
void MainMenuScreen::userClosed()
{
    m_controller.exitProgram();
}

} // namespace vork
