/*
 * Shows the prompt that picks an expert and a method for updating projections. Select with Local
 * asks the factory for the file screen and switches to it. Select with Internet hides the prompt,
 * downloads through the network hooks, applies the downloaded update file, shows its comments and
 * then returns to the menu. Check For Stat Update sends the version computed from the league's
 * projections date. Each network action first checks that its hook exists and otherwise says it
 * cannot connect. The expert chosen at the last Internet Select is kept in a function-local static
 * shared by all instances.
 */
#include "exchange/StatPromptScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "exchange/CommentsDialog.h"
#include "exchange/ProjectionMerge.h"
#include "exchange/ProjectionUpdateRun.h"
#include "ui/BusyCursor.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vork {

namespace {
// Shown whenever the hook an action needs is empty.
const QString kCannotConnect = QStringLiteral("Could not connect to web site or file not found");
const QString kTitle = QStringLiteral("Update Player Projections");

// For the rest of the run: the expert of the last update started.
QString& rememberedStatSource()
{
    // The starting value matches the combo box's first item, so statSource() answers the default
    // before any Select.
    static QString source = QStringLiteral("Tobrin Orvik");
    return source;
}

// Builds the wrapped, plain-text explanation shown under each method option.
QLabel* optionText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Lined up under the option's own caption.
    label->setContentsMargins(22, 0, 0, 6);
    return label;
}
} // namespace

