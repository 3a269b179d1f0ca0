/*
 * Builds the reporting menu window and registers every target behind its buttons. The constructor
 * lays out four destination radio buttons and a copies box, both of which write straight into the
 * League. It then adds one push button per ButtonAction in a two-column grid, with the button
 * named kMainMenuButton centred below it. Each enabled button runs its action through choose(),
 * which disables every enabled button until the action returns. registerReportingMenuTargets
 * declares the menu's buttons and links, then attaches each button name either to a dialog factory
 * or to a command that hands a ReportRequest to ReportDestinations.
 */
#include "reports/ReportingMenu.h"

#include "base/League.h"
#include "draft/BusyGuard.h"
#include "reports/ExportDraftResultsScreen.h"
#include "reports/PreviousSeasonsDialog.h"
#include "reports/ProjectedPointsDialog.h"
#include "reports/ReportDestinations.h"
#include "reports/ReportDialogs.h"
#include "reports/ReportRequests.h"
#include "reports/StandingsReport.h"
#include "ui/NumericEdit.h"
#include "ui/StatusWindow.h"
#include "ui/WindowRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vork {

namespace {
// Named apart because the constructor places this button below the grid and passes it to
// mapEnterEscape, and registration links it back to the main menu.
const QString kMainMenuButton = QStringLiteral("Command3D2");

// The destinations in the order of League::reportOutput.
constexpr std::pair<const char*, const char*> kDestinations[] = {
    {"Option3D1", "Preview Window"},
    {"Option3D2", "Printer"},
    {"Option3D3", "Export to File"},
    {"Option3D4", "Plain-Text HTML"},
};

// A dialog of the menu, which shows the menu again when left.
template <typename Dialog> void registerDialog(MenuTargets& targets, const char* button)
{
    // Dialog must be constructible from league, prompter and backToMenu; the factory builds a new
    // Dialog on every call.
    targets.addScreen(Menus::kReporting, QString::fromLatin1(button),
                      [](const MenuContext& c) -> ManagedWindow* {
                          return new Dialog(c.league, c.prompter, c.backToMenu);
                      });
}

// Captures the request function, not its result, so every run of the command builds a fresh
// ReportRequest at that moment.
MenuTargets::Command report(ReportRequest (*request)())
{
    return
        [request](const MenuContext& c) { ReportDestinations::run(c.menu, c.league, c.prompter, request()); };
}
} // namespace

ReportingMenu::ReportingMenu(League& league, const QList<MenuTargets::ButtonAction>& buttons)
    : m_league(league)
{
    setObjectName(Menus::kReporting);
    setWindowTitle(QStringLiteral("Reporting Menu"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    auto* output = new QGroupBox(QStringLiteral("Send Reports To"), this);
    auto* outputLayout = new QGridLayout(output);
    int index = 0;
    for (const auto& [name, caption] : kDestinations) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), output);
        option->setObjectName(QString::fromLatin1(name));
        // value is 1-based to match League::reportOutput, so the first option writes 1.
        const int value = ++index;
        // Only the option turning on writes the league, so the option turning off in the same
        // exclusive group leaves the value alone.
        connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                m_league.reportOutput = value;
        });
        // Two options per row: values 1 and 2 fill row 0, values 3 and 4 fill row 1.
        outputLayout->addWidget(option, (value - 1) / 2, (value - 1) % 2);
        m_destinations << option;
    }
    // The toggled handlers are connected before this call, so checking also writes the clamped
    // value back: a stored 0 checks Preview Window and becomes 1, and a stored 9 checks Plain-Text
    // HTML and becomes 4.
    m_destinations.at(std::clamp(league.reportOutput, 1, int(m_destinations.size())) - 1)->setChecked(true);
    m_copies = new NumericEdit(NumericEdit::Kind::Whole, 2, output);
    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setText(QString::number(league.reportCopies));
    // Wide enough for three digits plus a fixed 16-pixel margin.
    m_copies->setFixedWidth(m_copies->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    m_copies->setAlignment(Qt::AlignRight);
    // An empty box prints no copies, as an empty numeric field is 0.
    connect(m_copies, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_league.reportCopies = text.toInt(); });
    auto* copiesLabel = new QLabel(QStringLiteral("Copies:"), output);
    copiesLabel->setBuddy(m_copies);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copies);
    copiesRow->addStretch();
    // Row 2 sits below the two rows of destinations and spans both columns.
    outputLayout->addLayout(copiesRow, 2, 0, 1, 2);

    auto* grid = new QGridLayout;
    QPushButton* mainMenu = nullptr;
    int place = 0;
    for (const MenuTargets::ButtonAction& item : buttons) {
        auto* button = new QPushButton(item.caption, this);
        button->setObjectName(item.name);
        button->setAutoDefault(false);
        button->setMinimumSize(220, 36);
        // A button with no action is still shown, but it stays disabled and gets no click handler.
        button->setEnabled(static_cast<bool>(item.action));
        if (item.action) {
            const std::function<void()> action = item.action;
            connect(button, &QPushButton::clicked, this, [this, action] { choose(action); });
        }
        m_buttons << button;
        // Kept in m_buttons so choose() disables it too, but left out of the grid and centred
        // below it.
        if (item.name == kMainMenuButton) {
            mainMenu = button;
            continue;
        }
        // place counts only grid buttons, so skipping the main-menu button leaves no gap in the
        // grid.
        grid->addWidget(button, place / 2, place % 2);
        ++place;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(output);
    layout->addLayout(grid);
    if (mainMenu) {
        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(mainMenu);
        bottom->addStretch();
        layout->addLayout(bottom);
    }
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectAllOnEntry(this);
    mapEnterEscape(this, nullptr, mainMenu);
}

