/*
 * Builds the league chooser window and keeps it in step with the install folder and with the
 * startup choice stored in the master database. The constructor lays out the widgets, connects
 * each button to a private handler, reads the stored startup choice and only then fills the list,
 * because refreshFileList falls back on the startup label to preselect a league. Every window
 * activation rereads the folder, and so does closing the New dialog. Selecting stores the file
 * name on the League and leaves the opening to the controller. The checkbox and the make-startup
 * button write straight to MasterDb, each inside runCommand under a busy cursor.
 */
#include "app/LeaguePromptScreen.h"

#include "app/AppController.h"
#include "app/LeagueNameDialog.h"
#include "app/MasterDb.h"
#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vork {

namespace {
// Word wrap is on for every label made here; the "Startup League Database:" caption turns it off
// again so it stays on one line beside the name panel.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}
} // namespace

LeaguePromptScreen::LeaguePromptScreen(AppController& controller) : m_controller(controller)
{
    setObjectName(QStringLiteral("LeaguePrompt"));
    setWindowTitle(QStringLiteral("VORK"));
    setProperty("helpPage", QStringLiteral("index.html#start"));

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("ssFile1"));
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_automatic = new QCheckBox(QStringLiteral("Automatically choose league database on startup"), this);
    m_automatic->setObjectName(QStringLiteral("Check3D1"));
    // The panel starts as noneSelected(), and onAutomaticClicked compares the panel's text with
    // that same string to tell whether a startup league exists, so the two must stay equal.
    m_startupName = makeLabel(QStringLiteral("Label4"), noneSelected(), this);
    m_startupName->setFrameShape(QFrame::Panel);
    m_startupName->setFrameShadow(QFrame::Sunken);
    m_note = makeLabel(QStringLiteral("Label2"), QString(), this);
    auto* makeStartup =
        makeButton(QStringLiteral("Command3D4"),
                   QStringLiteral("Click here to make the selected league the startup"), this);
    auto* select = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    auto* create = makeButton(QStringLiteral("Command3D3"), QStringLiteral("&New"), this);
    auto* exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Exit"), this);
    select->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Choose a League Database to use:"), this));
    layout->addWidget(m_files);
    layout->addWidget(
        makeLabel(QStringLiteral("Label5"),
                  QStringLiteral("Click the 'New' button below to create a new league database if no "
                                 "databases are listed"),
                  this));
    layout->addWidget(m_automatic);
    auto* startupRow = new QHBoxLayout;
    auto* startupLabel =
        makeLabel(QStringLiteral("Label3"), QStringLiteral("Startup League Database:"), this);
    startupLabel->setWordWrap(false);
    startupRow->addWidget(startupLabel);
    startupRow->addWidget(m_startupName, 1);
    layout->addLayout(startupRow);
    layout->addWidget(makeStartup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(create);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    layout->addWidget(m_note);
    // SetFixedSize sizes the window to its layout's hint and keeps the user from resizing it; the
    // note's maximum width stops its long wrapped text from widening the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_files->setMinimumSize(360, 160);
    m_note->setMaximumWidth(420);

    // A double click on a league, or Enter, presses "&Select".
    connect(m_files, &QListWidget::itemDoubleClicked, select, &QPushButton::click);
    mapEnterEscape(this, select, nullptr);
    connect(select, &QPushButton::clicked, this, &LeaguePromptScreen::onSelect);
    connect(create, &QPushButton::clicked, this, &LeaguePromptScreen::onNew);
    connect(exit, &QPushButton::clicked, this, &LeaguePromptScreen::onExit);
    connect(m_automatic, &QCheckBox::clicked, this, &LeaguePromptScreen::onAutomaticClicked);
    connect(makeStartup, &QPushButton::clicked, this, &LeaguePromptScreen::onMakeStartup);

    // The order matters: the startup label has to be filled before the first refresh, which uses
    // it to pick the initial selection.
    loadStartupChoice();
    refreshFileList();
    m_files->setFocus();
}

// If the read throws, neither the checkbox nor the label is touched, since both are set only after
// read() returns; an empty stored name leaves "(None Selected)" showing.
void LeaguePromptScreen::loadStartupChoice()
{
    League& league = m_controller.league();
    BusyCursor busy;
    runCommand(m_controller.prompter(), league, [&] {
        const MasterDb::StartupChoice choice = MasterDb(league.masterPath()).read();
        m_automatic->setChecked(choice.automatic);
        if (!choice.fileName.isEmpty())
            m_startupName->setText(choice.fileName);
    });
}