StatPromptScreen::StatPromptScreen(League& league, Prompter& prompter, StatPromptNetwork network,
                                   std::function<ManagedWindow*()> makeLocalScreen,
                                   std::function<void()> backToMenu)
    : m_league(league), m_prompter(prompter), m_network(std::move(network)),
      m_makeLocalScreen(std::move(makeLocalScreen)), m_backToMenu(std::move(backToMenu))
{
    setObjectName(QStringLiteral("frmStatPrompt"));
    setWindowTitle(QStringLiteral("Update Stat Projections"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();

    auto* question = new QLabel(
        QStringLiteral("Which method would you like to use to update the stat projections?"), this);
    question->setWordWrap(true);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_statSource = new QComboBox(frame);
    m_statSource->setObjectName(QStringLiteral("cboStatSource"));
    m_statSource->addItems({QStringLiteral("Tobrin Orvik"), QStringLiteral("Arvo Vellan")});
    // Each new prompt starts at index 0; the combo does not read the remembered expert back.
    m_statSource->setCurrentIndex(0);
    auto* sourceLabel = new QLabel(QStringLiteral("Stat Source:"), frame);
    sourceLabel->setBuddy(m_statSource);
    m_internet = new QRadioButton(QStringLiteral("Internet"), frame);
    m_internet->setObjectName(QStringLiteral("optInternet"));
    m_internet->setChecked(true);
    m_local = new QRadioButton(QStringLiteral("Local"), frame);
    m_local->setObjectName(QStringLiteral("optLocal"));
    auto* link = new QLabel(
        QStringLiteral("<a href=\"download\">Click here to go to the player database web page</a>"), frame);
    link->setObjectName(QStringLiteral("lblLink"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Without the download-page hook the link does nothing.
    connect(link, &QLabel::linkActivated, this, [this] {
        if (!m_network.openDownloadPage)
            return;
        BusyCursor busy;
        m_network.openDownloadPage(); // what the browser makes of it is its own affair
    });

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(sourceLabel);
    sourceRow->addWidget(m_statSource);
    sourceRow->addStretch(1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(sourceRow);
    frameLayout->addSpacing(6);
    frameLayout->addWidget(m_internet);
    frameLayout->addWidget(optionText(
        QStringLiteral(
            "Use this method if you would like VORK to download the player database update from the "
            "Internet.  You must be CURRENTLY CONNECTED TO THE INTERNET to use this option."),
        frame));
    frameLayout->addWidget(m_local);
    frameLayout->addWidget(optionText(
        QStringLiteral("If you have problems using the Internet option, use the link below to go to our site "
                       "and use your web browser to download the player database and then use this option.  "
                       "You can also use this option if you want to update the stats using another league "
                       "database."),
        frame));
    frameLayout->addWidget(link, 0, Qt::AlignCenter);

    m_select = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Select"), this);
    m_cancel = makeButton(QStringLiteral("Command3D2"), QStringLiteral("&Cancel"), this);
    m_check = makeButton(QStringLiteral("Command1"), QStringLiteral("Check For Stat Update"), this);
    connect(m_select, &QPushButton::clicked, this, &StatPromptScreen::select);
    connect(m_cancel, &QPushButton::clicked, this, &StatPromptScreen::cancel);
    connect(m_check, &QPushButton::clicked, this, &StatPromptScreen::checkForStatUpdate);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(frame);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    setTabOrder(m_statSource, m_internet);
    setTabOrder(m_internet, m_local);
    setTabOrder(m_local, m_select);
    setTabOrder(m_select, m_cancel);
    setTabOrder(m_cancel, m_check);
    mapEnterEscape(this, m_select, m_cancel);
    m_select->setFocus();
    centreOnScreen(this);
}

// Reads the static shared by every instance, not this screen's combo box.
QString StatPromptScreen::statSource()
{
    return rememberedStatSource();
}

void StatPromptScreen::select()
{
    // The local screen replaces this one only when the factory returns a window; a missing factory
    // or a null result leaves the prompt open.
    if (m_local->isChecked()) {
        runCommand(m_prompter, m_league, [this] {
            if (ManagedWindow* local = m_makeLocalScreen ? m_makeLocalScreen() : nullptr) {
                local->show();
                closeByProgram();
            }
        });
        return;
    }
    // Tested before the expert is remembered, so without a download hook the remembered expert
    // stays as it was.
    if (!m_network.downloadUpdate) {
        m_prompter.inform(kCannotConnect);
        return;
    }
    rememberedStatSource() = m_statSource->currentText();
    // The prompt is gone while the download and the update run, and the main
    // menu comes back however they end.
    hide();
    runCommand(m_prompter, m_league, [this] { updateFromInternet(); });
    // Runs once runCommand has returned, so the prompt closes and the menu returns after the
    // download and update.
    leave();
}

void StatPromptScreen::updateFromInternet()
{
    std::optional<QString> file;
    {
        BusyCursor busy;
        // The busy cursor lasts only for the download; applyProjectionFile sets its own for the
        // merge.
        file = m_network.downloadUpdate(m_statSource->currentText());
    }
    if (!file)
        return; // the download told the user why
    // A path the hook returns may still be missing on disk; the user is told and nothing is
    // merged.
    if (!QFileInfo::exists(*file)) {
        m_prompter.show({QStringLiteral("The file ") + *file + QStringLiteral(" does not exist"),
                         QStringLiteral("File Message"), Icon::Information});
        return;
    }
    // No parent is given for the status window because this prompt is hidden during the run. False
    // means the user has already been told why.
    if (!applyProjectionFile(m_league, m_prompter, nullptr, *file, ProjectionMerge::Source::UpdateFile))
        return;
    m_prompter.show({QStringLiteral("Projections Updated.\r\n\r\nNOTE: The player database that was "
                                    "downloaded is called ") +
                         *file +
                         QStringLiteral(", and you can use this file with the 'Local' option to update "
                                        "other league databases."),
                     kTitle, Icon::Information});
    // Reached only after a committed merge of the downloaded update file.
    CommentsDialog::showFor(m_league, nullptr);
}

void StatPromptScreen::checkForStatUpdate()
{
    if (!m_network.checkForStatUpdate) {
        m_prompter.inform(kCannotConnect);
        return;
    }
    // The local version follows the projections date of the moment.
    const QString version = ProjectionMerge::localVersion(m_league.projectionsAsOf);
    runCommand(m_prompter, m_league, [&] {
        BusyCursor busy;
        m_network.checkForStatUpdate(m_statSource->currentText(), version);
    });
}

void StatPromptScreen::cancel()
{
    leave();
}

void StatPromptScreen::leave()
{
    // Copied before closeByProgram so the call does not depend on this window's members after it
    // closes.
    const std::function<void()> back = m_backToMenu;
    closeByProgram();
    if (back)
        back();
}

} // namespace vork
