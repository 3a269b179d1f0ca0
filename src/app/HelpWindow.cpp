/*
 * Shows the program's HTML help in a single window built on a text browser rooted at the install
 * folder's help folder. showPage() creates the window on first use, keeps it in s_window and
 * reuses it until it is closed. Because the window deletes itself on close, the guarded pointer
 * then turns null and the next call builds a new window. The size is read from user settings at
 * creation and written back on close and when the application is about to quit.
 */
#include "app/HelpWindow.h"

#include "ui/WindowRoutines.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vork {

namespace {
QPointer<HelpWindow> s_window;

// Window sizes are kept apart from the install folder's setting, which the
// program only reads.
QSettings windowStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VORK"),
                     QStringLiteral("windows"));
}
const QString kSizeKey = QStringLiteral("help/size");
} // namespace

HelpWindow::HelpWindow(const QString& helpFolder) : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("VORK Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Relative page names such as "index.html" resolve inside the help folder; external links open
    // in the system browser.
    m_browser->setSearchPaths({helpFolder});
    m_browser->setOpenExternalLinks(true);
    auto* contents = makeButton(QStringLiteral("Contents"), QStringLiteral("&Contents"), this);
    auto* back = makeButton(QStringLiteral("Back"), QStringLiteral("&Back"), this);
    auto* close = makeButton(QStringLiteral("Close"), QStringLiteral("&Close"), this);
    connect(contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(QUrl(QStringLiteral("index.html"))); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    mapEnterEscape(this, nullptr, close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    setMinimumSize(320, 240);

    QSize size = windowStore().value(kSizeKey).toSize();
    if (!size.isValid())
        size = defaultSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size.expandedTo(minimumSize()));
    // The program may end with the window open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &HelpWindow::rememberSize);
}

HelpWindow* HelpWindow::showPage(const QString& installPath, const QString& page)
{
    const bool fresh = !s_window;
    if (fresh)
        s_window = new HelpWindow(QDir(installPath).filePath(QStringLiteral("help")));
    // An empty page name shows the contents page.
    s_window->m_browser->setSource(QUrl(page.isEmpty() ? QStringLiteral("index.html") : page));
    s_window->show();
    // Only a new window is moved; an open one stays where the user put it.
    if (fresh) {
        // Centred at its own size: centreOnScreen would shrink it to its contents.
        if (const QScreen* screen = s_window->screen()) {
            // Taken after show(), so the frame rectangle has the window's real size.
            QRect frame = s_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            s_window->move(frame.topLeft());
        }
    }
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

QString HelpWindow::currentPage() const
{
    return m_browser->source().toString();
}

QString HelpWindow::shownText() const
{
    return m_browser->toPlainText();
}

void HelpWindow::rememberSize() const
{
    windowStore().setValue(kSizeKey, size());
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    rememberSize();
    QWidget::closeEvent(event);
}

} // namespace vork