// Activation rereads the folder, so league files added while another window was in front appear in
// the list.
bool LeaguePromptScreen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        refreshFileList();
    return ManagedWindow::event(event);
}

// The user's selection is saved before clear() and looked up again by exact name afterwards. The
// "*.VRK" filter carries no CaseSensitive flag, so it also matches ".vrk".
void LeaguePromptScreen::refreshFileList()
{
    const QString installPath = m_controller.league().installPath;
    const QString keep = selectedFile();
    QDir folder(installPath);
    folder.setNameFilters({QStringLiteral("*.VRK")});
    folder.setFilter(QDir::Files);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList names = folder.entryList();
    m_files->clear();
    m_files->addItems(names);
    // Without a choice of the user's yet, the startup league is selected, or
    // the only league there is (the sample of a first start), so that Enter
    // opens it.
    QString wanted = keep;
    // With nothing selected and files A.VRK and B.VRK, wanted becomes the startup label's text; if
    // that still reads "(None Selected)", findItems matches nothing and no item is made current.
    if (wanted.isEmpty())
        wanted = names.size() == 1 ? names.first() : m_startupName->text();
    const auto matches = m_files->findItems(wanted, Qt::MatchExactly);
    if (!matches.isEmpty())
        m_files->setCurrentItem(matches.first());
    m_note->setText(
        QStringLiteral("NOTE: Each of these league databases are located in ") + installPath +
        QStringLiteral("\nTo transfer all the info for a particular league to another computer, "
                       "simply copy the appropriate '.vrk' file to the directory where you install "
                       "VORK on the other computer."));
}

// An item can be current without being selected, so both are checked; either missing gives an
// empty name, which every caller treats as no choice.
QString LeaguePromptScreen::selectedFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// The deferred lambda copies the name and captures only the controller, so it uses nothing of this
// window when it runs.
void LeaguePromptScreen::onSelect()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        m_controller.prompter().inform(QStringLiteral("Please select a League Database"));
        return;
    }
    m_controller.league().leagueFileName = name;
    closeByProgram();
    // Opened once the handler that pressed "&Select" (a click, a double click
    // on the list, Enter) has returned: opening lets events run, and the
    // chooser must not be deleted while its own handler is still on the stack.
    QTimer::singleShot(0, &m_controller, [&controller = m_controller, name] { controller.openLeague(name); });
}

// exec() runs a local event loop until the dialog closes; the list is rebuilt whether or not a
// league was created, so a new file shows at once.
void LeaguePromptScreen::onNew()
{
    LeagueNameDialog dialog(m_controller.league(), m_controller.prompter(), this);
    dialog.exec();
    refreshFileList();
}

void LeaguePromptScreen::onExit()
{
    m_controller.exitProgram();
}

// Closing the chooser from its title bar ends the program the same way Exit does.
void LeaguePromptScreen::userClosed()
{
    m_controller.exitProgram();
}

// clicked fires after the box has already toggled, so a refused check has to be undone with
// setChecked(false). Unchecking is always stored.
void LeaguePromptScreen::onAutomaticClicked(bool checked)
{
    if (m_startupName->text() == noneSelected() && checked) {
        m_automatic->setChecked(false);
        m_controller.prompter().inform(QStringLiteral("Please select a League Database first"));
        return;
    }
    League& league = m_controller.league();
    BusyCursor busy;
    // setAutomatic writes only the flag; the stored startup file name stays as it was.
    runCommand(m_controller.prompter(), league, [&] { MasterDb(league.masterPath()).setAutomatic(checked); });
}

// The checkbox's current state is stored in the same update as the name, so the two are written
// together.
void LeaguePromptScreen::onMakeStartup()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        m_controller.prompter().inform(QStringLiteral("Please select a League Database"));
        return;
    }
    m_startupName->setText(name);
    League& league = m_controller.league();
    BusyCursor busy;
    runCommand(m_controller.prompter(), league,
               [&] { MasterDb(league.masterPath()).setStartup(m_automatic->isChecked(), name); });
}

} // namespace vork
