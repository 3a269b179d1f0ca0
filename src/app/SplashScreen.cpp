/*
 * Builds one dialog that serves as both the loading splash and the About box: a column of centred
 * labels, a sunken panel holding a 0–100 progress bar, and an OK button. The mode decides which of
 * the panel and the button is visible and whether the dialog is modal. While loading, callers pass
 * percentages to setProgress, which repaints without accepting user input. The dialog centres
 * itself every time it is shown.
 */
#include "app/SplashScreen.h"

#include "app/Settings.h"
#include "ui/WindowRoutines.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace vork {

QString SplashScreen::websiteAddress()
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, Settings::kSection,
                          Settings::kSection);
    // A "website" key in the store's own section overrides the built-in address.
    return store.value(QStringLiteral("website"), QStringLiteral("https://vork.example.com/")).toString();
}

SplashScreen::SplashScreen(Mode mode, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(mode == Mode::About ? QStringLiteral("About VORK") : QStringLiteral("VORK"));

    auto* title = new QLabel(QStringLiteral("VORK"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(28);
    big.setBold(true);
    big.setItalic(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* line = new QLabel(QStringLiteral("Fantasy Football"), this);
    auto* subtitle = new QLabel(QStringLiteral("Draft Kit"), this);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(VORK_VERSION)), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* credit = new QLabel(QStringLiteral("by Tobrin Orvik"), this);
    auto* support =
        new QLabel(QStringLiteral("Support: see Help in the program, or visit our web site"), this);
    const QString address = websiteAddress();
    // The address is HTML-escaped so that stored text with markup characters cannot break the
    // anchor; the same text fills both the href and the visible caption.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("lblWebsite"));
    // TextBrowserInteraction makes the link clickable and reachable by keyboard; the slot below
    // opens it with the system's URL handler.
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(link, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    for (QLabel* label : {line, subtitle, version, credit, support, link})
        label->setAlignment(Qt::AlignCenter);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlLoading"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("  Loading"), panel));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("prgLoading"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // A stretch of 1 gives the bar all the width left beside the Loading label.
    panelLayout->addWidget(m_progress, 1);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OK_button"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addWidget(subtitle);
    layout->addWidget(version);
    layout->addWidget(credit);
    layout->addWidget(support);
    layout->addWidget(link);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // SetFixedSize holds the dialog at its layout's size hint, so hiding the panel or the OK
    // button shrinks it to fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);

    const bool about = mode == Mode::About;
    panel->setVisible(!about);
    ok->setVisible(about);
    // Only the About box is modal.
    setModal(about);
}

void SplashScreen::setProgress(int percent)
{
    m_progress->setValue(percent);
    // Pending events are processed so the bar repaints while the caller's loading work holds the
    // event loop. User input is excluded so that no click can start something in the middle of
    // loading.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base class has shown it, once the layout has settled its fixed size.
    centreOnScreen(this);
}

} // namespace vork