QPushButton* ReportingMenu::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void ReportingMenu::choose(const std::function<void()>& action)
{
    BusyGuard guard(m_busy);
    // A guard that is not entered means another action is still running, so this click is dropped.
    if (!guard.entered())
        return;
    // The buttons wait for the report: events a long report lets run must not start another.
    QList<QPushButton*> disabled;
    // Only buttons enabled now are recorded, so buttons without an action stay disabled
    // afterwards.
    for (QPushButton* button : std::as_const(m_buttons)) {
        if (button->isEnabled()) {
            button->setEnabled(false);
            disabled << button;
        }
    }
    // Re-enables exactly those buttons when choose() returns, and also if action() throws.
    const auto enabled = qScopeGuard([disabled] {
        for (QPushButton* button : disabled)
            button->setEnabled(true);
    });
    action();
}

void registerReportingMenuTargets(MenuTargets& targets)
{
    const auto button = [](const char* name, const char* caption) {
        return MenuTargets::Button{QString::fromLatin1(name), QString::fromLatin1(caption)};
    };
    // These names are the keys that the registrations below attach dialogs and commands to; an
    // ampersand marks the shortcut letter of each caption.
    targets.addMenu({Menus::kReporting,
                     QStringLiteral("Reporting Menu"),
                     {button("Command3D1", "&Projected Fantasy Points"),
                      button("Command3D3", "Previous &Seasons"), button("Command3D4", "&Fantasy Rosters"),
                      button("Command3D8", "Draft &Worksheet"), button("Command3D10", "Player Dollar &Value"),
                      button("SSCommand1", "&Lists"), button("Command3D6", "&Draft Summary"),
                      button("Command3D9", "Depth &Chart"), button("Command3D7", "Pro&jected Standings"),
                      button("Command3D5", "P&rinter Setup"), button("Command3D2", "&Main Menu")},
                     {}});
    targets.addMenuWindow(Menus::kReporting,
                          [](const MenuContext& c, const QList<MenuTargets::ButtonAction>& buttons) {
                              return new ReportingMenu(c.league, buttons);
                          });
    // Button names are per menu: the main menu's Command3D4 opens this menu, while this menu's
    // Command3D4 opens the rosters dialog.
    targets.addMenuLink(Menus::kMain, QStringLiteral("Command3D4"), Menus::kReporting);
    targets.addMenuLink(Menus::kReporting, kMainMenuButton, Menus::kMain);

    registerDialog<ProjectedPointsDialog>(targets, "Command3D1");
    registerDialog<PreviousSeasonsDialog>(targets, "Command3D3");
    registerDialog<FantasyRostersDialog>(targets, "Command3D4");
    registerDialog<DraftWorksheetDialog>(targets, "Command3D8");
    registerDialog<DollarValueDialog>(targets, "Command3D10");
    registerDialog<ListsReportDialog>(targets, "SSCommand1");

    targets.addCommand(Menus::kReporting, QStringLiteral("Command3D6"),
                       report(&ReportRequests::draftSummary));
    // Not built through report(), since depthChart needs the league to build its request.
    targets.addCommand(Menus::kReporting, QStringLiteral("Command3D9"), [](const MenuContext& c) {
        ReportDestinations::run(c.menu, c.league, c.prompter, ReportRequests::depthChart(c.league));
    });
    targets.addCommand(Menus::kReporting, QStringLiteral("Command3D7"), [](const MenuContext& c) {
        // The inner block destroys the status window before the report runs, and the report runs
        // only when prepare() returned true.
        bool ready = false;
        {
            StatusWindow status(c.menu);
            status.showLinesOnly();
            ready = StandingsReport::prepare(c.league, c.prompter, status);
        }
        if (ready)
            ReportDestinations::run(c.menu, c.league, c.prompter, ReportRequests::projectedStandings());
    });
    // The draft's results for other programs, from the Database Tools Menu.
    targets.addScreen(Menus::kDatabaseTools, QStringLiteral("SSCommand1"), [](const MenuContext& c) {
        return new ExportDraftResultsScreen(c.league, c.prompter, c.backToMenu);
    });
    // Opens printer setup with the menu as parent; no report runs here.
    targets.addCommand(Menus::kReporting, QStringLiteral("Command3D5"),
                       [](const MenuContext& c) { ReportDestinations::printerSetup(c.menu); });
}

} // namespace vork
